/*
 * Compiles a vertex and a fragment shader, links them into one program and finds its uniforms by
 * name. Building stops at the first stage that fails, deletes the GL objects made so far and
 * leaves the log in the caller's error string. The GL context must be current for this, and also
 * when a built program is destroyed.
 */
#include "desktop/GlProgram.h"

#include <vector>

#include "desktop/GlDialect.h"

namespace sr::app::desktop {
namespace {

// The info log of a shader or a program, read through its pair of GL calls.
template <typename GetIv, typename GetLog>
std::string infoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint n = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &n);
    // At least one zeroed byte, so an object without a log gives an empty string.
    std::vector<char> log(static_cast<std::size_t>(n > 0 ? n : 1));
    getLog(object, n, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, std::string_view src, std::string& error) {
    GLuint s = glCreateShader(stage);
    // The sources carry no version line: it comes first, from the dialect.
    const char* header = GlDialect::shaderHeader();
    const char* texts[] = {header, src.data()};
    // -1 tells GL that the header ends in a null; a string_view need not, so its length is passed.
    const GLint lengths[] = {-1, static_cast<GLint>(src.size())};
    glShaderSource(s, 2, texts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view vertex, std::string_view fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here; GL frees it once the program lets it
    // go.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A name the program lacks is cached as -1, a location glUniform calls silently ignore.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace sr::app::desktop

#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace sr::app::desktop {

// A linked vertex + fragment shader program with cached uniform locations.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's message when a stage does not compile or the program does not link.
    bool build(std::string_view vertex, std::string_view fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    GLint uniform(const char* name);
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::vec3& v) { glUniform3fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::vec4& v) { glUniform4fv(uniform(name), 1, &v[0]); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace sr::app::desktop

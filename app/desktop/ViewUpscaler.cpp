/*
 * Covers a framebuffer with another target's picture by sampling it as a texture on a single
 * triangle. The program and its vertex array are made on the first draw, which therefore needs a
 * current GL context, and the outcome is kept: after a failed build that call and each later one
 * goes to blitTo instead.
 */
#include "desktop/ViewUpscaler.h"

#include "desktop/FrameTarget.h"
#include "engine/core/Log.h"

namespace sr::app::desktop {
namespace {

// One triangle over the whole target, (-1,-1) (3,-1) (-1,3): each window pixel's centre
// samples the view where a blit's linear filter would.
const char* kVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kFs = R"(
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); }
)";

}  // namespace

// The name stays 0 until a build has succeeded, so an upscaler that never drew makes no GL call
// here.
ViewUpscaler::~ViewUpscaler() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ViewUpscaler::draw(const FrameTarget& from, GLuint framebuffer, glm::ivec2 size) {
    if (!tried_) {
        tried_ = true;
        std::string error;
        ready_ = program_.build(kVs, kFs, error);
        if (ready_) glGenVertexArrays(1, &vao_);
        else Log::write("graphics: the view's scaling program failed (" + error + "); blitting instead");
    }
    if (!ready_) {
        from.blitTo(framebuffer, size);
        return;
    }
    // What the renderer and the UI expect to find as they left it.
    GLint program = 0, vao = 0, unit = 0, texture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    // A texture binding belongs to the active unit, so unit 0 is selected before its binding is
    // read.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const GLenum caps[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLboolean was[4];
    for (int i = 0; i < 4; ++i) {
        was[i] = glIsEnabled(caps[i]);
        glDisable(caps[i]);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    program_.use();
    program_.set("uView", 0);
    glBindTexture(GL_TEXTURE_2D, from.texture());
    glBindVertexArray(vao_);
    // The corners come from gl_VertexID alone: vertex 1 gives x = 4 - 1 = 3 and y = -1. No buffer
    // is needed, but a core context still wants a vertex array bound.
    glDrawArrays(GL_TRIANGLES, 0, 3);

    for (int i = 0; i < 4; ++i)
        if (was[i]) glEnable(caps[i]);
    glBindVertexArray(static_cast<GLuint>(vao));
    // This must come before the old unit is selected again, or the texture would land on the wrong
    // unit.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(unit));
    glUseProgram(static_cast<GLuint>(program));
}

}  // namespace sr::app::desktop

#pragma once
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace sr::app::desktop {

// An offscreen colour + depth buffer: the 3D view when it is drawn below the window's
// resolution, and the frame drawn again for a screenshot (read back the same way on a real
// window and on the offscreen driver).
class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)creates the buffers when the size changed.
    void ensure(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return color_; }

    // Scales the picture into another framebuffer (0: the window) of `size` pixels.
    void blitTo(GLuint framebuffer, glm::ivec2 size) const;
    // RGBA rows, top row first.
    std::vector<std::uint8_t> read() const;

private:
    void release();

    glm::ivec2 size_{0};
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace sr::app::desktop

/*
 * Keeps one offscreen framebuffer with an RGBA8 colour texture and a depth-stencil renderbuffer,
 * and rebuilds them when the asked size changes. A caller sizes it with ensure, draws into
 * framebuffer(), then scales the colour into another framebuffer or reads it back as image rows.
 * These steps change the GL framebuffer binding, so a caller binds its own target before drawing.
 */
#include "desktop/FrameTarget.h"

#include <cstring>

namespace sr::app::desktop {

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names keep a later release from deleting them again and make ensure build anew.
    fbo_ = color_ = depth_ = 0;
}

void FrameTarget::ensure(glm::ivec2 size) {
    // A side of 0, as a minimised window may report, becomes 1, so the storage has a valid size.
    size.x = size.x < 1 ? 1 : size.x;
    size.y = size.y < 1 ? 1 : size.y;
    if (size == size_ && fbo_) return;
    release();
    size_ = size;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::blitTo(GLuint framebuffer, glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Colour alone is copied. Equal sizes go pixel for pixel; 960x540 into 1280x720 is smoothed.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == size_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

std::vector<std::uint8_t> FrameTarget::read() const {
    const auto w = static_cast<std::size_t>(size_.x), h = static_cast<std::size_t>(size_.y);
    std::vector<std::uint8_t> px(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; images count from the top.
    std::vector<std::uint8_t> row(w * 4);
    // With h = 5, rows 0 and 4 swap, then 1 and 3; the middle row stays.
    for (std::size_t y = 0; y < h / 2; ++y) {
        std::uint8_t* a = px.data() + y * w * 4;
        std::uint8_t* b = px.data() + (h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, w * 4);
        std::memcpy(a, b, w * 4);
        std::memcpy(b, row.data(), w * 4);
    }
    // Blending leaves its own alpha in the frame; the picture must be opaque.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

}  // namespace sr::app::desktop

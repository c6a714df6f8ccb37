#pragma once
#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include "desktop/GlProgram.h"

namespace sr::app::desktop {

class FrameTarget;

// Scales the 3D view, drawn below the window's resolution, up into the window with one
// filtered triangle of our own program. A framebuffer blit would do the same, but the
// software rasteriser builds the blit's shaders afresh at every start (its disk cache keeps
// only programs like ours): some 30 ms of the first frame.
class ViewUpscaler {
public:
    ViewUpscaler() = default;
    ~ViewUpscaler();
    ViewUpscaler(const ViewUpscaler&) = delete;
    ViewUpscaler& operator=(const ViewUpscaler&) = delete;

    // Fills `size` pixels of `framebuffer` (0: the window) with the picture of `from`,
    // linearly filtered. The GL state it changes is put back.
    void draw(const FrameTarget& from, GLuint framebuffer, glm::ivec2 size);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    bool tried_ = false, ready_ = false;  // the program is built at first use; a failed one blits
};

}  // namespace sr::app::desktop

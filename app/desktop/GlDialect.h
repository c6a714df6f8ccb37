#pragma once

namespace sr::app::desktop {

// The one place that knows which GL the renderer speaks: 3.3 core on the desktop, ES 3.0
// (WebGL2) in the browser. The shaders are written once, without a version line; each gets
// the line and the default precisions from here.
class GlDialect {
public:
    // Put before every shader's source.
    static const char* shaderHeader();
    // For Dear ImGui's OpenGL 3 back end.
    static const char* uiShaderVersion();
    // Asks SDL for this dialect's context; call before the window is made.
    static void requestContext();
    // The window's multisampling for `wanted` samples: none in the browser, where a blit into a
    // multisampled window (the scaled 3D view) is an error.
    static int windowSamples(int wanted);
    // Whether the depth of a drawn pixel can be read back (WebGL2 cannot).
    static bool readsDepth();
    // Whether glFinish waits for the drawing (WebGL2's returns at once, so timing a picture means nothing).
    static bool finishWaits();
    // Whether a texture's channels can be swizzled (WebGL has no swizzle).
    static bool swizzles();
};

}  // namespace sr::app::desktop

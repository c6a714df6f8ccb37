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
};

}  // namespace sr::app::desktop

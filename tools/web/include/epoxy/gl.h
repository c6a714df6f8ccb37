#pragma once
// The browser build's stand-in for epoxy: WebGL2 is OpenGL ES 3.0, whose functions the toolchain
// links directly.
#include <GLES3/gl3.h>

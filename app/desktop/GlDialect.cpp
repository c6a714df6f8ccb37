/*
 * Fixes the GL dialect at compile time: an Emscripten build gets one set of constants, any other
 * build the second, and the methods answer from that set. The context request and the shader
 * header have to agree, so a change to the version in one needs the same change in the other.
 */
#include "desktop/GlDialect.h"

#include <SDL.h>

namespace sr::app::desktop {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
constexpr const char* kVersion = "#version 300 es";
// ES has no default precision for floats in fragment shaders nor for shadow samplers.
constexpr const char* kHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";
constexpr int kMinor = 0;
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_ES;
#else
constexpr bool kBrowser = false;
constexpr const char* kVersion = "#version 330 core";
// The newline is needed: a shader's source is joined straight after this text, and #version must
// have its line to itself.
constexpr const char* kHeader = "#version 330 core\n";
constexpr int kMinor = 3;
constexpr int kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif

}  // namespace

const char* GlDialect::shaderHeader() { return kHeader; }
const char* GlDialect::uiShaderVersion() { return kVersion; }

void GlDialect::requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
}

int GlDialect::windowSamples(int wanted) { return kBrowser ? 0 : wanted; }
bool GlDialect::readsDepth() { return !kBrowser; }
bool GlDialect::finishWaits() { return !kBrowser; }
bool GlDialect::swizzles() { return !kBrowser; }

}  // namespace sr::app::desktop

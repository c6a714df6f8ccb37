#include "desktop/GlDialect.h"

#include <SDL.h>

namespace sr::app::desktop {

#ifdef __EMSCRIPTEN__
const char* GlDialect::shaderHeader() {
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}
const char* GlDialect::uiShaderVersion() {
    return "#version 300 es";
}
void GlDialect::requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}
int GlDialect::windowSamples(int) { return 0; }
bool GlDialect::readsDepth() { return false; }
bool GlDialect::finishWaits() { return false; }
#else
const char* GlDialect::shaderHeader() {
    return "#version 330 core\n";
}
const char* GlDialect::uiShaderVersion() {
    return "#version 330 core";
}
void GlDialect::requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}
int GlDialect::windowSamples(int wanted) { return wanted; }
bool GlDialect::readsDepth() { return true; }
bool GlDialect::finishWaits() { return true; }
#endif

}  // namespace sr::app::desktop

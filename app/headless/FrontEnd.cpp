#include "headless/FrontEnd.h"

namespace sr::app {

void frontEndBeforeFrame() {}
bool frontEndQuitRequested() { return false; }
void applyPlatformOptions(const ProgramOptions&) {}

}  // namespace sr::app

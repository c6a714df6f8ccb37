#pragma once
#include "headless/Options.h"

namespace sr::app {

// Per-frame work shared by both front ends (input reset, ...), and whether the game asked to quit.
void frontEndBeforeFrame();
bool frontEndQuitRequested();
// Applies the platform settings of the command line (network, ads, dev build).
void applyPlatformOptions(const ProgramOptions& options);

}  // namespace sr::app

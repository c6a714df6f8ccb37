#pragma once
#include <string>

#include "script/GameHooks.h"

namespace sr::app {

// The state a play script's `dump FILE` writes: times, scene, the navigator's stack (read
// through the hooks), every object, every stored setting and the events so far, as JSON.
std::string stateDumpJson(const GameHooks& hooks);
// Writes it to a file; empty string on success, otherwise why not.
std::string writeStateDump(const std::string& file, const GameHooks& hooks);

}  // namespace sr::app

#pragma once
#include <string>

namespace sr::app {

class ScriptWorld;

// The state a play script's `dump FILE` writes: times, scene, the navigator's stack, every
// object, every stored setting and the events so far, as JSON.
std::string stateDumpJson();
// Writes it to a file; empty string on success, otherwise why not.
std::string writeStateDump(const std::string& file);

}  // namespace sr::app

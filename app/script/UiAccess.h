#pragma once
#include <string>

namespace sr::app::ui {

// Play-script access to the UI model. Each returns an empty string on success, otherwise what
// was found instead.
std::string pressButton(const std::string& name);
std::string typeInto(const std::string& name, const std::string& text);
std::string setToggle(const std::string& name, bool on);
std::string setSlider(const std::string& name, double value);
std::string readText(const std::string& name, bool& found);
// The text an object shows (label or input field), for the state dump; found=false when none.
std::string objectText(const void* sceneObject, bool& found);

}  // namespace sr::app::ui

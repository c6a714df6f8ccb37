/*
 * Answers requests to press, fill or read widgets by object name, with a returned text that gives
 * the reason when a request was not carried out.
 */
#include "headless/UiAccess.h"

#include "engine/core/Scene.h"

// Filled in once the UI widget model exists.
namespace sr::app::ui {
namespace {
const char* kNoUi = "no UI widgets in this build";
}
std::string pressButton(const std::string& name) {
    return Scene::current().find(name) ? kNoUi : "no object of that name";
}
std::string typeInto(const std::string& name, const std::string&) { return pressButton(name); }
std::string setToggle(const std::string& name, bool) { return pressButton(name); }
std::string setSlider(const std::string& name, double) { return pressButton(name); }
// With found false, the returned string is a reason and not text read from the screen.
std::string readText(const std::string& name, bool& found) {
    found = false;
    return pressButton(name);
}
std::string objectText(const void*, bool& found) {
    found = false;
    return "";
}
}  // namespace sr::app::ui

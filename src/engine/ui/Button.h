#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/platform/KeyBindings.h"
#include "engine/ui/Widget.h"

namespace sr {

class TextLabel;

// A pressable rectangle with an ordered list of press actions.
class Button : public Widget {
public:
    bool interactable = true;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    std::string picture;  // drawn like an Image's picture; empty draws a plain rectangle
    float cornerRadius = 0.0f;
    // The bound action that presses this button too (its key or pad button), while it can be
    // pressed; Count: none.
    KeyAction shortcut = KeyAction::Count;

    void addListener(std::function<void()> action) { listeners_.push_back(std::move(action)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Can be pressed now: interactable, enabled and active in the scene.
    bool pressable() const { return interactable && visible(); }
    // Runs the actions in the order they were added, when pressable; false when refused.
    // Actions added or removed by an action take effect from the next press.
    bool press();

    glm::vec4 currentColor() const { return interactable ? normalColor : disabledColor; }
    // The caption, if the button has a label among its children.
    TextLabel* label() const;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sr

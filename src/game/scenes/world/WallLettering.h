#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sr {
class WorldLabel;
}

namespace game {

// Solid letters on a wall that spell what a label says (the showroom's name): rebuilt when the
// label's text changes. Draws through a mesh renderer on the same object.
class WallLettering : public sr::Component {
public:
    sr::Ref<sr::WorldLabel> source;
    float height = 1.0f;
    float depth = 0.05f;
    float maxWidth = 10.0f;

    void onShown() override { refresh(); }
    void onFrame() override { refresh(); }
    const std::string& shown() const { return shown_; }

private:
    void refresh();
    std::string shown_;
    bool built_ = false;
};

}  // namespace game

#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace sr {
class Material;
}

// Scrolls the surface pattern of its own renderer: the offset follows game time since the run
// started, on a copy of the material so that other meshes keep still.
class MaterialTilesRotator : public sr::Behaviour {
public:
    float offset_X = 0;
    float offset_Y = 0;
    float scrollSpeed = 0.5f;

    sr::Material* OwnMaterial() const { return material.get(); }

    void onFirstFrame() override;
    void onFrame() override;

private:
    std::shared_ptr<sr::Material> material;
};

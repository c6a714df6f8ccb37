#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sr {
class Material;
class MeshRenderer;
}  // namespace sr

// A pulsing highlight: the shared glow material drawn over a mesh, its alpha alternating
// between 0.9 and 0.4 every 0.3 s of real time. The material is shared, so every glowing
// object pulses together. AddGlow and RemoveGlow are for event lists on scene objects.
class GlowMaterial : public sr::Behaviour {
public:
    std::shared_ptr<sr::Material> glowMat;  // GameManager.glowMaterial, taken on the first frame
    sr::Ref<sr::MeshRenderer> meshRender;   // looked up on each add or remove
    std::vector<std::shared_ptr<sr::Material>> tempMaterials;
    glm::vec4 color{1.0f};  // the last colour written to the glow material
    sr::RoutineHandle glowCourtine;

    static constexpr double kPulseSeconds = 0.3;
    static constexpr float kBrightAlpha = 0.9f;
    static constexpr float kDimAlpha = 0.4f;

    void AddGlow();
    void RemoveGlow();
    sr::Routine StarGlow();

    bool glowing() const { return glowing_; }

    void onFirstFrame() override;
    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    void takeGlowMaterial();
    void setAlpha(float alpha);
    bool glowing_ = false;  // glowMat is appended to the renderer by AddGlow
};

#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Material;
class TextLabel;
}  // namespace sr

// The use prompt on the heads-up display: while a pick-up of the level is in reach and in view
// (what the use action would take now), "E: take" (with the use key as bound) shows under the
// crosshair and the pick-up is outlined by a bright layer drawn over its shapes. It looks along
// the use ray only while some pick-up stands within reach, so a frame far from every pick-up
// costs one distance check for each.
class UsePrompt : public sr::Behaviour {
public:
    sr::Ref<sr::TextLabel> text_UsePrompt;
    std::shared_ptr<sr::Material> outlineMaterial;

    sr::SceneObject* target() const { return target_.get(); }

    void onFrame() override;
    void onHidden() override;

private:
    void Aim(sr::SceneObject* now);
    void Outline(sr::SceneObject* o, bool on) const;
    sr::Ref<sr::SceneObject> target_;
};

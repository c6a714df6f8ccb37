/*
 * Declares a frame-free behaviour whose feedback methods share one private, switch-checking play.
 */
#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
// Declaring the enum without its values is enough to pass it by value, and spares includers the
// haptics header.
enum class HapticKind;
}

// Touch feedback, honouring the stored switch "IsVibrationEnabled".
class OrvVibrationsManager : public sr::Behaviour {
public:
    static sr::Ref<OrvVibrationsManager> Instance;

    bool IsVibrationEnabled() const;
    void SetVibration(bool enabled);
    void LightImpact();
    void MediumImpact();
    void HeavyImpact();
    void SoftImpact();
    void RigidImpact();
    void Success();
    void Failure();

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    void play(sr::HapticKind kind) const;
};

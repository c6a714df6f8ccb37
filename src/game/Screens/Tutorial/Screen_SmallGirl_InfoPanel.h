#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class AnimationController;
class TextLabel;
}  // namespace sr

// The narrator's small information pop-up after the first ramp is placed
// (girSmall_InformationPanel). OK starts its closing animation, whose end closes the panel.
class Screen_SmallGirl_InfoPanel : public sr::Behaviour {
public:
    sr::Ref<sr::TextLabel> text_Instruction;
    std::string string_CurrentInstruction;

    void Button_OkClicked();
    // Gives the view back to the look control and closes the pop-up (when it is the current panel).
    void Disable_Event();

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Ref<sr::AnimationController> animator_Popup;
};

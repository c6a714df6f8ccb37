#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The narrator's small pop-up that announces a client's offer (panel girlSmallPanel). It sits
// over the display without covering it, has no button, and closes itself a few seconds after it
// is shown, so the player is never left under it.
class Screen_SmallGirlPanel : public sr::Behaviour {
public:
    sr::Ref<sr::TextLabel> text_Instruction;
    std::string string_CurrentInstruction;
    sr::Ref<sr::Image> image_OfferSign;

    // Real seconds the pop-up stays up when it is not tapped.
    double showFor = 3.0;

    // Gives the view back to the look control and closes the pop-up. Does nothing unless the
    // pop-up is the navigator's current panel, so a late call never closes another panel.
    void Disable_Event();

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine CloseLater();
};

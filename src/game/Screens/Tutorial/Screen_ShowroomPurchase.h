#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class InputField;
class TextLabel;
}  // namespace sr

// The panel that names and buys the empty showroom (panel ShowRoom_Purchase), opened by the
// heads-up display's purchase button.
class Screen_ShowroomPurchase : public sr::Behaviour {
public:
    sr::Ref<sr::InputField> input_ShowRoomName;
    std::string message_Warnig;
    sr::Ref<sr::TextLabel> text_Warning;

    // Stores the typed name, owns the showroom, charges its price and returns to the HUD. An
    // empty name shows the warning instead. Either way the player may walk again.
    void Button_Save_ShowRoomName_Clicked();
    void Button_BackClicked();

    bool wantsFrame() const override { return false; }
};

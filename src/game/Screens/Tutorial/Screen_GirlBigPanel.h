#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class TextLabel;
}

// The narrator's large panel (girlBigPanel). After the first vehicle is priced it introduces
// the clients in two presses: the first OK shows the follow-up message, the second sends the
// guided first client, starts the client view and returns to the display.
class Screen_GirlBigPanel : public sr::Behaviour {
public:
    enum class CurrentPanel { ShowRoomPurchase = 0, VehiclePurchased = 1 };

    CurrentPanel currentPanelStatus = CurrentPanel::ShowRoomPurchase;
    // [0] showroom bought, [1] first vehicle priced, [2] the follow-up of the client introduction.
    std::array<std::string, 3> string_CurrentInstruction;
    sr::Ref<sr::TextLabel> text_CurrentPanel;

    void Button_OkClicked();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    int count = 0;  // OK presses during the client introduction; kept for the scene's lifetime
};

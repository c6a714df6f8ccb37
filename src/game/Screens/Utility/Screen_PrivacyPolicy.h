#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class Button;
}

// The privacy notice (PrivacyPolicy): a notice to accept on a run's first showing, a page to
// read and close once a privacy button has been pressed.
class Screen_PrivacyPolicy : public sr::Behaviour {
public:
    sr::Ref<sr::Button> button_Accept;
    sr::Ref<sr::Button> button_Close;

    void Button_Back();

    void onShown() override;
    bool wantsFrame() const override { return false; }
};

#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/KeyBindings.h"

namespace sr {
class TextLabel;
}

// The controls page (Controls): every action with its key and pad button as bound now, and the
// window's own keys. Opened by F1, the pause panel and the settings panel's desktop page.
class Screen_Controls : public sr::Behaviour {
public:
    // A row showing bound controls: the key labels list the actions' keys, the pad label their pad
    // buttons (empty actions' rows keep the label's text, as the left stick's walking does).
    struct BoundRow {
        std::vector<sr::KeyAction> actions;
        sr::Ref<sr::TextLabel> text_Key;
        sr::Ref<sr::TextLabel> text_Pad;
    };
    std::vector<BoundRow> boundRows;

    void Button_CloseClicked();

    void onShown() override;
    bool wantsFrame() const override { return false; }
};

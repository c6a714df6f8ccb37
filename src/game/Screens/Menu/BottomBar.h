#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The main menu's bottom bar: store, settings and more games. One per scene.
class BottomBar : public sr::Behaviour {
public:
    static sr::Ref<BottomBar> Instance;

    std::string storeSearchAddress;  // a store search for the maker's games

    void Show();
    void Hide();
    void Button_StoreClicked();
    void Button_SettingsClicked();
    void Button_MoreGameClicked();

    void onCreated() override;
    bool wantsFrame() const override { return false; }
};

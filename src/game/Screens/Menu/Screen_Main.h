#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The main panel (Main), first panel of the main menu: play, settings, free coins, privacy,
// more games and quitting.
class Screen_Main : public sr::Behaviour {
public:
    std::string titleName;
    std::string moreGamesAddress;   // the maker's developer listing
    std::string crossPromoAddress;  // another game of the maker
    static constexpr double kLoadDelay = 0.7;  // game time between Play and the scene load

    void Button_PlayClicked();
    void Button_SettingClicked();
    void Button_LevelsClicked();
    void Button_StoreClicked();
    void Button_PrivacyPolicyClicked();
    void Button_MoreGameClicked();
    void Button_CrossPromoClicked();
    void Button_AddFreeCoinsClicked();
    void ExitButtonClick();
    void Button_DummyAddCoins();

    void onFirstFrame() override;
    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine ShowBannerOnceLoaded();
};

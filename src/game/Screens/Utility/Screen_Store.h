#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The free-coins panel (Store): a rewarded video for AppDataManager::freeCurrencyReward coins.
class Screen_Store : public sr::Behaviour {
public:
    std::string titleName;

    void Button_AddFreeCoinsClicked();
    void Button_CloseClicked();

    void onShown() override;
    bool wantsFrame() const override { return false; }
};

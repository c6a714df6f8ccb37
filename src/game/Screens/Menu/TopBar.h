#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The menus' top bar: the counting coin balance and the back, settings, avatar and free-coins
// buttons. One per scene.
class TopBar : public sr::Behaviour {
public:
    static sr::Ref<TopBar> Instance;

    sr::Ref<sr::TextLabel> text_coins;
    sr::Ref<sr::SceneObject> buttonBack;
    sr::Ref<sr::TextLabel> text_topBarTitle;
    sr::Ref<sr::TextLabel> text_freeCurrencyReward;
    sr::Ref<sr::Image> Image_AvatarButton;

    static constexpr double kCountSeconds = 1.0;

    // Counts text_coins from previousCoinsValue to the stored balance over 1 s of real time,
    // grouped with commas whatever the machine's locale; runs on every change of the balance.
    // A count already running is left to finish: it ends first, so the label ends on the latest
    // balance.
    void UpdateUI(int previousCoinsValue);
    void ShowButtonBack();
    void HideButtonBack();
    void Show();
    void Hide();

    void Button_BackClicked();
    void Button_SettingsClicked();
    void Button_AvatarClicked();
    void Button_AddFreeCoinsClicked();
    // The balance itself opens the finances panel.
    void Button_FinancesClicked();

    void onCreated() override;
    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Subscription coinsChanged_;
};

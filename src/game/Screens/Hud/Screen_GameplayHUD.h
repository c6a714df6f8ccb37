#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Ads/AdsAction.h"
#include "game/Showroom/HudRequests.h"

class GameManager;

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The gameplay heads-up display (panel Hud): the counting coin balance with its sound, the
// offer buttons the trade asks for, the context buttons and hints the zones ask for, and the
// in-game buttons. The widgets are referenced by GameManager's fields, which the scene wires;
// this panel switches them and handles the presses of its own buttons.
class Screen_GameplayHUD : public sr::Behaviour {
public:
    static sr::Ref<Screen_GameplayHUD> Instance;  // set the first time a HUD is shown

    sr::Ref<sr::TextLabel> text_totalCash;
    std::vector<sr::Ref<sr::SceneObject>> transform_cashList;  // spawn points of the coin burst
    sr::Template image_CashPrefab;                             // the coin image a burst copies
    sr::Ref<sr::Image> image_CashPrefabParent;                 // parent of the burst's copies
    int totalInstantiatedCash = 15;

    static constexpr double kCountSeconds = 1.0;
    static constexpr int kWatchAdReward = 500;
    static constexpr int kBonusAdReward = 2500;

    // Counts the coin label from the balance before a change to the stored balance over 1 s of
    // real time (also while the time scale is 0), with the coin sound ticking meanwhile. Runs on
    // every change of the balance once this HUD is the instance.
    void UpdateUI(int previousCoinsValue);

    void Button_PauseClicked();
    void Button_PurchaseShowRoomClicked();
    void Button_OfferAccept();
    void Button_OfferReject();
    void Button_WatchAd();
    void Button_BonusWatchAd();
    // Ramp placement and turning the vehicle on a ramp.
    void Button_ShowHandRamp();
    void Button_Ramp_Ok();
    void Button_Ramp_Cancel();
    void Button_RotateCar_Pos();
    void Button_RotateCar_Neg();

    // Coins fly from the burst's spawn points into the coin label, one every 0.1 s.
    sr::Routine CoinsAnimation();

    // A coin count is running on the label.
    bool isCounting() const;
    struct CoinCount {
        bool running = false;
        bool active() const { return running; }
    };
    CoinCount coinCount() const { return {isCounting()}; }

    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    void SpawnCoin(std::size_t index);
    // Answers the requests of `gm` (the scene's controller) from now on, unless it does already.
    void ListenTo(GameManager* gm);
    // The showroom asks for a context button or hint, or for a button's press action.
    void AnswerShow(HudWidget widget, bool on);
    void AnswerAction(HudWidget button, std::function<void()> action);
    // The controller's trade asks for the offer buttons (with the open offer, if any) or drops them.
    void ShowOfferButtons(std::optional<int> offer);
    void HideOfferButtons();
    // The coin sound (GameManager::CollectSoundEffect) ticks once for counts that follow each
    // other without a pause; two runs would each end the sound once, so the first end would
    // silence the second count.
    void CountStarted();
    static void CountEnded();
    // A rewarded video that pays `reward` once it is earned (and, for the bonus, hides its button).
    void ShowRewardedFor(AdsAction& completed, int reward, bool bonus);

    sr::Subscription coinsChanged_;
    sr::Ref<GameManager> listened_;
    sr::Subscription shownRequests_;
    sr::Subscription actionRequests_;
    sr::Subscription offerButtonsWanted_;
    sr::Subscription offerButtonsDropped_;
    bool countSoundRunning_ = false;
    std::uint64_t countTween_ = 0;  // the running count; an id, so this header needs no tween types
    // Created on first use and kept: every later press passes the same action.
    AdsAction watchAdCompleted_;
    AdsAction bonusAdCompleted_;
};

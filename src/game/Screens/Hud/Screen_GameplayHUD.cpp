/*
 * Connects the showroom controller and its trade to the widgets on screen, and turns button
 * presses into calls on the controller, the ads service or screen navigation. Requests come in
 * through the subscriptions made in ListenTo; balance changes come in through one made when this
 * panel becomes Instance. A balance change drives a tween on the coin label, with countTween_ and
 * countSoundRunning_ carrying its state over to the next change. A rewarded video pays through
 * Trade, which is separate from the coin burst that follows: the burst is only a picture of the
 * payment. Handlers look the controller up at each press and still give click feedback without
 * one.
 */
#include "game/Screens/Hud/Screen_GameplayHUD.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/Showroom/Trade.h"
#include "game/State/StoredKeys.h"

sr::Ref<Screen_GameplayHUD> Screen_GameplayHUD::Instance;

namespace {

using game::showObject;
using game::openScreen;
using game::clickFeedback;
using game::runWide;

AppDataManager& data() { return runWide(AppDataManager::Instance); }

// The whole top bar; the HUD covers the top of the screen itself.
void showTopBar(bool on) {
    if (auto* top = TopBar::Instance.get()) on ? top->Show() : top->Hide();
}

}  // namespace

// The zones may ask before the display is first shown: the player can start inside one.
void Screen_GameplayHUD::onCreated() { ListenTo(GameManager::Instance.get()); }

// Called from onCreated and again from onShown, so a controller that did not exist at creation is
// picked up later. Returning early for the same controller keeps its requests from being connected
// again on each show.
void Screen_GameplayHUD::ListenTo(GameManager* gm) {
    if (!gm || listened_.get() == gm) return;
    listened_ = gm;
    shownRequests_ = gm->hudRequests.onShow.connect([this](HudWidget w, bool on) { AnswerShow(w, on); });
    actionRequests_ = gm->hudRequests.onAction.connect([this](HudWidget w, std::function<void()> action) {
        AnswerAction(w, std::move(action));
    });
    offerButtonsWanted_ = gm->trade.onOfferButtonsWanted.connect([this](bool open) { ShowOfferButtons(open); });
    offerButtonsDropped_ = gm->trade.onOfferButtonsDropped.connect([this] { HideOfferButtons(); });
}

namespace {

// Returns the address of the controller's field, not the button itself. Null means the widget has
// no button field at all; a field the scene left empty still gives a valid address, so callers
// that need the button must check the reference as well, as AnswerAction does.
const sr::Ref<sr::Button>* buttonFor(const GameManager& gm, HudWidget w) {
    switch (w) {
        case HudWidget::OpenCloseShowRoom: return &gm.button_Open_Close_ShowRoom;
        case HudWidget::PurchaseShowRoom: return &gm.button_PurchaseShowRoom;
        case HudWidget::UpgradeShowRoom: return &gm.button_UpgradeShowRoom;
        case HudWidget::ShowHandRamp: return &gm.button_ShowHandRamp;
        case HudWidget::HandRampOk: return &gm.button_HandRamp_Ok;
        case HudWidget::PurchaseVehicle: return &gm.button_PurchaseVehicle;
        case HudWidget::EditVehiclePrice: return &gm.button_EditVehiclePrice;
        default: return nullptr;
    }
}

const sr::Ref<sr::Image>* hintFor(const GameManager& gm, HudWidget w) {
    switch (w) {
        case HudWidget::TutorialOpenDoor: return &gm.tutorial_OpenDoor;
        case HudWidget::TutorialPurchaseShowRoom: return &gm.tutorial_PurchaseShowRoom;
        case HudWidget::TutorialPurchaseVehicle: return &gm.tutorial_PurchaseVehicle;
        case HudWidget::TutorialRampShow: return &gm.tutorial_RampShow;
        default: return nullptr;
    }
}

}  // namespace

// The two lookups share no widget, so a request switches one button, one hint or the rotator
// group; a value known to none of them changes nothing.
void Screen_GameplayHUD::AnswerShow(HudWidget widget, bool on) {
    const GameManager* gm = listened_.get();
    if (!gm) return;
    if (const auto* button = buttonFor(*gm, widget)) showObject(*button, on);
    if (const auto* hint = hintFor(*gm, widget)) showObject(*hint, on);
    if (widget == HudWidget::VehicleRotatorButtons) showObject(gm->vehicleRotatorButtons, on);
}

void Screen_GameplayHUD::AnswerAction(HudWidget button, std::function<void()> action) {
    const GameManager* gm = listened_.get();
    const auto* field = gm ? buttonFor(*gm, button) : nullptr;
    sr::Button* b = field ? field->get() : nullptr;
    if (!b) return;
    // Clearing first makes the new action replace the last one. Without it, repeated requests for
    // the same button would pile up and one press would run them all. Listeners added to this
    // button elsewhere are dropped too.
    b->removeAllListeners();
    b->addListener(std::move(action));
}

void Screen_GameplayHUD::onShown() {
    // Showing the panel again while Instance is set skips this block, so the balance subscription
    // is made once and a change starts one count. A second HUD shown meanwhile does not take over.
    if (!Instance) {
        Instance = this;
        coinsChanged_ = data().onCoinsChanged.connect([this](int previous) { UpdateUI(previous); });
    }
    ListenTo(GameManager::Instance.get());
    sr::Time::setTimeScale(1);
    showTopBar(false);
    if (GameManager* gm = GameManager::Instance.get()) showObject(gm->image_Pointer, true);
    // Written outright, because UpdateUI counts only when the balance changes and the label would
    // otherwise keep its old text.
    if (sr::TextLabel* label = text_totalCash.get()) label->text = std::to_string(data().COINS());
    AdsManager& ads = runWide(AdsManager::Instance);
    ads.ShowBanner();
    ads.HideRectangle();
}

void Screen_GameplayHUD::onHidden() {
    showTopBar(true);
    if (GameManager* gm = GameManager::Instance.get()) showObject(gm->image_Pointer, false);
}

void Screen_GameplayHUD::UpdateUI(int previousCoinsValue) {
    sr::TextLabel* label = text_totalCash.get();
    if (!label) return;
    // One count at a time: a change during a count restarts it from the new change's start;
    // the sound run started for the first count ticks on across the restart.
    if (isCounting()) sr::TweenSystem::current().kill(countTween_);
    CountStarted();
    // The callback holds a reference instead of `this`, since the count may finish after the panel
    // is gone. The flag is then left alone, but CountEnded is static and still ends the sound.
    const sr::Ref<Screen_GameplayHUD> self(this);
    // The end value is read when the count starts: a reward of 500 on a balance of 1000 counts
    // from 1000 to 1500.
    const sr::Tween count = sr::Tween::count(label, previousCoinsValue, data().COINS(), kCountSeconds, /*realtime=*/true, [self] {
        if (Screen_GameplayHUD* hud = self.get()) hud->countSoundRunning_ = false;
        CountEnded();
    });
    countTween_ = count.id();
}

void Screen_GameplayHUD::CountStarted() {
    // The sound runs on the controller, which stays active while other panels cover this one.
    if (GameManager* gm = GameManager::Instance.get(); gm && !countSoundRunning_) gm->SoundEffect();
    // Stays true when a count is restarted, so a chain of counts calls SoundEffect once; the
    // completion callback in UpdateUI clears it.
    countSoundRunning_ = true;
}

// Also when this panel went first: the controller's sound must not tick on.
void Screen_GameplayHUD::CountEnded() {
    if (GameManager* gm = GameManager::Instance.get()) gm->isCashCounting = false;
}

void Screen_GameplayHUD::ShowOfferButtons(bool offerOpen) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (offerOpen) {
        showObject(gm->button_OfferAccept, true);
        showObject(gm->button_OfferReject, true);
    }
    gm->ShowRoateButton_Pos();
}

void Screen_GameplayHUD::HideOfferButtons() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    showObject(gm->button_OfferAccept, false);
    showObject(gm->button_OfferReject, false);
    gm->HideRoateButton_Neg();
}

bool Screen_GameplayHUD::isCounting() const {
    // An id of 0 means no count was ever started. The id is not reset when a count ends, so the
    // tween system has to be asked whether it still runs.
    return countTween_ != 0 && sr::TweenSystem::current().running(countTween_);
}

void Screen_GameplayHUD::Button_PauseClicked() {
    if (GameManager* gm = GameManager::Instance.get()) {
        // The pause flag and the ramp are dealt with before the pause screen opens; with no
        // controller the screen opens all the same.
        gm->isPaused = true;
        gm->Hide_HandRamp();  // a placement in progress is abandoned
    }
    openScreen(OrvScreenName::Pause);
    clickFeedback();
}

void Screen_GameplayHUD::Button_PurchaseShowRoomClicked() {
    if (GameManager* gm = GameManager::Instance.get()) showObject(gm->tutorial_PurchaseShowRoom, false);
    game::stored::Tut_PurchaseShowroom.write(1);
    sr::Time::setTimeScale(1);
    openScreen(OrvScreenName::ShowRoom_Purchase);
    clickFeedback();
}

void Screen_GameplayHUD::Button_OfferAccept() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->Accept_ClientOffer();
        ++gm->offerAcceptCounter;
        // From a counter of 0, the first accepted offer only raises it to 1; the second raises it
        // to 2, shows the interstitial and starts over at 0.
        if (gm->offerAcceptCounter > 1) {
            runWide(AdsManager::Instance).ShowInterstitial();
            gm->offerAcceptCounter = 0;
        }
    }
    clickFeedback();
}

void Screen_GameplayHUD::Button_OfferReject() {
    if (GameManager* gm = GameManager::Instance.get()) gm->Reject_ClientOffer();
    // Not counted as accepted offers are: each press asks for an interstitial, even with no
    // controller.
    runWide(AdsManager::Instance).ShowInterstitial();
    clickFeedback();
}

void Screen_GameplayHUD::Button_WatchAd() { ShowRewardedFor(watchAdCompleted_, kWatchAdReward, false); }

void Screen_GameplayHUD::Button_BonusWatchAd() { ShowRewardedFor(bonusAdCompleted_, kBonusAdReward, true); }

void Screen_GameplayHUD::ShowRewardedFor(AdsAction& completed, int reward, bool bonus) {
    // The action is built on the first press and captures reward and bonus by value, so later
    // calls with the same slot keep the first values. Each button therefore needs its own slot:
    // watchAdCompleted_ pays 500, bonusAdCompleted_ pays 2500 and hides the bonus button.
    if (!completed) {
        sr::Ref<Screen_GameplayHUD> self(this);
        completed = [self, reward, bonus] {
            Trade::RewardedVideo(reward);
            // The payment above does not depend on the panel: if the HUD is gone when the video
            // completes, the coins are still paid and only the burst is left out.
            if (GameManager* gm = GameManager::Instance.get(); gm && bonus) showObject(gm->button_BonusVideoAd, false);
            if (Screen_GameplayHUD* hud = self.get()) hud->startRoutine(hud->CoinsAnimation());
        };
    }
    runWide(AdsManager::Instance).ShowRewarded(completed, nullptr);
    clickFeedback();
}

sr::Routine Screen_GameplayHUD::CoinsAnimation() {
    // With the default 15 coins the burst takes at least 1.5 s. The 0.1 s waits are in real time,
    // so a time scale of 0 does not hold them up.
    for (int i = 0; i < totalInstantiatedCash; ++i) {
        co_await sr::nextFrame();
        SpawnCoin(static_cast<std::size_t>(i));
        co_await sr::waitRealtime(0.1);
    }
}

void Screen_GameplayHUD::SpawnCoin(std::size_t index) {
    // A burst longer than its list of spawn points spawns no coin for the missing points.
    if (!image_CashPrefab || index >= transform_cashList.size()) return;
    sr::SceneObject* spawn = transform_cashList[index].get();
    sr::Image* parent = image_CashPrefabParent.get();
    if (!spawn || !parent) return;

    // The copy is put on its spawn point before its own callbacks run, so the flight starts there.
    sr::BuildScope build;
    sr::SceneObject* coin =
        image_CashPrefab.instantiate(spawn->transform().position(), spawn->transform().rotation(), parent->object());
    if (!coin) return;
    if (auto* widget = coin->get<sr::Widget>()) {
        const auto* at = spawn->get<sr::Widget>();
        const glm::vec2 point = at ? at->screenPivot() : glm::vec2(spawn->transform().position());
        // Layout positions are offsets from the widget's anchor point within its parent, so the
        // anchor is subtracted from the screen point: a spawn point at (800, 600) with the anchor
        // at (960, 540) gives (-160, 60).
        widget->layout.position = point - widget->layout.anchorPoint(widget->parentRect());
    }
}

void Screen_GameplayHUD::Button_ShowHandRamp() {
    if (GameManager* gm = GameManager::Instance.get()) {
        // While the saved value is 0, the button and its hint are hidden on the press. The value
        // is only read here, so this handler does not end that phase itself.
        if (game::stored::Tut_RampShow.read() == 0) {
            game::showObject(gm->button_ShowHandRamp, false);
            game::showObject(gm->tutorial_RampShow, false);
        }
        gm->Show_HandRamp();
    }
    clickFeedback();
}

void Screen_GameplayHUD::Button_Ramp_Ok() {
    if (GameManager* gm = GameManager::Instance.get()) {
        gm->Confirm_HandRamp();
        gm->canPlayerMove = true;
    }
    clickFeedback();
}

void Screen_GameplayHUD::Button_Ramp_Cancel() {
    if (GameManager* gm = GameManager::Instance.get()) gm->Hide_HandRamp();
    clickFeedback();
}

void Screen_GameplayHUD::Button_RotateCar_Pos() {
    if (GameManager* gm = GameManager::Instance.get()) gm->RotateCurrentVehicle(true);
    clickFeedback();
}

void Screen_GameplayHUD::Button_RotateCar_Neg() {
    if (GameManager* gm = GameManager::Instance.get()) gm->RotateCurrentVehicle(false);
    clickFeedback();
}

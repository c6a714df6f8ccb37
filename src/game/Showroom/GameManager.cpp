#include "game/Showroom/GameManager.h"
#include "game/Common/ShowHide.h"
#include "game/Services/ClickFeedback.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/Ads/AdsManager.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Navigator/GUIManager.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/Common/OneInstance.h"

sr::Ref<GameManager> GameManager::Instance;

namespace {

using game::showObject;
using game::clickFeedback;

constexpr int kUpgradePrice = 50000;

sr::StoredSettings& store() { return sr::StoredSettings::current(); }

// The shortest text that reads back as the same float ("2.5", "-3", "0.1").
std::string floatText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

SmoothMouseLook* lookOf(const sr::Ref<sr::SceneObject>& camera) {
    return camera ? camera->get<SmoothMouseLook>() : nullptr;
}
sr::FirstPersonWalker* walkerOf(const sr::Ref<sr::SceneObject>& body) {
    return body ? body->get<sr::FirstPersonWalker>() : nullptr;
}

int rampCount() {
    if (auto* data = AppDataManager::Instance.get()) return data->RampNumber();
    return store().getInt("RampNumber", 0);
}

}  // namespace

void GameManager::onCreated() {
    game::takeInstance(Instance, this);
    sr::Time::setTimeScale(1);
    sr::AudioSystem::current().setPaused(false);
}

void GameManager::onFirstFrame() {
    if (Instance.get() != this) return;
    sr::Time::setTimeScale(1);
    isPaused = false;

    showObject(envirment, true);
    startRoutine(EnableTimeScale());

    auto* levels = LevelsManager::Instance.get();
    if (levels) selectedLevel = levels->currentSelectedLevel;

    int index = testLevelNumber;
    if (!isTesting) index = levels ? levels->GetLevelIndex(selectedLevel) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= levelPrefabs.size()) {
        // A level from an older or damaged configuration: show the first environment instead.
        sr::Log::write("GameManager: level index " + std::to_string(index) + " has no environment among " +
                       std::to_string(levelPrefabs.size()) + "; using the first");
        index = 0;
    }
    if (!levelPrefabs.empty()) {
        currentLevelPrefab = levelPrefabs[static_cast<std::size_t>(index)];
        showObject(currentLevelPrefab, true);
    }

    auto* data = AppDataManager::Instance.get();
    if (auto* name = text_ShowRoomName.get())
        name->text = data ? data->SHOWROOM_NAME() : store().getString("SHOWROOM_NAME", "Show Room for Sale");

    const int purchased = data ? data->SHOWROOM_PurchasedId() : store().getInt("SHOWROOM_PurchasedId", 0);
    if (purchased == 0) {
        showObject(showRoomPurchase, true);
        showObject(trigger_DoorOpen, false);
        if (auto* sign = text_ShowRoomPurchaseText.get()) sign->text = "Buy: " + std::to_string(showRoomPrice);
    }

    startRoutine(Create_Ramp());

    if (data && data->DragHand_Id() == 0) showObject(image_dragHand, true);

    if (data && data->CanShowRoomOpen()) {
        Open_ShowRoom();
        showObject(trigger_DoorOpen, false);
    }

    // A bought upgrade stays bought: its door stands open and it is not offered again.
    if (data && data->UpgradedShowRoom() == 1) {
        if (auto* zone = trigger_UpgradeShowroom.get()) {
            if (auto* parent = zone->parent())
                if (auto* door = parent->get<sr::AnimationController>()) door->setBool("Open", true);
            zone->setActive(false);
        }
        showObject(button_UpgradeShowRoom, false);
    }

    if (auto* music = OrvMusicManager::Instance.get()) {
        if (auto* source = music->audioSource.get()) {
            if (data && data->bgMusicList.size() >= 2 && data->bgMusicList[1]) {
                source->setClip(data->bgMusicList[1]);
                source->play();
            } else {
                sr::Log::write("GameManager: no gameplay music configured");
            }
        }
    }

    sr::Application::keepScreenAwake(true);

    startRoutine(ShowAds());
    startRoutine(ShowBonusButton());
}

void GameManager::Open_ShowRoom() {
    isShowRoomOpened = true;
    if (auto* door = animator_MainDoor.get()) door->setBool("Open", true);
    if (store().getInt("Tut_OpenDoor", 1) == 0) {
        showObject(tutorial_OpenDoor, false);
        store().setInt("Tut_OpenDoor", 1);
        sr::Time::setTimeScale(1);
    }
    if (store().getInt("DummyRamp", 1) == 0) showObject(dummyRamp, true);
}

void GameManager::Clos_ShowRoom() {
    isShowRoomOpened = false;
    if (auto* door = animator_MainDoor.get()) door->setBool("Open", false);
}

void GameManager::UpgradeShoowRoom() {
    auto* data = AppDataManager::Instance.get();
    const std::int64_t coins = data ? data->COINS() : store().getInt("COINS", 50000);
    if (coins < kUpgradePrice) {
        if (auto* gui = GUIManager::Instance.get()) gui->OpenScreenExplicitly(OrvScreenName::Store);
    } else {
        store().setInt("UpgradedShowRoom", 1);
        if (data) data->COINS(data->COINS() - kUpgradePrice);
        if (auto* zone = trigger_UpgradeShowroom.get())
            if (auto* parent = zone->parent())
                if (auto* door = parent->get<sr::AnimationController>()) door->setBool("Open", true);
        showObject(button_UpgradeShowRoom, false);
        showObject(trigger_UpgradeShowroom, false);
    }
    clickFeedback();
}

void GameManager::SetLookLimits(float minimumY, float maximumY) {
    if (auto* look = lookOf(fpsMainCamera)) {
        look->minimumY = minimumY;
        look->maximumY = maximumY;
    }
}

void GameManager::Show_HandRamp() {
    showObject(button_HandRamp_Ok, true);
    showObject(button_HandRamp_Cancel, true);
    showObject(handvehicleRamp, true);
    if (store().getInt("Tut_RampOk", 1) == 0) showObject(tutorial_RampOk, true);
    SetLookLimits(-30, -30);
}

void GameManager::Hide_HandRamp() {
    showObject(button_HandRamp_Ok, false);
    showObject(button_HandRamp_Cancel, false);
    showObject(handvehicleRamp, false);
    if (store().getInt("CanShowRampButton", 1) != 0) showObject(button_ShowHandRamp, true);
    SetLookLimits(-85, 85);
}

void GameManager::ShowRoateButton_Pos() {
    auto* ramp = currentRamp.get();
    auto* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    if (!handler || !handler->haveVehicle) return;
    showObject(button_Rotate_Pos, true);
    showObject(button_Rotate_Neg, true);
}

void GameManager::HideRoateButton_Neg() {
    showObject(button_Rotate_Pos, false);
    showObject(button_Rotate_Neg, false);
}

void GameManager::FPSMainController_Setting() {
    auto* walker = walkerOf(fpsPlayer);
    auto* look = lookOf(fpsMainCamera);
    if (walker) walker->setEnabled(false);
    if (look) look->setEnabled(false);
    showObject(fpsMain, false);

    if (auto* rig = fpsMain.get(); rig && playerSpwner) {
        rig->transform().setPosition(playerSpwner->transform().localPosition());
        rig->transform().setRotation(playerSpwner->transform().localRotation());
    }

    if (look) look->setEnabled(true);
    if (walker) walker->setEnabled(true);
    showObject(fpsMain, true);
    sr::Time::setTimeScale(1);
}

void GameManager::SetPlayerRotation(sr::SceneObject* towardrotation) {
    auto* walker = walkerOf(fpsPlayer);
    if (walker) walker->setEnabled(false);
    if (auto* look = lookOf(fpsMainCamera)) look->setEnabled(false);
    showObject(fpsMain, false);

    if (towardrotation) {
        const glm::quat q = towardrotation->transform().rotation();
        if (auto* body = fpsPlayer.get()) body->transform().setRotation(q);
        if (auto* camera = fpsMainCamera.get()) camera->transform().setRotation(q);
    }

    if (walker) walker->setEnabled(true);
    showObject(fpsMain, true);
    sr::Time::setTimeScale(1);
}

void GameManager::FPSController_Switch() { sr::Time::setTimeScale(0.1); }

void GameManager::ShowHandTutorial() {
    store().setInt("DragHand_Id", 1);
    showObject(image_dragHand, false);
    showObject(image_dragJoyeStick, true);
}

void GameManager::PlerStopedMovement() { canPlayerMove = false; }

sr::Routine GameManager::PlayerMoveNow() {
    co_await sr::waitRealtime(3.0);
    canPlayerMove = true;
}

void GameManager::CoinsPicked() { collectedCoin += 10; }
void GameManager::PauseGame() { isPaused = true; }
void GameManager::ResumeGame() { isPaused = false; }

sr::Routine GameManager::EnableTimeScale() {
    for (int i = 0; i < 4; ++i) {
        co_await sr::waitRealtime(0.1);
        sr::Time::setTimeScale(1);
    }
}

sr::Routine GameManager::ShowAds() {
    co_await sr::waitRealtime(sr::Random::range(75, 90));
    if (store().getInt("AddShow", 0) != 1) co_return;
    showObject(image_AdLoading, true);
    co_await sr::waitRealtime(2.0);
    if (auto* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
    co_await sr::waitRealtime(3.0);
    showObject(image_AdLoading, false);
}

sr::Routine GameManager::ShowBonusButton() {
    if (!(Delay_ShowBonusButton > 0)) co_return;  // a zero delay would spin without waiting
    co_await sr::waitRealtime(Delay_ShowBonusButton);
    showObject(button_BonusVideoAd, true);
    co_await sr::waitRealtime(Delay_ShowBonusButton / 4.0);
    showObject(button_BonusVideoAd, false);
    startRoutine(ShowBonusButton());
}

sr::Routine GameManager::Create_Ramp() {
    // Ramps placed while the rebuild runs raise the count but exist already: only the ramps
    // stored when the scene started are rebuilt, or they would stand there twice.
    const int stored = rampCount();
    for (int i = 0; i < std::min(rampCount(), stored); ++i) {
        co_await sr::waitRealtime(0.2);
        const float x = store().getFloat(RampHandler::Key("RampPosX", i), 0.0f);
        const float y = store().getFloat(RampHandler::Key("RampPosY", i), 0.0f);
        const float z = store().getFloat(RampHandler::Key("RampPosZ", i), 0.0f);
        sr::Log::info("Pos x= " + floatText(x));

        glm::quat rotation = rampPrefab.rotation();
        if (auto* pos = RampPos.get()) {
            pos->transform().setPosition({x, y, z});
            rotation = pos->transform().rotation();
        }
        if (sr::SceneObject* copy = rampPrefab.instantiate(glm::vec3(x, y, z), rotation)) {
            copy->setName(RampHandler::Key("Ramp", i));
            if (auto* handler = copy->get<RampHandler>()) handler->RampID = i;
            startRoutine(SetClientStatus(sr::Ref<sr::SceneObject>(copy)));
        }
        co_await sr::waitRealtime(0.7);
    }
}

sr::Routine GameManager::SetClientStatus(sr::Ref<sr::SceneObject> currentSelectedRamp) {
    co_await sr::waitRealtime(0.3);
    auto* ramp = currentSelectedRamp.get();
    auto* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    if (!handler) co_return;
    if (store().getFloat(handler->Key("OfferPrice"), 0.0f) <= 0 && handler->haveVehicle && handler->canClientMakeOffer)
        SendClient(*handler, 0.1f);
}

void GameManager::SetClientStatus() {
    auto* ramp = currentRamp.get();
    auto* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    if (!handler) return;
    if (store().getFloat(handler->Key("OfferPrice"), 0.0f) <= 0 && handler->canClientMakeOffer) SendClient(*handler, 0.2f);
}

// ---- offers and sales

namespace {
RampHandler* handlerOf(const sr::Ref<sr::SceneObject>& ramp) { return ramp ? ramp->get<RampHandler>() : nullptr; }
int storedPrice(const RampHandler& r, const char* prefix) {
    return RampHandler::RoundPrice(store().getFloat(r.Key(prefix), 0.0f));
}
}  // namespace

void GameManager::ShowOfferButton() {
    if (RampHandler* r = handlerOf(currentRamp); r && store().getFloat(r->Key("OfferPrice"), 0.0f) > 0) {
        showObject(button_OfferAccept, true);
        showObject(button_OfferReject, true);
    }
    ShowRoateButton_Pos();
}

void GameManager::HideOfferButton() {
    showObject(button_OfferAccept, false);
    showObject(button_OfferReject, false);
    HideRoateButton_Neg();
}

void GameManager::Accept_ClientOffer() {
    RampHandler* r = handlerOf(currentRamp);
    if (!r) return;
    // Without an open offer there is nothing to accept: the vehicle is not given away for 0.
    if (store().getFloat(r->Key("OfferPrice"), 0.0f) <= 0) return;

    SellForOffer(*r);
    HideOfferButton();
    showObject(r->particle_VehicleSold, false);
    showObject(r->sprite_Offer, false);
    r->canClientMakeOffer = true;
    showObject(r->particle_OnOffer, false);
    if (InteractableItems* zone = r->interactableItems.get()) zone->Enable_Disable_Trigger();
    showObject(r->instructionArrows, false);
}

void GameManager::Reject_ClientOffer() {
    RampHandler* r = handlerOf(currentRamp);
    if (!r) return;
    store().setInt(r->Key("OfferPrice"), 0);
    r->Referesh_Ramp_Prices(storedPrice(*r, "SalePrice"), storedPrice(*r, "OfferPrice"));
    r->canClientMakeOffer = true;
    showObject(r->sprite_Offer, false);
    showObject(r->particle_OnOffer, false);
    showObject(r->instructionArrows, false);
    if (InteractableItems* zone = r->interactableItems.get()) zone->Enable_Disable_Trigger();
    SetClientStatus();
    HideOfferButton();
}

sr::Routine GameManager::CollectSoundEffect() {
    co_await sr::waitRealtime(0.1);
    if (auto* sound = OrvSoundManager::Instance.get()) sound->Play(SoundType::Collect);
    if (isCashCounting) {
        startRoutine(CollectSoundEffect());
        co_return;
    }
    isCashCounting = true;
}

void GameManager::SoundEffect() { startRoutine(CollectSoundEffect()); }

// Scene start, the showroom's states, the player rig and the scene's timed routines.
#include "game/Showroom/GameManager.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/render/Camera.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldLabel.h"
#include "game/Ads/AdsManager.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Levels/LevelsManager.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvMusicManager.h"
#include "game/State/AppDataManager.h"
#include "game/State/ShowroomName.h"
#include "game/State/StoredKeys.h"

// Brings the gameplay scene from its stored flags to a starting state, then switches doors, zones,
// buttons and the player rig on request. onCreated registers the instance before onFirstFrame,
// which picks the level's environment, applies the purchase, opening and upgrade flags and starts
// the timed routines. Later calls write some of the same flags, so the next start finds what the
// player already did. The time scale is shared by nearly all of it: one method slows it, several
// put it back to 1, and the routines here wait in real time so a slowed game doesn't stretch them.
sr::Ref<GameManager> GameManager::Instance;

namespace {

using game::runWide;
using game::showObject;
namespace stored = game::stored;


// Null for an empty reference, so callers need only test the result.
SmoothMouseLook* lookOf(const sr::Ref<sr::SceneObject>& camera) {
    return camera ? camera->get<SmoothMouseLook>() : nullptr;
}
sr::FirstPersonWalker* walkerOf(const sr::Ref<sr::SceneObject>& body) {
    return body ? body->get<sr::FirstPersonWalker>() : nullptr;
}

// The lounge door opens on the flag "Open" of the controller above the upgrade zone.
void openUpgradeDoor(const sr::Ref<sr::SceneObject>& zone) {
    // A missing zone, parent or controller ends the chain quietly and leaves the door as it is.
    if (auto* z = zone.get())
        if (auto* parent = z->parent())
            if (auto* door = parent->get<sr::AnimationController>()) door->setBool("Open", true);
}

}  // namespace

void GameManager::onCreated() {
    game::takeInstance(Instance, this);
    sr::Time::setTimeScale(1);
    sr::AudioSystem::current().setPaused(false);
}

void GameManager::onFirstFrame() {
    // Only the registered instance sets the scene up; a second one would start the routines and
    // the music again.
    if (Instance.get() != this) return;
    sr::Time::setTimeScale(1);
    isPaused = false;

    showObject(envirment, true);
    startRoutine(EnableTimeScale());

    LevelsManager& levels = runWide(LevelsManager::Instance);
    selectedLevel = levels.currentSelectedLevel;
    int index = testLevelNumber;
    if (!isTesting) index = levels.GetLevelIndex(selectedLevel);
    // Covers the test number as well as the looked-up index. With 3 environments 0 to 2 pass,
    // while -1 or 3 falls back to 0.
    if (index < 0 || static_cast<std::size_t>(index) >= levelPrefabs.size()) {
        // A level from an older or damaged configuration: show the first environment instead.
        sr::Log::write("GameManager: level index " + std::to_string(index) + " has no environment among " +
                       std::to_string(levelPrefabs.size()) + "; using the first");
        index = 0;
    }
    // The fallback index 0 is still out of range when the list is empty.
    if (!levelPrefabs.empty()) {
        currentLevelPrefab = levelPrefabs[static_cast<std::size_t>(index)];
        showObject(currentLevelPrefab, true);
    }

    if (auto* name = text_ShowRoomName.get()) name->text = ShowroomName::Shown();
    if (stored::SHOWROOM_PurchasedId.read() == 0) {
        showObject(showRoomPurchase, true);
        showObject(trigger_DoorOpen, false);
        if (auto* sign = text_ShowRoomPurchaseText.get()) sign->text = "Buy: " + std::to_string(showRoomPrice);
    }

    startRoutine(Create_Ramp());

    if (stored::DragHand_Id.read() == 0) showObject(image_dragHand, true);

    // Restoring through Open_ShowRoom keeps isShowRoomOpened, the door and the opening hint in
    // step.
    if (stored::CanShowRoomOpen.read() != 0) {
        Open_ShowRoom();
        showObject(trigger_DoorOpen, false);
    }

    // A bought upgrade stays bought: its door stands open and it is not offered again.
    if (stored::UpgradedShowRoom.read() == 1) {
        openUpgradeDoor(trigger_UpgradeShowroom);
        showObject(trigger_UpgradeShowroom, false);
        showObject(button_UpgradeShowRoom, false);
    }

    const auto& music = runWide(AppDataManager::Instance).bgMusicList;
    if (auto* source = runWide(OrvMusicManager::Instance).audioSource.get()) {
        // The gameplay track is the second entry, so a list of one counts as unconfigured, as does
        // an empty second entry.
        if (music.size() >= 2 && music[1]) {
            source->setClip(music[1]);
            source->play();
        } else {
            sr::Log::write("GameManager: no gameplay music configured");
        }
    }

    sr::Application::keepScreenAwake(true);

    startRoutine(ShowAds());
    startRoutine(ShowBonusButton());
}

void GameManager::ShowPart(ShowroomPart part, bool on) {
    switch (part) {
        case ShowroomPart::DoorZone:
            showObject(trigger_DoorOpen, on);
            return;
        case ShowroomPart::ClientView2:
            showObject(camera_ClientView2, on);
            return;
    }
}

void GameManager::Open_ShowRoom() {
    isShowRoomOpened = true;
    if (auto* door = animator_MainDoor.get()) door->setBool("Open", true);
    // Runs on the first opening only, since the flag written here closes the branch for later
    // ones.
    if (stored::Tut_OpenDoor.read() == 0) {
        showObject(tutorial_OpenDoor, false);
        stored::Tut_OpenDoor.write(1);
        sr::Time::setTimeScale(1);
    }
    // Outside the tutorial branch, so every opening shows the dummy ramp until its flag is set.
    if (stored::DummyRamp.read() == 0) showObject(dummyRamp, true);
}

void GameManager::Clos_ShowRoom() {
    isShowRoomOpened = false;
    if (auto* door = animator_MainDoor.get()) door->setBool("Open", false);
}

void GameManager::UpgradeShoowRoom() {
    // The door opens and the offer disappears only once the trade reports the upgrade done;
    // otherwise the player is sent to the store.
    if (!trade.UpgradeShowroom().done()) {
        game::openScreen(OrvScreenName::Store);
    } else {
        openUpgradeDoor(trigger_UpgradeShowroom);
        showObject(button_UpgradeShowRoom, false);
        showObject(trigger_UpgradeShowroom, false);
    }
    game::clickFeedback();
}

void GameManager::SetLookLimits(float minimumY, float maximumY) {
    if (auto* look = lookOf(fpsMainCamera)) {
        look->minimumY = minimumY;
        look->maximumY = maximumY;
    }
}

void GameManager::FPSMainController_Setting() {
    auto* walker = walkerOf(fpsPlayer);
    auto* look = lookOf(fpsMainCamera);
    if (walker) walker->setEnabled(false);
    if (look) look->setEnabled(false);
    showObject(fpsMain, false);

    // Without a rig or a spawn point only the move is skipped; the controls and the rig still come
    // back on below.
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
        // Read once and given to both body and camera, so the two end up facing the same way. A
        // null target keeps their present rotation.
        const glm::quat q = towardrotation->transform().rotation();
        if (auto* body = fpsPlayer.get()) body->transform().setRotation(q);
        if (auto* camera = fpsMainCamera.get()) camera->transform().setRotation(q);
    }

    if (walker) walker->setEnabled(true);
    showObject(fpsMain, true);
    sr::Time::setTimeScale(1);
}

// At 0.1, one second of game time takes ten real seconds, until another call sets the scale again.
void GameManager::FPSController_Switch() { sr::Time::setTimeScale(0.1); }

void GameManager::ShowHandTutorial() {
    // Stored so that onFirstFrame doesn't show the drag hint at the next start.
    stored::DragHand_Id.write(1);
    showObject(image_dragHand, false);
    showObject(image_dragJoyeStick, true);
}

void GameManager::PlerStopedMovement() { canPlayerMove = false; }

sr::Routine GameManager::PlayerMoveNow() {
    co_await sr::waitRealtime(3.0);
    canPlayerMove = true;
}

// Sets the scale at about 0.1, 0.2, 0.3 and 0.4 s after the start, so a slowdown requested in that
// window doesn't last.
sr::Routine GameManager::EnableTimeScale() {
    for (int i = 0; i < 4; ++i) {
        co_await sr::waitRealtime(0.1);
        sr::Time::setTimeScale(1);
    }
}

sr::Routine GameManager::ShowAds() {
    co_await sr::waitRealtime(sr::Random::range(75, 90));
    // Read after the long wait, so a change made during it still counts. The routine doesn't
    // restart itself: one run makes at most one request.
    if (stored::AddShow.read() != 1) co_return;
    showObject(image_AdLoading, true);
    co_await sr::waitRealtime(2.0);
    runWide(AdsManager::Instance).ShowInterstitial();
    // The loading image stays up about 5 s in all, 2 before the request and 3 after, whatever the
    // request led to.
    co_await sr::waitRealtime(3.0);
    showObject(image_AdLoading, false);
}

sr::Routine GameManager::ShowBonusButton() {
    // Written as a negated comparison so that a NaN delay ends the routine too.
    if (!(Delay_ShowBonusButton > 0)) co_return;  // a zero delay would spin without waiting
    co_await sr::waitRealtime(Delay_ShowBonusButton);
    showObject(button_BonusVideoAd, true);
    // With the default 40 the button is hidden for 40 s and shown for 10, a round of 50 s.
    co_await sr::waitRealtime(Delay_ShowBonusButton / 4.0);
    showObject(button_BonusVideoAd, false);
    // Each round is a new routine that reads the delay afresh, so setting it to 0 ends the cycle
    // at the next round.
    startRoutine(ShowBonusButton());
}

/*
 * Runs the gameplay scene headlessly and checks how the showroom's manager reacts to saved
 * settings, to direct calls and to the passing of time. A test writes its keys to the store first,
 * because the scene takes them up when it starts; it then starts the scene, calls the manager and
 * reads back visible objects, stored keys, animator flags and the time scale. Timed tests advance
 * with runUntil, whose argument counts from the start of the scene and not from the previous call.
 * The time scale is global, so several tests set it to 0 beforehand to prove that a call changes
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/scenes/GamePlayScene.h"

namespace {

using game_test::GameTest;

class GameManagerTest : public GameTest {
protected:
    // Looks the instance up on every call, so it follows a restart or scene reload to the new
    // manager. It dereferences without a check, so the scene has to be started first.
    GameManager& gm() { return *GameManager::Instance; }
    // An unset reference counts as not shown. EXPECT_FALSE(shown(...)) therefore holds for a
    // missing object as well as for a hidden one.
    static bool shown(const sr::Ref<sr::Button>& b) { return b && b->object()->activeInScene(); }
    static bool shown(const sr::Ref<sr::Image>& i) { return i && i->object()->activeInScene(); }
    static bool shown(const sr::Ref<sr::SceneObject>& o) { return o && o->activeInScene(); }
    // The animated door is the parent of the upgrade trigger. It is reached through the manager's
    // reference, so it can still be read after the upgrade has hidden the trigger.
    sr::AnimationController* upgradeDoor() { return gm().trigger_UpgradeShowroom->parent()->get<sr::AnimationController>(); }
    // Which environments are shown, by index.
    std::vector<int> shownEnvironments() {
        // Indices come out in ascending order, so comparing with {2} proves both that environment
        // 2 is shown and that no other one is.
        std::vector<int> out;
        for (std::size_t i = 0; i < gm().levelPrefabs.size(); ++i)
            if (shown(gm().levelPrefabs[i])) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(GameManagerTest, FreshInstallStartsForSaleWithTheDoorClosed) {
    start();
    EXPECT_TRUE(active("showRoomPurchase"));
    EXPECT_EQ(text("text_ShowRoomPurchaseText"), "Buy: 40000");
    EXPECT_FALSE(active("trigger_DoorOpen"));
    EXPECT_EQ(text("text_ShowRoomName"), "Show Room for Sale");
    EXPECT_FALSE(gm().isShowRoomOpened);
    EXPECT_FALSE(gm().animator_MainDoor->getBool("Open"));
    EXPECT_FALSE(shown(gm().image_dragHand));
    // The -1 fallback differs from the expected 1, so a key that was not written fails the check
    // instead of passing by default. The purchase id below is read the same way against 0.
    EXPECT_EQ(store->getInt("DragHand_Id", -1), 1);
    EXPECT_EQ(store->getInt("SHOWROOM_PurchasedId", -1), 0);
    EXPECT_TRUE(active("envirment"));
    EXPECT_TRUE(sr::Application::screenKeptAwake());
}

TEST_F(GameManagerTest, ShowroomStatesFromTheStore) {
    struct Case {
        const char* what;
        int purchased, open;
        bool sign, doorZone, doorOpen;
    };
    const Case cases[] = {
        {"owned, closed", 1, 0, false, true, false},
        {"open", 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        // The restart comes before the seeding, so that one case's keys do not leak into the next
        // and the new scene finds its own.
        restart(Save::Fresh);
        store->setInt("SHOWROOM_PurchasedId", c.purchased);
        store->setInt("CanShowRoomOpen", c.open);
        store->setString("SHOWROOM_NAME", "Wheels & Deals");
        start();
        EXPECT_EQ(active("showRoomPurchase"), c.sign) << c.what;
        EXPECT_EQ(active("trigger_DoorOpen"), c.doorZone) << c.what;
        EXPECT_EQ(gm().isShowRoomOpened, c.doorOpen) << c.what;
        EXPECT_EQ(gm().animator_MainDoor->getBool("Open"), c.doorOpen) << c.what;
        EXPECT_EQ(text("text_ShowRoomName"), "Wheels & Deals") << c.what;
        // With the stored default "Tut_OpenDoor" 1 the opening touches no hint and no key.
        EXPECT_FALSE(store->hasKey("Tut_OpenDoor")) << c.what;
    }
}

TEST_F(GameManagerTest, OpeningWithTheDoorHintDueEndsTheHint) {
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setInt("Tut_OpenDoor", 0);
    store->setInt("DummyRamp", 0);
    start();
    gm().tutorial_OpenDoor->object()->setActive(true);
    // Time is stopped by hand and no frame is run before the checks, so the scale of 1 read below
    // comes from Open_ShowRoom itself and not from the manager's hold over the first moments.
    sr::Time::setTimeScale(0);
    gm().Open_ShowRoom();
    EXPECT_FALSE(shown(gm().tutorial_OpenDoor));
    EXPECT_EQ(store->getInt("Tut_OpenDoor"), 1);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_TRUE(shown(gm().dummyRamp));

    gm().Clos_ShowRoom();
    EXPECT_FALSE(gm().isShowRoomOpened);
    EXPECT_FALSE(gm().animator_MainDoor->getBool("Open"));
}

// A component that stops time at chosen moments after the scene starts.
class TimeStopper : public sr::Behaviour {
public:
    std::vector<double> at;  // seconds of real time
    double start = -1;
    void onFrame() override {
        // The clock starts at the component's first frame, not at its creation; the negative value
        // marks that it has not started.
        if (start < 0) start = sr::Time::realtime();
        // The window is half a frame at 60 frames a second, about 0.0083 s either side. Frames lie
        // 0.0167 s apart, so a moment such as 0.05 matches the third frame after the first and not
        // its neighbours, and time is stopped once for it.
        for (double t : at)
            if (std::abs(sr::Time::realtime() - start - t) < 0.5 / 60) sr::Time::setTimeScale(0);
    }
};

TEST_F(GameManagerTest, TimeScaleIsHeldAtOneForTheFirstFourTenths) {
    start();
    auto* stopper = sr::SceneObject::create("TimeStopper")->add<TimeStopper>();
    // Two stops fall inside the hold and one after it. The stop at 0.05 is still in force at 0.07
    // and undone by 0.12, the one at 0.25 is undone by 0.32, and the one at 0.6 still stands at
    // 0.8.
    stopper->at = {0.05, 0.25, 0.6};
    runUntil(0.07);
    EXPECT_EQ(sr::Time::timeScale(), 0.0);
    runUntil(0.12);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    runUntil(0.27);
    EXPECT_EQ(sr::Time::timeScale(), 0.0);
    runUntil(0.32);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    runUntil(0.8);  // after 0.4 s nothing brings it back
    EXPECT_EQ(sr::Time::timeScale(), 0.0);
}

TEST_F(GameManagerTest, TheSelectedLevelChoosesTheEnvironment) {
    // The stored number is a zero-based index: 2 selects both environment 2 and easyLevels[2].
    store->setInt("NextEASYLevel", 2);
    start();
    EXPECT_EQ(shownEnvironments(), std::vector<int>{2});
    EXPECT_EQ(gm().selectedLevel, LevelsManager::Instance->easyLevels[2]);
}

TEST_F(GameManagerTest, TestModeTakesTheTestEnvironment) {
    // The test flags are set inside the scene builder, so they are in place before the first
    // frame, when the manager chooses its environment.
    engine->scenes().registerScene("GamePlayTest", [] {
        game::buildGamePlay();
        auto* g = sr::Scene::current().find("GameManager")->get<GameManager>();
        g->isTesting = true;
        g->testLevelNumber = 3;
    });
    ASSERT_TRUE(game::startRun(*engine, "GamePlayTest"));
    frames(1);
    EXPECT_EQ(shownEnvironments(), std::vector<int>{3});
    // The level record still comes from the level manager.
    EXPECT_EQ(gm().selectedLevel, LevelsManager::Instance->easyLevels[0]);
}

TEST_F(GameManagerTest, ALevelOutsideTheListShowsTheFirstEnvironment) {
    ASSERT_TRUE(game::startRun(*engine, "GamePlay"));
    Level stranger;
    stranger->levelDescription = "not one of ours";
    // The level is swapped after the scene is built but before its first frame, so the manager
    // meets a level that is not in the list when it looks for the environment. It falls back to
    // index 0 and logs the miss.
    LevelsManager::Instance->currentSelectedLevel = stranger;
    frames(1);
    EXPECT_EQ(shownEnvironments(), std::vector<int>{0});
    EXPECT_TRUE(sr::Log::contains("has no environment"));
}

TEST_F(GameManagerTest, GetLevelIndexFindsTheLevelAsEasy) {
    start();
    auto& levels = *LevelsManager::Instance;
    Level copy = levels.easyLevels[4];
    // GetLevelIndex writes to the level it is given: the type is HARD before the call and EASY
    // after it.
    copy->type = LevelType::HARD;
    EXPECT_EQ(levels.GetLevelIndex(copy), 4);
    EXPECT_EQ(copy->type, LevelType::EASY);
    EXPECT_EQ(levels.easyLevels[4]->type, LevelType::EASY) << "a copy is the same level";
    // A level with the same fields is still another level.
    const Level other = Level::copyOf(levels.easyLevels[1]);
    EXPECT_EQ(levels.GetLevelIndex(other), -1);
}

TEST_F(GameManagerTest, UpgradeCostsExactlyFiftyThousand) {
    store->setInt("COINS", 50000);
    start();
    // The button is shown first, so that finding it hidden below is the work of the upgrade.
    gm().button_UpgradeShowRoom->object()->setActive(true);
    gm().UpgradeShoowRoom();
    EXPECT_EQ(store->getInt("COINS"), 0);
    EXPECT_EQ(store->getInt("UpgradedShowRoom"), 1);
    EXPECT_TRUE(upgradeDoor()->getBool("Open"));
    EXPECT_FALSE(shown(gm().button_UpgradeShowRoom));
    EXPECT_FALSE(shown(gm().trigger_UpgradeShowroom));
    // A balance equal to the price is enough: 50000 - 50000 leaves 0 and the store screen stays
    // closed.
    EXPECT_NE(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::Store);
}

TEST_F(GameManagerTest, UpgradeWithOneCoinTooFewOpensTheStore) {
    store->setInt("COINS", 49999);
    start();
    frames(1);
    gm().UpgradeShoowRoom();
    EXPECT_EQ(store->getInt("COINS"), 49999);
    // A refused upgrade leaves the key absent, rather than storing a 0.
    EXPECT_FALSE(store->hasKey("UpgradedShowRoom"));
    EXPECT_FALSE(upgradeDoor()->getBool("Open"));
    EXPECT_TRUE(shown(gm().trigger_UpgradeShowroom));
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::Store);
}

TEST_F(GameManagerTest, ABoughtUpgradeStaysBoughtOnTheNextStart) {
    store->setInt("UpgradedShowRoom", 1);
    start();
    EXPECT_TRUE(upgradeDoor()->getBool("Open"));
    EXPECT_FALSE(shown(gm().trigger_UpgradeShowroom));
    EXPECT_FALSE(shown(gm().button_UpgradeShowRoom));
}

TEST_F(GameManagerTest, PlacementModePinsTheViewAndRestoresIt) {
    store->setInt("Tut_RampOk", 0);
    start();
    // On the showroom floor, where placement is offered.
    gm().fpsPlayer->transform().setPosition({-10.5f, 0, 6});
    frames(1);
    auto* look = gm().fpsMainCamera->get<SmoothMouseLook>();
    // The order matters: the second pass leaves the placement mode that the first one entered, and
    // checks that the same objects and limits go back.
    for (bool placing : {true, false}) {
        SCOPED_TRACE(placing ? "placing" : "placed or cancelled");
        if (placing)
            gm().Show_HandRamp();
        else
            gm().Hide_HandRamp();
        EXPECT_EQ(shown(gm().button_HandRamp_Ok), placing);
        EXPECT_EQ(shown(gm().button_HandRamp_Cancel), placing);
        EXPECT_EQ(shown(gm().handvehicleRamp), placing);
        // While placing, both limits are -30, which leaves the pitch a single value. Leaving
        // placement widens the range to -85..85 again.
        EXPECT_EQ(look->minimumY, placing ? -30 : -85);
        EXPECT_EQ(look->maximumY, placing ? -30 : 85);
        // The hint comes with the ghost ramp; leaving placement offers it again.
        EXPECT_TRUE(placing ? shown(gm().tutorial_RampOk) : shown(gm().button_ShowHandRamp));
    }
}

TEST_F(GameManagerTest, LeavingPlacementLeavesTheRampButtonAloneWhenNotAllowed) {
    store->setInt("CanShowRampButton", 0);
    start();
    // Both starting states are tried, since a Hide_HandRamp that always hid or always showed the
    // button would pass with one of them.
    for (bool before : {false, true}) {
        gm().button_ShowHandRamp->object()->setActive(before);
        gm().Show_HandRamp();
        gm().Hide_HandRamp();
        EXPECT_EQ(shown(gm().button_ShowHandRamp), before);
    }
}

TEST_F(GameManagerTest, TheGhostRampLiesFlatOnTheFloorWhenTheViewIsPinned) {
    start();
    gm().Show_HandRamp();
    runUntil(1.0);
    const glm::vec3 p = gm().handVehicleRamp_Trigger->parent()->transform().position();
    EXPECT_NEAR(p.y, 0.0f, 0.02f);
    const glm::vec3 up = gm().handvehicleRamp->transform().up();
    // The y part of a unit up vector is the cosine of the tilt, so a tolerance of 0.001 allows
    // about 2.6 degrees.
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
}

TEST_F(GameManagerTest, RotationButtonsNeedAVehicleOnTheCurrentRamp) {
    start();
    gm().ShowRoateButton_Pos();  // no current ramp at all
    EXPECT_FALSE(shown(gm().button_Rotate_Pos));
    // Shown by hand because the refused call above left it hidden. The Neg variant of the hide
    // call has to take this button away too, not just its own.
    gm().button_Rotate_Pos->object()->setActive(true);
    gm().HideRoateButton_Neg();
    EXPECT_FALSE(shown(gm().button_Rotate_Pos));
    EXPECT_FALSE(shown(gm().button_Rotate_Neg));
}

TEST_F(GameManagerTest, SpawnSettingPutsTheRigAtTheSpawnersLocalPose) {
    start();
    auto* spawner = gm().playerSpwner.get();
    spawner->transform().setLocalPosition({3, 0, -6});
    spawner->transform().setLocalEulerAngles({0, 90, 0});
    sr::Time::setTimeScale(0);
    gm().FPSMainController_Setting();
    // The rig's world position is compared with the spawner's local numbers, so the call copies
    // the local pose without applying the spawner's parent.
    const glm::vec3 p = gm().fpsMain->transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(3, 0, -6)), 0.0f, 1e-5f);
    EXPECT_NEAR(gm().fpsMain->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(gm().fpsMain->activeInScene());
    EXPECT_TRUE(gm().fpsPlayer->get<sr::FirstPersonWalker>()->enabled());
    EXPECT_TRUE(gm().fpsMainCamera->get<SmoothMouseLook>()->enabled());
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
}

TEST_F(GameManagerTest, TurningThePlayerLeavesTheLookOff) {
    start();
    auto* target = sr::SceneObject::create("Target");
    target->transform().setEulerAngles({0, 135, 0});
    gm().SetPlayerRotation(target);
    EXPECT_NEAR(gm().fpsPlayer->transform().eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_NEAR(gm().fpsMainCamera->transform().eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_TRUE(gm().fpsPlayer->get<sr::FirstPersonWalker>()->enabled());
    // Unlike FPSMainController_Setting, after which walker and look are both enabled, this call
    // leaves the look disabled while the walker runs.
    EXPECT_FALSE(gm().fpsMainCamera->get<SmoothMouseLook>()->enabled());
    EXPECT_TRUE(gm().fpsMain->activeInScene());
}

TEST_F(GameManagerTest, DragHandHintGivesWayToTheJoystickHint) {
    store->setInt("DragHand_Id", 0);
    start();
    EXPECT_TRUE(shown(gm().image_dragHand));
    gm().ShowHandTutorial();
    EXPECT_FALSE(shown(gm().image_dragHand));
    EXPECT_TRUE(shown(gm().image_dragJoyeStick));
    EXPECT_EQ(store->getInt("DragHand_Id"), 1);
}

TEST_F(GameManagerTest, MovementLockAndItsRelease) {
    start();
    gm().PlerStopedMovement();
    EXPECT_FALSE(gm().canPlayerMove);
    // PlayerMoveNow is a routine and does its waiting over later frames, so it has to be handed to
    // startRoutine. The release falls between 2.9 and 3.2 s.
    gm().startRoutine(gm().PlayerMoveNow());
    sr::Time::setTimeScale(0);  // real time: it runs on while the game is stopped
    runUntil(2.9);
    EXPECT_FALSE(gm().canPlayerMove);
    runUntil(3.2);
    EXPECT_TRUE(gm().canPlayerMove);
}

TEST_F(GameManagerTest, BonusButtonIsHiddenFortySecondsAndShownTen) {
    start();
    // Pairs of time and expected visibility, 0.1 s either side of a switch. The cycle lasts 50 s,
    // so 90.1 repeats 40.1: hidden for 40 s, shown for 10, hidden again from 50 to 90.
    const double checks[][2] = {{39.9, 0}, {40.1, 1}, {49.9, 1}, {50.1, 0}, {89.9, 0}, {90.1, 1}, {100.1, 0}};
    for (const auto& c : checks) {
        runUntil(c[0]);
        EXPECT_EQ(shown(gm().button_BonusVideoAd), c[1] != 0) << "at " << c[0] << " s";
    }
}

TEST_F(GameManagerTest, GameplayInterstitialOnlyAfterTheClientView) {
    for (int addShow : {0, 1}) {
        restart();
        store->setInt("AddShow", addShow);
        start();
        double firstSeen = -1, lastSeen = -1;
        // The latest allowed appearance is at 89 s and lasts 5 s, so it is over by about 94 s and
        // fits into the 96 s watched.
        while (sinceStart() < 96) {
            frames(1);
            if (shown(gm().image_AdLoading)) {
                if (firstSeen < 0) firstSeen = sinceStart();
                lastSeen = sinceStart();
            }
        }
        if (addShow == 0) {
            EXPECT_LT(firstSeen, 0);
        } else {
            EXPECT_GE(firstSeen, 75.0 - 1e-6);
            EXPECT_LE(firstSeen, 89.0 + 0.02);
            // The span runs from the first sighting to the last, so a second appearance within the
            // run would stretch it past 5 s and fail as well.
            EXPECT_NEAR(lastSeen - firstSeen, 5.0, 0.03);
        }
    }
}

TEST_F(GameManagerTest, GameplayMusicPlays) {
    start();
    auto* source = OrvMusicManager::Instance->audioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), AppDataManager::Instance->bgMusicList.at(1));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(GameManagerTest, SmallOperations) {
    start();
    gm().CoinsPicked();
    gm().CoinsPicked();
    // Two pickups make 20, so one is worth 10.
    EXPECT_EQ(gm().collectedCoin, 20);
    gm().PauseGame();
    EXPECT_TRUE(gm().isPaused);
    gm().ResumeGame();
    EXPECT_FALSE(gm().isPaused);
    gm().FPSController_Switch();
    // Read before another frame runs, because the manager sets the time scale back to 1 during the
    // first 0.4 s.
    EXPECT_DOUBLE_EQ(sr::Time::timeScale(), 0.1);
}

TEST_F(GameManagerTest, OnePerSceneLoadAndAFreshOneNextTime) {
    start();
    sr::Ref<GameManager> first = GameManager::Instance;
    // A mark on the old manager: the 0 read after the reload shows that the count was not carried
    // over.
    first->collectedCoin = 30;
    sr::SceneManager::current().load("GamePlay");
    frames(2);
    ASSERT_TRUE(GameManager::Instance);
    // The reference turns empty once its manager is gone with the old scene, so it must not be
    // dereferenced after the load.
    EXPECT_FALSE(first);
    EXPECT_EQ(gm().collectedCoin, 0);
    EXPECT_EQ(sr::Scene::current().findComponents<GameManager>(true).size(), 1u);
}

}  // namespace

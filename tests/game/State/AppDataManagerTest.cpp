/*
 * Checks the saved player state through its accessors in a running scene, comparing them with the
 * raw keys in the store. A test either writes a key and reads it through the manager, or sets a
 * value through the manager and looks at the key. The manager comes with the scene, so start() has
 * to run before data() is used. The later tests follow what depends on the manager at run time:
 * the HUD's coin count, its survival across scene loads, and the connection panel that it opens
 * through GUIManager.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

class AppDataManagerTest : public GameTest {
protected:
    // Looks the instance up on each call and dereferences it unchecked, so a scene must have been
    // started first.
    AppDataManager& data() { return *AppDataManager::Instance; }
};

TEST_F(AppDataManagerTest, FreshInstallReadsTheDefaults) {
    start("MainMenu");
    auto& d = data();
    EXPECT_EQ(d.COINS(), 50000);
    EXPECT_EQ(d.SHOWROOM_NAME(), "Show Room for Sale");
    EXPECT_EQ(d.SHOWROOM_PurchasedId(), 0);
    EXPECT_EQ(d.RampNumber(), 0);
    EXPECT_FALSE(d.CanShowRoomOpen());
    EXPECT_TRUE(d.CanShowRampButton());
    EXPECT_EQ(d.GRAPHICS_QUALITY(), QualityType::HIGH);
    EXPECT_FLOAT_EQ(d.SENSITIVITY(), 0.5f);

    // Every hint flag but the buy-vehicle one reads "done" on a fresh install.
    struct Flag {
        // The key is used twice, to name the failing flag and to ask the store whether reading
        // created it.
        const char* key;
        std::function<int()> read;
        int fresh;
    };
    const Flag flags[] = {
        {"Tut_PurchaseVehicle", [&] { return d.Tut_PurchaseVehicle(); }, 0},
        {"Tut_OpenDoor", [&] { return d.Tut_OpenDoor(); }, 1},
        {"Tut_PurchaseShowroom", [&] { return d.Tut_PurchaseShowroom(); }, 1},
        {"Tut_RampShow", [&] { return d.Tut_RampShow(); }, 1},
        {"Tut_RampOk", [&] { return d.Tut_RampOk(); }, 1},
        {"Tut_PurchaseRamp", [&] { return d.Tut_PurchaseRamp(); }, 1},
        {"Tut_FirstScreen", [&] { return d.Tut_FirstScreen(); }, 1},
        {"DummyRamp", [&] { return d.DummyRamp(); }, 1},
        {"ClientViewCamera", [&] { return d.ClientViewCamera(); }, 1},
        {"FirstVehiclePurchase", [&] { return d.FirstVehiclePurchase(); }, 1},
        {"AddShow", [&] { return d.AddShow(); }, 0},
        {"UpgradedShowRoom", [&] { return d.UpgradedShowRoom(); }, 0},
        {"SHOW_FOOTSTEP", [&] { return d.SHOW_FOOTSTEP(); }, 1},
        {"LEVEL_SESSIONS", [&] { return d.LEVEL_SESSIONS(); }, 0},
        {"PRIVACY_POLICY_ID", [&] { return d.PRIVACY_POLICY_ID(); }, 0},
    };
    for (const Flag& f : flags) {
        EXPECT_EQ(f.read(), f.fresh) << f.key;
        // These defaults are handed out without being written, unlike those of
        // SHOWROOM_PurchasedId and DragHand_Id in the next test.
        EXPECT_FALSE(store->hasKey(f.key)) << f.key << " is created by a plain read";
    }
}

TEST_F(AppDataManagerTest, LazyDefaultsAreStoredOnFirstRead) {
    start("MainMenu");
    // Both keys must still be absent after the start, or finding them later would not show that
    // the read stored them.
    ASSERT_FALSE(store->hasKey("SHOWROOM_PurchasedId"));
    ASSERT_FALSE(store->hasKey("DragHand_Id"));
    EXPECT_EQ(data().SHOWROOM_PurchasedId(), 0);
    EXPECT_EQ(data().DragHand_Id(), 1);
    EXPECT_TRUE(store->hasKey("SHOWROOM_PurchasedId"));
    EXPECT_EQ(store->getInt("DragHand_Id", -1), 1);

    // An existing value is read, not replaced.
    store->setInt("DragHand_Id", 0);
    // A stored 0 is a real value and must not be taken for a missing one, which would give the
    // default 1.
    EXPECT_EQ(data().DragHand_Id(), 0);
}

TEST_F(AppDataManagerTest, PropertiesWriteThroughAndReadAnyNonZeroAsTrue) {
    start("MainMenu");
    store->setInt("CanShowRoomOpen", 7);
    EXPECT_TRUE(data().CanShowRoomOpen());
    data().CanShowRampButton(false);
    // With -1 as the fallback, a 0 can only come from the key itself, which proves that false was
    // written.
    EXPECT_EQ(store->getInt("CanShowRampButton", -1), 0);
    data().CanShowRoomOpen(true);
    EXPECT_EQ(store->getInt("CanShowRoomOpen", -1), 1);

    data().GRAPHICS_QUALITY(QualityType::LOW);
    // Ties the enum to the number kept in saves: renumbering QualityType would change what
    // existing saves mean.
    EXPECT_EQ(store->getInt("GRAPHICS_QUALITY", -1), 1);
    data().SHOWROOM_NAME("Best Wheels");
    EXPECT_EQ(store->getString("SHOWROOM_NAME"), "Best Wheels");
    data().RampNumber(3);
    EXPECT_EQ(store->getInt("RampNumber"), 3);
}

TEST_F(AppDataManagerTest, BalanceSaturatesInsteadOfWrapping) {
    start("MainMenu");
    struct Case {
        int stored;
        // Being long long, it makes the sum below 64 bits wide. INT_MAX - 100 + 500 thus reaches
        // the setter as 2147484047 and is cut to 2147483647 there, where an int sum would have
        // overflowed before the call.
        long long change;
        int expected;
    };
    const Case cases[] = {
        {INT_MAX - 100, 500, INT_MAX},
        {INT_MAX, 2500, INT_MAX},
        {INT_MIN + 10, -2000, INT_MIN},
        {100, -2000, -1900},  // a negative balance is not clamped at zero
        {50000, -50000, 0},
    };
    for (const Case& c : cases) {
        // Set directly in the store so that each row starts from its own balance, whatever the row
        // before left.
        store->setInt("COINS", c.stored);
        data().COINS(data().COINS() + c.change, MoneyKind::Correction);
        EXPECT_EQ(store->getInt("COINS"), c.expected) << c.stored << " + " << c.change;
    }
}

TEST_F(AppDataManagerTest, BalanceChangeStartsTheHudCountInTheGameplayScene) {
    start("GamePlay");
    frames(2);
    auto* hud = Screen_GameplayHUD::Instance.get();
    ASSERT_NE(hud, nullptr);
    // No count may be running yet, or the check after the change would prove nothing.
    ASSERT_FALSE(hud->coinCount().active());
    data().COINS(data().COINS(), MoneyKind::Correction);  // the same value still notifies
    EXPECT_TRUE(hud->coinCount().active());
}

TEST_F(AppDataManagerTest, OneInstanceForTheRunAcrossMenuReloads) {
    start("MainMenu");
    AppDataManager* first = AppDataManager::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object()->keptAcrossScenes());

    sr::SceneManager::current().load("GamePlay");
    frames(2);
    EXPECT_EQ(AppDataManager::Instance.get(), first);
    sr::SceneManager::current().load("MainMenu");
    frames(2);
    EXPECT_EQ(AppDataManager::Instance.get(), first);
    // The instance pointer alone would not reveal a second manager brought in by the reloaded
    // menu, so the components in the scene are counted too.
    EXPECT_EQ(sr::Scene::current().findComponents<AppDataManager>(true).size(), 1u);
}

class ConnectionWatchTest : public AppDataManagerTest {
protected:
    OrvScreenName current() { return GUIManager::Instance->CURRENTSCREENNAME(); }
};

TEST_F(ConnectionWatchTest, OfflineMachineGetsTheConnectionPanelEveryFiveSeconds) {
    // Set before the start, so that the first check already finds no network.
    sr::Application::setReachabilityOverride(sr::Reachability::NotReachable);
    start("MainMenu");
    // Times are counted from the start of the run; 4.9 and 5.1 enclose the check due at 5 seconds.
    runUntil(4.9);
    EXPECT_EQ(current(), OrvScreenName::Main);
    runUntil(5.1);
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);

    // Closing the panel does not stop the watch: it stays away until the next check, at 10
    // seconds.
    GUIManager::Instance->Back();
    EXPECT_EQ(current(), OrvScreenName::Main);
    runUntil(9.9);
    EXPECT_EQ(current(), OrvScreenName::Main);
    runUntil(10.1);
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);
}

TEST_F(ConnectionWatchTest, AnyNetworkKeepsItQuiet) {
    for (auto r : {sr::Reachability::ViaLocalAreaNetwork, sr::Reachability::ViaCarrierDataNetwork}) {
        sr::Application::setReachabilityOverride(r);
        restart();
        start("MainMenu");
        // Long enough to pass the checks at 5, 10 and 15 seconds.
        runUntil(16);
        EXPECT_EQ(current(), OrvScreenName::Main) << sr::Application::reachabilityName(r);
    }
}

}  // namespace

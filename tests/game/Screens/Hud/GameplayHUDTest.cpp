// The heads-up display in the real gameplay scene. Sections: shown and set up (the first-steps
// hint, the showroom's top bar, the signs under the top row) - the coin count and its sound - the
// showroom's requests - the buttons (pause, purchase, offers, rewarded videos) - the coin burst.
#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "game/Screens/Hud/CoinAnimation.h"
#include "game/Showroom/InteractionsFixture.h"

namespace interactions_test {
namespace {

// Runs an action when its object is shown (to look at the scene at that moment).
class ShownProbe : public sr::Behaviour {
public:
    std::function<void()> action;
    // Runs at the moment of showing, so the action sees the scene as it is then and not as it
    // stands once the click has been handled.
    void onShown() override {
        if (action) action();
    }
    bool wantsFrame() const override { return false; }
};

class GameplayHUDTest : public ShowroomSceneTest {
protected:
    // A missing object counts as not shown, so a false result does not tell a hidden widget from
    // one that was never built.
    static bool shown(const char* name) {
        sr::SceneObject* o = find(name);
        return o && o->activeInScene();
    }
    std::string label() const { return hud->text_totalCash->text; }
    // The fallback equals a fresh install's balance, so the helper gives the right number even
    // before anything has been written under COINS.
    int coinsStored() const { return store->getInt("COINS", 50000); }
};

TEST_F(GameplayHUDTest, ShownRegistersAndSetsUpTheView) {
    // Time is stopped before the scene is built, so the scale of 1 found below has to come from
    // the display being shown.
    sr::Time::setTimeScale(0);
    build();
    EXPECT_EQ(Screen_GameplayHUD::Instance.get(), hud);
    EXPECT_EQ(currentScreen(), OrvScreenName::Hud);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_FALSE(topBar->activeSelf());
    EXPECT_TRUE(active(gm->image_Pointer));
    EXPECT_EQ(label(), "50000") << "a fresh install's balance, written plain";
    EXPECT_GE(fakeAds->bannersShown, 1);
    EXPECT_GE(fakeAds->rectanglesHidden, 1);

    // Hidden under a full-screen panel: the bar comes back, the pointer goes, the instance stays.
    gui->OpenScreenExplicitly(OrvScreenName::Pause);
    EXPECT_TRUE(topBar->activeSelf());
    EXPECT_FALSE(gm->image_Pointer->object()->activeSelf());
    EXPECT_EQ(Screen_GameplayHUD::Instance.get(), hud);

    sr::Time::setTimeScale(0);
    // Written straight to the store and not through COINS(), so no count is started. The label is
    // read again when the display returns and gets the number plain, without separators.
    store->setInt("COINS", 123456);
    gui->Back();
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_EQ(label(), "123456");
    EXPECT_FALSE(topBar->activeSelf());
}

// The first start's hint row: there while the showroom is for sale and the row was never
// closed; closing it or buying the showroom takes it away for good.
TEST_F(GameplayHUDTest, FirstStepsHintShowsOnlyUntilClosedOrBought) {
    struct Case {
        const char* name;
        int purchased, closed;
        bool shown;
    };
    // The hint needs both values at zero; either one alone is enough to keep it away.
    for (const Case& c : {Case{"fresh", 0, 0, true}, Case{"bought", 1, 0, false}, Case{"closed", 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        restart(Save::Fresh);
        store->setInt("SHOWROOM_PurchasedId", c.purchased);
        store->setInt("Hint_FirstSteps", c.closed);
        build();
        EXPECT_EQ(shown("FirstStepsHint"), c.shown);
    }
    // Closed by the player: stored, and gone at the next start too.
    restart(Save::Fresh);
    build();
    ASSERT_TRUE(find("Button_CloseFirstStepsHint")->get<sr::Button>()->press());
    EXPECT_FALSE(shown("FirstStepsHint"));
    EXPECT_EQ(store->getInt("Hint_FirstSteps", 0), 1);
    // Restarting without Save::Fresh keeps the store, so the closed hint has to be remembered from
    // there.
    restart();
    build();
    EXPECT_FALSE(shown("FirstStepsHint"));
    // Bought while it shows: it goes within the frame.
    restart(Save::Fresh);
    build();
    ASSERT_TRUE(shown("FirstStepsHint"));
    // The purchase is written directly to the store, with no panel or button involved, so the hint
    // has to pick up the change by itself while it is showing.
    store->setInt("SHOWROOM_PurchasedId", 1);
    frames(2);
    EXPECT_FALSE(shown("FirstStepsHint"));
}

// The showroom's own top bar: hidden under the display, shown with each full-screen panel,
// never under a pop-up that leaves the display showing.
TEST_F(GameplayHUDTest, TheShowroomsOwnTopBarShowsWithTheFullScreenPanels) {
    store->setInt("COINS", 52500);
    build();
    ASSERT_NE(TopBar::Instance.get(), nullptr) << "the scene builds its own";
    EXPECT_EQ(TopBar::Instance->object(), topBar);
    struct Case {
        OrvScreenName screen;
        bool barShown;
    };
    // The last two are pop-ups that leave the display on screen, so the bar must stay hidden for
    // them.
    const Case cases[] = {{OrvScreenName::Pause, true},         {OrvScreenName::Store, true},
                          {OrvScreenName::SelectVehicle, true}, {OrvScreenName::ShowRoom_Purchase, true},
                          {OrvScreenName::Settings, true},      {OrvScreenName::Avatar, true},
                          {OrvScreenName::girlSmallPanel, false}, {OrvScreenName::RatingPopUp, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(OrvScreenNameText(c.screen));
        gui->OpenScreenExplicitly(c.screen);
        ASSERT_EQ(currentScreen(), c.screen) << "the showroom has the panel";
        // The whole parent chain is checked here, so a bar that is switched on under a hidden
        // parent does not pass.
        EXPECT_EQ(topBar->activeInScene(), c.barShown);
        gui->Back();
        ASSERT_EQ(currentScreen(), OrvScreenName::Hud);
        EXPECT_FALSE(topBar->activeInScene());
    }

    // Over the pause panel: the balance, and the back button the store panel asked for.
    gui->OpenScreenExplicitly(OrvScreenName::Pause);
    EXPECT_EQ(text("TopBar/CoinPanel/text_coins"), "52,500");
    ASSERT_TRUE(find("TopBar/buttonBack")->activeInScene());
    ASSERT_TRUE(find("TopBar/Button_SettingsClicked")->get<sr::Button>()->press());
    EXPECT_EQ(currentScreen(), OrvScreenName::Settings);
    // Settings was opened on top of the pause panel, so going back leads to Pause and not straight
    // to the display.
    ASSERT_TRUE(find("TopBar/buttonBack")->get<sr::Button>()->press());
    EXPECT_EQ(currentScreen(), OrvScreenName::Pause);
}

// The ramps' signs come down below what covers the top of the view: the display's top row while
// it shows, the showroom's top bar over a full-screen panel.
TEST_F(GameplayHUDTest, TheSignsKeepBelowWhateverCoversTheTopOfTheView) {
    build();
    // Compares corners exactly: the cover has to be the widget's own rectangle, and one that
    // merely overlaps it does not count.
    auto coversHold = [](const char* name) {
        const sr::Rect r = find(name)->get<sr::Widget>()->screenRect();
        for (const sr::Rect& c : sr::UiScreen::worldLabelCovers())
            if (c.min == r.min && c.max == r.max) return true;
        return false;
    };
    ASSERT_EQ(currentScreen(), OrvScreenName::Hud);
    for (const char* top : {"Hud/CoinPanel", "Hud/Button_PauseClicked", "Hud/Button_WatchAd"}) EXPECT_TRUE(coversHold(top)) << top;
    EXPECT_FALSE(coversHold("TopBar")) << "hidden while the display shows";
    // Each cover has to begin within the top 100 units, so a display button further down the view
    // must not push the signs lower.
    for (const sr::Rect& c : sr::UiScreen::worldLabelCovers()) EXPECT_LT(c.min.y, 100.0f) << "only the top row";

    gui->OpenScreenExplicitly(OrvScreenName::Pause);
    EXPECT_TRUE(coversHold("TopBar"));
    EXPECT_FALSE(coversHold("Hud/CoinPanel"));
}

// After a win the reward counts up on the bar over the win panel.
TEST_F(GameplayHUDTest, TheWinsRewardCountsUpOnTheTopBar) {
    store->setInt("COINS", 52500);
    build();
    gm->LevelCompleted();
    seconds(0.5);
    ASSERT_EQ(currentScreen(), OrvScreenName::Win);
    EXPECT_TRUE(topBar->activeInScene());
    EXPECT_EQ(text("TopBar/CoinPanel/text_coins"), "52,500") << "before the reward comes in";
    seconds(0.75 + 1.1);
    // The balance is read back instead of being fixed here, so the test holds for whatever the win
    // pays, provided it is more than nothing.
    const std::int64_t after = data->COINS();
    ASSERT_GT(after, 52500);
    EXPECT_EQ(text("TopBar/CoinPanel/text_coins"), sr::NumberFormat::thousands(after));
}

TEST_F(GameplayHUDTest, FirstShownHudStaysTheInstanceUntilDestroyed) {
    build();
    sr::SceneObject* other = nullptr;
    Screen_GameplayHUD* second = nullptr;
    {
        sr::BuildScope scope;
        other = sr::SceneObject::create("SecondHud");
        second = other->add<Screen_GameplayHUD>();
    }
    // The second display was created while the first is alive, and it must not take over the
    // instance.
    EXPECT_EQ(Screen_GameplayHUD::Instance.get(), hud);
    sr::destroy(hudPanel);
    frames(1);
    // Destroying the first leaves the instance empty; the second does not move up by itself. It
    // registers when it is shown again, which is what switching it off and on brings about.
    EXPECT_FALSE(Screen_GameplayHUD::Instance);
    other->setActive(false);
    other->setActive(true);
    EXPECT_EQ(Screen_GameplayHUD::Instance.get(), second);
}

TEST_F(GameplayHUDTest, CountsToTheNewBalanceWithSeparatorsInOneSecondAtAnyTimeScale) {
    for (double scale : {1.0, 0.0}) {
        SCOPED_TRACE(scale);
        build();
        sr::Time::setTimeScale(scale);
        data->COINS(data->COINS() + 2500, MoneyKind::Correction);
        // The store has the new balance at once. The label alone lags behind while it counts.
        EXPECT_EQ(coinsStored(), 52500);
        seconds(0.5);
        const std::string half = label();
        EXPECT_NE(half, "50,000");
        EXPECT_NE(half, "52,500");
        // An even count from 50,000 to 52,500 would stand at 51,250 here. Checking just the first
        // three characters leaves room for a frame's difference.
        EXPECT_EQ(half.substr(0, 3), "51,");
        seconds(0.52);
        EXPECT_EQ(label(), "52,500");
        // Goes back to a fresh save so that the next time scale also begins its count at 50,000.
        restart(Save::Fresh);
    }
}

TEST_F(GameplayHUDTest, HiddenHudStillCountsTheChange) {
    build();
    gui->OpenScreenExplicitly(OrvScreenName::Pause);
    // The display's object is inactive under the pause panel, so the count cannot depend on it
    // being shown. The new balance is lower, which makes this a count downwards as well.
    data->COINS(40000, MoneyKind::Correction);
    seconds(1.05);
    EXPECT_EQ(label(), "40,000");
}

TEST_F(GameplayHUDTest, AChangeDuringACountRestartsItTowardTheNewBalance) {
    build();
    data->COINS(51000, MoneyKind::Correction);
    seconds(0.5);
    data->COINS(60000, MoneyKind::Correction);
    EXPECT_TRUE(hud->isCounting());
    // By now 1.1 s have passed since the first change but 0.6 s since the second, so a count that
    // kept its first end time would already be finished.
    seconds(0.6);
    EXPECT_NE(label(), "60,000") << "the second change counts for a whole second";
    seconds(0.45);
    EXPECT_EQ(label(), "60,000");
    EXPECT_FALSE(hud->isCounting());
}

// Every count ticks the coin sound every 0.1 s while it runs and once more after it ends.
TEST_F(GameplayHUDTest, CoinSoundTicksThroughTheCountAndOnceAfterIt) {
    build();
    // With game time stopped, both the count and its ticks have to run on real time.
    sr::Time::setTimeScale(0);
    const double start = sr::Time::realtime();
    data->COINS(52500, MoneyKind::Correction);
    double end = -1;
    // Steps single frames to catch the one in which the count ends. The limit of 120 frames, 2 s
    // at 60 Hz, keeps a count that never ends from hanging the test.
    for (int i = 0; i < 120 && end < 0; ++i) {
        frames(1);
        if (!hud->isCounting()) end = sr::Time::realtime();
    }
    ASSERT_GT(end, 0);
    EXPECT_NEAR(end - start, 1.0, 0.02);
    seconds(1.0);
    const auto ticks = soundTimes(SoundType::Collect);
    ASSERT_GE(ticks.size(), 10u);
    EXPECT_NEAR(ticks.front() - start, 0.1, 0.02);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.1, 0.02) << "tick " << i;
    // The small margin leaves out a tick that falls in the very frame in which the count ended, so
    // what remains is the closing tick.
    const auto after = std::count_if(ticks.begin(), ticks.end(), [&](double t) { return t > end + 1e-9; });
    EXPECT_EQ(after, 1) << "one tick after the count";
    // True although no count is running: the flag says that the next change may start the ticking
    // again.
    EXPECT_TRUE(gm->isCashCounting) << "armed for the next count";

    // The next change ticks again.
    data->COINS(53000, MoneyKind::Correction);
    seconds(1.5);
    // The first change's ticks are still in the list, so a second count of the same length doubles
    // the total. The length does not depend on the amount, 2,500 before and 500 now.
    EXPECT_EQ(soundTimes(SoundType::Collect).size(), 2 * ticks.size());
}

// Each request of the showroom reaches the widget it names, and a button's new action replaces
// what its press did before.
TEST_F(GameplayHUDTest, ShowroomRequestsSwitchTheNamedWidget) {
    build();
    struct Case {
        HudWidget widget;
        const sr::Ref<sr::Button>* button;
        const sr::Ref<sr::Image>* hint;
    };
    // Each row fills in either the button or the hint and leaves the other null, and the helpers
    // below pick whichever is there.
    const Case cases[] = {
        {HudWidget::OpenCloseShowRoom, &gm->button_Open_Close_ShowRoom, nullptr},
        {HudWidget::PurchaseShowRoom, &gm->button_PurchaseShowRoom, nullptr},
        {HudWidget::UpgradeShowRoom, &gm->button_UpgradeShowRoom, nullptr},
        {HudWidget::ShowHandRamp, &gm->button_ShowHandRamp, nullptr},
        {HudWidget::HandRampOk, &gm->button_HandRamp_Ok, nullptr},
        {HudWidget::PurchaseVehicle, &gm->button_PurchaseVehicle, nullptr},
        {HudWidget::EditVehiclePrice, &gm->button_EditVehiclePrice, nullptr},
        {HudWidget::TutorialOpenDoor, nullptr, &gm->tutorial_OpenDoor},
        {HudWidget::TutorialPurchaseShowRoom, nullptr, &gm->tutorial_PurchaseShowRoom},
        {HudWidget::TutorialPurchaseVehicle, nullptr, &gm->tutorial_PurchaseVehicle},
        {HudWidget::TutorialRampShow, nullptr, &gm->tutorial_RampShow},
    };
    auto isShown = [this](const Case& c) { return c.button ? active(*c.button) : active(*c.hint); };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.widget));
        ASSERT_TRUE(c.button ? bool(*c.button) : bool(*c.hint)) << "wired by the scene";
        // Going on, off and on again gives a real change in both directions, whatever state the
        // scene left the widget in.
        for (bool on : {true, false, true}) {
            gm->hudRequests.show(c.widget, on);
            EXPECT_EQ(isShown(c), on);
            // The other widgets are asked for the opposite state, so a request that reached the
            // wrong widget would flip this one and be noticed.
            for (const Case& other : cases)
                if (&other != &c) gm->hudRequests.show(other.widget, !on);
            EXPECT_EQ(isShown(c), on) << "no other request switches it";
        }
        if (!c.button) continue;
        int first = 0, second = 0;
        gm->hudRequests.setAction(c.widget, [&] { ++first; });
        // The second action is set before any press. If actions were added up instead of replaced,
        // the first counter would move too.
        gm->hudRequests.setAction(c.widget, [&] { ++second; });
        gm->hudRequests.show(c.widget, true);
        (*c.button)->press();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
}

// A change booked while another panel covers the display (a vehicle bought from the price
// panel) counts with the same ticking, and the sound still ends.
TEST_F(GameplayHUDTest, CoinSoundTicksAlsoUnderACoveringPanel) {
    struct Case {
        const char* name;
        bool covered;
    };
    for (const Case& c : {Case{"shown", false}, Case{"under the pause panel", true}}) {
        SCOPED_TRACE(c.name);
        restart(Save::Fresh);
        build();
        if (c.covered) gui->OpenScreenExplicitly(OrvScreenName::Pause);
        ASSERT_EQ(hudPanel->activeSelf(), !c.covered);
        // Ticks are compared with this starting count, so sounds made earlier do not enter the
        // result.
        const std::size_t before = soundTimes(SoundType::Collect).size();
        data->COINS(52500, MoneyKind::Correction);
        seconds(1.5);
        const std::size_t ticks = soundTimes(SoundType::Collect).size() - before;
        EXPECT_GE(ticks, 10u);
        EXPECT_TRUE(gm->isCashCounting) << "armed for the next count";
        // The count is long over by now, so one more second must bring no further tick.
        seconds(1.0);
        EXPECT_EQ(soundTimes(SoundType::Collect).size() - before, ticks) << "no run left ticking";
    }
}

TEST_F(GameplayHUDTest, ChangesDuringACountLeaveNoSoundTickingAfterIt) {
    build();
    data->COINS(51000, MoneyKind::Correction);
    // No frame runs between these two changes, so the second arrives before the first count has
    // moved.
    data->COINS(52000, MoneyKind::Correction);  // the same frame
    seconds(0.55);
    data->COINS(53000, MoneyKind::Correction);  // mid-count
    // The last change came at 0.55 s and its count lasts a full second from there, so at 1.53 s it
    // is still running. Another 0.3 s takes it past the end at 1.55 s.
    seconds(0.98);
    EXPECT_TRUE(hud->isCounting());
    seconds(0.3);
    EXPECT_FALSE(hud->isCounting());
    EXPECT_EQ(label(), "53,000");
    EXPECT_TRUE(gm->isCashCounting);
    const std::size_t ticks = soundTimes(SoundType::Collect).size();
    seconds(2.0);
    EXPECT_EQ(soundTimes(SoundType::Collect).size(), ticks) << "no run left ticking";
    // At one tick per 0.1 s, 1.55 s make about 15; asking for 14 allows for waits that end on
    // whole frames.
    EXPECT_GE(ticks, 14u) << "ticking the whole 1.55 s";
}

TEST_F(GameplayHUDTest, PauseAbandonsRampPlacementBeforeThePausePanelOpens) {
    build();
    gm->Show_HandRamp();
    ASSERT_TRUE(gm->handvehicleRamp->activeSelf());
    // Both start as true, so the test also fails if the probe never runs.
    bool ghostAtPause = true, okAtPause = true;
    // The probe sits on the pause panel itself and records the ramp's state as the panel opens.
    // Looking after the click would show that the ramp is gone, but not that it went first.
    auto* probe = panel(OrvScreenName::Pause)->add<ShownProbe>();
    probe->action = [&] {
        ghostAtPause = gm->handvehicleRamp->activeSelf();
        okAtPause = gm->button_HandRamp_Ok->object()->activeSelf();
    };
    const int clicks = sounds(SoundType::BUTTON);
    hud->Button_PauseClicked();
    EXPECT_TRUE(gm->isPaused);
    EXPECT_EQ(currentScreen(), OrvScreenName::Pause);
    EXPECT_FALSE(ghostAtPause);
    EXPECT_FALSE(okAtPause);
    EXPECT_FALSE(gm->button_HandRamp_Cancel->object()->activeSelf());
    frames(1);
    EXPECT_EQ(sounds(SoundType::BUTTON), clicks + 1);
}

TEST_F(GameplayHUDTest, PurchaseShowroomButtonOpensTheNamingPanelAndEndsItsHint) {
    store->setInt("Tut_PurchaseShowroom", 0);
    build();
    // The hint is switched on by hand, so that its disappearance below is the button's doing.
    gm->tutorial_PurchaseShowRoom->object()->setActive(true);
    sr::Time::setTimeScale(0);
    const int taps = haptics(sr::HapticKind::MediumImpact);
    hud->Button_PurchaseShowRoomClicked();
    EXPECT_FALSE(gm->tutorial_PurchaseShowRoom->object()->activeSelf());
    EXPECT_EQ(store->getInt("Tut_PurchaseShowroom", -1), 1);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_EQ(currentScreen(), OrvScreenName::ShowRoom_Purchase);
    EXPECT_EQ(haptics(sr::HapticKind::MediumImpact), taps + 1);
}

TEST_F(GameplayHUDTest, InterstitialsFollowEverySecondAcceptedOfferAndEveryRejectedOne) {
    build();
    // Accepting raises the counter to 1 without an ad; the next accept shows one and sets the
    // counter back to 0. Six accepts therefore give three ads, after the second, fourth and sixth.
    const int expectedAfter[] = {0, 1, 1, 2, 2, 3};
    const int counterAfter[] = {1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        // An ad is made ready before each click, so when none is shown the cadence is the reason
        // and not a missing ad.
        armInterstitial();
        hud->Button_OfferAccept();
        EXPECT_EQ(fakeAds->interstitialsShown, expectedAfter[i]) << "accept " << i + 1;
        EXPECT_EQ(gm->offerAcceptCounter, counterAfter[i]);
    }
    // Three ads have been shown by now, so the rejections should bring the total to 4, 5 and 6.
    const int before = fakeAds->interstitialsShown;
    for (int i = 0; i < 3; ++i) {
        armInterstitial();
        hud->Button_OfferReject();
        EXPECT_EQ(fakeAds->interstitialsShown, before + i + 1) << "reject " << i + 1;
    }
    EXPECT_EQ(gm->offerAcceptCounter, 0) << "rejections do not count toward the cadence";
}

TEST_F(GameplayHUDTest, WatchAdPaysFiveHundredOnlyWhenTheRewardIsEarned) {
    build();
    hud->Button_WatchAd();  // nothing loaded: no coins, no message
    frames(2);
    EXPECT_EQ(fakeAds->rewardedShown, 0);
    EXPECT_EQ(coinsStored(), 50000);

    armRewarded();
    hud->Button_WatchAd();
    EXPECT_EQ(fakeAds->rewardedShown, 1);
    EXPECT_EQ(coinsStored(), 50000) << "not before the reward";
    ads->RewardedCompleted(fakeAds);
    EXPECT_EQ(coinsStored(), 50500);
    // The first report has used up the pending reward, so this one finds nothing to pay until
    // another video is shown.
    ads->RewardedCompleted(fakeAds);  // a stray second report pays nothing
    EXPECT_EQ(coinsStored(), 50500);

    armRewarded();
    hud->Button_WatchAd();
    ads->RewardedCompleted(fakeAds);
    // 50,000 plus two rewards of 500: the button still works after its first payout.
    EXPECT_EQ(coinsStored(), 51000) << "the kept action pays again";
}

TEST_F(GameplayHUDTest, BonusButtonHidesOnlyAfterItsReward) {
    build();
    gm->button_BonusVideoAd->object()->setActive(true);
    // With no video loaded the click must change nothing, so the button has to remain for a later
    // try.
    hud->Button_BonusWatchAd();  // not available
    frames(1);
    EXPECT_TRUE(active(gm->button_BonusVideoAd));
    EXPECT_EQ(coinsStored(), 50000);

    armRewarded();
    hud->Button_BonusWatchAd();
    EXPECT_TRUE(active(gm->button_BonusVideoAd));
    // Closing without a completed report ends the video unpaid, and the button stays available.
    ads->RewardedClosed(fakeAds);  // closed early: no reward
    EXPECT_TRUE(active(gm->button_BonusVideoAd));
    EXPECT_EQ(coinsStored(), 50000);

    armRewarded();
    hud->Button_BonusWatchAd();
    ads->RewardedCompleted(fakeAds);
    // This bonus pays 2,500, and the balance is stored before the label has finished its
    // one-second count.
    EXPECT_EQ(coinsStored(), 52500);
    EXPECT_FALSE(active(gm->button_BonusVideoAd));
    seconds(1.05);
    EXPECT_EQ(label(), "52,500");
}

// ---- the coin burst

class CoinBurstTest : public GameplayHUDTest {
protected:
    // Builds the scene here, so the burst tests must not build it again, and then replaces the
    // burst's parts with a small set whose positions and number are known.
    void SetUp() override {
        GameplayHUDTest::SetUp();
        build();
        {
            sr::BuildScope scope;
            hud->text_totalCash->layout = sr::RectLayout::at({1, 0}, {-40, 40}, {300, 80}, {1, 0});
            auto* parent = sr::SceneObject::create("image_CashPrefabParent", hudPanel);
            hud->image_CashPrefabParent = parent->add<sr::Image>();
            hud->image_CashPrefabParent->layout = sr::RectLayout::stretch();
            // The earlier spawn points are dropped first, so that point i is the one made here, i
            // * 100 to the right of the middle.
            hud->transform_cashList.clear();
            for (int i = 0; i < 3; ++i) {
                auto* p = sr::SceneObject::create("cashPoint" + std::to_string(i), hudPanel);
                p->add<sr::Widget>()->layout = sr::RectLayout::at({0.5f, 0.5f}, {i * 100.0f, 0}, {10, 10});
                hud->transform_cashList.emplace_back(p);
            }
            hud->totalInstantiatedCash = 3;
            // The template runs this function to make a coin, and the name given here is what
            // coins() looks for.
            hud->image_CashPrefab = sr::Template([] {
                auto* o = sr::SceneObject::create("Coin");
                o->add<sr::Image>("coin")->layout = sr::RectLayout::at({0.5f, 0.5f}, {0, 0}, {48, 48});
                o->add<CoinAnimation>()->easeType = sr::Ease::OutQuad;
                return o;
            });
        }
    }
    std::vector<sr::Widget*> coins() const {
        std::vector<sr::Widget*> out;
        // Coins already marked for destruction are left out, so one that has landed stops counting
        // even while its object is still among the children.
        for (auto* c : hud->image_CashPrefabParent->object()->children())
            if (c->name() == "Coin" && !c->destroyPending()) out.push_back(c->get<sr::Widget>());
        return out;
    }
};

TEST_F(CoinBurstTest, CoinsAppearOneByOneAtTheirPointsAndFlyIntoTheLabel) {
    sr::Time::setTimeScale(0);
    hud->startRoutine(hud->CoinsAnimation());
    frames(1);
    auto first = coins();
    ASSERT_EQ(first.size(), 1u);
    // Point 0 has no offset from the middle of the panel, so the first coin should appear at the
    // centre of the reference screen.
    const glm::vec2 centre(sr::kReferenceWidth / 2, sr::kReferenceHeight / 2);
    EXPECT_NEAR(first[0]->screenPivot().x, centre.x, 1.0f);
    EXPECT_NEAR(first[0]->screenPivot().y, centre.y, 1.0f);

    // Coins appear at about 0, 0.1 and 0.2 s, and the first lands at 0.6 s, so all three are in
    // the air now.
    seconds(0.25);
    EXPECT_EQ(coins().size(), 3u) << "one every 0.1 s";
    const int taps = haptics(sr::HapticKind::MediumImpact);
    // This makes 0.9 s in all, past the last landing at about 0.2 + 0.6 = 0.8 s.
    seconds(0.65);
    EXPECT_EQ(coins().size(), 0u) << "each lands 0.6 s after it appeared";
    // The taps were noted after the third coin had appeared, so the three added since belong to
    // the landings.
    EXPECT_EQ(haptics(sr::HapticKind::MediumImpact), taps + 3);
}

TEST_F(CoinBurstTest, AFlyingCoinEndsOnTheLabel) {
    hud->startRoutine(hud->CoinsAnimation());
    frames(1);
    sr::Widget* coin = coins().at(0);
    sr::Ref<sr::Widget> ref(coin);
    // Stops just short of the landing at 0.6 s, while the coin still exists to be measured. The
    // reference is checked before the raw pointer is used again.
    seconds(0.58);
    ASSERT_TRUE(ref);
    const glm::vec2 goal = hud->text_totalCash->screenRect().center();
    EXPECT_NEAR(coin->screenPivot().x, goal.x, 30.0f);
    EXPECT_NEAR(coin->screenPivot().y, goal.y, 30.0f);
}

TEST_F(CoinBurstTest, ARewardPlaysTheBurst) {
    armRewarded();
    hud->Button_WatchAd();
    ads->RewardedCompleted(fakeAds);
    // The routine is not started by hand here: the paid reward has to set off the burst, and the
    // three coins are counted before the first can land.
    seconds(0.25);
    EXPECT_EQ(coins().size(), 3u);
}

TEST_F(CoinBurstTest, ABurstLongerThanItsSpawnPointsStopsAtTheLastPoint) {
    // Fifteen coins are asked for with three points to place them. At one per 0.1 s more than
    // three would be out by 0.5 s, and none has landed yet, so a count of three shows that the
    // burst stopped at the last point.
    hud->totalInstantiatedCash = 15;
    hud->startRoutine(hud->CoinsAnimation());
    seconds(0.5);
    EXPECT_EQ(coins().size(), 3u);
}

}  // namespace
}  // namespace interactions_test

// The mediator with its real adapter over the scripted network: what the game sees when it asks
// for ads, and what the SDK is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Ads/AdsFixture.h"

namespace ads_test {
namespace {

using sr::ads::AdKind;
using Lines = std::vector<std::string>;

// Text the scripted network keeps for a configuration call. The expected lists below have it
// between the create and the load of an ad, so a load sent ahead of its configuration fails the
// comparison.
const std::string kConfig = "request configuration test-devices=[]";

// ---- start-up

TEST_F(AdsTest, FirstRequestsGoOutOneSecondOfRealTimeAfterTheFirstFrame) {
    build();
    sr::Time::setTimeScale(0);  // a real-time wait: a paused game does not hold the requests back
    frames(1);
    EXPECT_EQ(net->calls(), Lines{"initialize"});
    // Measured from the first frame, 0.95 s is 57 frames and the further 0.1 s is 6, so the two
    // checks fall at 0.95 s and 1.05 s, on either side of the one-second mark.
    seconds(0.95);
    EXPECT_EQ(net->calls(), Lines{"initialize"});
    seconds(0.1);
    // The comparison covers order as well as content. The number after # runs across the ad kinds
    // in order of creation, which is why later tests can name rectangle#1, banner#2,
    // interstitial#3 and rewarded#4 after a normal start.
    EXPECT_EQ(net->calls(),
              (Lines{"initialize",
                     "create rectangle#1 unit=fake-rectangle-android-showroom/0000000002 size=300x250 position=BottomRight",
                     kConfig, "load rectangle#1",
                     "create banner#2 unit=fake-banner-android-showroom/0000000001 size=adaptive 1280x90 position=Bottom",
                     kConfig, "load banner#2",
                     "create interstitial#3 unit=fake-interstitial-android-showroom/0000000003", kConfig,
                     "load interstitial#3", "create rewarded#4 unit=fake-rewarded-android-showroom/0000000004", kConfig,
                     "load rewarded#4"}));
    EXPECT_EQ(manager->bannerImplements.size(), 1u);
    EXPECT_TRUE(manager->rectangleImplement == admob);
    EXPECT_TRUE(manager->interstitialImplements.at(0) == admob);
    EXPECT_TRUE(manager->rewardedImplements.at(0) == admob);
}

TEST_F(AdsTest, WithAdsSwitchedOffOnlyTheRewardedVideoIsRequestedAtStart) {
    // The switch has to be stored before startUp, because it decides which requests go out at the
    // one-second mark. With the other three ads left out, the rewarded video becomes number 1
    // instead of 4.
    store->setInt("showAdspf", 0);
    startUp();
    EXPECT_EQ(net->calls(), (Lines{"initialize", "create rewarded#1 unit=fake-rewarded-android-showroom/0000000004",
                                   kConfig, "load rewarded#1"}));
    EXPECT_EQ(countLog("LOG - Admob - RequestBanner"), 0);
    EXPECT_EQ(countLog("LOG - Admob - Request Rectangle"), 0);

    manager->ShowBanner();  // asks the adapter, which declines while the switch is off
    // The adapter logs its entry line before it looks at the switch. One entry line without a
    // "Banner Requested" line therefore shows that the call reached the adapter and stopped there.
    EXPECT_EQ(countLog("LOG - Admob - RequestBanner"), 1);
    EXPECT_EQ(countLog("LOG Admob - Banner Requested"), 0);
    EXPECT_EQ(countCalls("create banner"), 0);
    EXPECT_FALSE(admob->bannerRequested);
}

TEST_F(AdsTest, ShowAdsReadsAndWritesTheStoredSwitch) {
    build();
    EXPECT_TRUE(manager->showAds());  // absent key reads 1
    manager->showAds(false);
    EXPECT_EQ(store->getInt("showAdspf", -1), 0);
    EXPECT_FALSE(manager->showAds());
    // Any stored value other than 1 counts as off, so a 2 reads as false although it is not zero.
    store->setInt("showAdspf", 2);  // only 1 means on
    EXPECT_FALSE(manager->showAds());
    manager->showAds(true);
    EXPECT_EQ(store->getInt("showAdspf", -1), 1);
}

TEST_F(AdsTest, TheMainMenuCopyRemovesItselfAndTheFirstObjectSurvivesSceneChanges) {
    engine->scenes().registerScene("MainMenu", [] { game::addAdsManager(); });
    engine->scenes().registerScene("GamePlay", [] {});
    engine->scenes().load("MainMenu");
    // Long enough for the first object to send its requests, so the counts at the end already
    // include its one initialize and one interstitial load.
    seconds(1.2);
    AdsManager* first = AdsManager::Instance.get();
    ASSERT_NE(first, nullptr);
    engine->scenes().load("GamePlay");
    seconds(0.5);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    engine->scenes().load("MainMenu");
    // Two seconds outlast the one-second start, so a copy that had stayed alive would have sent
    // its own requests by now and raised the counts below.
    seconds(2);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_EQ(engine->scene().findComponents<AdsManager>().size(), 1u);
    EXPECT_EQ(countCalls("initialize"), 1);  // the copy started nothing
    EXPECT_EQ(countCalls("load interstitial"), 1);
}

// ---- interstitials and their throttle

// A second network of another class, so two interstitials can wait in the queue.
class BackupNetwork : public AdmobImplementation {};

class TwoNetworksTest : public AdsTest {
protected:
    // Queue: the preferred network's interstitial first, then the backup's.
    void startWithTwoQueued() {
        build();
        backup = manager->object()->add<BackupNetwork>();
        backup->interstitialIdAndroid = "backup-interstitial";
        // The list order is the order of preference. It has to be in place before the one-second
        // start, since the first interstitial request is sent from it during the wait on the next
        // line.
        manager->interstitialImplements = {admob, backup};
        seconds(1.1);
        answer(AdKind::Interstitial, false);  // the preferred network has none: the backup is asked
        ASSERT_EQ(net->pendingLoads().back().adUnitId, "backup-interstitial");
        answer(AdKind::Interstitial, true);
        // The preferred network is asked again after the backup has filled. Its ad loads last and
        // still ends up at the front of the queue, which the assertion on queue[0] pins down.
        admob->RequestInterstitial();
        answer(AdKind::Interstitial, true);
        ASSERT_EQ(manager->interstitialQueue.size(), 2u);
        ASSERT_TRUE(manager->interstitialQueue[0] == admob);
        // The names are read after the last load because a failed interstitial is destroyed and
        // replaced by one with a new number. A name taken earlier could belong to the ad that
        // failed.
        preferred = "show " + net->nameOf(admob->interstitial->handle());
        second = "show " + net->nameOf(backup->interstitial->handle());
        // Start-up calls are dropped here so that the tests can compare the whole call list, or
        // count shows, from their own first action.
        net->clearCalls();
    }
    BackupNetwork* backup = nullptr;
    std::string preferred, second;
};

TEST_F(TwoNetworksTest, AnInterstitialWithinFiveSecondsOfGameTimeIsSkippedAndStaysQueued) {
    startWithTwoQueued();
    manager->ShowInterstitial();
    EXPECT_EQ(net->calls(), Lines{preferred});
    net->fireClosed();
    seconds(3);
    // Closing the first ad has already asked for a replacement. Clearing that request lets the
    // zero count of loads below speak for the skipped call alone.
    net->clearCalls();
    manager->ShowInterstitial();
    EXPECT_EQ(countCalls("show"), 0);
    EXPECT_EQ(countCalls("load"), 0);  // skipped, not asked for again
    EXPECT_EQ(manager->interstitialQueue.size(), 1u);
    // 180 frames have passed since the show; 117 more make 297, or 4.95 s, which is still refused.
    // The 3 frames after that make 300, or 5.0 s, so the limit itself is already enough.
    seconds(1.95);
    manager->ShowInterstitial();
    EXPECT_EQ(countCalls("show"), 0);
    seconds(0.05);  // 5.0 s after the first
    manager->ShowInterstitial();
    EXPECT_EQ(net->calls(), Lines{second});
    EXPECT_TRUE(manager->interstitialQueue.empty());
}

TEST_F(TwoNetworksTest, APausedGameDoesNotAdvanceTheThrottle) {
    startWithTwoQueued();
    manager->ShowInterstitial();  // pause panel opened
    net->fireClosed();
    sr::Time::setTimeScale(0);
    // 30 s of real time at time scale 0 add nothing to game time, so the throttle still sees 0 s
    // since the show. The 5 s after the scale returns to 1 are what release the second ad.
    seconds(30);
    manager->ShowInterstitial();  // opened again, much later in real time
    EXPECT_EQ(countCalls("show"), 1);
    sr::Time::setTimeScale(1);
    seconds(5);
    manager->ShowInterstitial();
    EXPECT_EQ(net->calls().back(), second);
}

TEST_F(AdsTest, TheFirstInterstitialOfARunShowsAtOnce) {
    startUp();
    answer(AdKind::Interstitial, true);
    // Guards the meaning of the test: before 5 s of game time, a throttle that counted from time
    // zero would refuse this first show.
    ASSERT_LT(sr::Time::time(), 5.0);
    manager->ShowInterstitial();
    EXPECT_EQ(net->calls().back(), "show interstitial#3");
    EXPECT_DOUBLE_EQ(manager->timeInterstitialShown, sr::Time::time());
}

TEST_F(AdsTest, AnEmptyQueueAsksForAnInterstitialThatTheNextCallShows) {
    store->setInt("showAdspf", 0);  // nothing requested at start
    startUp();
    net->clearCalls();
    // A call that finds the queue empty must not start the throttle. Otherwise the second call,
    // one frame later, would be refused instead of showing the ad.
    manager->ShowInterstitial();
    EXPECT_EQ(countCalls("show"), 0);
    EXPECT_EQ(pending(AdKind::Interstitial), 1);
    answer(AdKind::Interstitial, true);
    manager->ShowInterstitial();  // the switch is off, but a queued interstitial still shows
    // Number 2, because the rewarded video was the sole ad created at start and took number 1.
    EXPECT_EQ(net->calls().back(), "show interstitial#2");
}

TEST_F(AdsTest, AskingAgainWhileALoadIsUnderWayDoesNotStartAnother) {
    startUp();
    manager->ShowInterstitial();
    manager->ShowInterstitial();
    EXPECT_EQ(countCalls("load interstitial"), 1);
    EXPECT_EQ(countCalls("show"), 0);
}

TEST_F(AdsTest, OneNetworksInterstitialFailureReRequestsFromTheSameAdapterEveryTime) {
    startUp();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        answer(AdKind::Interstitial, false);  // the next load is out in the frame of the failure
        EXPECT_EQ(pending(AdKind::Interstitial), 1) << "attempt " << attempt;
        // One load from the start plus one for each failure so far: after the third failure there
        // are 4 loads and 3 destroyed ads.
        EXPECT_EQ(countCalls("load interstitial"), attempt + 1);
        EXPECT_EQ(countCalls("destroy interstitial"), attempt);
    }
    // The flag stays set through the failures because a replacement load is under way each time.
    EXPECT_TRUE(admob->interstitialRequested);
    answer(AdKind::Interstitial, true);
    EXPECT_EQ(manager->interstitialQueue.size(), 1u);
}

TEST_F(AdsTest, ClosingAnInterstitialAsksForTheNextOne) {
    startUp();
    answer(AdKind::Interstitial, true);
    manager->ShowInterstitial();
    // Showing the ad does not ask for another; the request comes with the close event, in the next
    // frame.
    EXPECT_EQ(pending(AdKind::Interstitial), 0);
    net->fireClosed();
    frames(1);
    EXPECT_EQ(pending(AdKind::Interstitial), 1);
    // The new ad is number 5, since the rewarded video created at start holds number 4.
    EXPECT_EQ(net->calls().back(), "load interstitial#5");
}

// ---- rewarded videos

TEST_F(AdsTest, NoVideoReadyRunsNotAvailableBeforeReturningAndAsksForOne) {
    startUp();
    answer(AdKind::Rewarded, false);
    EXPECT_EQ(pending(AdKind::Rewarded), 0);  // one network: no retry of its own
    int paid = 0, notAvailable = 0;
    // No frame runs between this call and the check of notAvailable, so the action must have run
    // inside ShowRewarded itself. The load it asks for is not shown when it arrives: the player
    // has to ask again, and paid stays 0.
    manager->ShowRewarded([&] { paid += 500; }, [&] { ++notAvailable; });
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(pending(AdKind::Rewarded), 1);
    EXPECT_FALSE(manager->IsRewardedAvailable());
    answer(AdKind::Rewarded, true);
    EXPECT_TRUE(manager->IsRewardedAvailable());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(notAvailable, 1);
}

TEST_F(AdsTest, NoVideoReadyWithoutANotAvailableActionRunsNothing) {
    startUp();
    int paid = 0;
    // A null not-available action must be accepted. The pending load also keeps this call from
    // starting a second one, so the count of rewarded loads stays at 1.
    manager->ShowRewarded([&] { paid += 500; }, nullptr);  // the first load is still under way
    seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(countCalls("show"), 0);
    EXPECT_EQ(countCalls("load rewarded"), 1);
}

// The SDK can report the reward before or after the close, and both orders must lead to the same
// payment. The name becomes part of the test's name.
struct RewardOrder {
    const char* name;
    bool rewardBeforeClose;
};

class RewardOrderTest : public AdsTest, public ::testing::WithParamInterface<RewardOrder> {};

TEST_P(RewardOrderTest, TheRewardIsPaidOnceWhenEarnedAndNotBefore) {
    startUp();
    answer(AdKind::Rewarded, true);
    int paid = 0;
    manager->ShowRewarded([&] { paid += 500; }, nullptr);
    EXPECT_EQ(net->calls().back(), "show rewarded#4");
    EXPECT_FALSE(manager->IsRewardedAvailable());
    seconds(1);
    EXPECT_EQ(paid, 0);

    // A copy taken while the video is on screen. The close-first branch needs it to address the
    // late reward, when there is no showing left to read it from.
    auto shown = *net->showing();
    if (GetParam().rewardBeforeClose) {
        net->fireEarnedReward();
        frames(1);
        EXPECT_EQ(paid, 500);
        net->fireClosed();
        frames(1);
    } else {
        net->fireClosed();
        frames(1);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(pending(AdKind::Rewarded), 1);  // the next video is on its way already
        // The scripted network ends the showing at close; the late reward comes from the SDK queue.
        sr::ads::MobileAds::post({shown, sr::ads::AdEventType::EarnedReward});
        frames(1);
    }
    EXPECT_EQ(paid, 500);
    // The action is cleared once it has run, so a further event has nothing left to pay with.
    EXPECT_FALSE(manager->onRewardedCompleted);
    // One load in either order: whichever of reward and close comes first asks for the next video,
    // and the other must not ask again.
    EXPECT_EQ(pending(AdKind::Rewarded), 1);
    answer(AdKind::Rewarded, true);
    EXPECT_TRUE(manager->IsRewardedAvailable());
    seconds(2);
    EXPECT_EQ(paid, 500);
}

// GoogleTest needs these suffixes to be unique and made of letters, digits or underscores, so a
// new case needs a name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Orders, RewardOrderTest,
                         ::testing::Values(RewardOrder{"RewardThenClose", true}, RewardOrder{"CloseThenReward", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AVideoClosedEarlyPaysNothingAndItsActionWaitsForTheNextAsk) {
    startUp();
    answer(AdKind::Rewarded, true);
    int first = 0, second = 0;
    manager->ShowRewarded([&] { ++first; }, nullptr);
    net->fireClosed();
    frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(manager->onRewardedCompleted);  // kept, not run
    answer(AdKind::Rewarded, true);
    // The new ask replaces the action kept from the closed video. Were the two added together,
    // first would become 1 as well when the reward arrives.
    manager->ShowRewarded([&] { ++second; }, nullptr);
    net->fireEarnedReward();
    net->fireClosed();
    frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// ---- banner and rectangle

TEST_F(AdsTest, ABannerThatLoadsWhileTheDisplayIsShownStaysHiddenUntilTheNextShowBanner) {
    startUp();
    manager->ShowBanner();  // the heads-up display opens while the banner is loading
    EXPECT_EQ(countCalls("load banner"), 1);
    answer(AdKind::Banner, true);
    // The adapter hides the banner as soon as it loads, and the earlier ShowBanner is not
    // remembered.
    EXPECT_EQ(net->calls().back(), "hide banner#2");
    EXPECT_EQ(countCalls("show banner"), 0);
    seconds(2);
    EXPECT_EQ(countCalls("show banner"), 0);
    net->clearCalls();
    manager->ShowBanner();
    // The other format is hidden first, even though the rectangle's load has not been answered
    // here.
    EXPECT_EQ(net->calls(), (Lines{"hide rectangle#1", "show banner#2"}));
}

TEST_F(AdsTest, BannerAndRectangleAreNeverShownTogether) {
    startUp();
    answer(AdKind::Rectangle, true);
    answer(AdKind::Banner, true);
    net->clearCalls();
    manager->ShowRectangle();
    EXPECT_EQ(net->calls(), (Lines{"hide banner#2", "show rectangle#1"}));
    net->clearCalls();
    manager->ShowBanner();
    EXPECT_EQ(net->calls(), (Lines{"hide rectangle#1", "show banner#2"}));
    net->clearCalls();
    manager->HideBanner();
    manager->HideRectangle();
    EXPECT_EQ(net->calls(), (Lines{"hide banner#2", "hide rectangle#1"}));
}

TEST_F(AdsTest, ADestroyedBannerIsNotRequestedAgain) {
    startUp();
    answer(AdKind::Banner, true);
    net->clearCalls();
    manager->DestroyBanner();
    EXPECT_EQ(net->calls(), (Lines{"hide banner#2", "destroy banner#2"}));
    // Unlike a banner that failed to load, which ShowBanner requests again, one that was destroyed
    // stays gone.
    manager->ShowBanner();
    manager->DestroyRectangle();
    EXPECT_EQ(countCalls("create"), 0);
    EXPECT_EQ(net->calls().back(), "destroy rectangle#1");
}

TEST_F(AdsTest, WithAdsOffBannerAndRectangleAreNeitherShownNorCreated) {
    startUp();
    answer(AdKind::Banner, true);
    // The switch is turned off with a banner already loaded, so this covers showing an existing ad
    // as well as creating a new one.
    manager->showAds(false);
    net->clearCalls();
    sr::Log::clear();
    manager->ShowBanner();
    manager->ShowRectangle();
    EXPECT_EQ(countCalls("show"), 0);
    admob->DestroyBanner();
    admob->RequestBanner();
    admob->RequestRectangle();
    EXPECT_EQ(countCalls("create"), 0);
    // Each request leaves its entry line and no "Requested" line, so both were turned down after
    // entry. The log was cleared above to keep the start-up lines out of this comparison.
    EXPECT_EQ(adLog(), (Lines{"LOG - Admob - RequestBanner", "LOG - Admob - Request Rectangle"}));
}

// ---- every log line, word for word

TEST_F(AdsTest, TheAdapterLogsEveryStepWordForWord) {
    startUp();
    EXPECT_EQ(adLog(), (Lines{"LOG - Admob - Request Rectangle", "LOG Admob - Rectangle Requested",
                              "LOG - Admob - RequestBanner", "LOG Admob - Banner Requested",
                              "LOG Admob - RequestInterstitial", "LOG Admob - Interstitial Requested",
                              "LOG Admob - RequestVideoAd", "LOG Admob - VideoAdRequested"}));
    // From here each kind goes through a failure and then a fill. The steps are ordered so that
    // each answer finds a pending load: the banner is asked for again through ShowBanner, the
    // rectangle directly from the adapter, and the interstitial by its own failure.
    sr::Log::clear();
    answer(AdKind::Rectangle, false);
    answer(AdKind::Banner, false);
    manager->ShowBanner();
    answer(AdKind::Banner, true);
    admob->RequestRectangle();
    answer(AdKind::Rectangle, true);
    answer(AdKind::Interstitial, false);
    answer(AdKind::Interstitial, true);
    manager->ShowInterstitial();
    net->fireClosed();
    frames(1);
    answer(AdKind::Rewarded, false);
    // With no video ready this call just asks for one; the same call after the fill shows it.
    manager->ShowRewarded([] {}, nullptr);
    answer(AdKind::Rewarded, true);
    manager->ShowRewarded([] {}, nullptr);
    net->fireEarnedReward();
    // Reward and close get a frame each, which fixes the order of their log lines.
    frames(1);
    net->fireClosed();
    frames(1);
    EXPECT_EQ(adLog(), (Lines{
                           "LOG - Admob - Rectangle Failed Loading",
                           "LOG - Admob - Banner Failed Loading",
                           "LOG - Admob - RequestBanner",
                           "LOG Admob - Banner Requested",
                           "LOG - Admob - Banner Loaded",
                           "LOG - Admob - Request Rectangle",
                           "LOG Admob - Rectangle Requested",
                           "LOG - Admob - Rectangle Loaded",
                           "LOG Admob - OnInterstitialFailedLoading",
                           "LOG Admob - RequestInterstitial",
                           "LOG Admob - Interstitial Requested",
                           "LOG Admob - OnInterstitialLoaded",
                           "LOG Admob - ShowInterstitialAd",
                           "LOG Admob - OnInterstitialCompleted",
                           "LOG Admob - RequestInterstitial",
                           "LOG Admob - Interstitial Requested",
                           "LOG Admob - OnRewardedVideoAdFailedToLoad",
                           "LOG Admob - RequestVideoAd",
                           "LOG Admob - VideoAdRequested",
                           "LOG Admob - OnRewardedVideoLoaded",
                           "LOG Admob - ShowVideoAd",
                           "LOG Admob - OnRewardedVideoAdCompleted",
                           "LOG Admob - RequestVideoAd",
                           "LOG Admob - VideoAdRequested",
                           "LOG Admob - OnRewardedVideoAdClosed",  // the next video is already asked for
                       }));
}

// ---- the development panel

TEST_F(AdsTest, TheTestAdsPanelExistsOnlyInDevelopmentBuilds) {
    build();
    EXPECT_EQ(engine->scene().find("TestAdsCanvas"), nullptr);
}

TEST_F(AdsTest, TheTestAdsButtonsCallTheMediator) {
    // Must come before startUp, because the panel is made while the ads object is being built.
    sr::Application::setDevelopmentBuild(true);
    startUp();
    // Returns false when the object is missing, has no button, or the button refuses the press, so
    // a renamed button fails the test instead of crashing it.
    auto press = [&](const char* name) {
        sr::SceneObject* obj = engine->scene().find(name);
        if (!obj) return false;
        sr::Button* b = obj->get<sr::Button>();
        return b && b->press();
    };
    EXPECT_FALSE(press("Button_ShowInterstitial"));  // folded away at start
    ASSERT_TRUE(press("Button_ToggleTestAds"));
    answer(AdKind::Interstitial, true);
    answer(AdKind::Banner, true);
    net->clearCalls();
    EXPECT_TRUE(press("Button_ShowBanner"));
    EXPECT_TRUE(press("Button_HideBanner"));
    EXPECT_TRUE(press("Button_ShowRectangle"));
    EXPECT_TRUE(press("Button_HideRectangel"));
    EXPECT_TRUE(press("Button_ShowInterstitial"));
    EXPECT_TRUE(press("Button_ShowInterstitial2"));  // the queue is empty now: asks for the next
    // Both hides of banner#2 are expected: one from the hide button, one from ShowRectangle
    // clearing the other format. The last four entries come from the second interstitial press,
    // which replaces the used ad and is not held back by the throttle.
    EXPECT_EQ(net->calls(), (Lines{"hide rectangle#1", "show banner#2", "hide banner#2", "hide banner#2",
                                   "show rectangle#1", "hide rectangle#1", "show interstitial#3",
                                   "destroy interstitial#3",
                                   "create interstitial#5 unit=fake-interstitial-android-showroom/0000000003",
                                   "request configuration test-devices=[]", "load interstitial#5"}));

    // The shortcut for developers: a watch-video press with nothing ready, then the reward by hand.
    int paid = 0;
    // ShowRewarded keeps its action even when nothing is ready, which is what lets the complete
    // button pay 500 without any SDK event.
    manager->ShowRewarded([&] { paid += 500; }, nullptr);
    EXPECT_TRUE(press("Button_CompleteRewarded"));
    EXPECT_EQ(paid, 500);
    EXPECT_TRUE(press("Button_ShowRewarded"));
    // Completing the reward emptied the action, so a set one here can have come from the show
    // button alone.
    EXPECT_TRUE(manager->onRewardedCompleted);  // its own do-nothing action
}

}  // namespace
}  // namespace ads_test

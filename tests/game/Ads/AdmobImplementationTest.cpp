// The SDK adapter on its own: sizes, flags and what it tells the SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Ads/AdsFixture.h"

namespace ads_test {
namespace {

using sr::ads::AdKind;
using Lines = std::vector<std::string>;

// The working fields take their values in a frame after build(), not in build() itself.
// BannerTypeTest depends on that gap when it changes an Android field before any frame has run.
TEST_F(AdsTest, TheWorkingSetIsTheAndroidGroup) {
    build();
    frames(1);
    EXPECT_EQ(admob->bannerId, admob->bannerIdAndroid);
    EXPECT_EQ(admob->rectangleId, admob->rectangleIdAndroid);
    EXPECT_EQ(admob->interstitialId, admob->interstitialIdAndroid);
    EXPECT_EQ(admob->rewardedId, admob->rewardedIdAndroid);
    EXPECT_EQ(admob->bannerPosition, admob->bannerPositionAndroid);
    EXPECT_EQ(admob->rectanglePosition, admob->rectanglePositionAndroid);
    EXPECT_EQ(admob->bannerType, admob->bannerTypeAndroid);
    // The two platform groups must differ here, or the equality checks above could not tell which
    // group was copied.
    EXPECT_NE(admob->bannerIdAndroid, admob->bannerIdIos);
    EXPECT_TRUE(sr::ads::MobileAds::initializeCalled());
}

// Expected width is the safe-area width divided by the scale, with the fraction dropped: 2200 /
// 2.75 = 800, and 1080 / 2.625 = 411.4 gives 411. A safe area of 0 falls back to the full width,
// and a scale of 0 counts as 1, so 800 pixels stay 800.
struct ScreenCase {
    const char* name;
    sr::ads::ScreenMetrics screen;
    int expectedWidth;  // density-independent pixels
};

class AdaptiveWidthTest : public AdsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AdaptiveWidthTest, TheAdaptiveBannerIsAsWideAsTheSafeAreaOverTheScale) {
    // The screen has to be set before startUp(), because the banner is created with its final size
    // during that run.
    sr::ads::MobileAds::setScreen(GetParam().screen);
    startUp();
    int w = GetParam().expectedWidth;
    EXPECT_EQ(AdmobImplementation::AdaptiveBannerWidth(), w);
    std::string size = sr::ads::AdSize::anchoredAdaptive(w).toString();
    // The network numbers views of all formats in one sequence. At start the rectangle takes #1,
    // the banner #2, the interstitial #3 and the rewarded video #4.
    EXPECT_EQ(countCalls("create banner#2 unit=fake-banner-android-showroom/0000000001 size=" + size + " position=Bottom"), 1)
        << size;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AdaptiveWidthTest,
    ::testing::Values(ScreenCase{"NoSafeAreaUsesFullWidth", {1280, 720, 1.0f, 0}, 1280},
                      ScreenCase{"PhoneScaleTruncates", {1080, 2340, 2.625f, 0}, 411},
                      ScreenCase{"SafeAreaNarrowerThanScreen", {2400, 1080, 2.75f, 2200}, 800},
                      ScreenCase{"NoScaleReportedCountsOneToOne", {800, 600, 0.0f, 0}, 800}),
    [](const auto& info) { return std::string(info.param.name); });

struct BannerTypeCase {
    const char* name;
    BannerType type;
    const char* size;
};

class BannerTypeTest : public AdsTest, public ::testing::WithParamInterface<BannerTypeCase> {};

TEST_P(BannerTypeTest, TheBannerTypeChoosesTheSize) {
    build();
    // Set between build() and the first frame, so the new type is in place when the banner is
    // requested a second later. A change after that request would come too late for banner#2.
    admob->bannerTypeAndroid = GetParam().type;
    seconds(1.1);
    EXPECT_EQ(countCalls(std::string("create banner#2 unit=fake-banner-android-showroom/0000000001 size=") +
                         GetParam().size + " position=Bottom"),
              1);
}

// No screen is set for these cases, so the adaptive size shows the fixture's default width of
// 1280.
INSTANTIATE_TEST_SUITE_P(Types, BannerTypeTest,
                         ::testing::Values(BannerTypeCase{"Normal", BannerType::Normal, "320x50"},
                                           BannerTypeCase{"Smart", BannerType::Smart, "fullxauto"},
                                           BannerTypeCase{"Adaptive", BannerType::Adaptive, "adaptive 1280x90"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Requested and loaded are never true together in these steps: a request sets the first, and a
// fill swaps them. Showing clears both for the interstitial and the rewarded video.
TEST_F(AdsTest, FlagsFollowEachFormatFromRequestToShow) {
    startUp();
    EXPECT_TRUE(admob->IsBannerRequested() && !admob->IsBannerLoaded());
    EXPECT_TRUE(admob->IsInterstitialRequested() && !admob->IsInterstitialLoaded());
    EXPECT_TRUE(admob->IsRewardedRequested() && !admob->IsRewardedLoaded());

    answer(AdKind::Banner, true);
    answer(AdKind::Interstitial, true);
    answer(AdKind::Rewarded, true);
    EXPECT_TRUE(!admob->IsBannerRequested() && admob->IsBannerLoaded());
    EXPECT_TRUE(!admob->IsInterstitialRequested() && admob->IsInterstitialLoaded());
    EXPECT_TRUE(!admob->IsRewardedRequested() && admob->IsRewardedLoaded());

    // These calls go straight to the adapter, past the mediator's queue and throttle. No frame
    // runs before the checks, so no close event can start a new load and set the flags again.
    admob->ShowBanner();
    admob->ShowInterstitial();
    admob->ShowRewarded();
    EXPECT_TRUE(admob->IsBannerLoaded());  // a banner stays loaded for the run
    EXPECT_TRUE(!admob->IsInterstitialRequested() && !admob->IsInterstitialLoaded());
    EXPECT_TRUE(!admob->IsRewardedRequested() && !admob->IsRewardedLoaded());
}

TEST_F(AdsTest, AFailedLoadClearsTheFlags) {
    startUp();
    answer(AdKind::Banner, false);
    answer(AdKind::Rewarded, false);
    EXPECT_FALSE(admob->IsBannerRequested() || admob->IsBannerLoaded());
    EXPECT_FALSE(admob->IsRewardedRequested() || admob->IsRewardedLoaded());
    // The interstitial is checked by its calls instead of its flags, because its failure leads to
    // a new request in the same frame, which sets the requested flag again.
    net->clearCalls();
    answer(AdKind::Interstitial, false);
    // The failed interstitial is destroyed before the mediator asks again.
    EXPECT_EQ(net->calls().front(), "destroy interstitial#3");
}

TEST_F(AdsTest, ASecondRequestWhileOneIsUnderWayOnlyLogs) {
    startUp();
    net->clearCalls();
    sr::Log::clear();
    admob->RequestInterstitial();
    admob->RequestRewarded();
    EXPECT_TRUE(net->calls().empty());
    // A request that goes through logs a second line, such as "LOG Admob - Interstitial
    // Requested". Its absence shows that both calls stopped right after their entry line.
    EXPECT_EQ(adLog(), (Lines{"LOG Admob - RequestInterstitial", "LOG Admob - RequestVideoAd"}));
}

TEST_F(AdsTest, RequestingAnInterstitialWhileOneIsLoadedReplacesIt) {
    startUp();
    answer(AdKind::Interstitial, true);
    net->clearCalls();
    admob->RequestInterstitial();
    // A loaded interstitial does not block a request the way a pending one does. The old view is
    // destroyed before the new one is created, and the new one is #5 because the rewarded video
    // already holds #4.
    EXPECT_EQ(net->calls(), (Lines{"destroy interstitial#3",
                                   "create interstitial#5 unit=fake-interstitial-android-showroom/0000000003",
                                   "request configuration test-devices=[]", "load interstitial#5"}));
    EXPECT_TRUE(admob->interstitialRequested);
    EXPECT_FALSE(admob->interstitialLoaded);
}

TEST_F(AdsTest, ShowAndHideWithoutViewsDoNothing) {
    build();
    // One frame initializes the SDK but stays well inside the mediator's one-second wait, so no
    // view exists yet.
    frames(1);
    net->clearCalls();
    admob->ShowBanner();
    admob->HideBanner();
    admob->DestroyBanner();
    admob->ShowRectangle();
    admob->HideRectangle();
    admob->DestroyRectangle();
    admob->ShowInterstitial();
    EXPECT_TRUE(net->calls().empty());
}

TEST_F(AdsTest, ALoadedRectangleIsHiddenUntilShown) {
    startUp();
    net->clearCalls();
    answer(AdKind::Rectangle, true);
    // The adapter hides the rectangle as soon as it loads. Without that call the view, placed at
    // the centre, could appear over the game before anyone asked for it.
    EXPECT_EQ(net->calls(), Lines{"hide rectangle#1"});
    net->clearCalls();
    admob->ShowRectangle();
    EXPECT_EQ(net->calls(), Lines{"show rectangle#1"});
}

}  // namespace
}  // namespace ads_test

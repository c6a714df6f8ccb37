#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/ViewPlacement.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiScreen.h"
#include "support/ScriptedAdNetwork.h"

namespace sr::ads {
namespace {

// Collects every event of one ad as text, in arrival order.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers keep the address of this log, so it must stay in place for as long as the ad
    // can still raise events.
    void watch(AdObject& ad) {
        ad.onAdLoaded += [this] { lines.push_back("loaded"); };
        ad.onAdFailedToLoad += [this](const std::string& e) { lines.push_back("failed: " + e); };
        ad.onAdOpening += [this] { lines.push_back("opening"); };
        ad.onAdClosed += [this] { lines.push_back("closed"); };
    }
    void watch(FullScreenAd& ad) {
        // The cast selects the base overload; without it this function would call itself without
        // end.
        watch(static_cast<AdObject&>(ad));
        ad.onAdFailedToShow += [this](const std::string& e) { lines.push_back("failed to show: " + e); };
    }
    void watch(RewardedAd& ad) {
        // Again the cast steps down one overload, so a rewarded ad gets the common events, the
        // failed show and the reward, each subscribed once.
        watch(static_cast<FullScreenAd&>(ad));
        ad.onUserEarnedReward += [this](const Reward& r) { lines.push_back("reward " + r.type); };
    }
    // The separator goes before every line but the first: two events give "loaded | opening", and
    // an empty log gives an empty string.
    std::string joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " | ") + l;
        return out;
    }
};

// A banner, an interstitial and a rewarded ad, each with its events.
struct OneOfEach {
    BannerView banner{"b", AdSize::Banner, AdPosition::Bottom};
    InterstitialAd inter{"i"};
    RewardedAd rewarded{"r"};
    EventLog lb, li, lr;
    OneOfEach() {
        lb.watch(banner);
        li.watch(inter);
        lr.watch(rewarded);
    }
    // A copy's ads would come with handlers still writing to the logs of the original.
    OneOfEach(const OneOfEach&) = delete;
    void load() {
        banner.loadAd(AdRequest());
        inter.loadAd(AdRequest());
        rewarded.loadAd(AdRequest());
    }
    std::vector<EventLog*> logs() { return {&lb, &li, &lr}; }
};

class MobileAdsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops what an earlier test may have left in the global ad state, before this test
        // installs its own network.
        MobileAds::reset();
        // The simulated network asks whether the machine is online; these tests must not depend on it.
        Application::setReachabilityOverride(Reachability::ViaLocalAreaNetwork);
    }
    void TearDown() override {
        MobileAds::reset();
        Application::setReachabilityOverride(std::nullopt);
        EngineTest::TearDown();
    }
    // MobileAds and the caller share the network, so a test can look at the visible ads and close
    // them while the ads go on using it.
    std::shared_ptr<SimulatedAdNetwork> simulated(SimulatedAdNetwork::Settings s = {}) {
        auto n = std::make_shared<SimulatedAdNetwork>(s);
        MobileAds::setNetwork(n);
        return n;
    }
    // Frames of 1/60 s for the given seconds.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

// ---- Simulated network

TEST_F(MobileAdsTest, LoadAnswersAfterTheLatencyInRealTimeEvenWhenPaused) {
    auto net = simulated({.latency = 1.0});
    // A time scale of 0 stops the game clock as a pause does; the final check that the time is
    // still 0 proves the latency ran on real time.
    Time::setTimeScale(0);
    InterstitialAd ad("inter");
    EventLog log;
    log.watch(ad);
    ad.loadAd(AdRequest());
    // This is 59 frames, so the request is one frame short of its second and the next frame must
    // bring the answer.
    seconds(59.0 / 60);
    EXPECT_EQ(log.joined(), "");
    EXPECT_FALSE(ad.isLoaded());
    frames(1);
    EXPECT_EQ(log.joined(), "loaded");
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(Time::time(), 0.0);
}

TEST_F(MobileAdsTest, ZeroFillFailsEveryLoadOnlyAfterTheLatency) {
    auto net = simulated({.latency = 0.5, .fill = 0});
    OneOfEach ads;
    for (int round = 0; round < 3; ++round) {
        ads.load();
        // 0.49 s rounds to 29 frames and the 0.02 s below to one, so the answer is due on the 30th
        // frame, at 0.5 s. Before it, the logs hold just the three failures of each earlier round.
        seconds(0.49);
        EXPECT_EQ(ads.lb.lines.size() + ads.li.lines.size() + ads.lr.lines.size(), static_cast<std::size_t>(3 * round));
        seconds(0.02);
    }
    for (auto* l : ads.logs()) EXPECT_EQ(l->joined(), "failed: No fill | failed: No fill | failed: No fill");
    EXPECT_TRUE(net->visibleAds().empty());
}

TEST_F(MobileAdsTest, WithoutANetworkEveryLoadFailsAtOnceWhateverTheFill) {
    struct Case {
        Reachability reach;
        const char* expected;  // each ad's events, one second after its load
    };
    const Case cases[] = {
        {Reachability::NotReachable, "failed: Network error: no internet connection"},
        {Reachability::ViaCarrierDataNetwork, "loaded"},
        {Reachability::ViaLocalAreaNetwork, "loaded"},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh ad state, with the reachability set before the network and
        // its ads exist.
        MobileAds::reset();
        Application::setReachabilityOverride(c.reach);
        auto net = simulated({.latency = 0.5, .fill = 1});
        OneOfEach ads;
        ads.load();
        frames(1);  // a request that cannot go out fails without waiting for the latency
        if (c.reach == Reachability::NotReachable) {
            for (auto* l : ads.logs()) EXPECT_EQ(l->joined(), c.expected) << Application::reachabilityName(c.reach);
        }
        seconds(1);
        for (auto* l : ads.logs()) EXPECT_EQ(l->joined(), c.expected) << Application::reachabilityName(c.reach);
        // A loaded banner appears by itself, while the interstitial and the rewarded ad wait for
        // show(). So three loaded ads make one visible view.
        EXPECT_EQ(net->visibleAds().size(), c.reach == Reachability::NotReachable ? 0u : 1u);  // the banner
        EXPECT_EQ(ads.inter.isLoaded(), c.reach != Reachability::NotReachable);
    }
}

TEST_F(MobileAdsTest, NetworkLostDuringALoadFailsItsAnswer) {
    auto net = simulated({.latency = 1.0});
    InterstitialAd ad("inter");
    EventLog log;
    log.watch(ad);
    ad.loadAd(AdRequest());
    // The connection goes at 0.5 s and the answer is due at 1 s, so the state at the time of the
    // answer decides, not the one at the request.
    seconds(0.5);
    Application::setReachabilityOverride(Reachability::NotReachable);
    seconds(0.6);
    EXPECT_EQ(log.joined(), "failed: Network error: no internet connection");
    EXPECT_FALSE(ad.isLoaded());
    // Back online, the next request fills as usual.
    Application::setReachabilityOverride(Reachability::ViaLocalAreaNetwork);
    // The same ad object may ask again after a failure; it need not be made anew.
    ad.loadAd(AdRequest());
    seconds(1.01);
    EXPECT_TRUE(ad.isLoaded());
}

TEST_F(MobileAdsTest, PartialFillDrawsFromTheGameRandomSource) {
    // Reseeds, loads 200 ads on a new network and returns one character per ad, '1' for filled.
    // With no latency a single frame delivers all the answers.
    auto outcome = [this](std::uint64_t seed) {
        Random::seed(seed);
        simulated({.latency = 0, .fill = 0.5});
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 200; ++i) {
            ads.push_back(std::make_unique<InterstitialAd>("i"));
            ads.back()->loadAd(AdRequest());
        }
        frames(1);
        std::string filled;
        for (auto& a : ads) filled += a->isLoaded() ? '1' : '0';
        return filled;
    };
    std::string first = outcome(42);
    // The same seed must repeat the whole pattern, not merely the same number of fills.
    EXPECT_EQ(outcome(42), first);
    // Half of 200 is 100 with a standard deviation of about 7, so the limits of 60 and 140 lie
    // more than five deviations away and only a wrong fill rate should cross them.
    auto ones = std::count(first.begin(), first.end(), '1');
    EXPECT_GT(ones, 60);
    EXPECT_LT(ones, 140);
}

TEST_F(MobileAdsTest, EventsArriveOnlyInsideTheFramePump) {
    // Even without latency nothing may arrive inside the call itself: code that calls loadAd() can
    // rely on its handlers not running before it returns.
    simulated({.latency = 0});
    bool initialised = false;
    MobileAds::initialize([&](const InitializationStatus& s) { initialised = s.ready; });
    InterstitialAd ad("i");
    EventLog log;
    log.watch(ad);
    ad.loadAd(AdRequest());
    engine->system<MobileAds>();  // already made by the first ad
    EXPECT_FALSE(initialised);
    EXPECT_EQ(log.joined(), "");
    frames(1);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(log.joined(), "loaded");

    // An event raised while delivering waits for the next frame.
    ad.onAdLoaded.clear();
    // The ad is destroyed from within its own event, which the delivery has to survive.
    ad.onAdOpening += [&] { ad.destroy(); };
    ad.show();
    EXPECT_EQ(log.joined(), "loaded");
    frames(1);
    EXPECT_EQ(log.joined(), "loaded | opening");
    EXPECT_TRUE(ad.destroyed());
}

TEST_F(MobileAdsTest, InterstitialGetsItsCloseButtonAfterTwoSeconds) {
    auto net = simulated({.latency = 0});
    InterstitialAd ad("inter-unit");
    EventLog log;
    log.watch(ad);
    ad.loadAd(AdRequest());
    frames(1);
    ad.show();
    // Showing spends the loaded ad at once, before the opening event has been delivered.
    EXPECT_FALSE(ad.isLoaded());
    frames(1);
    auto shown = net->visibleAds();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, AdKind::Interstitial);
    EXPECT_EQ(shown[0].adUnitId, "inter-unit");
    EXPECT_FALSE(shown[0].closable);

    // One frame has passed since the show and this adds 118, making 119. The next frame is the
    // 120th, exactly 2 s, when the close button appears.
    seconds(2.0 - 2.0 / 60);  // 1/60 s short of 2 s since the show
    // A close is refused, and changes nothing, until the ad is closable.
    EXPECT_FALSE(net->closeAd(shown[0].id));
    EXPECT_FALSE(net->visibleAds()[0].closable);
    frames(1);
    EXPECT_TRUE(net->visibleAds()[0].closable);
    EXPECT_EQ(log.joined(), "loaded | opening");
    EXPECT_TRUE(net->closeAd(shown[0].id));
    // The ad leaves the screen at once, but its closed event waits for the next frame.
    EXPECT_TRUE(net->visibleAds().empty());
    EXPECT_EQ(log.joined(), "loaded | opening");
    frames(1);
    EXPECT_EQ(log.joined(), "loaded | opening | closed");

    ad.show();  // used up
    frames(1);
    EXPECT_EQ(log.lines.back(), "failed to show: The ad is not loaded");
}

TEST_F(MobileAdsTest, RewardedCountsDownFiveSecondsThenPaysThenMayClose) {
    auto net = simulated({.latency = 0});
    RewardedAd ad("video");
    EventLog log;
    log.watch(ad);
    ad.loadAd(AdRequest());
    frames(1);
    ad.show();
    // Half of the five seconds is 150 frames, so the countdown reads 2.5.
    seconds(2.5);
    auto shown = net->visibleAds();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].countdown, 2.5, 1e-6);
    EXPECT_FALSE(shown[0].closable);
    EXPECT_FALSE(net->closeAd(shown[0].id));

    // Another 149 frames make 299. The reward falls due on frame 300, and the ad becomes closable
    // with it.
    seconds(2.5 - 1.0 / 60);
    EXPECT_EQ(log.joined(), "loaded | opening");
    EXPECT_FALSE(net->visibleAds()[0].rewardEarned);
    frames(1);
    EXPECT_EQ(log.joined(), "loaded | opening | reward coins");
    EXPECT_TRUE(net->visibleAds()[0].rewardEarned);
    EXPECT_NEAR(net->visibleAds()[0].countdown, 0.0, 1e-9);
    seconds(3);  // no auto-close outside headless runs; the reward is paid once
    EXPECT_EQ(log.joined(), "loaded | opening | reward coins");
    EXPECT_TRUE(net->closeAd(shown[0].id));
    frames(1);
    EXPECT_EQ(log.joined(), "loaded | opening | reward coins | closed");
}

TEST_F(MobileAdsTest, HeadlessAutoCloseEndsFullScreenAdsOnceClosable) {
    auto net = simulated({.latency = 0, .autoClose = true});
    InterstitialAd inter("i");
    RewardedAd rewarded("r");
    EventLog li, lr;
    li.watch(inter);
    lr.watch(rewarded);
    inter.loadAd(AdRequest());
    rewarded.loadAd(AdRequest());
    frames(1);
    inter.show();
    rewarded.show();  // refused: one full-screen ad at a time
    // Over 120 frames the interstitial becomes closable, closes itself and delivers its closed
    // event, all by the last frame. A close asked for between frames needs one frame more for its
    // event.
    seconds(2.0);
    EXPECT_EQ(li.joined(), "loaded | opening | closed");
    EXPECT_EQ(lr.joined(), "loaded | failed to show: Another full-screen ad is showing");

    rewarded.loadAd(AdRequest());
    frames(1);
    rewarded.show();
    // One frame short of the five seconds nothing has come after the opening; the next frame
    // brings both the reward and the close.
    seconds(5.0 - 1.0 / 60);
    EXPECT_EQ(lr.lines.back(), "opening");
    frames(1);
    EXPECT_EQ(lr.joined(),
              "loaded | failed to show: Another full-screen ad is showing | loaded | opening | reward coins | closed");
    EXPECT_TRUE(net->visibleAds().empty());

    // The records mix the game's calls with the network's own steps for all ads, hence the filter
    // by kind. They also hold steps such as "closable" that no ad event reports.
    std::vector<std::string> rewardedEvents;
    for (auto& r : net->records())
        if (r.kind == AdKind::Rewarded) rewardedEvents.push_back(r.event);
    EXPECT_EQ(rewardedEvents, (std::vector<std::string>{"create", "load", "loaded", "show",
                                                        "failed to show: Another full-screen ad is showing", "load",
                                                        "loaded", "show", "opened", "reward coins", "closable",
                                                        "closed"}));
}

TEST_F(MobileAdsTest, BannerShowsWhenLoadedUnlessHiddenAndGoesWhenDestroyed) {
    auto net = simulated({.latency = 0.2});
    auto banner = std::make_unique<BannerView>("strip", AdSize::Banner, AdPosition::Bottom);
    BannerView rect("box", AdSize::MediumRectangle, AdPosition::Center);
    // Like the game's adapter: hide at once when loaded, whatever was asked meanwhile.
    banner->onAdLoaded += [&] { banner->hide(); };
    banner->loadAd(AdRequest());
    // This show comes while the load is still running, and the handler's hide comes later, so the
    // banner ends up hidden.
    banner->show();
    // Hiding before the load is remembered: the rectangle must not pop up when its answer arrives.
    rect.hide();
    rect.loadAd(AdRequest());
    seconds(0.2);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_TRUE(net->visibleAds().empty());

    banner->show();
    rect.show();
    // Showing a loaded view takes effect in the call itself, so no frame is run before looking.
    auto shown = net->visibleAds();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, AdKind::Banner);
    EXPECT_EQ(shown[0].position, AdPosition::Bottom);
    EXPECT_EQ(shown[0].size, glm::ivec2(320, 50));
    // The kind follows from the size: a BannerView of the medium rectangle size counts as a
    // rectangle, not as a banner.
    EXPECT_EQ(shown[1].kind, AdKind::Rectangle);
    EXPECT_EQ(shown[1].size, glm::ivec2(300, 250));

    seconds(60);  // views do not time out
    EXPECT_EQ(net->visibleAds().size(), 2u);
    // Deleting the ad object removes its view just as destroy() does for the other one below.
    banner.reset();
    ASSERT_EQ(net->visibleAds().size(), 1u);
    EXPECT_EQ(net->visibleAds()[0].adUnitId, "box");
    rect.destroy();
    EXPECT_TRUE(net->visibleAds().empty());
}

// A view asked for on a wider window (the banner's width is chosen at its request) shrinks to the
// screen with its shape kept, instead of running off its edges.
TEST(ViewPlacementTest, ViewsFitTheScreenKeepingTheirShape) {
    struct Case {
        const char* name;
        ScreenMetrics screen;
        AdPosition position;
        glm::ivec2 sizeDp;
        glm::vec2 min, max;
    };
    // The first view is 320x50 at 1.5, or 480x75 pixels, centred from 400 to 880 and standing on
    // 720. The second would be about 1599 wide, so it shrinks to 900 and its height to about 95.
    // The third would be 600x500 on a screen 300 high, so 0.6 of it remains: 360x300, from 320 to
    // 680.
    const Case cases[] = {
        {"fits as it is", {1280, 720, 1.5f, 1280}, AdPosition::Bottom, {320, 50}, {400, 645}, {880, 720}},
        {"1280-wide banner on 900x900", {900, 900, 1.875f, 900}, AdPosition::Bottom, {853, 90}, {0, 900 - 90 * 900.0f / 853},
         {900, 900}},
        {"rectangle taller than the screen", {1000, 300, 2.0f, 1000}, AdPosition::Center, {300, 250}, {320, 0}, {680, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewPlacement p = placeView(c.position, {0, 0}, c.sizeDp, c.screen);
        EXPECT_NEAR(p.min.x, c.min.x, 0.01f);
        EXPECT_NEAR(p.min.y, c.min.y, 0.01f);
        EXPECT_NEAR(p.max.x, c.max.x, 0.01f);
        EXPECT_NEAR(p.max.y, c.max.y, 0.01f);
    }
}

// The UI keeps clear of exactly the views the network draws, at the place it draws them.
TEST_F(MobileAdsTest, ViewsOnScreenReserveTheirPlaceInTheUi) {
    auto net = simulated({.latency = 0.2, .interstitialCloseDelay = 0.5});
    MobileAds::setScreen({.widthPx = 1280, .heightPx = 720, .scale = 2.0f, .safeAreaWidthPx = 0});
    UiScreen::setPixels({1280, 720});
    // Compares both lists in order and in pixels, since reservations are kept in UI units. Most
    // calls follow a change with no frame between, so the reservation has to move together with
    // the view.
    auto drawnMatchesReserved = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<ViewPlacement> drawn;
        for (const auto& a : net->visibleAds())
            if (a.kind == AdKind::Banner || a.kind == AdKind::Rectangle)
                drawn.push_back(placeView(a.position, a.offset, a.size, MobileAds::screen()));
        const std::vector<Rect> reserved = UiScreen::reserved();
        // This assertion leaves only the lambda, and it must come first, because the loop indexes
        // both lists by the length of one.
        ASSERT_EQ(reserved.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const glm::vec2 min = UiScreen::toPixels(reserved[i].min), max = UiScreen::toPixels(reserved[i].max);
            EXPECT_NEAR(min.x, drawn[i].min.x, 0.01f);
            EXPECT_NEAR(min.y, drawn[i].min.y, 0.01f);
            EXPECT_NEAR(max.x, drawn[i].max.x, 0.01f);
            EXPECT_NEAR(max.y, drawn[i].max.y, 0.01f);
        }
    };

    auto banner = std::make_unique<BannerView>("strip", AdSize::Banner, AdPosition::Bottom);
    BannerView rect("box", AdSize::MediumRectangle, AdPosition::Center);
    banner->onAdLoaded += [&] { banner->hide(); };
    banner->loadAd(AdRequest());
    rect.hide();
    rect.loadAd(AdRequest());
    drawnMatchesReserved("loading");
    seconds(0.2);
    EXPECT_TRUE(UiScreen::reserved().empty()) << "loaded but hidden";

    banner->show();
    drawnMatchesReserved("banner shown");
    // 320x50 density-independent pixels at 2 pixels each, centred on the bottom edge.
    ASSERT_EQ(UiScreen::reserved().size(), 1u);
    EXPECT_EQ(UiScreen::toPixels(UiScreen::reserved()[0].min), glm::vec2(320, 620));
    EXPECT_EQ(UiScreen::toPixels(UiScreen::reserved()[0].max), glm::vec2(960, 720));

    rect.show();
    drawnMatchesReserved("both shown");
    // Halving the scale halves the views in pixels, and the reserved places must follow although
    // no ad was touched.
    MobileAds::setScreen({.widthPx = 1280, .heightPx = 720, .scale = 1.0f, .safeAreaWidthPx = 0});
    drawnMatchesReserved("the screen's scale changed");
    banner->hide();
    drawnMatchesReserved("banner hidden");

    // The comparison skips full-screen ads on the drawn side, so any place reserved for this one
    // would make the counts differ.
    InterstitialAd inter("inter");
    inter.loadAd(AdRequest());
    seconds(0.2);
    inter.show();
    frames(1);
    drawnMatchesReserved("a full-screen ad reserves nothing");

    rect.loadAd(AdRequest());
    drawnMatchesReserved("the rectangle reloading");
    seconds(0.2);
    drawnMatchesReserved("the rectangle back");
    // With the banner still hidden, the one reserved place belongs to the reloaded rectangle.
    EXPECT_EQ(UiScreen::reserved().size(), 1u);
    rect.destroy();
    banner.reset();
    drawnMatchesReserved("all gone");
    EXPECT_TRUE(UiScreen::reserved().empty());
}

TEST_F(MobileAdsTest, DestroyedAdsGetNoEventsAndMayBeDestroyedByTheirOwnHandler) {
    simulated({.latency = 0.5, .fill = 0});
    auto gone = std::make_unique<InterstitialAd>("a");
    int goneEvents = 0;
    gone->onAdFailedToLoad += [&](const std::string&) { ++goneEvents; };
    gone->loadAd(AdRequest());

    // The game's adapter destroys an interstitial inside its own failed-to-load handler.
    std::unique_ptr<InterstitialAd> self = std::make_unique<InterstitialAd>("b");
    int selfEvents = 0;
    // Resetting the pointer deletes the ad whose event is being delivered, along with the ad's own
    // list of handlers.
    self->onAdFailedToLoad += [&](const std::string&) {
        ++selfEvents;
        self.reset();
    };
    // This second handler still has to run after the first has deleted the ad, which is why two
    // events are expected.
    self->onAdFailedToLoad += [&](const std::string&) { ++selfEvents; };
    self->loadAd(AdRequest());

    // One frame puts both requests under way, so the first ad is destroyed with its answer
    // pending. The second that follows outlasts the 0.5 s latency, so a stray answer would show
    // up.
    frames(1);
    gone.reset();
    seconds(1);
    EXPECT_EQ(goneEvents, 0);
    EXPECT_EQ(selfEvents, 2);
    EXPECT_EQ(self, nullptr);
}

TEST_F(MobileAdsTest, SizesResolveForTheScreen) {
    MobileAds::setScreen({.widthPx = 1280, .heightPx = 720, .scale = 2.0f, .safeAreaWidthPx = 0});
    // At scale 2 the screen measures 640x360 density-independent pixels. The smart banner takes
    // the full width, while the fixed banner keeps its 320x50.
    EXPECT_EQ(AdSize::SmartBanner.resolve(MobileAds::screen()), glm::ivec2(640, 32));
    EXPECT_EQ(AdSize::Banner.resolve(MobileAds::screen()), glm::ivec2(320, 50));
    EXPECT_EQ(AdSize::anchoredAdaptive(640).resolve(MobileAds::screen()), glm::ivec2(640, 80));
    // The adaptive height depends on the width: 50 at 320, 80 at 640 and 90 at 2000.
    EXPECT_EQ(AdSize::anchoredAdaptive(320).height, 50);
    EXPECT_EQ(AdSize::anchoredAdaptive(2000).height, 90);
    EXPECT_EQ(MobileAds::deviceScale(), 2.0f);
    EXPECT_EQ(MobileAds::safeAreaWidth(), 0);

    // A width from an unknown screen is refused by the network, through the failed-to-load event.
    simulated({.latency = 0});
    BannerView bad("b", AdSize::anchoredAdaptive(0), AdPosition::Top);
    std::string error;
    bad.onAdFailedToLoad += [&](const std::string& e) { error = e; };
    bad.loadAd(AdRequest());
    frames(1);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with these words.
    EXPECT_EQ(error.rfind("Invalid ad size", 0), 0u) << error;
}

TEST_F(MobileAdsTest, CommandLineValuesParseOrGiveOneLineError) {
    struct Case {
        const char* text;
        bool latencyOk, fillOk;
        double value;
    };
    // "2" separates the two parsers: it is a fine latency but too large for a fill, which is a
    // share of at most 1. "1s" has text left over, and "1e400" is too large for a double.
    const Case cases[] = {
        {"0", true, true, 0},      {"1", true, true, 1},       {"0.25", true, true, 0.25},
        {"2", true, false, 2},     {"-0.1", false, false, 0},  {"abc", false, false, 0},
        {"", false, false, 0},     {"1s", false, false, 0},    {"nan", false, false, 0},
        {"inf", false, false, 0},  {"1e400", false, false, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto latency = SimulatedAdNetwork::parseLatency(c.text, error);
        EXPECT_EQ(latency.has_value(), c.latencyOk) << c.text;
        if (latency) EXPECT_EQ(*latency, c.value);
        else EXPECT_TRUE(error.find(std::string("'") + c.text + "'") != std::string::npos && error.find('\n') == std::string::npos) << error;
        // Cleared so that the fill check cannot pass on the message left by the latency.
        error.clear();
        auto fill = SimulatedAdNetwork::parseFill(c.text, error);
        EXPECT_EQ(fill.has_value(), c.fillOk) << c.text;
        if (fill) EXPECT_EQ(*fill, c.value);
        else EXPECT_NE(error.find("--ad-fill"), std::string::npos) << c.text;
    }
}

// ---- Scripted network

class ScriptedAdsTest : public MobileAdsTest {
protected:
    void SetUp() override {
        MobileAdsTest::SetUp();
        // Installed after the base set-up, which resets MobileAds.
        net = std::make_shared<ScriptedAdNetwork>();
        MobileAds::setNetwork(net);
    }
    std::shared_ptr<ScriptedAdNetwork> net;
};

TEST_F(ScriptedAdsTest, LoadsWaitForTheTest) {
    InterstitialAd inter("i");
    RewardedAd rewarded("r");
    EventLog li, lr;
    li.watch(inter);
    lr.watch(rewarded);
    inter.loadAd(AdRequest());
    rewarded.loadAd(AdRequest());
    // Half a minute without any event shows that this network has no timer of its own.
    seconds(30);
    EXPECT_EQ(li.joined() + lr.joined(), "");
    ASSERT_EQ(net->pendingLoads().size(), 2u);
    // The number counts ads in the order they were made, across all kinds, so the rewarded ad is 2
    // although it is the first of its kind.
    EXPECT_EQ(net->pendingLoads()[1].name, "rewarded#2");

    EXPECT_TRUE(net->resolveLoad(AdKind::Rewarded, false, "Network error"));
    // The only rewarded load has been answered, so a second answer finds nothing and reports
    // false.
    EXPECT_FALSE(net->resolveLoad(AdKind::Rewarded, true));
    EXPECT_EQ(lr.joined(), "");
    frames(1);
    EXPECT_EQ(lr.joined(), "failed: Network error");
    // Loads can also be picked by their place in the pending list. With the rewarded one gone, the
    // interstitial stands at 0.
    EXPECT_TRUE(net->resolveLoad(0, true));
    EXPECT_TRUE(net->pendingLoads().empty());
    frames(1);
    EXPECT_EQ(li.joined(), "loaded");
    EXPECT_TRUE(inter.isLoaded());
}

TEST_F(ScriptedAdsTest, RecordsEveryCallTheGameMakes) {
    MobileAds::initialize({});
    MobileAds::setRequestConfiguration({});
    MobileAds::setRequestConfiguration({{"device-a", "device-b"}});
    BannerView banner("ban-1", AdSize::anchoredAdaptive(400), AdPosition::TopLeft);
    BannerView custom("ban-2", AdSize::SmartBanner, 10, 20);
    BannerView rect("rect-1", AdSize::MediumRectangle, AdPosition::Center);
    RewardedAd rewarded("rew-1");
    banner.loadAd(AdRequest().addKeyword("cars").addKeyword("sales"));
    banner.hide();
    banner.show();
    rewarded.loadAd(AdRequest());
    rewarded.show();
    banner.destroy();
    banner.show();  // after destroy: nothing reaches the network
    // The whole list is compared, so a missing, extra or reordered call fails. The adaptive size
    // appears with its height worked out, 400x50, while the smart banner is recorded unresolved as
    // "fullxauto".
    EXPECT_EQ(net->calls(), (std::vector<std::string>{
                                "initialize",
                                "request configuration test-devices=[]",
                                "request configuration test-devices=[device-a,device-b]",
                                "create banner#1 unit=ban-1 size=adaptive 400x50 position=TopLeft",
                                "create banner#2 unit=ban-2 size=fullxauto position=Custom(10,20)",
                                "create rectangle#3 unit=rect-1 size=300x250 position=Center",
                                "create rewarded#4 unit=rew-1",
                                "load banner#1 keywords=cars,sales",
                                "hide banner#1",
                                "show banner#1",
                                "load rewarded#4",
                                "show rewarded#4",
                                "destroy banner#1",
                            }));
    EXPECT_EQ(net->pendingLoads().size(), 1u);  // the destroyed banner's load is forgotten
}

TEST_F(ScriptedAdsTest, TestRaisesTheShownAdsEventsInEitherOrder) {
    RewardedAd ad("r");
    EventLog log;
    log.watch(ad);
    // The fire functions act on the ad being shown and return false when there is none.
    EXPECT_FALSE(net->fireClosed());  // nothing is showing
    ad.loadAd(AdRequest());
    net->resolveLoad(0, true);
    frames(1);
    ad.show();
    EXPECT_TRUE(net->fireOpened());
    EXPECT_TRUE(net->fireClosed());
    // A reward after the close is refused, so the log below ends with "closed".
    EXPECT_FALSE(net->fireEarnedReward());  // the showing ended with the close
    frames(1);
    EXPECT_EQ(log.joined(), "loaded | opening | closed");

    RewardedAd second("r");
    EventLog log2;
    log2.watch(second);
    second.loadAd(AdRequest());
    net->resolveLoad(AdKind::Rewarded, true);
    frames(1);
    second.show();
    // A failed show stands in place of the opening: the log holds no "opening" and no "closed".
    EXPECT_TRUE(net->fireFailedToShow("Video unavailable"));
    frames(1);
    EXPECT_EQ(log2.joined(), "loaded | failed to show: Video unavailable");
}

}  // namespace
}  // namespace sr::ads

// The mediator's rules for several networks, with recording adapters in place of the SDK adapter:
// which network is asked, in which order loaded ads are shown, and how the reward action runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Ads/AdsManager.h"

namespace {

using Lines = std::vector<std::string>;

// An adapter that records what it is asked and whose flags the test sets.
class FakeNetwork : public AdsImplement {
public:
    // Set after construction by network(), so the journal can tell apart two adapters of the same
    // class, such as A and A2.
    std::string name;
    // One journal is shared by the networks a test creates, which makes the order of calls across
    // different networks visible. It stays null until network() sets it, and note() drops whatever
    // comes before that.
    Lines* journal = nullptr;
    // The mediator reads these flags to decide whether a network is free. A request sets the
    // matching requested flag, but no method here sets a loaded flag: a test does that by hand, or
    // reports the load to the manager directly.
    bool bannerRequested = false, bannerLoaded = false;
    bool interstitialRequested = false, interstitialLoaded = false;
    bool rewardedRequested = false, rewardedLoaded = false;

    void InitializeAdNetwork() override { note("init"); }
    void RequestBanner() override {
        note("request banner");
        bannerRequested = true;
    }
    void ShowBanner() override { note("show banner"); }
    void HideBanner() override { note("hide banner"); }
    bool IsBannerRequested() override { return bannerRequested; }
    bool IsBannerLoaded() override { return bannerLoaded; }
    // The rectangle calls leave only a journal entry, since there is no requested or loaded state
    // to keep for this format.
    void RequestRectangle() override { note("request rectangle"); }
    void ShowRectangle() override { note("show rectangle"); }
    void HideRectangle() override { note("hide rectangle"); }
    void RequestInterstitial() override {
        note("request interstitial");
        interstitialRequested = true;
    }
    void ShowInterstitial() override { note("show interstitial"); }
    bool IsInterstitialRequested() override { return interstitialRequested; }
    bool IsInterstitialLoaded() override { return interstitialLoaded; }
    void RequestRewarded() override {
        note("request rewarded");
        rewardedRequested = true;
    }
    // Showing changes no flag, so a test that needs the network free again afterwards calls
    // idle().
    void ShowRewarded() override { note("show rewarded"); }
    bool IsRewardedRequested() override { return rewardedRequested; }
    bool IsRewardedLoaded() override { return rewardedLoaded; }

    // Makes the network free for all three formats, as if nothing were pending or held. Without it
    // the requests made at start-up would still count as pending, and the mediator would skip the
    // network.
    void idle() {
        bannerRequested = bannerLoaded = interstitialRequested = interstitialLoaded = rewardedRequested =
            rewardedLoaded = false;
    }
    // Marks a request as pending for all three formats and leaves the loaded flags as they are; a
    // pending request alone is enough for the mediator to pass the network over.
    void busy() { bannerRequested = interstitialRequested = rewardedRequested = true; }

private:
    void note(const std::string& what) {
        if (journal) journal->push_back(name + ": " + what);
    }
};
// Networks are told apart by class.
template <int N>
class Network : public FakeNetwork {};
using NetA = Network<1>;
using NetB = Network<2>;
using NetC = Network<3>;
using NetD = Network<4>;

class AdsMediationTest : public sr::test::EngineTest {
protected:
    // Adds the adapter to the manager's object, so obj must exist first. The class T is the
    // network's identity for the mediator, while the name serves the journal.
    template <class T>
    T* network(const std::string& name) {
        T* n = obj->add<T>();
        n->name = name;
        n->journal = &journal;
        return n;
    }
    // One object with the manager and networks A, B, C, every format listing them in that order.
    void build() {
        sr::BuildScope scope;
        obj = sr::SceneObject::create("AdsManager");
        manager = obj->add<AdsManager>();
        a = network<NetA>("A");
        b = network<NetB>("B");
        c = network<NetC>("C");
        manager->bannerImplements = {a, b, c};
        manager->interstitialImplements = {a, b, c};
        manager->rewardedImplements = {a, b, c};
        // The rectangle has a single network instead of a list, so it takes no part in the
        // waterfall.
        manager->rectangleImplement = b;
    }
    // Past the first requests, with every network idle and the journal empty.
    void startIdle() {
        build();
        // 70 frames at 60 Hz are about 1.17 s, enough for the initialisation and the delayed first
        // requests to have happened.
        frames(70);
        // The casts give the braced list one element type; a, b and c are pointers to three
        // different classes, from which the loop could not deduce one.
        for (FakeNetwork* n : {static_cast<FakeNetwork*>(a), static_cast<FakeNetwork*>(b), static_cast<FakeNetwork*>(c)})
            n->idle();
        journal.clear();
    }
    // Joins the names in show order, head first, as in "A2,B,C". The cast is unchecked, so each
    // entry must be a live FakeNetwork.
    std::string queueNames(const std::vector<sr::Ref<AdsImplement>>& queue) const {
        std::string out;
        for (auto& r : queue) out += (out.empty() ? "" : ",") + static_cast<FakeNetwork*>(r.get())->name;
        return out;
    }

    std::unique_ptr<sr::StoredSettings> store;
    Lines journal;
    sr::SceneObject* obj = nullptr;
    AdsManager* manager = nullptr;
    NetA* a = nullptr;
    NetB* b = nullptr;
    NetC* c = nullptr;
};

TEST_F(AdsMediationTest, EachNetworkClassIsInitialisedOnceThenTheFirstOfEachListIsAsked) {
    {
        sr::BuildScope scope;
        obj = sr::SceneObject::create("AdsManager");
        manager = obj->add<AdsManager>();
        a = network<NetA>("A");
        auto* a2 = network<NetA>("A2");  // same class as A: the same network
        b = network<NetB>("B");
        c = network<NetC>("C");
        manager->bannerImplements = {a2, a};
        manager->rectangleImplement = c;
        manager->interstitialImplements = {b, a};
        manager->rewardedImplements = {c, b};
    }
    frames(1);
    // The order follows the lists: A2 from the banners, C from the rectangle, B from the
    // interstitials. A gets no init because A2 already stands for its class, and the rewarded list
    // brings no new class.
    EXPECT_EQ(journal, (Lines{"A2: init", "C: init", "B: init"}));
    journal.clear();
    frames(70);
    // The first requests come after the first frame and in another order than the initialisation,
    // with the rectangle ahead of the banner. Each list asks its first entry and leaves the rest
    // for a failed load.
    EXPECT_EQ(journal, (Lines{"C: request rectangle", "A2: request banner", "B: request interstitial",
                              "C: request rewarded"}));
}

TEST_F(AdsMediationTest, OnlyTheFirstNetworkIsAskedAndNotWhileItIsBusy) {
    startIdle();
    a->interstitialLoaded = true;  // holding one: not asked, even though B and C are free
    a->rewardedRequested = true;
    // No load was reported to the manager, so the queue is empty and there is nothing to show. The
    // call could only lead to a request, which A's loaded flag holds back.
    manager->ShowInterstitial();
    manager->ShowRewarded(nullptr, nullptr);
    manager->ShowBanner();
    EXPECT_EQ(journal, Lines{"A: request banner"});
}

enum class Format { Banner, Interstitial, Rewarded };

struct WaterfallCase {
    const char* name;
    Format format;
    int failing;                // 0 = A, 1 = B, 2 = C, 3 = D (not listed)
    std::vector<int> busy;      // networks waiting for or holding an ad
    const char* expectedAsked;  // network asked next, "" for none
};

// Each table row gets its own fixture, so busy flags and journal entries do not carry over from
// one case to the next.
class WaterfallTest : public AdsMediationTest, public ::testing::WithParamInterface<WaterfallCase> {};

TEST_P(WaterfallTest, AFailedLoadAsksTheNextFreeNetwork) {
    const WaterfallCase& tc = GetParam();
    startIdle();
    // The positions match the numbers in failing and busy. D is added after build() and stands in
    // none of the manager's lists.
    FakeNetwork* nets[] = {a, b, c, network<NetD>("D")};
    for (int i : tc.busy) nets[i]->busy();
    FakeNetwork* failing = nets[tc.failing];
    switch (tc.format) {
        case Format::Banner: manager->BannerLoadFailed(failing); break;
        case Format::Interstitial: manager->InterstitialLoadFailed(failing); break;
        case Format::Rewarded: manager->RewardedFailed(failing); break;
    }
    const char* what = tc.format == Format::Banner ? "banner" : tc.format == Format::Interstitial ? "interstitial" : "rewarded";
    Lines expected;
    // An empty name leaves expected empty, so the comparison then demands that no network at all
    // was asked.
    if (*tc.expectedAsked) expected.push_back(std::string(tc.expectedAsked) + ": request " + what);
    EXPECT_EQ(journal, expected);
}

// The search goes forward from the failing network: when A fails and B is busy, C is asked. Banner
// and rewarded stop at the end of the list. Only the interstitial starts over after its last
// network, and it then asks A without looking at A's flags.
INSTANTIATE_TEST_SUITE_P(
    Formats, WaterfallTest,
    ::testing::Values(WaterfallCase{"BannerNext", Format::Banner, 0, {}, "B"},
                      WaterfallCase{"BannerSkipsBusy", Format::Banner, 0, {1}, "C"},
                      WaterfallCase{"BannerNoneFreeLeft", Format::Banner, 0, {1, 2}, ""},
                      WaterfallCase{"BannerNoWrap", Format::Banner, 2, {}, ""},
                      WaterfallCase{"InterstitialNext", Format::Interstitial, 1, {}, "C"},
                      WaterfallCase{"InterstitialSkipsBusy", Format::Interstitial, 0, {1}, "C"},
                      WaterfallCase{"InterstitialNoneFreeLeft", Format::Interstitial, 0, {1, 2}, ""},
                      WaterfallCase{"InterstitialLastWrapsToFirstEvenIfBusy", Format::Interstitial, 2, {0}, "A"},
                      WaterfallCase{"RewardedNext", Format::Rewarded, 0, {}, "B"},
                      WaterfallCase{"RewardedSkipsBusy", Format::Rewarded, 0, {1}, "C"},
                      WaterfallCase{"RewardedNoWrap", Format::Rewarded, 2, {}, ""},
                      WaterfallCase{"UnlistedNetworkIgnored", Format::Interstitial, 3, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsMediationTest, LoadedAdsOfThePreferredNetworkAreShownFirst) {
    startIdle();
    auto* a2 = network<NetA>("A2");
    auto* d = network<NetD>("D");
    manager->InterstitialLoaded(b);
    manager->InterstitialLoaded(c);
    manager->InterstitialLoaded(d);   // not an interstitial network: ignored
    manager->InterstitialLoaded(a2);  // A's class: the preferred network, to the head
    // B and C queue in the order they loaded and D is dropped. A2 is in no list itself but shares
    // the class of A, the first listed, so it goes to the head.
    EXPECT_EQ(queueNames(manager->interstitialQueue), "A2,B,C");
    manager->InterstitialLoaded(b);  // a fresh load of a queued network replaces its entry
    EXPECT_EQ(queueNames(manager->interstitialQueue), "A2,C,B");

    manager->RewardedLoaded(c);
    manager->RewardedLoaded(a);
    EXPECT_EQ(queueNames(manager->rewardedQueue), "A,C");
    EXPECT_TRUE(manager->IsRewardedAvailable());
    // Each show takes the head off the queue, A and then C, so two calls empty it and availability
    // turns false.
    manager->ShowRewarded(nullptr, nullptr);
    manager->ShowRewarded(nullptr, nullptr);
    EXPECT_FALSE(manager->IsRewardedAvailable());

    manager->ShowInterstitial();
    // The shown object is the one that reported the load, A2, and not the listed A of the same
    // class.
    EXPECT_EQ(journal, (Lines{"A: show rewarded", "C: show rewarded", "A2: show interstitial"}));
}

TEST_F(AdsMediationTest, ARemovedNetworkIsDroppedFromTheQueue) {
    startIdle();
    manager->InterstitialLoaded(b);
    manager->InterstitialLoaded(c);
    sr::destroy(b);
    frames(1);
    // B was at the head, so the show has to pass over its dead entry and reach C in the same call.
    manager->ShowInterstitial();
    EXPECT_EQ(journal, Lines{"C: show interstitial"});
}

TEST_F(AdsMediationTest, TheRewardAsksForTheNextVideoFirstAndRunsOnce) {
    startIdle();
    manager->RewardedLoaded(a);
    manager->ShowRewarded([&] { journal.push_back("reward"); }, nullptr);
    // A must be free when the completion arrives, or the request for the next video would be held
    // back.
    a->idle();
    manager->RewardedCompleted(a);
    manager->RewardedCompleted(a);  // a second report finds nothing to pay
    // The request stands before the reward, so the next video is already on its way when the
    // action runs. The second report adds no line: the action is used up and A is marked as
    // requested again.
    EXPECT_EQ(journal, (Lines{"A: show rewarded", "A: request rewarded", "reward"}));
    EXPECT_FALSE(manager->onRewardedCompleted);
}

TEST_F(AdsMediationTest, ARewardThatAsksForAnotherVideoKeepsTheNewAction) {
    startIdle();
    manager->RewardedLoaded(a);
    int second = 0;
    // The inner call runs while the outer action is being paid. The manager has to empty its
    // stored action before running it; clearing it afterwards would wipe out the new one. The new
    // action is kept although the queue is empty by then.
    manager->ShowRewarded([&] { manager->ShowRewarded([&] { ++second; }, nullptr); }, nullptr);
    manager->RewardedCompleted(a);
    // Stops the test here if the action is gone, since calling an empty std::function throws.
    ASSERT_TRUE(manager->onRewardedCompleted);
    manager->onRewardedCompleted();
    EXPECT_EQ(second, 1);
}

TEST_F(AdsMediationTest, NotAvailableMayAskAgainFromInsideItsOwnAction) {
    startIdle();
    a->busy();
    int calls = 0;
    // A named std::function, because a lambda held in auto could not refer to itself. With no
    // video ready each call runs the action at once, nested in the one before, and the third run
    // ends the chain: calls goes 1, 2, 3 without a frame being stepped.
    std::function<void()> again = [&] {
        if (++calls < 3) manager->ShowRewarded(nullptr, again);
    };
    manager->ShowRewarded(nullptr, again);
    EXPECT_EQ(calls, 3);
}

TEST_F(AdsMediationTest, AClosedVideoAsksForTheNextAndPaysNothing) {
    startIdle();
    int paid = 0;
    manager->RewardedLoaded(a);
    manager->ShowRewarded([&] { ++paid; }, nullptr);
    a->idle();
    // A close without a completion report is a video the player left early: the next one is
    // requested, but the reward does not run.
    manager->RewardedClosed(a);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(journal.back(), "A: request rewarded");
}

}  // namespace

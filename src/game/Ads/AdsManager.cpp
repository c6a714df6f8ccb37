#include "game/Ads/AdsManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/Ads/AdmobImplementation.h"
#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<AdsManager> AdsManager::Instance;

namespace {

using AdapterList = std::vector<sr::Ref<AdsImplement>>;

// Game time is a sum of frame times, so "5 s later" can land a hair below 5.0.
constexpr double kClockTolerance = 1e-6;

bool sameClass(const AdsImplement* a, const AdsImplement* b) { return a && b && typeid(*a) == typeid(*b); }

// Adapters are told apart by class: the place of the first element of the adapter's class, or -1.
int placeOf(const AdapterList& list, const AdsImplement* adapter) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (sameClass(list[i].get(), adapter)) return static_cast<int>(i);
    return -1;
}

bool bannerFree(AdsImplement* a) { return !a->IsBannerRequested() && !a->IsBannerLoaded(); }
bool interstitialFree(AdsImplement* a) { return !a->IsInterstitialRequested() && !a->IsInterstitialLoaded(); }
bool rewardedFree(AdsImplement* a) { return !a->IsRewardedRequested() && !a->IsRewardedLoaded(); }

// Asks the first adapter after `from` that is neither waiting for nor holding an ad.
template <class Free, class Ask>
void askNextFree(const AdapterList& list, int from, Free free, Ask ask) {
    for (std::size_t i = static_cast<std::size_t>(from + 1); i < list.size(); ++i) {
        AdsImplement* a = list[i].get();
        if (a && free(a)) {
            ask(a);
            return;
        }
    }
}

// Loaded ads of the most preferred network go first; reports from networks not in the list are
// ignored. An adapter is queued once: a fresh load replaces its earlier entry.
void enqueue(AdapterList& queue, const AdapterList& networks, AdsImplement* adapter) {
    if (!adapter || placeOf(networks, adapter) < 0) return;
    std::erase_if(queue, [&](const sr::Ref<AdsImplement>& r) { return r.get() == adapter || !r; });
    if (placeOf(networks, adapter) == 0)
        queue.insert(queue.begin(), sr::Ref<AdsImplement>(adapter));
    else
        queue.emplace_back(adapter);
}

void dropDestroyed(AdapterList& queue) {
    std::erase_if(queue, [](const sr::Ref<AdsImplement>& r) { return !r; });
}

}  // namespace

// ---- stored switch

bool AdsManager::showAds() const { return game::stored::showAdspf.read() == 1; }
void AdsManager::showAds(bool on) { game::stored::showAdspf.write(on ? 1 : 0); }

// ---- lifecycle

void AdsManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();
}

void AdsManager::onFirstFrame() {
    // A copy that is on its way out starts nothing.
    if (object()->destroyPending()) return;
    startRoutine(InitializeAdNetworks());
}

sr::Routine AdsManager::InitializeAdNetworks() {
    StartAdNetwork();
    co_await sr::nextFrame();
}

void AdsManager::StartAdNetwork() {
    AdsImplement* admob = object()->get<AdmobImplementation>();
    auto fill = [&](AdapterList& list) {
        if (list.empty() && admob) list.emplace_back(admob);
    };
    fill(bannerImplements);
    if (!rectangleImplement) rectangleImplement = admob;
    fill(interstitialImplements);
    fill(rewardedImplements);

    std::vector<AdsImplement*> distinct;
    auto collect = [&](AdsImplement* a) {
        if (!a) return;
        for (AdsImplement* d : distinct)
            if (sameClass(d, a)) return;
        distinct.push_back(a);
    };
    for (auto& a : bannerImplements) collect(a.get());
    collect(rectangleImplement.get());
    for (auto& a : interstitialImplements) collect(a.get());
    for (auto& a : rewardedImplements) collect(a.get());
    for (AdsImplement* a : distinct) a->InitializeAdNetwork();

    startRoutine(StartRequestingAds());
}

sr::Routine AdsManager::StartRequestingAds() {
    co_await sr::waitRealtime(1.0);
    if (showAds()) {
        if (AdsImplement* rect = rectangleImplement.get()) rect->RequestRectangle();
        RequestBanner();
        RequestInterstitial();
    }
    RequestRewarded();
}

// ---- requests: always the most preferred network, unless it is busy

void AdsManager::RequestBanner() {
    if (bannerImplements.empty()) return;
    AdsImplement* first = bannerImplements.front().get();
    if (first && bannerFree(first)) first->RequestBanner();
}

void AdsManager::RequestInterstitial() {
    if (interstitialImplements.empty()) return;
    AdsImplement* first = interstitialImplements.front().get();
    if (first && interstitialFree(first)) first->RequestInterstitial();
}

void AdsManager::RequestRewarded() {
    if (rewardedImplements.empty()) return;
    AdsImplement* first = rewardedImplements.front().get();
    if (first && rewardedFree(first)) first->RequestRewarded();
}

// ---- banner and rectangle: never visible together

void AdsManager::ShowBanner() {
    AdsImplement* ready = bannerReadyImplement.get();
    if (ready && showAds()) {
        HideRectangle();
        ready->ShowBanner();
    } else {
        RequestBanner();
    }
}

void AdsManager::HideBanner() {
    if (AdsImplement* ready = bannerReadyImplement.get()) ready->HideBanner();
}

void AdsManager::DestroyBanner() {
    if (AdsImplement* ready = bannerReadyImplement.get()) ready->DestroyBanner();
}

void AdsManager::ShowRectangle() {
    AdsImplement* rect = rectangleImplement.get();
    if (rect && showAds()) {
        HideBanner();
        rect->ShowRectangle();
    }
}

void AdsManager::HideRectangle() {
    if (AdsImplement* rect = rectangleImplement.get()) rect->HideRectangle();
}

void AdsManager::DestroyRectangle() {
    if (AdsImplement* rect = rectangleImplement.get()) rect->DestroyRectangle();
}

// ---- interstitials

void AdsManager::ShowInterstitial() {
    dropDestroyed(interstitialQueue);
    if (interstitialQueue.empty()) {
        RequestInterstitial();
        return;
    }
    if (timeInterstitialShown >= 0 &&
        sr::Time::time() - timeInterstitialShown < kInterstitialInterval - kClockTolerance)
        return;
    ShowInterstitialWorker();
}

void AdsManager::ShowInterstitialWorker() {
    AdsImplement* next = interstitialQueue.front().get();
    interstitialQueue.erase(interstitialQueue.begin());
    timeInterstitialShown = sr::Time::time();
    next->ShowInterstitial();
}

// ---- rewarded

void AdsManager::ShowRewarded(AdsAction rewardedCompleted, AdsAction rewardedNotAvailable) {
    onRewardedCompleted = rewardedCompleted;
    onRewardedNotAvailable = rewardedNotAvailable;

    // Inside an editor no ads are served, so the reward is granted at once. Our desktop and
    // development builds are devices (isEditor() is false there): they go through the network.
    if (sr::Application::isEditor()) {
        if (rewardedCompleted) rewardedCompleted();
        return;
    }

    dropDestroyed(rewardedQueue);
    if (!rewardedQueue.empty()) {
        AdsImplement* next = rewardedQueue.front().get();
        rewardedQueue.erase(rewardedQueue.begin());
        next->ShowRewarded();
        return;
    }
    RequestRewarded();
    // Run the caller's copy: the action may ask for another video and replace the stored one.
    if (rewardedNotAvailable) rewardedNotAvailable();
}

bool AdsManager::IsRewardedAvailable() const {
    return std::any_of(rewardedQueue.begin(), rewardedQueue.end(), [](auto& r) { return static_cast<bool>(r); });
}

// ---- reports from the adapters

void AdsManager::BannerLoaded(AdsImplement* adapter) { bannerReadyImplement = adapter; }

void AdsManager::BannerLoadFailed(AdsImplement* adapter) {
    int place = placeOf(bannerImplements, adapter);
    if (place < 0) return;
    askNextFree(bannerImplements, place, bannerFree, [](AdsImplement* a) { a->RequestBanner(); });
}

void AdsManager::InterstitialLoaded(AdsImplement* adapter) { enqueue(interstitialQueue, interstitialImplements, adapter); }

void AdsManager::InterstitialLoadFailed(AdsImplement* adapter) {
    int place = placeOf(interstitialImplements, adapter);
    if (place < 0) return;
    if (place == static_cast<int>(interstitialImplements.size()) - 1) {
        // The last network failed: start the round again with the first, whatever its state.
        if (AdsImplement* first = interstitialImplements.front().get()) first->RequestInterstitial();
        return;
    }
    askNextFree(interstitialImplements, place, interstitialFree, [](AdsImplement* a) { a->RequestInterstitial(); });
}

void AdsManager::InterstitialCompleted() { RequestInterstitial(); }

void AdsManager::RewardedLoaded(AdsImplement* adapter) { enqueue(rewardedQueue, rewardedImplements, adapter); }

void AdsManager::RewardedFailed(AdsImplement* adapter) {
    int place = placeOf(rewardedImplements, adapter);
    if (place < 0) return;
    askNextFree(rewardedImplements, place, rewardedFree, [](AdsImplement* a) { a->RequestRewarded(); });
}

void AdsManager::RewardedCompleted(AdsImplement*) {
    RequestRewarded();
    // Cleared before it runs: the reward may itself ask for the next video and store a new action.
    AdsAction reward = std::move(onRewardedCompleted);
    onRewardedCompleted = nullptr;
    if (reward) reward();
}

void AdsManager::RewardedClosed(AdsImplement*) { RequestRewarded(); }

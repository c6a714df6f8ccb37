/*
 * Simulates an ad server in memory: each handle has a slot whose stage runs from idle through
 * loading to loaded, and for full-screen ads on to showing and back to idle. Calls such as load
 * and show change the slot at once, while everything that depends on elapsed time happens in
 * update, which must run every frame for loads to be answered and full-screen ads to become
 * closable. Results leave through the post helpers, and each step is also appended to the records.
 * A front end draws from visibleAds and reports the player's close through closeAd.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/MobileAds.h"
#include "engine/core/FloatText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace sr::ads {
namespace {

// Frame times summed in floating point land a hair short of round numbers.
constexpr double kEpsilon = 1e-6;
constexpr const char* kNoNetwork = "Network error: no internet connection";

bool offline() { return Application::internetReachability() == Reachability::NotReachable; }

std::optional<double> parseNumber(std::string_view text) {
    return FloatText::parseDouble(text);
}

}  // namespace

// Zero passes, and such a load is answered by the next update. On failure the text is quoted in
// error; on success error is left untouched.
std::optional<double> SimulatedAdNetwork::parseLatency(std::string_view text, std::string& error) {
    auto v = parseNumber(text);
    if (!v || *v < 0) {
        error = "--ad-latency expects seconds (0 or more), got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return v;
}

std::optional<double> SimulatedAdNetwork::parseFill(std::string_view text, std::string& error) {
    auto v = parseNumber(text);
    if (!v || *v < 0 || *v > 1) {
        error = "--ad-fill expects a probability from 0 to 1, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return v;
}

void SimulatedAdNetwork::record(const Slot& s, std::string event) {
    records_.push_back({Time::realtime(), s.unit.kind, s.unit.adUnitId, std::move(event)});
}

bool SimulatedAdNetwork::fullScreen(const Slot& s) const {
    return s.unit.kind == AdKind::Interstitial || s.unit.kind == AdKind::Rewarded;
}

// The counter grows with every appearance, so a view that is hidden and shown again sorts after
// everything already on screen.
void SimulatedAdNetwork::appear(Slot& s, double now) {
    s.shownAt = now;
    s.order = ++appeared_;
}

// Calls done before returning, so the caller must be ready for it to run inside this call; an
// empty function is skipped.
void SimulatedAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    initialized_ = true;
    if (done) done(InitializationStatus{true, "simulated network ready"});
}

void SimulatedAdNetwork::setRequestConfiguration(const RequestConfiguration&) {}

// Creating under a handle already in use replaces its slot, dropping any load in progress and the
// hidden flag.
void SimulatedAdNetwork::create(AdHandle handle, const AdUnit& unit) {
    Slot& s = slots_[handle];
    s = Slot{unit};
    record(s, "create");
}

// An unknown handle is ignored without an event. Otherwise the call ends in an immediate failure
// or in the loading stage, which update resolves later.
void SimulatedAdNetwork::load(AdHandle handle, const AdRequest&) {
    auto it = slots_.find(handle);
    if (it == slots_.end()) return;
    Slot& s = it->second;
    record(s, "load");
    if (s.stage == Stage::Showing) {  // the ad on screen is not replaced under the player
        record(s, "failed to load: the ad is showing");
        postFailedToLoad(handle, "The ad is showing");
        return;
    }
    if (!s.unit.size.valid()) {
        s.stage = Stage::Idle;
        record(s, "failed to load: invalid ad size");
        postFailedToLoad(handle, "Invalid ad size " + s.unit.size.toString());
        return;
    }
    // A request that cannot leave the machine fails at once, as a real SDK's does.
    if (offline()) {
        s.stage = Stage::Idle;
        record(s, "failed to load: no network");
        postFailedToLoad(handle, kNoNetwork);
        return;
    }
    // Loading again restarts the wait. A view that was already loaded leaves visibleAds until the
    // new answer arrives, and stays out if that load fails.
    s.stage = Stage::Loading;
    s.loadStarted = Time::realtime();
}

void SimulatedAdNetwork::show(AdHandle handle) {
    auto it = slots_.find(handle);
    if (it == slots_.end()) return;
    Slot& s = it->second;
    record(s, "show");
    if (!fullScreen(s)) {
        // Only a loaded view coming out of hiding appears here; showing one already visible keeps
        // its place in the order. A view still loading just loses its hidden flag and appears when
        // update fills it.
        if (s.hidden && s.stage == Stage::Loaded) appear(s, Time::realtime());
        s.hidden = false;
        return;
    }
    std::string refusal;
    if (s.stage != Stage::Loaded)
        refusal = "The ad is not loaded";
    else if (std::any_of(slots_.begin(), slots_.end(),
                         [&](auto& kv) { return fullScreen(kv.second) && kv.second.stage == Stage::Showing; }))
        refusal = "Another full-screen ad is showing";
    // A refusal leaves the stage alone, so an ad refused because another was showing is still
    // loaded and can be shown later.
    if (!refusal.empty()) {
        record(s, "failed to show: " + refusal);
        postFailedToShow(handle, refusal);
        return;
    }
    s.stage = Stage::Showing;
    // The slot is reused across loads, so flags left from the previous showing must be cleared or
    // the ad could be closed at once and never grant its reward.
    s.closable = false;
    s.rewardEarned = false;
    appear(s, Time::realtime());
    record(s, "opened");
    postOpening(handle);
}

void SimulatedAdNetwork::hide(AdHandle handle) {
    auto it = slots_.find(handle);
    if (it == slots_.end() || fullScreen(it->second)) return;
    record(it->second, "hide");
    // The stage is untouched: a hidden view stays loaded, and one still loading completes and
    // reports it without appearing.
    it->second.hidden = true;
}

void SimulatedAdNetwork::destroy(AdHandle handle) {
    auto it = slots_.find(handle);
    if (it == slots_.end()) return;
    record(it->second, "destroy");
    // A load still in progress ends here without an answer.
    slots_.erase(it);
}

void SimulatedAdNetwork::close(AdHandle handle, Slot& s) {
    s.stage = Stage::Idle;  // used up: a new load is needed
    record(s, "closed");
    postClosed(handle);
}

// Also returns false for an unknown handle, a view, or an ad that is not showing.
bool SimulatedAdNetwork::closeAd(AdHandle id) {
    auto it = slots_.find(id);
    if (it == slots_.end() || !fullScreen(it->second) || it->second.stage != Stage::Showing || !it->second.closable)
        return false;
    close(id, it->second);
    return true;
}

// Walks the slots while answers are only queued, so no handler can create or destroy an ad and
// change the map during the loop.
void SimulatedAdNetwork::update(double realtime) {
    now_ = realtime;
    for (auto& [handle, s] : slots_) {
        // With a latency of 1.0, an elapsed time of 0.9999995 already counts, because the
        // tolerance lifts it past the limit.
        if (s.stage == Stage::Loading && realtime - s.loadStarted + kEpsilon >= settings_.latency) {
            if (offline()) {  // the network went away while the answer was on its way
                s.stage = Stage::Idle;
                record(s, "failed to load: no network");
                postFailedToLoad(handle, kNoNetwork);
                continue;
            }
            // No draw at the ends of the range, so default runs leave the game's random sequence alone.
            bool filled = settings_.fill >= 1 ? true
                          : settings_.fill <= 0 ? false
                                                : Random::value() < static_cast<float>(settings_.fill);
            if (filled) {
                s.stage = Stage::Loaded;
                if (!fullScreen(s) && !s.hidden) appear(s, realtime);
                record(s, "loaded");
                postLoaded(handle);
            } else {
                s.stage = Stage::Idle;
                record(s, "failed to load: no fill");
                postFailedToLoad(handle, "No fill");
            }
        } else if (s.stage == Stage::Showing) {
            double elapsed = realtime - s.shownAt + kEpsilon;
            if (s.unit.kind == AdKind::Interstitial && !s.closable && elapsed >= settings_.interstitialCloseDelay) {
                s.closable = true;
                record(s, "closable");
            }
            // A rewarded ad becomes closable only together with its reward, so it cannot be closed
            // before the reward is earned.
            if (s.unit.kind == AdKind::Rewarded && !s.rewardEarned && elapsed >= settings_.rewardedDuration) {
                s.rewardEarned = true;
                s.closable = true;
                record(s, "reward " + settings_.reward.type);
                postEarnedReward(handle, settings_.reward);
                record(s, "closable");
            }
            // Runs after the reward step, so in the same update the reward is posted before the
            // close.
            if (settings_.autoClose && s.closable) close(handle, s);
        }
    }
}

std::vector<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::visibleAds() const {
    std::vector<std::pair<long, ShownAd>> out;
    const ScreenMetrics& screen = MobileAds::screen();
    for (const auto& [handle, s] : slots_) {
        bool visible = fullScreen(s) ? s.stage == Stage::Showing : s.stage == Stage::Loaded && !s.hidden;
        if (!visible) continue;
        ShownAd a;
        a.id = handle;
        a.kind = s.unit.kind;
        a.adUnitId = s.unit.adUnitId;
        a.position = s.unit.position;
        a.offset = s.unit.offset;
        if (fullScreen(s)) {
            // A scale of zero or less counts as 1 to avoid dividing by it. For example, 1280 by
            // 720 pixels at scale 2 give 640 by 360.
            float scale = screen.scale > 0 ? screen.scale : 1.0f;
            a.size = {static_cast<int>(screen.widthPx / scale), static_cast<int>(screen.heightPx / scale)};
        } else {
            a.size = s.unit.size.resolve(screen);
        }
        a.realtimeShown = s.shownAt;
        a.closable = s.closable;
        a.rewardEarned = s.rewardEarned;
        // Measured against the last update's time: shown at 10 with a duration of 5, the countdown
        // reads 3 when that time is 12, and it stops at 0.
        if (s.unit.kind == AdKind::Rewarded)
            a.countdown = std::max(0.0, settings_.rewardedDuration - (now_ - s.shownAt));
        out.emplace_back(s.order, std::move(a));
    }
    // The map iterates by handle, so sorting by appearance is what puts the latest ad last.
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<ShownAd> ads;
    for (auto& [order, a] : out) ads.push_back(std::move(a));
    return ads;
}

}  // namespace sr::ads

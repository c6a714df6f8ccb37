/*
 * Connects ad objects to an ad network through an event queue. An ad object enrols under a handle
 * and calls its network with it; the network answers by posting events, and pump() ticks the
 * networks and delivers the queued events to the objects still registered, whose handlers then
 * run. Banner views also claim screen space: whatever may change their place or visibility calls
 * placeViews(), which hands the UI a fresh list of reserved rectangles. The configuration, screen
 * and queue are process-wide state that reset() clears, while the registry of live objects is kept
 * apart.
 */
#include "engine/platform/MobileAds.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/UiScreen.h"

namespace sr::ads {
namespace {

struct State {
    std::shared_ptr<AdNetwork> network;
    RequestConfiguration configuration;
    ScreenMetrics screen;
    bool initializeCalled = false;
    std::deque<QueuedAdEvent> queue;
};

State& state() {
    static State s;
    return s;
}

// Live ad objects by handle. Not part of State: objects outlive reset() and unregister themselves.
std::map<AdHandle, AdObject*>& registry() {
    static std::map<AdHandle, AdObject*> r;
    return r;
}
// Starts at 1 because handle 0 marks an event that carries a call instead of belonging to an ad.
AdHandle g_nextHandle = 1;

void ensurePump() {
    if (Engine::exists()) Engine::current().system<MobileAds>();
}

}  // namespace

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Rectangle: return "rectangle";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
        case AdPosition::Custom: return "Custom";
    }
    return "?";
}

// Works in pixels from the top left corner, y downwards. A 320x50 dp view at Bottom on a 1080x1920
// px screen of scale 3 is 960x150 px and covers (60, 1770) to (1020, 1920).
ViewPlacement placeView(AdPosition position, glm::ivec2 offsetDp, glm::ivec2 sizeDp, const ScreenMetrics& screen) {
    // A scale that is not set or is negative counts as 1, so the view does not collapse to
    // nothing.
    const float dp = screen.scale > 0 ? screen.scale : 1.0f;
    const glm::vec2 s = glm::vec2(sizeDp) * dp;
    const float w = static_cast<float>(screen.widthPx), h = static_cast<float>(screen.heightPx);
    glm::vec2 at{0};
    switch (position) {
        case AdPosition::Top: at = {(w - s.x) / 2, 0}; break;
        case AdPosition::Bottom: at = {(w - s.x) / 2, h - s.y}; break;
        case AdPosition::TopLeft: at = {0, 0}; break;
        case AdPosition::TopRight: at = {w - s.x, 0}; break;
        case AdPosition::BottomLeft: at = {0, h - s.y}; break;
        case AdPosition::BottomRight: at = {w - s.x, h - s.y}; break;
        case AdPosition::Center: at = {(w - s.x) / 2, (h - s.y) / 2}; break;
        // The offset is used for this position only, and is in dp like the size.
        case AdPosition::Custom: at = glm::vec2(offsetDp) * dp; break;
    }
    return {at, at + s};
}

// ---- AdSize

const AdSize AdSize::Banner{320, 50, false};
const AdSize AdSize::SmartBanner{AdSize::FullWidth, AdSize::AutoHeight, false};
const AdSize AdSize::MediumRectangle{300, 250, false};

AdSize AdSize::anchoredAdaptive(int width) {
    // An eighth of the width, held to 50..90: 320 gives 40 and so 50, 480 gives 60, 800 gives 100
    // and so 90.
    if (width <= 0) return AdSize{0, 0, true};
    // Taller on wide screens, within the usual strip heights.
    return AdSize{width, std::clamp(width / 8, 50, 90), true};
}

// Turns the FullWidth and AutoHeight markers into dp for this screen; other values pass through.
// At 1080x1920 px and scale 3 the screen is 360x640 dp, so SmartBanner becomes 360x50.
glm::ivec2 AdSize::resolve(const ScreenMetrics& screen) const {
    float scale = screen.scale > 0 ? screen.scale : 1.0f;
    int screenW = static_cast<int>(screen.widthPx / scale);
    int screenH = static_cast<int>(screen.heightPx / scale);
    int w = width == FullWidth ? screenW : width;
    int h = height;
    if (h == AutoHeight) h = screenH <= 400 ? 32 : screenH <= 720 ? 50 : 90;
    return {w, h};
}

std::string AdSize::toString() const {
    std::string w = width == FullWidth ? "full" : std::to_string(width);
    std::string h = height == AutoHeight ? "auto" : std::to_string(height);
    return (adaptive ? "adaptive " : "") + w + "x" + h;
}

// ---- AdNetwork

void AdNetwork::postLoaded(AdHandle h) { MobileAds::post({h, AdEventType::Loaded}); }
void AdNetwork::postFailedToLoad(AdHandle h, std::string message) {
    MobileAds::post({h, AdEventType::FailedToLoad, std::move(message)});
}
void AdNetwork::postOpening(AdHandle h) { MobileAds::post({h, AdEventType::Opening}); }
void AdNetwork::postClosed(AdHandle h) { MobileAds::post({h, AdEventType::Closed}); }
void AdNetwork::postFailedToShow(AdHandle h, std::string message) {
    MobileAds::post({h, AdEventType::FailedToShow, std::move(message)});
}
void AdNetwork::postEarnedReward(AdHandle h, Reward reward) {
    QueuedAdEvent e{h, AdEventType::EarnedReward};
    e.reward = std::move(reward);
    MobileAds::post(std::move(e));
}
void AdNetwork::postPaid(AdHandle h, AdValue value) {
    QueuedAdEvent e{h, AdEventType::Paid};
    e.value = std::move(value);
    MobileAds::post(std::move(e));
}

// ---- AdObject and its kinds

AdObject::AdObject(AdUnit unit) : network_(MobileAds::network()), unit_(std::move(unit)) {
    // The handle has to exist before create(), as it is how the network names this ad in its
    // events. The network was picked above and is kept for the object's life, so a later
    // setNetwork() affects only ads made after it.
    handle_ = MobileAds::enroll(this);
    ensurePump();
    network_->create(handle_, unit_);
}

AdObject::~AdObject() { destroy(); }

void AdObject::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    // Withdrawn before the layout below, so the view no longer reserves space. Events still queued
    // for this handle find no object in pump() and are dropped.
    MobileAds::withdraw(handle_);
    network_->destroy(handle_);
    MobileAds::placeViews();
}

void AdObject::load(const AdRequest& request) {
    if (destroyed_) return;
    // A reload makes the ad not ready again until the network posts Loaded.
    loaded_ = false;
    network_->load(handle_, request);
    MobileAds::placeViews();
}

void AdObject::deliver(const QueuedAdEvent& e) {
    // The screen is laid out anew before the handlers run: one may hide the view at once.
    switch (e.type) {
        case AdEventType::Loaded:
            loaded_ = true;
            MobileAds::placeViews();
            onAdLoaded.emit();
            return;
        case AdEventType::FailedToLoad:
            loaded_ = false;
            MobileAds::placeViews();
            onAdFailedToLoad.emit(e.message);
            return;
        case AdEventType::Opening: onAdOpening.emit(); return;
        case AdEventType::Closed: onAdClosed.emit(); return;
        case AdEventType::Paid: onPaidEvent.emit(e.value); return;
        // FullScreenAd and RewardedAd catch these in their own deliver() before passing the rest
        // down to this one.
        case AdEventType::FailedToShow:
        case AdEventType::EarnedReward: return;  // not raised for this kind
    }
}

namespace {
AdUnit bannerUnit(std::string id, AdSize size, AdPosition position, glm::ivec2 offset) {
    // The size alone decides the kind: one equal to MediumRectangle is a Rectangle, any other a
    // Banner.
    AdKind kind = size == AdSize::MediumRectangle ? AdKind::Rectangle : AdKind::Banner;
    return AdUnit{kind, std::move(id), size, position, offset};
}
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(bannerUnit(std::move(adUnitId), size, position, {0, 0})) {}
BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : AdObject(bannerUnit(std::move(adUnitId), size, AdPosition::Custom, {x, y})) {}

void BannerView::show() {
    if (destroyed()) return;
    hidden_ = false;
    network_->show(handle());
    MobileAds::placeViews();
}
void BannerView::hide() {
    if (destroyed()) return;
    hidden_ = true;
    network_->hide(handle());
    MobileAds::placeViews();
}

void FullScreenAd::show() {
    if (destroyed()) return;
    loaded_ = false;  // an ad is shown once
    network_->show(handle());
}

void FullScreenAd::deliver(const QueuedAdEvent& e) {
    if (e.type == AdEventType::FailedToShow) {
        onAdFailedToShow.emit(e.message);
        return;
    }
    AdObject::deliver(e);
}

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(AdUnit{AdKind::Interstitial, std::move(adUnitId), AdSize{AdSize::FullWidth, 0}, AdPosition::Center}) {}

RewardedAd::RewardedAd(std::string adUnitId)
    : FullScreenAd(AdUnit{AdKind::Rewarded, std::move(adUnitId), AdSize{AdSize::FullWidth, 0}, AdPosition::Center}) {}

// Takes the reward event and hands the rest down the chain, FullScreenAd first and then AdObject.
void RewardedAd::deliver(const QueuedAdEvent& e) {
    if (e.type == AdEventType::EarnedReward) {
        onUserEarnedReward.emit(e.reward);
        return;
    }
    FullScreenAd::deliver(e);
}

// ---- MobileAds

void MobileAds::initialize(std::function<void(const InitializationStatus&)> done) {
    state().initializeCalled = true;
    ensurePump();
    // The network's answer is wrapped in an event with handle 0, so done runs from pump() like the
    // ad handlers, whenever the network calls back. The status is copied because the reference may
    // not outlive the callback.
    network()->initialize([done = std::move(done)](const InitializationStatus& status) {
        QueuedAdEvent e;
        e.call = [done, status] {
            if (done) done(status);
        };
        MobileAds::post(std::move(e));
    });
}

bool MobileAds::initializeCalled() { return state().initializeCalled; }

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    state().configuration = configuration;
    network()->setRequestConfiguration(configuration);
}
const RequestConfiguration& MobileAds::requestConfiguration() { return state().configuration; }

// A null pointer brings back the simulated network, which network() creates on its next call.
void MobileAds::setNetwork(std::shared_ptr<AdNetwork> network) { state().network = std::move(network); }
std::shared_ptr<AdNetwork> MobileAds::network() {
    if (!state().network) state().network = std::make_shared<SimulatedAdNetwork>();
    return state().network;
}

void MobileAds::setScreen(const ScreenMetrics& screen) {
    state().screen = screen;
    // Sizes and positions both depend on the metrics, so the reserved areas must be worked out
    // again.
    placeViews();
}
const ScreenMetrics& MobileAds::screen() { return state().screen; }

void MobileAds::post(QueuedAdEvent e) { state().queue.push_back(std::move(e)); }
std::size_t MobileAds::queuedEvents() { return state().queue.size(); }

void MobileAds::pump() {
    // Every network that serves a live ad ticks once, the chosen one included.
    std::vector<AdNetwork*> networks;
    // Reads the field rather than calling network(), which would create a simulated network just
    // by pumping.
    if (state().network) networks.push_back(state().network.get());
    // The networks are gathered first and ticked after the loop, so ads created or destroyed
    // during an update do not disturb this walk over the registry.
    for (auto& [h, obj] : registry())
        if (std::find(networks.begin(), networks.end(), obj->network_.get()) == networks.end())
            networks.push_back(obj->network_.get());
    for (AdNetwork* n : networks) n->update(Time::realtime());

    std::deque<QueuedAdEvent> batch;
    // Takes what is queued so far, including events the updates above have just posted. Events
    // posted by the handlers below go into the emptied queue and wait for the next pump(), so a
    // handler that loads again cannot keep this loop running or invalidate it.
    batch.swap(state().queue);
    for (auto& e : batch) {
        if (e.handle == 0) {
            if (e.call) e.call();
            continue;
        }
        // Looked up for each event in turn, since a handler earlier in the batch may have
        // destroyed the ad.
        auto it = registry().find(e.handle);
        if (it == registry().end()) continue;  // the ad was destroyed meanwhile
        it->second->deliver(e);
    }
}

void MobileAds::reset() {
    // Live ads stay registered with the network they were made with, and the handle counter goes
    // on. The layout is then redone with the default screen metrics.
    state() = State{};
    placeViews();
}

// Builds the whole list anew and replaces the old one, so a view that was hidden or destroyed
// frees its space by being absent. Full-screen ads fail the cast and reserve nothing.
void MobileAds::placeViews() {
    const ScreenMetrics& screen = state().screen;
    std::vector<Rect> taken;
    for (const auto& [handle, object] : registry()) {
        const auto* view = dynamic_cast<const BannerView*>(object);
        if (!view || !view->onScreen()) continue;
        const AdUnit& u = view->unit();
        const ViewPlacement p = placeView(u.position, u.offset, u.size.resolve(screen), screen);
        taken.push_back({p.min, p.max});
    }
    UiScreen::setReservedPixels(std::move(taken));
}

MobileAds::~MobileAds() {
    // Events of an engine that has gone belong to nobody.
    state().queue.clear();
}

AdHandle MobileAds::enroll(AdObject* object) {
    // Handles count up and are not reused, so a late event for a destroyed ad cannot reach a newer
    // one.
    AdHandle h = g_nextHandle++;
    registry()[h] = object;
    return h;
}

void MobileAds::withdraw(AdHandle handle) { registry().erase(handle); }

}  // namespace sr::ads

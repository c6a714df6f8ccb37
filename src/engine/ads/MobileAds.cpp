/*
 * Holds the state shared by all ads: the chosen network, the screen metrics, the event queue and a
 * registry from handle to live object. Networks post events at any time, and pump() ticks the
 * networks and then delivers what is queued, looking up each handle as it goes. Changes to a view
 * or the screen lead to placeViews(), which tells the UI which rectangles are taken.
 */
#include "engine/ads/MobileAds.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "engine/ads/AdObject.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/ViewPlacement.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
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
// Starts at 1 because pump() treats handle 0 as an event that carries a call instead of an ad.
// Handles are not reused, so a late event can't reach a newer ad.
AdHandle g_nextHandle = 1;

// Asks the current engine for its MobileAds system. Without an engine nothing happens, and posted
// events wait in the queue.
void ensurePump() {
    if (Engine::exists()) Engine::current().system<MobileAds>();
}

}  // namespace

void MobileAds::initialize(std::function<void(const InitializationStatus&)> done) {
    state().initializeCalled = true;
    ensurePump();
    // The network's answer is wrapped in a queued call, so done runs from pump() even if the
    // network answers at once. The status is copied because the reference may not outlive the
    // callback.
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

void MobileAds::setNetwork(std::shared_ptr<AdNetwork> network) { state().network = std::move(network); }
std::shared_ptr<AdNetwork> MobileAds::network() {
    // Created on first use, so a network set before any ad or initialisation call is used instead
    // of the simulated one.
    if (!state().network) state().network = std::make_shared<SimulatedAdNetwork>();
    return state().network;
}

void MobileAds::setScreen(const ScreenMetrics& screen) {
    state().screen = screen;
    placeViews();
}
const ScreenMetrics& MobileAds::screen() { return state().screen; }

void MobileAds::post(QueuedAdEvent e) { state().queue.push_back(std::move(e)); }
std::size_t MobileAds::queuedEvents() { return state().queue.size(); }

void MobileAds::pump() {
    // Every network that serves a live ad ticks once, the chosen one included.
    std::vector<AdNetwork*> networks;
    // Ads keep the network they were created with, so replaced networks must still be ticked; the
    // search stops one shared by several ads from ticking twice.
    if (state().network) networks.push_back(state().network.get());
    for (auto& [h, obj] : registry())
        if (std::find(networks.begin(), networks.end(), obj->network_.get()) == networks.end())
            networks.push_back(obj->network_.get());
    for (AdNetwork* n : networks) n->update(Time::realtime());

    std::deque<QueuedAdEvent> batch;
    // Swapping the queue out keeps the loop valid when a handler posts. Such events land in the
    // new queue and wait for the next pump(), while those posted by the updates above go out now.
    batch.swap(state().queue);
    for (auto& e : batch) {
        if (e.handle == 0) {
            if (e.call) e.call();
            continue;
        }
        // Looked up anew for each event, since an earlier handler in this batch may have destroyed
        // the ad.
        auto it = registry().find(e.handle);
        if (it == registry().end()) continue;  // the ad was destroyed meanwhile
        it->second->deliver(e);
    }
}

void MobileAds::reset() {
    // Live ads stay registered with their own networks; only the shared choice, settings, screen
    // and queued events go. Views are then placed again using the default metrics.
    state() = State{};
    placeViews();
}

// Rebuilds the whole list from the registry on each call, so a view that was hidden, reloaded or
// withdrawn frees its space simply by not being added. With no view on screen, the UI receives an
// empty list.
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
    AdHandle h = g_nextHandle++;
    registry()[h] = object;
    ensurePump();  // the new ad's events need the frame's delivery
    return h;
}

void MobileAds::withdraw(AdHandle handle) { registry().erase(handle); }

}  // namespace sr::ads

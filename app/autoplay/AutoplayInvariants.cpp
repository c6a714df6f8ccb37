#include "autoplay/AutoplayInvariants.h"

#include <set>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/Vehicle.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/State/Ledger.h"
#include "game/State/StoredRamp.h"

namespace sr::app {
namespace {

// A client this close to a ramp's client spot is there (or headed there), in meters.
constexpr float kSpotReach = 0.75f;
constexpr float kStillMoves = 0.05f;

std::int64_t storedCoins() {
    if (auto* data = AppDataManager::Instance.get()) return data->COINS();
    return StoredSettings::current().getInt("COINS", 50000);
}

// The digits of a label ("50,500" reads 50500); false when it holds none.
bool labelNumber(const std::string& text, std::int64_t& out) {
    out = 0;
    bool any = false, negative = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out = out * 10 + (c - '0');
            any = true;
        } else if (c == '-' && !any) {
            negative = true;
        }
    }
    if (negative) out = -out;
    return any;
}


glm::vec3 spotOf(const RampHandler& r) {
    if (SceneObject* spot = r.clientPostion.get()) return spot->transform().position();
    return r.object()->transform().position();
}

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void AutoplayInvariants::rescan() {
    // Ramps and clients come and go with objects: a full search of the scene only when the
    // number of objects changed, and once a second in case one came as another went.
    const Scene& scene = Scene::current();
    const double now = Time::realtime();
    if (scene.objects().size() == scannedCount_ && scene.name() == scannedScene_ && now - scannedAt_ < 1.0) return;
    scannedCount_ = scene.objects().size();
    scannedScene_ = scene.name();
    scannedAt_ = now;
    ramps_.clear();
    clientObjects_.clear();
    for (RampHandler* r : scene.findComponents<RampHandler>()) ramps_.emplace_back(r);
    for (const auto& o : scene.objects())
        if (o->compareTag("Client")) clientObjects_.emplace_back(o.get());
}

std::vector<RampHandler*> AutoplayInvariants::sceneRamps() const {
    std::vector<RampHandler*> out;
    for (const auto& r : ramps_)
        if (RampHandler* h = r.get(); h && h->object()->activeInScene()) out.push_back(h);
    return out;
}

std::string AutoplayInvariants::check(double playSeconds) {
    rescan();
    for (std::string broken : {balance(), ledger(), ramps(), clients(), panel(playSeconds), sales()})
        if (!broken.empty()) return broken;
    return "";
}

std::string AutoplayInvariants::balance() const {
    Screen_GameplayHUD* hud = Screen_GameplayHUD::Instance.get();
    TextLabel* label = hud ? hud->text_totalCash.get() : nullptr;
    if (!label || !label->object()->activeInScene() || hud->isCounting()) return "";
    std::int64_t shown = 0;
    if (!labelNumber(label->text, shown)) return "the HUD's balance shows no number (\"" + label->text + "\")";
    const std::int64_t stored = storedCoins();
    if (shown == stored) return "";
    return "the HUD's balance shows " + std::to_string(shown) + " but " + std::to_string(stored) + " is stored";
}

std::string AutoplayInvariants::ledger() const {
    const std::string broken = Ledger::imbalance(StoredSettings::current());
    return broken.empty() ? "" : "the ledger does not add up: " + broken;
}

std::string AutoplayInvariants::ramps() {
    std::set<const void*> present;
    for (RampHandler* r : sceneRamps()) {
        present.insert(r);
        const StoredRamp stored(r->RampID);
        const float sale = stored.salePrice();
        const float offer = stored.offerPrice();
        const bool free = r->canClientMakeOffer;
        // An open offer kept in the save comes back with the rebuilt ramp, which has had no
        // client yet: until it is answered that is the offer-open state too.
        auto restored = restoredOffers_.find(r);
        if (!seenRamps_.count(r)) {
            seenRamps_.insert(r);
            if (offer > 0) restoredOffers_[r] = offer;
        } else if (restored != restoredOffers_.end() && restored->second != offer) {
            restoredOffers_.erase(restored);
        }
        const bool kept = restoredOffers_.count(r) && sale > 0;
        const bool valid = (sale == 0 && offer == 0 && free) || (sale > 0 && offer == 0) ||
                           (sale > 0 && offer > 0 && (!free || kept));
        if (valid) continue;
        return r->object()->name() + " is in no trade state: sale price " + std::to_string(sale) + ", offer " +
               std::to_string(offer) + ", " + (free ? "free for a client" : "client assigned");
    }
    for (auto it = seenRamps_.begin(); it != seenRamps_.end();) {
        if (present.count(*it)) {
            ++it;
            continue;
        }
        restoredOffers_.erase(*it);
        it = seenRamps_.erase(it);
    }
    return "";
}

std::string AutoplayInvariants::clients() {
    const double now = Time::time();
    const std::vector<RampHandler*> ramps = sceneRamps();
    std::map<const RampHandler*, int> headedFor;
    std::set<const void*> present;
    for (const auto& ref : clientObjects_) {
        SceneObject* c = ref.get();
        if (!c || !c->activeInScene()) continue;
        present.insert(c);
        const glm::vec3 at = c->transform().position();
        bool atSpot = false;
        const NavAgent* agent = c->get<NavAgent>();
        // A client is headed for the ramp whose spot its destination is: its own ramp's when the
        // destination is that ramp's spot (two ramps turned toward each other may share one spot,
        // which placement allows), else the nearest spot's ramp.
        const RampHandler* headed = nullptr;
        float nearest = kSpotReach;
        for (const RampHandler* r : ramps) {
            const glm::vec3 spot = spotOf(*r);
            if (flatDistance(at, spot) < kSpotReach) atSpot = true;
            if (!agent || !agent->hasDestination()) continue;
            if (const float d = flatDistance(agent->destination(), spot); d < nearest) {
                nearest = d;
                headed = r;
            }
        }
        const auto* visit = c->get<ClientController>();
        if (const RampHandler* own = visit ? visit->currentClientRamp.get() : nullptr;
            own && agent && agent->hasDestination() && flatDistance(agent->destination(), spotOf(*own)) < kSpotReach)
            headed = own;
        if (headed && ++headedFor[headed] > 1) return "two clients are headed for " + headed->object()->name();
        Still& s = clients_[c];
        if (!s.seen || flatDistance(at, s.position) > kStillMoves || atSpot) {
            s = {at, now, true};
            continue;
        }
        if (now - s.since > kClientStillSeconds)
            return c->name() + " has stood still for " + std::to_string(static_cast<int>(now - s.since)) +
                   " s away from any client spot";
    }
    for (auto it = clients_.begin(); it != clients_.end();)
        it = present.count(it->first) ? std::next(it) : clients_.erase(it);
    return "";
}

std::string AutoplayInvariants::panel(double playSeconds) {
    std::string top;
    if (hooks_.navigatorStack)
        if (auto stack = hooks_.navigatorStack(); stack && !stack->empty()) top = stack->back();
    if (top != panelName_) {
        panelName_ = top;
        panelSince_ = playSeconds;
        return "";
    }
    // The HUD is where the game is played; every other panel is a stop on the way.
    if (top.empty() || top == "Hud" || playSeconds - panelSince_ <= kPanelSeconds) return "";
    return "panel " + top + " has been current for " + std::to_string(static_cast<int>(playSeconds - panelSince_)) + " s";
}

std::string AutoplayInvariants::sales() {
    const std::vector<RampHandler*> ramps = sceneRamps();
    // A sale: an asking price that goes back to 0, as the report counts them.
    bool sold = false;
    int cheapest = 0;
    // Checked every frame: last frame's prices are updated in place, and ramps gone with their
    // scene are dropped only when the count says some went.
    if (askingPrices_.size() > ramps.size()) askingPrices_.clear();
    for (const RampHandler* r : ramps) {
        const float price = StoredRamp(r->RampID).salePrice();
        auto [was, first] = askingPrices_.try_emplace(r, price);
        if (!first && was->second > 0 && price == 0) sold = true;
        was->second = price;
        if (const VehicleHandler* v = r->rampVehicleHandler.get())
            for (const Vehicle& entry : v->vehicleList.vehicles)
                if (entry.vehiclePrice > 0 && (cheapest == 0 || entry.vehiclePrice < cheapest)) cheapest = entry.vehiclePrice;
    }
    if (sold) {
        withoutSale_ = 0;
        return "";
    }
    // Away from the showroom (the menus), or short of the cheapest vehicle while the showroom
    // waits on what stands for sale, the clock stands.
    if (ramps.empty() || cheapest == 0 || storedCoins() < cheapest) return "";
    withoutSale_ += Time::deltaTime();
    if (withoutSale_ <= kNoSaleSeconds) return "";
    return "no vehicle sold for " + std::to_string(static_cast<int>(withoutSale_)) + " s of game time with " +
           std::to_string(storedCoins()) + " coins to buy one";
}

}  // namespace sr::app

// The bot's strategy. Sections: state names; the frame (actions under way, then decide);
// the main menu; the gameplay panels; the HUD's priorities; each state's step; helpers.
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include <cstdio>

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"
#include "game/Props/RollingHazard.h"
#include "game/Showroom/RampPlacementAreas.h"
#include "game/scenes/world/RampTemplate.h"
#include "script/UiAccess.h"

namespace sr::app {
namespace {

constexpr std::array kNames = {"Seven Motors", "Velvet Wheels", "Northside Cars", "Chrome & Co", "Open Road",
                               "Blue Garage", "Lucky Lane Autos", "Harbour Drive"};
// Buttons that close or leave a panel, in the order a player would look for them.
constexpr std::array kClosers = {"Button_OkClicked", "Button_CloseClicked", "button_Close", "button_Accept", "Button_NotNowClicked",
                                 "Button_NoClicked", "Button_BackClicked", "Button_RetryClicked", "Button_ResumeClicked"};
constexpr double kPauseEvery = 11 * 60, kSettingsEvery = 23 * 60, kRampRetry = 10 * 60;
constexpr int kRampPrice = 2000, kShowroomPrice = 40000;
constexpr std::size_t kMostRamps = 8;
constexpr int kCheapestVehicle = 1200;
constexpr double kStockRetry = 120, kLevelEvery = 4 * 60, kLevelTurn = 2 * 60;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

SceneObject* shown(const std::string& name) {
    SceneObject* o = Scene::current().find(name);
    return o && o->activeInScene() ? o : nullptr;
}

// The number a label shows ("50,500" reads 50500); -1 when it shows none.
std::int64_t numberIn(const std::string& text) {
    std::int64_t v = 0;
    bool any = false;
    for (char c : text)
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            any = true;
        }
    return any ? v : -1;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Whether the player's body (0.35 m round) can walk `length` straight along `way` from `at`:
// along its middle and both sides, at knee height.
bool openFor(glm::vec3 at, glm::vec3 way, float length) {
    const glm::vec3 side(-way.z, 0, way.x);
    for (float offset : {-0.35f, 0.0f, 0.35f}) {
        RaycastHit hit;
        if (PhysicsWorld::current().raycast(at + side * offset + glm::vec3(0, 0.5f, 0), way, length + 0.35f, hit,
                                            QueryTriggers::Ignore))
            return false;
    }
    return true;
}

// How far in front of a ramp's centre (toward -z) its zone reaches, and where its middle is.
constexpr float kZoneReach = 4.5f, kZoneMiddle = 3.2f;
// A long car stands out up to 2.8 m from its turntable's centre: a ramp nearer than this to
// another's zone middle walls in most of that zone for the player's body.
constexpr float kZoneRoom = 3.6f;
// Points inside a ramp's zone (4.2 m wide, 2.6 m deep; +z toward the ramp) from its middle:
// across it, then along its front and back edges.
constexpr std::array<glm::vec2, 7> kZoneParts = {
    {{0, 0}, {-1.6f, 0}, {1.6f, 0}, {-1.6f, -0.9f}, {1.6f, -0.9f}, {0, -0.9f}, {0, 0.9f}}};

// Panels a player plays on under: the display, and the offer's pop-up, which covers none of it,
// has nothing to press and goes by itself.
bool playsOn(const std::string& panel) { return panel == "Hud" || panel == "girlSmallPanel"; }

// Shown objects below root (root included) that pass a test, in child order.
template <class Test>
void collect(SceneObject* root, Test&& test, std::vector<SceneObject*>& out) {
    if (!root || !root->activeInScene()) return;
    if (test(root)) out.push_back(root);
    for (SceneObject* c : root->children()) collect(c, test, out);
}

// The first object below root whose name begins with `prefix` (a list field's element carries
// the field's name and its place: "vehiclePrice3").
SceneObject* below(SceneObject* root, const std::string& prefix) {
    std::vector<SceneObject*> found;
    collect(root, [&](SceneObject* o) { return startsWith(o->name(), prefix.c_str()); }, found);
    return found.empty() ? nullptr : found.front();
}

// The first number a shown label below root holds (-1: none), e.g. a catalogue entry's price.
std::int64_t numberBelow(SceneObject* root) {
    std::vector<SceneObject*> labels;
    collect(root, [](SceneObject* o) { return o->get<TextLabel>() || o->get<WorldLabel>(); }, labels);
    for (SceneObject* l : labels) {
        const auto* text = l->get<TextLabel>();
        if (std::int64_t v = numberIn(text ? text->text : l->get<WorldLabel>()->text); v > 0) return v;
    }
    return -1;
}

// The shown ramps, in the order they were placed.
std::vector<SceneObject*> placedRamps() {
    std::vector<SceneObject*> out;
    for (const auto& owned : Scene::current().objects()) {
        SceneObject* o = owned.get();
        const std::string& n = o->name();
        if (n.size() > 4 && startsWith(n, "Ramp") && std::isdigit(static_cast<unsigned char>(n[4])) && o->activeInScene())
            out.push_back(o);
    }
    return out;
}

// A ramp's vehicle is on show when one of its vehicle models is.
bool holdsVehicle(SceneObject* ramp) {
    SceneObject* vehicles = ramp->child("Vehicles");
    if (!vehicles) return false;
    for (SceneObject* v : vehicles->children())
        if (v->activeInScene()) return true;
    return false;
}

SceneObject* currentPanel(const GameHooks& hooks) {
    if (!hooks.navigatorStack) return nullptr;
    auto stack = hooks.navigatorStack();
    return stack && !stack->empty() ? Scene::current().find(stack->back()) : nullptr;
}

}  // namespace

const char* AutoplayBot::stateName(State s) {
    switch (s) {
        case State::Menu: return "Menu";
        case State::MenuSettings: return "MenuSettings";
        case State::Loading: return "Loading";
        case State::BuyShowroom: return "BuyShowroom";
        case State::NameShowroom: return "NameShowroom";
        case State::OpenDoor: return "OpenDoor";
        case State::PlaceRamp: return "PlaceRamp";
        case State::BuyVehicle: return "BuyVehicle";
        case State::PriceVehicle: return "PriceVehicle";
        case State::TendOffers: return "TendOffers";
        case State::WatchAd: return "WatchAd";
        case State::Pause: return "Pause";
        case State::PlayLevel: return "PlayLevel";
        case State::LevelResult: return "LevelResult";
        case State::Dismiss: return "Dismiss";
    }
    return "?";
}

AutoplayBot::AutoplayBot(GameHooks hooks, std::uint64_t seed)
    : hooks_(hooks), hands_(std::move(hooks)), walker_(hands_), random_(seed) {
    name_ = kNames[seed % kNames.size()];
    nextPause_ = uniform(0.5, 1.0) * kPauseEvery;
    nextSettings_ = uniform(0.5, 1.0) * kSettingsEvery;
    // A new showroom first; the level's turns start after a while (it is played meanwhile
    // whenever the showroom leaves nothing to do).
    nextLevelTurn_ = kLevelEvery / 2;
}

// ---- the frame

void AutoplayBot::frame() {
    const double now = Time::realtime();
    // The balance as the HUD shows it, read while it shows: behind a panel the last one counts,
    // and it must not date from long before (a purchase judged by it).
    balance();
    // A full-screen ad over the game: its close button once it offers one (in the window
    // nobody else would press it; headless it closes itself).
    if (auto sim = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network()))
        for (const auto& ad : sim->visibleAds())
            if (ad.closable && (ad.kind == ads::AdKind::Interstitial || ad.kind == ads::AdKind::Rewarded))
                sim->closeAd(ad.id);
    if (walker_.walking()) {
        // A panel that opens on the way (a zone's pop-up, a level's end) stops the walk.
        auto stack = hooks_.navigatorStack ? hooks_.navigatorStack() : std::nullopt;
        if (stack && !stack->empty() && !playsOn(stack->back())) walker_.stop();
        else if (hazardComing()) return walker_.hold();
        else if (walker_.step() == BotWalker::Step::Walking) return;
    }
    if (facing_) {
        std::string failure;
        if (!hands_.faceStep(failure)) return;
        facing_ = false;
        // Facing ends with the use action: the key or safe in view is taken or opened.
        const std::string used = failure.empty() ? hands_.use() : failure;
        if (!used.empty()) ++useMisses_;
        else useMisses_ = 0;
        waitFor(0.3);
        return;
    }
    if (now < waitUntil_) return;
    decide();
}

void AutoplayBot::decide() {
    if (SceneManager::current().loadPending()) {
        enter(State::Loading);
        waitFor(0.5);
        return;
    }
    std::string panel;
    if (hooks_.navigatorStack)
        if (auto stack = hooks_.navigatorStack(); stack && !stack->empty()) panel = stack->back();
    if (Scene::current().name() == "MainMenu") inMenu(panel);
    else inGame(panel);
}

// ---- the main menu

void AutoplayBot::inMenu(const std::string& panel) {
    if (panel == "Main") {
        if (Time::realtime() >= nextSettings_ && press("Button_SettingClicked")) {
            nextSettings_ = Time::realtime() + uniform(0.7, 1.3) * kSettingsEvery;
            enter(State::MenuSettings);
            waitFor(uniform(1.5, 3.0));
            return;
        }
        enter(State::Menu);
        press("Button_PlayClicked");
        waitFor(1.0);
        return;
    }
    if (panel == "Loader") {
        enter(State::Loading);
        waitFor(0.5);
        return;
    }
    enter(panel == "Settings" ? State::MenuSettings : State::Dismiss);
    for (const char* b : kClosers)
        if (press(b)) break;
    waitFor(0.5);
}

// ---- the gameplay scene's panels

void AutoplayBot::inGame(const std::string& panel) {
    if (playsOn(panel)) return onHud();
    if (panel == "Loader" || panel.empty()) {
        enter(State::Loading);
        waitFor(0.5);
        return;
    }
    if (panel == "ShowRoom_Purchase") {
        enter(State::NameShowroom);
        hands_.type("input_ShowRoomName", name_);
        press("Button_Save_ShowRoomName_Clicked");
        waitFor(1.0);
        return;
    }
    if (panel == "Pause") {
        enter(State::Pause);
        // Now and then home to the main menu (and its settings), otherwise back to play.
        if (Time::realtime() >= nextSettings_ && press("Button_HomeClicked")) {
            waitFor(1.0);
            return;
        }
        press("Button_ResumeClicked");
        waitFor(0.5);
        return;
    }
    if (panel == "Win" || panel == "Lose" || panel == "Revive") {
        enter(State::LevelResult);
        nextLevelTurn_ = Time::realtime() + kLevelEvery;
        levelTurnStarted_ = -1;
        if (!press("Button_NextLevelClicked")) press("Button_RestartClicked");
        waitFor(1.0);
        return;
    }
    if (panel == "SelectVehicle") return chooseVehicle();
    if (panel == "SetVehiclePrice") return priceVehicle();
    if (panel == "InsufficientCash") {
        enter(State::WatchAd);
        nextStockTry_ = Time::realtime() + kStockRetry;
        for (const char* b : kClosers)
            if (press(b)) break;
        waitFor(0.5);
        return;
    }
    if (panel == "RatingPopUp") {
        enter(State::LevelResult);
        press("Button_NotNowClicked");
        waitFor(0.5);
        return;
    }
    enter(State::Dismiss);
    dismiss();
}

void AutoplayBot::dismiss() {
    for (const char* b : kClosers)
        if (press(b)) return waitFor(0.5);
    // A panel with none of them (the narrator's): its first button, as a player would tap OK.
    std::vector<SceneObject*> buttons;
    collect(currentPanel(hooks_), [](SceneObject* o) { return o->get<Button>() != nullptr; }, buttons);
    for (SceneObject* b : buttons)
        if (press(b->name())) break;
    waitFor(0.5);
}

void AutoplayBot::chooseVehicle() {
    // The best vehicle the balance covers: each entry's button and the price shown with it.
    enter(State::BuyVehicle);
    const std::int64_t coins = balance(), reserve = 0;
    std::vector<SceneObject*> entries;
    collect(currentPanel(hooks_), [](SceneObject* o) { return startsWith(o->name(), "Button_SelectVehicleClicked"); },
            entries);
    std::string best;
    std::int64_t bestPrice = -1;
    for (SceneObject* e : entries) {
        // The entry shows its price; one the balance does not cover is marked too dear.
        SceneObject* priceLabel = below(e, "vehiclePrice");
        const std::int64_t price = numberBelow(priceLabel ? priceLabel : e);
        if (below(e, "tooDear")) continue;
        if (price > 0 && price + reserve <= coins && price > bestPrice) {
            bestPrice = price;
            best = e->name();
        }
    }
    if (best.empty() || !press(best)) {
        // Nothing affordable: back, and a video before the next try.
        nextStockTry_ = Time::realtime() + kStockRetry;
        press("Button_BackClicked");
        watchAd(true);
    }
    waitFor(1.0);
}

void AutoplayBot::priceVehicle() {
    // The acceptable maximum the panel shows ("Below M"), typed into its price field; auto-sale
    // on every third vehicle priced.
    enter(State::PriceVehicle);
    SceneObject* panel = currentPanel(hooks_);
    if (++priceTries_ > 3) {
        priceTries_ = 0;
        press("Button_BackClicked");
        return waitFor(1.0);
    }
    std::int64_t most = -1;
    std::vector<SceneObject*> labels, fields, toggles;
    collect(panel, [](SceneObject* o) { return o->get<TextLabel>() != nullptr; }, labels);
    for (SceneObject* l : labels)
        if (const std::string& t = l->get<TextLabel>()->text; t.find("Below") != std::string::npos) most = numberIn(t);
    collect(panel, [](SceneObject* o) { return o->get<InputField>() != nullptr; }, fields);
    collect(panel, [](SceneObject* o) { return o->get<Toggle>() != nullptr; }, toggles);
    // The asking price's field; the retail price is shown in a field too.
    std::string field = fields.empty() ? "" : fields.back()->name();
    for (SceneObject* f : fields)
        if (f->name() == "input_SalePrice") field = f->name();
    if (most > 0 && !field.empty()) hands_.type(field, std::to_string(most));
    if (!toggles.empty()) hands_.toggle(toggles.front()->name(), priced_ % 2 == 1);
    if (press("Button_SaveSalePriceClicked")) ++priced_;
    waitFor(1.0);
}

// ---- the HUD: what a player does first

void AutoplayBot::onHud() {
    if (tendOffer()) return;
    if (buyShowroom()) return;
    if (openDoor()) return;
    if (Time::realtime() >= nextPause_) {
        nextPause_ = Time::realtime() + uniform(0.7, 1.3) * kPauseEvery;
        if (press("Button_PauseClicked")) {
            enter(State::Pause);
            waitFor(uniform(1.0, 2.5));
            return;
        }
    }
    if (Time::realtime() >= nextSettings_ && press("Button_PauseClicked")) {
        enter(State::Pause);
        waitFor(1.0);
        return;
    }
    // The showroom keeps a player busy; the level gets its turn every few minutes all the same,
    // for two minutes at most (a key it cannot reach must not stop the trade).
    priceTries_ = 0;
    const double now = Time::realtime();
    if (now >= nextLevelTurn_) {
        if (levelTurnStarted_ < 0) levelTurnStarted_ = now;
        if (now - levelTurnStarted_ > kLevelTurn) {
            nextLevelTurn_ = now + kLevelEvery;
            levelTurnStarted_ = -1;
        } else if (playLevel()) {
            return;
        }
    }
    if (goToOffer()) return;
    if (stockRamp()) return;
    if (placeRamp()) return;
    if (playLevel()) return;
    // Nothing to do this moment: look around a little and wait.
    hands_.look(static_cast<float>(uniform(-20, 20)), 0);
    waitFor(1.0);
}

// ---- each state's step

bool AutoplayBot::tendOffer() {
    if (!visible("button_OfferAccept")) return false;
    enter(State::TendOffers);
    // The offer and the asking price hang over the ramp the player stands at.
    std::int64_t offer = -1, asking = -1;
    float best = 1e9f;
    std::string rampName;
    auto at = hands_.playerPosition();
    for (SceneObject* ramp : placedRamps()) {
        // The ramp whose zone the player stands in: its zone's middle is nearest.
        SceneObject* spot = ramp->child("playerPosition");
        const float d = at ? flatDistance((spot ? spot : ramp)->transform().position(), *at) : 0.0f;
        if (d >= best) continue;
        best = d;
        rampName = ramp->name();
        offer = numberBelow(below(ramp, "text_VehicleOffer"));
        asking = numberBelow(below(ramp, "text_VehicleSalePrice"));
    }
    const std::string answer = rampName + " " + std::to_string(offer);
    if (answer == lastAnswer_ && at) {
        // Answered already and the buttons are still there: they belong to another ramp than
        // the one shown. Out of the zone and back in, as a player would.
        lastAnswer_.clear();
        walkTo(*at + glm::vec3(0, 0, -4), 0.5f);
        return true;
    }
    const bool take = offer > 0 && (asking <= 0 || offer >= asking - kAcceptBelow);
    if (take ? press("button_OfferAccept") : press("button_OfferReject")) {
        ++(take ? accepted_ : rejected_);
        lastAnswer_ = answer;
        offerRamp_.clear();
    }
    waitFor(1.0);
    return true;
}

bool AutoplayBot::goToOffer() {
    // An open offer shows its marker over the ramp: go and answer it. The zone offers its
    // buttons on entering it, so a player already standing there steps out and back in.
    auto at = hands_.playerPosition();
    for (SceneObject* ramp : placedRamps()) {
        SceneObject* marker = ramp->child("sprite_Offer");
        SceneObject* spot = ramp->child("playerPosition");
        if (!marker || !marker->activeInScene() || !spot || !at) continue;
        enter(State::TendOffers);
        const glm::vec3 p = spot->transform().position();
        if (flatDistance(*at, p) < 1.0f) {
            walkTo(p + glm::vec3(0, 0, -4), 0.5f);
            return true;
        }
        // The zone's middle can be walled in by long cars on the turntables beside it (the
        // clients' mesh leaves them out, so the way planned there is shut): each walk that did
        // not bring the buttons tries another part of the zone, as a player steps in elsewhere.
        offerTry_ = ramp->name() == offerRamp_ ? offerTry_ + 1 : 0;
        offerRamp_ = ramp->name();
        // Every few tries somewhere else on the floor first: when the mesh's way from here runs
        // through a gap that a car shuts, the next way planned comes from another side.
        if (offerTry_ % 4 == 3) {
            const double z = uniform(3, 13), x = uniform(-9, 9);
            walkTo(glm::vec3(x, 0, z), 0.6f);
            return true;
        }
        const glm::vec2 aside = kZoneParts[(offerTry_ - offerTry_ / 4) % kZoneParts.size()];
        walkTo(spot->transform().transformPoint(glm::vec3(aside.x, 0, aside.y)), 0.5f);
        return true;
    }
    return false;
}

bool AutoplayBot::stockRamp() {
    // An empty ramp gets a vehicle when the balance may cover one (the catalogue says which).
    if (Time::realtime() < nextStockTry_) return false;
    if (press("button_PurchaseVehicle")) {
        enter(State::BuyVehicle);
        waitFor(1.0);
        return true;
    }
    auto at = hands_.playerPosition();
    for (SceneObject* ramp : placedRamps()) {
        SceneObject* spot = ramp->child("playerPosition");
        if (holdsVehicle(ramp) || !spot || !at) continue;
        enter(State::BuyVehicle);
        const glm::vec3 p = spot->transform().position();
        if (flatDistance(*at, p) < 1.0f) walkTo(p + glm::vec3(0, 0, -4), 0.5f);
        else walkTo(p, 0.5f);
        return true;
    }
    return false;
}

bool AutoplayBot::buyShowroom() {
    // For sale: the sign's zone is still there, or it has stopped the player and its button shows.
    SceneObject* zone = shown("trigger_ShowRoomPurchase");
    const bool button = visible("button_PurchaseShowRoom");
    if (!zone && !button) return false;
    if (balance() >= 0 && balance() < kShowroomPrice && watchAd(true)) return true;
    enter(State::BuyShowroom);
    if (button) {
        press("button_PurchaseShowRoom");
        waitFor(0.5);
    } else {
        walkTo(zone->transform().position(), 0.4f);
    }
    return true;
}

bool AutoplayBot::openDoor() {
    SceneObject* zone = shown("trigger_DoorOpen");
    if (!zone) return false;
    enter(State::OpenDoor);
    if (press("button_Open_Close_ShowRoom")) {
        waitFor(1.0);
        return true;
    }
    walkTo(zone->transform().position(), 0.4f);
    return true;
}

bool AutoplayBot::placeRamp() {
    // Placing needs the ghost ramp, which the place-ramp button brings inside the showroom.
    const double now = Time::realtime();
    if (visible("button_HandRamp_Cancel")) {
        // Carrying the ghost: confirm while it is white (its confirm button shows only then);
        // red, turn a little and look again; after a while give up and try elsewhere.
        awaitingGhost_ = false;
        rampsWork_ = true;
        enter(State::PlaceRamp);
        // Not on top of a client walking by: a ramp put down over one strands it off the floor.
        bool clear = true;
        // And over the lit placement marks with the zone in front of it, as a player puts it
        // down: turned toward the door, the ghost ahead of the player can stand out over the
        // street, or close enough to the glass that its zone (toward -z, up to 4.5 m from the
        // ramp's centre) lies outside, where nobody can answer its offers.
        bool onMarks = false;
        if (SceneObject* ghost = shown("handvehicleRamp")) {
            const glm::vec3 at = ghost->transform().position();
            for (SceneObject* c : Scene::current().findAllWithTag("Client"))
                clear = clear && flatDistance(c->transform().position(), at) > 4.0f;
            const RampPlacementAreas marks;
            onMarks = marks.contains(at) && marks.contains(at + glm::vec3(0, 0, -kZoneReach));
            // The whole turntable over them: one near the side wall stands out through it and
            // shuts the strip outside, where the level's keys can lead the player.
            constexpr float reach = game::kRampDiameter * 0.5f;
            for (const glm::vec3 edge : {glm::vec3(reach, 0, 0), glm::vec3(-reach, 0, 0), glm::vec3(0, 0, reach)})
                onMarks = onMarks && marks.contains(at + edge);
            // And clear of the other ramps' zones, with its own zone clear of their cars.
            for (SceneObject* r : placedRamps()) {
                SceneObject* spot = r->child("playerPosition");
                onMarks = onMarks && flatDistance(r->transform().position(), at + glm::vec3(0, 0, -kZoneMiddle)) > kZoneRoom &&
                          (!spot || flatDistance(spot->transform().position(), at) > kZoneRoom);
            }
        }
        if (!clear) {
            waitFor(0.5);
            if (++placeTries_ <= 8) return true;
        }
        if (clear && onMarks && press("button_HandRamp_Ok")) {
            placeTries_ = 0;
            waitFor(1.5);
        } else if (++placeTries_ > 8) {
            placeTries_ = 0;
            press("button_HandRamp_Cancel");
            waitFor(0.5);
        } else {
            hands_.look(static_cast<float>(uniform(25, 60)), 0);
            waitFor(0.4);
        }
        return true;
    }
    if (awaitingGhost_) {
        // The button brought no ghost: this build places no ramps yet; look again later.
        awaitingGhost_ = false;
        rampsWork_ = false;
        nextRampTry_ = now + kRampRetry;
        return false;
    }
    if (!rampsWork_ && now < nextRampTry_) return false;
    const std::vector<SceneObject*> ramps = placedRamps();
    if (ramps.size() >= kMostRamps || visible("trigger_DoorOpen") || visible("showRoomPurchase")) return false;
    // Every ramp stocked first, and coins left for the new one's vehicle.
    for (SceneObject* r : ramps)
        if (!holdsVehicle(r)) return false;
    if (balance() < kRampPrice + kCheapestVehicle) return rampsWork_ && watchAd(true);
    enter(State::PlaceRamp);
    if (!walkedToFloor_) {
        // Free floor somewhere in the placement areas first (the button shows there), with room
        // around it for the clients: away from the other ramps and their clients' spots.
        walkedToFloor_ = true;
        glm::vec3 spot(0);
        for (int tries = 0; tries < 12; ++tries) {
            // One draw after the other: the order of a call's arguments differs between compilers.
            const double z = uniform(3, 13), x = uniform(-9, 9);
            spot = glm::vec3(x, 0, z);
            bool roomy = true;
            for (SceneObject* r : ramps) {
                SceneObject* client = r->child("clientPostion");
                roomy = roomy && flatDistance(r->transform().position(), spot) > 6.0f &&
                        (!client || flatDistance(client->transform().position(), spot) > 4.0f);
            }
            if (roomy) break;
        }
        walkTo(spot, 0.6f);
        return true;
    }
    walkedToFloor_ = false;
    if (!visible("button_ShowHandRamp")) {
        waitFor(0.5);
        return true;
    }
    if (press("button_ShowHandRamp")) awaitingGhost_ = true;
    waitFor(0.5);
    return true;
}

bool AutoplayBot::playLevel() {
    // The level's targets: the keys and safes still to be found, usable and shown.
    SceneObject* target = nullptr;
    auto at = hands_.playerPosition();
    if (!at) return false;
    float best = 1e9f;
    for (SceneObject* o : Scene::current().findAllWithTag("Usable")) {
        const std::string& n = o->name();
        const bool key = startsWith(n, "Key"), safe = startsWith(n, "SafeBox");
        if (!key && !safe) continue;
        if (SceneObject* contents = o->child("Contents"); safe && contents && contents->activeSelf()) continue;
        // The footsteps point at the next target: its number is theirs.
        float d = flatDistance(o->transform().position(), *at);
        const std::string number = n.substr(key ? 3 : 7);
        if (SceneObject* parent = o->parent())
            if (SceneObject* steps = parent->child("footSteps" + number); steps && steps->activeSelf()) d -= 1000;
        if (d < best) {
            best = d;
            target = o;
        }
    }
    if (!target) return false;
    enter(State::PlayLevel);
    const std::string name = target->name();
    if (name != lastTarget_) useMisses_ = 0;
    lastTarget_ = name;
    const glm::vec3 p = target->transform().position();
    // Within the use ray's reach, not under it: face it and use it; otherwise walk there.
    constexpr float kReach = 1.5f;
    if (flatDistance(p, *at) > kReach + 0.4f) {
        walkTo(p, kReach);
        return true;
    }
    if (useMisses_ > 1) {
        // Something is in the way from here: try it from another side.
        useMisses_ = 0;
        const auto a = static_cast<float>(uniform(0, 6.2832));
        walkTo(p + kReach * glm::vec3(PortableMath::cos(a), 0, PortableMath::sin(a)), 0.3f);
        return true;
    }
    if (hands_.faceStart(name).empty()) facing_ = true;
    return true;
}

bool AutoplayBot::watchAd(bool needed) {
    // Short of coins for what comes next: the timed bonus if it shows, else the HUD's video.
    if (!needed) return false;
    if (!press("button_BonusVideoAd") && !press("Button_WatchAd")) return false;
    enter(State::WatchAd);
    waitFor(8.0);
    return true;
}

// ---- helpers

void AutoplayBot::enter(State s) {
    if (s == state_) return;
    char line[96];
    std::snprintf(line, sizeof line, "autoplay: %.1f s: %s -> %s", Time::realtime(), stateName(state_), stateName(s));
    Log::info(line);
    state_ = s;
}

void AutoplayBot::waitFor(double seconds) { waitUntil_ = Time::realtime() + seconds; }

bool AutoplayBot::press(const std::string& name) { return ui::pressButton(name).empty(); }

bool AutoplayBot::visible(const std::string& name) const { return shown(name) != nullptr; }

bool AutoplayBot::walkTo(glm::vec3 to, float reach) {
    // A walk that starts where the last one did has been blocked there (something solid that
    // the mesh does not know about): a few steps aside first, then the way is planned anew.
    auto at = hands_.playerPosition();
    if (at && flatDistance(*at, lastWalkFrom_) < 0.3f) {
        if (++blockedWalks_ >= 1) {
            blockedWalks_ = 0;
            // Toward open floor: the first way round from a random one that the body can walk
            // straight along (a long car standing out past its turntable shuts gaps the mesh
            // leaves open, and a step into the car or a wall would end where it started).
            const auto a = static_cast<float>(uniform(0, 6.2832));
            const auto r = static_cast<float>(uniform(2.0, 4.0));
            glm::vec3 way(PortableMath::cos(a), 0, PortableMath::sin(a));
            for (int k = 0; k < 16; ++k) {
                const float b = a + 6.2832f * static_cast<float>(k) / 16.0f;
                const glm::vec3 w(PortableMath::cos(b), 0, PortableMath::sin(b));
                if (!openFor(*at, w, r)) continue;
                way = w;
                break;
            }
            to = *at + r * way;
            reach = 0.5f;
        }
    } else {
        blockedWalks_ = 0;
    }
    if (at) lastWalkFrom_ = *at;
    if (walker_.start(to, reach)) return true;
    waitFor(0.5);
    return false;
}

bool AutoplayBot::hazardComing() {
    // As a player would: short of a lane that something rolls along, wait while it comes
    // toward the spot where the walk crosses; once it has passed (or inside the lane), go on.
    auto at = hands_.playerPosition();
    if (!at) return false;
    bool coming = false;
    // Looked at every frame: the scene's kept list, and last frame's places updated in place.
    for (RollingHazard* h : Scene::current().componentsOfType<RollingHazard>()) {
        if (!h->object()->activeInScene()) continue;
        const glm::vec3 w = h->object()->transform().position();
        const glm::vec2 ball(w.x, w.z);
        const glm::vec2 a(h->from.x, h->from.z), b(h->to.x, h->to.z), p(at->x, at->z);
        const glm::vec2 lane = b - a;
        const float t = glm::clamp(glm::dot(p - a, lane) / std::max(glm::dot(lane, lane), 1e-4f), 0.0f, 1.0f);
        const glm::vec2 crossing = a + lane * t;
        const float fromLane = glm::length(p - crossing);
        if (fromLane < 1.2f || fromLane > 3.0f) continue;
        auto [last, first] = hazardsSeen_.try_emplace(h, ball);
        const float now = glm::length(ball - crossing);
        const bool nearing = first || glm::length(last->second - crossing) >= now;
        last->second = ball;
        if (now < 1.5f || (nearing && now < 4.5f)) coming = true;
    }
    return coming;
}

std::int64_t AutoplayBot::balance() {
    // The HUD's coin label; behind a panel, the balance it showed last.
    SceneObject* o = shown("text_totalCash");
    auto* label = o ? o->get<TextLabel>() : nullptr;
    if (label)
        if (std::int64_t v = numberIn(label->text); v >= 0) lastBalance_ = v;
    return lastBalance_;
}

double AutoplayBot::uniform(double lo, double hi) { return Random::unitDouble(random_) * (hi - lo) + lo; }

}  // namespace sr::app

// The bot's strategy. Sections: state names; the frame (actions under way, then decide);
// the main menu; the gameplay panels; the HUD's priorities; each state's step; helpers.
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "script/UiAccess.h"

namespace sr::app {
namespace {

constexpr std::array kNames = {"Seven Motors", "Velvet Wheels", "Northside Cars", "Chrome & Co", "Open Road",
                               "Blue Garage", "Lucky Lane Autos", "Harbour Drive"};
// Buttons that close or leave a panel, in the order a player would look for them.
constexpr std::array kClosers = {"Button_CloseClicked", "button_Close", "button_Accept", "Button_NotNowClicked",
                                 "Button_NoClicked", "Button_BackClicked", "Button_RetryClicked", "Button_ResumeClicked"};
constexpr double kPauseEvery = 11 * 60, kSettingsEvery = 23 * 60, kRampRetry = 10 * 60;
constexpr int kRampPrice = 2000, kShowroomPrice = 40000;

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
}

// ---- the frame

void AutoplayBot::frame() {
    const double now = Time::realtime();
    if (walker_.walking()) {
        // A panel that opens on the way (a zone's pop-up, a level's end) stops the walk.
        auto stack = hooks_.navigatorStack ? hooks_.navigatorStack() : std::nullopt;
        if (stack && !stack->empty() && stack->back() != "Hud") walker_.stop();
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
    if (panel == "Hud") return onHud();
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
        if (!press("Button_NextLevelClicked")) press("Button_RestartClicked");
        waitFor(1.0);
        return;
    }
    if (panel == "RatingPopUp") {
        enter(State::LevelResult);
        press("Button_NotNowClicked");
        waitFor(0.5);
        return;
    }
    enter(State::Dismiss);
    for (const char* b : kClosers)
        if (press(b)) break;
    waitFor(0.5);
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
    auto at = hands_.playerPosition();
    for (auto& owned : Scene::current().objects()) {
        SceneObject* o = owned.get();
        if (!startsWith(o->name(), "Ramp") || !o->activeInScene() || !at) continue;
        const float d = flatDistance(o->transform().position(), *at);
        if (d >= best) continue;
        auto* offerLabel = Scene::current().find(o->name() + "/text_VehicleOffer");
        auto* saleLabel = Scene::current().find(o->name() + "/text_VehicleSalePrice");
        auto* ol = offerLabel ? offerLabel->get<WorldLabel>() : nullptr;
        auto* sl = saleLabel ? saleLabel->get<WorldLabel>() : nullptr;
        if (!ol || !sl) continue;
        best = d;
        offer = numberIn(ol->text);
        asking = numberIn(sl->text);
    }
    const bool take = offer > 0 && (asking <= 0 || static_cast<double>(offer) >= kAcceptShare * static_cast<double>(asking));
    if (take ? press("button_OfferAccept") : press("button_OfferReject")) ++(take ? accepted_ : rejected_);
    waitFor(1.0);
    return true;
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
    // Placing needs the ghost ramp: the button that brings it shows only inside an open showroom.
    if (!rampsWork_ && Time::realtime() < nextRampTry_) return false;
    if (balance() < kRampPrice) return rampsWork_ && watchAd(true);
    if (!visible("button_ShowHandRamp")) return false;
    enter(State::PlaceRamp);
    press("button_ShowHandRamp");
    if (press("button_HandRamp_Ok")) return waitFor(1.0), true;
    // The ghost did not come (or stays red): try again later.
    press("button_HandRamp_Cancel");
    rampsWork_ = false;
    nextRampTry_ = Time::realtime() + kRampRetry;
    return false;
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
            if (SceneObject* steps = parent->child("FootSteps" + number); steps && steps->activeSelf()) d -= 1000;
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
        const double a = uniform(0, 6.2832);
        walkTo(p + kReach * glm::vec3(std::cos(a), 0, std::sin(a)), 0.3f);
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
            const double a = uniform(0, 6.2832), r = uniform(2.0, 4.0);
            to = *at + static_cast<float>(r) * glm::vec3(std::cos(a), 0, std::sin(a));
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

std::int64_t AutoplayBot::balance() const {
    SceneObject* o = shown("text_totalCash");
    auto* label = o ? o->get<TextLabel>() : nullptr;
    return label ? numberIn(label->text) : -1;
}

double AutoplayBot::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

}  // namespace sr::app

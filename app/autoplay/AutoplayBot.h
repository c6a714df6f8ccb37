#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "autoplay/BotWalker.h"
#include "script/EngineScriptWorld.h"
#include "script/GameHooks.h"

namespace sr::app {

// The player bot of --autoplay and of the window's demo. It plays only with what a player has:
// the walking and look input, the use action, button presses and typing into fields; it reads
// only what a player sees (panels, buttons, labels, the world). Its strategy is the state
// machine in AutoplayBot.cpp, one named state at a time.
class AutoplayBot {
public:
    enum class State {
        Menu,          // the main menu: play, and now and then the settings panel
        MenuSettings,  // the settings panel, looked at and closed
        Loading,       // a scene or the loader panel is on its way
        BuyShowroom,   // walk to the for-sale sign and press its button
        NameShowroom,  // type a name into the purchase panel and buy
        OpenDoor,      // walk into the door zone and open the door
        PlaceRamp,     // walk to free floor, carry the ghost ramp, confirm while it is white
        BuyVehicle,    // onto an empty ramp, the best vehicle the balance covers
        PriceVehicle,  // the acceptable maximum; auto-sale on some ramps
        TendOffers,    // accept an offer at or above the threshold, reject the rest
        WatchAd,       // a rewarded video when short of coins, or the bonus when it shows
        Pause,         // the pause panel, looked at and left
        PlayLevel,     // follow the instruction, the footsteps and the keys
        LevelResult,   // the win panel (and the rating question): on to the next level
        Dismiss,       // any other panel in the way: its close or back button
    };
    static const char* stateName(State s);

    AutoplayBot(GameHooks hooks, std::uint64_t seed);

    // Once per frame, after the frame: goes on with the current action or picks the next.
    void frame();
    State state() const { return state_; }

    int offersAccepted() const { return accepted_; }
    int offersRejected() const { return rejected_; }
    // Accepts an offer at most this far below the asking price (clients offer up to 200 below).
    static constexpr int kAcceptBelow = 150;

private:
    void decide();
    void inMenu(const std::string& panel);
    void inGame(const std::string& panel);
    void onHud();
    void dismiss();
    void chooseVehicle();
    void priceVehicle();
    bool tendOffer();
    bool goToOffer();
    bool stockRamp();
    bool buyShowroom();
    bool openDoor();
    bool placeRamp();
    bool playLevel();
    bool watchAd(bool needed);

    void enter(State s);
    void waitFor(double seconds);
    bool press(const std::string& name);
    bool visible(const std::string& name) const;
    bool walkTo(glm::vec3 to, float reach = 0.6f);
    bool hazardComing();
    std::int64_t balance();
    double uniform(double lo, double hi);

    GameHooks hooks_;
    EngineScriptWorld hands_;
    BotWalker walker_;
    std::mt19937_64 random_;
    State state_ = State::Menu;
    double waitUntil_ = 0;
    std::map<const void*, glm::vec2> hazardsSeen_;  // where each rolling hazard was last frame
    bool facing_ = false;
    int useMisses_ = 0;
    std::string lastTarget_;
    glm::vec3 lastWalkFrom_{1e9f};
    int blockedWalks_ = 0;
    double nextPause_ = 0, nextSettings_ = 0, nextRampTry_ = 0, nextStockTry_ = 0, nextLevelTurn_ = 0,
           levelTurnStarted_ = -1;
    bool rampsWork_ = true, awaitingGhost_ = false, walkedToFloor_ = false;
    int placeTries_ = 0, priceTries_ = 0, priced_ = 0;
    int accepted_ = 0, rejected_ = 0;
    std::int64_t lastBalance_ = -1;
    std::string lastAnswer_;  // the ramp and offer answered last
    std::string offerRamp_;   // the ramp whose offer the last walk went for
    std::size_t offerTry_ = 0;
    std::string name_;
};

}  // namespace sr::app

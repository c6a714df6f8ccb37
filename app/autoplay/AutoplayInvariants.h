#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/Showroom/RampHandler.h"
#include "script/GameHooks.h"

namespace sr::app {

// The game's own rules that must hold on every frame of an autoplay run, read from what the
// running game holds (never changed here):
// - the stored balance is what the HUD's coin label shows once it has finished counting;
// - the stored balance is the ledger's first balance plus every change it booked;
// - every ramp is in one of the four trade states (empty; for sale; client assigned; offer open,
//   which a ramp rebuilt with its stored offer is in before any client came);
// - at most one client is headed for any ramp's client spot;
// - no client stands still for more than a minute of game time away from a client spot (where
//   it waits for its offer);
// - no panel but the HUD stays current for more than five minutes of the bot's play;
// - the showroom sells: no ten minutes of game time in the showroom without a sale while its
//   ramps stand and the balance buys the cheapest vehicle (a stalled trade or a stuck bot).
class AutoplayInvariants {
public:
    static constexpr double kClientStillSeconds = 60;
    static constexpr double kPanelSeconds = 5 * 60;
    static constexpr double kNoSaleSeconds = 10 * 60;

    explicit AutoplayInvariants(GameHooks hooks) : hooks_(std::move(hooks)) {}

    // The first broken rule on this frame in words, or empty. playSeconds is the time the bot
    // has played so far (real time of the run's frames).
    std::string check(double playSeconds);

private:
    void rescan();
    std::vector<RampHandler*> sceneRamps() const;
    std::string balance() const;
    std::string ledger() const;
    std::string ramps();
    std::string clients();
    std::string panel(double playSeconds);
    std::string sales();

    GameHooks hooks_;
    struct Still {
        glm::vec3 position{0};
        double since = 0;
        bool seen = false;
    };
    std::map<const void*, Still> clients_;  // by object, forgotten when the object is gone
    std::set<const void*> seenRamps_;
    std::map<const void*, float> restoredOffers_;  // ramps rebuilt with their stored open offer
    std::vector<Ref<RampHandler>> ramps_;
    std::vector<Ref<SceneObject>> clientObjects_;
    std::size_t scannedCount_ = 0;
    std::string scannedScene_;
    double scannedAt_ = -1e9;
    std::string panelName_;
    double panelSince_ = 0;
    std::map<const void*, float> askingPrices_;  // each ramp's asking price on the last frame
    double withoutSale_ = 0;                     // game time of trading since the last sale
};

}  // namespace sr::app

#include "game/Showroom/ClientController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/StoredRamp.h"

namespace {


constexpr double kPollPeriod = 0.2;
constexpr float kHeadwayStep = 0.2f;  // metres closer that count as headway


// Height is ignored, so a difference in level between the client and its destination does not
// count as distance.
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void ClientController::onFirstFrame() {
    clientAnimator = object()->get<sr::AnimationController>();
    agent = object()->get<sr::NavAgent>();
    GameManager* gm = GameManager::Instance.get();
    const int k = sr::Random::range(0, 2);
    // With too few exit points client_Target stays empty; GotoNextPoint then marks the way out as
    // refused and the first exit poll removes the client.
    if (gm && static_cast<std::size_t>(k) < gm->clientDestinationPoint.size())
        client_Target = gm->clientDestinationPoint[static_cast<std::size_t>(k)];
}

void ClientController::Move_Client(float delay) { startRoutine(Move_Client_Delay(delay)); }

sr::Routine ClientController::Move_Client_Delay(float delay) {
    co_await sr::waitRealtime(delay);
    ArrivalCheck(ownSpot());
}

void ClientController::Move_Client_OnStart(sr::SceneObject* currentRamp) {
    RampHandler* ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    ArrivalCheck(ramp ? ramp->clientPostion.get() : nullptr);
}

sr::SceneObject* ClientController::ownSpot() const {
    // The client's own ramp, not whichever ramp the player entered last: a client always
    // looks at the vehicle it makes its offer on.
    RampHandler* ramp = currentClientRamp.get();
    return ramp ? ramp->clientPostion.get() : nullptr;
}

void ClientController::ArrivalCheck(sr::SceneObject* spot) {
    if (!currentClientRamp) {
        // Its ramp is gone (destroyed, or another scene): nothing to look at, nothing to store.
        Leave();
        return;
    }
    sr::NavAgent* a = agent.get();
    if (!a) a = (agent = object()->get<sr::NavAgent>()).get();
    const bool pending = a && a->pathPending();
    const float remaining = a ? a->remainingDistance() : 0.0f;

    if (currentDestinationNumber == 1) {
        // At the spot, or as near as the others let it come (the player standing on it or
        // beside it): it makes its offer from there.
        const bool arrived =
            a && !destinationRefused_ && !pending &&
            ((remaining < kArrivalDistance && flatDistance(object()->transform().position(), a->destination()) <= kArrivalDistance) ||
             a->arrivedShort());
        if (arrived) {
            MakeOffer();
        } else if (destinationRefused_ || (a && !a->hasDestination()) || !MakingHeadway(remaining)) {
            // Refused, dropped (the floor changed under it) or stuck: the agent has given up.
            GiveUp();
        }
        return;
    }
    if (currentDestinationNumber == 0 && !pending && remaining < kArrivalDistance) {
        if (spot) {
            GotoNextPoint(spot);
        } else {
            Leave();
        }
    }
}

// Starts either walk and moves the stage on, from 0 to 1 or from 2 to 3. isEndPoint must already
// be true for the way out, or no exit poll is started.
void ClientController::GotoNextPoint(sr::SceneObject* destinationPoint) {
    if (auto* anim = clientAnimator.get()) anim->setBool("Walk", true);
    sr::NavAgent* a = agent.get();
    destinationRefused_ = !a || !destinationPoint || !a->setDestination(destinationPoint->transform().position());
    // Each walk is judged from its own start, so time spent standing for the offer does not count
    // as being stuck.
    ResetHeadway();
    ++currentDestinationNumber;
    startRoutine(CheckClientStatus());
    if (isEndPoint) startRoutine(CheckClientStatus_End());
}

sr::Routine ClientController::CheckClientStatus() {
    co_await sr::waitRealtime(kPollPeriod);
    // On the way out one of these flags is already set, so the poll GotoNextPoint starts there
    // ends at its first wake-up.
    if (isMakeOffer || gaveUp_) co_return;
    co_await sr::nextFrame();
    ArrivalCheck(ownSpot());
    startRoutine(CheckClientStatus());
}

void ClientController::MakeOffer() {
    isMakeOffer = true;
    if (auto* anim = clientAnimator.get()) {
        anim->setBool("Walk", false);
        anim->setTrigger("MakeOffer");
    }
    // Face the vehicle while gesturing.
    if (sr::SceneObject* spot = ownSpot()) object()->transform().setRotation(spot->transform().rotation());
    ++currentDestinationNumber;
    startRoutine(SetNewTarget_Delay());
}

sr::Routine ClientController::SetNewTarget_Delay() {
    co_await sr::waitRealtime(2.0);
    GameManager* gm = GameManager::Instance.get();
    {
        RampHandler* mine = currentClientRamp.get();
        RampHandler* players = gm && gm->currentRamp ? gm->currentRamp->get<RampHandler>() : nullptr;
        if (mine && players && players->RampID == mine->RampID) {
            gm->hudRequests.show(HudWidget::EditVehiclePrice, false);
            gm->hudRequests.show(HudWidget::PurchaseVehicle, false);
            game::openScreen(OrvScreenName::Hud);
        }
    }
    co_await sr::waitRealtime(6.0);

    RampHandler* ramp = currentClientRamp.get();
    if (!ramp) {
        Leave();
        co_return;
    }
    const StoredRamp stored(ramp->RampID);
    const float asking = stored.salePrice();
    if (asking > 0 && std::isfinite(asking)) {
        // Uniform over [S - 200, S], both ends included; kept unrounded. An asking price under
        // 200 never gives a negative offer.
        const float low = std::max(asking - 200.0f, 0.0f);
        const float offer =
            std::min(sr::Random::range(low, std::nextafter(asking, std::numeric_limits<float>::infinity())), asking);
        stored.setOfferPrice(offer);
        ramp->Set_Offer_Price(offer);
        const bool autoSale = ramp->isAutoSale;
        if (gm) gm->trade.OfferMade(*ramp);  // sells at once on an auto-sale ramp
        if (autoSale) {
            if (gm) gm->ShowPart(ShowroomPart::ClientView2, false);
        } else {
            if (gm) gm->ShowPart(ShowroomPart::ClientView2, false);
            game::openScreen(OrvScreenName::girlSmallPanel);
            game::runWide(OrvSoundManager::Instance).Play(SoundType::SmallPopup);
        }
    } else {
        // Nothing for sale any more (a damaged save, or the price was cleared): no offer, and
        // the ramp is free again.
        ramp->canClientMakeOffer = true;
        if (gm) gm->ShowPart(ShowroomPart::ClientView2, false);
    }

    isEndPoint = true;
    GotoNextPoint(client_Target.get());
}

sr::Routine ClientController::CheckClientStatus_End() {
    co_await sr::waitRealtime(kPollPeriod);
    if (!isEndPoint) co_return;
    sr::NavAgent* a = agent.get();
    const float remaining = a ? a->remainingDistance() : 0.0f;
    const bool there = !a || destinationRefused_ || (!a->pathPending() && remaining <= a->stoppingDistance);
    if (there || !MakingHeadway(remaining)) {
        // At the exit, or unable to get there: either way the client is done.
        sr::destroy(object());
        co_return;
    }
    startRoutine(CheckClientStatus_End());
}

void ClientController::GiveUp() {
    // Set before the walk out starts, so the arrival poll ends and Leave does not free the ramp a
    // second time, when it may already serve another client.
    gaveUp_ = true;
    RampHandler* ramp = currentClientRamp.get();
    if (ramp) ramp->canClientMakeOffer = true;
    if (GameManager* gm = GameManager::Instance.get(); gm && ramp) gm->ClientGaveUp(*ramp);
    // Walking out counts from "offer being prepared", as after an offer.
    currentDestinationNumber = 2;
    isEndPoint = true;
    GotoNextPoint(client_Target.get());
}

void ClientController::Leave() {
    if (RampHandler* ramp = currentClientRamp.get(); ramp && !isMakeOffer && !gaveUp_) ramp->canClientMakeOffer = true;
    isEndPoint = false;
    sr::destroy(object());
}

void ClientController::ResetHeadway() {
    // Infinity makes the first measured distance count as headway, whatever the length of the
    // walk.
    bestDistance_ = std::numeric_limits<float>::infinity();
    headwaySince_ = sr::Time::realtime();
}

bool ClientController::MakingHeadway(float remaining) {
    sr::NavAgent* a = agent.get();
    if (!a) return false;
    // While the way is searched for there is none to measure: as the crow flies would be the
    // best so far, and a way round would never get under it.
    if (a->pathPending()) return sr::Time::realtime() - headwaySince_ < kGiveUpAfter;
    // Along the way, not as the crow flies: a way round the ramps to the far side of the room
    // gets no closer to the spot for many seconds while the client walks on.
    if (remaining < bestDistance_ - kHeadwayStep) {
        bestDistance_ = remaining;
        headwaySince_ = sr::Time::realtime();
        return true;
    }
    return sr::Time::realtime() - headwaySince_ < kGiveUpAfter;
}

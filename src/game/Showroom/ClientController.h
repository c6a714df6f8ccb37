#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class AnimationController;
class NavAgent;
}  // namespace sr
class RampHandler;

// One client's visit to one ramp: it walks from where it was created to the ramp's client
// spot, gestures, puts an offer a little below the asking price on the ramp 8 s after
// arriving, then walks out to its exit point and vanishes there. Its progress is polled every
// 0.2 s of real time. The navigation agent and the animation controller sit on the same object.
//
// Progress (currentDestinationNumber): 0 created, 1 walking to the ramp, 2 offer being
// prepared, 3 walking out.
class ClientController : public sr::Behaviour {
public:
    sr::Ref<sr::SceneObject> client_Target;  // the exit point, chosen on the first frame
    sr::Ref<RampHandler> currentClientRamp;  // set by the sender right after creating the client
    sr::Ref<sr::AnimationController> clientAnimator;
    sr::Ref<sr::NavAgent> agent;
    int currentDestinationNumber = 0;
    bool isMakeOffer = false;
    bool isEndPoint = false;

    // Arriving means standing within this of the spot, with no path left to walk (or as near as
    // the others let it come).
    static constexpr float kArrivalDistance = 0.5f;
    // A client whose way to where it walks gets no shorter for this long (real seconds) gives up.
    static constexpr double kGiveUpAfter = 8.0;

    // The first move after `delay` seconds of real time.
    void Move_Client(float delay);
    sr::Routine Move_Client_Delay(float delay);
    void GotoNextPoint(sr::SceneObject* destinationPoint);
    void MakeOffer();
    // The arrival check once, toward the client spot of `currentRamp` (for event lists).
    void Move_Client_OnStart(sr::SceneObject* currentRamp);

    sr::Routine CheckClientStatus();
    sr::Routine CheckClientStatus_End();
    sr::Routine SetNewTarget_Delay();

    // The client could not reach its ramp and left without an offer.
    bool gaveUp() const { return gaveUp_; }

    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    void ArrivalCheck(sr::SceneObject* spot);
    // Frees the ramp for the next client and walks out (or vanishes when it cannot).
    void GiveUp();
    // Removes the client; its ramp is freed when it was still waiting for this client's offer.
    void Leave();
    // False once the walk has made no headway for kGiveUpAfter; `remaining` is the agent's
    // remainingDistance() (the whole way is unfolded for it: asked once a poll).
    bool MakingHeadway(float remaining);
    void ResetHeadway();
    sr::SceneObject* ownSpot() const;

    bool gaveUp_ = false;
    bool destinationRefused_ = false;
    float bestDistance_ = 0;
    double headwaySince_ = 0;
};

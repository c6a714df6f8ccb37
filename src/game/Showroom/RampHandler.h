#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/Showroom/Ramp.h"

namespace sr {
class WorldLabel;
}
class VehicleHandler;
class InteractableItems;

// A display ramp on the showroom floor. Its number is its identity: position, prices, offer,
// auto-sale flag and vehicle live in the store (StoredRamp(RampID)), and the ramp restores its
// labels and vehicle from them shortly after its first frame.
class RampHandler : public sr::Behaviour {
public:
    Ramp rampData;
    int RampID = 0;
    // The two labels hang over the ramp in the world.
    sr::Ref<sr::WorldLabel> text_VehicleSalePrice;
    sr::Ref<sr::WorldLabel> text_VehicleOffer;
    sr::Ref<sr::SceneObject> sprite_Offer;
    sr::Ref<sr::SceneObject> particle_VehicleSold;
    sr::Ref<sr::SceneObject> particle_OnOffer;
    sr::Ref<sr::SceneObject> particle_Standup;
    sr::Ref<VehicleHandler> rampVehicleHandler;
    sr::Ref<InteractableItems> interactableItems;
    sr::Ref<sr::SceneObject> gameobject_Vehicle;
    sr::Ref<sr::SceneObject> instructionArrows;
    int vehicleNumber = 0;
    sr::Ref<sr::SceneObject> clientPostion;
    sr::Ref<sr::SceneObject> clientViewCameraPosition;
    sr::Ref<sr::SceneObject> playerPosition;
    bool haveVehicle = false;
    bool canClientMakeOffer = true;
    bool isAutoSale = false;
    bool isVehicleSaled = false;

    sr::Routine Ramp_Delay();
    void Set_Offer_Price(float offerPrice);
    void Referesh_Ramp_Prices(int salePrice, int offerPrice);
    void Check_AutoSale();
    int GetCurrentVehicleNumber() const;
    // Puts the client spot (and the client-view camera with it) on a side of the ramp that a
    // client coming from `from` can walk to: the configured side, else its mirror image
    // across the ramp, left-right, front-back or both. A ramp by a wall or in a corner so
    // still gets its clients. False (the configured side kept) when no side can be reached.
    bool Fit_ClientSpot(const glm::vec3& from);
    // True when `ramp` is a ramp whose zone the player stands in.
    static bool StandsInZone(const sr::SceneObject* ramp);

    void onCreated() override;
    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    struct LocalPose {
        glm::vec3 position{0};
        glm::vec3 euler{0};
    };
    bool spotConfigured_ = false;
    LocalPose spot_, camera_;  // as the template placed them
};

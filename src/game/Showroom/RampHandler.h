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

    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }
};

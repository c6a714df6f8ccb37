/*
 * Restores a display ramp from the store and finds a spot where its client can stand. The first
 * frame starts a routine that fills the labels after a short wait, then borrows the shared vehicle
 * selection and GameManager's currentRamp to bring the stored vehicle back. The label methods
 * change only what is shown, never the store. Fitting the client spot is independent of that
 * restore and relies on the navigation mesh.
 */
#include "game/Showroom/RampHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/WorldLabel.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/StoredRamp.h"

// A new ramp stands in the clients' way: the walkable floor is rebuilt around it at its next use.
void RampHandler::onCreated() { sr::NavMesh::current().markDirty(); }

void RampHandler::onFirstFrame() { startRoutine(Ramp_Delay()); }

sr::Routine RampHandler::Ramp_Delay() {
    // The routine reads RampID only after this wait, so the code that creates the ramp has until
    // then to set it.
    co_await sr::waitRealtime(0.2);
    const StoredRamp stored(RampID);
    Referesh_Ramp_Prices(stored.roundedSalePrice(), stored.roundedOfferPrice());

    if (stored.salePrice() > 0) {
        // No wait between these steps: the shared selection and currentRamp name this ramp
        // for the whole of them.
        GameManager* gm = GameManager::Instance.get();
        // Taken before currentRamp is overwritten below; it is needed at the end to hand the
        // selection back to the ramp the player stands at.
        const sr::Ref<sr::SceneObject> playersRamp = gm ? gm->currentRamp : sr::Ref<sr::SceneObject>();
        if (gm) gm->currentRamp = object();
        const int index = stored.vehicle();
        VehicleHandler* vehicles = rampVehicleHandler.get();
        if (vehicles && vehicles->vehicleList.contains(index)) {
            // The selection must come first: the next call takes no index and depends on it.
            vehicles->SetCurretVehicle(index);
            vehicles->Enable_SelectedVehicle_OnRamp();
            gameobject_Vehicle = vehicles->vehicleList[static_cast<std::size_t>(index)].vehicleObject;
            haveVehicle = true;
        } else {
            // A damaged save: show no model rather than another ramp's selection.
            sr::Log::write("Ramp" + std::to_string(RampID) + ": stored vehicle " + std::to_string(index) +
                           " is not in the catalogue; no vehicle shown");
            if (vehicles) vehicles->DisaleAllVehicles();
            gameobject_Vehicle = nullptr;
        }
        // A player standing in another ramp's zone is offered that ramp's buttons: they must
        // keep acting on it, not on this one that was restored meanwhile.
        if (gm && StandsInZone(playersRamp.get()) && playersRamp.get() != object()) gm->currentRamp = playersRamp;
    }

    // Runs for a ramp without a sale price too, so its isAutoSale also matches the store.
    Check_AutoSale();
    if (auto* sold = particle_VehicleSold.get()) sold->setActive(false);
}

void RampHandler::Referesh_Ramp_Prices(int salePrice, int offerPrice) {
    if (auto* label = text_VehicleSalePrice.get()) label->text = std::to_string(salePrice);
    if (auto* label = text_VehicleOffer.get()) label->text = std::to_string(offerPrice);
    // This only ever switches the offer marker on. An offer of 0 changes the label but leaves
    // sprite and particles as they are, so Trade hides them itself when an offer closes.
    if (offerPrice >= 1) {
        if (auto* o = sprite_Offer.get()) o->setActive(true);
        if (auto* o = particle_OnOffer.get()) o->setActive(true);
    }
}

void RampHandler::Set_Offer_Price(float offerPrice) {
    if (auto* label = text_VehicleOffer.get()) label->text = std::to_string(StoredRamp::RoundPrice(offerPrice));
    if (auto* o = sprite_Offer.get()) o->setActive(true);
    if (auto* o = particle_OnOffer.get()) o->setActive(true);
}

// A null ramp, an object without a RampHandler and a ramp without a zone all give false.
bool RampHandler::StandsInZone(const sr::SceneObject* ramp) {
    const RampHandler* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    const InteractableItems* zone = handler ? handler->interactableItems.get() : nullptr;
    return zone && zone->holdsPlayer();
}

// The field is a copy, and Trade::OfferMade reads the copy: a change to the stored flag has no
// effect there until this runs again.
void RampHandler::Check_AutoSale() { isAutoSale = StoredRamp(RampID).autoSale(); }

int RampHandler::GetCurrentVehicleNumber() const { return StoredRamp(RampID).vehicle(); }

bool RampHandler::Fit_ClientSpot(const glm::vec3& from) {
    sr::SceneObject* spot = clientPostion.get();
    if (!spot) return false;
    sr::SceneObject* camera = clientViewCameraPosition.get();
    // The configured poses are captured once, before the first move. Reading them again on a later
    // call could take an already mirrored spot as the original.
    if (!spotConfigured_) {
        spot_ = {spot->transform().localPosition(), spot->transform().localEulerAngles()};
        if (camera) camera_ = {camera->transform().localPosition(), camera->transform().localEulerAngles()};
        spotConfigured_ = true;
    }
    // Mirror images in the ramp's own frame: x flips the side, z flips front and back.
    auto mirrored = [](const LocalPose& p, bool mx, bool mz) {
        // With both flips, position (2, 0, -3) becomes (-2, 0, 3), and a yaw of 30 goes to -30 and
        // then to 180 + 30 = 210, a half turn. With z alone it becomes 150.
        LocalPose m = p;
        if (mx) {
            m.position.x = -m.position.x;
            m.euler.y = -m.euler.y;
            m.euler.z = -m.euler.z;
        }
        if (mz) {
            m.position.z = -m.position.z;
            m.euler.y = 180.0f - m.euler.y;
            m.euler.z = -m.euler.z;
        }
        return m;
    };
    auto& nav = sr::NavMesh::current();
    // Bit 0 of side flips x and bit 1 flips z, so the order is configured, left-right, front-back,
    // both. The first reachable side wins, which keeps the configured one whenever it works.
    for (int side = 0; side < 4; ++side) {
        const bool mx = (side & 1) != 0, mz = (side & 2) != 0;
        const LocalPose s = mirrored(spot_, mx, mz);
        // The candidate is written to the transform before it is tested, because the test needs
        // the world position that results from the ramp's own placement and turn.
        spot->transform().setLocalPosition(s.position);
        spot->transform().setLocalEulerAngles(s.euler);
        glm::vec3 onFloor;
        const glm::vec3 at = spot->transform().position();
        if (nav.samplePosition(at, 0.5f, onFloor) && nav.calculatePath(from, at)) {
            if (camera) {
                const LocalPose c = mirrored(camera_, mx, mz);
                camera->transform().setLocalPosition(c.position);
                camera->transform().setLocalEulerAngles(c.euler);
            }
            return true;
        }
    }
    // The loop has left the spot at the last mirror image, so the configured pose is written back.
    spot->transform().setLocalPosition(spot_.position);
    spot->transform().setLocalEulerAngles(spot_.euler);
    return false;
}

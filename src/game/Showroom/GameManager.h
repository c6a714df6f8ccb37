#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/Levels/Level.h"
#include "game/Levels/LevelsList.h"
#include "game/Showroom/HudRequests.h"
#include "game/Showroom/ShowroomPart.h"
#include "game/Showroom/Trade.h"

namespace sr {
class AnimationController;
class Button;
class Camera;
class Image;
class Material;
class TextLabel;
class WorldLabel;
}  // namespace sr
class ClientController;
class RampHandler;

// The controller of the gameplay scene: brings the showroom into its stored state at start,
// rebuilds the placed ramps, and is the hub through which the showroom's parts reach the
// scene's buttons, hints, cameras, zones and player rig. One per load of "GamePlay".
//
// Defined by subject:
//   GameManager.cpp          scene start, the showroom's states, the player rig, the timed routines
//   GameManager_Ramps.cpp    rebuilding the stored ramps, placement mode, the rotation buttons
//   GameManager_Trade.cpp    sending clients, offers and sales, the coin-counting sound
//   GameManager_Levels.cpp   the level's clock, coins and pause state; completion, failure, revive
class GameManager : public sr::Behaviour {
public:
    static sr::Ref<GameManager> Instance;

    // The showroom's trade: every command that moves coins or vehicles (Showroom/Trade). The
    // purchase flags below are its state, kept under their old names.
    Trade trade{*this};
    // What the showroom asks of the heads-up display's context buttons and hints.
    HudRequests hudRequests;

    sr::Ref<sr::SceneObject> envirment;
    std::vector<sr::Ref<sr::SceneObject>> levelPrefabs;
    std::vector<sr::Template> clientList;  // client templates, used in turn
    sr::Ref<sr::SceneObject> firstClientPosition;
    std::vector<sr::Template> clientList2;
    bool isLevelComplete = false;
    Level selectedLevel;
    LevelsList level;
    sr::Ref<sr::SceneObject> currentPosition;
    int collectedCoin = 0;
    int showRoomPrice = 40000;
    int& currentVehicleNumber = trade.chosenVehicle;
    float timer = 0;
    bool isPaused = false;
    sr::Ref<sr::SceneObject> fpsMain;
    sr::Ref<sr::SceneObject> fpsPlayer;
    sr::Ref<sr::SceneObject> fpsMainCamera;
    sr::Ref<sr::SceneObject> playerSpwner;
    std::vector<sr::Ref<sr::SceneObject>> clientDestinationPoint;
    sr::Template rampPrefab;
    sr::Ref<sr::SceneObject> trigger_DoorOpen;
    sr::Ref<sr::SceneObject> handvehicleRamp;
    sr::Ref<sr::SceneObject> handVehicleRamp_Trigger;
    int currentClientIndex = 0;
    int offerAcceptCounter = 0;
    int offerRejectCounter = 0;
    int rampOkCounter = 0;
    sr::Ref<sr::SceneObject> currentRamp;
    sr::Ref<sr::SceneObject> currentVehicleHandler;
    sr::Ref<sr::SceneObject> cenfitiParticle;
    sr::Ref<sr::SceneObject> showRoomPurchase;
    sr::Ref<sr::SceneObject> dummyRamp;
    sr::Ref<sr::SceneObject> trigger_UpgradeShowroom;
    sr::Ref<sr::SceneObject> vehicleRotatorButtons;
    sr::Ref<sr::AnimationController> animator_MainDoor;
    sr::Ref<sr::Camera> camera_ClientView1;
    sr::Ref<sr::Camera> camera_ClientView2;
    std::shared_ptr<sr::Material> glowMaterial;
    bool isShowRoomOpened = false;
    bool& isEditVehiclePrice = trade.editingPrice;
    bool& isSetNewVehicle = trade.pricingNewVehicle;
    bool canPlayerMove = true;
    bool isCashCounting = true;
    sr::Ref<sr::TextLabel> instructionText;
    sr::Ref<sr::WorldLabel> text_ShowRoomPurchaseText;  // hangs over the for-sale sign
    sr::Ref<sr::Image> image_Pointer;
    sr::Ref<sr::Image> image_dragHand;
    sr::Ref<sr::Image> image_dragJoyeStick;
    sr::Ref<sr::Image> image_AdLoading;
    sr::Ref<sr::Button> button_Open_Close_ShowRoom;
    sr::Ref<sr::Button> button_PurchaseShowRoom;
    sr::Ref<sr::Button> button_ShowHandRamp;
    sr::Ref<sr::Button> button_HandRamp_Ok;
    sr::Ref<sr::Button> button_HandRamp_Cancel;
    sr::Ref<sr::Button> button_PurchaseVehicle;
    sr::Ref<sr::Button> button_EditVehiclePrice;
    sr::Ref<sr::Button> button_OfferAccept;
    sr::Ref<sr::Button> button_OfferReject;
    sr::Ref<sr::Button> button_Rotate_Pos;
    sr::Ref<sr::Button> button_Rotate_Neg;
    sr::Ref<sr::Button> button_UpgradeShowRoom;
    sr::Ref<sr::Button> button_BonusVideoAd;
    float Delay_ShowBonusButton = 40;
    sr::Ref<sr::WorldLabel> text_ShowRoomName;  // hangs over the entrance
    sr::Ref<sr::Image> tutorial_RampOk;
    sr::Ref<sr::Image> tutorial_RampShow;
    sr::Ref<sr::Image> tutorial_OpenDoor;
    sr::Ref<sr::Image> tutorial_PurchaseShowRoom;
    sr::Ref<sr::Image> tutorial_PurchaseVehicle;
    sr::Ref<sr::Image> tutorial_EditVehicle;
    bool isTesting = false;
    int testLevelNumber = 0;

    bool isLevelFailed = false;

private:
    int earnCoins = 0;
    int earnStars = 0;
    sr::Ref<sr::SceneObject> currentLevelPrefab;
    float playedTime = 0;

public:
    sr::Ref<sr::SceneObject> RampPos;

    // ---- scene start, showroom, player rig (GameManager.cpp)
    // Shows or hides one of the showroom's objects for the part that asks (the zones, the clients).
    void ShowPart(ShowroomPart part, bool on);
    void Open_ShowRoom();
    void Clos_ShowRoom();
    void UpgradeShoowRoom();
    void FPSMainController_Setting();
    void SetPlayerRotation(sr::SceneObject* towardrotation);
    void FPSController_Switch();
    void ShowHandTutorial();
    void PlerStopedMovement();
    // Timed routines (all waits in real time).
    sr::Routine PlayerMoveNow();
    sr::Routine EnableTimeScale();
    sr::Routine ShowAds();
    sr::Routine ShowBonusButton();

    // ---- ramps (GameManager_Ramps.cpp)
    // Where a stored ramp may stand, as a world box: the scene sets the showroom with its lot
    // and lounge. A ramp stored elsewhere (1e30), or at a position that is not finite, is not
    // rebuilt.
    glm::vec3 rampGroundsMin{std::numeric_limits<float>::lowest()};
    glm::vec3 rampGroundsMax{std::numeric_limits<float>::max()};
    bool OnRampGrounds(const glm::vec3& at) const;
    sr::Routine Create_Ramp();
    void Show_HandRamp();
    void Hide_HandRamp();
    // The place-ramp button, back when "CanShowRampButton" allows it and the player stands in a
    // placement area: never in the street, whatever hid it.
    void OfferRampButton();
    // Ramp n's stored position for its rebuild, brought inside the placement areas if it lies
    // outside them (the later ones inside, not standing yet, keep their spots).
    glm::vec3 InsidePlacementAreas(int rampId, int storedRamps);
    // Places a ramp where the ghost stands, if the balance covers kRampPrice (Trade::PlaceRamp):
    // a copy of the ramp template, stored under the next ramp id. Opens the too-few-coins panel
    // otherwise.
    void Confirm_HandRamp();
    static constexpr int kRampPrice = Trade::kRampPrice;
    // The scene's part of a placement: the ramp copy, its stored record, placement mode left.
    // The new ramp's id, or -1 when there is no ghost or template to place.
    int PlaceRampAtGhost();
    // Turns currentRamp's vehicle about its vertical axis by the quaternion's y plus or minus
    // 10 degrees (9 to 11 degrees a press); the turn is not stored.
    void RotateCurrentVehicle(bool positive);
    void ShowRoateButton_Pos();
    void HideRoateButton_Neg();

    // ---- trade (GameManager_Trade.cpp)
    // After 0.3 s, a client for that ramp if it holds a vehicle, has no open offer and no client.
    sr::Routine SetClientStatus(sr::Ref<sr::SceneObject> currentSelectedRamp);
    // At once, a client for currentRamp if it has no open offer and no client.
    void SetClientStatus();
    // A copy of client template `templateIndex`, named Client<k>, assigned to `ramp` (which
    // then takes no other client); at `at`'s pose when given, else where the template stands.
    // Null when there is no such template.
    ClientController* CreateClient(std::size_t templateIndex, RampHandler& ramp, const sr::SceneObject* at = nullptr);
    // A client that could not reach `ramp` left; the next one is sent after a pause if the
    // ramp still waits for one and its client spot can be reached at all.
    void ClientGaveUp(RampHandler& ramp);
    static constexpr double kClientRetryDelay = 5.0;
    int sentClientCount = 0;  // clients sent in this scene; names them Client<k>

    // Offers on currentRamp, the ramp whose zone the player entered last: the accept and reject
    // buttons when an offer is open, and the rotation buttons. Raised as trade.onOfferButtonsWanted
    // and trade.onOfferButtonsDropped; the heads-up display switches its buttons.
    void ShowOfferButton();
    void HideOfferButton();
    // Sells the vehicle for the open offer: the offer is paid into COINS, the ramp empties.
    void Accept_ClientOffer() { trade.AcceptOffer(); }
    // Clears the open offer and sends the next client to the same ramp.
    void Reject_ClientOffer() { trade.RejectOffer(); }
    // The sale on an auto-sale ramp the moment its client makes the offer, wherever the player is.
    void Accept_ClientOffer_AutoSale(RampHandler& currentAutoSaleRamp) { trade.AutoSale(currentAutoSaleRamp); }

    // The client view: camera 1 watches the client walk in for 7 s, then camera 2 stands at
    // currentRamp until the client's offer switches it off.
    void SetCamera_OnClient();
    sr::Routine SetCamera_ClientView();

    // The coin-counting sound: Collect every 0.1 s of real time while isCashCounting holds,
    // once more after a count clears it, and then the flag is armed again.
    sr::Routine CollectSoundEffect();
    void SoundEffect();

    // ---- level results (GameManager_Levels.cpp)
    void CoinsPicked();
    void PauseGame();
    void ResumeGame();
    // Completion by level content: once per scene; the win panel opens 0.2 s later.
    void LevelCompleted();
    sr::Routine OpenLevelWinScreen();
    // Failure by level content: the look control goes off, then LevelFailed.
    void BabyAttack();
    void LevelFailed();
    sr::Routine FailDelay();
    // After the fail panel's rewarded video: back to the level (the look control stays off).
    void ReviveGame();
    // The level reward: (index + 1) x 100 (150 for other types) + a draw of 10..49 x stars.
    int EarnCoins();
    // 1 to 3 from timer against the level's time budget.
    int AchievedStars() const;
    // "hh:mm:ss", hours within a day; a negative or non-finite input reads "00:00:00".
    static std::string FormatToTimeString(float timer);
    // Seconds of game time the player has spent in this level: it runs while the level is
    // neither completed nor failed. This is what the panels show and store as the level's
    // time, since timer itself keeps its configured value.
    float PlayedTime() const { return playedTime; }
    // Wired by the scene to the win panel's Show(level, levelTime, coinGained, achievedStars);
    // the controller opens the panel by name and knows no panel class.
    std::function<void(const Level&, float, int, int)> showLevelWin;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

    // A copy of the next client template, assigned to `ramp`, starting its walk after moveDelay.
    ClientController* SendClient(RampHandler& ramp, float moveDelay);

private:
    sr::Routine RetryClient(sr::Ref<RampHandler> ramp);
    void SetLookLimits(float minimumY, float maximumY);
    sr::Ref<RampHandler> placedRamp_;  // the ramp PlaceRampAtGhost made last
};

/*
 * Keeps the run's stored values behind typed accessors and watches the network connection. Of the
 * objects created, the one that Instance points to opens the ledger at creation and starts the
 * connection watch on its first frame. Coins take a longer path than the other values: a change
 * goes through the ledger, which writes the balance and its row, and then onCoinsChanged is
 * raised. The remaining accessors go straight to their stored keys.
 */
#include "game/State/AppDataManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<AppDataManager> AppDataManager::Instance;

namespace stored = game::stored;

void AppDataManager::onCreated() {
    // Instance may point to another object after this call. The tests against this, here and in
    // onFirstFrame, keep a second copy from opening its ledger or starting a watch of its own.
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();
    if (Instance.get() == this) ledger.open();
}

void AppDataManager::onFirstFrame() {
    if (Instance.get() == this) startRoutine(CheckInternetConnection());
}

sr::Routine AppDataManager::CheckInternetConnection() {
    co_await sr::waitRealtime(5.0);
    // Called again on each round while the network stays unreachable, so the callback must bear
    // repeated calls. The test for an empty callback is needed because calling an empty
    // std::function throws.
    if (sr::Application::internetReachability() == sr::Reachability::NotReachable && connectionLost) connectionLost();
    // The next round is a new routine started just before this one ends, so each round again waits
    // its 5 seconds before it checks.
    startRoutine(CheckInternetConnection());
    co_return;
}

std::int64_t AppDataManager::COINS() const { return stored::COINS.read(); }

// With 500 coins stored, COINS(700, kind) books a change of +200 and raises the event with 500.
// The event follows the booking, so a listener that calls COINS() gets the new balance.
void AppDataManager::COINS(std::int64_t v, MoneyKind kind, MoneyDetail detail) {
    const Booking b = ledger.bookBalance(kind, v, detail);
    onCoinsChanged.emit(static_cast<int>(b.previous));
}

// The ledger reads the current balance itself, so the caller needs no COINS() first; a negative
// amount takes coins away.
void AppDataManager::addCoins(std::int64_t amount, MoneyKind kind, MoneyDetail detail) {
    const Booking b = ledger.book(kind, amount, detail);
    onCoinsChanged.emit(static_cast<int>(b.previous));
}

// From here on the accessors add no range check and raise no event: a changed value is noticed at
// the next read.
int AppDataManager::LEVEL_SESSIONS() const { return stored::LEVEL_SESSIONS.read(); }
void AppDataManager::LEVEL_SESSIONS(int v) { stored::LEVEL_SESSIONS.write(v); }
int AppDataManager::SHOW_FOOTSTEP() const { return stored::SHOW_FOOTSTEP.read(); }
void AppDataManager::SHOW_FOOTSTEP(int v) { stored::SHOW_FOOTSTEP.write(v); }
// Shares its stored key with DesktopPreferences::graphicsQuality, so a level written through
// either is read by both.
QualityType AppDataManager::GRAPHICS_QUALITY() const { return static_cast<QualityType>(stored::GRAPHICS_QUALITY.read()); }
void AppDataManager::GRAPHICS_QUALITY(QualityType v) { stored::GRAPHICS_QUALITY.write(static_cast<int>(v)); }
int AppDataManager::PRIVACY_POLICY_ID() const { return stored::PRIVACY_POLICY_ID.read(); }
void AppDataManager::PRIVACY_POLICY_ID(int v) { stored::PRIVACY_POLICY_ID.write(v); }
int AppDataManager::RampNumber() const { return stored::RampNumber.read(); }
void AppDataManager::RampNumber(int v) { stored::RampNumber.write(v); }
std::string AppDataManager::SHOWROOM_NAME() const { return stored::SHOWROOM_NAME.read(); }
void AppDataManager::SHOWROOM_NAME(const std::string& v) { stored::SHOWROOM_NAME.write(v); }
int AppDataManager::SHOWROOM_PurchasedId() const { return stored::SHOWROOM_PurchasedId.read(); }
void AppDataManager::SHOWROOM_PurchasedId(int v) { stored::SHOWROOM_PurchasedId.write(v); }
int AppDataManager::DragHand_Id() const { return stored::DragHand_Id.read(); }
void AppDataManager::DragHand_Id(int v) { stored::DragHand_Id.write(v); }
float AppDataManager::SENSITIVITY() const { return stored::SENSITIVITY.read(); }
void AppDataManager::SENSITIVITY(float v) { stored::SENSITIVITY.write(v); }
int AppDataManager::Tut_PurchaseRamp() const { return stored::Tut_PurchaseRamp.read(); }
void AppDataManager::Tut_PurchaseRamp(int v) { stored::Tut_PurchaseRamp.write(v); }
int AppDataManager::Tut_RampOk() const { return stored::Tut_RampOk.read(); }
void AppDataManager::Tut_RampOk(int v) { stored::Tut_RampOk.write(v); }
int AppDataManager::Tut_RampShow() const { return stored::Tut_RampShow.read(); }
void AppDataManager::Tut_RampShow(int v) { stored::Tut_RampShow.write(v); }
int AppDataManager::Tut_OpenDoor() const { return stored::Tut_OpenDoor.read(); }
void AppDataManager::Tut_OpenDoor(int v) { stored::Tut_OpenDoor.write(v); }
int AppDataManager::Tut_PurchaseShowroom() const { return stored::Tut_PurchaseShowroom.read(); }
void AppDataManager::Tut_PurchaseShowroom(int v) { stored::Tut_PurchaseShowroom.write(v); }
int AppDataManager::Tut_PurchaseVehicle() const { return stored::Tut_PurchaseVehicle.read(); }
void AppDataManager::Tut_PurchaseVehicle(int v) { stored::Tut_PurchaseVehicle.write(v); }
int AppDataManager::Tut_FirstScreen() const { return stored::Tut_FirstScreen.read(); }
void AppDataManager::Tut_FirstScreen(int v) { stored::Tut_FirstScreen.write(v); }
int AppDataManager::FirstVehiclePurchase() const { return stored::FirstVehiclePurchase.read(); }
void AppDataManager::FirstVehiclePurchase(int v) { stored::FirstVehiclePurchase.write(v); }
int AppDataManager::DummyRamp() const { return stored::DummyRamp.read(); }
void AppDataManager::DummyRamp(int v) { stored::DummyRamp.write(v); }
int AppDataManager::AddShow() const { return stored::AddShow.read(); }
void AppDataManager::AddShow(int v) { stored::AddShow.write(v); }
int AppDataManager::ClientViewCamera() const { return stored::ClientViewCamera.read(); }
void AppDataManager::ClientViewCamera(int v) { stored::ClientViewCamera.write(v); }
int AppDataManager::UpgradedShowRoom() const { return stored::UpgradedShowRoom.read(); }
void AppDataManager::UpgradedShowRoom(int v) { stored::UpgradedShowRoom.write(v); }
// The store keeps this flag as an integer; the setter writes exactly 1 or 0.
bool AppDataManager::CanShowRoomOpen() const { return stored::CanShowRoomOpen.read() != 0; }
void AppDataManager::CanShowRoomOpen(bool v) { stored::CanShowRoomOpen.write(v ? 1 : 0); }
bool AppDataManager::CanShowRampButton() const { return stored::CanShowRampButton.read() != 0; }
void AppDataManager::CanShowRampButton(bool v) { stored::CanShowRampButton.write(v ? 1 : 0); }

#include "game/State/AppDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Common/OneInstance.h"

sr::Ref<AppDataManager> AppDataManager::Instance;

namespace {
sr::StoredSettings& store() { return sr::StoredSettings::current(); }
int readInt(const char* key, int def) { return store().getInt(key, def); }
void writeInt(const char* key, int v) { store().setInt(key, v); }
int readLazy(const char* key, int def) {
    if (!store().hasKey(key)) store().setInt(key, def);
    return store().getInt(key);
}
}  // namespace

void AppDataManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();
}

void AppDataManager::onFirstFrame() {
    if (Instance.get() == this) startRoutine(CheckInternetConnection());
}

sr::Routine AppDataManager::CheckInternetConnection() {
    co_await sr::waitRealtime(5.0);
    if (sr::Application::internetReachability() == sr::Reachability::NotReachable) {
        if (auto* gui = GUIManager::Instance.get()) gui->OpenScreenExplicitly(OrvScreenName::InternetCheck);
    }
    startRoutine(CheckInternetConnection());
    co_return;
}

std::int64_t AppDataManager::COINS() const { return readInt("COINS", 50000); }

void AppDataManager::COINS(std::int64_t v) {
    const int previous = static_cast<int>(COINS());
    const std::int64_t lo = std::numeric_limits<int>::min();
    const std::int64_t hi = std::numeric_limits<int>::max();
    writeInt("COINS", static_cast<int>(std::clamp(v, lo, hi)));
    if (auto* top = TopBar::Instance.get()) top->UpdateUI(previous);
    if (auto* hud = Screen_GameplayHUD::Instance.get()) hud->UpdateUI(previous);
}

int AppDataManager::LEVEL_SESSIONS() const { return readInt("LEVEL_SESSIONS", 0); }
void AppDataManager::LEVEL_SESSIONS(int v) { writeInt("LEVEL_SESSIONS", v); }
int AppDataManager::SHOW_FOOTSTEP() const { return readInt("SHOW_FOOTSTEP", 1); }
void AppDataManager::SHOW_FOOTSTEP(int v) { writeInt("SHOW_FOOTSTEP", v); }
QualityType AppDataManager::GRAPHICS_QUALITY() const {
    return static_cast<QualityType>(readInt("GRAPHICS_QUALITY", static_cast<int>(QualityType::HIGH)));
}
void AppDataManager::GRAPHICS_QUALITY(QualityType v) { writeInt("GRAPHICS_QUALITY", static_cast<int>(v)); }
int AppDataManager::PRIVACY_POLICY_ID() const { return readInt("PRIVACY_POLICY_ID", 0); }
void AppDataManager::PRIVACY_POLICY_ID(int v) { writeInt("PRIVACY_POLICY_ID", v); }
int AppDataManager::RampNumber() const { return readInt("RampNumber", 0); }
void AppDataManager::RampNumber(int v) { writeInt("RampNumber", v); }
std::string AppDataManager::SHOWROOM_NAME() const { return store().getString("SHOWROOM_NAME", "Show Room for Sale"); }
void AppDataManager::SHOWROOM_NAME(const std::string& v) { store().setString("SHOWROOM_NAME", v); }
int AppDataManager::SHOWROOM_PurchasedId() const { return readLazy("SHOWROOM_PurchasedId", 0); }
void AppDataManager::SHOWROOM_PurchasedId(int v) { writeInt("SHOWROOM_PurchasedId", v); }
int AppDataManager::DragHand_Id() const { return readLazy("DragHand_Id", 1); }
void AppDataManager::DragHand_Id(int v) { writeInt("DragHand_Id", v); }
float AppDataManager::SENSITIVITY() const { return store().getFloat("SENSITIVITY", 0.5f); }
void AppDataManager::SENSITIVITY(float v) { store().setFloat("SENSITIVITY", v); }
int AppDataManager::Tut_PurchaseRamp() const { return readInt("Tut_PurchaseRamp", 1); }
void AppDataManager::Tut_PurchaseRamp(int v) { writeInt("Tut_PurchaseRamp", v); }
int AppDataManager::Tut_RampOk() const { return readInt("Tut_RampOk", 1); }
void AppDataManager::Tut_RampOk(int v) { writeInt("Tut_RampOk", v); }
int AppDataManager::Tut_RampShow() const { return readInt("Tut_RampShow", 1); }
void AppDataManager::Tut_RampShow(int v) { writeInt("Tut_RampShow", v); }
int AppDataManager::Tut_OpenDoor() const { return readInt("Tut_OpenDoor", 1); }
void AppDataManager::Tut_OpenDoor(int v) { writeInt("Tut_OpenDoor", v); }
int AppDataManager::Tut_PurchaseShowroom() const { return readInt("Tut_PurchaseShowroom", 1); }
void AppDataManager::Tut_PurchaseShowroom(int v) { writeInt("Tut_PurchaseShowroom", v); }
int AppDataManager::Tut_PurchaseVehicle() const { return readInt("Tut_PurchaseVehicle", 0); }
void AppDataManager::Tut_PurchaseVehicle(int v) { writeInt("Tut_PurchaseVehicle", v); }
int AppDataManager::Tut_FirstScreen() const { return readInt("Tut_FirstScreen", 1); }
void AppDataManager::Tut_FirstScreen(int v) { writeInt("Tut_FirstScreen", v); }
int AppDataManager::FirstVehiclePurchase() const { return readInt("FirstVehiclePurchase", 1); }
void AppDataManager::FirstVehiclePurchase(int v) { writeInt("FirstVehiclePurchase", v); }
int AppDataManager::DummyRamp() const { return readInt("DummyRamp", 1); }
void AppDataManager::DummyRamp(int v) { writeInt("DummyRamp", v); }
int AppDataManager::AddShow() const { return readInt("AddShow", 0); }
void AppDataManager::AddShow(int v) { writeInt("AddShow", v); }
int AppDataManager::ClientViewCamera() const { return readInt("ClientViewCamera", 1); }
void AppDataManager::ClientViewCamera(int v) { writeInt("ClientViewCamera", v); }
int AppDataManager::UpgradedShowRoom() const { return readInt("UpgradedShowRoom", 0); }
void AppDataManager::UpgradedShowRoom(int v) { writeInt("UpgradedShowRoom", v); }
bool AppDataManager::CanShowRoomOpen() const { return readInt("CanShowRoomOpen", 0) != 0; }
void AppDataManager::CanShowRoomOpen(bool v) { writeInt("CanShowRoomOpen", v ? 1 : 0); }
bool AppDataManager::CanShowRampButton() const { return readInt("CanShowRampButton", 1) != 0; }
void AppDataManager::CanShowRampButton(bool v) { writeInt("CanShowRampButton", v ? 1 : 0); }

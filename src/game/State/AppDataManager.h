#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/State/Ledger.h"
#include "game/State/QualityType.h"

namespace sr {
class AudioClip;
}
// Defined with the levels, a floor above; the mode starts at its zero value, FREE.
enum class LevelType;

// The run's configuration values and one typed property per fixed stored key (the keys and
// their defaults are the table in State/StoredKeys.h). One per run, kept across scene changes.
// Getters read the store on every call and setters write at once; nothing is cached here.
class AppDataManager : public sr::Behaviour {
public:
    static sr::Ref<AppDataManager> Instance;

    bool isPrivacyAccept = true;
    int freeCurrencyReward = 1000;
    int reviveCurrencyCost = 2000;
    LevelType currentGameMode{};
    std::string SCENE_MAIN = "MainMenu";
    std::string SCENE_GAMEPLAY = "GamePlay";
    float vehicleSize = 1.3f;
    float cameraHight = 6;
    float cameraDistnce = 9;
    std::vector<std::shared_ptr<const sr::AudioClip>> bgMusicList;  // 0: menu, 1: gameplay

    // The coin balance, and the only way to change it: every change names its kind and is booked
    // in the ledger. The getter is 64-bit so that `COINS(COINS() + n, kind)` cannot wrap; the
    // setter saturates at the 32-bit limits the store holds, then raises onCoinsChanged with the
    // balance before the change (also when it is the same).
    std::int64_t COINS() const;
    void COINS(std::int64_t v, MoneyKind kind, MoneyDetail detail = {});
    // The same as a change by amount.
    void addCoins(std::int64_t amount, MoneyKind kind, MoneyDetail detail = {});
    sr::Event<int> onCoinsChanged;  // the coin displays count from the previous balance
    Ledger ledger;                  // the book of every change; ledger.onBooked tells its kind

    int LEVEL_SESSIONS() const;
    void LEVEL_SESSIONS(int v);
    int SHOW_FOOTSTEP() const;
    void SHOW_FOOTSTEP(int v);
    QualityType GRAPHICS_QUALITY() const;
    void GRAPHICS_QUALITY(QualityType v);
    int PRIVACY_POLICY_ID() const;
    void PRIVACY_POLICY_ID(int v);
    int RampNumber() const;
    void RampNumber(int v);
    std::string SHOWROOM_NAME() const;
    void SHOWROOM_NAME(const std::string& v);
    int SHOWROOM_PurchasedId() const;  // stores 0 first when absent
    void SHOWROOM_PurchasedId(int v);
    int DragHand_Id() const;  // stores 1 first when absent
    void DragHand_Id(int v);
    float SENSITIVITY() const;
    void SENSITIVITY(float v);
    int Tut_PurchaseRamp() const;
    void Tut_PurchaseRamp(int v);
    int Tut_RampOk() const;
    void Tut_RampOk(int v);
    int Tut_RampShow() const;
    void Tut_RampShow(int v);
    int Tut_OpenDoor() const;
    void Tut_OpenDoor(int v);
    int Tut_PurchaseShowroom() const;
    void Tut_PurchaseShowroom(int v);
    int Tut_PurchaseVehicle() const;
    void Tut_PurchaseVehicle(int v);
    int Tut_FirstScreen() const;
    void Tut_FirstScreen(int v);
    int FirstVehiclePurchase() const;
    void FirstVehiclePurchase(int v);
    int DummyRamp() const;
    void DummyRamp(int v);
    int AddShow() const;
    void AddShow(int v);
    int ClientViewCamera() const;
    void ClientViewCamera(int v);
    int UpgradedShowRoom() const;
    void UpgradedShowRoom(int v);
    bool CanShowRoomOpen() const;  // any non-zero integer reads true
    void CanShowRoomOpen(bool v);
    bool CanShowRampButton() const;
    void CanShowRampButton(bool v);

    // The connection watch: every 5 s of real time, calls connectionLost while the machine has
    // no network at all. Started on the first frame; the scene wires connectionLost to the
    // InternetCheck panel.
    sr::Routine CheckInternetConnection();
    std::function<void()> connectionLost;

    void onCreated() override;
    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }
};

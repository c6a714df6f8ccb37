#pragma once
#include <string>
#include <string_view>

#include "engine/platform/Display.h"
#include "game/State/StoredBalance.h"
#include "game/State/StoredKey.h"
#include "game/State/StoredKeyFamily.h"

// Every key the game keeps in the store: its name, its type and the value a read returns while
// it is absent. Code reads and writes the store through these only; a key is spelled and
// defaulted here and nowhere else. Hint flags read 0 while their hint is due and are set to 1
// once it has run.
namespace game::stored {

// The balance; written only by the Ledger (through AppDataManager::COINS).
inline const StoredBalance COINS{"COINS", 50000};

// The showroom.
inline const StoredKey<int> SHOWROOM_PurchasedId{"SHOWROOM_PurchasedId", 0, FirstRead::StoresFallback};  // 1: owned
inline const StoredKey<std::string> SHOWROOM_NAME{"SHOWROOM_NAME", "Show Room for Sale"};
inline const StoredKey<int> CanShowRoomOpen{"CanShowRoomOpen", 0};  // 1: the door has been opened
inline const StoredKey<int> UpgradedShowRoom{"UpgradedShowRoom", 0};

// Ramps: the count, and ramp n's record under keys formed with n (State/StoredRamp reads them).
inline const StoredKey<int> RampNumber{"RampNumber", 0};
inline const StoredKeyFamily<float> RampPosX{"RampPosX", 0.0f};
inline const StoredKeyFamily<float> RampPosY{"RampPosY", 0.0f};
inline const StoredKeyFamily<float> RampPosZ{"RampPosZ", 0.0f};
inline const StoredKeyFamily<float> SalePrice{"SalePrice", 0.0f};    // 0: no vehicle for sale
inline const StoredKeyFamily<float> OfferPrice{"OfferPrice", 0.0f};  // 0: no open offer
inline const StoredKeyFamily<int> AutoSale{"AutoSale", 0};
inline const StoredKeyFamily<int> CurrentRampVeicle{"CurrentRampVeicle", 0};  // catalogue index
inline const StoredKey<int> currentSelectedVehicle{"currentSelectedVehicle", 0};

// Levels: typeName is a LevelType's own name ("EASY").
inline StoredKey<int> LevelUnlocked(std::string_view typeName, int i) {
    return {std::string(typeName) + "Level" + std::to_string(i) + "Unlocked", 0};
}
inline StoredKey<int> LevelStarsAchieved(std::string_view typeName, int i) {
    return {std::string(typeName) + "Level" + std::to_string(i) + "StarsAchieved", 0};
}
inline StoredKey<float> LevelTimeCompleted(std::string_view typeName, int i) {
    return {std::string(typeName) + "Level" + std::to_string(i) + "TimeCompleted", 0.0f};
}
inline StoredKey<int> NextLevel(std::string_view typeName) { return {"Next" + std::string(typeName) + "Level", 0}; }
inline const StoredKey<int> LEVEL_SESSIONS{"LEVEL_SESSIONS", 0};
inline const StoredKey<int> SHOW_FOOTSTEP{"SHOW_FOOTSTEP", 1};

// Hints and guided steps.
inline const StoredKey<int> DragHand_Id{"DragHand_Id", 1, FirstRead::StoresFallback};
inline const StoredKey<int> Tut_FirstScreen{"Tut_FirstScreen", 1};
inline const StoredKey<int> Tut_OpenDoor{"Tut_OpenDoor", 1};
inline const StoredKey<int> Tut_PurchaseShowroom{"Tut_PurchaseShowroom", 1};
inline const StoredKey<int> Tut_PurchaseVehicle{"Tut_PurchaseVehicle", 0};
inline const StoredKey<int> Tut_RampShow{"Tut_RampShow", 1};
inline const StoredKey<int> Tut_RampOk{"Tut_RampOk", 1};
inline const StoredKey<int> Tut_PurchaseRamp{"Tut_PurchaseRamp", 1};
inline const StoredKey<int> DummyRamp{"DummyRamp", 1};
inline const StoredKey<int> CanShowRampButton{"CanShowRampButton", 1};
inline const StoredKey<int> ClientViewCamera{"ClientViewCamera", 1};
inline const StoredKey<int> FirstVehiclePurchase{"FirstVehiclePurchase", 1};
inline const StoredKey<int> AddShow{"AddShow", 0};  // 1: the gameplay interstitials may show
inline const StoredKey<int> Hint_FirstSteps{"Hint_FirstSteps", 0};  // 1: the first start's hint row was closed
inline const StoredKey<int> PRIVACY_POLICY_ID{"PRIVACY_POLICY_ID", 0};

// Settings and services.
inline const StoredKey<int> GRAPHICS_QUALITY{"GRAPHICS_QUALITY", 3};  // QualityType::HIGH
inline const StoredKey<float> SENSITIVITY{"SENSITIVITY", 0.5f};
inline const StoredKey<float> MUSIC_VOLUME{"MUSIC_VOLUME", 1.0f};
inline const StoredKey<float> SOUND_VOLUME{"SOUND_VOLUME", 1.0f};
inline const StoredKey<int> IsVibrationEnabled{"IsVibrationEnabled", 1};
inline const StoredKey<int> showAdspf{"showAdspf", 1};  // 1: banner, rectangle and interstitials on

// The desktop's own settings (State/DesktopPreferences holds each to its range).
inline const StoredKey<int> WINDOW_FULLSCREEN{"WINDOW_FULLSCREEN", 0};
inline const StoredKey<int> WINDOW_WIDTH{"WINDOW_WIDTH", sr::WindowSettings{}.width};
inline const StoredKey<int> WINDOW_HEIGHT{"WINDOW_HEIGHT", sr::WindowSettings{}.height};
inline const StoredKey<int> WINDOW_VSYNC{"WINDOW_VSYNC", 1};
inline const StoredKey<float> UI_SCALE{"UI_SCALE", 1.0f};
inline const StoredKey<float> LOOK_SENSITIVITY{"LOOK_SENSITIVITY", 1.0f};
inline const StoredKey<int> LOOK_INVERT{"LOOK_INVERT", 0};
// An action's key: "KEY_" + the action's name; the fallback is the action's default key.
inline StoredKey<std::string> KeyBinding(std::string_view actionName, std::string defaultKey) {
    return {"KEY_" + std::string(actionName), std::move(defaultKey)};
}
// An action's pad button: "PAD_" + the action's name; the fallback is its default button ("" for
// walking, which the stick does).
inline StoredKey<std::string> PadBinding(std::string_view actionName, std::string defaultButton) {
    return {"PAD_" + std::string(actionName), std::move(defaultButton)};
}

}  // namespace game::stored

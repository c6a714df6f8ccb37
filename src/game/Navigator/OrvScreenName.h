#pragma once

// Identities of the game's panels. The values are stable; 11 and 16 name no panel.
enum class OrvScreenName {
    Main = 0,
    Garage = 1,
    ModeSelect = 2,
    LevelSelect = 3,
    Settings = 4,
    Store = 5,
    Hud = 6,
    Revive = 7,
    Win = 8,
    Lose = 9,
    Pause = 10,
    HudStart = 12,
    Avatar = 13,
    Loader = 14,
    RatingPopUp = 15,
    InternetCheck = 17,
    PrivacyPolicy = 18,
    ShowRoom_Purchase = 19,
    SetVehiclePrice = 20,
    SelectVehicle = 21,
    ChooseGuard = 22,
    InsufficientCash = 23,
    StartTutorail = 24,
    girlBigPanel = 25,
    girlSmallPanel = 26,
    girSmall_InformationPanel = 27,
    Exit = 28,
    Controls = 29,  // the desktop's list of controls (F1)
    Finances = 30,
};

// The enumeration's own name of a value ("Hud"), as panels are named in the scene.
const char* OrvScreenNameText(OrvScreenName name);

/*
 * Maps each panel identity to its enumerator's spelling through one switch, with a fallback text
 * for other values.
 */
#include "game/Navigator/OrvScreenName.h"

// Returns string literals, which live for the whole run, so callers may keep the pointer and must
// not free it. The switch has no default branch, which lets compilers that check enum switches
// warn when a new enumerator has no case here.
const char* OrvScreenNameText(OrvScreenName name) {
    switch (name) {
        case OrvScreenName::Main: return "Main";
        case OrvScreenName::Garage: return "Garage";
        case OrvScreenName::ModeSelect: return "ModeSelect";
        case OrvScreenName::LevelSelect: return "LevelSelect";
        case OrvScreenName::Settings: return "Settings";
        case OrvScreenName::Store: return "Store";
        case OrvScreenName::Hud: return "Hud";
        case OrvScreenName::Revive: return "Revive";
        case OrvScreenName::Win: return "Win";
        case OrvScreenName::Lose: return "Lose";
        case OrvScreenName::Pause: return "Pause";
        case OrvScreenName::HudStart: return "HudStart";
        case OrvScreenName::Avatar: return "Avatar";
        case OrvScreenName::Loader: return "Loader";
        case OrvScreenName::RatingPopUp: return "RatingPopUp";
        case OrvScreenName::InternetCheck: return "InternetCheck";
        case OrvScreenName::PrivacyPolicy: return "PrivacyPolicy";
        case OrvScreenName::ShowRoom_Purchase: return "ShowRoom_Purchase";
        case OrvScreenName::SetVehiclePrice: return "SetVehiclePrice";
        case OrvScreenName::SelectVehicle: return "SelectVehicle";
        case OrvScreenName::ChooseGuard: return "ChooseGuard";
        case OrvScreenName::InsufficientCash: return "InsufficientCash";
        // Odd spellings repeat the enumerator letter for letter; changing the text alone would
        // break the match with the identifier.
        case OrvScreenName::StartTutorail: return "StartTutorail";
        case OrvScreenName::girlBigPanel: return "girlBigPanel";
        case OrvScreenName::girlSmallPanel: return "girlSmallPanel";
        case OrvScreenName::girSmall_InformationPanel: return "girSmall_InformationPanel";
        case OrvScreenName::Exit: return "Exit";
        case OrvScreenName::Controls: return "Controls";
        case OrvScreenName::Finances: return "Finances";
    }
    // Reached only by a value without an enumerator, such as 11 or 16 cast to the type.
    return "?";
}

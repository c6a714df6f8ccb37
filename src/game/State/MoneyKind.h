#pragma once
#include <array>
#include <optional>
#include <string_view>

// What a change of the balance was for. The ledger stores the name; the finances panel shows
// the label.
enum class MoneyKind {
    Opening,           // the ledger's first row: the balance it started from (no change)
    Sale,              // an offer paid in, by the player or an auto-sale ramp
    VehicleBought,     // a vehicle bought onto a ramp
    Ramp,              // a ramp placed
    Showroom,          // the showroom bought
    Upgrade,           // the showroom upgrade
    LevelReward,       // coins of a won level
    FreeCoins,         // the free-coins video of the menus
    RewardedVideo,     // the HUD's videos
    DevelopmentGrant,  // the main panel's test button
    Correction,        // a balance that differed from its book at start (edited outside the game)
};

inline constexpr std::array kMoneyKinds{
    MoneyKind::Opening,     MoneyKind::Sale,        MoneyKind::VehicleBought, MoneyKind::Ramp,
    MoneyKind::Showroom,    MoneyKind::Upgrade,     MoneyKind::LevelReward,   MoneyKind::FreeCoins,
    MoneyKind::RewardedVideo, MoneyKind::DevelopmentGrant, MoneyKind::Correction,
};

std::string_view moneyKindName(MoneyKind kind);
std::optional<MoneyKind> moneyKindNamed(std::string_view name);
std::string_view moneyKindLabel(MoneyKind kind);

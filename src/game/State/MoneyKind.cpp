/*
 * Pairs each kind's stored name with its display label in a single switch, and finds a kind from
 * its name by trying that same switch for each listed kind.
 */
#include "game/State/MoneyKind.h"

namespace {

struct KindText {
    std::string_view name, label;
};

// The returned views point at string literals, so they stay valid for the whole run.
KindText textOf(MoneyKind kind) {
    switch (kind) {
        case MoneyKind::Opening:
            return {"opening", "Opening balance"};
        case MoneyKind::Sale:
            return {"sale", "Sales"};
        case MoneyKind::VehicleBought:
            return {"vehicle", "Vehicles bought"};
        case MoneyKind::Ramp:
            return {"ramp", "Ramps"};
        case MoneyKind::Showroom:
            return {"showroom", "Showroom"};
        case MoneyKind::Upgrade:
            return {"upgrade", "Upgrade"};
        case MoneyKind::LevelReward:
            return {"level_reward", "Level rewards"};
        case MoneyKind::FreeCoins:
            return {"free_coins", "Free coins"};
        case MoneyKind::RewardedVideo:
            return {"rewarded_video", "Rewarded videos"};
        case MoneyKind::DevelopmentGrant:
            return {"development_grant", "Development grants"};
        case MoneyKind::Correction:
            return {"correction", "Corrections"};
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {"correction", "Corrections"};
}

}  // namespace

std::string_view moneyKindName(MoneyKind kind) { return textOf(kind).name; }
std::string_view moneyKindLabel(MoneyKind kind) { return textOf(kind).label; }

std::optional<MoneyKind> moneyKindNamed(std::string_view name) {
    // The match is exact: "sale" gives Sale, "Sale" gives nullopt. A kind left out of kMoneyKinds
    // could be named but not found again.
    for (MoneyKind k : kMoneyKinds)
        if (moneyKindName(k) == name) return k;
    return std::nullopt;
}

#pragma once
#include <string>

// Where the menu's outside links lead. Placeholders on a reserved domain until the game has a
// store listing and a privacy page of its own.
namespace game::addresses {

inline const std::string kMoreGames = "https://example.com/showroom/store/developer";
inline const std::string kStoreSearch = "https://example.com/showroom/store/search?q=showroom";
inline const std::string kCrossPromo = "https://example.com/showroom/store/other-game";
inline const std::string kPrivacyPolicy = "https://example.com/showroom/privacy";
// The game's own page: the application identifier is appended.
inline const std::string kGamePagePrefix = "https://example.com/showroom/store/app/";

}  // namespace game::addresses

// Placeholder; the ad objects are being written.
#include "game/scenes/AdsSetup.h"

namespace game {
void addAdsManager() {}
}  // namespace game

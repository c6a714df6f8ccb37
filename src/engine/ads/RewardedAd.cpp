/*
 * Fixes a rewarded ad's kind, size and position, so callers supply only the unit id.
 */
#include "engine/ads/RewardedAd.h"

namespace sr::ads {

RewardedAd::RewardedAd(std::string adUnitId)
    : FullScreenAd(AdUnit{AdKind::Rewarded, std::move(adUnitId), AdSize{AdSize::FullWidth, 0}, AdPosition::Center}) {}

}  // namespace sr::ads

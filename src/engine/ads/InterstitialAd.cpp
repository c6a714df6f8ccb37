/*
 * Describes a centred, full-width ad of automatic height and leaves its behaviour to FullScreenAd.
 */
#include "engine/ads/InterstitialAd.h"

namespace sr::ads {

InterstitialAd::InterstitialAd(std::string adUnitId)
    : FullScreenAd(AdUnit{AdKind::Interstitial, std::move(adUnitId), AdSize{AdSize::FullWidth, 0}, AdPosition::Center}) {}

}  // namespace sr::ads

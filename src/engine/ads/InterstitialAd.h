#pragma once
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace sr::ads {

// A full-screen ad between two moments of play; closable after a short delay.
class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId);
};

}  // namespace sr::ads

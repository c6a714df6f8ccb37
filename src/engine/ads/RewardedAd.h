#pragma once
#include <string>

#include "engine/ads/FullScreenAd.h"
#include "engine/ads/Reward.h"

namespace sr::ads {

// A full-screen video that grants a reward once watched.
class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId);
    AdEvent<const Reward&> onUserEarnedReward;

protected:
    void raiseEarnedReward(const Reward& reward) override { onUserEarnedReward.emit(reward); }
};

}  // namespace sr::ads

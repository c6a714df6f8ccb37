#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdUnit.h"
#include "engine/ads/AdValue.h"
#include "engine/ads/Reward.h"

namespace sr::ads {

enum class AdEventType { Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward, Paid };

// An answer of a backend waiting for the next frame's delivery.
struct QueuedAdEvent {
    AdHandle handle = 0;  // 0: a plain call (initialisation completion)
    AdEventType type = AdEventType::Loaded;
    std::string message;
    Reward reward;
    AdValue value;
    std::function<void()> call;
};

}  // namespace sr::ads

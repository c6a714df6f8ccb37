#include "engine/ads/FullScreenAd.h"

namespace sr::ads {

void FullScreenAd::show() {
    if (destroyed()) return;
    loaded_ = false;  // an ad is shown once
    network_->show(handle());
}

}  // namespace sr::ads

#pragma once
#include <string>

#include "engine/ads/AdObject.h"

namespace sr::ads {

// An ad that covers the screen until the player closes it.
class FullScreenAd : public AdObject {
public:
    void loadAd(const AdRequest& request) { load(request); }
    void show();
    bool isLoaded() const { return loaded_; }  // loaded and not shown yet

    AdEvent<const std::string&> onAdFailedToShow;

protected:
    using AdObject::AdObject;
    void raiseFailedToShow(const std::string& message) override { onAdFailedToShow.emit(message); }
};

}  // namespace sr::ads

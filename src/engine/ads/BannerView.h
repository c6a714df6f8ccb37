#pragma once
#include <string>

#include "engine/ads/AdObject.h"
#include "engine/ads/AdSize.h"

namespace sr::ads {

// A banner strip or a medium rectangle. Once loaded it shows unless hidden.
class BannerView : public AdObject {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);  // AdPosition::Custom

    void loadAd(const AdRequest& request) { load(request); }
    void show();
    void hide();
    bool isLoaded() const { return loaded_; }
    const AdSize& size() const { return unit().size; }
    AdPosition position() const { return unit().position; }
    // On screen: loaded and not hidden. While it is, the UI lays its panels out around it.
    bool onScreen() const { return loaded_ && !hidden_ && !destroyed(); }

private:
    bool hidden_ = false;
};

}  // namespace sr::ads

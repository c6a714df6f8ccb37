/*
 * Builds the unit for a positioned view and tracks whether the game has hidden it. Showing or
 * hiding informs the network and then has MobileAds recompute the space reserved for views; after
 * destroy() both do nothing.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/MobileAds.h"

namespace sr::ads {
namespace {
AdUnit bannerUnit(std::string id, AdSize size, AdPosition position, glm::ivec2 offset) {
    // The whole size is compared, so an adaptive 300x250 still counts as a banner.
    AdKind kind = size == AdSize::MediumRectangle ? AdKind::Rectangle : AdKind::Banner;
    return AdUnit{kind, std::move(id), size, position, offset};
}
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(bannerUnit(std::move(adUnitId), size, position, {0, 0})) {}
BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : AdObject(bannerUnit(std::move(adUnitId), size, AdPosition::Custom, {x, y})) {}

void BannerView::show() {
    if (destroyed()) return;
    // The flag changes before placeViews(), which reads it through onScreen().
    hidden_ = false;
    network_->show(handle());
    MobileAds::placeViews();
}
void BannerView::hide() {
    if (destroyed()) return;
    hidden_ = true;
    network_->hide(handle());
    MobileAds::placeViews();
}

}  // namespace sr::ads

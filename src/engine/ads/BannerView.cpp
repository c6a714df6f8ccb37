#include "engine/ads/BannerView.h"

namespace sr::ads {
namespace {
AdUnit bannerUnit(std::string id, AdSize size, AdPosition position, glm::ivec2 offset) {
    AdKind kind = size == AdSize::MediumRectangle ? AdKind::Rectangle : AdKind::Banner;
    return AdUnit{kind, std::move(id), size, position, offset};
}
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(bannerUnit(std::move(adUnitId), size, position, {0, 0})) {}
BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : AdObject(bannerUnit(std::move(adUnitId), size, AdPosition::Custom, {x, y})) {}

void BannerView::show() {
    if (!destroyed()) network_->show(handle());
}
void BannerView::hide() {
    if (!destroyed()) network_->hide(handle());
}

}  // namespace sr::ads

#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace sr {

class SceneObject;

// Pages side by side, swiped one at a time. The tree is fixed: the view's first child is the
// viewport, the viewport's first child is the content, and the content's children are the pages.
// Pages are laid out one viewport width apart; the content slides so the current page fills the
// viewport, easing there over kSlideSeconds of real time.
class PagedView : public Widget {
public:
    static constexpr float kSlideSeconds = 0.25f;
    // A drag of at least this fraction of the viewport width turns the page.
    static constexpr float kSwipeFraction = 0.15f;

    SceneObject* viewport() const;
    SceneObject* content() const;
    // Pages: active content children not waiting for destruction, in order.
    std::vector<SceneObject*> pages() const;
    int pageCount() const { return static_cast<int>(pages().size()); }
    int currentPage() const;

    // Clamped to the pages there are; false when the page does not change.
    bool goToPage(int index, bool animate = true);
    bool next() { return goToPage(currentPage() + 1); }
    bool previous() { return goToPage(currentPage() - 1); }
    // A horizontal drag of dx reference pixels: leftwards (negative) turns to the next page.
    bool swipe(float dx);

    // Horizontal offset of the content in reference pixels (0 at page 0, -width at page 1 ...).
    float contentOffset() const { return offset_; }
    float targetOffset() const;
    bool sliding() const { return slideT_ < kSlideSeconds; }
    float pageWidth() const;

    void addPageChangedListener(std::function<void(int)> f) { listeners_.push_back(std::move(f)); }

    bool wantsFrame() const override { return true; }
    void onFrame() override;

private:
    void layoutPages();

    int page_ = 0;
    float offset_ = 0.0f;
    float slideFrom_ = 0.0f;
    float slideT_ = kSlideSeconds;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace sr

/*
 * Shows one page of a row by sliding the content under the viewport. goToPage records the page and
 * the start of the slide, onFrame moves the offset towards the target, and layoutPages writes the
 * offset and the page positions into the widget layouts. The pages are read from the scene tree on
 * each call, so page_ can lie past the end after a removal and currentPage clamps it.
 */
#include "engine/ui/PagedView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sr {

SceneObject* PagedView::viewport() const {
    return object()->childCount() > 0 ? object()->childAt(0) : nullptr;
}

SceneObject* PagedView::content() const {
    SceneObject* v = viewport();
    return v && v->childCount() > 0 ? v->childAt(0) : nullptr;
}

std::vector<SceneObject*> PagedView::pages() const {
    std::vector<SceneObject*> out;
    if (SceneObject* c = content())
        for (SceneObject* p : c->children())
            if (p->activeSelf() && !p->destroyPending()) out.push_back(p);
    return out;
}

int PagedView::currentPage() const {
    const int n = pageCount();
    // Zero pages are answered first, as std::clamp must not get a high bound of -1.
    return n == 0 ? 0 : std::clamp(page_, 0, n - 1);
}

float PagedView::pageWidth() const {
    if (SceneObject* v = viewport())
        if (auto* w = v->get<Widget>()) return w->screenRect().width();
    return screenRect().width();
}

float PagedView::targetOffset() const {
    return -static_cast<float>(currentPage()) * pageWidth();
}

bool PagedView::goToPage(int index, bool animate) {
    const int n = pageCount();
    if (n == 0) return false;
    index = std::clamp(index, 0, n - 1);
    if (index == currentPage()) return false;
    page_ = index;
    // A slide started during another one goes on from the present offset, so the content does not
    // jump.
    slideFrom_ = offset_;
    slideT_ = animate ? 0.0f : kSlideSeconds;
    if (!animate) offset_ = targetOffset();
    layoutPages();
    const auto ls = listeners_;
    for (const auto& f : ls)
        if (f) f(page_);
    return true;
}

bool PagedView::swipe(float dx) {
    if (!visible() || std::abs(dx) < kSwipeFraction * pageWidth()) return false;
    return dx < 0 ? next() : previous();
}

void PagedView::onFrame() {
    if (slideT_ < kSlideSeconds) {
        slideT_ += static_cast<float>(Time::unscaledDeltaTime());
        if (slideT_ >= kSlideSeconds - 1e-4f) slideT_ = kSlideSeconds;  // frame sums fall a hair short
        const float t = slideT_ / kSlideSeconds;
        // Half the time (t = 0.5) covers 0.75 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad: fast start, soft landing
        // The target is worked out anew each frame, so a page removed during the slide is taken
        // into account.
        offset_ = slideFrom_ + (targetOffset() - slideFrom_) * eased;
    } else {
        offset_ = targetOffset();  // follows page removal or a resized viewport
    }
    layoutPages();
}

void PagedView::layoutPages() {
    SceneObject* c = content();
    if (!c) return;
    if (auto* w = c->get<Widget>()) {
        w->layout = RectLayout::stretch();
        w->layout.position.x = offset_;
    }
    const float width = pageWidth();
    int i = 0;
    for (SceneObject* p : pages()) {
        if (auto* w = p->get<Widget>()) {
            w->layout = RectLayout::stretch();
            w->layout.position.x = static_cast<float>(i) * width;
        }
        // Counts pages without a widget too, so they still take up a slot.
        ++i;
    }
}

}  // namespace sr

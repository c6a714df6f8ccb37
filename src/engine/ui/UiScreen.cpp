/*
 * Converts between window pixels and reference units, and fits rectangles around reserved areas.
 * One process-wide State, built on first use, holds the window size and the registrations.
 * Reserved pixel rectangles are stored unscaled and divided by the current scale on each query, so
 * they follow a change of window size or UI scale. Registered widgets are asked for their
 * rectangle each time, and destroyed ones are dropped then.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

#include "engine/platform/Display.h"

namespace sr {
namespace {

struct State {
    glm::ivec2 pixels{1280, 720};
    std::vector<Rect> reservedPixels;
    std::vector<Ref<Widget>> reservingWidgets;
    std::vector<Ref<Widget>> labelCovers;
};

State& state() {
    static State s;
    return s;
}

float area(const Rect& r) { return std::max(0.0f, r.width()) * std::max(0.0f, r.height()); }

}  // namespace

// At least 1 on each axis, because size() divides by both.
void UiScreen::setPixels(glm::ivec2 pixels) { state().pixels = glm::max(pixels, glm::ivec2(1)); }
glm::ivec2 UiScreen::pixels() { return state().pixels; }

float UiScreen::scaleFor(glm::ivec2 pixels) {
    const glm::vec2 p = glm::max(glm::vec2(pixels), glm::vec2(1));
    // The tighter axis decides: 2400x1080 gives min(1.25, 1) = 1 before the UI scale.
    return std::min(p.x / kReferenceWidth, p.y / kReferenceHeight) * Display::uiScale();
}

glm::vec2 UiScreen::size() {
    // Comparing cross products picks the tighter axis. For 2400x1080, 2592000 exceeds 2073600, so
    // the height stays 1080 and the width becomes 2400.
    const glm::vec2 p = glm::vec2(pixels());
    // Written so that a window of the reference shape gives exactly 1920x1080 (at UI scale 1).
    // A larger UI scale lays out on a smaller screen, which the front end draws larger.
    const glm::vec2 fit = p.x * kReferenceHeight <= p.y * kReferenceWidth ? glm::vec2(kReferenceWidth, p.y * kReferenceWidth / p.x)
                                                                          : glm::vec2(p.x * kReferenceHeight / p.y, kReferenceHeight);
    return fit / Display::uiScale();
}

void UiScreen::setReservedPixels(std::vector<Rect> pixelRects) { state().reservedPixels = std::move(pixelRects); }

std::vector<Rect> UiScreen::reserved(bool widgets) {
    State& st = state();
    std::vector<Rect> out;
    const float k = scale();
    for (const Rect& r : st.reservedPixels) out.push_back({r.min / k, r.max / k});
    if (!widgets) return out;
    // Must come before the loop, which dereferences every entry left.
    std::erase_if(st.reservingWidgets, [](const Ref<Widget>& w) { return !w; });
    for (const Ref<Widget>& w : st.reservingWidgets)
        if (w->visible()) out.push_back(w->screenRect());
    return out;
}

void UiScreen::reserveWhileVisible(Widget* widget) {
    if (!widget) return;
    widget->reservesArea = true;
    state().reservingWidgets.emplace_back(widget);
}

void UiScreen::keepWorldLabelsBelow(Widget* widget) {
    if (widget) state().labelCovers.emplace_back(widget);
}

std::vector<Rect> UiScreen::worldLabelCovers() {
    State& st = state();
    std::erase_if(st.labelCovers, [](const Ref<Widget>& w) { return !w; });
    std::vector<Rect> out;
    for (const Ref<Widget>& w : st.labelCovers)
        if (w->visible()) out.push_back(w->screenRect());
    return out;
}

bool UiScreen::overlaps(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, so a move with gap 0
    // or a cut along an edge counts as clear.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect UiScreen::raisedClearOf(Rect r, const std::vector<Rect>& keepClear, float gap) {
    Rect moved = r;
    // Each move clears one rectangle and only goes up, so as many moves as rectangles suffice.
    for (std::size_t moves = 0; moves <= keepClear.size(); ++moves) {
        const auto hit = std::find_if(keepClear.begin(), keepClear.end(),
                                      [&moved](const Rect& k) { return overlaps(moved, k); });
        if (hit == keepClear.end()) return moved;
        const float height = moved.height();
        // With y from 100 to 140, an obstacle starting at 120 and a gap of 5, the result runs from
        // 75 to 115.
        moved.max.y = hit->min.y - gap;
        moved.min.y = moved.max.y - height;
        // Past the top the attempt is dropped, and the original r is returned rather than a
        // half-moved one.
        if (moved.min.y < 0) break;
    }
    return r;
}

Rect UiScreen::cutAway(Rect r, const Rect& x) {
    if (!overlaps(r, x)) return r;
    // The part of `r` above, below, left and right of the reserved one (empty when none).
    Rect above = r, below = r, left = r, right = r;
    // The clamps give a side with no room zero size instead of a negative one. For a 1920x1080 r
    // and a full-width banner from y 980 to 1080, above is 1920x980 and the other three are empty,
    // so above wins.
    above.max.y = std::max(r.min.y, x.min.y);
    below.min.y = std::min(r.max.y, x.max.y);
    left.max.x = std::max(r.min.x, x.min.x);
    right.min.x = std::min(r.max.x, x.max.x);
    Rect best = above;
    // On equal areas the earlier candidate stays, in the order above, below, left, right.
    for (const Rect& c : {below, left, right})
        if (area(c) > area(best)) best = c;
    return best;
}

Rect UiScreen::clearOfReserved(Rect r) {
    if (state().reservedPixels.empty() && state().reservingWidgets.empty()) return r;
    // Cuts only shrink r, so a later one cannot bring back an overlap already removed.
    for (const Rect& x : reserved()) r = cutAway(r, x);
    return r;
}

// Also returns the window size to 1280x720 and forgets every registered widget.
void UiScreen::reset() { state() = State{}; }

}  // namespace sr

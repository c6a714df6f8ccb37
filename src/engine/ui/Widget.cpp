/*
 * Turns anchored layouts into rectangles by recursion up the hierarchy. placement() asks the
 * nearest widget above for its placement, lets areaRect() pick the area from it and resolves the
 * layout there, passing the scale down. Nothing is cached here, so each query walks the chain
 * again and follows layout changes at once.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace sr {

glm::vec2 RectLayout::anchorPoint(const Rect& parent) const {
    const glm::vec2 ps = parent.size();
    const glm::vec2 aMin = parent.min + anchorMin * ps;
    const glm::vec2 aMax = parent.min + anchorMax * ps;
    return aMin + (aMax - aMin) * pivot;
}

Rect RectLayout::resolve(const Rect& parent, float scale, float* fit) const {
    // Anchors 0 to 1 across a 400 wide parent with size -40 give 360 at scale 1.
    glm::vec2 s = (anchorMax - anchorMin) * parent.size() + size * scale;
    float f = 1;
    if (fitInParent) {
        s = glm::max(s, minSize * scale);
        const glm::vec2 room = glm::max(parent.size(), glm::vec2(0));
        // One factor for both axes keeps the proportions: 800x600 in 400x450 gives 0.5 and 0.75,
        // so 0.5 wins. The test also keeps a zero size out of the division.
        if (s.x > room.x) f = std::min(f, room.x / s.x);
        if (s.y > room.y) f = std::min(f, room.y / s.y);
        s *= f;
    }
    if (fit) *fit = f;
    const glm::vec2 p = anchorPoint(parent) + position * scale;
    Rect r;
    r.min = p - s * pivot;
    r.max = r.min + s;
    if (fitInParent) {
        // An edge 20 units past the left gives a shift of +20, one past the right -20; the size
        // stays.
        const glm::vec2 shift = glm::max(parent.min - r.min, glm::vec2(0)) - glm::max(r.max - parent.max, glm::vec2(0));
        r.min += shift;
        r.max += shift;
    }
    return r;
}

Widget* Widget::parentWidget() const {
    for (SceneObject* o = object() ? object()->parent() : nullptr; o; o = o->parent())
        if (auto* w = o->get<Widget>()) return w;
    return nullptr;
}

Canvas* Widget::canvas() const {
    return object() ? object()->getInParent<Canvas>() : nullptr;
}

Rect Widget::areaRect(const Widget* parent, const Placement& parentPlacement) const {
    if (layout.area == LayoutArea::Window) return UiScreen::rect();
    Rect r = parent ? parentPlacement.rect : UiScreen::rect();
    if (layout.area != LayoutArea::SafeArea) return r;
    // Only what the widget would cover counts: a bar along the top is not squeezed by an ad in
    // the middle. Each pass cuts away one more reserved part that the widget still meets.
    std::vector<Rect> parts = UiScreen::reserved(!reservesArea);
    // Resolved anew each pass, because a cut can move the widget and so clear or create other
    // overlaps.
    while (!parts.empty()) {
        const Rect at = layout.resolve(r, parentPlacement.scale);
        auto hit = std::find_if(parts.begin(), parts.end(), [&](const Rect& x) { return UiScreen::overlaps(at, x); });
        if (hit == parts.end()) break;
        r = UiScreen::cutAway(r, *hit);
        parts.erase(hit);
    }
    return r;
}

Widget::Placement Widget::placement() const {
    // A canvas with no widget above it is the window itself, whatever its layout says.
    const Widget* p = parentWidget();
    if (!p && dynamic_cast<const Canvas*>(this)) return {UiScreen::rect(), 1.0f};
    const Placement above = p ? p->placement() : Placement{UiScreen::rect(), 1.0f};
    float fit = 1;
    const Rect r = layout.resolve(areaRect(p, above), above.scale, &fit);
    // Factors multiply down the chain: a fit of 0.5 inside 0.8 draws at 0.4.
    return {r, above.scale * fit};
}

Rect Widget::parentRect() const {
    const Widget* p = parentWidget();
    return areaRect(p, p ? p->placement() : Placement{UiScreen::rect(), 1.0f});
}

glm::vec2 Widget::screenPivot() const {
    const Widget* p = parentWidget();
    const Placement above = p ? p->placement() : Placement{UiScreen::rect(), 1.0f};
    // The offset counts in the parent's scale, as in resolve(); this widget's own fit does not
    // enter.
    return layout.anchorPoint(areaRect(p, above)) + layout.position * above.scale;
}

bool Widget::visible() const {
    return object() && object()->activeInScene() && enabled();
}

}  // namespace sr

#include "engine/ui/Widget.h"

#include "engine/platform/Display.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace sr {

glm::vec2 RectLayout::anchorPoint(const Rect& parent) const {
    const glm::vec2 ps = parent.size();
    const glm::vec2 aMin = parent.min + anchorMin * ps;
    const glm::vec2 aMax = parent.min + anchorMax * ps;
    return aMin + (aMax - aMin) * pivot;
}

Rect RectLayout::resolve(const Rect& parent) const {
    const glm::vec2 s = (anchorMax - anchorMin) * parent.size() + size;
    const glm::vec2 p = anchorPoint(parent) + position;
    Rect r;
    r.min = p - s * pivot;
    r.max = r.min + s;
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

namespace {
// A larger UI scale lays the panels out on a smaller reference screen, which the front end then
// draws larger: the anchors still meet the window's edges.
Rect rootRect() {
    const float s = Display::uiScale();
    return Rect{{0, 0}, {kReferenceWidth / s, kReferenceHeight / s}};
}
}  // namespace

Rect Widget::parentRect() const {
    if (const Widget* p = parentWidget()) return p->screenRect();
    return rootRect();
}

Rect Widget::screenRect() const {
    // A canvas with no widget above it is the screen itself, whatever its layout says.
    const Widget* p = parentWidget();
    if (!p && dynamic_cast<const Canvas*>(this)) return rootRect();
    return layout.resolve(p ? p->screenRect() : parentRect());
}

glm::vec2 Widget::screenPivot() const {
    return layout.anchorPoint(parentRect()) + layout.position;
}

bool Widget::visible() const {
    return object() && object()->activeInScene() && enabled();
}

}  // namespace sr

#include "engine/ui/Widget.h"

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

Rect Widget::areaRect(const Widget* parent) const {
    if (layout.area == LayoutArea::Window) return UiScreen::rect();
    const Rect r = parent ? parent->screenRect() : UiScreen::rect();
    return layout.area == LayoutArea::SafeArea ? UiScreen::clearOfReserved(r) : r;
}

Rect Widget::parentRect() const { return areaRect(parentWidget()); }

Rect Widget::screenRect() const {
    // A canvas with no widget above it is the window itself, whatever its layout says.
    const Widget* p = parentWidget();
    if (!p && dynamic_cast<const Canvas*>(this)) return UiScreen::rect();
    return layout.resolve(areaRect(p));
}

glm::vec2 Widget::screenPivot() const {
    return layout.anchorPoint(parentRect()) + layout.position;
}

bool Widget::visible() const {
    return object() && object()->activeInScene() && enabled();
}

}  // namespace sr

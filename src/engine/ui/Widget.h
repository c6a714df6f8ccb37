#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sr {

class Canvas;

// The UI is laid out in a reference space of 1920x1080 units (UiScreen widens or heightens it
// to the window's shape). Origin at the top left, x to the right, y down (the way screens and
// ImGui count).
inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;

// An axis-aligned rectangle in reference pixels.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// What a layout is resolved in.
enum class LayoutArea {
    Parent,    // the parent widget's rectangle (the window for a widget without one)
    SafeArea,  // the parent's rectangle, cut clear of the reserved parts the widget would overlap
    Window,    // the whole window, wherever the parent sits (a backdrop that dims everything)
};

// Where a widget sits inside its parent's rectangle.
// The anchors are fractions (0..1) of the parent rect; equal anchors pin the widget to one point of
// the parent, different ones stretch it with the parent. `size` is added to the anchored span (so it
// is the full size for a point anchor and the margin sum for a stretched one), and `position` moves
// the pivot away from its anchored place.
struct RectLayout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    LayoutArea area = LayoutArea::Parent;
    // No larger than the parent: scaled down, with everything inside it, until it fits, and
    // moved inside it (a dialog in the part of the window an ad leaves free).
    bool fitInParent = false;
    // With fitInParent: never laid out smaller than this (reference units); in a smaller parent
    // the widget takes this size and is scaled down with everything inside it. A panel written
    // for a given room keeps its arrangement in less room (a large UI scale, the menu bars).
    glm::vec2 minSize{0.0f};

    // Fills the parent exactly.
    static RectLayout stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // Fills the parent's part of the window that nothing reserved covers.
    static RectLayout safeArea() {
        RectLayout l = stretch();
        l.area = LayoutArea::SafeArea;
        return l;
    }
    // Fills the whole window, whatever its parent.
    static RectLayout window() {
        RectLayout l = stretch();
        l.area = LayoutArea::Window;
        return l;
    }
    // Pinned to one point of the parent (anchor), with the pivot at the same relative point unless told.
    static RectLayout at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    static RectLayout at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
        return {anchor, anchor, pivot, position, size};
    }

    // The rectangle this layout gives inside `parent`, with `position` and `size` counted in
    // units `scale` times a reference unit; `fit` (if given) is the factor fitInParent applied.
    Rect resolve(const Rect& parent, float scale = 1.0f, float* fit = nullptr) const;
    // The point of the parent the pivot sits on before `position` is added.
    glm::vec2 anchorPoint(const Rect& parent) const;
};

// Base of every UI element: a component on its own scene object with an anchored rectangle.
// Draw order is hierarchy order (a parent before its children, children in order).
class Widget : public Component {
public:
    RectLayout layout;
    // Reserves its rectangle while visible (UiScreen::reserveWhileVisible): laid out clear of
    // the ads alone, never of the other reserving widgets.
    bool reservesArea = false;

    // Where a widget lands: its rectangle in reference units, and the scale its contents are
    // drawn at (below 1 inside a dialog that fitInParent shrank).
    struct Placement {
        Rect rect;
        float scale = 1.0f;
    };
    Placement placement() const;
    // Final rectangle in reference pixels, through the parent widgets up to the canvas.
    Rect screenRect() const { return placement().rect; }
    float drawScale() const { return placement().scale; }
    // The rectangle the layout is resolved in (see LayoutArea).
    Rect parentRect() const;
    // Where the pivot lands on screen.
    glm::vec2 screenPivot() const;

    // Drawn: the object is active in the scene and the widget is enabled.
    bool visible() const;

    Widget* parentWidget() const;
    Canvas* canvas() const;  // the nearest canvas above or on this object

    bool wantsFrame() const override { return false; }

private:
    // The rectangle the layout resolves in, given where the parent landed.
    Rect areaRect(const Widget* parent, const Placement& parentPlacement) const;
};

}  // namespace sr

#pragma once
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace sr {

// The window as the UI sees it. Layouts are written for the 1920x1080 reference screen; the
// window's shorter side (measured against that shape) fits it, and the other side gives the
// layout more room, so a widget anchored to an edge sits on that window edge at any shape.
// Things drawn over the game that take input of their own (a shown ad view) reserve their
// part of the window, as a phone keeps a safe area: layouts in the safe area stay clear of it.
// The player's UI scale (Display::uiScale) draws everything larger on a smaller layout.
// Process-wide; a new engine starts from reset().
class UiScreen {
public:
    // The window's drawable size in pixels; headless runs keep 1280x720, a 16:9 phone.
    static void setPixels(glm::ivec2 pixels);
    static glm::ivec2 pixels();

    // Window pixels per reference unit, for a window of `pixels` at the current UI scale.
    static float scaleFor(glm::ivec2 pixels);
    static float scale() { return scaleFor(pixels()); }
    // The window in reference units: at UI scale 1, 1920 wide and 1080 high or more on one of
    // the two.
    static glm::vec2 size();
    static Rect rect() { return {{0, 0}, size()}; }
    static glm::vec2 toPixels(glm::vec2 reference) { return reference * scale(); }
    static glm::vec2 toReference(glm::vec2 px) { return px / scale(); }

    // What is reserved now, in window pixels (replaces the earlier set), and in reference units.
    static void setReservedPixels(std::vector<Rect> pixelRects);
    // With `widgets` false, the ads' part only.
    static std::vector<Rect> reserved(bool widgets = true);
    // A widget drawn over the panels that takes input of its own (a menu's edge bar) reserves its
    // rectangle while it is visible, as a shown ad does; such widgets keep clear of the ads only.
    // Held weakly: a destroyed widget drops out. Marks it (Widget::reservesArea).
    static void reserveWhileVisible(Widget* widget);
    // A widget along the top of the view (the display's top row) that the signs hanging over the
    // world keep below while it is visible: a sign is never drawn where it hides. Held weakly.
    static void keepWorldLabelsBelow(Widget* widget);
    // The rectangles of those that are visible now, in reference units.
    static std::vector<Rect> worldLabelCovers();
    // `r` cut back until nothing reserved overlaps it: each overlap is cut away on the side
    // that keeps the most of `r` (a banner along the bottom edge takes a strip off the bottom).
    static Rect clearOfReserved(Rect r);
    // `r` with one part cut away that way (unchanged when they do not overlap).
    static Rect cutAway(Rect r, const Rect& part);
    static bool overlaps(const Rect& a, const Rect& b);
    // `r` moved up (toward smaller y) past every rectangle of `keepClear` it overlaps, `gap`
    // above it; unchanged when that would take it above y = 0. Any units, the same for all.
    static Rect raisedClearOf(Rect r, const std::vector<Rect>& keepClear, float gap = 0);

    static void reset();
};

}  // namespace sr

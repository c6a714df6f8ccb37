#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"
#include "game/Navigator/OrvScreenName.h"
#include "game/scenes/kit/UiPalette.h"

namespace sr {
class Button;
class Image;
class SceneObject;
}  // namespace sr

// Builders for the panels' widgets in the reference space (origin top left, y down; 1920x1080 on
// a 16:9 window, more room along one side on other shapes).
namespace game::uikit {

// The least room a panel's arrangement needs: a full window less the menu bars (150 + 130
// along the top and bottom), and for the heads-up display its corners' rows.
inline constexpr glm::vec2 kPanelRoom{1920, 800};
inline constexpr glm::vec2 kHudRoom{1440, 900};

// A palette colour made fully opaque.
constexpr glm::vec4 opaque(glm::vec4 c) { return {c.r, c.g, c.b, 1.0f}; }

// Amounts in captions read like the balance they are spent from: with the player's separator.
std::string amount(int coins);

// Pinned to one point of the parent: anchor and pivot (0,0) top left .. (1,1) bottom right.
sr::RectLayout at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// A canvas at the root of the scene.
sr::SceneObject* canvas(const std::string& name, int sortOrder = 0);
// A full-screen panel: its OrvScreen names it, and its object is named after its screen name.
// It is laid out in the window's safe area (clear of shown ads); a backdrop that dims the whole
// window takes sr::RectLayout::window().
sr::SceneObject* panel(sr::SceneObject* canvas, OrvScreenName screen, bool fullScreen, bool firstScreen);

sr::Image* image(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, glm::vec4 color,
                 const std::string& picture = "", float cornerRadius = 0);
sr::TextLabel* label(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& text,
                     float fontSize, glm::vec4 color = kText, sr::TextAlign align = sr::TextAlign::Center, bool bold = false);
// A rounded button with a caption child "Text". An icon picture (sr::isIcon: "pause",
// "settings", "video") goes on the plain face as a child "Icon" (buttonIcon).
sr::Button* button(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& caption,
                   glm::vec4 color, const std::string& picture = "", float fontSize = 40);
// Sets an icon on a button's face, sized from the button: at the left end of a wide face, with
// the caption moved right of it; in the middle of a squarish one, which the icon says alone
// (its caption stays, hidden, as the button's name).
sr::Image* buttonIcon(sr::Button* button, const std::string& picture);
// Where a caption goes on a wide face of `size` that shows an icon at its left end.
sr::RectLayout captionBesideIcon(glm::vec2 size);
// Whether a face of `size` is wide enough to carry an icon and a caption side by side.
inline bool wideFace(glm::vec2 size) { return size.x >= size.y * 1.6f; }
// A hint: a pointing picture with a short caption under it (inactive until a hint shows it).
sr::Image* hint(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& caption);

// The navigator's way back, for the buttons that only close their panel.
void backToPreviousPanel();
// A plain panel until its own screen is written: a title, a line and one button.
sr::Button* plainPanel(sr::SceneObject* canvas, OrvScreenName screen, bool fullScreen, const std::string& title,
                       const std::string& line, const std::string& buttonName, const std::string& caption,
                       std::function<void()> action = backToPreviousPanel);
// The box of a dialog panel, centred over a dimmed view, with its title at the top.
sr::SceneObject* dialog(sr::SceneObject* panel, glm::vec2 size, const std::string& title, glm::vec4 dim = kDim);

// A bar along an edge of the screen and the component that handles it. It keeps to the safe
// area, so a banner at that edge does not cover it.
template <class Bar>
Bar* edgeBar(sr::SceneObject* canvas, const std::string& name, const sr::RectLayout& layout) {
    sr::SceneObject* o = sr::SceneObject::create(name, canvas);
    auto* strip = o->add<sr::Widget>();
    strip->layout = layout;
    strip->layout.area = sr::LayoutArea::SafeArea;
    // Its row is written for the reference width: a narrower window (a large UI scale) draws
    // the whole bar smaller rather than letting its buttons run into each other.
    strip->layout.fitInParent = true;
    strip->layout.minSize = {sr::kReferenceWidth, layout.size.y};
    // The panels lay out in what the bars leave free.
    sr::UiScreen::reserveWhileVisible(strip);
    return o->add<Bar>();
}

// Two buttons side by side along the bottom of a dialog box, `apart` between their centres.
struct Choice {
    std::string name;
    std::string caption;
    glm::vec4 color;
    std::function<void()> action;
    std::string picture = "";
};
struct ChoiceRow {
    glm::vec2 size{360, 110};
    float apart = 400;
    float bottom = 40;
    float fontSize = 40;
};
void choices(sr::SceneObject* box, const Choice& left, const Choice& right, const ChoiceRow& row = {});

// A panel and the screen component that handles it.
template <class Screen>
struct ScreenPanel {
    sr::SceneObject* panel;
    Screen* screen;
};
template <class Screen>
ScreenPanel<Screen> screenPanel(sr::SceneObject* canvas, OrvScreenName name, bool fullScreen, bool firstScreen = false) {
    sr::SceneObject* p = panel(canvas, name, fullScreen, firstScreen);
    return {p, p->add<Screen>()};
}

// A dialog panel and the screen component that handles it: its box to fill, and the screen.
template <class Screen>
struct Dialog {
    sr::SceneObject* box;
    Screen* screen;
};
template <class Screen>
Dialog<Screen> dialogPanel(sr::SceneObject* canvas, OrvScreenName name, bool fullScreen, glm::vec2 size, const std::string& title,
                           glm::vec4 dim = kDim) {
    const auto [p, screen] = screenPanel<Screen>(canvas, name, fullScreen);
    return {dialog(p, size, title, dim), screen};
}

// A button action that calls a handler of a component, or nothing once the component is gone;
// extra arguments are the button's configured argument (a star's number, a volume step).
template <class T, class... Args, class... Given>
std::function<void()> call(T* component, void (T::*handler)(Args...), Given... given) {
    const sr::Ref<T> self(component);
    return [self, handler, given...] {
        if (T* c = self.get()) (c->*handler)(given...);
    };
}

}  // namespace game::uikit

#include "game/scenes/kit/UiKit.h"

#include "engine/core/SceneObject.h"
#include "engine/render/PictureKind.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"

namespace game::uikit {

std::string amount(int coins) { return sr::NumberFormat::grouped(coins); }

sr::RectLayout at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return sr::RectLayout::at(anchor, position, size); }

sr::SceneObject* canvas(const std::string& name, int sortOrder) {
    sr::SceneObject* o = sr::SceneObject::create(name);
    o->add<sr::Canvas>()->sortOrder = sortOrder;
    return o;
}

sr::SceneObject* panel(sr::SceneObject* canvas, OrvScreenName screen, bool fullScreen, bool firstScreen) {
    sr::SceneObject* o = sr::SceneObject::create(OrvScreenNameText(screen), canvas);
    // A panel's content keeps clear of shown ads and of the menu bars; its backdrop may still
    // fill the window. In less room than its arrangement needs (a large UI scale, a small
    // window) it is drawn smaller as a whole, so nothing in it runs into anything else.
    sr::RectLayout area = sr::RectLayout::safeArea();
    area.fitInParent = true;
    area.minSize = screen == OrvScreenName::Hud ? kHudRoom : kPanelRoom;
    o->add<sr::Widget>()->layout = area;
    auto* s = o->add<OrvScreen>();
    s->screenName = screen;
    s->fullScreen = fullScreen;
    s->firstScreen = firstScreen;
    // The navigator shows the first panel on its first frame; the others wait to be opened.
    if (!firstScreen) o->setActive(false);
    return o;
}

sr::Image* image(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, glm::vec4 color,
                 const std::string& picture, float cornerRadius) {
    sr::SceneObject* o = sr::SceneObject::create(name, parent);
    auto* i = o->add<sr::Image>(picture, color);
    i->layout = layout;
    i->cornerRadius = cornerRadius;
    return i;
}

sr::TextLabel* label(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& text,
                     float fontSize, glm::vec4 color, sr::TextAlign align, bool bold) {
    sr::SceneObject* o = sr::SceneObject::create(name, parent);
    auto* l = o->add<sr::TextLabel>(text);
    l->layout = layout;
    l->fontSize = fontSize;
    l->color = color;
    l->align = align;
    l->bold = bold;
    return l;
}

sr::Button* button(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& caption,
                   glm::vec4 color, const std::string& picture, float fontSize) {
    sr::SceneObject* o = sr::SceneObject::create(name, parent);
    auto* b = o->add<sr::Button>();
    b->layout = layout;
    b->normalColor = color;
    // Icon pictures are kept off the face itself and drawn by buttonIcon() as a child, while other
    // pictures cover the face.
    const bool icon = sr::isIcon(sr::pictureKind(picture));
    b->picture = icon ? "" : picture;
    b->cornerRadius = 22;
    if (!caption.empty()) {
        auto* text = label("Text", o, sr::RectLayout::stretch(), caption, fontSize, kText, sr::TextAlign::Center, true);
        text->outline.on = true;
        text->outline.color = kCaptionOutline;
    }
    // This has to come last: buttonIcon() reads the layout's size and looks up the caption in
    // order to move or hide it.
    if (icon) buttonIcon(b, picture);
    return b;
}

// The icon's share of the face's height, and the margins around it on a wide face.
constexpr float kIconShare = 0.5f, kIconLead = 0.22f, kIconGap = 0.08f, kCaptionTrail = 0.1f;

sr::RectLayout captionBesideIcon(glm::vec2 size) {
    // The left margin is the icon's lead, its width and the gap. A 360 by 110 face gives left = 88
    // and right = 11. The layout stretches over the face, so its size is a reduction: the caption
    // is 261 wide, shifted by 38.5, and runs from 88 to 349.
    const float left = size.y * (kIconLead + kIconShare + kIconGap), right = size.y * kCaptionTrail;
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) / 2, 0}, {-(left + right), 0}};
}

// The button's layout must hold a real size; a stretched layout keeps margins there and would give
// a wrong icon. A 360 by 110 face counts as wide, since 360 is at least 176, and gets an icon of
// 55. A 110 by 110 face gets a centred one of 60.5.
sr::Image* buttonIcon(sr::Button* b, const std::string& picture) {
    const glm::vec2 size = b->layout.size;
    const float side = size.y * kIconShare;
    sr::TextLabel* caption = b->label();
    if (wideFace(size)) {
        // A button made without a caption has no label to move, hence the check here and below.
        if (caption) caption->layout = captionBesideIcon(size);
        return image("Icon", b->object(), at({0, 0.5f}, {size.y * kIconLead, 0}, {side, side}), kIcon, picture);
    }
    if (caption) caption->object()->setActive(false);
    return image("Icon", b->object(), at({0.5f, 0.5f}, {0, 0}, {side * 1.1f, side * 1.1f}), kIcon, picture);
}

sr::Image* hint(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout, const std::string& caption) {
    sr::Image* i = image(name, parent, layout, kGold, "hint_hand", 0);
    // Anchor and pivot are both the bottom centre, so the offset of 70 puts the 60 high text
    // between 10 and 70 below the picture. As a child it is hidden and shown together with the
    // picture.
    label("Text", i->object(), at({0.5f, 1.0f}, {0, 70}, {420, 60}), caption, 30, kGold, sr::TextAlign::Center, true)->outline.on = true;
    i->object()->setActive(false);
    return i;
}

void backToPreviousPanel() {
    // Without a navigator instance the press does nothing.
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
}

sr::Button* plainPanel(sr::SceneObject* canvasObject, OrvScreenName screen, bool fullScreen, const std::string& title,
                       const std::string& line, const std::string& buttonName, const std::string& caption,
                       std::function<void()> action) {
    sr::SceneObject* p = panel(canvasObject, screen, fullScreen, false);
    // stretch() fills the panel, which is laid out in the safe area; dialog() uses window()
    // instead to dim the whole window.
    if (fullScreen) image("Background", p, sr::RectLayout::stretch(), kBackdrop);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {900, 520}), kPanel, "", 32);
    label("Title", box->object(), at({0.5f, 0}, {0, 40}, {820, 90}), title, 60, kTitle, sr::TextAlign::Center, true);
    label("Line", box->object(), at({0.5f, 0.5f}, {0, -10}, {820, 160}), line, 36);
    sr::Button* b = button(buttonName, box->object(), at({0.5f, 1}, {0, -40}, {360, 110}), caption, kAccent);
    b->addListener(std::move(action));
    return b;
}

// Each button lies half of `apart` from the middle. The defaults put the centres at -200 and 200,
// which leaves 40 between buttons 360 wide. y points down, so the bottom margin is negated to lift
// the row.
void choices(sr::SceneObject* box, const Choice& left, const Choice& right, const ChoiceRow& row) {
    // The pairs hold pointers so that the choices, with their strings and actions, are not copied
    // for the loop.
    for (const auto& [c, side] : {std::pair{&left, -0.5f}, std::pair{&right, 0.5f}})
        button(c->name, box, at({0.5f, 1}, {side * row.apart, -row.bottom}, row.size), c->caption, c->color, c->picture, row.fontSize)
            ->addListener(c->action);
}

sr::SceneObject* dialog(sr::SceneObject* panel, glm::vec2 size, const std::string& title, glm::vec4 dim) {
    // The box fits itself into the room it is given: the panel needs no room of its own.
    if (auto* area = panel->get<sr::Widget>()) area->layout.minSize = glm::vec2(0);
    image("Background", panel, sr::RectLayout::window(), dim);
    sr::Image* box = image("Box", panel, at({0.5f, 0.5f}, {0, 0}, size), kPanel, "", 32);
    // Beside a shown rectangle ad the safe area may be narrower than the dialog: it shrinks to fit.
    box->layout.fitInParent = true;
    label("Title", box->object(), at({0.5f, 0}, {0, 40}, {size.x - 80, 90}), title, 60, kTitle, sr::TextAlign::Center, true);
    return box->object();
}

}  // namespace game::uikit

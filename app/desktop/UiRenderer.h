#pragma once
#include <glm/glm.hpp>
#include <imgui.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "desktop/CardAtlas.h"
#include "desktop/UiFonts.h"
#include "engine/ads/AdUnit.h"
#include "engine/core/Object.h"
#include "engine/platform/KeyBindings.h"

struct SDL_Window;

namespace sr {
class Widget;
class TextLabel;
class PagedView;
class WorldLabel;
enum class TextAlign;
}  // namespace sr

namespace sr::app::desktop {

class ModelPictures;

// Draws the UI model with Dear ImGui's draw lists: world-space labels, the canvases' widgets
// (the reference space scaled to the window, widgets on the edges their anchors name), the scene transition fade, the
// simulated ad network's overlays and the front end's own hint line. It remembers where it drew
// each interactive thing, so input goes to what the player sees.
class UiRenderer {
public:
    enum class HitKind { None, Blocker, Button, Slider, Toggle, InputField, PagedView, AdClose, Ad };
    struct Hit {
        HitKind kind = HitKind::None;
        Ref<Widget> widget;
        ads::AdHandle ad = 0;
        ImVec4 rect{0, 0, 0, 0};  // pixels: min x, min y, max x, max y
    };

    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    // Starts a UI frame for a drawable of `pixels`.
    void beginFrame(glm::ivec2 pixels);
    // Labels found behind something solid by the last updateLabelCover are left out, and so
    // are labels it has not seen yet.
    void drawWorldLabels();
    // Asks `hidden` for every shown label's anchor, once the frame's picture is complete
    // (reading depth back sooner would make the processor wait for the rasteriser); the
    // next frame's labels use the answers.
    void updateLabelCover(const std::function<bool(const glm::vec3&)>& hidden);
    void drawCanvases();
    void drawFade();
    void drawAds();
    // A line of help at the bottom, fading with alpha, above what can be pressed there.
    void drawHint(const std::string& text, float alpha);
    // A large word over the view with a line under it (the demo's sign).
    void drawBadge(const std::string& word, const std::string& line);
    void drawStatsLine(const std::string& text);
    // A notice about the save near the top of the window; `warning` marks one that lasts while
    // progress is not being saved.
    void drawNotice(const std::string& text, float alpha, bool warning);
    // The question at quit when the last changes could not be saved: the window dimmed, the text,
    // and two buttons. Returns the buttons' rectangles in pixels (min x, min y, max x, max y).
    std::pair<ImVec4, ImVec4> drawSaveQuestion(const std::string& text, const char* first, const char* second,
                                               ImVec2 pointer);
    void render();

    // Window pixels per reference pixel, and the mapping both ways.
    float scale() const { return scale_; }
    ImVec2 toPixels(glm::vec2 ref) const { return {ref.x * scale_, ref.y * scale_}; }
    glm::vec2 toReference(ImVec2 px) const { return {px.x / scale_, px.y / scale_}; }

    // The topmost interactive thing drawn at a pixel in the last frame.
    Hit hitTest(ImVec2 px) const;
    // What a pad's focus can move between: the buttons, toggles and sliders drawn in the last
    // frame that a click would reach (nothing drawn over them), in reading order (rows from the
    // top, each from the left).
    std::vector<Hit> focusable() const;
    // Whether a panel (a backdrop a quarter of the window or larger) covers the middle of the view.
    bool panelOverView() const;
    // The drawn button a bound action presses (Button::shortcut), or none.
    Ref<Widget> shortcutButton(KeyAction action) const;
    // The pad's focus, drawn as an outline round the widget (none: nothing drawn).
    void setFocus(const Widget* focus) { focus_ = focus; }

    // For drawing feedback: what the pointer is over and what is held down.
    void setPointer(const Widget* hovered, const Widget* pressed) {
        hovered_ = hovered;
        pressed_ = pressed;
    }

    const UiFonts& fonts() const { return fonts_; }
    // Where images naming a model find its kept picture.
    void setModelPictures(const ModelPictures* pictures) { modelPictures_ = pictures; }

private:
    struct Drawn {
        Hit hit;
        ImVec4 clip;
    };
    void drawWidget(ImDrawList* dl, Widget* w);
    // A world label's card about a text block of `textSize` at `px`: the face's size, its
    // padding and header strip, the shadow's drop and spread, and the whole drawn area with the
    // margin round the face.
    struct SignBox {
        ImVec2 pad, size, margin, whole;
        float strip, drop, grow;
    };
    static SignBox signBox(ImVec2 textSize, float px);
    // A world label as a sign: `a` is the top left of its face, in whole pixels.
    void drawSign(ImDrawList* dl, const std::string& text, ImVec2 a, ImVec2 textSize, float px, ImVec4 ink, bool bold);
    void drawText(ImDrawList* dl, const std::string& text, ImVec2 min, ImVec2 max, float px, ImVec4 color,
                  TextAlign align, bool bold, float outline, ImVec4 outlineColor, bool shadow);
    ImVec4 clipFor(const Widget* w);

    UiFonts fonts_;
    CardAtlas cards_;
    // The labels found by the last updateLabelCover, each with whether something solid covers it.
    std::vector<std::pair<Ref<WorldLabel>, bool>> labels_;
    bool started_ = false;
    bool deviceReady_ = false;
    glm::ivec2 pixels_{0};
    float scale_ = 1;
    const ModelPictures* modelPictures_ = nullptr;
    const Widget* hovered_ = nullptr;
    const Widget* pressed_ = nullptr;
    const Widget* focus_ = nullptr;
    std::vector<Drawn> drawn_, drawing_;
    std::unordered_map<const void*, ImVec4> clipCache_;
};

}  // namespace sr::app::desktop

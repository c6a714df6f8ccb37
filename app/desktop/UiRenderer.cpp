// Sections: text layout helpers; frame start and end, hit testing; text; widgets (drawWidget);
// canvases and the pad's focus (drawCanvases, focusable, panelOverView, shortcutButton); world
// labels and their cards (kept in a CardAtlas); fade and ads; the front end's own lines (hint,
// badge, stats, notice, save question).
#include "desktop/UiRenderer.h"

#include "engine/platform/Display.h"

#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "desktop/GlDialect.h"
#include "desktop/ModelPictures.h"
#include "desktop/UiPictures.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/ViewPlacement.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/WorldLabel.h"

namespace sr::app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImVec4 v4(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }
ImVec2 plus(ImVec2 a, ImVec2 b) { return {a.x + b.x, a.y + b.y}; }
// Multiplies the alpha already there rather than replacing it, so a half-transparent colour stays
// half as strong through a fade.
ImVec4 alpha(ImVec4 c, float a) { return {c.x, c.y, c.z, c.w * a}; }
// Rec. 709 weights applied to the colour values as they stand. They sum to 1, so white gives 1 and
// pure blue about 0.07.
float luminance(ImVec4 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
// Rectangles here hold the minimum corner in x, y and the maximum corner in z, w. Two that do not
// overlap give a maximum below the minimum; inside() is then false for every point, and drawWidget
// tests for that case.
ImVec4 intersect(ImVec4 a, ImVec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
bool inside(ImVec4 r, ImVec2 p) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

// Where a text block sits for an alignment: x and y fractions of the free space.
ImVec2 alignFractions(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft: return {0, 0};
        case TextAlign::Top: return {0.5f, 0};
        case TextAlign::TopRight: return {1, 0};
        case TextAlign::Left: return {0, 0.5f};
        case TextAlign::Center: return {0.5f, 0.5f};
        case TextAlign::Right: return {1, 0.5f};
        case TextAlign::BottomLeft: return {0, 1};
        case TextAlign::Bottom: return {0.5f, 1};
        case TextAlign::BottomRight: return {1, 1};
    }
    return {0.5f, 0.5f};
}

// One laid-out line. The pointers go into the string given to layoutLines, so that string must
// outlive the lines and stay unchanged.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Splits at newlines and, with a wrap width, at word boundaries.
std::vector<Line> layoutLines(ImFont* f, float px, const std::string& text, float wrap) {
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    // The word-wrap call takes a scale relative to the face's own size, not a pixel size.
    const float k = px / f->FontSize;
    // The test is <= so that an empty text still gives one empty line, and a text ending in a
    // newline gives an empty last line: "a\n" makes two entries.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        // The body runs once even when the line is empty, which keeps blank lines between
        // paragraphs.
        do {
            const char* cut = nl;
            if (wrap > 0) {
                cut = f->CalcWordWrapPositionA(k, p, nl, wrap);
                if (cut == p && p < nl) ++cut;  // a single character wider than the wrap
            }
            float w = f->CalcTextSizeA(px, FLT_MAX, 0, p, cut).x;
            lines.push_back({p, cut, w});
            // Spaces after the cut are skipped, so a continued line does not start with a blank,
            // and trailing spaces add no line of their own.
            p = cut;
            while (p < nl && *p == ' ') ++p;
        } while (p < nl);
        if (nl == end) break;
        s = nl + 1;
    }
    return lines;
}

}  // namespace

UiRenderer::~UiRenderer() {
    // The backend keeps its data in the ImGui context, so it is shut down before the context goes.
    // After a failed init() the flag is still false and there is nothing left to release.
    if (started_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
}

bool UiRenderer::init(std::string& error) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init(GlDialect::uiShaderVersion())) {
        error = "cannot set up the UI renderer";
        // Destroyed here because started_ stays false on this path, so the destructor will not do
        // it.
        ImGui::DestroyContext();
        return false;
    }
    started_ = true;
    return true;
}

// Starts a frame: the scale decides the fonts, the fonts must be in the texture before the backend
// and ImGui begin, and only then may the draw methods run. They fill drawing_ with what can be
// hit, until render() closes the frame.
void UiRenderer::beginFrame(glm::ivec2 pixels) {
    // At least one pixel each way, so a window reported as zero-sized still gives a usable layout
    // size.
    pixels_ = glm::max(pixels, glm::ivec2(1));
    const float w = static_cast<float>(pixels_.x), h = static_cast<float>(pixels_.y);
    // The layout covers the whole window (UiScreen gives it the window's shape).
    scale_ = UiScreen::scaleFor(pixels_);
    // fonts_.build leaves the atlas alone for a scale within 5 percent of the last one. A rebuild
    // replaces the faces, so ImFont pointers must not be kept from one frame to another.
    const bool rebuilt = fonts_.build(scale_);
    // A rebuilt atlas needs a new texture, or glyph coordinates would point into the old one.
    // Before the first frame there is no texture to replace: the backend's first new frame makes
    // it.
    if (rebuilt && deviceReady_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {w, h};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui requires a positive time step after its first frame, so a step of zero is raised to a
    // tenth of a millisecond.
    io.DeltaTime = static_cast<float>(std::max(Time::unscaledDeltaTime(), 1e-4));
    ImGui_ImplOpenGL3_NewFrame();  // the first one makes the shaders and the font texture
    deviceReady_ = true;
    // The glyphs live in the texture now; the atlas's own pixel copies are not needed.
    if (rebuilt) io.Fonts->ClearTexData();
    ImGui::NewFrame();
    drawing_.clear();
    // The clips depend on where paged views stand this frame, and the keys are plain object
    // pointers, so nothing is carried over.
    clipCache_.clear();
}

// Submits the frame and makes its hit list the current one. The swap hands the older list to
// drawing_, where beginFrame() empties it and reuses its storage.
void UiRenderer::render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    drawn_.swap(drawing_);
}

// Finds the topmost entry at a pixel by walking the list from the end, since what was drawn later
// lies above. Gives an empty Hit when no entry matches.
UiRenderer::Hit UiRenderer::hitTest(ImVec2 px) const {
    // drawn_ holds the last finished frame until the next render().
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        // Both must hold: the rectangle is the widget's whole box, the clip the part a paged view
        // lets through. A button scrolled halfway out reacts on its visible half.
        if (!inside(it->hit.rect, px) || !inside(it->clip, px)) continue;
        // A widget that has gone since the frame was drawn leaves an empty reference, and the
        // search goes on to what lay beneath it. Ads have no widget and are told apart by their
        // kind.
        if (it->hit.kind != HitKind::Ad && it->hit.kind != HitKind::AdClose && !it->hit.widget) continue;
        return it->hit;
    }
    return {};
}

// The part of the screen a widget may show in, in pixels. The result is cached per parent, since
// siblings share the same chain of ancestors.
ImVec4 UiRenderer::clipFor(const Widget* w) {
    const ImVec4 screen{0, 0, static_cast<float>(pixels_.x), static_cast<float>(pixels_.y)};
    // The walk starts at the parent, so a paged view is not cut to its own viewport but to those
    // around it. A widget without a parent gets the whole screen.
    const SceneObject* o = w->object()->parent();
    if (!o) return screen;
    if (auto it = clipCache_.find(o); it != clipCache_.end()) return it->second;
    ImVec4 clip = screen;
    // Pages of a paged view show only inside its viewport.
    for (const SceneObject* p = o; p; p = p->parent()) {
        if (auto* pv = p->get<PagedView>()) {
            Rect r = pv->screenRect();
            ImVec2 a = toPixels(r.min), b = toPixels(r.max);
            // Nested paged views narrow the clip step by step. The result may be empty, which
            // drawWidget takes as not visible.
            clip = intersect(clip, {a.x, a.y, b.x, b.y});
        }
    }
    clipCache_[o] = clip;
    return clip;
}

// Draws text in a box, px being both the font size and the distance between lines. It first tries
// the text's own lines, then wrapping, then a smaller size. The box does not clip: text still too
// big at the smallest factor runs over its edges, as does text in a box with no width or height,
// for which the fitting is skipped.
void UiRenderer::drawText(ImDrawList* dl, const std::string& text, ImVec2 min, ImVec2 max, float px, ImVec4 color,
                          TextAlign align, bool bold, float outline, ImVec4 outlineColor, bool shadow) {
    if (text.empty() || px < 2 || color.w <= 0.004f) return;
    const float w = max.x - min.x, h = max.y - min.y;
    ImFont* f = fonts_.pick(px, bold);
    std::vector<Line> lines = layoutLines(f, px, text, 0);
    auto measure = [&](const std::vector<Line>& ls) {
        float mw = 0;
        for (auto& l : ls) mw = std::max(mw, l.width);
        return ImVec2(mw, static_cast<float>(ls.size()) * px);
    };
    ImVec2 size = measure(lines);
    // Too wide: wrap when the box has room for more lines, and shrink what still does not fit.
    if (w > 0 && size.x > w) {
        // Wrapping needs room for nearly two lines and a space to break at. At px 20 the box must
        // be at least 38 high; otherwise the text goes straight to shrinking.
        if (h >= px * 1.9f && text.find(' ') != std::string::npos) {
            lines = layoutLines(f, px, text, w);
            size = measure(lines);
        }
    }
    // The slack of 1 percent in width and 15 percent in height keeps small measuring differences
    // from shrinking a text that fits.
    if (w > 0 && h > 0 && (size.x > w * 1.01f || size.y > h * 1.15f)) {
        // The tighter direction decides. A text 160 wide at px 20 in a box of 100 by 30 gives
        // min(0.625, 1.5), so px becomes 12.5. The floor of 0.45 stops the shrinking at a little
        // under half the size.
        float k = std::max(0.45f, std::min(w / std::max(size.x, 1.0f), h / std::max(size.y, 1.0f)));
        px *= k;
        // The smaller size may belong to a smaller face, and line widths depend on the face, so
        // both the pick and the layout are done again.
        f = fonts_.pick(px, bold);
        lines = layoutLines(f, px, text, lines.size() > 1 ? w : 0);
        size = measure(lines);
    }
    const ImVec2 frac = alignFractions(align);
    // With more text than box the free space is negative, so centred text runs over equally on
    // both sides.
    float y = min.y + (h - size.y) * frac.y;
    const ImU32 col = toU32(color);
    // The outline takes on the text's alpha, so both fade together.
    const ImU32 oc = toU32(alpha(outlineColor, color.w));
    const ImU32 sc = toU32({0, 0, 0, 0.45f * color.w});
    const float so = std::max(1.0f, px * 0.05f);
    for (const auto& l : lines) {
        float x = min.x + (w - l.width) * frac.x;
        // Whole pixels keep the glyphs sharp; a centred line would otherwise often start on a
        // fraction.
        ImVec2 p{std::round(x), std::round(y)};
        if (outline > 0) {
            // The outline is eight copies of the line, 45 degrees apart on a circle as wide as the
            // outline, with the text drawn over them. It takes the place of the shadow.
            for (int i = 0; i < 8; ++i) {
                float a = static_cast<float>(i) * kPi / 4;
                dl->AddText(f, px, {p.x + std::cos(a) * outline, p.y + std::sin(a) * outline}, oc, l.begin, l.end);
            }
        } else if (shadow) {
            dl->AddText(f, px, {p.x, p.y + so}, sc, l.begin, l.end);
        }
        dl->AddText(f, px, p, col, l.begin, l.end);
        y += px;
    }
}

// Draws one widget according to its type and, where it can take input, records its box for
// hitTest(). A disabled control is still drawn but not recorded, so a press there finds whatever
// lies beneath.
void UiRenderer::drawWidget(ImDrawList* dl, Widget* w) {
    if (dynamic_cast<Canvas*>(w)) return;
    const Widget::Placement placed = w->placement();
    const Rect r = placed.rect;
    ImVec2 a = toPixels(r.min), b = toPixels(r.max);
    // The code below takes a as the top left and b as the bottom right, whichever way round the
    // conversion delivers the corners.
    if (b.x < a.x) std::swap(a.x, b.x);
    if (b.y < a.y) std::swap(a.y, b.y);
    const ImVec4 clip = clipFor(w);
    // Fully clipped away: the return also keeps the widget out of the hit list.
    if (clip.x >= clip.z || clip.y >= clip.w) return;
    // The clip is pushed only when it is smaller than the window, because each change of clip can
    // split ImGui's draw batches.
    const bool clipped = clip.x > 0 || clip.y > 0 || clip.z < static_cast<float>(pixels_.x) ||
                         clip.w < static_cast<float>(pixels_.y);
    if (clipped) dl->PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, true);
    const double now = Time::realtime();
    const float s = scale_ * placed.scale;  // a dialog shrunk to fit draws its insides smaller too
    // Stores the unclipped box beside the clip. hitTest() needs both, and the focus outline goes
    // round the whole box.
    auto record = [&](HitKind k) { drawing_.push_back({{k, Ref<Widget>(w), 0, {a.x, a.y, b.x, b.y}}, clip}); };

    if (auto* btn = dynamic_cast<Button*>(w)) {
        ImVec4 col = v4(btn->currentColor());
        // pressable() is asked again here, so a button that is disabled while held or hovered
        // loses that look at once.
        bool pressed = pressed_ == w && btn->pressable();
        bool hover = hovered_ == w && btn->pressable();
        // shade() darkens by plain multiplication below 1 and moves toward white above it: with
        // 1.1 a channel of 0.5 becomes 0.55.
        if (pressed) col = shade(col, 0.82f);
        else if (hover) col = shade(col, 1.1f);
        float rad = btn->cornerRadius * s;
        // A pressed face moves down 3 reference pixels while its shadow stays at 5, leaving 2
        // showing, so the button seems to sink. The recorded box does not move, so the press
        // cannot slip off at the edge.
        ImVec2 dn{0, pressed ? 3 * s : 0};
        if (col.w > 0.05f && btn->picture.empty())
            dl->AddRectFilled({a.x, a.y + 5 * s}, {b.x, b.y + 5 * s}, toU32({0, 0, 0, 0.22f * col.w}), rad);
        drawPicture(dl, btn->picture, {a.x + dn.x, a.y + dn.y}, {b.x + dn.x, b.y + dn.y}, col, rad, now);
        if (hover && btn->picture.empty() && col.w > 0.05f)
            dl->AddRect({a.x, a.y + dn.y}, {b.x, b.y + dn.y}, toU32({1, 1, 1, 0.55f}), rad, 0, std::max(1.5f, 3 * s));
        if (btn->pressable()) record(HitKind::Button);
    } else if (auto* img = dynamic_cast<Image*>(w)) {
        ImVec4 col = v4(img->color);
        float f = img->fillAmount();
        float rad = img->cornerRadius * s;
        if (col.w > 0.004f && f > 0) {
            // fa and fb bound the visible part of the image. A box from 100 to 300 filled to 0.25
            // from the left shows 100 to 150; from the right, 250 to 300.
            ImVec2 fa = a, fb = b;
            switch (img->fill) {
                case FillDirection::LeftToRight: fb.x = a.x + (b.x - a.x) * f; break;
                case FillDirection::RightToLeft: fa.x = b.x - (b.x - a.x) * f; break;
                case FillDirection::BottomToTop: fa.y = b.y - (b.y - a.y) * f; break;
                case FillDirection::TopToBottom: fb.y = a.y + (b.y - a.y) * f; break;
                default: break;
            }
            // A partial radial fill is a plain coloured pie that leaves the picture out. At a full
            // amount the image goes through the other branch and draws its picture in the whole
            // box.
            if (img->fill == FillDirection::Radial && f < 1) {
                ImVec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
                float rr = std::min(b.x - a.x, b.y - a.y) / 2;
                // The number of slices follows the angle, 24 for a half circle, with at least 3 so
                // that a thin wedge still has a curved edge.
                int segs = std::max(3, static_cast<int>(48 * f));
                // Starts at twelve o'clock. Screen y points down, so growing angles run clockwise.
                float start = -kPi / 2;
                for (int i = 0; i < segs; ++i) {
                    float t0 = start + 2 * kPi * f * static_cast<float>(i) / static_cast<float>(segs);
                    float t1 = start + 2 * kPi * f * static_cast<float>(i + 1) / static_cast<float>(segs);
                    dl->AddTriangleFilled(c, {c.x + std::cos(t0) * rr, c.y + std::sin(t0) * rr},
                                          {c.x + std::cos(t1) * rr, c.y + std::sin(t1) * rr}, toU32(col));
                }
            } else {
                const bool partial = img->fill != FillDirection::None && f < 1;
                // The picture is drawn at full size and clipped to the filled part, so it is
                // uncovered rather than squeezed.
                if (partial) dl->PushClipRect(fa, fb, true);
                // A texture of 0 means there is no model picture under this name, and the shape
                // drawing takes over. The texture coordinates run from {0, 1} to {1, 0}, which
                // turns the image over, as OpenGL counts rows from the bottom.
                if (GLuint tex = modelPictures_ ? modelPictures_->texture(img->picture) : 0)
                    dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), a, b, {0, 1}, {1, 0},
                                        toU32(col), rad);
                else
                    drawPicture(dl, img->picture, a, b, col, rad, now);
                if (partial) dl->PopClipRect();
            }
        }
        // Panels and backgrounds catch clicks, so a click on a dialog does not turn the view. A
        // picture on a button (its icon, a star) belongs to its face: the click is the button's.
        if (col.w > 0.05f && !w->object()->getInParent<Button>()) record(HitKind::Blocker);
    } else if (auto* t = dynamic_cast<TextLabel*>(w)) {
        ImVec4 col = v4(t->color);
        // A label anywhere under a button that is not interactable fades to 55 percent with it.
        // The search starts at the label's parent.
        if (const SceneObject* p = t->object()->parent())
            if (auto* owner = p->getInParent<Button>(); owner && !owner->interactable) col = alpha(col, 0.55f);
        // Light text gets a dark shadow to stand out; under dark text it would only blur the
        // letters. drawText ignores this when the label has an outline.
        bool light = luminance(col) > 0.6f;
        drawText(dl, t->text, a, b, t->fontSize * s, col, t->align, t->bold, t->outline.on ? t->outline.width * s : 0,
                 v4(t->outline.color), light);
    } else if (auto* sl = dynamic_cast<Slider*>(w)) {
        float h = b.y - a.y;
        float cy = (a.y + b.y) / 2, th = std::max(4.0f, h * 0.28f);
        // The track ends one knob radius inside the box, so the knob stays within it at both ends.
        // In a box 200 wide and 40 high the radius is 18, the knob's centre runs from 18 to 182,
        // and a value of 0.5 puts it at 100.
        float knobR = std::max(6.0f, h * 0.45f);
        float x0 = a.x + knobR, x1 = b.x - knobR;
        float kx = x0 + (x1 - x0) * sl->normalizedValue();
        dl->AddRectFilled({x0 - th / 2, cy - th / 2}, {x1 + th / 2, cy + th / 2}, toU32({0, 0, 0, 0.35f}), th);
        dl->AddRectFilled({x0 - th / 2, cy - th / 2}, {kx, cy + th / 2}, toU32({0.25f, 0.75f, 0.35f, 1}), th);
        dl->AddCircleFilled({kx, cy + 2 * s}, knobR, toU32({0, 0, 0, 0.25f}), 32);
        dl->AddCircleFilled({kx, cy}, knobR, toU32(pressed_ == w ? ImVec4{0.9f, 0.9f, 0.9f, 1} : ImVec4{1, 1, 1, 1}), 32);
        dl->AddCircle({kx, cy}, knobR, toU32({0.2f, 0.55f, 0.3f, 1}), 32, std::max(1.5f, 3 * s));
        if (sl->interactable) record(HitKind::Slider);
    } else if (auto* tg = dynamic_cast<Toggle*>(w)) {
        float h = b.y - a.y, wd = b.x - a.x;
        // Limiting the height to 0.55 of the width makes the switch at most 0.99 of the width, so
        // it fits narrow boxes: 50 by 40 gives 27.5 by 49.5. It sits at the right edge, but the
        // whole box is recorded for presses.
        float ph = std::min(h, wd * 0.55f), pw = ph * 1.8f;
        ImVec2 pa{b.x - pw, (a.y + b.y - ph) / 2}, pb{b.x, (a.y + b.y + ph) / 2};
        ImVec4 on{0.25f, 0.75f, 0.35f, 1}, off{0.55f, 0.57f, 0.62f, 1};
        dl->AddRectFilled(pa, pb, toU32(tg->isOn() ? on : off), ph / 2);
        float kx = tg->isOn() ? pb.x - ph / 2 : pa.x + ph / 2;
        dl->AddCircleFilled({kx, (pa.y + pb.y) / 2}, ph * 0.42f, toU32({1, 1, 1, 1}), 32);
        if (tg->interactable) record(HitKind::Toggle);
    } else if (auto* in = dynamic_cast<InputField*>(w)) {
        float rad = 12 * s;
        bool focus = in->focused();
        dl->AddRectFilled(a, b, toU32({1, 1, 1, 0.96f}), rad);
        dl->AddRect(a, b, toU32(focus ? ImVec4{0.2f, 0.55f, 0.95f, 1} : ImVec4{0.6f, 0.62f, 0.68f, 1}), rad, 0,
                    std::max(1.5f, (focus ? 4.0f : 2.0f) * s));
        float pad = 18 * s;
        float px = in->fontSize * s;
        bool empty = in->text().empty();
        const std::string& shown = empty ? in->placeholder : in->text();
        ImVec2 ta{a.x + pad, a.y}, tb{b.x - pad, b.y};
        // Keeps text and caret inside the frame, since drawText itself does not clip.
        dl->PushClipRect(a, b, true);
        drawText(dl, shown, ta, tb, px, empty ? ImVec4{0.55f, 0.57f, 0.62f, 1} : ImVec4{0.1f, 0.1f, 0.14f, 1},
                 TextAlign::Left, false, 0, {}, false);
        // The caret shows for the first 0.55 of every second. With only the placeholder shown it
        // stands at the start of the field.
        if (focus && std::fmod(now, 1.0) < 0.55) {
            ImFont* f = fonts_.pick(px, false);
            float tw = empty ? 0 : f->CalcTextSizeA(px, FLT_MAX, 0, in->text().c_str()).x;
            float cx = std::min(ta.x + tw + 2 * s, tb.x);
            float cy = (a.y + b.y) / 2;
            dl->AddLine({cx, cy - px * 0.55f}, {cx, cy + px * 0.55f}, toU32({0.1f, 0.1f, 0.14f, 1}), std::max(1.5f, 2.5f * s));
        }
        dl->PopClipRect();
        // A read-only field looks the same but is not recorded, so it cannot be chosen by a press.
        if (in->interactable && !in->readOnly) record(HitKind::InputField);
    } else if (dynamic_cast<PagedView*>(w)) {
        // A paged view has no face of its own; it only puts its area into the hit list.
        record(HitKind::PagedView);
    }
    if (clipped) dl->PopClipRect();
}

// Draws every root canvas in order onto ImGui's background list, which lies below the foreground
// list that fades, ads and notices use. The focus outline is looked up in this frame's entries, so
// it follows a moving widget and disappears when the widget was not recorded.
void UiRenderer::drawCanvases() {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (Canvas* c : Canvas::roots())
        for (Widget* w : c->drawList()) drawWidget(dl, w);
    // The pad's focus: a bright double outline, seen on dark and light faces alike.
    if (focus_)
        for (const Drawn& d : drawing_)
            if (d.hit.widget.get() == focus_) {
                const float s = std::max(3.0f, 5 * scale_), grow = 2 * s;
                const ImVec2 a{d.hit.rect.x - grow, d.hit.rect.y - grow}, b{d.hit.rect.z + grow, d.hit.rect.w + grow};
                // The dark line is 2.2 times as wide as the bright one over it: with s at 5, 11
                // pixels under 5 leave a dark edge of 3 on each side.
                dl->AddRect(a, b, toU32({0.05f, 0.05f, 0.08f, 0.9f}), 10 * scale_, 0, s * 2.2f);
                dl->AddRect(a, b, toU32({1.0f, 0.85f, 0.2f, 1}), 10 * scale_, 0, s);
                break;
            }
}

// Lists the controls the pad can move between, in reading order: rows from top to bottom, each
// from left to right. It works on the last finished frame, so it does not depend on how far the
// current one has been drawn.
std::vector<UiRenderer::Hit> UiRenderer::focusable() const {
    std::vector<Hit> out;
    for (const Drawn& d : drawn_) {
        const HitKind k = d.hit.kind;
        if (k != HitKind::Button && k != HitKind::Toggle && k != HitKind::Slider) continue;
        const ImVec2 middle{(d.hit.rect.x + d.hit.rect.z) / 2, (d.hit.rect.y + d.hit.rect.w) / 2};
        // A control counts when its middle is what a press there would hit. One under a dialog, or
        // scrolled out of a paged view, is left out, while one covered only at an edge stays.
        if (hitTest(middle).widget != d.hit.widget) continue;  // covered, or clipped away
        out.push_back(d.hit);
    }
    // Rows: widgets whose middles sit within half the smaller height of each other.
    std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.rect.y + a.rect.w < b.rect.y + b.rect.w; });
    std::vector<Hit> ordered;
    for (std::size_t first = 0; first < out.size();) {
        std::size_t end = first + 1;
        // A row is measured from its first widget, not from the previous one, so a slanting column
        // does not chain into a single row. With heights of 40 and a first middle at 100, one at
        // 118 joins the row and one at 121 starts the next.
        const float row = (out[first].rect.y + out[first].rect.w) / 2;
        while (end < out.size()) {
            const float h = std::min(out[first].rect.w - out[first].rect.y, out[end].rect.w - out[end].rect.y);
            if ((out[end].rect.y + out[end].rect.w) / 2 - row > h / 2) break;
            ++end;
        }
        std::sort(out.begin() + static_cast<long>(first), out.begin() + static_cast<long>(end),
                  [](const Hit& a, const Hit& b) { return a.rect.x < b.rect.x; });
        ordered.insert(ordered.end(), out.begin() + static_cast<long>(first), out.begin() + static_cast<long>(end));
        first = end;
    }
    return ordered;
}

// Tells whether one blocking panel covers the middle of the window and at least a quarter of its
// area; at 1280 by 720, a centred panel of 640 by 360 just counts. Smaller panels are not added
// together.
bool UiRenderer::panelOverView() const {
    const ImVec2 middle{static_cast<float>(pixels_.x) / 2, static_cast<float>(pixels_.y) / 2};
    const float quarter = static_cast<float>(pixels_.x) * static_cast<float>(pixels_.y) / 4;
    for (const Drawn& d : drawn_) {
        const ImVec4& r = d.hit.rect;
        if (d.hit.kind == HitKind::Blocker && inside(r, middle) && (r.z - r.x) * (r.w - r.y) >= quarter) return true;
    }
    return false;
}

// Goes through focusable(), so a shortcut reaches only a button that is pressable and uncovered.
// If several carry the same action, the first in reading order wins; if none does, the reference
// is empty.
Ref<Widget> UiRenderer::shortcutButton(KeyAction action) const {
    for (const Hit& h : focusable())
        if (auto* b = dynamic_cast<Button*>(h.widget.get()); b && b->shortcut == action) return h.widget;
    return {};
}

// Rebuilds the list of labels that may be drawn, asking the caller once per label whether its
// anchor is hidden. drawWorldLabels() draws from this list alone, so a label appears only after a
// call here has found it.
void UiRenderer::updateLabelCover(const std::function<bool(const glm::vec3&)>& hidden) {
    labels_.clear();
    for (WorldLabel* l : Scene::current().findComponents<WorldLabel>())
        if (l->visible() && !l->text.empty()) labels_.push_back({l, hidden(l->anchor())});
}

// Draws the price signs in stages: drop the labels that cannot show, project the rest, sort them
// by distance, work out each card's size, move the near cards clear of the display, and draw.
// Finished cards are kept as pictures in cards_, so a sign seen again costs one image.
void UiRenderer::drawWorldLabels() {
    Camera* cam = Camera::main();
    if (!cam) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const glm::vec2 screen(pixels_);
    const glm::vec3 eye = cam->transform().position();
    struct Placed {
        WorldLabel* label;
        glm::vec2 at;
        float distance;
    };
    std::vector<Placed> placed;
    // The labels of the last check: one shown since then waits a frame rather than flash
    // through a wall.
    for (const auto& [ref, covered] : labels_) {
        WorldLabel* l = ref.get();
        // Text and visibility may have changed since the last cover check, so they are tested
        // again along with the reference.
        if (!l || covered || !l->visible() || l->text.empty()) continue;
        glm::vec3 p = l->anchor();
        float d = glm::length(p - eye);
        // From 60 units on the fade below would be zero. The lower limit also keeps the distance,
        // which is divided by later, away from zero.
        if (d > 60 || d < 0.05f) continue;
        auto at = cam->worldToScreen(p, screen);
        // A near label may have its anchor far above the window, as its card is brought down
        // further on, so the upper limit does not apply to it.
        const bool comesDown = d < l->keepInViewWithin;
        // The margin of 200 pixels keeps signs whose centre is outside while part of the card may
        // still reach into the window.
        if (!at || at->x < -200 || (at->y < -200 && !comesDown) || at->x > screen.x + 200 || at->y > screen.y + 200) continue;
        placed.push_back({l, *at, d});
    }
    // Far labels first, so near ones sit on top.
    std::sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) { return x.distance > y.distance; });
    struct Sign {
        // Points into the vector above, which therefore must not grow or be sorted again once
        // signs are being built.
        const Placed* placed;
        float px;
        ImVec2 textSize;
        SignBox box;
    };
    std::vector<Sign> signs;
    // Runs parallel to signs: entry i is the rectangle of sign i. Labels too small to read are
    // skipped before either list is extended.
    std::vector<Rect> cards;
    for (const auto& pl : placed) {
        WorldLabel* l = pl.label;
        // The size falls with distance within limits. With a base of 20 and a reference distance
        // of 5, a label 10 away gets 10, one 20 away is held at 8 instead of 5, and one right in
        // front stops at 36.
        float base = l->fontSize * scale_;
        // A far sign keeps a readable size rather than shrinking to a dot. Sizes go in quarter
        // pixels, so a card drawn once serves while the player stands or turns.
        float px = std::round(std::clamp(base * l->referenceDistance / pl.distance, base * 0.4f, base * 1.8f) * 4) / 4;
        if (px < 7) continue;
        ImFont* f = fonts_.pick(px, l->bold);
        auto lines = layoutLines(f, px, l->text, 0);
        float tw = 0;
        for (auto& ln : lines) tw = std::max(tw, ln.width);
        const ImVec2 textSize{tw, px * static_cast<float>(lines.size())};
        // signBox() is also what drawSign() uses, so the space reserved here matches what is
        // drawn.
        signs.push_back({&pl, px, textSize, signBox(textSize, px)});
        const glm::vec2 half{signs.back().box.size.x / 2, signs.back().box.size.y / 2};
        cards.push_back({pl.at - half, pl.at + half});
    }
    // A sign over the player's own ramp stands high in the view: it comes down out of the
    // display's top row (and into the window) rather than hide behind it.
    std::vector<Rect> covers = UiScreen::worldLabelCovers();
    // The covers come in layout units, the cards are in pixels.
    for (Rect& c : covers) c = {c.min * scale_, c.max * scale_};
    // Remembers which signs the near cards belong to. The rectangles are written back by position,
    // so their order and number must stay the same through liftClear.
    std::vector<std::size_t> near;
    std::vector<Rect> nearCards;
    for (std::size_t i = 0; i < signs.size(); ++i)
        if (signs[i].placed->distance < signs[i].placed->label->keepInViewWithin) {
            near.push_back(i);
            nearCards.push_back(cards[i]);
        }
    WorldLabel::liftClear(nearCards, covers, 4 * scale_, 6 * scale_);
    for (std::size_t k = 0; k < near.size(); ++k) cards[near[k]] = nearCards[k];
    cards_.beginFrame(dl->Flags);
    // Cards from the kept picture carry premultiplied colour; one drawn directly (the picture
    // was full) goes back to the usual blend.
    bool premultiplied = false;
    // Adds a blend change to the draw list only when the mode really changes, since every callback
    // ends the current batch. The reset callback makes the backend restore its whole usual state.
    const auto blend = [&](bool p) {
        if (p == premultiplied) return;
        dl->AddCallback(p ? &CardAtlas::premultipliedBlend : ImDrawCallback_ResetRenderState, nullptr);
        premultiplied = p;
    };
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const Sign& s = signs[i];
        WorldLabel* l = s.placed->label;
        const float px = s.px;
        const ImVec2 textSize = s.textSize;
        // Full strength up to 45 units, gone at 60: at 52.5 it is 0.5.
        const float fade = std::clamp((60 - s.placed->distance) / 15, 0.0f, 1.0f);
        const SignBox& box = s.box;
        // Taken from the card, not the projected anchor, because the card may have been moved.
        const glm::vec2 at = cards[i].center();
        // Whole pixels let a kept picture be copied without resampling, which would blur its text.
        const ImVec2 face{std::round(at.x - box.size.x / 2), std::round(at.y - box.size.y / 2)};
        const ImVec4 ink = v4(l->color);
        char look[64];
        // Together with the text this is the key of a kept card, so everything that changes its
        // look must be in it; a new input to drawSign() that is missing here would bring up an
        // outdated card. The leading control character separates the text from the numbers. The
        // distance fade is left out because it is applied when the card is shown.
        std::snprintf(look, sizeof look, "\x1f%.2f %.3f %.3f %.3f %.3f %d", px, ink.x, ink.y, ink.z, ink.w, l->bold ? 1 : 0);
        const auto card = cards_.place(l->text + look, box.whole);
        // Without a place for the card the sign is drawn straight into the frame, its fade going
        // in through the ink's alpha.
        if (!card) {
            blend(false);
            drawSign(dl, l->text, face, textSize, px, alpha(ink, fade), l->bold);
            continue;
        }
        // A new card is drawn once, at full strength, into the list of cards_. The margin moves
        // the face inward, so the shadow and soft edges stay within the card's own area.
        if (card->fresh) drawSign(&cards_.list(), l->text, plus(card->origin, box.margin), textSize, px, ink, l->bold);
        blend(true);
        // The image includes the margin, so it starts that much outside the face, which puts the
        // face on the same pixels as a directly drawn sign.
        const ImVec2 corner{face.x - box.margin.x, face.y - box.margin.y};
        // With premultiplied colour a fade must scale colour and alpha alike, so all four channels
        // get the same value: 0.5 gives 128.
        const auto f8 = static_cast<int>(std::lround(fade * 255));
        dl->AddImage(cards_.texture(), corner, plus(corner, box.whole), card->uvMin, card->uvMax, IM_COL32(f8, f8, f8, f8));
    }
    // The usual blend is restored before anything else goes into this shared list.
    blend(false);
    // Comes after the loop, when every new card of this frame is in the list.
    cards_.bake();
}

UiRenderer::SignBox UiRenderer::signBox(ImVec2 textSize, float px) {
    SignBox b;
    b.pad = {px * 0.55f, px * 0.22f};
    b.strip = std::max(2.0f, std::round(px * 0.2f));
    b.size = {std::round(textSize.x + 2 * b.pad.x), std::round(textSize.y + 2 * b.pad.y + b.strip)};
    b.drop = px * 0.12f;
    b.grow = px * 0.08f;
    // The shadow and the anti-aliased edges reach past the face.
    const float m = std::ceil(b.grow) + 2;
    b.margin = {m, m};
    b.whole = {b.size.x + 2 * m, b.size.y + 2 * m + std::ceil(b.drop)};
    return b;
}

// Draws one sign with the face's top left corner at a; the shadow reaches beyond it. It serves
// both the frame's own list and the card pictures, and the ink's alpha scales every part, so the
// sign fades as one.
void UiRenderer::drawSign(ImDrawList* dl, const std::string& text, ImVec2 a, ImVec2 textSize, float px, ImVec4 ink, bool bold) {
    // A price card: a header strip in the text's colour across the top, the text on a face that
    // sets it off (dark behind light text, warm white behind dark text), a thin edge and a soft
    // shadow under it, so it reads against the bright showroom and the dark frames alike.
    const float fade = ink.w;
    const bool lightText = luminance(ink) > 0.45f;
    // The gap between the strongest and weakest channel: 0 for any grey, 0.8 for {1, 0.85, 0.2},
    // which is over the limit and so colours the strip itself.
    const float saturation = std::max({ink.x, ink.y, ink.z}) - std::min({ink.x, ink.y, ink.z});
    // A grey or white text gets the showroom's blue for its strip.
    const ImVec4 stripColour = saturation > 0.25f ? ImVec4{ink.x, ink.y, ink.z, fade} : ImVec4{0.15f, 0.43f, 0.84f, fade};
    const ImVec4 face = lightText ? ImVec4{0.12f, 0.13f, 0.15f, 0.94f * fade} : ImVec4{0.97f, 0.96f, 0.93f, 0.96f * fade};
    const ImVec4 edge = lightText ? ImVec4{1, 1, 1, 0.22f * fade} : ImVec4{0, 0, 0, 0.28f * fade};
    const SignBox box = signBox(textSize, px);
    const float rounding = px * 0.22f;
    const ImVec2 b = plus(a, box.size);
    // The shadow: one widened layer below the card (each layer is blended over every pixel it
    // covers).
    const float drop = box.drop, grow = box.grow;
    // The corner radius grows with the shadow, so its curve stays even around the card.
    dl->AddRectFilled({a.x - grow, a.y - grow + drop}, {b.x + grow, b.y + grow + drop}, toU32({0, 0, 0, 0.24f * fade}), rounding + grow);
    dl->AddRectFilled(a, b, toU32(face), rounding);
    dl->AddRectFilled(a, {b.x, a.y + box.strip}, toU32(stripColour), rounding, ImDrawFlags_RoundCornersTop);
    dl->AddRect(a, b, toU32(edge), rounding, 0, 1.0f);
    // The text area starts below the strip, so the text is centred on the plain part of the face
    // rather than on the whole card.
    const ImVec2 textMin{a.x + box.pad.x, a.y + box.strip + box.pad.y}, textMax{b.x - box.pad.x, b.y - box.pad.y};
    drawText(dl, text, textMin, textMax, px, ink, TextAlign::Center, bold, 0, {}, false);
}

// Covers the window with the strongest fade in the scene. Several at once are not added up, so two
// overlapping fades do not get darker than the stronger one; of equals the first is used.
void UiRenderer::drawFade() {
    const ScreenFade* strongest = nullptr;
    for (const ScreenFade* f : Scene::current().findComponents<ScreenFade>())
        if (!strongest || f->amount() > strongest->amount()) strongest = f;
    const float a = strongest ? strongest->amount() : 0;
    // Also the guard for a scene without a fade: the amount is then 0 and strongest, used below,
    // is null.
    if (a <= 0.002f) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const glm::vec4 c = strongest->color;
    dl->AddRectFilled({0, 0}, {static_cast<float>(pixels_.x), static_cast<float>(pixels_.y)}, toU32({c.r, c.g, c.b, c.a * a}));
}

// Draws the ads of the simulated network and records them for presses. hitTest() reads from the
// end of the list, so for an ad to win over the widgets below it, this must run after
// drawCanvases().
void UiRenderer::drawAds() {
    // With any other network the cast gives null, and nothing is drawn here.
    auto net = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network());
    if (!net) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const ads::ScreenMetrics& scr = ads::MobileAds::screen();
    const float dp = scr.scale > 0 ? scr.scale : 1.0f;
    const float W = static_cast<float>(pixels_.x), H = static_cast<float>(pixels_.y);
    const double now = Time::realtime();
    const ImVec4 full{0, 0, W, H};
    auto record = [&](UiRenderer::HitKind k, ImVec2 a, ImVec2 b, ads::AdHandle id) {
        // Ad entries carry the ad's handle in place of a widget, and the whole screen as their
        // clip.
        drawing_.push_back({{k, {}, id, {a.x, a.y, b.x, b.y}}, full});
    };
    for (const auto& ad : net->visibleAds()) {
        const bool fullScreen = ad.kind == ads::AdKind::Interstitial || ad.kind == ads::AdKind::Rewarded;
        if (!fullScreen) {
            const ads::ViewPlacement place = ads::placeView(ad.position, ad.offset, ad.size, scr);
            const ImVec2 at{place.min.x, place.min.y};
            const ImVec2 size{place.max.x - place.min.x, place.max.y - place.min.y};
            ImVec2 b{at.x + size.x, at.y + size.y};
            float rad = std::min(size.y * 0.12f, 10 * dp);
            if (ad.kind == ads::AdKind::Banner) {
                dl->AddRectFilled(at, b, toU32({0.97f, 0.97f, 0.99f, 1}), rad);
                dl->AddRect(at, b, toU32({0.75f, 0.77f, 0.82f, 1}), rad, 0, 1.5f);
                // A square badge with a margin of 15 percent of the banner's height: in a banner
                // 50 high it is 35 wide and high.
                ImVec2 ba{at.x + size.y * 0.15f, at.y + size.y * 0.15f}, bb{at.x + size.y * 0.85f, b.y - size.y * 0.15f};
                dl->AddRectFilled(ba, bb, toU32({0.98f, 0.62f, 0.1f, 1}), rad);
                drawText(dl, "AD", ba, bb, size.y * 0.32f, {1, 1, 1, 1}, TextAlign::Center, true, 0, {}, false);
                drawText(dl, "Sample advertisement", {bb.x + size.y * 0.2f, at.y}, {b.x - 4, at.y + size.y * 0.62f},
                         size.y * 0.34f, {0.12f, 0.14f, 0.2f, 1}, TextAlign::BottomLeft, true, 0, {}, false);
                drawText(dl, "Simulated test banner", {bb.x + size.y * 0.2f, at.y + size.y * 0.58f}, {b.x - 4, b.y},
                         size.y * 0.24f, {0.4f, 0.42f, 0.5f, 1}, TextAlign::TopLeft, false, 0, {}, false);
            } else {
                dl->AddRectFilled({at.x, at.y + 4}, {b.x, b.y + 4}, toU32({0, 0, 0, 0.3f}), rad);
                dl->AddRectFilled(at, b, toU32({1, 1, 1, 1}), rad);
                ImVec2 hb{b.x, at.y + size.y * 0.55f};
                // The four colours go clockwise from the top left corner.
                dl->AddRectFilledMultiColor({at.x + 2, at.y + 2}, {hb.x - 2, hb.y}, toU32({0.2f, 0.5f, 0.95f, 1}),
                                            toU32({0.55f, 0.3f, 0.9f, 1}), toU32({0.95f, 0.45f, 0.6f, 1}),
                                            toU32({0.25f, 0.75f, 0.85f, 1}));
                drawText(dl, "Sample advertisement", {at.x, at.y}, {b.x, hb.y}, size.y * 0.09f, {1, 1, 1, 1},
                         TextAlign::Center, true, 0, {}, true);
                drawText(dl, "Simulated medium rectangle", {at.x + 8, hb.y}, {b.x - 8, hb.y + size.y * 0.2f},
                         size.y * 0.065f, {0.3f, 0.32f, 0.4f, 1}, TextAlign::Center, false, 0, {}, false);
                ImVec2 la{at.x + size.x * 0.25f, b.y - size.y * 0.2f}, lb{b.x - size.x * 0.25f, b.y - size.y * 0.06f};
                dl->AddRectFilled(la, lb, toU32({0.2f, 0.5f, 0.95f, 1}), (lb.y - la.y) / 2);
                drawText(dl, "Learn more", la, lb, (lb.y - la.y) * 0.5f, {1, 1, 1, 1}, TextAlign::Center, true, 0, {}, false);
            }
            // The whole view counts as the ad, including the button drawn on it, so any press on
            // it means the same.
            record(HitKind::Ad, at, b, ad.id);
            continue;
        }
        // Full-screen ads cover the game until closed.
        dl->AddRectFilledMultiColor({0, 0}, {W, H}, toU32({0.1f, 0.12f, 0.3f, 0.97f}), toU32({0.3f, 0.1f, 0.35f, 0.97f}),
                                    toU32({0.08f, 0.25f, 0.35f, 0.97f}), toU32({0.05f, 0.08f, 0.2f, 0.97f}));
        // Recorded over the full window, so presses do not reach the game beneath. The closing
        // cross is recorded later and is therefore found first.
        record(HitKind::Ad, {0, 0}, {W, H}, ad.id);
        const float u = std::min(W, H);
        const bool rewarded = ad.kind == ads::AdKind::Rewarded;
        drawText(dl, rewarded ? "Rewarded video" : "Advertisement", {0, H * 0.25f}, {W, H * 0.4f}, u * 0.09f,
                 {1, 1, 1, 1}, TextAlign::Center, true, 0, {}, true);
        drawText(dl, rewarded ? "Watch to the end to earn your reward" : "A simulated full-screen advertisement",
                 {0, H * 0.42f}, {W, H * 0.5f}, u * 0.045f, {0.85f, 0.88f, 1, 1}, TextAlign::Center, false, 0, {}, false);
        if (rewarded) {
            const double total = net->settings().rewardedDuration;
            // The filled part of the bar: 5 seconds left of 15 give about 0.67. A duration of zero
            // shows a full bar instead of dividing by it.
            float f = total > 0 ? static_cast<float>(1.0 - ad.countdown / total) : 1.0f;
            ImVec2 pa{W * 0.25f, H * 0.6f}, pb{W * 0.75f, H * 0.6f + u * 0.025f};
            dl->AddRectFilled(pa, pb, toU32({1, 1, 1, 0.2f}), u * 0.0125f);
            dl->AddRectFilled(pa, {pa.x + (pb.x - pa.x) * std::clamp(f, 0.0f, 1.0f), pb.y}, toU32({0.3f, 0.85f, 0.45f, 1}),
                              u * 0.0125f);
            // Rounded up, so 4.2 seconds read as 5 and the count does not show 0 while time is
            // still left.
            std::string left = ad.rewardEarned || ad.countdown <= 0 ? "Reward earned!"
                                                                     : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.countdown))) + " s";
            drawText(dl, left, {0, pb.y + u * 0.02f}, {W, pb.y + u * 0.08f}, u * 0.04f, {1, 1, 1, 0.9f},
                     TextAlign::Center, false, 0, {}, false);
        } else if (!ad.closable) {
            double leftS = net->settings().interstitialCloseDelay - (now - ad.realtimeShown);
            // At least 1, since the clock may pass the delay before the ad is marked closable.
            std::string t = "You can close this in " + std::to_string(std::max(1, static_cast<int>(std::ceil(leftS)))) + " s";
            drawText(dl, t, {0, H * 0.6f}, {W, H * 0.66f}, u * 0.04f, {1, 1, 1, 0.8f}, TextAlign::Center, false, 0, {}, false);
        }
        if (ad.closable) {
            float cr = u * 0.04f;
            ImVec2 c{W - cr * 1.8f, cr * 1.8f};
            dl->AddCircleFilled(c, cr, toU32({1, 1, 1, 0.95f}), 32);
            float k = cr * 0.4f;
            ImU32 xc = toU32({0.1f, 0.1f, 0.15f, 1});
            dl->AddLine({c.x - k, c.y - k}, {c.x + k, c.y + k}, xc, std::max(2.0f, cr * 0.15f));
            dl->AddLine({c.x - k, c.y + k}, {c.x + k, c.y - k}, xc, std::max(2.0f, cr * 0.15f));
            // The square for presses reaches a fifth beyond the circle's radius. In a window 720
            // high and wider than that, the radius is 28.8 and the square extends 34.6 from the
            // centre.
            record(HitKind::AdClose, {c.x - cr * 1.2f, c.y - cr * 1.2f}, {c.x + cr * 1.2f, c.y + cr * 1.2f}, ad.id);
        }
    }
}

// Draws a short reminder near the bottom. It looks at what drawing_ holds so far, so it must run
// after the widgets it has to keep clear of.
void UiRenderer::drawHint(const std::string& text, float a) {
    if (a <= 0.01f || text.empty()) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float px = std::max(14.0f, 26 * scale_);
    ImFont* f = fonts_.pick(px, false);
    const float W = static_cast<float>(pixels_.x);
    // A narrow window breaks the line rather than cutting it at the edges.
    const std::vector<Line> lines = layoutLines(f, px, text, W * 0.9f);
    float tw = 0;
    for (const Line& l : lines) tw = std::max(tw, l.width);
    const float lineHeight = px * 1.25f;
    const ImVec2 pad{px * 0.9f, px * 0.45f};
    // The last line needs no gap after it, so that part is taken off: at px 20, two lines give 50
    // - 5 + 18 = 63 high.
    const ImVec2 size{tw + 2 * pad.x, lineHeight * static_cast<float>(lines.size()) - (lineHeight - px) + 2 * pad.y};
    // Above anything reserved along the bottom (a banner), and clear of what this frame drew
    // for the player to press: the reminder must not hide a button for its seconds.
    const float H = UiScreen::clearOfReserved(UiScreen::rect()).max.y * scale_;
    // The boxes to stay clear of are those of controls. Panels, paged views and ads are left out,
    // since a full-window one would leave the hint no room.
    std::vector<Rect> pressable;
    for (const Drawn& d : drawing_)
        if (d.hit.kind != HitKind::None && d.hit.kind != HitKind::Blocker && d.hit.kind != HitKind::PagedView &&
            d.hit.kind != HitKind::Ad)
            pressable.push_back({{d.hit.rect.x, d.hit.rect.y}, {d.hit.rect.z, d.hit.rect.w}});
    const float bottom = H - px * 2.75f;
    const Rect box = UiScreen::raisedClearOf({{(W - size.x) / 2, bottom - size.y}, {(W + size.x) / 2, bottom}}, pressable,
                                             size.y * 0.25f);
    dl->AddRectFilled({box.min.x, box.min.y}, {box.max.x, box.max.y}, toU32({0.05f, 0.06f, 0.1f, 0.72f * a}),
                      std::min(size.y / 2, px));
    float y = box.min.y + pad.y;
    for (const Line& l : lines) {
        // Lines are centred on the window, not on the box, so moving the box is meant to change
        // its height alone.
        dl->AddText(f, px, {(W - l.width) / 2, y}, toU32({1, 1, 1, a}), l.begin, l.end);
        y += lineHeight;
    }
}

// Draws a big word with a smaller line under it on one plate, just above the middle of the window.
// Neither is wrapped, so both must be short.
void UiRenderer::drawBadge(const std::string& word, const std::string& line) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float big = 72 * scale_, small = 26 * scale_;
    ImFont* fb = fonts_.pick(big, true);
    ImFont* fs = fonts_.pick(small, false);
    const float wb = fb->CalcTextSizeA(big, FLT_MAX, 0, word.c_str()).x;
    const float ws = fs->CalcTextSizeA(small, FLT_MAX, 0, line.c_str()).x;
    const float W = static_cast<float>(pixels_.x), top = static_cast<float>(pixels_.y) * 0.27f;
    // The wider of the two sets the plate's width, with a margin of one small letter height on
    // each side.
    const float half = std::max(wb, ws) / 2 + small;
    dl->AddRectFilled({W / 2 - half, top - small * 0.4f}, {W / 2 + half, top + big + small * 1.6f},
                      toU32({0.05f, 0.06f, 0.1f, 0.6f}), small * 0.6f);
    dl->AddText(fb, big, {(W - wb) / 2, top}, toU32({1, 0.85f, 0.3f, 1}), word.c_str());
    dl->AddText(fs, small, {(W - ws) / 2, top + big}, toU32({1, 1, 1, 0.95f}), line.c_str());
}

void UiRenderer::drawStatsLine(const std::string& text) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    float px = std::max(12.0f, 20 * scale_);
    ImFont* f = fonts_.pick(px, false);
    ImVec2 sz = f->CalcTextSizeA(px, FLT_MAX, 0, text.c_str());
    // The text starts at {10, 8}, so these corners leave 6 pixels beside it and 4 above and below.
    dl->AddRectFilled({4, 4}, {sz.x + 16, sz.y + 12}, toU32({0, 0, 0, 0.55f}), 6);
    dl->AddText(f, px, {10, 8}, toU32({0.8f, 1, 0.8f, 1}), text.c_str());
}

// Draws a centred message whose top edge is fixed, so more lines make it grow downward. Other than
// drawHint() it does not move away from controls.
void UiRenderer::drawNotice(const std::string& text, float a, bool warning) {
    if (a <= 0.01f || text.empty()) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float W = static_cast<float>(pixels_.x), H = static_cast<float>(pixels_.y);
    const float px = std::max(14.0f, 24 * scale_);
    ImFont* f = fonts_.pick(px, false);
    const std::vector<Line> lines = layoutLines(f, px, text, W * 0.6f);
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    const ImVec2 pad{px * 0.9f, px * 0.5f};
    const float lineHeight = px * 1.25f;
    const ImVec2 pa{(W - width) / 2 - pad.x, H * 0.155f};  // below the top bar of the heads-up display
    // Here the last line keeps its gap below, so the height is simply the number of lines times
    // the line height plus the padding.
    const float height = lineHeight * static_cast<float>(lines.size()) + 2 * pad.y;
    const ImVec2 pb{(W + width) / 2 + pad.x, pa.y + height};
    const ImVec4 back = warning ? ImVec4{0.62f, 0.36f, 0.04f, 0.93f * a}  // amber: a problem that lasts
                                : ImVec4{0.05f, 0.06f, 0.1f, 0.8f * a};
    dl->AddRectFilled(pa, pb, toU32(back), px * 0.4f);
    float y = pa.y + pad.y;
    for (const Line& l : lines) {
        dl->AddText(f, px, {(W - l.width) / 2, y}, toU32({1, 1, 1, a}), l.begin, l.end);
        y += lineHeight;
    }
}

// Dims the game, draws the question and returns the pixel boxes of the first and second button.
// Nothing goes into the hit list, so the caller must test presses against these boxes itself, as
// SaveDialog does; pointer serves only for the highlight.
std::pair<ImVec4, ImVec4> UiRenderer::drawSaveQuestion(const std::string& text, const char* first,
                                                       const char* second, ImVec2 pointer) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float W = static_cast<float>(pixels_.x), H = static_cast<float>(pixels_.y);
    dl->AddRectFilled({0, 0}, {W, H}, toU32({0, 0, 0, 0.6f}));
    const float px = std::max(14.0f, 28 * scale_);
    ImFont* f = fonts_.pick(px, false);
    // Half the window, but wide enough for 22 letter heights, and at most 90 percent of it: a
    // window 1920 wide at px 28 gives 960, one 600 wide at px 14 gives 308.
    const float boxWidth = std::min(W * 0.9f, std::max(W * 0.5f, px * 22));
    const std::vector<Line> lines = layoutLines(f, px, text, boxWidth - 2 * px);
    const float lineHeight = px * 1.3f, buttonHeight = px * 2.2f;
    // Adds up top margin, lines, gap, buttons and bottom margin, and must match the steps y takes
    // below. At px 20, two lines give 20 + 52 + 20 + 44 + 20 = 156.
    const float boxHeight = px + lineHeight * static_cast<float>(lines.size()) + px + buttonHeight + px;
    const ImVec2 ba{(W - boxWidth) / 2, (H - boxHeight) / 2}, bb{ba.x + boxWidth, ba.y + boxHeight};
    dl->AddRectFilled(ba, bb, toU32({0.1f, 0.11f, 0.15f, 0.97f}), px * 0.5f);
    float y = ba.y + px;
    for (const Line& l : lines) {
        dl->AddText(f, px, {(W - l.width) / 2, y}, toU32({1, 1, 1, 1}), l.begin, l.end);
        y += lineHeight;
    }
    y += px;
    // Three margins of px: left, between the buttons and right. A box of 960 at px 28 leaves 438
    // for each button.
    const float buttonWidth = (boxWidth - 3 * px) / 2;
    auto button = [&](float x, const char* label, ImVec4 colour) {
        const ImVec4 r{x, y, x + buttonWidth, y + buttonHeight};
        // A channel that goes past 1 here is clamped by toU32.
        if (inside(r, pointer)) colour = {colour.x + 0.12f, colour.y + 0.12f, colour.z + 0.12f, colour.w};
        dl->AddRectFilled({r.x, r.y}, {r.z, r.w}, toU32(colour), px * 0.4f);
        const float tw = f->CalcTextSizeA(px, FLT_MAX, 0, label).x;
        const ImVec2 at{x + (buttonWidth - tw) / 2, y + (buttonHeight - px) / 2};
        dl->AddText(f, px, at, toU32({1, 1, 1, 1}), label);
        return r;
    };
    const ImVec4 a = button(ba.x + px, first, {0.13f, 0.45f, 0.8f, 1});
    const ImVec4 b = button(ba.x + 2 * px + buttonWidth, second, {0.35f, 0.36f, 0.4f, 1});
    // The order matters: the caller takes the first box as the answer of the first label.
    return {a, b};
}

}  // namespace sr::app::desktop

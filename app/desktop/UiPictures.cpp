#include "desktop/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/PictureKind.h"

namespace sr::app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImVec4 withAlpha(ImVec4 c, float a) { return {c.x, c.y, c.z, c.w * a}; }

// A filled outline that may be concave but is seen whole from `c` (a star, a gear): a fan of
// plain triangles, so no seams of half-covered pixels run between them, then an anti-aliased
// line along the outline for a smooth edge.
void fillStarShaped(ImDrawList* dl, ImVec2 c, const ImVec2* pts, int n, ImU32 col) {
    const ImDrawListFlags kept = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < n; ++i) dl->AddTriangleFilled(c, pts[i], pts[(i + 1) % n], col);
    dl->Flags = kept;
    dl->AddPolyline(pts, n, col, ImDrawFlags_Closed, 1.0f);
}

// The points of a five-pointed star, the first straight up.
void starPoints(ImVec2 c, float outer, float inner, ImVec2 (&pts)[10]) {
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float rr = (i % 2 == 0) ? outer : inner;
        pts[i] = {c.x + std::cos(a) * rr, c.y + std::sin(a) * rr};
    }
}

void coin(ImDrawList* dl, ImVec2 c, float r, float alpha) {
    // Segment counts of 0 let ImGui fit them to the radius, so a large coin stays round.
    dl->AddCircleFilled({c.x, c.y + r * 0.08f}, r, toU32({0.55f, 0.36f, 0.05f, alpha}), 0);
    dl->AddCircleFilled(c, r, toU32({0.98f, 0.74f, 0.16f, alpha}), 0);
    dl->AddCircleFilled(c, r * 0.78f, toU32({1.0f, 0.84f, 0.3f, alpha}), 0);
    dl->AddCircle(c, r * 0.78f, toU32({0.85f, 0.58f, 0.1f, alpha}), 0, std::max(1.0f, r * 0.08f));
    // A raised star in the middle.
    ImVec2 pts[10];
    starPoints(c, r * 0.45f, r * 0.2f, pts);
    fillStarShaped(dl, c, pts, 10, toU32({0.9f, 0.62f, 0.1f, alpha}));
    dl->AddCircleFilled({c.x - r * 0.35f, c.y - r * 0.4f}, r * 0.12f, toU32({1, 1, 0.9f, 0.6f * alpha}), 0);
}

void star(ImDrawList* dl, ImVec2 c, float r, ImU32 fill, ImU32 edge, bool filled) {
    ImVec2 pts[10];
    starPoints(c, r, r * 0.45f, pts);
    if (filled) fillStarShaped(dl, c, pts, 10, fill);
    dl->AddPolyline(pts, 10, edge, ImDrawFlags_Closed, std::max(1.5f, r * 0.1f));
}

// Icons: a mark in the tint, in the middle square of the box, its strokes scaled with it.
void pauseIcon(ImDrawList* dl, ImVec2 c, float r, ImU32 col) {
    const float w = r * 0.36f, h = r * 0.78f, gap = r * 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? c.x - gap - w : c.x + gap;
        dl->AddRectFilled({x0, c.y - h}, {x0 + w, c.y + h}, col, w * 0.3f);
    }
}

void gearIcon(ImDrawList* dl, ImVec2 c, float r, ImU32 col) {
    // The wheel is a thick ring, so its hole shows the face beneath; the teeth reach into the ring.
    const float ringOuter = r * 0.7f, ringInner = r * 0.32f;
    const float ringMid = (ringOuter + ringInner) / 2, ringWidth = ringOuter - ringInner;
    dl->AddCircle(c, ringMid, col, 0, ringWidth);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / teeth;
        const ImVec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
        const float base = ringMid, tip = r * 0.98f, halfBase = r * 0.2f, halfTip = r * 0.14f;
        const ImVec2 quad[] = {
            {c.x + along.x * base - across.x * halfBase, c.y + along.y * base - across.y * halfBase},
            {c.x + along.x * tip - across.x * halfTip, c.y + along.y * tip - across.y * halfTip},
            {c.x + along.x * tip + across.x * halfTip, c.y + along.y * tip + across.y * halfTip},
            {c.x + along.x * base + across.x * halfBase, c.y + along.y * base + across.y * halfBase},
        };
        dl->AddConvexPolyFilled(quad, 4, col);
    }
}

void videoIcon(ImDrawList* dl, ImVec2 c, float r, ImU32 col) {
    // A rounded screen frame with a play triangle in it.
    const float hw = r * 0.95f, hh = r * 0.7f, stroke = std::max(1.5f, r * 0.14f);
    dl->AddRect({c.x - hw + stroke / 2, c.y - hh + stroke / 2}, {c.x + hw - stroke / 2, c.y + hh - stroke / 2}, col, r * 0.26f, 0,
                stroke);
    const float t = r * 0.36f;
    dl->AddTriangleFilled({c.x - t * 0.75f, c.y - t}, {c.x - t * 0.75f, c.y + t}, {c.x + t, c.y}, col);
}

void hand(ImDrawList* dl, ImVec2 min, ImVec2 max, ImVec4 tint, double time) {
    const float alpha = tint.w;
    float w = max.x - min.x, h = max.y - min.y;
    float bob = static_cast<float>(std::sin(time * 5.0)) * h * 0.05f;
    ImVec2 o{min.x, min.y + bob};
    ImU32 skin = toU32(tint), edge = toU32({0.15f, 0.15f, 0.2f, alpha});
    // Index finger up, the palm below it, a thumb to the left.
    ImVec2 f0{o.x + w * 0.38f, o.y + h * 0.05f}, f1{o.x + w * 0.56f, o.y + h * 0.6f};
    ImVec2 p0{o.x + w * 0.3f, o.y + h * 0.45f}, p1{o.x + w * 0.82f, o.y + h * 0.95f};
    ImVec2 t0{o.x + w * 0.12f, o.y + h * 0.5f}, t1{o.x + w * 0.36f, o.y + h * 0.78f};
    float rr = w * 0.09f;
    for (auto [a, b] : {std::pair{f0, f1}, std::pair{p0, p1}, std::pair{t0, t1}})
        dl->AddRectFilled({a.x - 2, a.y - 2}, {b.x + 2, b.y + 2}, edge, rr + 2);
    dl->AddRectFilled(f0, f1, skin, rr);
    dl->AddRectFilled(p0, p1, skin, rr);
    dl->AddRectFilled(t0, t1, skin, rr);
    // A tap ring at the finger tip.
    float pulse = static_cast<float>(std::fmod(time, 1.2) / 1.2);
    dl->AddCircle({(f0.x + f1.x) / 2, f0.y}, w * (0.1f + 0.25f * pulse), toU32({1, 1, 1, alpha * (1 - pulse)}), 32, 3);
}

// The stick's base: a dark disc with a light rim and four direction marks (the knob is a
// widget of its own).
void joystick(ImDrawList* dl, ImVec2 c, float r, ImVec4 tint) {
    const float a = std::max(tint.w, 0.35f);
    dl->AddCircleFilled(c, r, toU32({0.05f, 0.06f, 0.1f, 0.3f * a}), 48);
    dl->AddCircle(c, r * 0.97f, toU32({1, 1, 1, 0.7f * a}), 48, std::max(2.0f, r * 0.04f));
    ImU32 mark = toU32({1, 1, 1, 0.6f * a});
    const float m = r * 0.12f, d = r * 0.78f;
    dl->AddTriangleFilled({c.x, c.y - d - m}, {c.x - m, c.y - d + m * 0.4f}, {c.x + m, c.y - d + m * 0.4f}, mark);
    dl->AddTriangleFilled({c.x, c.y + d + m}, {c.x + m, c.y + d - m * 0.4f}, {c.x - m, c.y + d - m * 0.4f}, mark);
    dl->AddTriangleFilled({c.x - d - m, c.y}, {c.x - d + m * 0.4f, c.y + m}, {c.x - d + m * 0.4f, c.y - m}, mark);
    dl->AddTriangleFilled({c.x + d + m, c.y}, {c.x + d - m * 0.4f, c.y - m}, {c.x + d - m * 0.4f, c.y + m}, mark);
}

void car(ImDrawList* dl, ImVec2 min, ImVec2 max, ImVec4 tint) {
    float w = max.x - min.x, h = max.y - min.y;
    ImU32 body = toU32(tint.w > 0 ? ImVec4{tint.x, tint.y, tint.z, 1} : ImVec4{0.9f, 0.2f, 0.2f, 1});
    ImU32 glass = toU32({0.75f, 0.88f, 1.0f, 1}), tyre = toU32({0.1f, 0.1f, 0.12f, 1});
    dl->AddRectFilled({min.x + w * 0.05f, min.y + h * 0.45f}, {max.x - w * 0.05f, min.y + h * 0.8f}, body, h * 0.12f);
    dl->AddRectFilled({min.x + w * 0.25f, min.y + h * 0.2f}, {max.x - w * 0.22f, min.y + h * 0.5f}, body, h * 0.12f);
    dl->AddRectFilled({min.x + w * 0.3f, min.y + h * 0.26f}, {min.x + w * 0.48f, min.y + h * 0.46f}, glass, h * 0.05f);
    dl->AddRectFilled({min.x + w * 0.52f, min.y + h * 0.26f}, {max.x - w * 0.27f, min.y + h * 0.46f}, glass, h * 0.05f);
    for (float fx : {0.25f, 0.75f}) {
        ImVec2 c{min.x + w * fx, min.y + h * 0.8f};
        dl->AddCircleFilled(c, h * 0.14f, tyre, 24);
        dl->AddCircleFilled(c, h * 0.06f, toU32({0.75f, 0.75f, 0.78f, 1}), 16);
    }
}

void ellipse(ImDrawList* dl, ImVec2 c, float rx, float ry, ImU32 col, int segments = 40) {
    ImVec2 pts[64];
    segments = std::min(segments, 64);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts[i] = {c.x + std::cos(a) * rx, c.y + std::sin(a) * ry};
    }
    dl->AddConvexPolyFilled(pts, segments, col);
}

// The narrator, head and shoulders, standing on the bottom of the box: long dark hair, a teal
// blazer with a name badge, a smile. The tint is her skin; its alpha fades all of her.
void narrator(ImDrawList* dl, ImVec2 min, ImVec2 max, ImVec4 skin, double time) {
    const float a = skin.w;
    const float bw = max.x - min.x, bh = max.y - min.y;
    const float fw = std::min(bw, bh * 0.75f), fh = fw / 0.75f;
    const float x0 = min.x + (bw - fw) * 0.5f, y0 = max.y - fh;
    auto P = [&](float u, float v) { return ImVec2{x0 + u * fw, y0 + v * fh}; };
    auto col = [&](float r, float g, float b, float k = 1.0f) { return toU32({r, g, b, a * k}); };
    const ImU32 face = toU32(skin), faceShade = toU32(shade(skin, 0.86f));
    const ImU32 hair = col(0.24f, 0.14f, 0.09f), blazer = col(0.07f, 0.45f, 0.52f), lapel = col(0.05f, 0.34f, 0.4f);
    // Blinks now and then, so she looks alive on a panel that stays up.
    const bool blink = std::fmod(time, 4.0) > 3.85;

    ellipse(dl, P(0.5f, 0.56f), fw * 0.5f, fw * 0.5f, col(1, 1, 1, 0.12f), 48);  // a soft halo
    ellipse(dl, P(0.5f, 0.37f), fw * 0.28f, fh * 0.27f, hair, 48);                 // hair behind
    dl->AddRectFilled(P(0.42f, 0.44f), P(0.58f, 0.64f), faceShade);                // neck
    // Shoulders and blazer.
    const ImVec2 body[] = {P(0.14f, 0.68f), P(0.86f, 0.68f), P(1.0f, 1.0f), P(0.0f, 1.0f)};
    dl->AddConvexPolyFilled(body, 4, blazer);
    ellipse(dl, P(0.25f, 0.72f), fw * 0.13f, fh * 0.06f, blazer);
    ellipse(dl, P(0.75f, 0.72f), fw * 0.13f, fh * 0.06f, blazer);
    dl->AddTriangleFilled(P(0.38f, 0.64f), P(0.62f, 0.64f), P(0.5f, 0.86f), col(0.97f, 0.97f, 0.98f));  // shirt
    dl->AddTriangleFilled(P(0.36f, 0.66f), P(0.5f, 0.88f), P(0.32f, 0.9f), lapel);
    dl->AddTriangleFilled(P(0.64f, 0.66f), P(0.68f, 0.9f), P(0.5f, 0.88f), lapel);
    dl->AddRectFilled(P(0.66f, 0.79f), P(0.82f, 0.84f), col(0.98f, 0.78f, 0.22f), fw * 0.01f);  // badge
    // Face, fringe, features.
    ellipse(dl, P(0.5f, 0.34f), fw * 0.2f, fh * 0.165f, face, 48);
    ellipse(dl, P(0.5f, 0.205f), fw * 0.215f, fh * 0.075f, hair, 40);
    ellipse(dl, P(0.33f, 0.3f), fw * 0.06f, fh * 0.1f, hair, 24);
    ellipse(dl, P(0.67f, 0.3f), fw * 0.06f, fh * 0.1f, hair, 24);
    const ImU32 ink = col(0.16f, 0.1f, 0.08f);
    for (float u : {0.42f, 0.58f}) {
        if (blink) {
            dl->AddLine(P(u - 0.03f, 0.335f), P(u + 0.03f, 0.335f), ink, std::max(1.5f, fw * 0.012f));
        } else {
            ellipse(dl, P(u, 0.335f), fw * 0.025f, fh * 0.024f, ink, 20);
            dl->AddCircleFilled(P(u + 0.008f, 0.329f), fw * 0.008f, col(1, 1, 1), 10);
        }
        dl->AddLine(P(u - 0.04f, 0.298f), P(u + 0.035f, 0.292f), hair, std::max(1.5f, fw * 0.014f));
        ellipse(dl, P(u < 0.5f ? u - 0.05f : u + 0.05f, 0.385f), fw * 0.032f, fh * 0.018f, col(0.95f, 0.45f, 0.45f, 0.35f), 20);
    }
    dl->PathArcTo(P(0.5f, 0.365f), fw * 0.065f, kPi * 0.2f, kPi * 0.8f, 16);  // the smile
    dl->PathStroke(col(0.7f, 0.22f, 0.25f), 0, std::max(1.5f, fw * 0.016f));
    for (float u : {0.3f, 0.7f}) dl->AddCircleFilled(P(u, 0.39f), fw * 0.016f, col(0.98f, 0.8f, 0.25f), 12);  // earrings
}

}  // namespace

ImU32 toU32(ImVec4 c) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
                                           std::clamp(c.z, 0.0f, 1.0f), std::clamp(c.w, 0.0f, 1.0f)});
}

ImVec4 shade(ImVec4 c, float f) {
    if (f <= 1) return {c.x * f, c.y * f, c.z * f, c.w};
    float t = f - 1;
    return {c.x + (1 - c.x) * t, c.y + (1 - c.y) * t, c.z + (1 - c.z) * t, c.w};
}

void drawPicture(ImDrawList* dl, const std::string& name, ImVec2 min, ImVec2 max, ImVec4 tint,
                 float rounding, double time) {
    const float w = max.x - min.x, h = max.y - min.y;
    const ImVec2 c{(min.x + max.x) / 2, (min.y + max.y) / 2};
    const float r = std::min(w, h) / 2;
    if (tint.w <= 0.004f) return;

    auto arrow = [&](PictureKind kind) {
        // A button face in the tint with a white arrow, readable over any view.
        dl->AddRectFilled(min, max, toU32(tint), rounding);
        ImU32 col = toU32({1, 1, 1, tint.w});
        if (kind == PictureKind::ArrowDown)
            dl->AddTriangleFilled({min.x + w * 0.25f, min.y + h * 0.35f}, {max.x - w * 0.25f, min.y + h * 0.35f},
                                  {c.x, max.y - h * 0.28f}, col);
        else if (kind == PictureKind::ArrowLeft)
            dl->AddTriangleFilled({max.x - w * 0.35f, min.y + h * 0.25f}, {max.x - w * 0.35f, max.y - h * 0.25f},
                                  {min.x + w * 0.28f, c.y}, col);
        else
            dl->AddTriangleFilled({min.x + w * 0.35f, min.y + h * 0.25f}, {min.x + w * 0.35f, max.y - h * 0.25f},
                                  {max.x - w * 0.28f, c.y}, col);
    };
    auto panel = [&] {
        // The base colour with a soft lighter band on top for depth.
        dl->AddRectFilled(min, max, toU32(tint), rounding);
        if (rounding > 0 && h > 8 && tint.w > 0.2f)
            dl->AddRectFilled(min, {max.x, min.y + std::min(h * 0.5f, rounding * 2 + h * 0.2f)},
                              toU32(withAlpha({1, 1, 1, 1}, 0.07f * tint.w)), rounding, ImDrawFlags_RoundCornersTop);
    };

    switch (const PictureKind kind = pictureKind(name)) {
        case PictureKind::Coin: coin(dl, c, r * 0.95f, tint.w); return;
        case PictureKind::Star:
        case PictureKind::StarEmpty: {
            const bool empty = kind == PictureKind::StarEmpty;
            star(dl, c, r * 0.95f, toU32(empty ? ImVec4{0.5f, 0.5f, 0.55f, 0.5f * tint.w} : ImVec4{1, 0.82f, 0.2f, tint.w}),
                 toU32({0.55f, 0.35f, 0.05f, tint.w}), true);
            return;
        }
        case PictureKind::Hand: hand(dl, min, max, tint, time); return;
        case PictureKind::Joystick: joystick(dl, c, r * 0.95f, tint); return;
        case PictureKind::PlayMark:
            // A play button: a rounded panel in the tint with a white triangle. A wide button
            // carries its caption instead, so it stays a plain panel.
            if (w >= h * 1.6f) break;
            dl->AddRectFilled(min, max, toU32(tint), rounding);
            {
                float t = std::min(w, h) * 0.22f;
                dl->AddTriangleFilled({c.x - t * 0.8f, c.y - t}, {c.x - t * 0.8f, c.y + t}, {c.x + t, c.y}, toU32({1, 1, 1, tint.w}));
            }
            return;
        case PictureKind::Car: car(dl, min, max, tint); return;
        case PictureKind::Narrator: narrator(dl, min, max, tint, time); return;
        case PictureKind::ArrowLeft:
        case PictureKind::ArrowRight:
        case PictureKind::ArrowDown: arrow(kind); return;
        case PictureKind::Lock: {
            ImU32 col = toU32(tint);
            dl->AddRectFilled({c.x - r * 0.6f, c.y - r * 0.1f}, {c.x + r * 0.6f, c.y + r * 0.8f}, col, r * 0.15f);
            dl->PathArcTo({c.x, c.y - r * 0.1f}, r * 0.4f, kPi, 2 * kPi, 20);
            dl->PathStroke(col, 0, r * 0.16f);
            return;
        }
        case PictureKind::Spinner: {
            float a = static_cast<float>(time * 6.0);
            dl->PathArcTo(c, r * 0.8f, a, a + kPi * 1.4f, 32);
            dl->PathStroke(toU32(tint), 0, std::max(3.0f, r * 0.15f));
            return;
        }
        case PictureKind::Dot: dl->AddCircleFilled(c, r, toU32(tint), 0); return;
        case PictureKind::Pause: pauseIcon(dl, c, r, toU32(tint)); return;
        case PictureKind::Gear: gearIcon(dl, c, r, toU32(tint)); return;
        case PictureKind::Video: videoIcon(dl, c, r, toU32(tint)); return;
        case PictureKind::Glow:
        case PictureKind::Ring:
        case PictureKind::Panel: break;
    }
    panel();
}

}  // namespace sr::app::desktop

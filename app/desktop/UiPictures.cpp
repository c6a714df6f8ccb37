#include "desktop/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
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

// The narrator, drawn as the clients are built (ClientBody): the same measures (body units,
// the head's joint 1.62 above the soles), the same faceted oval head with small dark eyes, short
// brows, a nose and a flat mouth, the long hair style (a cap down over the ears and a fall to the
// shoulders), a flat-coloured shirt with a cream collar. Head and shoulders, standing on the
// bottom of the box; the tint is her skin and its alpha fades all of her.
void narrator(ImDrawList* dl, ImVec2 min, ImVec2 max, ImVec4 skin, double time) {
    const float a = skin.w;
    const float bw = max.x - min.x, bh = max.y - min.y;
    const float fw = std::min(bw, bh * 0.75f), fh = fw / 0.75f;
    const float x0 = min.x + (bw - fw) * 0.5f, y0 = max.y - fh;
    // Body units to the box: the hair's top a little under the box's top, the chest at its foot.
    const float unit = fh / 0.7f;
    auto B = [&](float x, float y) { return ImVec2{x0 + fw * 0.5f + x * unit, y0 + fh * 0.035f + (1.785f - y) * unit}; };
    auto H = [&](float x, float y) { return B(x, 1.62f + y); };  // about the head's joint
    auto col = [&](ImVec4 c, float k = 1.0f) { return toU32({c.x, c.y, c.z, a * k}); };
    const ImVec4 hairC{0.26f, 0.15f, 0.09f, 1}, shirtC{0.1f, 0.5f, 0.56f, 1}, collarC{0.97f, 0.93f, 0.86f, 1};
    const ImU32 face = col(skin), skinShade = col(shade(skin, 0.88f)), hair = col(hairC), hairBack = col(shade(hairC, 0.8f));
    const ImU32 shirt = col(shirtC), sleeve = col(shade(shirtC, 0.88f));
    auto oval = [&](ImVec2 c, float rx, float ry, ImU32 fill, int n = 20) { ellipse(dl, c, rx * unit, ry * unit, fill, n); };
    // A convex outline mirrored about the middle: right-hand points from the bottom up.
    auto mirrored = [&](std::initializer_list<ImVec2> right, float dy, ImU32 fill) {
        ImVec2 pts[40];
        int n = 0;
        for (const ImVec2& p : right) pts[n++] = B(p.x, p.y + dy);
        for (auto it = std::rbegin(right); it != std::rend(right); ++it)
            if (it->x > 0) pts[n++] = B(-it->x, it->y + dy);
        std::reverse(pts, pts + n);  // clockwise on screen, as the fill's edge smoothing wants
        dl->AddConvexPolyFilled(pts, n, fill);
    };
    // Blinks now and then, so she looks alive on a panel that stays up.
    const bool blink = std::fmod(time, 4.0) > 3.85;

    ellipse(dl, ImVec2{x0 + fw * 0.5f, y0 + fh * 0.56f}, fw * 0.5f, fw * 0.5f, col({1, 1, 1, 1}, 0.12f), 48);  // a soft halo
    // The hair's fall behind the shoulders.
    dl->AddRectFilled(H(-0.108f, 0.05f), H(0.108f, -0.25f), hairBack, 0.03f * unit);
    // The chest's sections, widest at the shoulders, and the upper arms beside it.
    for (float side : {-1.0f, 1.0f}) {
        const ImVec2 p = B(side * 0.144f, 1.47f), q = B(side * 0.256f, 1.0f);
        dl->AddRectFilled({std::min(p.x, q.x), p.y}, {std::max(p.x, q.x), q.y}, sleeve, 0.05f * unit);
    }
    mirrored({{0.158f, 1.0f}, {0.175f, 1.26f}, {0.195f, 1.36f}, {0.19f, 1.43f}, {0.14f, 1.47f}, {0.07f, 1.495f}}, 0, shirt);
    dl->AddRectFilled(B(-0.062f, 1.52f), B(0.062f, 1.465f), col(collarC), 0.012f * unit);  // the collar
    dl->AddRectFilled(B(-0.044f, 1.6f), B(0.044f, 1.5f), skinShade);                      // the neck
    dl->AddRectFilled(B(0.07f, 1.34f), B(0.15f, 1.31f), col({0.98f, 0.78f, 0.22f, 1}), 0.006f * unit);  // her badge
    // The hair's cap, down to below the ears.
    {
        ImVec2 pts[32];
        int n = 0;
        for (int i = 0; i <= 30; ++i) {
            const float t = (-112.0f + 224.0f * static_cast<float>(i) / 30.0f) * kPi / 180.0f;
            pts[n++] = H(0.112f * std::sin(t), 0.015f + 0.149f * std::cos(t));
        }
        dl->AddConvexPolyFilled(pts, n, hair);
    }
    // The face: the head's sections from the chin up to the hairline, which arcs over the brow.
    {
        ImVec2 pts[40];
        int n = 0;
        const ImVec2 jaw[] = {{0.03f, -0.115f}, {0.06f, -0.095f}, {0.087f, -0.05f}, {0.095f, -0.01f}};
        for (const auto& p : jaw) pts[n++] = H(p.x, p.y);
        for (int i = 0; i <= 12; ++i) {
            const float t = kPi * static_cast<float>(i) / 12.0f;
            pts[n++] = H(0.095f * std::cos(t), -0.01f + 0.104f * std::sin(t));
        }
        for (int i = 3; i >= 0; --i) pts[n++] = H(-jaw[i].x, jaw[i].y);
        std::reverse(pts, pts + n);
        dl->AddConvexPolyFilled(pts, n, face);
    }
    // A lock of the cap over each temple, as the shell comes down the sides.
    for (float side : {-1.0f, 1.0f}) oval(H(side * 0.094f, 0.03f), 0.022f, 0.06f, hair);
    // The features, as small as the figures' own.
    const ImU32 ink = col({0.1f, 0.08f, 0.08f, 1});
    for (float side : {-1.0f, 1.0f}) {
        if (blink)
            dl->AddLine(H(side * 0.037f - 0.014f, 0.011f), H(side * 0.037f + 0.014f, 0.011f), ink, std::max(1.5f, 0.006f * unit));
        else
            oval(H(side * 0.037f, 0.013f), 0.013f, 0.017f, ink, 16);
        dl->AddLine(H(side * 0.021f, 0.044f), H(side * 0.055f, 0.049f), col(shade(hairC, 0.85f)), std::max(1.5f, 0.008f * unit));
    }
    oval(H(0, -0.015f), 0.013f, 0.024f, skinShade, 14);  // the nose
    const ImVec4 lip{(0.55f + 0.45f * skin.x) * 0.62f, (0.55f + 0.45f * skin.y) * 0.28f, (0.55f + 0.45f * skin.z) * 0.3f, 1};
    oval(H(0, -0.056f), 0.027f, 0.008f, col(lip), 16);  // the mouth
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

/*
 * Turns a string into a solid mesh of block letters, each drawn as a few straight bars on a small
 * grid. The mesh function measures the string in grid units, picks a metres-per-unit scale from
 * the wanted height and the width limit, then looks up the strokes of each character and adds one
 * rotated box per stroke. The width query shares the same measuring and scaling helpers, so it
 * agrees with the mesh as long as the limit does not shrink the text. The stroke tables are built
 * on first use and kept for the rest of the program.
 */
#include "game/scenes/world/StrokeFont.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"
#include "engine/render/MeshBuilder.h"

namespace game {

using sr::PortableMath;
namespace {

struct Stroke {
    // Ends in grid units: x runs 0..4 from left to right, y runs 0..6 from the baseline up. Which
    // end comes first does not matter, as the bar is the same turned by half a circle.
    float x0, y0, x1, y1;
};

// A letter is 4 units wide, so 1.5 units lie between the grid cells of neighbours.
constexpr float kAdvance = 5.5f;  // grid units from one letter to the next
constexpr float kSpace = 4.0f;
// Bars grow a letter's ink to 4.7 by 6.7 units, which leaves 0.8 between full-width neighbours; at
// 1.5 or more they would touch.
constexpr float kThickness = 0.7f;

// Returns a reference into static tables, so it stays valid after the call. The shared shapes must
// be defined before the tables that copy them.
const std::vector<Stroke>& glyph(char c) {
    // Spaces and characters without a shape draw nothing, yet they still take up room in the line.
    static const std::vector<Stroke> none;
    static const std::vector<Stroke> box = {{0, 0, 0, 6}, {0, 6, 4, 6}, {4, 6, 4, 0}, {4, 0, 0, 0}};
    // Takes the first list by value, so the shared shape stays as it was and only the copy gains
    // strokes.
    auto with = [](std::vector<Stroke> a, const std::vector<Stroke>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    static const std::vector<Stroke> p = {{0, 0, 0, 6}, {0, 6, 4, 6}, {4, 6, 4, 3}, {4, 3, 0, 3}};
    static const std::vector<Stroke> s = {{4, 6, 0, 6}, {0, 6, 0, 3}, {0, 3, 4, 3}, {4, 3, 4, 0}, {4, 0, 0, 0}};
    // Indexed by letter - 'A': the order must stay A to Z without gaps.
    static const std::vector<Stroke> glyphs[] = {
        {{0, 0, 0, 4}, {0, 4, 2, 6}, {2, 6, 4, 4}, {4, 4, 4, 0}, {0, 3, 4, 3}},                                    // A
        {{0, 0, 0, 6}, {0, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 4, 4}, {4, 4, 3, 3}, {0, 3, 3, 3}, {3, 3, 4, 2}, {4, 2, 4, 1},
         {4, 1, 3, 0}, {3, 0, 0, 0}},                                                                              // B
        {{4, 6, 0, 6}, {0, 6, 0, 0}, {0, 0, 4, 0}},                                                                // C
        {{0, 0, 0, 6}, {0, 6, 2, 6}, {2, 6, 4, 4}, {4, 4, 4, 2}, {4, 2, 2, 0}, {2, 0, 0, 0}},                      // D
        {{4, 6, 0, 6}, {0, 6, 0, 0}, {0, 0, 4, 0}, {0, 3, 3, 3}},                                                  // E
        {{4, 6, 0, 6}, {0, 6, 0, 0}, {0, 3, 3, 3}},                                                                // F
        {{4, 6, 0, 6}, {0, 6, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 2, 3}},                                    // G
        {{0, 0, 0, 6}, {4, 0, 4, 6}, {0, 3, 4, 3}},                                                                // H
        {{0, 6, 4, 6}, {2, 6, 2, 0}, {0, 0, 4, 0}},                                                                // I
        {{4, 6, 4, 0}, {4, 0, 0, 0}, {0, 0, 0, 2}},                                                                // J
        {{0, 0, 0, 6}, {4, 6, 0, 3}, {0, 3, 4, 0}},                                                                // K
        {{0, 6, 0, 0}, {0, 0, 4, 0}},                                                                              // L
        {{0, 0, 0, 6}, {0, 6, 2, 3}, {2, 3, 4, 6}, {4, 6, 4, 0}},                                                  // M
        {{0, 0, 0, 6}, {0, 6, 4, 0}, {4, 0, 4, 6}},                                                                // N
        box,                                                                                                       // O
        p,                                                                                                         // P
        with(box, {{2, 2, 4, 0}}),                                                                                 // Q
        with(p, {{1, 3, 4, 0}}),                                                                                   // R
        s,                                                                                                         // S
        {{0, 6, 4, 6}, {2, 6, 2, 0}},                                                                              // T
        {{0, 6, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 6}},                                                                // U
        {{0, 6, 2, 0}, {2, 0, 4, 6}},                                                                              // V
        {{0, 6, 1, 0}, {1, 0, 2, 3}, {2, 3, 3, 0}, {3, 0, 4, 6}},                                                  // W
        {{0, 0, 4, 6}, {0, 6, 4, 0}},                                                                              // X
        {{0, 6, 2, 3}, {4, 6, 2, 3}, {2, 3, 2, 0}},                                                                // Y
        {{0, 6, 4, 6}, {4, 6, 0, 0}, {0, 0, 4, 0}},                                                                // Z
    };
    // Indexed by digit - '0'. The diagonal in 0 tells it apart from the letter O.
    static const std::vector<Stroke> digits[] = {
        with(box, {{0, 0, 4, 6}}),                                                                                 // 0
        {{1, 5, 2, 6}, {2, 6, 2, 0}, {1, 0, 3, 0}},                                                                // 1
        {{0, 6, 4, 6}, {4, 6, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}, {0, 0, 4, 0}},                                    // 2
        {{0, 6, 4, 6}, {4, 6, 4, 0}, {4, 0, 0, 0}, {1, 3, 4, 3}},                                                  // 3
        {{0, 6, 0, 3}, {0, 3, 4, 3}, {4, 6, 4, 0}},                                                                // 4
        s,                                                                                                         // 5
        {{4, 6, 0, 6}, {0, 6, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}},                                    // 6
        {{0, 6, 4, 6}, {4, 6, 1, 0}},                                                                              // 7
        with(box, {{0, 3, 4, 3}}),                                                                                 // 8
        {{4, 3, 0, 3}, {0, 3, 0, 6}, {0, 6, 4, 6}, {4, 6, 4, 0}, {4, 0, 0, 0}},                                    // 9
    };
    static const std::vector<Stroke> amp = {{4, 0, 0, 4}, {0, 4, 1, 6}, {1, 6, 2, 5}, {2, 5, 0, 1}, {0, 1, 1, 0}, {1, 0, 3, 0}, {3, 0, 4, 2}};
    static const std::vector<Stroke> dash = {{0.5f, 3, 3.5f, 3}};
    static const std::vector<Stroke> dot = {{1.6f, 0, 2.4f, 0}};
    static const std::vector<Stroke> tick = {{2, 6, 2, 4.5f}};
    static const std::vector<Stroke> bang = {{2, 6, 2, 2}, {1.6f, 0, 2.4f, 0}};
    // Lower case shares the capitals' shapes: 'c' becomes 'C' and picks entry 2.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return glyphs[c - 'A'];
    if (c >= '0' && c <= '9') return digits[c - '0'];
    switch (c) {
        case '&': return amp;
        case '-': return dash;
        case '.': return dot;
        case '\'': return tick;
        case '!': return bang;
        default: return none;
    }
}

// Counts bytes, so a character stored as several bytes takes one advance for each of them.
float gridWidth(const std::string& text) {
    float w = 0;
    for (char c : text) w += c == ' ' ? kSpace : kAdvance;
    // The last advance includes a gap that nothing follows, so it comes off: "AB" gives 11 - 1.5 =
    // 9.5. The 4 is the letters' grid width and must change with the shapes.
    return text.empty() ? 0 : w - (kAdvance - 4.0f);
}

}  // namespace

namespace {
// Grid units to metres: the letters' full height, strokes included, is `height`.
float unitFor(float height) { return height / (6.0f + kThickness); }
}  // namespace

// The width before any limit is applied. "AB" at height 0.67 has a unit of 0.1 and measures (9.5 +
// 0.7) * 0.1 = 1.02.
float StrokeFont::width(const std::string& text, float height) {
    return text.empty() ? 0.0f : (gridWidth(text) + kThickness) * unitFor(height);
}

// Letters stand on y = 0 and read from the +z side, with their faces at z = 0 and their depth
// going back to -depth.
sr::MeshPtr StrokeFont::text(const std::string& text, float height, float depth, float maxWidth) {
    float unit = unitFor(height);
    const float w = gridWidth(text);
    // Too wide a text shrinks as a whole, height and bar thickness included, but not depth. "AB"
    // at height 0.67 under a limit of 0.51 gets a unit of 0.05 and ends up 0.335 high.
    if ((w + kThickness) * unit > maxWidth && w > 0) unit = maxWidth / (w + kThickness);
    sr::MeshBuilder b;
    // Taken after the limit has settled the unit, so the bars stay in proportion to the letters.
    const float t = kThickness * unit;
    float x = -w * unit * 0.5f;
    for (char c : text) {
        for (const Stroke& s : glyph(c)) {
            // Grid lines are the bars' outer edges: their centre lines lie half a bar inside.
            const glm::vec2 in(t * 0.5f);
            const glm::vec2 a = glm::vec2(x + s.x0 * unit, s.y0 * unit) + in, e = glm::vec2(x + s.x1 * unit, s.y1 * unit) + in;
            // The stem of a T runs from (2, 6) to (2, 0). At unit 0.1 its centre line goes from y
            // 0.635 down to 0.035, and the overshoot stretches the bar to y 0..0.67, the full
            // height.
            const glm::vec2 d = e - a;
            const float len = glm::length(d);
            const glm::quat turn = PortableMath::angleAxis(PortableMath::atan2(d.y, d.x), glm::vec3(0, 0, 1));
            // Each bar overshoots its ends by half its thickness, so strokes meet at corners.
            b.box(glm::vec3((a + e) * 0.5f, -depth * 0.5f), {len + t, t, depth}, turn);
        }
        // Must step exactly as gridWidth counts, or the text would no longer fit the width it was
        // scaled for.
        x += (c == ' ' ? kSpace : kAdvance) * unit;
    }
    return b.build();
}

}  // namespace game

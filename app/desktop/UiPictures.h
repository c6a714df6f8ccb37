#pragma once
#include <imgui.h>

#include <string>

namespace sr::app::desktop {

// Draws a named picture into a rectangle, tinted: the picture of that exact name in the
// engine's table (sr::kPictures), drawn from shapes, so the game ships no image files. An
// unknown or empty name draws a plain rounded panel in the tint. An icon (sr::isIcon) is its
// mark alone in the tint, fitted to the middle of the rectangle.
void drawPicture(ImDrawList* dl, const std::string& name, ImVec2 min, ImVec2 max, ImVec4 tint,
                 float rounding, double time);

// Colour helpers shared by the UI drawing.
ImU32 toU32(ImVec4 c);
ImVec4 shade(ImVec4 c, float factor);  // factor < 1 darkens, > 1 lightens (toward white)

}  // namespace sr::app::desktop

#pragma once
#include <string>

#include "engine/render/Mesh.h"

namespace game {

// Capital letters, digits and a little punctuation drawn as straight strokes on a 4 x 6 grid,
// built as solid bars: signage lettering for the walls. Lower case is drawn as capitals; what
// the font lacks is left blank, a letter wide.
class StrokeFont {
public:
    // The text in letters `height` tall and `depth` deep, centred on x = 0 with its foot on y = 0,
    // facing -Z; scaled down to fit `maxWidth` when longer.
    static sr::MeshPtr text(const std::string& text, float height, float depth, float maxWidth);
    // The width `text` takes at `height`, before fitting.
    static float width(const std::string& text, float height);
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/ui/Widget.h"

namespace sr {

class SceneObject;

// Root of a UI tree. Its direct children are its panels, in order. A canvas with no widget above it
// covers the whole reference screen; a nested canvas is laid out like any widget inside its parent.
class Canvas : public Widget {
public:
    Canvas() { layout = RectLayout::stretch(); }

    int sortOrder = 0;  // root canvases draw in ascending order; equal orders keep creation order

    std::vector<SceneObject*> panels() const;
    // Visible widgets of this canvas in draw order (depth first, children in order), this canvas
    // first. Nested canvases and their widgets are included where they sit.
    std::vector<Widget*> drawList() const;

    // Canvases with no canvas above them that are visible now, sorted for drawing.
    static std::vector<Canvas*> roots();
};

}  // namespace sr

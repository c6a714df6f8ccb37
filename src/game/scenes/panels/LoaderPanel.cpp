/*
 * Builds a bare panel with an opaque background over the window and one fixed line of text; it
 * adds no screen component and no buttons.
 */
#include "engine/core/SceneObject.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildLoaderPanel(sr::SceneObject* canvas) {
    sr::SceneObject* loader = panel(canvas, OrvScreenName::Loader, true, false);
    image("Background", loader, sr::RectLayout::window(), opaque(kBackdrop));
    label("Text", loader, at({0.5f, 0.5f}, {0, 0}, {900, 120}), "Loading...", 64);
}

}  // namespace game::panels

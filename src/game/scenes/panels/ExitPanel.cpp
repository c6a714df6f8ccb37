/*
 * Builds the quit confirmation: a dialog with one fixed line of text and a yes/no pair, both
 * answered by Screen_Exit.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/Screen_Exit.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildExitPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Exit>(canvas, OrvScreenName::Exit, false, {900, 480}, "QUIT SHOWROOM?");
    label("Line", box, at({0.5f, 0.5f}, {0, -10}, {820, 100}), "Your showroom is saved.", 38);
    // Only the size is named here, so the other options of the pair keep their defaults.
    choices(box, {"Button_YesClicked", "YES", kRed, call(screen, &Screen_Exit::Button_YesClicked)},
            {"Button_NoClicked", "NO", kAccent, call(screen, &Screen_Exit::Button_NoClicked)}, {.size = {340, 110}});
}

}  // namespace game::panels

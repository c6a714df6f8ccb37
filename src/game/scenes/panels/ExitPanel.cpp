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
    button("Button_YesClicked", box, at({0.5f, 1}, {-200, -40}, {340, 110}), "YES", kRed)
        ->addListener(call(screen, &Screen_Exit::Button_YesClicked));
    button("Button_NoClicked", box, at({0.5f, 1}, {200, -40}, {340, 110}), "NO", kAccent)
        ->addListener(call(screen, &Screen_Exit::Button_NoClicked));
}

}  // namespace game::panels

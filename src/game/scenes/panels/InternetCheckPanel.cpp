/*
 * Lays out a dialog with one line of text and a single retry button, whose press goes to the
 * screen component. There is no close or back button, so retrying is the one action the box
 * offers.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Utility/Screen_InternetCheck.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildInternetCheckPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_InternetCheck>(canvas, OrvScreenName::InternetCheck, false, {900, 520}, "NO CONNECTION");
    label("Line", box, at({0.5f, 0.5f}, {0, -10}, {820, 160}), "Check your internet connection.", 36);
    button("Button_RetryClicked", box, at({0.5f, 1}, {0, -40}, {360, 110}), "RETRY", kAccent)
        ->addListener(call(screen, &Screen_InternetCheck::Button_RetryClicked));
}

}  // namespace game::panels

/*
 * Lays out a dialog with a fixed notice and two buttons that call the same screen method. Both
 * buttons are stored in the screen, so that one can be hidden after the panel is built.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Utility/Screen_PrivacyPolicy.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildPrivacyPolicyPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_PrivacyPolicy>(canvas, OrvScreenName::PrivacyPolicy, true, {1200, 720}, "PRIVACY");
    label("Notice", box, at({0.5f, 0.5f}, {0, -40}, {1080, 360}),
          "Showroom keeps your progress on this computer only. The simulated adverts collect nothing, "
          "and no data leaves the game except the web pages you choose to open.",
          36);
    // Both buttons go back; the scene shows one of them, by whether the notice is still to accept.
    screen->button_Accept = button("button_Accept", box, at({0.5f, 1}, {0, -50}, {400, 110}), "ACCEPT", kGreen, "", 38);
    screen->button_Accept->addListener(call(screen, &Screen_PrivacyPolicy::Button_Back));
    // Has the same anchor, offset and size as the accept button, so the two cover each other
    // exactly while both are active. Move or resize them together.
    screen->button_Close = button("button_Close", box, at({0.5f, 1}, {0, -50}, {400, 110}), "CLOSE", kButton, "", 38);
    screen->button_Close->addListener(call(screen, &Screen_PrivacyPolicy::Button_Back));
}

}  // namespace game::panels

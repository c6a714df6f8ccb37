/*
 * Builds the guard-hiring screen: a box with three hire buttons made in one loop, and a way back.
 * The screen component holds the prices and the captions are made from them.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_ChooseGuard.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildChooseGuardPanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_ChooseGuard>(canvasObject, OrvScreenName::ChooseGuard, true);
    // Set these before the demands array below, which copies them for the captions.
    screen->demand_Guard1 = 1000;
    screen->demand_Guard2 = 2500;
    screen->demand_Guard3 = 5000;
    // The hire handlers hold this reference and test it on each click, so a click without a live
    // screen does nothing.
    const sr::Ref<Screen_ChooseGuard> self(screen);
    image("Background", p, sr::RectLayout::window(), kBackdrop);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1300, 640}), kPanel, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    label("Title", box->object(), at({0.5f, 0}, {0, 30}, {1200, 80}), "HIRE A GUARD", 58, kTitle, sr::TextAlign::Center, true);
    const int demands[] = {screen->demand_Guard1, screen->demand_Guard2, screen->demand_Guard3};
    for (int g = 0; g < 3; ++g) {
        // g counts from 0, names and guard numbers from 1: g = 0 gives Button_GuardHireCliked1, x
        // = (0 - 1) * 400 = -400 and a call with 1.
        sr::Button* hire = button("Button_GuardHireCliked" + std::to_string(g + 1), box->object(),
                                  at({0.5f, 0.5f}, {static_cast<float>(g - 1) * 400.0f, 0}, {360, 260}),
                                  sr::NumberFormat::grouped(demands[g]) + " a day", kAccent, "", 38);
        hire->addListener([self, g] {
            if (auto* s = self.get()) s->Button_GuardHireCliked(g + 1);
        });
    }
    button("Button_BackClicked", box->object(), at({0.5f, 1}, {0, -40}, {360, 110}), "BACK", kButton)
        ->addListener(call(screen, &Screen_ChooseGuard::Button_BackClicked));
}

}  // namespace game::panels

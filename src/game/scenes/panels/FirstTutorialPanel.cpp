/*
 * Lays out the welcome panel: a dimmed background, the narrator and a speech bubble with fixed
 * text. Its one button passes the click to Screen_FirstTutorial, and no widget is stored on the
 * screen, since nothing here changes after building.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_FirstTutorial.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildFirstTutorialPanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_FirstTutorial>(canvasObject, OrvScreenName::StartTutorail, true, true);
    image("Background", p, sr::RectLayout::window(), kDim);
    image("image_Narrator", p, at({0, 1}, {80, -40}, {520, 760}), {0.98f, 0.86f, 0.74f, 1}, "narrator", 60);
    sr::Image* bubble = image("Bubble", p, at({0.5f, 0.5f}, {260, -60}, {1100, 460}), kPaper, "", 40);
    // A child of the bubble, so it moves with it. Its 1000 by 400 area leaves 50 units at the
    // sides and 30 above and below, which longer wording must fit too.
    label("Text", bubble->object(), at({0.5f, 0.5f}, {0, 0}, {1000, 400}),
          "Hi, I'm Mia! That empty showroom is for sale. Walk up to the FOR SALE sign and buy it to start your business.", 54,
          kInk);
    button("Button_OkClicked", p, at({0.5f, 1}, {260, -120}, {360, 120}), "OK", kGreen)
        ->addListener(call(screen, &Screen_FirstTutorial::Button_OkClicked));
}

}  // namespace game::panels

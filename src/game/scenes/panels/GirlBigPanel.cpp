/*
 * Builds the narrator's full-window panel, where one label serves several messages. The screen
 * component holds both the list of messages and the label, and OK calls that same component; the
 * builder picks no message itself. The finished panel object goes back to the caller.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_GirlBigPanel.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

sr::SceneObject* buildGirlBigPanel(sr::SceneObject* canvasObject) {
    sr::SceneObject* p = panel(canvasObject, OrvScreenName::girlBigPanel, true, false);
    image("Background", p, sr::RectLayout::window(), kDim);
    auto* screen = p->add<Screen_GirlBigPanel>();
    screen->string_CurrentInstruction = {
        "Welcome, boss! This showroom is yours now. Open the door and place your first ramp.",
        "Great pick! Your vehicle is on the ramp with its price. Clients will come to look at it.",
        "A client makes an offer a little below your price. Accept it to sell, or reject it and wait for the next one.",
    };
    // The pricing panel reaches the narrator's panel through her picture (image_GirlBigPanel).
    image("image_GirlBigPanel", p, at({0, 1}, {80, -40}, {520, 760}), {0.98f, 0.86f, 0.74f, 1}, "narrator", 60);
    sr::Image* bubble = image("Bubble", p, at({0.5f, 0.5f}, {260, -60}, {1100, 460}), kPaper, "", 40);
    // Created blank and kept in a screen field, since the text varies.
    screen->text_CurrentPanel =
        label("text_CurrentPanel", bubble->object(), at({0.5f, 0.5f}, {0, 0}, {1000, 400}), "", 54, kInk);
    button("Button_OkClicked", p, at({0.5f, 1}, {260, -120}, {360, 120}), "OK", kGreen)
        ->addListener(call(screen, &Screen_GirlBigPanel::Button_OkClicked));
    // The pricing panel's builder takes a pointer to this panel, so this one has to be built
    // first.
    return p;
}

}  // namespace game::panels

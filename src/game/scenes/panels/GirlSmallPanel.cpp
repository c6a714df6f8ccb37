/*
 * Builds the offer strip: narrator, instruction and offer sign in one box. It has no buttons, and
 * the sign and text are handed to Screen_SmallGirlPanel through its fields.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_SmallGirlPanel.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildGirlSmallPanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_SmallGirlPanel>(canvasObject, OrvScreenName::girlSmallPanel, false);
    // Must be set before the label is made, because the label takes its first text from this
    // string.
    screen->string_CurrentInstruction = "A client made you an offer! Walk to the ramp to accept or reject it.";

    // Nothing on it closes it: it goes by itself after its time.
    sr::SceneObject* box = image("Box", p, at({0.5f, 0}, {0, 170}, {1180, 230}), kPanel, "", 40)->object();
    // The corner radius is half the side, 95 of 190, which makes the picture round; the sign does
    // the same with 65 of 130.
    image("image_Narrator", box, at({0, 0.5f}, {24, 0}, {190, 190}), {0.98f, 0.86f, 0.74f, 1}, "narrator", 95);
    screen->image_OfferSign = image("image_OfferSign", box, at({1, 0.5f}, {-28, 0}, {130, 130}), kGold, "offer", 65);
    screen->text_Instruction =
        label("text_Instruction", box, at({0.5f, 0.5f}, {-10, 0}, {780, 190}), screen->string_CurrentInstruction, 44, kText,
              sr::TextAlign::Center, true);
}

}  // namespace game::panels

/*
 * Builds the strip that tells the player about the first ramp, and the two clips that slide it
 * away and put it back. The OK click goes to Screen_SmallGirl_InfoPanel, and the closing clip
 * calls the same screen again once the slide has ended.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_SmallGirl_InfoPanel.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildGirlInfoPanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_SmallGirl_InfoPanel>(canvasObject, OrvScreenName::girSmall_InformationPanel, false);
    screen->string_CurrentInstruction = "Your first ramp! Walk up to it and buy a vehicle to put on show.";
    sr::Image* frame = image("Box", p, at({0.5f, 0}, {0, 170}, {1180, 260}), kPanel, "", 28);
    frame->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    sr::SceneObject* box = frame->object();
    image("image_Narrator", box, at({0, 0.5f}, {24, 0}, {200, 200}), {0.98f, 0.86f, 0.74f, 1}, "narrator", 100);
    // Created empty: the wording is in string_CurrentInstruction, set above.
    screen->text_Instruction = label("text_Instruction", box, at({0.5f, 0.5f}, {40, -45}, {800, 120}), "", 44, kText,
                                     sr::TextAlign::Center, true);
    button("Button_OkClicked", box, at({0.5f, 1}, {100, -16}, {240, 80}), "OK", kGreen, "", 36)
        ->addListener(call(screen, &Screen_SmallGirl_InfoPanel::Button_OkClicked));

    // Closing: the strip slides up out of view, then the panel closes.
    auto* anim = p->add<sr::AnimationController>();
    sr::AnimClip close;
    close.name = "InfoPanelClose";
    close.duration = 0.35;
    close.clock = sr::AnimClock::Unscaled;
    // The clip finds its target by object name, so this must stay the same as the name given to
    // the frame image.
    close.move("Box", glm::vec3(0, -400, 0), glm::vec3(0));
    // Chained after the movement, since disabling the panel sooner would cut the slide short.
    close.then(call(screen, &Screen_SmallGirl_InfoPanel::Disable_Event));
    sr::AnimClip open;
    open.name = "InfoPanelOpen";
    open.duration = 0.01;
    open.clock = sr::AnimClock::Unscaled;
    // Puts the strip back at no offset almost at once, so that a panel opened again does not keep
    // the shift of the last closing.
    open.move("Box", glm::vec3(0));
    anim->setFlagClips("Close", std::move(close), std::move(open));
}

}  // namespace game::panels

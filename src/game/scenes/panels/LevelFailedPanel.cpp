/*
 * Lays out the fail panel: a see-through backdrop and a box holding a title, the level number, and
 * the result rows and button row it shares with the win panel. The value labels start empty and
 * their pointers are stored in the screen, which has to supply the text.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Levels/Screen_LevelFailed.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {

using namespace uikit;

void buildLevelFailed(sr::SceneObject* canvas) {
    const auto [p, screen] = screenPanel<Screen_LevelFailed>(canvas, OrvScreenName::Lose, true);
    image("Background", p, sr::RectLayout::window(), {0.1f, 0.02f, 0.03f, 0.7f});
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1100, 720}), kPanel, "", 36);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    sr::SceneObject* b = box->object();
    label("Title", b, at({0.5f, 0}, {0, 40}, {1000, 100}), "LEVEL FAILED", 72, kRed, sr::TextAlign::Center, true);
    label("LevelCaption", b, at({0.5f, 0}, {-80, 160}, {300, 70}), "LEVEL", 44, kTextSoft, sr::TextAlign::Right);
    screen->text_levelNumber = label("text_levelNumber", b, at({0.5f, 0}, {100, 160}, {200, 70}), "", 52, kText, sr::TextAlign::Left, true);
    // The rows start 30 below the level number, which ends at 230 (160 + 70). Their last line ends
    // at 510 (260 + 170 + 80), above the buttons, whose top is at 560 (720 - 40 - 120).
    resultRowsFor(screen, b, 260);

    resultButtons(b, call(screen, &Screen_LevelFailed::Button_HomeClicked), call(screen, &Screen_LevelFailed::Button_RestartClicked),
                  {"Button_WatchVideoClicked", "CONTINUE", "video", call(screen, &Screen_LevelFailed::Button_WatchVideoClicked)});
}

}  // namespace game::panels

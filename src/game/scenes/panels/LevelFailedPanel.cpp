#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Levels/Screen_LevelFailed.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {

using namespace uikit;

void buildLevelFailed(sr::SceneObject* canvas) {
    sr::SceneObject* p = panel(canvas, OrvScreenName::Lose, true, false);
    auto* screen = p->add<Screen_LevelFailed>();
    image("Background", p, sr::RectLayout::window(), {0.1f, 0.02f, 0.03f, 0.7f});
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1100, 720}), kPanelDark, "", 36);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    sr::SceneObject* b = box->object();
    label("Title", b, at({0.5f, 0}, {0, 40}, {1000, 100}), "LEVEL FAILED", 72, kRed, sr::TextAlign::Center, true);
    label("LevelCaption", b, at({0.5f, 0}, {-80, 160}, {300, 70}), "LEVEL", 44, {0.8f, 0.85f, 0.9f, 1}, sr::TextAlign::Right);
    screen->text_levelNumber = label("text_levelNumber", b, at({0.5f, 0}, {100, 160}, {200, 70}), "", 52, kWhite, sr::TextAlign::Left, true);
    const ResultLabels rows = resultRows(b, 260);
    screen->text_currentTime = rows.currentTime;
    screen->text_bestTime = rows.bestTime;
    screen->text_coinsGained = rows.coins;

    const sr::Ref<Screen_LevelFailed> self(screen);
    auto wire = [self](void (Screen_LevelFailed::*f)()) {
        return [self, f] {
            if (auto* s = self.get()) (s->*f)();
        };
    };
    resultButtons(b, wire(&Screen_LevelFailed::Button_HomeClicked), wire(&Screen_LevelFailed::Button_RestartClicked),
                  {"Button_WatchVideoClicked", "CONTINUE", "video", wire(&Screen_LevelFailed::Button_WatchVideoClicked)});
}

}  // namespace game::panels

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
    image("Background", p, sr::RectLayout::stretch(), {0.1f, 0.02f, 0.03f, 0.7f});
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1100, 720}), kPanelDark, "", 36);
    sr::SceneObject* b = box->object();
    label("Title", b, at({0.5f, 0}, {0, 40}, {1000, 100}), "LEVEL FAILED", 72, kRed, sr::TextAlign::Center, true);
    label("LevelCaption", b, at({0.5f, 0}, {-80, 160}, {300, 70}), "LEVEL", 44, {0.8f, 0.85f, 0.9f, 1}, sr::TextAlign::Right);
    screen->text_levelNumber = label("text_levelNumber", b, at({0.5f, 0}, {100, 160}, {200, 70}), "", 52, kWhite, sr::TextAlign::Left, true);
    label("CurrentTimeCaption", b, at({0.5f, 0}, {-220, 260}, {420, 60}), "TIME", 36, {0.8f, 0.85f, 0.9f, 1});
    screen->text_currentTime = label("text_currentTime", b, at({0.5f, 0}, {-220, 320}, {420, 70}), "", 52, kWhite, sr::TextAlign::Center, true);
    label("BestTimeCaption", b, at({0.5f, 0}, {220, 260}, {420, 60}), "BEST TIME", 36, {0.8f, 0.85f, 0.9f, 1});
    screen->text_bestTime = label("text_bestTime", b, at({0.5f, 0}, {220, 320}, {420, 70}), "", 52, kWhite, sr::TextAlign::Center, true);
    image("CoinIcon", b, at({0.5f, 0}, {-110, 420}, {70, 70}), kGold, "coin", 35);
    screen->text_coinsGained = label("text_coinsGained", b, at({0.5f, 0}, {110, 420}, {300, 80}), "", 60, kGold, sr::TextAlign::Left, true);

    const sr::Ref<Screen_LevelFailed> self(screen);
    auto wire = [self](void (Screen_LevelFailed::*f)()) {
        return [self, f] {
            if (auto* s = self.get()) (s->*f)();
        };
    };
    button("Button_HomeClicked", b, at({0.5f, 1}, {-360, -40}, {300, 120}), "HOME", kPanelDark, "", 44)
        ->addListener(wire(&Screen_LevelFailed::Button_HomeClicked));
    button("Button_RestartClicked", b, at({0.5f, 1}, {0, -40}, {300, 120}), "RESTART", kAccent, "", 44)
        ->addListener(wire(&Screen_LevelFailed::Button_RestartClicked));
    button("Button_WatchVideoClicked", b, at({0.5f, 1}, {360, -40}, {300, 120}), "CONTINUE", kGreen, "video", 40)
        ->addListener(wire(&Screen_LevelFailed::Button_WatchVideoClicked));
}

}  // namespace game::panels

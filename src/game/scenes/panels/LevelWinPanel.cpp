#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Levels/Screen_LevelWin.h"
#include "game/Showroom/GameManager.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {

using namespace uikit;

void buildLevelWin(sr::SceneObject* canvas, GameManager& gm) {
    // No backdrop: the confetti and the level stay in view around the box.
    const auto [p, screen] = screenPanel<Screen_LevelWin>(canvas, OrvScreenName::Win, true);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1100, 760}), kPanel, "", 36);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    sr::SceneObject* b = box->object();
    screen->text_currentLevel = label("text_currentLevel", b, at({0.5f, 0}, {0, 40}, {1000, 100}), "LEVEL COMPLETE", 72, kGold,
                                      sr::TextAlign::Center, true);
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1.0f) * 150.0f;
        // A dim disc marks a star not achieved; the star itself shows only when it is.
        image("StarBack" + std::to_string(k), b, at({0.5f, 0}, {x, 160}, {110, 110}), kCard, "", 55);
        sr::Image* star = image("image_starFill" + std::to_string(k), b, at({0.5f, 0}, {x, 160}, {120, 120}), kGold, "star", 60);
        screen->image_starFill.emplace_back(star);
    }
    resultRowsFor(screen, b, 320);

    resultButtons(b, call(screen, &Screen_LevelWin::Button_HomeClicked), call(screen, &Screen_LevelWin::Button_RestartClicked),
                  {"Button_NextLevelClicked", "NEXT", "", call(screen, &Screen_LevelWin::Button_NextLevelClicked)});

    // The controller opens Win by name and hands the result to the panel on top.
    gm.showLevelWin = [](const Level& level, float levelTime, int coins, int stars) {
        auto* gui = GUIManager::Instance.get();
        sr::SceneObject* top = gui ? gui->CURRENTPANEL() : nullptr;
        if (auto* win = top ? top->get<Screen_LevelWin>() : nullptr) win->Show(level, levelTime, coins, stars);
    };
}

}  // namespace game::panels

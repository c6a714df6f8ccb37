/*
 * Builds the rows and buttons that the result panels have in common, so that both keep the same
 * look. The rows come back as label pointers for the caller to store; the buttons take their
 * actions from the caller and know nothing of the screen behind them.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"

namespace game::panels {

using namespace uikit;

// Every y is relative to top: captions at top, times at top + 60, coins from top + 170 to top +
// 250. The caller must leave 250 free below top.
ResultLabels resultRows(sr::SceneObject* b, float top) {
    ResultLabels out{};
    label("CurrentTimeCaption", b, at({0.5f, 0}, {-220, top}, {420, 60}), "TIME", 36, kTextSoft);
    out.currentTime = label("text_currentTime", b, at({0.5f, 0}, {-220, top + 60}, {420, 70}), "", 52, kText, sr::TextAlign::Center, true);
    label("BestTimeCaption", b, at({0.5f, 0}, {220, top}, {420, 60}), "BEST TIME", 36, kTextSoft);
    out.bestTime = label("text_bestTime", b, at({0.5f, 0}, {220, top + 60}, {420, 70}), "", 52, kText, sr::TextAlign::Center, true);
    image("CoinIcon", b, at({0.5f, 0}, {-110, top + 170}, {70, 70}), kGold, "coin", 35);
    out.coins = label("text_coinsGained", b, at({0.5f, 0}, {110, top + 170}, {300, 80}), "", 60, kGold, sr::TextAlign::Left, true);
    return out;
}

void resultButtons(sr::SceneObject* b, std::function<void()> home, std::function<void()> restart, ThirdButton third) {
    // Centres 360 apart and widths of 300 leave gaps of 60, and the row is 1020 wide in all, so it
    // needs a box wider than that.
    button("Button_HomeClicked", b, at({0.5f, 1}, {-360, -40}, {300, 120}), "HOME", kButton, "", 44)
        ->addListener(std::move(home));
    button("Button_RestartClicked", b, at({0.5f, 1}, {0, -40}, {300, 120}), "RESTART", kAccent, "", 44)
        ->addListener(std::move(restart));
    button(third.name, b, at({0.5f, 1}, {360, -40}, {300, 120}), third.caption, kGreen, third.picture, 44)
        ->addListener(std::move(third.action));
}

}  // namespace game::panels

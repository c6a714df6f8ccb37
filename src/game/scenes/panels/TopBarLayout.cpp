#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/State/AppDataManager.h"
#include "game/Screens/Menu/MenuActionButton.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildTopBar(sr::SceneObject* canvas) {
    auto* top = edgeBar<TopBar>(canvas, "TopBar", sr::RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}});
    sr::SceneObject* bar = top->object();
    // Over the full-screen panels of the showroom too: the ramps' signs keep below it.
    sr::UiScreen::keepWorldLabelsBelow(bar->get<sr::Widget>());

    sr::Button* back = button("buttonBack", bar, at({0, 0.5f}, {30, 0}, {120, 110}), "", kButton, "arrow_left");
    back->addListener(call(top, &TopBar::Button_BackClicked));
    top->buttonBack = back->object();
    back->object()->setActive(false);  // shown once the main panel has been left

    sr::Button* avatar = button("Button_AvatarClicked", bar, at({0, 0.5f}, {170, 0}, {110, 110}), "", kButton);
    avatar->addListener(call(top, &TopBar::Button_AvatarClicked));
    top->Image_AvatarButton = image("Image_AvatarButton", avatar->object(), at({0.5f, 0.5f}, {0, 0}, {76, 76}), kGold, "", 38);
    top->text_topBarTitle = label("text_topBarTitle", bar, at({0, 0.5f}, {310, 0}, {520, 90}), "SHOWROOM", 54, kText,
                                  sr::TextAlign::Left, true);

    // From the right: settings, the balance, free coins; wide enough that the title on the left
    // keeps clear of them.
    // Settings and free coins give way to a panel's or the bottom bar's own (MenuActionButton).
    sr::Button* settings = button("Button_SettingsClicked", bar, at({1, 0.5f}, {-30, 0}, {250, 110}), "SETTINGS", kButton, "settings", 30);
    settings->addListener(call(top, &TopBar::Button_SettingsClicked));
    MenuActionButton::mark(settings->object(), MenuActionButton::Action::Settings, MenuActionButton::Place::TopBar);
    sr::Image* coins = image("CoinPanel", bar, at({1, 0.5f}, {-300, 0}, {430, 110}), kPanel, "", 28);
    image("CoinIcon", coins->object(), at({0, 0.5f}, {20, 0}, {70, 70}), kGold, "coin", 35);
    top->text_coins = label("text_coins", coins->object(), at({1, 0.5f}, {-24, 0}, {300, 76}), "0", 64, kText,
                            sr::TextAlign::Right, true);
    // Over the whole balance, drawn clear: pressing the balance opens the finances.
    button("Button_FinancesClicked", coins->object(), sr::RectLayout::stretch(), "", {0, 0, 0, 0})
        ->addListener(call(top, &TopBar::Button_FinancesClicked));
    const int reward = AppDataManager::Instance ? AppDataManager::Instance->freeCurrencyReward : 1000;
    const glm::vec2 freeSize{280, 110};
    sr::Button* free = button("Button_AddFreeCoinsClicked", bar, at({1, 0.5f}, {-750, 0}, freeSize), "", kAccent, "video");
    free->addListener(call(top, &TopBar::Button_AddFreeCoinsClicked));
    MenuActionButton::mark(free->object(), MenuActionButton::Action::FreeCoins, MenuActionButton::Place::TopBar);
    top->text_freeCurrencyReward =
        label("text_freeCurrencyReward", free->object(), captionBesideIcon(freeSize), "+" + sr::NumberFormat::thousands(reward), 40,
              kText, sr::TextAlign::Center, true);
}

}  // namespace game::panels

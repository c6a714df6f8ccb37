#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_InsufficientCash.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildInsufficientCashPanel(sr::SceneObject* canvasObject) {
    sr::SceneObject* p = panel(canvasObject, OrvScreenName::InsufficientCash, true, false);
    auto* screen = p->add<Screen_InsufficientCash>();
    const sr::Ref<Screen_InsufficientCash> self(screen);
    image("Background", p, sr::RectLayout::window(), {0.04f, 0.06f, 0.1f, 0.88f});
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {900, 520}), kPanelDark, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    label("Title", box->object(), at({0.5f, 0}, {0, 40}, {820, 90}), "NOT ENOUGH COINS", 60, kGold, sr::TextAlign::Center, true);
    label("Line", box->object(), at({0.5f, 0.5f}, {0, -10}, {820, 160}), "Sell a vehicle or watch a video for free coins.", 38);
    button("Button_StoreClicked", box->object(), at({0.5f, 1}, {-200, -40}, {360, 110}), "FREE COINS", kGold)->addListener([self] {
        if (auto* s = self.get()) s->Button_StoreClicked();
    });
    button("Button_BackClicked", box->object(), at({0.5f, 1}, {200, -40}, {360, 110}), "BACK", kPanelDark)->addListener([self] {
        if (auto* s = self.get()) s->Button_BackClicked();
    });
}

}  // namespace game::panels

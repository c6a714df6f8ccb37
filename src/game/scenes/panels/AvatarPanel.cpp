#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

// A plain panel: the player's avatar, with no behaviour of its own yet.
void buildAvatarPanel(sr::SceneObject* canvas) {
    sr::SceneObject* p = panel(canvas, OrvScreenName::Avatar, true, false);
    sr::SceneObject* box = dialog(p, {900, 520}, "YOUR AVATAR");
    image("Avatar", box, at({0.5f, 0.5f}, {0, -10}, {200, 200}), kAccent, "avatar", 100);
    button("Button_BackClicked", box, at({0.5f, 1}, {0, -40}, {360, 110}), "BACK", kButton)->addListener([] {
        if (auto* gui = GUIManager::Instance.get()) gui->Back();
    });
}

}  // namespace game::panels

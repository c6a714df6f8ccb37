#include "game/scenes/panels/StorePanel.h"

#include "game/scenes/kit/UiKit.h"

namespace game {

void buildStorePanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::Store, true, "FREE COINS", "Watch a video to earn free coins.", "Button_CloseClicked", "CLOSE");
}

}  // namespace game

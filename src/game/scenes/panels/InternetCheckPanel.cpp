#include "game/scenes/panels/InternetCheckPanel.h"

#include "game/scenes/kit/UiKit.h"

namespace game {

void buildInternetCheckPanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::InternetCheck, false, "NO CONNECTION", "Check your internet connection.", "Button_RetryClicked", "RETRY");
}

}  // namespace game

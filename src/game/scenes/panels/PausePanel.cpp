#include "game/scenes/panels/PausePanel.h"

#include "game/Showroom/GameManager.h"
#include "game/scenes/kit/UiKit.h"

namespace game {
namespace {

void resume() {
    uikit::backToPreviousPanel();
    if (auto* gm = GameManager::Instance.get()) gm->isPaused = false;
}

}  // namespace

void buildPausePanel(sr::SceneObject* canvas) {
    uikit::plainPanel(canvas, OrvScreenName::Pause, true, "PAUSED", "The showroom waits for you.", "Button_ResumeClicked", "RESUME", resume);
}

}  // namespace game

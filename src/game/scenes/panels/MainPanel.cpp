#include "game/scenes/panels/MainPanel.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/AppDataManager.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/kit/UiKit.h"

namespace game {
namespace {

void play() {
    selectNextLevel();
    openScreen(OrvScreenName::Loader);
    sr::SceneManager::current().load(runWide(AppDataManager::Instance).SCENE_GAMEPLAY);
}

}  // namespace

void buildMainPanel(sr::SceneObject* canvas) {
    using namespace uikit;
    sr::SceneObject* main = panel(canvas, OrvScreenName::Main, true, true);
    label("Title", main, at({0.5f, 0}, {0, 90}, {1400, 160}), "SHOWROOM", 140, kWhite, sr::TextAlign::Center, true)->outline.on = true;
    label("Subtitle", main, at({0.5f, 0}, {0, 250}, {1400, 70}), "Buy, display and sell cars and bikes", 44, kGold);
    button("Button_PlayClicked", main, at({0.5f, 1}, {0, -120}, {520, 150}), "PLAY", kGreen, "", 72)->addListener(play);
}

}  // namespace game

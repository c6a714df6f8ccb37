/*
 * Builds the main menu scene and, before it, the managers the rest of the run relies on.
 * buildMainMenu makes the managers first, then the scene services, a slowly turning vehicle as
 * backdrop, the canvas with its panels, and last the navigator and desktop controls.
 * addRunWideManagers fills the level list that selectNextLevel later reads, so the managers must
 * exist before a level is chosen. Both work on the shared LevelsManager and AppDataManager
 * instances rather than on state of their own.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/Common/OneInstance.h"
#include "game/Levels/LevelsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/DesktopControls.h"
#include "game/State/AppDataManager.h"
#include "game/scenes/AdsSetup.h"
#include "game/scenes/catalogue/LevelCatalogue.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/ServicesSetup.h"
#include "game/scenes/catalogue/SoundTable.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"
#include "game/Services/ClickFeedback.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/panels/Panels.h"

namespace game {
namespace {

void buildBackdrop() {
    sr::SceneObject* stage = kit::node("MenuStage", nullptr);
    kit::shape("StageFloor", stage, sr::Primitive::Cylinder, glm::vec3(0, -0.05f, 0), glm::vec3(16, 0.1f, 16),
               kit::paint("menu.floor", glm::vec3(0.12f, 0.13f, 0.16f), sr::SurfaceKind::FloorTiles));
    kit::shape("Turntable", stage, sr::Primitive::Cylinder, glm::vec3(0, 0.1f, 0), glm::vec3(5.5f, 0.2f, 5.5f),
               kit::paint("ramp.base", glm::vec3(0.16f, 0.17f, 0.19f)));
    sr::SceneObject* spin = kit::node("Spin", stage, glm::vec3(0, 0.2f, 0));
    const auto& entries = catalogue::entries();
    // Shows the last catalogue entry. back() needs at least one entry, so the vehicle catalogue
    // must not be empty.
    catalogue::buildModel(entries.back(), spin);
    auto* anim = spin->add<sr::AnimationController>();
    sr::AnimClip turn;
    turn.name = "Turntable";
    turn.duration = 18;
    turn.loop = true;
    turn.ease = sr::Ease::Linear;
    // Runs on unscaled time, so a changed time scale neither stops nor slows the turntable.
    turn.clock = sr::AnimClock::Unscaled;
    // A full turn ends in the pose it began with, and the linear ease keeps the pace even, so the
    // loop shows no seam: 360 degrees in 18 s is 20 degrees per second.
    turn.turn("", glm::vec3(0, 360, 0), glm::vec3(0));
    anim->play(std::move(turn));

    sr::SceneObject* camera = kit::node("MenuCamera", nullptr, glm::vec3(0, 2.2f, -8.0f));
    camera->transform().lookAt(glm::vec3(0, 0.7f, 0));
    camera->add<sr::Camera>(0, 50.0f)->clearColor = {0.08f, 0.1f, 0.16f, 1};
    kit::node("MenuKeyLight", nullptr, glm::vec3(0, 10, -6), glm::vec3(45, 20, 0))
        ->add<sr::Light>(sr::Light::Kind::Directional, glm::vec3(1.0f, 0.97f, 0.92f), 1.1f);
    kit::node("MenuFillLight", nullptr, glm::vec3(-4, 3, 3))->add<sr::Light>(sr::Light::Kind::Point, glm::vec3(0.5f, 0.7f, 1.0f), 0.8f, 12.0f);
}

void buildMenuCanvas() {
    sr::SceneObject* root = uikit::canvas("Canvas");
    // Draw order: the bars frame the full-screen panels (the top bar's back button stays
    // reachable over them), the pop-ups come over the bars, and the loader covers everything.
    using Build = void (*)(sr::SceneObject*);
    // The array holds plain function pointers; the captureless lambda around buildLevelSelect
    // converts to one. Moving an entry changes what covers what on screen.
    const Build inOrder[] = {panels::buildMainPanel,         [](sr::SceneObject* c) { panels::buildLevelSelect(c); },
                             panels::buildBottomBar,         panels::buildSettingsPanel,
                             panels::buildStorePanel,        panels::buildAvatarPanel,
                             panels::buildPrivacyPolicyPanel, panels::buildTopBar,
                             panels::buildExitPanel,         panels::buildControlsPanel,
                             panels::buildFinancesPanel,     panels::buildRatingPopUpPanel,
                             panels::buildInternetCheckPanel, panels::buildLoaderPanel};
    for (Build build : inOrder) build(root);
}

}  // namespace

void addRunWideManagers() {
    auto* data = sr::SceneObject::create("AppDataManager")->add<AppDataManager>();
    data->bgMusicList = musicTracks();
    data->connectionLost = [] { openScreen(OrvScreenName::InternetCheck); };

    sr::SceneObject* levelsObject = sr::SceneObject::create("LevelsManager");
    auto* levels = levelsObject->add<LevelsManager>();
    // The level markers become children of the manager's own object, so they last as long as the
    // list that points at them.
    levels->easyLevels = levels::makeEasyLevels(levelsObject);

    addRunWideServices();
    addAdsManager();
}

// Leaves the current selection untouched when the level list is empty. Otherwise the game mode
// held by AppDataManager decides which level GetNextLevel returns.
void selectNextLevel() {
    LevelsManager& levels = runWide(LevelsManager::Instance);
    if (levels.easyLevels.empty()) return;
    levels.currentSelectedLevel = levels.GetNextLevel(runWide(AppDataManager::Instance).currentGameMode);
}

void buildMainMenu() {
    addRunWideManagers();
    addSceneServices();
    buildBackdrop();
    buildMenuCanvas();
    sr::SceneObject::create("GUIManager")->add<GUIManager>();
    sr::SceneObject::create("DesktopControls")->add<DesktopControls>();
}

}  // namespace game

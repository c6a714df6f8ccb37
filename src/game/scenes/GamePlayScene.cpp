#include "game/scenes/GamePlayScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/Common/OneInstance.h"
#include "game/Levels/LevelsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Menu/DesktopControls.h"
#include "game/Showroom/DisabledOtherObject.h"
#include "game/Showroom/GameManager.h"
#include "game/scenes/ServicesSetup.h"
#include "game/scenes/catalogue/LevelCatalogue.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/LevelPanels.h"
#include "game/scenes/panels/Panels.h"
#include "game/scenes/panels/GameplayPanels.h"
#include "game/scenes/world/ClientTemplates.h"
#include "game/scenes/world/PlayerRig.h"
#include "game/scenes/world/RampTemplate.h"
#include "game/scenes/world/ShowroomBuilder.h"

namespace game {

void buildGamePlay() {
    auto* gm = sr::SceneObject::create("GameManager")->add<GameManager>();
    // Before the showroom: its glowing objects take this material as they are built.
    gm->glowMaterial = sr::Material::make("glowMaterial", glm::vec4(1.0f, 0.85f, 0.3f, 0.4f), true);
    gm->glowMaterial->emission = glm::vec3(1.0f, 0.8f, 0.3f);
    gm->glowMaterial->emissionStrength = 0.6f;

    buildShowroom(*gm);
    for (std::size_t i = 0; i < levels::easyDefinitions().size(); ++i) gm->levelPrefabs.emplace_back(levels::buildEnvironment(i));
    gm->level = runWide(LevelsManager::Instance).easyLevels;

    gm->rampPrefab = makeRampTemplate();
    gm->clientList = makeClientTemplates();

    // The HUD first: the rig takes its joystick hint.
    sr::SceneObject* canvas = uikit::canvas("Canvas");
    panels::buildHudPanel(canvas, *gm);
    panels::buildShowroomPurchasePanel(canvas, *gm);
    for (auto build : {panels::buildFirstTutorialPanel, panels::buildGirlSmallPanel, panels::buildGirlInfoPanel})
        build(canvas);
    sr::SceneObject* bigPanel = panels::buildGirlBigPanel(canvas);
    panels::buildSelectVehiclePanel(canvas);
    panels::buildSetVehiclePricePanel(canvas, bigPanel);
    for (auto build : {panels::buildInsufficientCashPanel, panels::buildChooseGuardPanel, panels::buildStorePanel,
                       panels::buildPausePanel, panels::buildFinancesPanel})
        build(canvas);
    panels::buildLevelWin(canvas, *gm);
    panels::buildLevelFailed(canvas);
    // The showroom's own top bar, over the full-screen panels and under the pop-ups, as in the
    // menu; the display hides it while it shows. The panels its buttons open are here too.
    for (auto build : {panels::buildSettingsPanel, panels::buildAvatarPanel, panels::buildPrivacyPolicyPanel,
                       panels::buildTopBar, panels::buildControlsPanel, panels::buildRatingPopUpPanel,
                       panels::buildInternetCheckPanel})
        build(canvas);
    buildPlayerRig(*gm);
    // Levels are won away from the showroom: the confetti falls in front of the player.
    if (sr::SceneObject* confetti = gm->cenfitiParticle.get(); confetti && gm->fpsMainCamera) {
        confetti->setParent(gm->fpsMainCamera.get(), false);
        confetti->transform().setLocalPosition({0, 1.5f, 4.0f});
    }
    // The placement areas light up on the floor for as long as the ghost ramp is carried.
    if (sr::SceneObject* ghost = gm->handvehicleRamp.get()) {
        auto* marks = ghost->add<DisabledOtherObject>();
        marks->currentObjectBehavior = DisabledOtherObject::ObjectBehavior::Enabler;
        marks->disabledObject = gm->envirment ? gm->envirment->findDeep("disabledObject") : nullptr;
    }

    addSceneServices();
    sr::SceneObject::create("GUIManager")->add<GUIManager>();
    sr::SceneObject::create("DesktopControls")->add<DesktopControls>();
}

}  // namespace game

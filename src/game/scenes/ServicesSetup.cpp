#include "game/scenes/ServicesSetup.h"

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenFade.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvRateManager.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/scenes/catalogue/SoundTable.h"

namespace game {

// Copies made when the main menu comes back remove themselves; the first ones stay for the run.
void addRunWideServices() {
    auto* sound = sr::SceneObject::create("OrvSoundManager");
    sound->add<sr::AudioSource>();
    sound->add<OrvSoundManager>()->sounds = soundTable();

    auto* music = sr::SceneObject::create("OrvMusicManager");
    music->add<sr::AudioSource>()->setLoop(true);
    music->add<OrvMusicManager>();

    auto* rate = sr::SceneObject::create("OrvRateManager")->add<OrvRateManager>();
    rate->showPanel = [](sr::SceneObject& panel, const std::string& appIdentifier) {
        if (auto* popUp = panel.get<Screen_RatingPopUp>()) popUp->Show(appIdentifier);
    };
}

void addSceneServices() {
    sr::SceneObject::create("OrvVibrationsManager")->add<OrvVibrationsManager>();

    auto* loader = sr::SceneObject::create("OrvSceneLoader");
    auto* transition = loader->add<sr::AnimationController>();
    // The screen darkens to black in the first second and stays black until the load. Unscaled,
    // so a paused game still changes scene.
    sr::AnimClip fade;
    fade.name = "SceneFadeOut";
    fade.duration = 1.0;
    fade.clock = sr::AnimClock::Unscaled;
    fade.ease = sr::Ease::InOutQuad;
    fade.fade(kTransitionFadeValue, 1.0f, 0.0f);
    transition->setTriggerClip(OrvSceneLoader::kTransitionTrigger, std::move(fade));
    // What the front end draws: the fade value of the transition.
    loader->add<sr::ScreenFade>(kTransitionFadeValue);
    loader->add<OrvSceneLoader>();
}

}  // namespace game

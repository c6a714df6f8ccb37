#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Image;
class Slider;
}  // namespace sr

// The settings panel (Settings): effects and music volume, vibration, the privacy page and more
// games. The volumes and the switch belong to the sound, music and haptics managers; this panel
// only mirrors them on its widgets, each of which is optional.
class Screen_Settings : public sr::Behaviour {
public:
    std::string titleName;
    sr::Ref<sr::Slider> musicSlider;
    sr::Ref<sr::Slider> soundSlider;
    sr::Ref<sr::Image> imageMusicProgress;
    sr::Ref<sr::Image> imageSoundProgress;
    // The two pages: the game's settings, and the desktop's (window, look, keys). Optional.
    sr::Ref<sr::SceneObject> page_Game;
    sr::Ref<sr::SceneObject> page_Desktop;
    std::string privacyPolicyAddress;
    std::string storeSearchAddress;

    void SetValueOfMusic();
    void SetValueOfSound();
    void Slider_SoundValueChanged();
    void SetValueOfSenstivity();
    void Button_SoundClicked_Plus(float volume);
    void Button_SoundClicked_Negtive(float volume);
    void Button_MusicClicked_Plus(float volume);
    void Button_MusicClicked_Negtive(float volume);
    void Button_VibrationOnClicked();
    void Button_VibrationOffClicked();
    void Button_PrivacyClicked();
    void Button_MoreGameClicked();
    void Button_CloseClicked();
    void Button_GamePageClicked();
    void Button_DesktopPageClicked();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    void UpdateUI();
    // A volume step button: the step, the panel brought up to date, then the press's feedback.
    void StepVolume(void (*add)(float), float by);
};

/*
 * Shows and edits volumes and a vibration switch that live in their managers. A slider or step
 * button writes to its manager, and UpdateUI then reads the volumes back into the sliders and from
 * those into the progress bars. Showing the panel returns it to the game page and swaps the banner
 * for the rectangle ad; hiding it reverses the swap. Sound, music and ads are reached through
 * runWide, while haptics, the navigator and the top bar are tested for null at each use.
 */
#include "game/Screens/Settings/Screen_Settings.h"

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/State/AppDataManager.h"

namespace {
OrvSoundManager& sound() { return game::runWide(OrvSoundManager::Instance); }
OrvMusicManager& music() { return game::runWide(OrvMusicManager::Instance); }
AdsManager& ads() { return game::runWide(AdsManager::Instance); }

// The sum is passed on as it is; the next UpdateUI shows whatever volume the manager then holds.
void addToSound(float step) { sound().SOUND_VOLUME(sound().SOUND_VOLUME() + step); }
void addToMusic(float step) { music().MUSIC_VOLUME(music().MUSIC_VOLUME() + step); }
}  // namespace

void Screen_Settings::onShown() {
    game::showObject(page_Desktop, false);
    game::showObject(page_Game, true);
    UpdateUI();
    if (auto* top = TopBar::Instance.get()) top->ShowButtonBack();
    ads().ShowRectangle();
    ads().HideBanner();
    ads().ShowInterstitial();
}

void Screen_Settings::onHidden() {
    ads().HideRectangle();
    ads().ShowBanner();
}

// The bars follow the sliders, not the stored values, so they come after them.
void Screen_Settings::UpdateUI() {
    if (sr::Slider* s = soundSlider.get(); s) s->setValue(sound().SOUND_VOLUME());
    if (sr::Slider* s = musicSlider.get(); s) s->setValue(music().MUSIC_VOLUME());
    sr::Slider* m = musicSlider.get();
    if (sr::Image* bar = imageMusicProgress.get(); bar && m) bar->setFillAmount(m->value());
    sr::Slider* e = soundSlider.get();
    if (sr::Image* bar = imageSoundProgress.get(); bar && e) bar->setFillAmount(e->value());
}

void Screen_Settings::SetValueOfMusic() {
    if (sr::Slider* s = musicSlider.get(); s) music().MUSIC_VOLUME(s->value());
    UpdateUI();
}

void Screen_Settings::SetValueOfSound() {
    if (sr::Slider* s = soundSlider.get(); s) sound().SOUND_VOLUME(s->value());
    UpdateUI();
}

// Unlike SetValueOfSound, this does not call UpdateUI, so the progress bar keeps its fill until
// something else refreshes the panel.
void Screen_Settings::Slider_SoundValueChanged() {
    if (sr::Slider* s = soundSlider.get(); s) sound().SOUND_VOLUME(s->value());
}

void Screen_Settings::SetValueOfSenstivity() { UpdateUI(); }

// Sound and music share this path by passing their own adder. The minus buttons negate the step,
// so they expect a positive volume: 0.1 lowers the volume by 0.1.
void Screen_Settings::StepVolume(void (*add)(float), float by) {
    add(by);
    UpdateUI();
    game::clickFeedback();
}

void Screen_Settings::Button_SoundClicked_Plus(float volume) { StepVolume(addToSound, volume); }
void Screen_Settings::Button_SoundClicked_Negtive(float volume) { StepVolume(addToSound, -volume); }
void Screen_Settings::Button_MusicClicked_Plus(float volume) { StepVolume(addToMusic, volume); }
void Screen_Settings::Button_MusicClicked_Negtive(float volume) { StepVolume(addToMusic, -volume); }

void Screen_Settings::Button_VibrationOnClicked() {
    // This flips the switch, so a second press turns vibration off again;
    // Button_VibrationOffClicked sets it to false whatever its state.
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->SetVibration(!haptics->IsVibrationEnabled());
    UpdateUI();
    game::clickFeedback();
}

void Screen_Settings::Button_VibrationOffClicked() {
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->SetVibration(false);
    UpdateUI();
    game::clickFeedback();
}

void Screen_Settings::Button_PrivacyClicked() {
    game::runWide(AppDataManager::Instance).isPrivacyAccept = false;
    game::clickFeedback();
    sr::Application::openURL(privacyPolicyAddress);
}

void Screen_Settings::Button_MoreGameClicked() {
    game::clickFeedback();
    sr::Application::openURL(storeSearchAddress);
}

void Screen_Settings::Button_CloseClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}

void Screen_Settings::Button_GamePageClicked() {
    game::showObject(page_Desktop, false);
    game::showObject(page_Game, true);
    UpdateUI();
    game::clickFeedback();
}

// UpdateUI is not needed here, since it only fills the volume sliders and bars;
// Button_GamePageClicked calls it when going the other way.
void Screen_Settings::Button_DesktopPageClicked() {
    game::showObject(page_Game, false);
    game::showObject(page_Desktop, true);
    game::clickFeedback();
}

/*
 * Drives the game page of the settings panel: volumes, vibration, the two address buttons and how
 * the panel swaps ads on opening and closing. Volumes are seeded in the store, the scene is
 * started on them, and each change is then read back from the sound or music service, the slider
 * and the progress bar, which must agree. The last test starts from unusable stored volumes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/State/AppDataManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class SettingsTest : public MenuTest {
protected:
    // Writes the volumes before starting the scene, so the services and sliders begin from them.
    // Calling it again within a test starts the scene anew on another pair.
    void open(float sound, float music) {
        store->setFloat("SOUND_VOLUME", sound);
        store->setFloat("MUSIC_VOLUME", music);
        startScene("MainMenu");
        press("Main/Button_SettingClicked");
        ASSERT_EQ(current(), OrvScreenName::Settings);
    }
    // These two need a started scene and a name that exists on page_Game, as the lookup is used
    // unchecked.
    static float slider(const char* name) { return find(std::string("Settings/Box/page_Game/") + name)->get<sr::Slider>()->value(); }
    static float bar(const char* name) { return find(std::string("Settings/Box/page_Game/") + name)->get<sr::Image>()->fillAmount(); }
    static float sound() { return OrvSoundManager::Instance->SOUND_VOLUME(); }
    static float music() { return OrvMusicManager::Instance->MUSIC_VOLUME(); }
};

TEST_F(SettingsTest, OpeningSwapsTheBannerForTheRectangleAndShowsTheStoredVolumes) {
    open(0.3f, 0.6f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"HideBanner", "ShowRectangle", "HideBanner", "ShowInterstitial"}));
    EXPECT_FLOAT_EQ(slider("soundSlider"), 0.3f);
    EXPECT_FLOAT_EQ(slider("musicSlider"), 0.6f);
    EXPECT_FLOAT_EQ(bar("imageSoundProgress"), 0.3f);
    EXPECT_FLOAT_EQ(bar("imageMusicProgress"), 0.6f);
    EXPECT_TRUE(active("TopBar/buttonBack"));
    recorder->calls.clear();
    press("Settings/Box/Button_CloseClicked");
    EXPECT_EQ(current(), OrvScreenName::Main);
    // The panel's own hide, then the main panel's show.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"HideRectangle", "HideRectangle", "ShowBanner", "HideRectangle",
                                                          "ShowBanner", "HideRectangle"}));
}

TEST_F(SettingsTest, PlusAndMinusStepByATenthAndStopAtTheEnds) {
    struct Case {
        const char* button;
        float sound, music;  // stored before
        float soundAfter, musicAfter;
    };
    const Case cases[] = {
        {"Button_SoundClicked_Negtive", 0.0f, 0.5f, 0.0f, 0.5f},
        {"Button_SoundClicked_Plus", 1.0f, 0.5f, 1.0f, 0.5f},
        {"Button_MusicClicked_Negtive", 0.5f, 0.0f, 0.5f, 0.0f},
        {"Button_MusicClicked_Plus", 0.5f, 1.0f, 0.5f, 1.0f},
        {"Button_SoundClicked_Plus", 0.5f, 0.5f, 0.6f, 0.5f},
        {"Button_MusicClicked_Negtive", 0.5f, 0.5f, 0.5f, 0.4f},
        {"Button_SoundClicked_Plus", 0.95f, 0.5f, 1.0f, 0.5f},
    };
    // Each row starts from its own stored pair, so steps do not add up from row to row. The volume
    // that is not pressed must stay as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.sound) + "/" + std::to_string(c.music));
        open(c.sound, c.music);
        const int haptics = mediumImpacts();
        press(std::string("Settings/Box/page_Game/") + c.button);
        // For example 0.5 + 0.1 gives 0.6, while 0.95 + 0.1 would be 1.05 and is held at 1.0. The
        // tolerance is there because a tenth has no exact float value.
        EXPECT_NEAR(sound(), c.soundAfter, 1e-5);
        EXPECT_NEAR(music(), c.musicAfter, 1e-5);
        EXPECT_NEAR(slider("soundSlider"), c.soundAfter, 1e-5);
        EXPECT_NEAR(slider("musicSlider"), c.musicAfter, 1e-5);
        EXPECT_NEAR(bar("imageSoundProgress"), c.soundAfter, 1e-5);
        EXPECT_NEAR(bar("imageMusicProgress"), c.musicAfter, 1e-5);
        // The click vibrates even at an end of the range, where the volume does not move.
        EXPECT_EQ(mediumImpacts(), haptics + 1);
    }
}

TEST_F(SettingsTest, MovingASliderStoresTheVolumeAndMovesItsBar) {
    open(1.0f, 1.0f);
    // The volume follows the slide itself, with no release needed, and reaches the playing music
    // source too.
    find("Settings/Box/page_Game/musicSlider")->get<sr::Slider>()->slideTo(0.25f);
    EXPECT_FLOAT_EQ(music(), 0.25f);
    EXPECT_FLOAT_EQ(bar("imageMusicProgress"), 0.25f);
    EXPECT_FLOAT_EQ(OrvMusicManager::Instance->audioSource->volume(), 0.25f);
    find("Settings/Box/page_Game/soundSlider")->get<sr::Slider>()->slideTo(0.75f);
    EXPECT_FLOAT_EQ(sound(), 0.75f);
    EXPECT_FLOAT_EQ(bar("imageSoundProgress"), 0.75f);
}

TEST_F(SettingsTest, VibrationOnTogglesAndOffSwitchesOffWithTheClickFollowingTheNewSwitch) {
    open(1, 1);
    ASSERT_TRUE(OrvVibrationsManager::Instance->IsVibrationEnabled());
    struct Step {
        const char* button;
        bool enabledAfter;
        int impactsAdded;  // the click's own impact honours the new switch
    };
    // The steps build on each other. From enabled, the on button switches off, then on again; the
    // off button switches off and, pressed once more, leaves it off. Only the step that ends
    // enabled adds an impact.
    for (const Step& s : {Step{"Button_VibrationOnClicked", false, 0}, Step{"Button_VibrationOnClicked", true, 1},
                          Step{"Button_VibrationOffClicked", false, 0}, Step{"Button_VibrationOffClicked", false, 0}}) {
        SCOPED_TRACE(s.button);
        const int before = mediumImpacts();
        press(std::string("Settings/Box/page_Game/") + s.button);
        EXPECT_EQ(OrvVibrationsManager::Instance->IsVibrationEnabled(), s.enabledAfter);
        EXPECT_EQ(mediumImpacts(), before + s.impactsAdded);
    }
}

TEST_F(SettingsTest, PrivacyAndMoreGamesOpenTheirAddresses) {
    open(1, 1);
    press("Settings/Box/Button_PrivacyClicked");
    // Opening the privacy address does not count as accepting it.
    EXPECT_FALSE(AppDataManager::Instance->isPrivacyAccept);
    press("Settings/Box/Button_MoreGameClicked");
    const auto& opened = sr::Application::openedAddresses();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].address.find("privacy"), std::string::npos);
    // A search that may only match at position 0 tests for a prefix.
    EXPECT_EQ(opened[1].address.rfind("https://", 0), 0u);
    EXPECT_EQ(current(), OrvScreenName::Settings) << "the panel stays while the browser opens";
}

// A hand-edited save: volumes outside 0..1, a NaN and a text value.
TEST_F(SettingsTest, AStoredVolumeOutOfRangeOrNotANumberReadsWithinRangeAndKeepsTheSave) {
    struct Case {
        const char* what;
        // The seeds are plain function pointers, so the lambdas in the table cannot capture
        // anything.
        void (*seed)(sr::StoredSettings&);
        float reads;
    };
    const Case cases[] = {
        {"above one", [](sr::StoredSettings& s) { s.setFloat("SOUND_VOLUME", 7.5f); }, 1.0f},
        {"below zero", [](sr::StoredSettings& s) { s.setFloat("SOUND_VOLUME", -2.0f); }, 0.0f},
        {"NaN", [](sr::StoredSettings& s) { s.setFloat("SOUND_VOLUME", std::numeric_limits<float>::quiet_NaN()); }, 1.0f},
        {"text", [](sr::StoredSettings& s) { s.setString("SOUND_VOLUME", "loud"); }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = sr::StoredSettings::inMemory();
        // The current store is held by pointer and must be set to the new object before the scene
        // reads it.
        sr::StoredSettings::setCurrent(store.get());
        c.seed(*store);
        startScene("MainMenu");
        // 7.5 reads as 1 and -2 as 0, the nearer end in each case; NaN and text have no nearer end
        // and read as 1.
        EXPECT_FLOAT_EQ(sound(), c.reads);
        press("Main/Button_SettingClicked");
        EXPECT_FLOAT_EQ(slider("soundSlider"), c.reads);
        EXPECT_TRUE(store->hasKey("SOUND_VOLUME")) << "what exists stays";
    }
    // This looks at the store of the last row, so the text case has to stay last in the table.
    EXPECT_EQ(store->getString("SOUND_VOLUME", ""), "loud");
}

}  // namespace
}  // namespace menu_test

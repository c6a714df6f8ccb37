/*
 * Builds the settings dialog: two tabs at the top, a game page and a desktop page sharing the
 * space below, and a bottom row of buttons. The game page is laid out here, with two volume rows
 * from one helper and a vibration row; the desktop page is filled by buildDesktopSettingsPage.
 * Presses and slider moves go to Screen_Settings, which also receives the pages, sliders and bars
 * through its fields.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Screens/Settings/Screen_Settings.h"
#include "game/scenes/catalogue/StoreAddresses.h"
#include "game/Screens/Menu/MenuActionButton.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {
namespace {

using namespace uikit;

// The plus and the minus handler both receive this same positive step; the direction lies in which
// method is called.
constexpr float kVolumeStep = 0.1f;

// One volume row: caption, minus, slider with its bar, plus.
struct VolumeRow {
    // Both point to components created under the page; buildSettingsPanel stores them in the
    // screen's fields.
    sr::Slider* slider;
    sr::Image* bar;
};

// Lays out one row at height y of the page. kind becomes part of the object names, as in
// Button_SoundClicked_Plus, and picks the slider's name, where anything but "Sound" gives
// musicSlider. plus and minus have the same type, so a swapped pair would still compile: plus
// comes first.
VolumeRow volumeRow(sr::SceneObject* box, const char* kind, const char* caption, float y, Screen_Settings* screen,
                    void (Screen_Settings::*plus)(float), void (Screen_Settings::*minus)(float), void (Screen_Settings::*moved)()) {
    const std::string k(kind);
    label(k + "Caption", box, at({0, 0}, {60, y}, {260, 90}), caption, 42, kText, sr::TextAlign::Left, true);
    button("Button_" + k + "Clicked_Negtive", box, at({0, 0}, {330, y}, {90, 90}), "-", kAccent, "", 60)
        ->addListener(call(screen, minus, kVolumeStep));
    // The bar under the slider shows the level; the slider's handle moves it.
    sr::Image* bar = image("image" + k + "Progress", box, at({0, 0}, {450, y + 30}, {560, 30}), kGold, "", 15);
    // The bar shares the slider's left edge, 450, and width, 560; being 30 high and 30 down, it is
    // centred in the 90 high row.
    bar->fill = sr::FillDirection::LeftToRight;
    sr::SceneObject* sliderObject = sr::SceneObject::create(k == "Sound" ? "soundSlider" : "musicSlider", box);
    auto* slider = sliderObject->add<sr::Slider>(0.0f, 1.0f, 1.0f);
    slider->layout = at({0, 0}, {450, y}, {560, 90});
    // The slider passes a float to its listener, but the screen's method takes no argument, so
    // this wrapper drops it.
    slider->addListener([cb = call(screen, moved)](float) { cb(); });
    button("Button_" + k + "Clicked_Plus", box, at({0, 0}, {1040, y}, {90, 90}), "+", kAccent, "", 60)
        ->addListener(call(screen, plus, kVolumeStep));
    return {slider, bar};
}

}  // namespace

void buildSettingsPanel(sr::SceneObject* canvas) {
    const auto [p, screen] = screenPanel<Screen_Settings>(canvas, OrvScreenName::Settings, true);
    screen->privacyPolicyAddress = addresses::kPrivacyPolicy;
    screen->storeSearchAddress = addresses::kStoreSearch;
    sr::SceneObject* frame = dialog(p, {1500, 920}, "SETTINGS");
    button("Button_GamePageClicked", frame, at({0.5f, 0}, {-170, 130}, {300, 70}), "GAME", kAccent, "", 32)
        ->addListener(call(screen, &Screen_Settings::Button_GamePageClicked));
    button("Button_DesktopPageClicked", frame, at({0.5f, 0}, {170, 130}, {300, 70}), "DESKTOP", kAccent, "", 32)
        ->addListener(call(screen, &Screen_Settings::Button_DesktopPageClicked));
    // The pages share the space between the tabs and the bottom row.
    auto page = [frame](const char* name) {
        sr::SceneObject* o = sr::SceneObject::create(name, frame);
        // Stretched over the frame but 340 shorter and moved down 30: in a frame 920 high the page
        // is 580 high and starts at 170 + 30 = 200, just where the tabs end.
        o->add<sr::Widget>()->layout = sr::RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 30}, {0, -340}};
        return o;
    };
    sr::SceneObject* box = page("page_Game");
    screen->page_Game = box;
    sr::SceneObject* desktop = page("page_Desktop");
    screen->page_Desktop = desktop;
    buildDesktopSettingsPage(desktop);
    // The dialog starts on the game page; the desktop page is filled first and then switched off.
    desktop->setActive(false);

    const VolumeRow sound = volumeRow(box, "Sound", "EFFECTS", 30, screen, &Screen_Settings::Button_SoundClicked_Plus,
                                      &Screen_Settings::Button_SoundClicked_Negtive, &Screen_Settings::SetValueOfSound);
    const VolumeRow music = volumeRow(box, "Music", "MUSIC", 160, screen, &Screen_Settings::Button_MusicClicked_Plus,
                                      &Screen_Settings::Button_MusicClicked_Negtive, &Screen_Settings::SetValueOfMusic);
    // Filled only after volumeRow has attached the listeners, so a callback fired while a row is
    // being built would find these fields not yet set.
    screen->soundSlider = sound.slider;
    screen->imageSoundProgress = sound.bar;
    screen->musicSlider = music.slider;
    screen->imageMusicProgress = music.bar;

    // Keeps the volume rows' spacing of 130 (30, 160, 290) and their columns, caption at 60 and
    // first button at 330.
    label("VibrationCaption", box, at({0, 0}, {60, 290}, {260, 90}), "VIBRATION", 42, kText, sr::TextAlign::Left, true);
    button("Button_VibrationOnClicked", box, at({0, 0}, {330, 290}, {300, 90}), "ON / OFF", kGreen, "", 36)
        ->addListener(call(screen, &Screen_Settings::Button_VibrationOnClicked));
    button("Button_VibrationOffClicked", box, at({0, 0}, {660, 290}, {200, 90}), "OFF", kButton, "", 36)
        ->addListener(call(screen, &Screen_Settings::Button_VibrationOffClicked));

    // The bottom row hangs from the frame, not from a page, so it stays when the pages change.
    button("Button_PrivacyClicked", frame, at({0.5f, 1}, {-400, -50}, {340, 100}), "PRIVACY", kButton, "", 36)
        ->addListener(call(screen, &Screen_Settings::Button_PrivacyClicked));
    sr::Button* moreGames = button("Button_MoreGameClicked", frame, at({0.5f, 1}, {0, -50}, {340, 100}), "MORE GAMES", kButton, "", 36);
    moreGames->addListener(call(screen, &Screen_Settings::Button_MoreGameClicked));
    MenuActionButton::mark(moreGames->object(), MenuActionButton::Action::MoreGames, MenuActionButton::Place::Panel);
    button("Button_CloseClicked", frame, at({0.5f, 1}, {400, -50}, {340, 100}), "CLOSE", kAccent, "", 36)
        ->addListener(call(screen, &Screen_Settings::Button_CloseClicked));
}

}  // namespace game::panels

#include "engine/core/PortableMath.h"
#include "game/scenes/panels/GameplayPanels.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiScreen.h"
#include "game/Screens/Hud/CoinAnimation.h"
#include "game/Screens/Hud/FirstStepsHint.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Hud/UsePrompt.h"
#include "game/Showroom/GameManager.h"
#include "game/scenes/catalogue/SoundTable.h"
#include "game/Common/TouchOnly.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using sr::PortableMath;
namespace {

using namespace uikit;

// The context buttons that the zones offer sit bottom right, where a thumb finds them.
const glm::vec2 kContextSpot{-50, -250};
const glm::vec2 kContextSize{420, 120};

sr::Button* contextButton(const char* name, sr::SceneObject* hud, const std::string& caption, glm::vec4 color, glm::vec2 spot = kContextSpot) {
    sr::Button* b = button(name, hud, at({1, 1}, spot, kContextSize), caption, color);
    b->object()->setActive(false);
    return b;
}

// Coins burst out around the middle of the view and fly into the balance.
void buildCoinBurst(sr::SceneObject* hud, Screen_GameplayHUD& screen) {
    sr::Image* layer = image("image_CashPrefabParent", hud, sr::RectLayout::stretch(), {1, 1, 1, 0});
    screen.image_CashPrefabParent = layer;
    for (int i = 0; i < screen.totalInstantiatedCash; ++i) {
        // A loose spiral, so that consecutive coins start apart.
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 90.0f + 14.0f * static_cast<float>(i);
        sr::SceneObject* point = sr::SceneObject::create("transform_cashList" + std::to_string(i), layer->object());
        point->add<sr::Widget>()->layout =
            at({0.5f, 0.5f}, {radius * PortableMath::cos(angle), radius * PortableMath::sin(angle) * 0.6f},
               {8, 8});
        screen.transform_cashList.emplace_back(point);
    }
    screen.image_CashPrefab = sr::Template([] {
        sr::SceneObject* coin = sr::SceneObject::create("Coin");
        auto* picture = coin->add<sr::Image>("coin", kGold);
        picture->layout = at({0.5f, 0.5f}, {0, 0}, {72, 72});
        picture->cornerRadius = 36;
        coin->add<CoinAnimation>()->easeType = sr::Ease::InOutCubic;
        return coin;
    });
}

}  // namespace

void buildHudPanel(sr::SceneObject* canvasObject, GameManager& gm) {
    // Opened by the first panel, the welcome, which passes straight on once it has been seen.
    sr::SceneObject* hud = panel(canvasObject, OrvScreenName::Hud, true, false);
    auto* screen = hud->add<Screen_GameplayHUD>();

    // The balance, top right and large; the pause button opposite, top left.
    sr::Image* coins = image("CoinPanel", hud, at({1, 0}, {-30, 30}, {520, 120}), kPanel, "", 28);
    image("CoinIcon", coins->object(), at({0, 0.5f}, {24, 0}, {76, 76}), kGold, "coin", 38);
    // The label box hugs the digits, so the balance stands out against the panel.
    screen->text_totalCash = label("text_totalCash", coins->object(), at({1, 0.5f}, {-28, 0}, {300, 76}), "0", 72, kText,
                                   sr::TextAlign::Right, true);
    screen->text_totalCash->outline.on = true;
    screen->text_totalCash->outline.color = {0, 0, 0, 0.6f};

    const sr::Ref<Screen_GameplayHUD> self(screen);
    auto handler = [self](void (Screen_GameplayHUD::*method)()) {
        return [self, method] {
            if (auto* s = self.get()) (s->*method)();
        };
    };
    sr::Button* pause = button("Button_PauseClicked", hud, at({0, 0}, {30, 30}, {120, 120}), "II", kButton, "pause", 52);
    pause->addListener(handler(&Screen_GameplayHUD::Button_PauseClicked));
    // Free coins next to the balance they add to; the timed bonus under the pause button. The
    // strip under the balance stays clear, so the count reads against the view.
    sr::Button* watchAd = button("Button_WatchAd", hud, at({1, 0}, {-570, 30}, {400, 120}),
                                 "WATCH AD +" + amount(Screen_GameplayHUD::kWatchAdReward), kAccent, "video", 36);
    watchAd->addListener(handler(&Screen_GameplayHUD::Button_WatchAd));
    gm.button_BonusVideoAd = button("button_BonusVideoAd", hud, at({0, 0}, {30, 170}, {420, 100}), "BONUS +" + amount(Screen_GameplayHUD::kBonusAdReward), kGold, "video", 36);
    gm.button_BonusVideoAd->addListener(handler(&Screen_GameplayHUD::Button_BonusWatchAd));
    gm.button_BonusVideoAd->object()->setActive(false);
    // The ramps' price signs come down below the top row rather than hide behind it.
    for (sr::Widget* top : std::initializer_list<sr::Widget*>{coins, pause, watchAd, gm.button_BonusVideoAd.get()})
        sr::UiScreen::keepWorldLabelsBelow(top);

    // Low in the view: from the forecourt the top of the view holds the showroom's name.
    gm.instructionText = label("instructionText", hud, at({0.5f, 1}, {0, -320}, {760, 70}), "", 38, kText, sr::TextAlign::Center, true);
    gm.instructionText->outline.on = true;
    // The typing sound of the level instructions plays from the label while it types.
    auto* typing = gm.instructionText->object()->add<sr::AudioSource>();
    typing->setClip(sounds::click(2));
    typing->setLoop(true);
    typing->setVolume(0.35f);

    gm.image_Pointer = image("image_Pointer", hud, at({0.5f, 0.5f}, {0, 0}, {16, 16}), {1, 1, 1, 0.9f}, "", 8);
    gm.image_Pointer->object()->setActive(false);

    // The first start's hint row, under the instruction, with its close button.
    sr::Image* firstStepsRow = image("FirstStepsHint", hud, at({0.5f, 1}, {0, -215}, {760, 90}), kPanel, "", 24);
    auto* firstSteps = firstStepsRow->object()->add<FirstStepsHint>();
    label("Text", firstStepsRow->object(), at({0, 0.5f}, {24, 0}, {620, 80}), "Buy the showroom at the FOR SALE sign, then open its door",
          30, kText, sr::TextAlign::Left, true);
    button("Button_CloseFirstStepsHint", firstStepsRow->object(), at({1, 0.5f}, {-10, 0}, {90, 70}), "X", kButton, "", 34)
        ->addListener(call(firstSteps, &FirstStepsHint::Button_CloseClicked));

    // Above the crosshair, clear of the pick-up it names, while one is in reach; the pick-up
    // lights up white.
    auto* prompt = hud->add<UsePrompt>();
    prompt->text_UsePrompt = label("text_UsePrompt", hud, at({0.5f, 0.5f}, {0, -130}, {600, 70}), "", 44, kText, sr::TextAlign::Center, true);
    prompt->text_UsePrompt->outline.on = true;
    prompt->text_UsePrompt->object()->setActive(false);
    auto outline = sr::Material::make("use.outline", glm::vec4(1, 1, 1, 0.35f), true);
    outline->emission = {1, 1, 1};
    outline->emissionStrength = 0.8f;
    prompt->outlineMaterial = outline;

    // The joystick's base, bottom left.
    sr::Image* stick = image("JoystickBase", hud, at({0, 1}, {80, -80}, {260, 260}), {1, 1, 1, 0.14f}, "joystick", 130);
    image("JoystickKnob", stick->object(), at({0.5f, 0.5f}, {0, 0}, {110, 110}), {1, 1, 1, 0.32f}, "", 55);
    hud->add<TouchOnly>()->control = stick->object();

    gm.button_Open_Close_ShowRoom = contextButton("button_Open_Close_ShowRoom", hud, "OPEN DOOR", kAccent);
    gm.button_PurchaseShowRoom = contextButton("button_PurchaseShowRoom", hud, "BUY SHOWROOM", kGreen);
    gm.button_PurchaseShowRoom->addListener(handler(&Screen_GameplayHUD::Button_PurchaseShowRoomClicked));
    gm.button_PurchaseVehicle = contextButton("button_PurchaseVehicle", hud, "BUY VEHICLE", kGreen);
    gm.button_EditVehiclePrice = contextButton("button_EditVehiclePrice", hud, "EDIT PRICE", kAccent);
    gm.button_UpgradeShowRoom = contextButton("button_UpgradeShowRoom", hud, "UPGRADE " + amount(50000), kGold, {-50, -390});
    gm.button_ShowHandRamp = contextButton("button_ShowHandRamp", hud, "PLACE RAMP", kAccent, {-50, -110});

    // Offers and placement, bottom centre.
    gm.button_OfferAccept = button("button_OfferAccept", hud, at({0.5f, 1}, {-230, -60}, {420, 120}), "ACCEPT", kGreen);
    gm.button_OfferReject = button("button_OfferReject", hud, at({0.5f, 1}, {230, -60}, {420, 120}), "REJECT", kRed);
    gm.button_OfferAccept->addListener(handler(&Screen_GameplayHUD::Button_OfferAccept));
    gm.button_OfferReject->addListener(handler(&Screen_GameplayHUD::Button_OfferReject));
    gm.button_HandRamp_Ok = button("button_HandRamp_Ok", hud, at({0.5f, 1}, {-230, -200}, {420, 120}), "PLACE HERE " + amount(2000), kGreen, "", 36);
    gm.button_HandRamp_Cancel = button("button_HandRamp_Cancel", hud, at({0.5f, 1}, {230, -200}, {420, 120}), "CANCEL", kRed);
    gm.button_ShowHandRamp->addListener(handler(&Screen_GameplayHUD::Button_ShowHandRamp));
    gm.button_HandRamp_Ok->addListener(handler(&Screen_GameplayHUD::Button_Ramp_Ok));
    gm.button_HandRamp_Cancel->addListener(handler(&Screen_GameplayHUD::Button_Ramp_Cancel));
    for (sr::Button* b : {gm.button_OfferAccept.get(), gm.button_OfferReject.get(), gm.button_HandRamp_Ok.get(), gm.button_HandRamp_Cancel.get()})
        b->object()->setActive(false);

    // Turning the vehicle: arrows either side of the view.
    sr::SceneObject* rotators = sr::SceneObject::create("vehicleRotatorButtons", hud);
    rotators->add<sr::Widget>()->layout = sr::RectLayout::stretch();
    gm.vehicleRotatorButtons = rotators;
    // The arrow picture is the whole face: no caption over it. Inside the column of the
    // context buttons, which show at the same ramp.
    gm.button_Rotate_Neg = button("button_Rotate_Neg", rotators, at({0.5f, 0.5f}, {-400, 140}, {130, 130}), "", kButton, "arrow_left");
    gm.button_Rotate_Pos = button("button_Rotate_Pos", rotators, at({0.5f, 0.5f}, {400, 140}, {130, 130}), "", kButton, "arrow_right");
    gm.button_Rotate_Neg->shortcut = sr::KeyAction::RotateLeft;
    gm.button_Rotate_Pos->shortcut = sr::KeyAction::RotateRight;
    gm.button_Rotate_Pos->addListener(handler(&Screen_GameplayHUD::Button_RotateCar_Pos));
    gm.button_Rotate_Neg->addListener(handler(&Screen_GameplayHUD::Button_RotateCar_Neg));
    gm.button_Rotate_Neg->object()->setActive(false);
    gm.button_Rotate_Pos->object()->setActive(false);

    // Hints, each just left of (or above) the button it points at.
    const glm::vec2 hintSize{110, 110};
    gm.tutorial_OpenDoor = hint("tutorial_OpenDoor", hud, at({1, 1}, {-500, -255}, hintSize), "Open the door");
    gm.tutorial_PurchaseShowRoom = hint("tutorial_PurchaseShowRoom", hud, at({1, 1}, {-500, -255}, hintSize), "Buy the showroom");
    gm.tutorial_PurchaseVehicle = hint("tutorial_PurchaseVehicle", hud, at({1, 1}, {-500, -255}, hintSize), "Buy a vehicle");
    gm.tutorial_EditVehicle = hint("tutorial_EditVehicle", hud, at({1, 1}, {-500, -255}, hintSize), "Change the price");
    gm.tutorial_RampShow = hint("tutorial_RampShow", hud, at({1, 1}, {-500, -115}, hintSize), "Place a ramp");
    gm.tutorial_RampOk = hint("tutorial_RampOk", hud, at({0.5f, 1}, {-230, -360}, hintSize), "Place it here");

    gm.image_dragJoyeStick = hint("image_dragJoyeStick", hud, at({0, 1}, {155, -370}, hintSize), "Drag to walk");
    gm.image_dragHand = hint("image_dragHand", hud, at({0.5f, 0.5f}, {320, 0}, {160, 160}), "Swipe to look around");

    buildCoinBurst(hud, *screen);

    // Over everything while an interstitial is being fetched.
    gm.image_AdLoading = image("image_AdLoading", hud, sr::RectLayout::window(), {0, 0, 0, 0.75f});
    label("Text", gm.image_AdLoading->object(), at({0.5f, 0.5f}, {0, 0}, {800, 100}), "Loading ad...", 52, kText, sr::TextAlign::Center, true);
    gm.image_AdLoading->object()->setActive(false);
}

}  // namespace game::panels

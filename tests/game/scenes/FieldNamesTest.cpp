// Every scene object that a field refers to carries the field's name (an element of a list field
// carries the field's name and its position), so play scripts, state dumps and tests find it by
// the name the code gives it. The table lists every configured scene-reference field; a field
// that points at a component of its own object, or at state set while playing, is left out.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"
#include "engine/render/Camera.h"
#include "engine/anim/AnimationController.h"
#include "game/GameFixture.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Props/LevelHandler.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Levels/Screen_LevelFailed.h"
#include "game/Screens/Levels/Screen_LevelSelect.h"
#include "game/Screens/Levels/Screen_LevelWin.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Screens/Settings/Screen_DesktopSettings.h"
#include "game/Screens/Settings/Screen_Settings.h"
#include "game/Screens/Trade/Screen_SelectVehicle.h"
#include "game/Screens/Trade/Screen_SetVehiclePrice.h"
#include "game/Screens/Tutorial/Screen_GirlBigPanel.h"
#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"
#include "game/Screens/Tutorial/Screen_SmallGirlPanel.h"
#include "game/Screens/Tutorial/Screen_SmallGirl_InfoPanel.h"
#include "game/Screens/Utility/Screen_PrivacyPolicy.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/Showroom/DisabledOtherObject.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "engine/fps/FirstPersonInput.h"

namespace game_test {
namespace {

// A plain object reference is returned as it is, while the template below goes through a component
// to the object that holds it. For a Ref to a SceneObject both overloads fit, and the non-template
// one wins. All the objectOf and listOf overloads must be declared above the code that calls them:
// their arguments are sr and std types, so argument-dependent lookup would not find one declared
// later in this namespace.
sr::SceneObject* objectOf(const sr::Ref<sr::SceneObject>& r) { return r.get(); }
template <class T>
sr::SceneObject* objectOf(const sr::Ref<T>& r) {
    // An empty reference becomes a null pointer instead of being dereferenced; the test skips such
    // entries.
    return r ? r->object() : nullptr;
}
template <class T>
std::vector<sr::SceneObject*> listOf(const sr::Ref<T>& r) {
    // A single field becomes a list of one, so single and list fields go through the same loop in
    // the test.
    return {objectOf(r)};
}
template <class T>
std::vector<sr::SceneObject*> listOf(const std::vector<sr::Ref<T>>& refs) {
    std::vector<sr::SceneObject*> out;
    // Empty references are pushed as nulls, not dropped, because the position in this list is the
    // number expected in the name. If element 1 of three is empty, the last one must still be
    // checked as number 2.
    for (const auto& r : refs) out.push_back(objectOf(r));
    return out;
}

// What one field of every live component of its class refers to.
struct FieldCase {
    const char* scene;
    const char* field;  // "Class.field"
    const char* name;   // the name its object carries: the field's own, unless a rule says otherwise
    bool list;          // a list field: its elements are named name + position
    // Called inside the test, not when the table is built: the table is a namespace-scope
    // constant, filled before a test has started a scene. The outer list has one entry for each
    // component found, the inner one holds the objects that component's field refers to.
    std::function<std::vector<std::vector<sr::SceneObject*>>()> refs;
};

// C cannot be deduced, so the macros spell it out; Get is deduced from the lambda. Whether the
// field is read as one reference or as a list is settled by its type, through the listOf
// overloads.
template <class C, class Get>
std::function<std::vector<std::vector<sr::SceneObject*>>()> eachOf(Get get) {
    // The getter is captured by value, as the returned function outlives this call.
    return [get] {
        std::vector<std::vector<sr::SceneObject*>> out;
        for (C* c : sr::Scene::current().componentsOfType<C>()) out.push_back(listOf(get(*c)));
        return out;
    };
}

// The strings are joined by the preprocessor, so TopBar and text_coins give the label
// "TopBar.text_coins" and the expected name "text_coins". Since the field is also used as code, a
// renamed field stops the build until its row follows. The const auto& return type hands back the
// field itself; a plain auto return would copy it, whole vectors included.
#define ONE(scene, C, f) FieldCase{scene, #C "." #f, #f, false, eachOf<C>([](C& c) -> const auto& { return c.f; })}
// The flag changes only the expected name, not how the field is read. A vector field listed with
// ONE would still compile, but each of its elements would then be expected to carry the bare name
// without a number.
#define EACH(scene, C, f) FieldCase{scene, #C "." #f, #f, true, eachOf<C>([](C& c) -> const auto& { return c.f; })}
// A field whose object carries a name that a rule of the game gives it instead.
#define NAMED(scene, C, f, name) FieldCase{scene, #C "." #f, name, false, eachOf<C>([](C& c) -> const auto& { return c.f; })}
// The given name still gets the position added: entries with "Button_SelectVehicleClicked" expects
// Button_SelectVehicleClicked0, then Button_SelectVehicleClicked1, and so on.
#define EACH_NAMED(scene, C, f, name) FieldCase{scene, #C "." #f, name, true, eachOf<C>([](C& c) -> const auto& { return c.f; })}

// These must spell the same names as the values the suite is instantiated with. A row whose scene
// matches neither value is skipped in both runs, without a failure.
const char* const kMenu = "MainMenu";
const char* const kPlay = "GamePlay";

// A class that is present in both scenes needs a row for each, as TopBar has, because a row is
// checked only in its own scene. The order of the rows does not affect the result, only the order
// of the reports.
const FieldCase kFields[] = {
    ONE(kMenu, TopBar, text_coins),
    ONE(kMenu, TopBar, buttonBack),
    ONE(kMenu, TopBar, text_topBarTitle),
    ONE(kMenu, TopBar, text_freeCurrencyReward),
    ONE(kMenu, TopBar, Image_AvatarButton),
    ONE(kMenu, Screen_Settings, musicSlider),
    ONE(kMenu, Screen_Settings, soundSlider),
    ONE(kMenu, Screen_Settings, imageMusicProgress),
    ONE(kMenu, Screen_Settings, imageSoundProgress),
    ONE(kMenu, Screen_Settings, page_Game),
    ONE(kMenu, Screen_Settings, page_Desktop),
    ONE(kMenu, Screen_DesktopSettings, text_WindowMode),
    ONE(kMenu, Screen_DesktopSettings, text_Resolution),
    ONE(kMenu, Screen_DesktopSettings, text_VSync),
    ONE(kMenu, Screen_DesktopSettings, uiScaleSlider),
    ONE(kMenu, Screen_DesktopSettings, text_UiScale),
    ONE(kMenu, Screen_DesktopSettings, sensitivitySlider),
    ONE(kMenu, Screen_DesktopSettings, text_Sensitivity),
    ONE(kMenu, Screen_DesktopSettings, text_InvertLook),
    ONE(kMenu, Screen_DesktopSettings, text_Graphics),
    EACH(kMenu, Screen_DesktopSettings, text_Bindings),
    ONE(kMenu, Screen_DesktopSettings, text_KeyPrompt),
    ONE(kMenu, Screen_PrivacyPolicy, button_Accept),
    ONE(kMenu, Screen_PrivacyPolicy, button_Close),
    EACH(kMenu, Screen_RatingPopUp, stars),
    ONE(kMenu, Screen_LevelSelect, text_levelsCategory),
    ONE(kMenu, Screen_LevelSelect, text_unlockedLevel),
    ONE(kMenu, Screen_LevelSelect, image_bg),

    ONE(kPlay, TopBar, text_coins),
    ONE(kPlay, TopBar, buttonBack),
    ONE(kPlay, TopBar, Image_AvatarButton),
    ONE(kPlay, GameManager, envirment),
    ONE(kPlay, GameManager, firstClientPosition),
    ONE(kPlay, GameManager, fpsMain),
    ONE(kPlay, GameManager, fpsPlayer),
    ONE(kPlay, GameManager, fpsMainCamera),
    EACH(kPlay, GameManager, clientDestinationPoint),
    ONE(kPlay, GameManager, trigger_DoorOpen),
    ONE(kPlay, GameManager, handvehicleRamp),
    ONE(kPlay, GameManager, handVehicleRamp_Trigger),
    ONE(kPlay, GameManager, cenfitiParticle),
    ONE(kPlay, GameManager, showRoomPurchase),
    ONE(kPlay, GameManager, dummyRamp),
    ONE(kPlay, GameManager, trigger_UpgradeShowroom),
    ONE(kPlay, GameManager, vehicleRotatorButtons),
    ONE(kPlay, GameManager, animator_MainDoor),
    ONE(kPlay, GameManager, camera_ClientView1),
    ONE(kPlay, GameManager, camera_ClientView2),
    ONE(kPlay, GameManager, instructionText),
    ONE(kPlay, GameManager, text_ShowRoomPurchaseText),
    ONE(kPlay, GameManager, image_Pointer),
    ONE(kPlay, GameManager, image_dragHand),
    ONE(kPlay, GameManager, image_dragJoyeStick),
    ONE(kPlay, GameManager, image_AdLoading),
    ONE(kPlay, GameManager, button_Open_Close_ShowRoom),
    ONE(kPlay, GameManager, button_PurchaseShowRoom),
    ONE(kPlay, GameManager, button_ShowHandRamp),
    ONE(kPlay, GameManager, button_HandRamp_Ok),
    ONE(kPlay, GameManager, button_HandRamp_Cancel),
    ONE(kPlay, GameManager, button_PurchaseVehicle),
    ONE(kPlay, GameManager, button_EditVehiclePrice),
    ONE(kPlay, GameManager, button_OfferAccept),
    ONE(kPlay, GameManager, button_OfferReject),
    ONE(kPlay, GameManager, button_Rotate_Pos),
    ONE(kPlay, GameManager, button_Rotate_Neg),
    ONE(kPlay, GameManager, button_UpgradeShowRoom),
    ONE(kPlay, GameManager, button_BonusVideoAd),
    ONE(kPlay, GameManager, text_ShowRoomName),
    ONE(kPlay, GameManager, tutorial_RampOk),
    ONE(kPlay, GameManager, tutorial_RampShow),
    ONE(kPlay, GameManager, tutorial_OpenDoor),
    ONE(kPlay, GameManager, tutorial_PurchaseShowRoom),
    ONE(kPlay, GameManager, tutorial_PurchaseVehicle),
    ONE(kPlay, GameManager, tutorial_EditVehicle),
    ONE(kPlay, GameManager, RampPos),
    ONE(kPlay, RampHandler, text_VehicleSalePrice),
    ONE(kPlay, RampHandler, text_VehicleOffer),
    ONE(kPlay, RampHandler, sprite_Offer),
    ONE(kPlay, RampHandler, particle_VehicleSold),
    ONE(kPlay, RampHandler, particle_OnOffer),
    ONE(kPlay, RampHandler, particle_Standup),
    NAMED(kPlay, RampHandler, rampVehicleHandler, "Vehicles"),  // the child every ramp has by that name
    ONE(kPlay, RampHandler, interactableItems),
    ONE(kPlay, RampHandler, gameobject_Vehicle),
    ONE(kPlay, RampHandler, instructionArrows),
    ONE(kPlay, RampHandler, clientPostion),
    ONE(kPlay, RampHandler, clientViewCameraPosition),
    ONE(kPlay, RampHandler, playerPosition),
    ONE(kPlay, InteractableItems, rampArrow),
    ONE(kPlay, DisabledOtherObject, disabledObject),
    ONE(kPlay, DisabledOtherObject, disableObject2),
    // The look control works on the player rig, whose objects the controller's fields name.
    NAMED(kPlay, SmoothMouseLook, InputComponent, "fpsPlayer"),
    NAMED(kPlay, SmoothMouseLook, playerObj, "fpsPlayer"),
    NAMED(kPlay, SmoothMouseLook, myTransform, "fpsMainCamera"),
    ONE(kPlay, LevelHandler, playerPosition),
    EACH(kPlay, LevelHandler, footSteps),
    ONE(kPlay, LevelHandler, finsihTrigger),
    ONE(kPlay, Screen_GameplayHUD, text_totalCash),
    EACH(kPlay, Screen_GameplayHUD, transform_cashList),
    ONE(kPlay, Screen_GameplayHUD, image_CashPrefabParent),
    ONE(kPlay, Screen_SetVehiclePrice, input_RetailPrice),
    ONE(kPlay, Screen_SetVehiclePrice, input_SalePrice),
    ONE(kPlay, Screen_SetVehiclePrice, text_Warning),
    ONE(kPlay, Screen_SetVehiclePrice, text_Recommended),
    ONE(kPlay, Screen_SetVehiclePrice, image_GirlBigPanel),
    ONE(kPlay, Screen_SetVehiclePrice, toggle_AutoSale),
    ONE(kPlay, Screen_SetVehiclePrice, text_VehicleName),
    EACH(kPlay, Screen_SelectVehicle, vehiclePrice),
    EACH(kPlay, Screen_SelectVehicle, images_Highlight),
    EACH_NAMED(kPlay, Screen_SelectVehicle, entries, "Button_SelectVehicleClicked"),  // its handler and argument
    EACH(kPlay, Screen_SelectVehicle, tooDear),
    ONE(kPlay, Screen_ShowroomPurchase, input_ShowRoomName),
    ONE(kPlay, Screen_ShowroomPurchase, text_Warning),
    ONE(kPlay, Screen_GirlBigPanel, text_CurrentPanel),
    ONE(kPlay, Screen_SmallGirlPanel, text_Instruction),
    ONE(kPlay, Screen_SmallGirlPanel, image_OfferSign),
    ONE(kPlay, Screen_SmallGirl_InfoPanel, text_Instruction),
    ONE(kPlay, Screen_LevelWin, text_currentLevel),
    ONE(kPlay, Screen_LevelWin, text_bestTime),
    ONE(kPlay, Screen_LevelWin, text_currentTime),
    ONE(kPlay, Screen_LevelWin, text_coinsGained),
    ONE(kPlay, Screen_LevelWin, text_coinsDoubled),
    ONE(kPlay, Screen_LevelWin, text_SavedPerson),
    ONE(kPlay, Screen_LevelWin, buttonNewRecord),
    ONE(kPlay, Screen_LevelWin, buttonDoubleCoins),
    EACH(kPlay, Screen_LevelWin, image_starFill),
    EACH(kPlay, Screen_LevelWin, image_coinsPrefabList),
    EACH(kPlay, Screen_LevelWin, image_coinsPrefabListDouble),
    ONE(kPlay, Screen_LevelFailed, text_levelNumber),
    ONE(kPlay, Screen_LevelFailed, text_bestTime),
    ONE(kPlay, Screen_LevelFailed, text_currentTime),
    ONE(kPlay, Screen_LevelFailed, text_coinsGained),
};

#undef ONE
#undef EACH

// The parameter is the name of the scene to start, so each scene is a test of its own with its own
// fixture.
class FieldNames : public GameTest, public ::testing::WithParamInterface<const char*> {};

// Starts one scene, then walks the table rows for it, compares the name of each referred object
// with the expected one, and reports the mismatches field by field. The checks are EXPECTs, so one
// run shows every field that is wrong.
TEST_P(FieldNames, EveryReferencedObjectCarriesItsFieldsName) {
    const std::string scene = GetParam();
    start(scene);
    // A placed ramp, so the ramp's own fields are looked at too.
    if (scene == kPlay)
        if (GameManager* gm = GameManager::Instance.get()) {
            // Lives until the end of this block, so it covers the instantiation and has ended
            // before the frame below runs.
            sr::BuildScope build;
            gm->rampPrefab.instantiate();
        }
    // The fields are read only after this frame, with the new ramp already in the scene.
    frames(1);
    for (const FieldCase& c : kFields) {
        // The left side is a std::string, so this compares the text, not the pointers.
        if (scene != c.scene) continue;
        const std::string name = c.name;
        const auto owners = c.refs();
        // Without this a class that is gone from the scene would pass, since there would be no
        // objects to compare.
        EXPECT_FALSE(owners.empty()) << c.field << ": nothing in " << scene << " carries the class";
        // Gathers the mismatches of all owners, so a field with several wrong objects gives one
        // failure that lists them all.
        std::string wrong;
        for (const auto& objects : owners)
            for (std::size_t k = 0; k < objects.size(); ++k) {
                // The position starts again at 0 for each owner: two components with the same list
                // field both expect their first element to end in 0.
                const sr::SceneObject* o = objects[k];
                if (!o) continue;  // a field the scene leaves empty names nothing
                // For footSteps at position 2 this gives "footSteps2"; for a single field such as
                // buttonBack the position is ignored and the name stays "buttonBack".
                const std::string expected = c.list ? name + std::to_string(k) : name;
                if (o->name() != expected) wrong += " \"" + o->name() + "\" (not " + expected + ")";
            }
        EXPECT_TRUE(wrong.empty()) << c.field << ":" << wrong;
    }
}

// Makes two tests, ending in /0 for MainMenu and /1 for GamePlay. A further scene needs its name
// here as well as rows in the table.
INSTANTIATE_TEST_SUITE_P(BothScenes, FieldNames, ::testing::Values("MainMenu", "GamePlay"));

}  // namespace
}  // namespace game_test

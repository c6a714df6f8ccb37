/*
 * Builds the dialog that names and buys the showroom: title, price, a name field with a warning
 * line under it, and the BUY and BACK choices. Screen_ShowroomPurchase gets the field, the warning
 * label and the warning's wording, and both buttons call it. The one reaction handled here is
 * clearing the warning while the player types.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"
#include "game/Showroom/GameManager.h"
#include "game/State/ShowroomName.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

void buildShowroomPurchasePanel(sr::SceneObject* canvasObject, const GameManager& gm) {
    using namespace uikit;
    const auto [p, screen] = screenPanel<Screen_ShowroomPurchase>(canvasObject, OrvScreenName::ShowRoom_Purchase, true);
    screen->message_Warnig = "Please give your showroom a name.";
    image("Background", p, sr::RectLayout::window(), kBackdrop);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1000, 620}), kPanel, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    label("Title", box->object(), at({0.5f, 0}, {0, 40}, {900, 90}), "NAME YOUR SHOWROOM", 60, kTitle, sr::TextAlign::Center, true);
    // The text is made once, when the panel is built; nothing here refreshes it if
    // gm.showRoomPrice changes later.
    label("Price", box->object(), at({0.5f, 0}, {0, 140}, {900, 60}), "Price: " + amount(gm.showRoomPrice) + " coins", 38);

    sr::SceneObject* fieldObject = sr::SceneObject::create("input_ShowRoomName", box->object());
    auto* field = fieldObject->add<sr::InputField>();
    field->layout = at({0.5f, 0.5f}, {0, 0}, {760, 100});
    // The limit is ShowroomName's own, so a change to kLongest reaches the field as well.
    field->characterLimit = static_cast<int>(ShowroomName::kLongest);
    field->placeholder = "Showroom name";
    field->fontSize = 44;
    screen->input_ShowRoomName = field;
    // Has to be assigned before the listener below, which copies it when the lambda is created. It
    // sits 10 under the field: the field ends 50 below the middle, this line starts at 60.
    screen->text_Warning = label("text_Warning", box->object(), at({0.5f, 0.5f}, {0, 90}, {900, 60}), "", 34, kRed);
    // The empty-name warning has been read once the player types a name.
    field->addValueChangedListener([warning = screen->text_Warning](const std::string& text) {
        // Emptying the field leaves a warning in place; only a text with something in it clears
        // it.
        if (auto* w = warning.get(); w && !text.empty()) w->text.clear();
    });

    choices(box->object(),
            {"Button_Save_ShowRoomName_Clicked", "BUY", kGreen, call(screen, &Screen_ShowroomPurchase::Button_Save_ShowRoomName_Clicked)},
            {"Button_BackClicked", "BACK", kButton, call(screen, &Screen_ShowroomPurchase::Button_BackClicked)},
            {.size = {380, 110}, .apart = 420});
}

}  // namespace game::panels

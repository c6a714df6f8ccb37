/*
 * Lays out the pricing panel: the vehicle's name, a read-only retail price, a field for the asking
 * price, a recommendation, an automatic sale toggle and a warning line. Each widget whose content
 * can change is stored in the screen component, which the save and back buttons also call. No
 * price is read or checked here; the builder only limits what can be typed.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/Screens/Trade/Screen_SetVehiclePrice.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

namespace {
// Gives both price fields the same font size; what sets them apart, such as read-only or digits
// only, is set by the caller on the returned field.
sr::InputField* field(const std::string& name, sr::SceneObject* parent, const sr::RectLayout& layout) {
    auto* f = sr::SceneObject::create(name, parent)->add<sr::InputField>();
    f->layout = layout;
    f->fontSize = 46;
    return f;
}
}  // namespace

void buildSetVehiclePricePanel(sr::SceneObject* canvasObject, sr::SceneObject* bigPanel) {
    const auto [p, screen] = screenPanel<Screen_SetVehiclePrice>(canvasObject, OrvScreenName::SetVehiclePrice, true);
    const sr::Ref<Screen_SetVehiclePrice> self(screen);
    screen->message_Warnig = "Type an asking price first.";
    // The picture belongs to another panel, so that panel must already hold it when this runs.
    // Without a panel, or without a child of that name, the screen's field is left as it was.
    if (sr::SceneObject* picture = bigPanel ? bigPanel->child("image_GirlBigPanel") : nullptr)
        screen->image_GirlBigPanel = picture->get<sr::Image>();

    image("Background", p, sr::RectLayout::window(), kBackdrop);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1100, 820}), kPanel, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    sr::SceneObject* b = box->object();
    label("Title", b, at({0.5f, 0}, {0, 20}, {1000, 70}), "SET THE PRICE", 52, kTitle, sr::TextAlign::Center, true);
    screen->text_VehicleName = label("text_VehicleName", b, at({0.5f, 0}, {0, 85}, {1000, 56}), "", 42, kText, sr::TextAlign::Center, true);

    label("RetailCaption", b, at({0, 0}, {70, 160}, {420, 70}), "Retail price", 40, kText, sr::TextAlign::Left);
    sr::InputField* retail = field("input_RetailPrice", b, at({1, 0}, {-70, 160}, {460, 80}));
    retail->readOnly = true;
    screen->input_RetailPrice = retail;

    label("SaleCaption", b, at({0, 0}, {70, 270}, {420, 70}), "Your price", 40, kText, sr::TextAlign::Left);
    sr::InputField* sale = field("input_SalePrice", b, at({1, 0}, {-70, 270}, {460, 80}));
    // A 32-bit int has at most ten digits. With a limit of ten, a typed 21474836470 would be cut
    // to 2147483647, which fits and would pass for a price never meant; with twelve, all eleven
    // digits reach the screen.
    sale->contentType = sr::InputField::ContentType::WholeNumber;
    // Room for a number past the int range, which is refused as too high rather than cut.
    sale->characterLimit = 12;
    sale->placeholder = "Asking price";
    screen->input_SalePrice = sale;

    screen->text_Recommended = label("text_Recommended", b, at({0.5f, 0}, {0, 375}, {960, 60}), "", 38, kGreen);

    sr::SceneObject* toggleObject = sr::SceneObject::create("toggle_AutoSale", b);
    auto* toggle = toggleObject->add<sr::Toggle>();
    // The toggle spans 460 to 550 and its caption 470 to 540, so both are centred on 505. The
    // caption starts at 180, 20 past the toggle's right edge (70 + 90).
    toggle->layout = at({0, 0}, {70, 460}, {90, 90});
    screen->toggle_AutoSale = toggle;
    label("AutoSaleCaption", b, at({0, 0}, {180, 470}, {800, 70}), "Sell to the first offer by itself", 38, kText, sr::TextAlign::Left);

    // Starts empty, so nothing shows until the screen sets a text. The line ends at 635, clear of
    // the buttons, whose top is at 670 (820 - 40 - 110).
    screen->text_Warning = label("text_Warning", b, at({0.5f, 0}, {0, 575}, {1000, 60}), "", 38, kRed, sr::TextAlign::Center, true);

    button("Button_SaveSalePriceClicked", b, at({0.5f, 1}, {-220, -40}, {400, 110}), "SAVE", kGreen)
        ->addListener(call(screen, &Screen_SetVehiclePrice::Button_SaveSalePriceClicked));
    button("Button_BackClicked", b, at({0.5f, 1}, {220, -40}, {400, 110}), "BACK", kButton)
        ->addListener(call(screen, &Screen_SetVehiclePrice::Button_BackClicked));
}

}  // namespace game::panels

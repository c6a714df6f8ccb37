#include "game/scenes/panels/GameplayPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Trade/Screen_SelectVehicle.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildSelectVehiclePanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_SelectVehicle>(canvasObject, OrvScreenName::SelectVehicle, true);
    const sr::Ref<Screen_SelectVehicle> self(screen);
    image("Background", p, sr::RectLayout::window(), {0.04f, 0.06f, 0.1f, 0.92f});
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, {1760, 980}), kPanelDark, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    label("Title", box->object(), at({0.5f, 0}, {0, 24}, {1200, 80}), "BUY A VEHICLE", 56, kGold, sr::TextAlign::Center, true);

    const char* tabs[] = {"ALL", "CARS", "BIKES"};
    screen->tabKinds = {std::nullopt, VehicleType::Car, VehicleType::Bike};
    for (int t = 0; t < 3; ++t) {
        sr::Button* tab = button("Button_CategoryClicked" + std::to_string(t), box->object(),
                                 at({0.5f, 0}, {static_cast<float>(t - 1) * 300.0f, 120}, {260, 80}), tabs[t], kPanelDark, "", 36);
        screen->images_Highlight.emplace_back(
            image("Highlight", tab->object(), at({0.5f, 1}, {0, 0}, {240, 8}), kGold, "", 4));
        tab->addListener([self, t] {
            if (auto* s = self.get()) s->Button_CategoryClicked(t);
        });
    }

    // The entries in rows of five.
    const auto& entries = catalogue::entries();
    // Each entry's picture is its model as the front end draws it; the models stay hidden here
    // so that they exist before any ramp shows one.
    sr::SceneObject* models = sr::SceneObject::create("PictureModels", p);
    models->setActive(false);
    for (const auto& e : entries) catalogue::buildModel(e, models);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        const int index = static_cast<int>(i);
        sr::Button* entry = button("Button_SelectVehicleClicked" + std::to_string(i), box->object(),
                                   at({0.5f, 0}, {static_cast<float>(col - 2) * 330.0f, 230.0f + static_cast<float>(row) * 230.0f},
                                      {310, 210}),
                                   "", {0.12f, 0.15f, 0.2f, 0.95f}, "", 30);
        entry->addListener([self, index] {
            if (auto* s = self.get()) s->Button_SelectVehicleClicked(index);
        });
        sr::SceneObject* e = entry->object();
        image("Picture", e, at({0.5f, 0}, {0, 10}, {200, 110}), {1, 1, 1, 1}, "vehicle:" + entries[i].objectName, 12);
        label("Name", e, at({0.5f, 1}, {0, -62}, {300, 40}), entries[i].displayName, 28);
        screen->vehiclePrice.emplace_back(label("Price", e, at({0.5f, 1}, {0, -18}, {300, 44}), "0", 34, kGold, sr::TextAlign::Center, true));
        sr::Image* dear = image("TooDear", e, sr::RectLayout::stretch(), {0.3f, 0.05f, 0.05f, 0.45f}, "", 12);
        dear->object()->setActive(false);
        screen->tooDear.emplace_back(dear->object());
        screen->entries.emplace_back(e);
    }

    button("Button_BackClicked", box->object(), at({0.5f, 1}, {0, -30}, {360, 100}), "BACK", kPanelDark)
        ->addListener(call(screen, &Screen_SelectVehicle::Button_BackClicked));
}

}  // namespace game::panels

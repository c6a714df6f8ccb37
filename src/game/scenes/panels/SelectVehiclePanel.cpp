/*
 * Builds the vehicle catalogue: a box with category tabs, a grid with one entry per catalogue
 * vehicle, and a BACK button. The parts that can change later, such as highlights, prices and
 * veils, are collected in lists on Screen_SelectVehicle in the order of the tabs or entries. A
 * press hands the screen the same index, so the order of creation here has to match the order of
 * the lists.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Trade/Screen_SelectVehicle.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

namespace {
constexpr glm::vec2 kBoxSize{1760, 980};
// Used by both the BACK button and the grid's lower edge, so resizing the button moves the grid's
// limit with it.
constexpr glm::vec2 kBackSize{360, 100};
constexpr float kBackBottom = 30;
}  // namespace

void buildSelectVehiclePanel(sr::SceneObject* canvasObject) {
    const auto [p, screen] = screenPanel<Screen_SelectVehicle>(canvasObject, OrvScreenName::SelectVehicle, true);
    // The click lambdas below hold this Ref and check get() before each use, instead of keeping a
    // bare pointer to the screen.
    const sr::Ref<Screen_SelectVehicle> self(screen);
    image("Background", p, sr::RectLayout::window(), kBackdrop);
    sr::Image* box = image("Box", p, at({0.5f, 0.5f}, {0, 0}, kBoxSize), kPanel, "", 32);
    box->layout.fitInParent = true;  // shrinks beside an ad that leaves it less room
    label("Title", box->object(), at({0.5f, 0}, {0, 24}, {1200, 80}), "BUY A VEHICLE", 56, kTitle, sr::TextAlign::Center, true);

    const char* tabs[] = {"ALL", "CARS", "BIKES"};
    // Same order as tabs above: the number passed on a click is the position here, and nullopt
    // goes with ALL.
    screen->tabKinds = {std::nullopt, VehicleType::Car, VehicleType::Bike};
    for (int t = 0; t < 3; ++t) {
        sr::Button* tab = button("Button_CategoryClicked" + std::to_string(t), box->object(),
                                 at({0.5f, 0}, {static_cast<float>(t - 1) * 300.0f, 120}, {260, 80}), tabs[t], kButton, "", 36);
        screen->images_Highlight.emplace_back(
            image("images_Highlight" + std::to_string(t), tab->object(), sr::RectLayout::at({0.5f, 1}, {0, 4}, {240, 8}, {0.5f, 0}), kGold, "", 4));
        tab->addListener([self, t] {
            if (auto* s = self.get()) s->Button_CategoryClicked(t);
        });
    }

    // The entries in rows of five, between the tabs and the BACK button along the bottom: as
    // many rows as the catalogue needs share that band, so the last row stays clear of BACK.
    const auto& entries = catalogue::entries();
    constexpr int kColumns = 5;
    // The lower edge is 980 - 30 - 100 - 24 = 826, which leaves a band 598 high for the rows.
    constexpr float kGridTop = 228, kGridBottom = kBoxSize.y - kBackBottom - kBackSize.y - 24, kRowGap = 18;
    // Rounds up: 11 entries give (11 + 4) / 5 = 3 rows. The minimum of one keeps an empty
    // catalogue from dividing by zero in the next line.
    const int rows = std::max(1, static_cast<int>((entries.size() + kColumns - 1) / kColumns));
    // Two rows could have 290 each and are held at 210; three get (598 - 36) / 3, about 187, which
    // makes fit about 0.89.
    const float entryHeight = std::min(210.0f, (kGridBottom - kGridTop - kRowGap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    const float fit = entryHeight / 210.0f;  // the entry's insides follow its height
    // Each entry's picture is its model as the front end draws it; the models stay hidden here
    // so that they exist before any ramp shows one.
    sr::SceneObject* models = sr::SceneObject::create("PictureModels", p);
    // Switched off before the loop, so the models are built under a parent that is already
    // inactive.
    models->setActive(false);
    for (const auto& e : entries) catalogue::buildModel(e, models);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
        const int index = static_cast<int>(i);
        const float top = kGridTop + static_cast<float>(row) * (entryHeight + kRowGap);
        // Columns are 330 apart around the middle one, from -660 to 660, so entries 310 wide keep
        // 20 between them.
        sr::Button* entry = button("Button_SelectVehicleClicked" + std::to_string(i), box->object(),
                                   at({0.5f, 0}, {static_cast<float>(col - 2) * 330.0f, top}, {310, entryHeight}), "", kCard, "", 30);
        entry->addListener([self, index] {
            if (auto* s = self.get()) s->Button_SelectVehicleClicked(index);
        });
        sr::SceneObject* e = entry->object();
        image("Picture", e, at({0.5f, 0}, {0, 10 * fit}, glm::vec2{200, 110} * fit), {1, 1, 1, 1}, "vehicle:" + entries[i].objectName, 12);
        label("Name", e, at({0.5f, 1}, {0, -62 * fit}, {300, 40 * fit}), entries[i].displayName, 28 * fit);
        // This list, tooDear and entries each gain one element per pass; leaving one out for a
        // vehicle would shift the index of all later ones.
        screen->vehiclePrice.emplace_back(
            label("vehiclePrice" + std::to_string(i), e, at({0.5f, 1}, {0, -18 * fit}, {300, 44 * fit}), "0", 34 * fit, kGold, sr::TextAlign::Center, true));
        // The veil covers the whole entry and starts hidden; the list keeps its object, not the
        // image, because showing it is a matter of setActive.
        sr::Image* dear = image("tooDear" + std::to_string(i), e, sr::RectLayout::stretch(), kWarningVeil, "", 12);
        dear->object()->setActive(false);
        screen->tooDear.emplace_back(dear->object());
        screen->entries.emplace_back(e);
    }

    button("Button_BackClicked", box->object(), at({0.5f, 1}, {0, -kBackBottom}, kBackSize), "BACK", kButton)
        ->addListener(call(screen, &Screen_SelectVehicle::Button_BackClicked));
}

}  // namespace game::panels

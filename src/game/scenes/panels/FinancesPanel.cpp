/*
 * Builds the finances dialog and stores the widgets whose content changes in fields of its
 * Screen_Finances, which also receives the button clicks. The builder has no figures of its own,
 * so balance, graph scale, kinds and sales start as empty labels. The lists are filled in loop
 * order, so a position in one stands for a graph line, range, kind or sales row, and reordering a
 * loop changes what the screen finds there.
 */
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Trade/Screen_Finances.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

// The box: the balance line on the left over the range tabs, income and expenses by kind on the
// right, the sales list across the bottom.
void buildFinancesPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Finances>(canvas, OrvScreenName::Finances, true, {1800, 1020}, "FINANCES");
    // A negative index is ruled out before the cast, which would turn -1 into a huge unsigned
    // number. With ten entries, -1 and 10 both give an empty name, and 9 gives the last one.
    screen->vehicleName = [](int index) {
        const auto& all = catalogue::entries();
        return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)].displayName
                                                                          : std::string();
    };
    screen->text_Balance = label("text_Balance", box, at({0, 0}, {60, 40}, {600, 90}), "", 44, kGold, sr::TextAlign::Left, true);

    // The balance over time.
    sr::Image* plate = image("GraphPlate", box, at({0, 0}, {60, 150}, {1040, 430}), kCard, "", 16);
    // Fully transparent: it just gives the lines a parent to be placed in. Starting at x 110 keeps
    // it clear of the scale labels, which end at 10 + 95 = 105.
    sr::Image* area = image("graphArea", plate->object(), at({0, 0}, {110, 25}, {900, 380}), {0, 0, 0, 0});
    area->layout.pivot = {0, 0};
    screen->graphArea = area;
    // Two images per column, in the order Level, Step, so column c owns entries 2c and 2c + 1:
    // column 3 has 6 and 7.
    for (int c = 0; c < Screen_Finances::kColumns; ++c)
        for (const char* part : {"Level", "Step"})
            screen->graphLine.emplace_back(
                image(std::string("Line") + part + std::to_string(c), area->object(), at({0, 0}, {0, 0}, {1, 1}), kGold));
    screen->text_GraphTop = label("text_GraphTop", plate->object(), at({0, 0}, {10, 20}, {95, 40}), "", 24, kTextSoft,
                                  sr::TextAlign::Right);
    screen->text_GraphBottom = label("text_GraphBottom", plate->object(), at({0, 0}, {10, 370}, {95, 40}), "", 24,
                                     kTextSoft, sr::TextAlign::Right);
    screen->text_GraphSpan = label("text_GraphSpan", box, at({0, 0}, {60, 590}, {1040, 40}), "", 24, kTextSoft);
    const char* const tabs[] = {"LAST HOUR", "LAST DAY", "ALL TIME"};
    for (int r = 0; r < 3; ++r) {
        // The tabs start at x 60, 410 and 760. The highlight reaches 6 units past its tab on each
        // side, hence 320 + 12 = 332 and 70 + 12 = 82. The index r travels with the click, so one
        // handler serves the three tabs.
        const glm::vec2 pos{60 + r * 350.0f, 640};
        screen->images_RangeHighlight.emplace_back(image("images_RangeHighlight" + std::to_string(r), box,
                                                         at({0, 0}, pos - glm::vec2(6, 6), {332, 82}), kGold, "", 20));
        button("Button_RangeClicked" + std::to_string(r), box, at({0, 0}, pos, {320, 70}), tabs[r], kButton, "", 30)
            ->addListener(call(screen, &Screen_Finances::Button_RangeClicked, r));
    }

    // Where the money came from and went.
    screen->text_Income = label("text_Income", box, at({0, 0}, {1160, 150}, {580, 50}), "", 34, kGreen, sr::TextAlign::Left, true);
    screen->text_Expenses = label("text_Expenses", box, at({0, 0}, {1160, 200}, {580, 50}), "", 34, kRed, sr::TextAlign::Left, true);
    // Kind 0 gets no line, so text_Kinds[k - 1] belongs to kind k. Ten lines fit above the buttons
    // at y 640: the tenth ends at 255 + 324 + 34 = 613, an eleventh would end at 649.
    for (std::size_t k = 1; k < kMoneyKinds.size(); ++k)
        screen->text_Kinds.emplace_back(label("text_Kinds" + std::to_string(k - 1), box,
                                              at({0, 0}, {1160, 255 + 36.0f * static_cast<float>(k - 1)}, {580, 34}), "", 26,
                                              kText, sr::TextAlign::Left));
    screen->text_BestSale = label("text_BestSale", box, at({0, 0}, {60, 730}, {1680, 44}), "", 28, kGold, sr::TextAlign::Left);

    // The last sales, a page at a time.
    screen->text_SalesPage = label("text_SalesPage", box, at({0, 0}, {60, 775}, {900, 40}), "", 26, kTextSoft, sr::TextAlign::Left);
    // Rows fill left to right, then down: row 3 is the right column of the second line, at x 900,
    // y 853. The fifth line ends at 815 + 152 + 36 = 1003 in a box 1020 high, so more than ten
    // rows per page would run over its edge.
    for (int row = 0; row < Screen_Finances::kSalesPerPage; ++row)
        screen->text_Sales.emplace_back(label("text_Sales" + std::to_string(row), box,
                                              at({0, 0}, {60 + 840.0f * static_cast<float>(row % 2), 815 + 38.0f * static_cast<float>(row / 2)}, {830, 36}),
                                              "", 22, kText, sr::TextAlign::Left));
    button("Button_NewerSalesClicked", box, at({0, 0}, {1160, 640}, {180, 70}), "NEWER", kButton, "", 28)
        ->addListener(call(screen, &Screen_Finances::Button_NewerSalesClicked));
    button("Button_OlderSalesClicked", box, at({0, 0}, {1360, 640}, {180, 70}), "OLDER", kButton, "", 28)
        ->addListener(call(screen, &Screen_Finances::Button_OlderSalesClicked));
    // Beside the paging buttons: the title runs the whole width of the box's top.
    button("Button_BackClicked", box, at({0, 0}, {1560, 640}, {200, 70}), "BACK", kAccent, "", 30)
        ->addListener(call(screen, &Screen_Finances::Button_BackClicked));
}

}  // namespace game::panels

/*
 * Builds the rating dialog: five star buttons in a row and two choices, all reporting to
 * Screen_RatingPopUp. The screen is also handed its star picture names, the store page prefix and
 * the star images.
 */
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/scenes/catalogue/StoreAddresses.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildRatingPopUpPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_RatingPopUp>(canvas, OrvScreenName::RatingPopUp, false, {1000, 600}, "ENJOYING SHOWROOM?");
    // Set before the loop, because each star image is created with screen->starEmpty.
    screen->starEmpty = "star_empty";
    screen->starFull = "star_full";
    screen->storePagePrefix = addresses::kGamePagePrefix;
    for (int n = 1; n <= 5; ++n) {
        // Star n sits at (n - 3) * 150: star 1 at -300, star 3 in the middle, star 5 at 300. The
        // button is drawn clear; its picture is the child image stretched over it.
        sr::Button* star = button("Button_StarClicked" + std::to_string(n), box,
                                  at({0.5f, 0.5f}, {static_cast<float>(n - 3) * 150.0f, -20}, {130, 130}), "", {0, 0, 0, 0});
        star->addListener(call(screen, &Screen_RatingPopUp::Button_StarClicked, n));
        // The click passes n from 1 to 5 while the list counts from 0, so star 4 is stars[3].
        screen->stars.emplace_back(image("stars" + std::to_string(n - 1), star->object(), sr::RectLayout::stretch(), kGold, screen->starEmpty));
    }
    choices(box, {"Button_NotNowClicked", "NOT NOW", kButton, call(screen, &Screen_RatingPopUp::Button_NotNowClicked)},
            {"Button_SubmitClicked", "SUBMIT", kGreen, call(screen, &Screen_RatingPopUp::Button_SubmitClicked)},
            {.size = {400, 110}, .apart = 440, .bottom = 50, .fontSize = 38});
}

}  // namespace game::panels

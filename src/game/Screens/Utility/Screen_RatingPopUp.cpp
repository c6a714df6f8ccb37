/*
 * Draws the rating as full and empty star pictures and keeps the number separately, so Show
 * empties the row without resetting the choice.
 */
#include "game/Screens/Utility/Screen_RatingPopUp.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"

void Screen_RatingPopUp::Show(const std::string& pbundleID) {
    bundleID = pbundleID;
    Clear();
}

void Screen_RatingPopUp::Clear() {
    for (auto& star : stars)
        if (sr::Image* image = star.get()) image->picture = starEmpty;
}

void Screen_RatingPopUp::Button_StarClicked(int starNumber) {
    Clear();
    // Only the drawing is limited to the row: with five stars, a 7 lights five while starsGiven_
    // holds 7.
    const int lit = std::clamp(starNumber, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < lit; ++i)
        if (sr::Image* image = stars[static_cast<std::size_t>(i)].get()) image->picture = starFull;
    starsGiven_ = starNumber;
}

void Screen_RatingPopUp::Button_NotNowClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
}

void Screen_RatingPopUp::Button_SubmitClicked() {
    const int given = starsGiven_;
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    // A 3 just closes the pop-up; a 4 also opens the store page.
    if (given > 3) sr::Application::openURL(storePagePrefix + bundleID);
}

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sr {
class Image;
}

// The rating pop-up (RatingPopUp): stars, not now, and submit, which sends a player who gave
// more than three stars to the game's store page. The last choice is kept between shows.
class Screen_RatingPopUp : public sr::Behaviour {
public:
    std::vector<sr::Ref<sr::Image>> stars;  // first star first
    std::string starEmpty;                  // picture names
    std::string starFull;
    std::string storePagePrefix;  // the game's page is this followed by the application identifier

    // Takes the application identifier the store page is addressed by; all stars look empty.
    void Show(const std::string& pbundleID);
    void Button_StarClicked(int starNumber);
    void Button_NotNowClicked();
    void Button_SubmitClicked();

    int starsGiven() const { return starsGiven_; }
    std::string bundleID;  // set by Show
    bool wantsFrame() const override { return false; }

private:
    void Clear();
    int starsGiven_ = 0;
};

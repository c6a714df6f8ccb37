#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The rating pop-up: offers to open the game's store page.
class Screen_RatingPopUp : public sr::Behaviour {
public:
    // Takes the application identifier the store link is built from.
    void Show(const std::string& appIdentifier);
    std::string appIdentifier;
    bool wantsFrame() const override { return false; }
};

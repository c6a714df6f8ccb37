#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The rating pop-up: offers to open the game's store page.
class Screen_RatingPopUp : public sr::Behaviour {
public:
    void Show(const std::string& appIdentifier);
    std::string appIdentifier;
    bool wantsFrame() const override { return false; }
};

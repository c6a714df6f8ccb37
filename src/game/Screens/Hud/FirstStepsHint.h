#pragma once
#include "engine/core/Behaviour.h"

// The first start's hint row on the heads-up display, on its own object: while the showroom is
// for sale, how to begin (the sign, then the door). It shows until the showroom is bought or the
// player closes it ("Hint_FirstSteps"), and never again after either.
class FirstStepsHint : public sr::Behaviour {
public:
    // Whether the row belongs on screen, from the save.
    static bool Due();

    void onShown() override;
    void onFrame() override;  // runs only while the row shows
    void Button_CloseClicked();
};

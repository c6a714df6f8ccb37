#pragma once
#include "engine/core/Behaviour.h"
#include "game/Navigator/OrvScreenName.h"

// Names a panel: sits on the root object of every panel, directly under a canvas.
class OrvScreen : public sr::Behaviour {
public:
    OrvScreenName screenName = OrvScreenName::Main;
    bool fullScreen = true;
    bool firstScreen = false;
    bool wantsFrame() const override { return false; }
};

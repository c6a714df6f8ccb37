#pragma once
#include "engine/core/Behaviour.h"

// Development panel: buttons that call the ad mediator by hand.
class TestAds : public sr::Behaviour {
public:
    void Button_ShowBanner();
    void Button_HideBanner();
    void Button_ShowRectangle();
    void Button_HideRectangel();
    void Button_ShowInterstitial();
    void Button_ShowInterstitial2();
    void Button_ShowRewarded();
    // Pays the reward that the last watch-video press asked for, as if the video had been
    // watched: the developer's shortcut, since no build skips the network by itself.
    void Button_CompleteRewarded();

    bool wantsFrame() const override { return false; }
};

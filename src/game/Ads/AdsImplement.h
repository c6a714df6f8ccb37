#pragma once
#include "engine/core/Behaviour.h"

// Base of the ad network adapters that AdsManager mediates between. Every operation does nothing
// (or answers false) unless an adapter overrides it, so an adapter implements only the formats its
// network serves.
class AdsImplement : public sr::Behaviour {
public:
    virtual void InitializeAdNetwork() {}

    virtual void RequestBanner() {}
    virtual void DestroyBanner() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual bool IsBannerRequested() { return false; }
    virtual bool IsBannerLoaded() { return false; }

    virtual void RequestRectangle() {}
    virtual void DestroyRectangle() {}
    virtual void ShowRectangle() {}
    virtual void HideRectangle() {}

    virtual void RequestInterstitial() {}
    virtual void ShowInterstitial() {}
    virtual bool IsInterstitialRequested() { return false; }
    virtual bool IsInterstitialLoaded() { return false; }

    virtual void RequestRewarded() {}
    virtual void ShowRewarded() {}
    virtual bool IsRewardedRequested() { return false; }
    virtual bool IsRewardedLoaded() { return false; }

    bool wantsFrame() const override { return false; }
};

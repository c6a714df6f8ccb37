#pragma once

// The ad mediator and its adapter on one object of the main menu (kept across scenes), with the
// ad network configuration; in development builds also the TestAds panel.
namespace game {
void addAdsManager();
}  // namespace game

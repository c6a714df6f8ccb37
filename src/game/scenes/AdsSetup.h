#pragma once

// The ad mediator and its adapter on one object of the main menu (kept across scenes).
namespace game {
void addAdsManager();
}  // namespace game

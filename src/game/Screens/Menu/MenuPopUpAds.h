#pragma once

namespace game {

// The menu pop-ups that interrupt (pause, exit) and the play button swap the banner for the
// medium rectangle and offer an interstitial; closing takes the rectangle away.
void showPopUpAds();
void hidePopUpAds();

}  // namespace game

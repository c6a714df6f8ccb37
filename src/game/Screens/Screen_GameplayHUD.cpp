// Placeholder bodies; the heads-up display is being written.
#include "game/Screens/Screen_GameplayHUD.h"

sr::Ref<Screen_GameplayHUD> Screen_GameplayHUD::Instance;
void Screen_GameplayHUD::UpdateUI(int) {}
void Screen_GameplayHUD::onShown() {
    if (!Instance) Instance = this;
}

// Placeholder bodies; the top bar is being written.
#include "game/Screens/Menu/TopBar.h"

sr::Ref<TopBar> TopBar::Instance;
void TopBar::UpdateUI(int) {}
void TopBar::onCreated() {
    if (!Instance) Instance = this;
}

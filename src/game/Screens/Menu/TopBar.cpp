// Placeholder bodies; the top bar is being written.
#include "game/Screens/TopBar.h"

sr::Ref<TopBar> TopBar::Instance;
void TopBar::UpdateUI(int) {}
void TopBar::onCreated() {
    if (!Instance) Instance = this;
}

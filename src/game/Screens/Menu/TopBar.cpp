// Placeholder bodies; the top bar is being written.
#include "game/Screens/Menu/TopBar.h"

#include "game/Common/OneInstance.h"
#include "game/State/AppDataManager.h"

sr::Ref<TopBar> TopBar::Instance;
void TopBar::UpdateUI(int) {}
void TopBar::onCreated() {
    if (Instance) return;
    Instance = this;
    coinsChanged_ = game::runWide(AppDataManager::Instance).onCoinsChanged.connect([this](int previous) { UpdateUI(previous); });
}

// Placeholder bodies; the rating request is being written.
#include "game/Services/OrvRateManager.h"

sr::Ref<OrvRateManager> OrvRateManager::Instance;
void OrvRateManager::RateGame() {}
void OrvRateManager::onCreated() {
    if (!Instance) Instance = this;
}

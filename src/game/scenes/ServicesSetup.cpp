// Placeholder; the service objects are being written.
#include "game/scenes/ServicesSetup.h"

namespace game {
void addRunWideServices() {}
void addSceneServices() {}
}  // namespace game

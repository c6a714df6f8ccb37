// Placeholder bodies; the input component is being written.
#include "engine/fps/FirstPersonInput.h"

namespace sr {
bool FirstPersonInput::use() { return false; }
void FirstPersonInput::onFrame() {}
}  // namespace sr

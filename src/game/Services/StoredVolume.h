#pragma once
#include <algorithm>

#include "game/State/StoredKey.h"

namespace game {

// A volume kept in stored settings: read on every call (1 when absent), clamped to 0..1 when
// written. A NaN counts as off rather than being stored, where it would silence or deafen a source.
inline float readStoredVolume(const StoredKey<float>& key) { return key.read(); }
inline void writeStoredVolume(const StoredKey<float>& key, float v) {
    if (!(v > 0.0f)) v = 0.0f;
    key.write(std::min(v, 1.0f));
}

}  // namespace game

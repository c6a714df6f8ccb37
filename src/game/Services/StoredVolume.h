#pragma once
#include <algorithm>
#include <cmath>

#include "game/State/StoredKey.h"

namespace game {

// A volume kept in stored settings: read on every call (1 when absent), clamped to 0..1 when
// written. A NaN counts as off rather than being stored, where it would silence or deafen a source.
// A hand-edited save is held to the same range on reading, and a NaN there reads as the default;
// the stored value itself is left as it is.
inline float readStoredVolume(const StoredKey<float>& key) {
    const float v = key.read();
    if (std::isnan(v)) return key.fallback();
    return std::clamp(v, 0.0f, 1.0f);
}
inline void writeStoredVolume(const StoredKey<float>& key, float v) {
    if (!(v > 0.0f)) v = 0.0f;
    key.write(std::min(v, 1.0f));
}

}  // namespace game

#pragma once
#include <algorithm>

#include "engine/store/StoredSettings.h"

namespace game {

// A volume kept in stored settings: read on every call (1 when absent), clamped to 0..1 when
// written. A NaN counts as off rather than being stored, where it would silence or deafen a source.
inline float readStoredVolume(const char* key) { return sr::StoredSettings::current().getFloat(key, 1.0f); }
inline void writeStoredVolume(const char* key, float v) {
    if (!(v > 0.0f)) v = 0.0f;
    sr::StoredSettings::current().setFloat(key, std::min(v, 1.0f));
}

}  // namespace game

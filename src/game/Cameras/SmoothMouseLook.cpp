// Placeholder bodies; the look control is being written.
#include "game/Cameras/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}
void SmoothMouseLook::onFirstFrame() {}
void SmoothMouseLook::onFrame() {}

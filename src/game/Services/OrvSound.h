#pragma once
#include <memory>
#include <vector>

namespace sr {
class AudioClip;
}
#include "game/Services/SoundType.h"

// One entry of the effects table.
struct OrvSound {
    std::vector<std::shared_ptr<const sr::AudioClip>> clips;
    SoundType type = SoundType::BUTTON;
    float volume = 1;
    float pitch = 1;
};

#include "engine/audio/AudioClip.h"

namespace sr {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace sr

#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sr {

// A sound: mono float samples at a sample rate. Immutable once made, shared by every source
// that plays it and by the backend that uploads it.
class AudioClip {
public:
    static constexpr int kDefaultRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);

    static std::shared_ptr<const AudioClip> make(std::string name, std::vector<float> samples,
                                                 int sampleRate = kDefaultRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size(); }
    double length() const { return rate_ > 0 ? static_cast<double>(samples_.size()) / rate_ : 0.0; }

private:
    std::string name_;
    std::vector<float> samples_;
    int rate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sr

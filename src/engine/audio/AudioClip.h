#pragma once
#include <functional>
#include <future>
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
    // A clip whose samples are made on a worker thread, so a long clip (a music loop) does not hold
    // up the start. Its length is known at once; samples() waits for the worker the first time.
    static std::shared_ptr<const AudioClip> later(std::string name, std::size_t frames, int sampleRate,
                                                  std::function<std::vector<float>()> render);

    const std::string& name() const { return name_; }
    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return pending_.valid() ? pending_.get() : samples_; }
    std::size_t frameCount() const { return frames_; }
    double length() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }

private:
    AudioClip(std::string name, std::size_t frames, int sampleRate, std::shared_future<std::vector<float>> pending);

    std::string name_;
    std::vector<float> samples_;
    std::shared_future<std::vector<float>> pending_;
    std::size_t frames_;
    int rate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sr

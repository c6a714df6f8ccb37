#include "engine/audio/AudioClip.h"

#include <mutex>

namespace sr {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size()),
      rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate,
                     std::shared_future<std::vector<float>> pending)
    : name_(std::move(name)),
      pending_(std::move(pending)),
      frames_(frames),
      rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

std::shared_ptr<const AudioClip> AudioClip::later(std::string name, std::size_t frames, int sampleRate,
                                                  std::function<std::vector<float>()> render) {
    // The worker makes exactly `frames` samples, so the length told now stays true.
    // One render at a time: their scratch buffers are large, and the first asked for is wanted first.
    static std::mutex oneAtATime;
    auto job = [frames, render = std::move(render)] {
        std::lock_guard<std::mutex> lock(oneAtATime);
        std::vector<float> s = render();
        s.resize(frames, 0.0f);
        return s;
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads: a thread that is asked for never starts and the page hangs, so the
    // render waits for the first play of the clip instead.
    constexpr auto policy = std::launch::deferred;
#else
    constexpr auto policy = std::launch::async;
#endif
    std::shared_future<std::vector<float>> f = std::async(policy, std::move(job)).share();
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), frames, sampleRate, std::move(f)));
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace sr

/*
 * Logs each started voice as plain numbers plus two name ids, which records() turns back into
 * strings; no sound is made.
 */
#include "engine/audio/AudioBackend.h"

namespace sr {

// The id is the name's position in names_, which only ever grows, so ids held in entries_ stay
// valid for as long as the backend lives.
std::uint32_t SilentAudioBackend::intern(std::string_view s) {
    auto it = index_.find(s);
    if (it != index_.end()) return it->second;
    auto id = static_cast<std::uint32_t>(names_.size());
    names_.emplace_back(s);
    index_.emplace(names_.back(), id);
    return id;
}

void SilentAudioBackend::start(const AudioVoice& v) {
    std::string_view clipName = (v.clip && *v.clip) ? std::string_view((*v.clip)->name()) : std::string_view();
    entries_.push_back({v.realtime, intern(clipName), intern(v.source), v.volume, v.pitch, v.oneShot, v.loop});
}

void SilentAudioBackend::stop(VoiceId) { ++stops_; }

std::vector<PlayRecord> SilentAudioBackend::records() const {
    std::vector<PlayRecord> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back({e.realtime, names_[e.clip], e.volume, e.pitch, e.oneShot, e.loop, names_[e.source]});
    return out;
}

}  // namespace sr

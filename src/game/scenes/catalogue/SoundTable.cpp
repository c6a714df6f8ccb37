#include "game/scenes/catalogue/SoundTable.h"

#include "engine/audio/Synth.h"

namespace game {
namespace {

OrvSound make(SoundType type, std::vector<sr::AudioClipPtr> clips, float volume, float pitch) {
    OrvSound s;
    s.type = type;
    s.clips = std::move(clips);
    s.volume = volume;
    s.pitch = pitch;
    return s;
}

std::vector<OrvSound> build() {
    using sr::Synth;
    std::vector<OrvSound> t;
    // Clicks and coin ticks repeat often, so they come in variants and sit lower in the mix.
    t.push_back(make(SoundType::BUTTON, {Synth::click(0), Synth::click(1), Synth::click(2)}, 0.7f, 1.0f));
    t.push_back(make(SoundType::Button2, {Synth::click2()}, 0.8f, 1.0f));
    t.push_back(make(SoundType::Achievement, {Synth::fanfare()}, 0.9f, 1.0f));
    t.push_back(make(SoundType::DoorOPen, {Synth::doorSweep()}, 0.6f, 1.0f));
    t.push_back(make(SoundType::SoldVehicle, {Synth::soldChime()}, 0.85f, 1.0f));
    t.push_back(make(SoundType::SmallPopup, {Synth::pop()}, 0.75f, 1.05f));
    t.push_back(make(SoundType::Collect, {Synth::coinTick(0), Synth::coinTick(1), Synth::coinTick(2)}, 0.45f, 1.0f));
    return t;
}

}  // namespace

const std::vector<OrvSound>& soundTable() {
    static const std::vector<OrvSound> table = build();
    return table;
}

}  // namespace game

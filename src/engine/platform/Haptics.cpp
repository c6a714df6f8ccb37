/*
 * Logs a haptic with the time it was played, then passes it to the listener if one is set; the log
 * and the listener share one state that lives as long as the process.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

namespace sr {
namespace {

struct State {
    std::vector<Haptics::Record> records;
    Haptics::Listener listener;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Haptics::play(HapticKind kind) {
    // Recorded first, so a listener that reads records() finds this haptic as the last entry. The
    // list grows until reset().
    state().records.push_back({Time::realtime(), kind});
    if (state().listener) {
        Listener copy = state().listener;  // the listener may replace itself
        copy(kind);
    }
}

const std::vector<Haptics::Record>& Haptics::records() { return state().records; }
void Haptics::setListener(Listener listener) { state().listener = std::move(listener); }
void Haptics::reset() { state() = State{}; }

const char* Haptics::kindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::SoftImpact: return "SoftImpact";
        case HapticKind::Success: return "Success";
        case HapticKind::RigidImpact: return "RigidImpact";
        case HapticKind::Failure: return "Failure";
        case HapticKind::LightImpact: return "LightImpact";
        case HapticKind::MediumImpact: return "MediumImpact";
        case HapticKind::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace sr

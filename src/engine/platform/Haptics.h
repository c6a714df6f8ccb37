#pragma once
#include <functional>
#include <vector>

namespace sr {

enum class HapticKind { LightImpact, MediumImpact, HeavyImpact, SoftImpact, RigidImpact, Success, Failure };

// Touch feedback. The desktop has no vibration device, so every haptic is recorded and handed to
// an optional listener (a front end may show a subtle cue).
class Haptics {
public:
    struct Record {
        double realtime;
        HapticKind kind;
    };
    using Listener = std::function<void(HapticKind)>;

    static void play(HapticKind kind);
    static const std::vector<Record>& records();
    static void setListener(Listener listener);  // empty to remove
    static const char* kindName(HapticKind kind);
    static void reset();  // forgets the records and the listener
};

}  // namespace sr

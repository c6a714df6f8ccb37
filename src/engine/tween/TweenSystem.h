#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace sr {

// Runs the tweens, once per frame after the routines.
class TweenSystem : public Subsystem {
public:
    static TweenSystem& current();

    struct Params {
        Object* target = nullptr;            // its destruction stops the tween
        const SceneObject* owner = nullptr;  // the object killAll matches besides the target
        double seconds = 0;
        Ease ease = Ease::Linear;
        bool realtime = false;
        std::function<void(double)> apply;  // gets the eased fraction
        std::function<void()> onDone;
    };
    Tween start(Params params);

    bool running(std::uint64_t id) const;
    void kill(std::uint64_t id);
    int killAll(const Object* target);
    void setEase(std::uint64_t id, Ease ease);
    std::size_t runningCount() const;

    void afterRoutines() override;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Object> target;
        const Object* targetRaw;
        const SceneObject* owner;
        double seconds;
        double elapsed = 0;
        long startFrame;
        Ease ease;
        bool realtime;
        bool dead = false;
        std::function<void(double)> apply;
        std::function<void()> onDone;
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // started while ticking; joined after the tick
    bool ticking_ = false;
    std::uint64_t nextId_ = 1;
};

}  // namespace sr

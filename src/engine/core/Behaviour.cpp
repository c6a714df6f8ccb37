#include "engine/core/Behaviour.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace sr {

Behaviour::~Behaviour() { stopAllRoutines(); }

RoutineHandle Behaviour::startRoutine(Routine routine) {
    if (!routine.valid() || !object() || !object()->activeInScene() || object()->destroyPending()) return {};
    // Drop handles of routines that have ended, amortised so a behaviour that keeps
    // restarting one routine holds a bounded list.
    if (routines_.size() >= 16 && routines_.size() == routines_.capacity()) {
        std::erase_if(routines_, [](const RoutineHandle& h) { return !h.running(); });
    }
    RoutineHandle h = RoutineScheduler::current().start(this, std::move(routine));
    if (h.running()) routines_.push_back(h);
    return h;
}

void Behaviour::stopRoutine(RoutineHandle& handle) {
    RoutineScheduler::current().stop(handle);
    handle = {};
}

void Behaviour::stopAllRoutines() {
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& h : list) RoutineScheduler::current().stop(h);
}

}  // namespace sr

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace sr {

// A component that runs timed routines. Its routines end when it is hidden or destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the routine up to its first wait. Does nothing (returns an empty handle) unless the
    // behaviour is shown.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

protected:
    void stopOwnedWork() override { stopAllRoutines(); }

private:
    std::vector<RoutineHandle> routines_;
};

}  // namespace sr

#pragma once
#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"

namespace sr {

// The running engine: the objects, the routines, the scenes and the services, stepped one
// frame at a time. Tests make one per case and step it with fixed frame times.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& current();
    static bool exists();

    Scene& scene() { return scene_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // One frame of realDt seconds of real time, in the order of docs/ARCHITECTURE.md.
    void step(double realDt);
    // Steps fixed frames until `seconds` of real time have passed.
    void run(double seconds, double frameDt = 1.0 / 60);

    // The service of type T, made on first use; services keep the order in which they were made.
    template <class T>
    T& system() {
        if (T* t = findSystem<T>()) return *t;
        systems_.push_back(std::make_unique<T>());
        T* made = static_cast<T*>(systems_.back().get());
        remember(slotOf<T>(), made);
        return *made;
    }
    // Asked for many times a frame (every tween started asks for its system): after the first
    // look-up a type's service is one index away. Services are never removed before the engine
    // goes, so what was found stays found; a miss is not kept, since the service may come later.
    template <class T>
    T* findSystem() {
        const std::size_t slot = slotOf<T>();
        if (slot < found_.size() && found_[slot]) return static_cast<T*>(found_[slot]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                remember(slot, t);
                return t;
            }
        return nullptr;
    }
    void addSystem(std::unique_ptr<Subsystem> s) { systems_.push_back(std::move(s)); }

    int fixedStepsLastFrame() const { return fixedSteps_; }

private:
    static std::size_t nextSlot();
    template <class T>
    static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    void remember(std::size_t slot, void* service);

    RoutineScheduler routines_;
    Scene scene_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::vector<void*> found_;  // by slotOf<T>(): the T* findSystem returned
    double fixedAccumulator_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace sr

#pragma once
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
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        systems_.push_back(std::make_unique<T>());
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* findSystem() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    void addSystem(std::unique_ptr<Subsystem> s) { systems_.push_back(std::move(s)); }

    int fixedStepsLastFrame() const { return fixedSteps_; }

private:
    RoutineScheduler routines_;
    Scene scene_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    double fixedAccumulator_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace sr

/*
 * Steps the whole game one frame at a time and switches scenes between frames. A step moves time
 * on, swaps in a requested scene, then runs first frames, fixed steps, frame callbacks, routines
 * and the end-of-frame work, with the services called between these stages. SceneManager::load
 * only notes a name, which the next step turns into a scene. Engine and SceneManager are reached
 * through globals that the Engine constructor sets, so an Engine must exist before either
 * current() is called.
 */
#include "engine/core/Engine.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/UiScreen.h"

namespace sr {
namespace {
Engine* g_engine = nullptr;
SceneManager* g_sceneManager = nullptr;
constexpr int kMaxFixedStepsPerFrame = 50;  // beyond that the simulation gives up catching up
}  // namespace

Engine::Engine() {
    g_engine = this;
    g_sceneManager = &scenes_;
    Time::reset();
    UiScreen::reset();
    Log::setClock([] { return Time::realtime(); });
}

Engine::~Engine() {
    // Objects go first, while the services and g_engine are still there for their teardown
    // callbacks to use.
    scene_.destroyAll();
    found_.clear();  // a service that asks for another while going finds it by the list, or not at all
    systems_.clear();
    // A newer Engine may have taken over the global; destroying the older one must not clear it.
    if (g_engine == this) g_engine = nullptr;
    if (g_sceneManager == &scenes_) g_sceneManager = nullptr;
}

Engine& Engine::current() { return *g_engine; }

std::size_t Engine::nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::remember(std::size_t slot, void* service) {
    // Slots are numbered across the process, so gaps are filled with null: slot 5 on an empty list
    // makes six entries.
    if (found_.size() <= slot) found_.resize(slot + 1, nullptr);
    found_[slot] = service;
}
bool Engine::exists() { return g_engine != nullptr; }

void Engine::step(double realDt) {
    Time::advance(realDt);

    if (scenes_.loadPending()) {
        scenes_.processPending();
        // By index, because a callback may create a service, and the push_back could invalidate
        // iterators; the newcomer is reached in this same pass.
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneLoaded();
    }
    scene_.runFirstFrames();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeFrame();

    fixedSteps_ = 0;
    fixedAccumulator_ += Time::deltaTime();
    // The small tolerance keeps rounding error from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        if (++fixedSteps_ > kMaxFixedStepsPerFrame) {
            // Drops the whole backlog, so one long frame does not burden the following ones.
            fixedAccumulator_ = 0;
            break;
        }
        Time::advanceFixed();
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(Time::kFixedStep);
    }

    scene_.runFrames();
    routines_.resumeDue(Time::realtime(), Time::time());
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterRoutines();
    scene_.flushDestroyed();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    StoredSettings::current().commit();  // all of this frame's writes in one transaction
}

void Engine::run(double seconds, double frameDt) {
    // Rounds to the nearest whole frame: 1 s in frames of 0.3 s gives 3 steps, 0.9 s in all.
    long frames = static_cast<long>(seconds / frameDt + 0.5);
    for (long i = 0; i < frames; ++i) step(frameDt);
}

SceneManager& SceneManager::current() { return *g_sceneManager; }

void SceneManager::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::load(const std::string& name) {
    if (!has(name)) {
        Log::write("Scene '" + name + "' is not registered; staying in the current scene");
        return false;
    }
    // A second request before the next step replaces the first.
    pending_ = name;
    return true;
}

bool SceneManager::processPending() {
    if (pending_.empty()) return false;
    std::string name = std::move(pending_);
    // Emptied before the builder runs, so a load() made while building stays pending for the next
    // step.
    pending_.clear();
    Scene& scene = Scene::current();
    scene.unloadForSceneChange(name);
    BuildScope build;
    builders_[name]();
    return true;
}

}  // namespace sr

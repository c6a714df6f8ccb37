#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/ads/MobileAds.h"
#include "engine/store/StoredSettings.h"
#include "engine/tween/NumberFormat.h"

namespace sr::test {

// The process-wide platform state, as a fresh program starts with it: no recorded haptics,
// opened addresses, input or ad state, the default network, a seeded generator and thousands
// written with "," whatever the machine's locale. Every engine test starts and ends with it.
inline void resetPlatform() {
    Haptics::reset();
    Application::reset();
    Input::reset();
    ads::MobileAds::reset();
    Random::seed(1);
    NumberFormat::overrideSeparator(",");
}

// A fresh engine per test over a clean platform and an empty in-memory store, stepped with
// 60 Hz frames. Seed `store` before the first frame as a save would be.
class EngineTest : public ::testing::Test {
protected:
    // A run's save across restarts, or a fresh installation.
    enum class Save { Kept, Fresh };

    void SetUp() override {
        Log::setStderr(false);
        Log::clear();
        resetPlatform();
        store = StoredSettings::inMemory();
        StoredSettings::setCurrent(store.get());
        engine = std::make_unique<Engine>();
        engineMade();
    }
    void TearDown() override {
        engine.reset();
        StoredSettings::setCurrent(nullptr);
        resetPlatform();
        NumberFormat::overrideSeparator(std::nullopt);
    }
    // The next start of the program within one test: a new engine, on the same save or on an
    // empty one. The platform state stays as the test set it.
    void restart(Save save = Save::Kept) {
        engine.reset();
        if (save == Save::Fresh) {
            store = StoredSettings::inMemory();
            StoredSettings::setCurrent(store.get());
        }
        engine = std::make_unique<Engine>();
        engineMade();
    }
    // Runs for every new engine, before its first frame (a game test registers its scenes).
    virtual void engineMade() {}

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->step(dt);
    }

    // How many components of type T the scene holds, on inactive objects too.
    template <class T>
    static std::size_t count() {
        return Scene::current().findComponents<T>(true).size();
    }
    // Exactly one of each of these components in the scene.
    template <class... T>
    static void expectOneOfEach() {
        ([] { EXPECT_EQ(count<T>(), 1u) << typeid(T).name(); }(), ...);
    }

    std::unique_ptr<StoredSettings> store;
    std::unique_ptr<Engine> engine;
};

// Records its callbacks into a shared journal as "name:callback".
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    std::string joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
};

class Recorder : public Behaviour {
public:
    Recorder(Journal* j, std::string n, bool frames = false) : j_(j), n_(std::move(n)), frames_(frames) {}
    void onCreated() override { j_->add(n_ + ":created"); }
    void onShown() override { j_->add(n_ + ":shown"); }
    void onFirstFrame() override { j_->add(n_ + ":first"); }
    void onFrame() override {
        if (frames_) j_->add(n_ + ":frame");
    }
    void onHidden() override { j_->add(n_ + ":hidden"); }
    void onDestroyed() override { j_->add(n_ + ":destroyed"); }

private:
    Journal* j_;
    std::string n_;
    bool frames_;
};

}  // namespace sr::test

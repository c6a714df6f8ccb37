#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/scenes/GameScenes.h"

namespace game_test {

// A fresh engine with the game's scenes registered, an empty in-memory store, a machine that
// reports a local network (so the connection watch stays quiet) and a seeded generator.
// Seed the store first, then start() a scene the way the program does.
class GameTest : public sr::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        sr::Haptics::reset();
        sr::Application::reset();
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        sr::Random::seed(1);
        game::registerGameScenes(*engine);
    }
    void TearDown() override {
        EngineTest::TearDown();
        sr::StoredSettings::setCurrent(nullptr);
        sr::Haptics::reset();
        sr::Application::reset();
    }

    // Starts the run in a scene (the run-wide managers first, as the program does) and steps
    // the frame that loads it and runs the first-frame callbacks.
    void start(const std::string& scene = "GamePlay") {
        ASSERT_TRUE(game::startRun(*engine, scene));
        frames(1);
        sceneStart = sr::Time::realtime() - 1.0 / 60;
    }
    // Steps 60 Hz frames until `seconds` of real time have passed since the scene started.
    void runUntil(double seconds) {
        while (sr::Time::realtime() < sceneStart + seconds - 1e-9) frames(1);
    }
    double sinceStart() const { return sr::Time::realtime() - sceneStart; }

    static sr::SceneObject* find(std::string_view path) { return sr::Scene::current().find(path); }
    static bool active(std::string_view path) {
        sr::SceneObject* o = find(path);
        return o && o->activeInScene();
    }
    // What a label (on screen or over an object) shows; "<none>" when there is no label.
    static std::string text(std::string_view path) {
        sr::SceneObject* o = find(path);
        if (!o) return "<none>";
        if (auto* l = o->get<sr::TextLabel>()) return l->text;
        if (auto* w = o->get<sr::WorldLabel>()) return w->text;
        return "<none>";
    }

    std::unique_ptr<sr::StoredSettings> store;
    double sceneStart = 0;
};

}  // namespace game_test

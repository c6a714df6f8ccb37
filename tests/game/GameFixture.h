#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/scenes/GameScenes.h"

namespace game_test {

// The game's scenes on a fresh engine and an empty store, on a machine that reports a local
// network (so the connection watch stays quiet). Seed the store first, then start() a scene the
// way the program does.
class GameTest : public sr::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
    }
    void engineMade() override { game::registerGameScenes(*engine); }

    // Starts the run in a scene (the run-wide managers first, as the program does) and steps
    // the frame that loads it and runs the first-frame callbacks. `beforeLoad` runs once the
    // run-wide managers exist, before the scene is built.
    void start(const std::string& scene = "GamePlay", const std::function<void()>& beforeLoad = {}) {
        ASSERT_TRUE(game::startRun(*engine, scene));
        if (beforeLoad) beforeLoad();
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

    double sceneStart = 0;
};

}  // namespace game_test

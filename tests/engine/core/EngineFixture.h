#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sr::test {

// A fresh engine per test, stepped with 60 Hz frames.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clear();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override { engine.reset(); }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->step(dt);
    }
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

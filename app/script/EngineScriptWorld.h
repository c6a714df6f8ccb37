#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "script/GameHooks.h"
#include "script/ScriptWorld.h"

namespace sr::app {

// The play-script world over the running engine and game: finds objects by name, presses
// buttons, types into fields and reads what the player would see.
class EngineScriptWorld : public ScriptWorld {
public:
    explicit EngineScriptWorld(GameHooks hooks) : hooks_(std::move(hooks)) {}

    std::string gotoObject(const std::string& name) override;
    std::string walkStart(float x, float z) override;
    bool walkStep(std::string& failure) override;
    std::string look(float dx, float dy) override;
    std::string faceStart(const std::string& name) override;
    bool faceStep(std::string& failure) override;
    std::string use() override;
    std::string press(const std::string& name) override;
    std::string type(const std::string& name, const std::string& text) override;
    std::string toggle(const std::string& name, bool on) override;
    std::string slide(const std::string& name, double value) override;
    std::string text(const std::string& name, bool& found) override;
    std::string currentPanel(bool& found) override;
    std::string dump(const std::string& file) override;
    std::string screenshot(const std::string& file, bool shown) override;
    std::string pad(const std::vector<std::string>& words) override;
    bool padBusy() override { return padBusyCheck && padBusyCheck(); }
    void requestQuit() override { quit_ = true; }
    void restartMeasure() override {
        if (measureRestarter) measureRestarter();
    }

    bool quitRequested() const { return quit_; }
    // What the player's own body says: where it stands (nullopt without one); and letting go
    // of the walking input, as a walk that ends does.
    std::optional<glm::vec3> playerPosition() const {
        return hooks_.playerPosition ? hooks_.playerPosition() : std::nullopt;
    }
    void stopWalking() {
        if (hooks_.setWalkInput) hooks_.setWalkInput({0, 0});
    }
    // The desktop front end provides screenshots.
    // `shown`: the 3D view at the scale the window draws it, not at the window's full resolution.
    std::function<std::string(const std::string&, bool shown)> screenshotter;
    // And a virtual game controller.
    std::function<std::string(const std::vector<std::string>&)> padDriver;
    std::function<bool()> padBusyCheck;
    // The runner's frame statistics.
    std::function<void()> measureRestarter;

private:
    GameHooks hooks_;
    bool quit_ = false;
    float walkX_ = 0, walkZ_ = 0;
    double walkStarted_ = 0, lastProgress_ = 0;
    float bestDistance_ = 1e9f;
    std::string faceName_;
    glm::vec3 faceTarget_{0};
    glm::vec3 lastForward_{0};
    double faceStarted_ = 0;
    int cooldown_ = 0;
};

}  // namespace sr::app

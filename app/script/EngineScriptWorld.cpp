/*
 * Carries out a play script's commands on the running game, through the hooks for the player and
 * the view and through the ui functions for widgets. Walking and facing take many frames: a start
 * call checks the hooks and records the target, then the matching step call is repeated until it
 * returns true. Commands that return a string without a found flag answer with an empty one on
 * success and a reason otherwise.
 */
#include "script/EngineScriptWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Volume.h"
#include "script/StateDump.h"
#include "script/UiAccess.h"

namespace sr::app {
namespace {
const char* kNoPlayer = "no player body in this scene";
}

std::string EngineScriptWorld::gotoObject(const std::string& name) {
    SceneObject* o = Scene::current().find(name);
    if (!o) return "no object of that name";
    auto& h = hooks_;
    if (!h.placePlayer || !h.placePlayer(o->transform().position())) return kNoPlayer;
    return "";
}

std::string EngineScriptWorld::walkStart(float x, float z) {
    auto& h = hooks_;
    if (!h.playerPosition || !h.playerPosition() || !h.setWalkInput) return kNoPlayer;
    walkX_ = x;
    walkZ_ = z;
    walkStarted_ = lastProgress_ = Time::realtime();
    // Larger than any distance expected in a scene, so the first step counts as progress.
    bestDistance_ = 1e9f;
    return "";
}

// True means the walk is over, not that it arrived: a blocked or timed-out walk leaves the failure
// text untouched, and only a lost player sets it.
bool EngineScriptWorld::walkStep(std::string& failure) {
    auto& h = hooks_;
    auto pos = h.playerPosition ? h.playerPosition() : std::nullopt;
    if (!pos) {
        failure = kNoPlayer;
        return true;
    }
    glm::vec2 to(walkX_ - pos->x, walkZ_ - pos->z);
    float d = std::sqrt(to.x * to.x + to.y * to.y);
    double now = Time::realtime();
    // Gains are measured from the best distance, so small ones add up: at 4 mm a step, the third
    // (12 mm) counts. Jitter on the spot does not keep a blocked walk alive.
    if (d < bestDistance_ - 0.01f) {
        bestDistance_ = d;
        lastProgress_ = now;
    }
    // There, blocked (no progress for a second) or out of time: the walk ends either way.
    if (d < 0.25f || now - lastProgress_ > 1.0 || now - walkStarted_ > 30.0) {
        h.setWalkInput({0, 0});
        return true;
    }
    // The distance is at least 0.25 here, so the division is sound and gives a unit vector.
    h.setWalkInput(glm::vec2(to.x, to.y) / d);  // world direction; the binding maps it to the body
    return false;
}

std::string EngineScriptWorld::look(float dx, float dy) {
    auto& h = hooks_;
    if (!h.look) return kNoPlayer;
    h.look({dx, dy});
    return "";
}

namespace {
// Measured from +z towards +x: the direction (1, 0, 0) gives 90 degrees.
float yawOf(const glm::vec3& d) {
    return glm::degrees(PortableMath::atan2(d.x, d.z));
}
// Rounding can push a unit vector's y just past 1, where the arcsine has no value; hence the
// clamp.
float pitchOf(const glm::vec3& d) {
    return glm::degrees(PortableMath::asin(std::clamp(d.y, -1.0f, 1.0f)));
}
// Takes the short way round: from a yaw of -175 to one of 170 the difference is 345, which becomes
// -15.
float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}
}  // namespace

std::string EngineScriptWorld::faceStart(const std::string& name) {
    SceneObject* o = Scene::current().find(name);
    if (!o) return "no object of that name";
    auto& h = hooks_;
    if (!h.view || !h.view() || !h.turnView) return kNoPlayer;
    // A pick-up is aimed at by the middle of its volume, as the use ray needs.
    faceTarget_ = o->transform().position();
    if (auto* v = o->get<Volume>()) faceTarget_ = o->transform().transformPoint(v->center);
    faceName_ = name;
    // No unit vector is near zero, so the first step never takes the view for resting; it needs a
    // second look to compare with.
    lastForward_ = glm::vec3(0);
    faceStarted_ = Time::realtime();
    cooldown_ = 0;
    return "";
}

bool EngineScriptWorld::faceStep(std::string& failure) {
    auto& h = hooks_;
    auto pose = h.view ? h.view() : std::nullopt;
    if (!pose) {
        failure = kNoPlayer;
        return true;
    }
    const glm::vec3 to = faceTarget_ - pose->first;
    // The eye is practically at the target, where no direction can be normalised, so this counts
    // as done.
    if (glm::length(to) < 1e-3f) return true;
    const glm::vec3 want = glm::normalize(to), have = glm::normalize(pose->second);
    const float yawError = wrapDegrees(yawOf(want) - yawOf(have)), pitchError = pitchOf(want) - pitchOf(have);
    const bool resting = glm::length(have - lastForward_) < 2e-4f;  // the smoothing has caught up
    lastForward_ = have;
    if (cooldown_ > 0) --cooldown_;
    // Being on target is not enough: a view still swinging through it would move on, so it must
    // also rest with the wait after the last drag over.
    if (std::abs(yawError) < 0.5f && std::abs(pitchError) < 0.5f && resting && cooldown_ == 0) return true;
    if (Time::realtime() - faceStarted_ > 5.0) {
        failure = "the view did not come to rest on " + faceName_;
        return true;
    }
    // One drag at a time, of at most 30 degrees, as a hand would; the next waits until the
    // view rests.
    // A drag reaches the view a frame later, so a resting view waits out a few frames first.
    if (resting && cooldown_ == 0) {
        // If the view turns as asked, an error of 75 degrees takes drags of 30, 30 and 15. The
        // wait of 3 is counted down at the start of each step, so the next drag comes three steps
        // later at the earliest.
        h.turnView(std::clamp(yawError, -30.0f, 30.0f), std::clamp(pitchError, -30.0f, 30.0f));
        cooldown_ = 3;
    }
    return false;
}

std::string EngineScriptWorld::use() {
    auto& h = hooks_;
    if (!h.use) return kNoPlayer;
    if (!h.use()) return "nothing usable within reach in view";
    return "";
}

std::string EngineScriptWorld::press(const std::string& name) { return ui::pressButton(name); }
std::string EngineScriptWorld::type(const std::string& name, const std::string& text) { return ui::typeInto(name, text); }
std::string EngineScriptWorld::toggle(const std::string& name, bool on) { return ui::setToggle(name, on); }
std::string EngineScriptWorld::slide(const std::string& name, double value) { return ui::setSlider(name, value); }
std::string EngineScriptWorld::text(const std::string& name, bool& found) { return ui::readText(name, found); }

// The flag tells a panel's name from a message, as both come back in the same string. The last
// entry of the stack is the current panel.
std::string EngineScriptWorld::currentPanel(bool& found) {
    found = false;
    auto& h = hooks_;
    if (!h.navigatorStack) return "no screen navigator in this build";
    auto stack = h.navigatorStack();
    if (!stack) return "no screen navigator in this scene";
    if (stack->empty()) return "no panel shown";
    found = true;
    return stack->back();
}

std::string EngineScriptWorld::dump(const std::string& file) { return writeStateDump(file, hooks_); }

std::string EngineScriptWorld::pad(const std::vector<std::string>& words) {
    if (!padDriver) return "no window in a headless run (run the script in the desktop game)";
    return padDriver(words);
}

std::string EngineScriptWorld::screenshot(const std::string& file, bool shown) {
    if (!screenshotter) return "no window in a headless run (run the script in the desktop game)";
    return screenshotter(file, shown);
}

}  // namespace sr::app

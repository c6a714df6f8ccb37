#pragma once
#include "engine/tween/Ease.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sr {

class SceneObject;
class Subsystem;

// t in 0..1 to eased 0..1 (OutBack overshoots a little on the way).
float applyEase(Ease ease, float t);

// Game time stops with the time scale; unscaled time does not (a scene transition must run
// while the game is paused).
enum class AnimClock { Game, Unscaled };

// One property a clip drives over its duration.
struct AnimChannel {
    enum class Property { Position, Euler, Scale, Value };
    Property property = Property::Position;
    // Position, Euler, Scale: path of a child under the controller's object ("" = the object
    // itself); local values. Value: the name of a value others read (a ScreenFade's amount).
    std::string target;
    std::optional<glm::vec3> from;  // none: from wherever the target is when the clip starts
    glm::vec3 to{0};                // Value uses x
};

// A timed animation. Durations are in game time unless clock says Unscaled.
struct AnimClip {
    std::string name;
    double duration = 0.5;
    AnimClock clock = AnimClock::Game;
    Ease ease = Ease::InOutQuad;
    bool loop = false;  // a looping clip never completes; onEnd runs at the end of every cycle
    std::vector<AnimChannel> channels;
    std::function<void()> onEnd;  // runs once, when the clip completes (not when it is cut short)

    AnimClip& move(std::string target, glm::vec3 to, std::optional<glm::vec3> from = std::nullopt);
    AnimClip& turn(std::string target, glm::vec3 toEulerDeg, std::optional<glm::vec3> fromEulerDeg = std::nullopt);
    AnimClip& scale(std::string target, glm::vec3 to, std::optional<glm::vec3> from = std::nullopt);
    AnimClip& fade(std::string value, float to, std::optional<float> from = std::nullopt);
    AnimClip& then(std::function<void()> action);
};

// Plays timed clips in answer to named flags and triggers. Setting a flag to a new value starts
// the clip bound to that value ("Open" true slides a door open, false closes it); firing a
// trigger starts its clip and is used up by it, and a trigger with no clip stays set until one
// is bound or it is reset. One clip plays at a time: a new one cuts the current one short where
// it stands. Clips advance after the frame's routines; a clip started during frame k counts
// its time from that frame, so a 0.5 s clip started before 30 frames of 1/60 s is complete
// after the 30th, its end action run exactly once.
class AnimationController : public Component {
public:
    AnimationController();
    ~AnimationController() override;

    void setFlagClips(std::string flag, std::optional<AnimClip> whenTrue, std::optional<AnimClip> whenFalse = std::nullopt);
    void setTriggerClip(std::string trigger, AnimClip clip);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Plays a clip directly, not through a flag or trigger.
    void play(AnimClip clip);
    // Leaves the pose where it is; no end action.
    void stop();

    // Animated values that others read, e.g. a ScreenFade's amount (0..1).
    float value(std::string_view name, float fallback = 0.0f) const;
    void setValue(std::string_view name, float v);

    bool isPlaying() const { return active_.clip != nullptr; }
    // Name of the clip playing, empty when none.
    const std::string& currentClip() const;
    double normalizedTime() const;

    // Once a frame, from the animation service.
    void update();
    bool wantsFrame() const override { return false; }

private:
    struct Binding {
        std::shared_ptr<const AnimClip> whenTrue, whenFalse;
    };
    struct Track {
        const AnimChannel* channel;
        Ref<SceneObject> target;
        glm::vec3 from;
    };
    struct Playing {
        std::shared_ptr<const AnimClip> clip;
        double elapsed = 0;
        long startFrame = 0;
        std::vector<Track> tracks;
    };

    void start(std::shared_ptr<const AnimClip> clip);
    void apply(double fraction);
    SceneObject* resolve(const std::string& path) const;

    Subsystem* system_;
    std::map<std::string, bool, std::less<>> flags_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> integers_;
    std::map<std::string, float, std::less<>> values_;
    std::map<std::string, Binding, std::less<>> flagClips_;
    std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>> triggerClips_;
    Playing active_;
};

}  // namespace sr

#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/Ease.h"

namespace sr {

class Object;
class SceneObject;
class TextLabel;
class Widget;


// A handle to a running tween. Tweens are ticked by the TweenSystem after the routines of each
// frame, on game time or (realtime) on real time, which also runs while the time scale is 0.
// A tween is bound to its target: once the target is destroyed it stops without finishing and its
// completion action does not run. Tweens on one target run side by side; each writes when ticked,
// in creation order.
class Tween {
public:
    using Done = std::function<void()>;

    Tween() = default;
    std::uint64_t id() const { return id_; }
    bool active() const;
    void kill();  // stops where it is; no completion action
    // Until the first tick (the frame after creation) the curve can still be changed.
    Tween& setEase(Ease ease);

    // Writes the whole numbers from..to into the label, grouped by thousands with the player's
    // separator. Linear unless eased otherwise. Ends exactly on `to`.
    static Tween count(TextLabel* label, std::int64_t from, std::int64_t to, double seconds,
                       bool realtime = false, Done onDone = {});
    // Moves the object's world position from where it is now to `to`.
    static Tween move(SceneObject* object, glm::vec3 to, double seconds, Ease ease = Ease::Linear,
                      bool realtime = false, Done onDone = {});
    // Moves the widget's layout position (its pivot's offset from its anchor) to `to`.
    static Tween moveUI(Widget* widget, glm::vec2 to, double seconds, Ease ease = Ease::Linear,
                        bool realtime = false, Done onDone = {});
    // Flies the widget's pivot onto the centre of `target`'s screen rectangle, following the target
    // if it moves (coins flying to the counter). Stops with the widget, not with the target: a target
    // that goes away leaves the flight heading for its last known place.
    static Tween moveUIToWidget(Widget* widget, const Widget* target, double seconds,
                                Ease ease = Ease::Linear, bool realtime = false, Done onDone = {});
    // Any value: onUpdate gets from..to along the curve each tick; bound to `owner`'s life.
    static Tween value(Object* owner, double from, double to, double seconds,
                       std::function<void(double)> onUpdate, Ease ease = Ease::Linear, bool realtime = false,
                       Done onDone = {});

    static void kill(Tween handle) { handle.kill(); }
    // Stops every tween on `target`, and for a scene object those on its components; the count.
    static int killAll(const Object* target);

    // The curve: 0 at 0, 1 at 1 (back and elastic curves overshoot in between).
    static double ease(Ease e, double t);

private:
    friend class TweenSystem;
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace sr

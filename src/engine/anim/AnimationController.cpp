/*
 * Plays one clip at a time on a scene object, started directly or by a change of a flag or a
 * trigger. Each way in ends in start(), which fixes the starting values, makes the clip the active
 * one and enlists the controller with a shared updater. After the frame's routines the updater
 * calls update() on the enlisted controllers that are shown, and apply() writes the eased values
 * to the transforms or to named values. A controller leaves the list when its clip ends, when it
 * is stopped or when it is destroyed.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace sr {
namespace {

// Advances every shown controller that is playing a clip, after the frame's routines; an idle
// controller is not visited. Private to this file: the controllers find it themselves, nothing
// else needs to name it.
class AnimationUpdater : public Subsystem {
public:
    // start() calls this for every clip, so a controller that is already listed must not be added
    // twice, or its clip would run at double speed.
    void add(AnimationController* c) {
        if (std::find(list_.begin(), list_.end(), c) == list_.end()) list_.push_back(c);
    }
    void remove(AnimationController* c) {
        auto it = std::find(list_.begin(), list_.end(), c);
        if (it == list_.end()) return;
        // Erasing during the pass would shift the later entries down and make the loop skip one,
        // so the entry is only blanked.
        if (updating_) {
            *it = nullptr;  // compacted after the pass
            holes_ = true;
        } else {
            list_.erase(it);
        }
    }
    void afterRoutines() override {
        updating_ = true;
        for (std::size_t i = 0; i < list_.size(); ++i)  // end actions may add controllers
            if (list_[i] && list_[i]->isShown()) list_[i]->update();
        updating_ = false;
        if (holes_) std::erase(list_, nullptr), holes_ = false;
    }

private:
    std::vector<AnimationController*> list_;
    bool updating_ = false, holes_ = false;
};

// The cast holds because the constructor stores nothing but an AnimationUpdater in system_.
AnimationUpdater& updater(Subsystem* s) { return static_cast<AnimationUpdater&>(*s); }

// Maps an angle to the range from -180 up to but not including 180: 350 becomes -10, and 180
// becomes -180. fmod keeps the sign of its input, hence the correction for negative results.
float wrap180(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}

}  // namespace

float applyEase(Ease e, float t) { return static_cast<float>(easeValue(e, std::clamp(t, 0.0f, 1.0f))); }

// Without a from value, start() takes the target's position at that moment. Returning the clip
// lets calls be chained.
AnimClip& AnimClip::move(std::string target, glm::vec3 to, std::optional<glm::vec3> from) {
    channels.push_back({AnimChannel::Property::Position, std::move(target), from, to});
    return *this;
}
AnimClip& AnimClip::turn(std::string target, glm::vec3 to, std::optional<glm::vec3> from) {
    channels.push_back({AnimChannel::Property::Euler, std::move(target), from, to});
    return *this;
}
AnimClip& AnimClip::scale(std::string target, glm::vec3 to, std::optional<glm::vec3> from) {
    channels.push_back({AnimChannel::Property::Scale, std::move(target), from, to});
    return *this;
}
// A single number travels in the x component so that it can share the channel type; apply() reads
// only x back.
AnimClip& AnimClip::fade(std::string value, float to, std::optional<float> from) {
    std::optional<glm::vec3> f;
    if (from) f = glm::vec3(*from, 0, 0);
    channels.push_back({AnimChannel::Property::Value, std::move(value), f, glm::vec3(to, 0, 0)});
    return *this;
}
// A clip holds one end action, so a second call replaces the first.
AnimClip& AnimClip::then(std::function<void()> action) {
    onEnd = std::move(action);
    return *this;
}

// An engine must be current when a controller is made.
AnimationController::AnimationController() : system_(&Engine::current().system<AnimationUpdater>()) {}

// The updater holds plain pointers, so the controller must leave the list before it goes away.
AnimationController::~AnimationController() { updater(system_).remove(this); }

// Replaces both clips of the flag at once. Nothing starts here, even if the flag is already true;
// only a later change in setBool() does that.
void AnimationController::setFlagClips(std::string flag, std::optional<AnimClip> whenTrue, std::optional<AnimClip> whenFalse) {
    Binding b;
    if (whenTrue) b.whenTrue = std::make_shared<const AnimClip>(std::move(*whenTrue));
    if (whenFalse) b.whenFalse = std::make_shared<const AnimClip>(std::move(*whenFalse));
    flagClips_[std::move(flag)] = std::move(b);
}

void AnimationController::setTriggerClip(std::string trigger, AnimClip clip) {
    auto ptr = std::make_shared<const AnimClip>(std::move(clip));
    auto pending = triggers_.find(trigger);
    // A trigger set before its clip was bound is still waiting, and it is used up here by starting
    // the clip at once.
    bool fire = pending != triggers_.end() && pending->second;
    triggerClips_[std::move(trigger)] = ptr;
    if (fire) {
        pending->second = false;
        start(ptr);
    }
}

void AnimationController::setBool(std::string_view name, bool value) {
    auto it = flags_.find(name);
    bool old = it != flags_.end() && it->second;
    if (it == flags_.end())
        flags_.emplace(std::string(name), value);
    else
        it->second = value;
    // Only a change starts a clip. A flag that was never set counts as false, so a first
    // setBool(false) does nothing beyond storing it.
    if (old == value) return;
    auto b = flagClips_.find(name);
    if (b == flagClips_.end()) return;
    const auto& clip = value ? b->second.whenTrue : b->second.whenFalse;
    // With no clip for this direction, whatever is playing carries on.
    if (clip) start(clip);
}

bool AnimationController::getBool(std::string_view name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

// With a clip bound, the trigger is consumed on the spot and isTriggerSet() stays false. Otherwise
// it is remembered until setTriggerClip() uses it or resetTrigger() clears it.
void AnimationController::setTrigger(std::string_view name) {
    auto b = triggerClips_.find(name);
    if (b != triggerClips_.end()) {
        auto it = triggers_.find(name);
        if (it != triggers_.end()) it->second = false;
        start(b->second);
        return;
    }
    auto it = triggers_.find(name);
    if (it == triggers_.end())
        triggers_.emplace(std::string(name), true);
    else
        it->second = true;
}

void AnimationController::resetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool AnimationController::isTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

// Floats and integers are only stored for reading back; setting one starts no clip.
void AnimationController::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}
float AnimationController::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}
void AnimationController::setInteger(std::string_view name, int value) {
    auto it = integers_.find(name);
    if (it == integers_.end())
        integers_.emplace(std::string(name), value);
    else
        it->second = value;
}
int AnimationController::getInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it != integers_.end() ? it->second : 0;
}

void AnimationController::play(AnimClip clip) { start(std::make_shared<const AnimClip>(std::move(clip))); }

// Leaves the targets in the pose they have reached and doesn't run the clip's end action.
void AnimationController::stop() {
    active_ = Playing();
    updater(system_).remove(this);
}

float AnimationController::value(std::string_view name, float fallback) const {
    auto it = values_.find(name);
    return it != values_.end() ? it->second : fallback;
}

void AnimationController::setValue(std::string_view name, float v) {
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), v);
    else
        it->second = v;
}

const std::string& AnimationController::currentClip() const {
    // The function returns a reference, so the idle case needs a string that outlives the call.
    static const std::string none;
    return active_.clip ? active_.clip->name : none;
}

double AnimationController::normalizedTime() const {
    if (!active_.clip) return 0;
    // A clip without length counts as complete, which also avoids a division by zero.
    return active_.clip->duration > 0 ? std::min(1.0, active_.elapsed / active_.clip->duration) : 1.0;
}

// An empty path means the controller's own object. A match from child() wins over one found by the
// deep search.
SceneObject* AnimationController::resolve(const std::string& path) const {
    if (!object()) return nullptr;
    if (path.empty()) return object();
    if (auto* o = object()->child(path)) return o;
    return object()->findDeep(path);
}

// Replaces the active clip without running its end action. Tracks point into the clip's channels,
// so the clip is shared and const: it must stay alive and unchanged while they are in use.
void AnimationController::start(std::shared_ptr<const AnimClip> clip) {
    Playing p;
    p.clip = std::move(clip);
    p.startFrame = Time::frameCount();
    for (const auto& ch : p.clip->channels) {
        Track t{&ch, nullptr, glm::vec3(0)};
        if (ch.property == AnimChannel::Property::Value) {
            t.from = ch.from ? *ch.from : glm::vec3(value(ch.target), 0, 0);
        } else {
            SceneObject* o = resolve(ch.target);
            if (!o) {
                // A missing target costs only its own channel; the rest of the clip still plays.
                Log::write("Animation '" + p.clip->name + "': no object '" + ch.target + "' under '" +
                           (object() ? object()->name() : std::string("?")) + "'");
                continue;
            }
            t.target = o;
            const Transform& tr = o->transform();
            switch (ch.property) {
                case AnimChannel::Property::Position: t.from = ch.from ? *ch.from : tr.localPosition(); break;
                case AnimChannel::Property::Scale: t.from = ch.from ? *ch.from : tr.localScale(); break;
                case AnimChannel::Property::Euler:
                    if (ch.from) {
                        t.from = *ch.from;
                    } else {  // turn the short way from wherever it stands
                        glm::vec3 cur = tr.localEulerAngles();
                        // Going from 350 to 10, the difference of 340 wraps to -20, so the turn
                        // starts at -10 and covers 20 degrees instead of 340. An explicit from
                        // value isn't wrapped, which allows full turns such as 0 to 360.
                        for (int k = 0; k < 3; ++k) t.from[k] = ch.to[k] + wrap180(cur[k] - ch.to[k]);
                    }
                    break;
                case AnimChannel::Property::Value: break;
            }
        }
        p.tracks.push_back(t);
    }
    active_ = std::move(p);
    updater(system_).add(this);
    // Shows the first pose right away, since update() skips the frame in which a clip starts.
    apply(0);
}

void AnimationController::apply(double fraction) {
    const float e = applyEase(active_.clip->ease, static_cast<float>(fraction));
    for (const auto& t : active_.tracks) {
        // A channel from 2 to 6 at an eased fraction of 0.25 gives 3.
        glm::vec3 v = t.from + (t.channel->to - t.from) * e;
        if (t.channel->property == AnimChannel::Property::Value) {
            setValue(t.channel->target, v.x);
            continue;
        }
        SceneObject* o = t.target.get();
        // The target is looked up afresh on each call, and a null one is passed over so that the
        // other tracks keep moving.
        if (!o) continue;
        switch (t.channel->property) {
            case AnimChannel::Property::Position: o->transform().setLocalPosition(v); break;
            case AnimChannel::Property::Euler: o->transform().setLocalEulerAngles(v); break;
            case AnimChannel::Property::Scale: o->transform().setLocalScale(v); break;
            case AnimChannel::Property::Value: break;
        }
    }
}

void AnimationController::update() {
    // A clip started earlier in this frame, by a routine or another clip's end action, must not be
    // charged with time that passed before it began.
    if (!active_.clip || active_.startFrame == Time::frameCount()) return;
    const AnimClip& clip = *active_.clip;
    active_.elapsed += clip.clock == AnimClock::Game ? Time::deltaTime() : Time::unscaledDeltaTime();
    constexpr double kEps = 1e-9;

    // A looping clip without length would keep the inner loop running forever, so it is treated as
    // one that plays once.
    if (clip.loop && clip.duration > 0) {
        auto keep = active_.clip;  // an end action may replace the clip
        // A long frame can cover several laps, each with its end action: with a duration of 0.5
        // and 1.2 elapsed, the action runs twice and 0.2 remains, a fraction of 0.4. Holding keep
        // also keeps the clip reference valid if an action replaces the clip.
        while (active_.clip == keep && active_.elapsed + kEps >= clip.duration) {
            active_.elapsed = std::max(0.0, active_.elapsed - clip.duration);
            if (clip.onEnd) clip.onEnd();
        }
        if (active_.clip == keep) apply(active_.elapsed / clip.duration);
        return;
    }
    if (active_.elapsed + kEps < clip.duration) {
        apply(active_.elapsed / clip.duration);
        return;
    }
    // Lands on the final pose whatever the frame's overshoot. A clip without length comes straight
    // here, so the division above doesn't see a zero duration.
    apply(1.0);
    auto done = std::move(active_.clip);  // finished before its action runs: the action may start another
    active_ = Playing();
    if (done->onEnd) done->onEnd();
    // If the end action started a new clip, the controller has to stay listed for it.
    if (!active_.clip) updater(system_).remove(this);
}

}  // namespace sr

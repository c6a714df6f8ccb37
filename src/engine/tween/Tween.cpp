/*
 * Starts timed changes to labels, scene objects, widgets and plain values, and computes the easing
 * curves. Each starter reads its start value at the call, packs start and goal into a closure that
 * takes a progress fraction, and hands it to the TweenSystem with the target, duration and
 * completion callback. The Tween that comes back holds only an id for the calls that query, stop
 * or re-ease the running tween, which ask the system each time. Starting needs a live engine,
 * while those later calls do nothing without one.
 */
#include <cstdint>
// tweeny needs the fixed-width integer types declared before its headers.
#include <tweeny/tweeny.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"

namespace sr {

namespace {
// A Tween handle can outlive the engine, so the handle methods get nullptr here instead of
// reaching for a system that is gone.
TweenSystem* systemIfAny() {
    return Engine::exists() ? &TweenSystem::current() : nullptr;
}

// tweeny's curves work in float, so t is narrowed on the way in and the result carries float
// precision only.
template <class E>
double run(const E& easing, double t) {
    return static_cast<double>(easing.run(static_cast<float>(t), 0.0f, 1.0f));
}

// The curves with sines and powers, as tweeny has them from 0 to 1, on our own functions: the
// C libraries' sinf and cosf differ in the last bit between the desktop and the browser.
constexpr float kPiF = 3.14159265358979f;
double sineIn(float p) { return 1.0f - PortableMath::cos(p * kPiF / 2); }
double sineOut(float p) { return PortableMath::sin(p * kPiF / 2); }
double sineInOut(float p) { return -0.5f * (PortableMath::cos(p * kPiF) - 1); }
double expoIn(float p) { return PortableMath::pow(2, 10 * (p - 1)); }
double expoOut(float p) { return -PortableMath::pow(2, -10 * p) + 1; }
// Each half is a curve squeezed into half the range: p = 0.25 doubles to 0.5 and gives 0.5 * 2^-5
// = 0.015625, while p = 0.75 becomes 1.5, then 0.5, and gives 0.5 * (2 - 2^-5) = 0.984375.
double expoInOut(float p) {
    p *= 2;
    if (p < 1) return 0.5f * PortableMath::pow(2, 10 * (p - 1));
    --p;
    return 0.5f * (-PortableMath::pow(2, -10 * p) + 2);
}
double elasticOut(float p) {
    if (p <= 0.00001f) return 0;
    if (p >= 0.999f) return 1;
    // The quarter-period shift starts the sine at -1, so the curve leaves from 1 * -1 + 1 = 0.
    constexpr float period = 0.3f, shift = period / 4;
    return PortableMath::pow(2, -10 * p) * PortableMath::sin((p - shift) * (2 * kPiF) / period) + 1;
}
}  // namespace

double Tween::ease(Ease e, double t) { return easeValue(e, t); }

double easeValue(Ease e, double t) {
    // The ends are pinned because some curves miss them: expoIn(0) is 2^-10, about 0.001, and
    // expoOut(1) falls short of 1 by as much.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using tweeny::easing;
    switch (e) {
        case Ease::Linear:
            return t;  // exact, so long counts stay monotonic to the last digit
        case Ease::InQuad:
            return run(easing::quadraticIn, t);
        case Ease::OutQuad:
            return run(easing::quadraticOut, t);
        case Ease::InOutQuad:
            return run(easing::quadraticInOut, t);
        case Ease::InCubic:
            return run(easing::cubicIn, t);
        case Ease::OutCubic:
            return run(easing::cubicOut, t);
        case Ease::InOutCubic:
            return run(easing::cubicInOut, t);
        case Ease::InSine:
            return sineIn(static_cast<float>(t));
        case Ease::OutSine:
            return sineOut(static_cast<float>(t));
        case Ease::InOutSine:
            return sineInOut(static_cast<float>(t));
        case Ease::InExpo:
            return expoIn(static_cast<float>(t));
        case Ease::OutExpo:
            return expoOut(static_cast<float>(t));
        case Ease::InOutExpo:
            return expoInOut(static_cast<float>(t));
        case Ease::InBack:
            return run(easing::backIn, t);
        case Ease::OutBack:
            return run(easing::backOut, t);
        case Ease::InOutBack:
            return run(easing::backInOut, t);
        case Ease::OutBounce:
            return run(easing::bounceOut, t);
        case Ease::OutElastic:
            return elasticOut(static_cast<float>(t));
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

bool Tween::active() const {
    TweenSystem* s = systemIfAny();
    return id_ != 0 && s && s->running(id_);
}

void Tween::kill() {
    if (TweenSystem* s = systemIfAny(); s && id_ != 0) s->kill(id_);
}

// Returns the handle even when there was nothing to change, so calls can be chained.
Tween& Tween::setEase(Ease e) {
    if (TweenSystem* s = systemIfAny(); s && id_ != 0) s->setEase(id_, e);
    return *this;
}

int Tween::killAll(const Object* target) {
    TweenSystem* s = systemIfAny();
    return s ? s->killAll(target) : 0;
}

Tween Tween::count(TextLabel* label, std::int64_t from, std::int64_t to, double seconds, bool realtime,
                   Done onDone) {
    if (!label) return {};
    // The fraction is eased in double and the number rebuilt in long double from the integer
    // ends, so counts far beyond float precision land on whole, monotonic values.
    auto apply = [label, from, to](double f) {
        // Both ends are widened before subtracting, since the difference of two distant 64-bit
        // ends could overflow.
        const long double span = static_cast<long double>(to) - static_cast<long double>(from);
        // llround takes halves away from zero: 1000 to 1010 at f = 0.25 adds 2.5, rounded to 3,
        // and shows 1003. From 1.0 on `to` is used as given, which also stops an overshooting
        // curve at the top.
        const std::int64_t v =
            f >= 1.0 ? to
                     : from + static_cast<std::int64_t>(std::llround(span * static_cast<long double>(f)));
        label->text = NumberFormat::grouped(v);
    };
    return TweenSystem::current().start(
        {label, label->object(), seconds, Ease::Linear, realtime, std::move(apply), std::move(onDone)});
}

Tween Tween::move(SceneObject* object, glm::vec3 to, double seconds, Ease ease, bool realtime, Done onDone) {
    if (!object) return {};
    // Read once, so every step is computed from this point and overwrites whatever else moved the
    // object in between.
    const glm::vec3 from = object->transform().position();
    auto apply = [object, from, to](double f) {
        object->transform().setPosition(from + (to - from) * static_cast<float>(f));
    };
    return TweenSystem::current().start(
        {object, object, seconds, ease, realtime, std::move(apply), std::move(onDone)});
}

Tween Tween::moveUI(Widget* widget, glm::vec2 to, double seconds, Ease ease, bool realtime, Done onDone) {
    if (!widget) return {};
    const glm::vec2 from = widget->layout.position;
    auto apply = [widget, from, to](double f) {
        widget->layout.position = from + (to - from) * static_cast<float>(f);
    };
    return TweenSystem::current().start(
        {widget, widget->object(), seconds, ease, realtime, std::move(apply), std::move(onDone)});
}

// The start stays fixed but the end is worked out again at each step, so the widget still arrives
// when the target moves or its own parent rectangle changes.
Tween Tween::moveUIToWidget(Widget* widget, const Widget* target, double seconds, Ease ease, bool realtime,
                            Done onDone) {
    if (!widget || !target) return {};
    const glm::vec2 from = widget->layout.position;
    Ref<const Widget> goal(target);
    glm::vec2 last = target->screenRect().center();
    // The lambda is mutable so that `last` survives between steps: once the target is gone, the
    // widget heads for the last centre seen.
    auto apply = [widget, from, goal, last](double f) mutable {
        if (goal) last = goal->screenRect().center();
        // The layout position that puts the pivot on `last` under the widget's current parent.
        const glm::vec2 end = last - widget->layout.anchorPoint(widget->parentRect());
        widget->layout.position = from + (end - from) * static_cast<float>(f);
    };
    return TweenSystem::current().start(
        {widget, widget->object(), seconds, ease, realtime, std::move(apply), std::move(onDone)});
}

Tween Tween::value(Object* owner, double from, double to, double seconds,
                   std::function<void(double)> onUpdate, Ease ease, bool realtime, Done onDone) {
    if (!owner) return {};
    // An empty onUpdate is allowed; the tween then just runs its time.
    auto apply = [from, to, f = std::move(onUpdate)](double t) {
        if (f) f(from + (to - from) * t);
    };
    // A component stands for the scene object it sits on; an owner that is neither leaves obj
    // null.
    const SceneObject* obj = dynamic_cast<const SceneObject*>(owner);
    if (const auto* c = dynamic_cast<const Component*>(owner)) obj = c->object();
    return TweenSystem::current().start(
        {owner, obj, seconds, ease, realtime, std::move(apply), std::move(onDone)});
}

}  // namespace sr

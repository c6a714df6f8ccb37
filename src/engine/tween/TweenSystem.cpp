#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sr {

TweenSystem& TweenSystem::current() {
    return Engine::current().system<TweenSystem>();
}

Tween TweenSystem::start(Params params) {
    Entry e{nextId_++,
            Ref<Object>(params.target),
            params.target,
            params.owner,
            std::max(0.0, params.seconds),
            0,
            Time::frameCount(),
            params.ease,
            params.realtime,
            false,
            std::move(params.apply),
            std::move(params.onDone)};
    const std::uint64_t id = e.id;
    (ticking_ ? added_ : entries_).push_back(std::move(e));
    return Tween(id);
}

TweenSystem::Entry* TweenSystem::find(std::uint64_t id) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.id == id && !e.dead) return &e;
    return nullptr;
}

const TweenSystem::Entry* TweenSystem::find(std::uint64_t id) const {
    return const_cast<TweenSystem*>(this)->find(id);
}

bool TweenSystem::running(std::uint64_t id) const {
    const Entry* e = find(id);
    return e && e->target;
}

void TweenSystem::kill(std::uint64_t id) {
    if (Entry* e = find(id)) e->dead = true;
}

int TweenSystem::killAll(const Object* target) {
    if (!target) return 0;
    int n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && (e.targetRaw == target || static_cast<const Object*>(e.owner) == target) &&
                e.target) {
                e.dead = true;
                ++n;
            }
    return n;
}

void TweenSystem::setEase(std::uint64_t id, Ease ease) {
    if (Entry* e = find(id)) e->ease = ease;
}

std::size_t TweenSystem::runningCount() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list) n += (!e.dead && e.target) ? 1 : 0;
    return n;
}

void TweenSystem::afterRoutines() {
    ticking_ = true;
    const long frame = Time::frameCount();
    // Index loop: a completion action may start tweens (they go to added_) or kill any tween.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead) continue;
        if (!e.target) {  // bound object destroyed: stop silently
            e.dead = true;
            continue;
        }
        // The frame that started a tween shows its first value; time counts from the next frame,
        // so a 1 s tween ends exactly 1 s after it was started.
        if (frame != e.startFrame) e.elapsed += e.realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const bool finished = e.elapsed >= e.seconds - 1e-9;
        const double p = finished ? 1.0 : e.elapsed / e.seconds;
        if (e.apply) e.apply(Tween::ease(e.ease, p));
        if (finished) {
            e.dead = true;
            auto done = std::move(e.onDone);  // e may move if the action starts a tween
            if (done) done();
        }
    }
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
}

}  // namespace sr

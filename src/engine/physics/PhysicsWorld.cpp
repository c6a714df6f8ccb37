#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sr {

namespace {
bool isUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
// Creation order of the objects, then of the volumes on one object.
bool earlier(const Volume* x, const Volume* y) {
    auto cx = x->object()->creationIndex(), cy = y->object()->creationIndex();
    if (cx != cy) return cx < cy;
    for (auto& c : x->object()->components()) {
        if (c.get() == x) return c.get() != y;
        if (c.get() == y) return false;
    }
    return false;
}
bool aabbOverlap(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
}
}  // namespace

PhysicsWorld& PhysicsWorld::current() { return Engine::current().system<PhysicsWorld>(); }

PhysicsWorld::~PhysicsWorld() {
    for (Volume* v : volumes_) {
        v->world_ = nullptr;
        v->index_ = -1;
    }
}

void PhysicsWorld::add(Volume* v) {
    if (v->world_) return;
    v->world_ = this;
    v->index_ = static_cast<int>(volumes_.size());
    ++v->epoch_;
    volumes_.push_back(v);
}

void PhysicsWorld::remove(Volume* v) {
    if (v->world_ != this) return;
    auto idx = static_cast<std::size_t>(v->index_);
    Volume* last = volumes_.back();
    volumes_[idx] = last;
    last->index_ = static_cast<int>(idx);
    volumes_.pop_back();
    v->world_ = nullptr;
    v->index_ = -1;
    // Silently: a hidden volume reports no leave.
    std::erase_if(contacts_, [v](const Contact& c) { return c.a == v || c.b == v; });
}

std::uint64_t PhysicsWorld::keyOf(const Volume* a, const Volume* b) {
    std::uint64_t x = a->slot(), y = b->slot();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

bool PhysicsWorld::touching(const Volume& a, const Volume& b) const {
    std::uint64_t k = keyOf(&a, &b);
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k,
                               [](const Contact& c, std::uint64_t key) { return c.key < key; });
    return it != contacts_.end() && it->key == k;
}

void PhysicsWorld::fixedStep(double) { step(); }

void PhysicsWorld::step() {
    // Broad phase: sort and sweep along x over the world bounds.
    entries_.clear();
    entries_.reserve(volumes_.size());
    for (Volume* v : volumes_) {
        Entry e{v, v->object(), v->worldBox(), {}, {}, v->isTrigger};
        e.min = e.box.boundsMin();
        e.max = e.box.boundsMax();
        entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.min.x < b.min.x; });

    current_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].min.x <= a.max.x; ++j) {
            const Entry& b = entries_[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.object == b.object) continue;
            if (a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z || b.min.z > a.max.z) continue;
            if (!a.box.overlaps(b.box)) continue;
            // The earlier-made object is told first, so reports come in a stable order.
            Volume* va = a.v;
            Volume* vb = b.v;
            if (earlier(vb, va)) std::swap(va, vb);
            current_.push_back({keyOf(va, vb), va, vb});
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });

    // Compare with the previous step's contacts. Reports go out leaves first, then enters,
    // then stays, so the last report of a step reflects what overlaps now.
    std::vector<Event> events;
    events.swap(events_);
    events.clear();
    auto ev = [](Kind k, const Contact& c) { return Event{k, Ref<Volume>(c.a), Ref<Volume>(c.b), c.a->epoch_, c.b->epoch_}; };
    for (Kind pass : {Kind::Leave, Kind::Enter, Kind::Stay}) {
        std::size_t p = 0, q = 0;
        while (p < contacts_.size() || q < current_.size()) {
            if (q == current_.size() || (p < contacts_.size() && contacts_[p].key < current_[q].key)) {
                if (pass == Kind::Leave) events.push_back(ev(Kind::Leave, contacts_[p]));
                ++p;
            } else if (p == contacts_.size() || current_[q].key < contacts_[p].key) {
                if (pass == Kind::Enter) events.push_back(ev(Kind::Enter, current_[q]));
                ++q;
            } else {
                if (pass == Kind::Stay) events.push_back(ev(Kind::Stay, current_[q]));
                ++p;
                ++q;
            }
        }
    }
    contacts_.swap(current_);
    auto byKind = [](const Event& x, const Event& y) {
        if (x.kind != y.kind) return x.kind == Kind::Leave || (x.kind == Kind::Enter && y.kind == Kind::Stay);
        if (x.a.get() != y.a.get()) return earlier(x.a.get(), y.a.get());
        return earlier(x.b.get(), y.b.get());
    };
    std::stable_sort(events.begin(), events.end(), byKind);
    for (const Event& e : events) deliver(e);
    events.clear();
    events_.swap(events);  // keep the storage for the next step
}

bool PhysicsWorld::stillValid(const Event& e) const {
    Volume* a = e.a.get();
    Volume* b = e.b.get();
    if (!a || !b || a->world_ != this || b->world_ != this) return false;
    if (a->epoch_ != e.epochA || b->epoch_ != e.epochB) return false;
    if (e.kind == Kind::Leave) return true;
    return touching(*a, *b);
}

void PhysicsWorld::deliver(const Event& e) {
    if (!stillValid(e)) return;
    // Callbacks may add, hide or destroy anything: walk a snapshot of Refs and check each call.
    std::vector<Ref<Component>> targets;
    for (int side = 0; side < 2; ++side) {
        Volume* self = side == 0 ? e.a.get() : e.b.get();
        targets.clear();
        for (auto& c : self->object()->components()) targets.emplace_back(c.get());
        for (auto& r : targets) {
            if (!stillValid(e)) return;
            Component* c = r.get();
            if (!c || !c->isShown()) continue;
            Volume& other = side == 0 ? *e.b.get() : *e.a.get();
            switch (e.kind) {
                case Kind::Enter: c->onTriggerEnter(other); break;
                case Kind::Stay: c->onTriggerStay(other); break;
                case Kind::Leave: c->onTriggerLeave(other); break;
            }
        }
    }
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& dirIn, float maxDist, RaycastHit& hit,
                           QueryTriggers triggers, const SceneObject* ignore) const {
    float len = glm::length(dirIn);
    if (len < 1e-8f || maxDist <= 0) return false;
    glm::vec3 dir = dirIn / len;
    float best = maxDist;
    bool found = false;
    for (Volume* v : volumes_) {
        if (triggers == QueryTriggers::Ignore && v->isTrigger) continue;
        if (ignore && isUnder(v->object(), ignore)) continue;
        WorldBox b = v->worldBox();
        glm::quat inv = glm::conjugate(b.rotation);
        glm::vec3 o = inv * (origin - b.center);
        glm::vec3 d = inv * dir;
        float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 0;
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            if (std::abs(d[i]) < 1e-9f) {
                if (std::abs(o[i]) > b.half[i]) miss = true;
                continue;
            }
            float t1 = (-b.half[i] - o[i]) / d[i];
            float t2 = (b.half[i] - o[i]) / d[i];
            float s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > tEnter) {
                tEnter = t1;
                axis = i;
                sign = s;
            }
            tExit = std::min(tExit, t2);
            if (tEnter > tExit) miss = true;
        }
        // tEnter <= 0 means the origin is inside: not a hit.
        if (miss || axis < 0 || tEnter <= 0 || tEnter > best) continue;
        best = tEnter;
        found = true;
        glm::vec3 n(0);
        n[axis] = sign;
        hit.volume = v;
        hit.distance = tEnter;
        hit.point = origin + dir * tEnter;
        hit.normal = b.rotation * n;
    }
    return found;
}

std::vector<Volume*> PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                              const glm::quat& rotation, QueryTriggers triggers) const {
    WorldBox q{center, glm::abs(halfExtents), glm::normalize(rotation)};
    glm::vec3 qmin = q.boundsMin(), qmax = q.boundsMax();
    std::vector<Volume*> out;
    for (Volume* v : volumes_) {
        if (triggers == QueryTriggers::Ignore && v->isTrigger) continue;
        WorldBox b = v->worldBox();
        if (!aabbOverlap(qmin, qmax, b.boundsMin(), b.boundsMax())) continue;
        if (q.overlaps(b)) out.push_back(v);
    }
    return out;
}

glm::vec3 PhysicsWorld::moveCapsule(const glm::vec3& pos, float radius, float height, const glm::vec3& delta,
                                    const SceneObject* ignore) const {
    constexpr float kSkin = 1e-3f;  // keeps the body just off the surface it touches
    glm::vec3 half(radius, height * 0.5f, radius);
    glm::vec3 c = pos + glm::vec3(0, height * 0.5f, 0);

    // Solids near the whole move.
    glm::vec3 sweepMin = glm::min(c, c + delta) - half - glm::vec3(kSkin);
    glm::vec3 sweepMax = glm::max(c, c + delta) + half + glm::vec3(kSkin);
    struct Box {
        glm::vec3 min, max;
    };
    std::vector<Box> solids;
    for (Volume* v : volumes_) {
        if (v->isTrigger) continue;
        if (ignore && isUnder(v->object(), ignore)) continue;
        WorldBox b = v->worldBox();
        Box box{b.boundsMin(), b.boundsMax()};
        if (aabbOverlap(sweepMin, sweepMax, box.min, box.max)) solids.push_back(box);
    }

    for (int axis : {0, 2, 1}) {
        float d = delta[axis];
        if (d == 0) continue;
        glm::vec3 lo = c - half, hi = c + half;
        for (const Box& s : solids) {
            // Only boxes that overlap the body across the other two axes can stop this one.
            bool across = true;
            for (int k = 0; k < 3; ++k) {
                if (k == axis) continue;
                if (lo[k] >= s.max[k] - kSkin || hi[k] <= s.min[k] + kSkin) across = false;
            }
            if (!across) continue;
            if (d > 0 && s.min[axis] >= hi[axis] - kSkin)
                d = std::min(d, std::max(0.0f, s.min[axis] - hi[axis] - kSkin));
            else if (d < 0 && s.max[axis] <= lo[axis] + kSkin)
                d = std::max(d, std::min(0.0f, s.max[axis] - lo[axis] + kSkin));
            // A box the body already overlaps does not hold it, so it can walk out.
        }
        c[axis] += d;
    }
    return c - glm::vec3(0, height * 0.5f, 0);
}

}  // namespace sr

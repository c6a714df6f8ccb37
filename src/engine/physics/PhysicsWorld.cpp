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
constexpr float kCell = 4.0f;          // m, grid cell on the ground plane
constexpr std::size_t kBuckets = 4096;  // cells hash into these; a shared bucket only costs tests
constexpr int kMaxCells = 64;           // a volume over more cells is met by every lookup

int cellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

// The contact order of a volume: its object's creation, then its place on the object.
std::uint64_t orderOf(const Volume* v) {
    return (v->object()->creationIndex() << 20) | std::min<std::uint64_t>(v->additionOrder(), 0xFFFFF);
}

std::uint64_t listenersVersion(const Volume* a, const Volume* b) {
    return std::uint64_t{a->object()->componentsVersion()} + b->object()->componentsVersion();
}

bool staysUnused(const SceneObject* o) {
    for (const auto& c : o->components())
        if (!c->staysUnused()) return false;
    return true;
}
bool aabbOverlap(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
}
}  // namespace

PhysicsWorld& PhysicsWorld::current() { return Engine::current().system<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : buckets_(kBuckets) {}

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
    Entry e;
    e.v = v;
    e.object = v->object();
    e.order = orderOf(v);
    entries_.push_back(e);
}

void PhysicsWorld::remove(Volume* v) {
    if (v->world_ != this) return;
    auto idx = static_cast<std::size_t>(v->index_);
    unlist(entries_[idx]);
    Volume* last = volumes_.back();
    volumes_[idx] = last;
    entries_[idx] = entries_.back();
    last->index_ = static_cast<int>(idx);
    volumes_.pop_back();
    entries_.pop_back();
    v->world_ = nullptr;
    v->index_ = -1;
    // Silently: a hidden volume reports no leave.
    std::erase_if(contacts_, [v](const Contact& c) { return c.a == v || c.b == v; });
}

const PhysicsWorld::Contact* PhysicsWorld::findContact(const Volume& a, const Volume& b) const {
    if (a.world_ != this || b.world_ != this) return nullptr;
    std::uint64_t x = entries_[static_cast<std::size_t>(a.index_)].order;
    std::uint64_t y = entries_[static_cast<std::size_t>(b.index_)].order;
    if (x > y) std::swap(x, y);
    const Contact key{x, y, nullptr, nullptr, 0};
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key, before);
    return it != contacts_.end() && it->orderA == x && it->orderB == y ? &*it : nullptr;
}

bool PhysicsWorld::touching(const Volume& a, const Volume& b) const { return findContact(a, b) != nullptr; }

void PhysicsWorld::fixedStep(double) { step(); }

// ---- the grid

std::vector<Volume*>& PhysicsWorld::bucket(int cx, int cz) {
    const auto h = (static_cast<std::uint32_t>(cx) * 73856093u) ^ (static_cast<std::uint32_t>(cz) * 19349663u);
    return buckets_[h & (kBuckets - 1)];
}

void PhysicsWorld::unlist(const Entry& e) {
    if (e.large) {
        std::erase(large_, e.v);
        return;
    }
    for (int x = e.cells.x; x <= e.cells.z; ++x)
        for (int z = e.cells.y; z <= e.cells.w; ++z) {
            auto& b = bucket(x, z);
            auto it = std::find(b.begin(), b.end(), e.v);
            if (it == b.end()) continue;
            *it = b.back();
            b.pop_back();
        }
}

void PhysicsWorld::list(Entry& e) {
    // A volume that touches no layer needs no place: nothing looks for it, it looks for nothing.
    const glm::ivec4 cells = e.mask == 0 ? glm::ivec4(0, 0, -1, -1)
                                         : glm::ivec4(cellOf(e.min.x), cellOf(e.min.z), cellOf(e.max.x), cellOf(e.max.z));
    const bool large = e.mask != 0 && (cells.z - cells.x + 1) * (cells.w - cells.y + 1) > kMaxCells;
    if (cells == e.cells && large == e.large) return;
    unlist(e);
    e.cells = cells;
    e.large = large;
    if (large) {
        large_.push_back(e.v);
        return;
    }
    for (int x = cells.x; x <= cells.z; ++x)
        for (int z = cells.y; z <= cells.w; ++z) bucket(x, z).push_back(e.v);
}

// ---- the contact pass

bool PhysicsWorld::changed(const Entry& e, bool posesMoved) const {
    const Volume& v = *e.v;
    return e.fresh || (posesMoved && v.transform().poseStamp() > e.stamp) || v.center != e.center || v.size != e.size ||
           v.isTrigger != e.trigger || v.layer != e.layer || v.mask != e.mask;
}

// False when the volume touches nothing, before and now: it needs no box and has no pairs.
bool PhysicsWorld::refresh(Entry& e) {
    const Volume& v = *e.v;
    const bool touchedBefore = !e.fresh && e.mask != 0;
    e.stamp = Transform::clock();
    e.center = v.center;
    e.size = v.size;
    e.trigger = v.isTrigger;
    e.layer = v.layer;
    e.mask = v.mask;
    e.fresh = false;
    if (e.mask == 0 && !touchedBefore) return false;
    e.box = v.worldBox();
    e.min = e.box.boundsMin();
    e.max = e.box.boundsMax();
    e.moved = true;
    list(e);
    return true;
}

PhysicsWorld::Contact PhysicsWorld::contactOf(const Entry& x, const Entry& y) const {
    // The earlier-made volume comes first, so reports come in a stable order.
    if (y.order < x.order) return {y.order, x.order, y.v, x.v, kNoQuiet};
    return {x.order, y.order, x.v, y.v, kNoQuiet};
}

// The pairs of one moved volume with every volume near it. A pair of two moved volumes is
// taken from the one listed first.
void PhysicsWorld::findPairs(std::size_t index) {
    Entry& m = entries_[index];
    if (m.mask == 0) return;
    const std::uint32_t lookup = ++lookup_;
    m.seen = lookup;
    auto consider = [&](Volume* c) {
        Entry& o = entries_[static_cast<std::size_t>(c->index_)];
        if (o.seen == lookup) return;
        o.seen = lookup;
        if (o.moved && static_cast<std::size_t>(c->index_) < index) return;
        if (!m.trigger && !o.trigger) return;
        if (m.object == o.object) return;
        if ((m.mask & Volume::bit(o.layer)) == 0 || (o.mask & Volume::bit(m.layer)) == 0) return;
        if (!aabbOverlap(m.min, m.max, o.min, o.max)) return;
        ++stats_.pairTests;
        if (m.box.overlaps(o.box)) found_.push_back(contactOf(m, o));
    };
    if (m.large) {
        for (Volume* c : volumes_) consider(c);
        return;
    }
    for (int x = m.cells.x; x <= m.cells.z; ++x)
        for (int z = m.cells.y; z <= m.cells.w; ++z)
            for (Volume* c : bucket(x, z)) consider(c);
    for (Volume* c : large_) consider(c);
}

void PhysicsWorld::queueStay(const Contact& c) {
    if (c.quietAt == listenersVersion(c.a, c.b)) return;  // neither object has a stay callback
    events_.push_back({Kind::Stay, Ref<Volume>(c.a), Ref<Volume>(c.b), c.a->epoch_, c.b->epoch_});
}

void PhysicsWorld::step() {
    stats_ = PassStats{};
    events_.clear();

    // Boxes of the volumes that moved, changed or are new. Nothing else is looked at again.
    moved_.clear();
    const bool posesMoved = Transform::clock() != passClock_;  // no transform anywhere changed: no walk up
    passClock_ = Transform::clock();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (changed(entries_[i], posesMoved) && refresh(entries_[i])) moved_.push_back(i);
    }
    stats_.refreshed = moved_.size();

    if (moved_.empty()) {
        // The contacts are those of the last pass: only their stays are due.
        for (const Contact& c : contacts_) queueStay(c);
        deliverAll();
        return;
    }

    found_.clear();
    for (std::size_t i : moved_) findPairs(i);
    std::sort(found_.begin(), found_.end(), before);

    // The contacts now: those between two volumes that did not move stand as they were.
    next_.clear();
    for (const Contact& c : contacts_)
        if (!entries_[static_cast<std::size_t>(c.a->index_)].moved && !entries_[static_cast<std::size_t>(c.b->index_)].moved)
            next_.push_back(c);
    const std::size_t kept = next_.size();
    next_.insert(next_.end(), found_.begin(), found_.end());
    std::inplace_merge(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(kept), next_.end(), before);
    for (std::size_t i : moved_) entries_[i].moved = false;

    // Compared with the last pass's contacts. Reports go out leaves first, then enters, then
    // stays, so the last report of a step reflects what overlaps now.
    auto event = [](Kind k, const Contact& c) { return Event{k, Ref<Volume>(c.a), Ref<Volume>(c.b), c.a->epoch_, c.b->epoch_}; };
    for (Kind pass : {Kind::Leave, Kind::Enter, Kind::Stay}) {
        std::size_t p = 0, q = 0;
        while (p < contacts_.size() || q < next_.size()) {
            if (q == next_.size() || (p < contacts_.size() && before(contacts_[p], next_[q]))) {
                if (pass == Kind::Leave) events_.push_back(event(Kind::Leave, contacts_[p]));
                ++p;
            } else if (p == contacts_.size() || before(next_[q], contacts_[p])) {
                if (pass == Kind::Enter) events_.push_back(event(Kind::Enter, next_[q]));
                ++q;
            } else {
                next_[q].quietAt = contacts_[p].quietAt;
                if (pass == Kind::Stay) queueStay(next_[q]);
                ++p;
                ++q;
            }
        }
    }
    contacts_.swap(next_);
    deliverAll();
}

void PhysicsWorld::deliverAll() {
    // Callbacks may step nothing, but may add, hide or destroy volumes: take the list first.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        deliver(e);
        if (e.kind != Kind::Stay) continue;
        ++stats_.stayReports;
        // Once every component of both objects has shown it has no stay callback, the pair's
        // stays cost nothing until a component is added or removed.
        Volume* a = e.a.get();
        Volume* b = e.b.get();
        if (!a || !b) continue;
        if (const Contact* c = findContact(*a, *b); c && staysUnused(a->object()) && staysUnused(b->object()))
            const_cast<Contact*>(c)->quietAt = listenersVersion(a, b);
    }
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the storage for the next step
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

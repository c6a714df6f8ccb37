#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Volume.h"

namespace sr {

class SceneObject;

struct RaycastHit {
    Volume* volume = nullptr;
    float distance = 0;
    glm::vec3 point{0};
    glm::vec3 normal{0};
};

enum class QueryTriggers { Include, Ignore };

// The volumes that are shown, their trigger contacts and the queries against them.
//
// Each fixed step finds the overlapping pairs in which at least one volume is a trigger and
// reports, to every shown component of both objects, with the other volume:
//   leaves (pairs that stopped overlapping), then enters (new pairs), then stays (pairs that
//   already overlapped in the previous step).
// Volumes of the same object never touch each other; a child's volume and its parent's do.
// A volume that is hidden (disabled, its object deactivated or destroyed) loses its contacts
// with no leave report, so showing it again reports enter afresh.
class PhysicsWorld : public Subsystem {
public:
    static PhysicsWorld& current();
    ~PhysicsWorld() override;

    void fixedStep(double dt) override;
    // One contact pass now (what fixedStep does).
    void step();

    // The nearest volume the ray hits within maxDist. Volumes that contain the origin are not
    // hit (a ray cast from inside a zone sees past it). dir need not be normalised.
    bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDist, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Include, const SceneObject* ignore = nullptr) const;
    // Volumes overlapping an oriented box.
    std::vector<Volume*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                    QueryTriggers triggers = QueryTriggers::Include) const;
    // Moves an upright capsule (pos = the bottom point, the feet) by delta and returns where it
    // ends, sliding along solid volumes. The capsule is treated as its bounding box and each
    // solid as its axis-aligned bounds; axes are resolved one at a time (x, z, then y), so a
    // diagonal push into a wall keeps the along-wall part. No step-up. Volumes on `ignore`
    // and its descendants are skipped (the walker's own body).
    glm::vec3 moveCapsule(const glm::vec3& pos, float radius, float height, const glm::vec3& delta,
                          const SceneObject* ignore = nullptr) const;

    const std::vector<Volume*>& volumes() const { return volumes_; }
    std::size_t contactCount() const { return contacts_.size(); }
    bool touching(const Volume& a, const Volume& b) const;

    // Volume side.
    void add(Volume* v);
    void remove(Volume* v);

private:
    struct Contact {
        std::uint64_t key;
        Volume* a;
        Volume* b;
    };
    enum class Kind { Enter, Stay, Leave };
    struct Event {
        Kind kind;
        Ref<Volume> a, b;
        std::uint32_t epochA, epochB;
    };
    struct Entry {
        Volume* v;
        const SceneObject* object;
        WorldBox box;
        glm::vec3 min, max;
        bool trigger;
    };

    static std::uint64_t keyOf(const Volume* a, const Volume* b);
    void deliver(const Event& e);
    bool stillValid(const Event& e) const;

    std::vector<Volume*> volumes_;
    std::vector<Contact> contacts_;  // sorted by key
    // Scratch, kept to avoid allocations per step.
    std::vector<Entry> entries_;
    std::vector<Contact> current_;
    std::vector<Event> events_;
};

}  // namespace sr

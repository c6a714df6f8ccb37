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
// whose layers and masks let them touch, and reports, to every shown component of both objects,
// with the other volume:
//   leaves (pairs that stopped overlapping), then enters (new pairs), then stays (pairs that
//   already overlapped in the previous step); within each kind, in the order the volumes were
//   made.
// Volumes of the same object never touch each other; a child's volume and its parent's do.
// A volume that is hidden (disabled, its object deactivated or destroyed) loses its contacts
// with no leave report, so showing it again reports enter afresh.
//
// A step costs what moves: a volume whose pose, shape, layer and mask are as they were keeps
// its box, and two such volumes keep their contact (or its absence) without a test. Only the
// volumes that changed are looked up, in a grid of 4 m cells, against the others. Stay reports
// go only to pairs whose objects have a component with a stay callback.
class PhysicsWorld : public Subsystem {
public:
    static PhysicsWorld& current();
    PhysicsWorld();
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

    // What the last contact pass did.
    struct PassStats {
        std::size_t refreshed = 0;    // volumes whose box was made again (moved, changed or new)
        std::size_t pairTests = 0;    // pairs whose boxes were compared
        std::size_t stayReports = 0;  // pairs told of a stay
    };
    const PassStats& lastPass() const { return stats_; }

    // Volume side.
    void add(Volume* v);
    void remove(Volume* v);

private:
    struct Contact {
        std::uint64_t orderA, orderB;  // a is the volume made first
        Volume* a;
        Volume* b;
        // The two objects' component versions summed when no component of either had a stay
        // callback; kNoQuiet while that is not known.
        std::uint64_t quietAt;
    };
    static constexpr std::uint64_t kNoQuiet = ~std::uint64_t{0};
    enum class Kind { Enter, Stay, Leave };
    struct Event {
        Kind kind;
        Ref<Volume> a, b;
        std::uint32_t epochA, epochB;
    };
    // The world's view of one volume, at the same index as in volumes_.
    struct Entry {
        Volume* v;
        const SceneObject* object;
        std::uint64_t order;  // when it was made: its object's creation, then its place on the object
        std::uint64_t stamp = 0;  // the transform clock when the box was made
        WorldBox box;
        glm::vec3 min{0}, max{0};
        glm::vec3 center{0}, size{0};  // the shape the box was made from
        int layer = 0;
        std::uint32_t mask = 0;
        bool trigger = false;
        bool fresh = true;  // no box yet
        bool moved = false;  // its box was made again in this pass
        bool large = false;  // listed with every cell instead of its own
        glm::ivec4 cells{0, 0, -1, -1};  // x0, z0, x1, z1 of the grid cells it is listed in
        std::uint32_t seen = 0;  // the last lookup that met it
    };

    static bool before(const Contact& x, const Contact& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    }
    bool changed(const Entry& e, bool posesMoved) const;
    bool refresh(Entry& e);
    void unlist(const Entry& e);
    void list(Entry& e);
    std::vector<Volume*>& bucket(int cx, int cz);
    void findPairs(std::size_t index);
    Contact contactOf(const Entry& x, const Entry& y) const;
    void queueStay(const Contact& c);
    void deliverAll();
    void deliver(const Event& e);
    bool stillValid(const Event& e) const;
    const Contact* findContact(const Volume& a, const Volume& b) const;

    std::vector<Volume*> volumes_;
    std::vector<Entry> entries_;
    std::vector<Contact> contacts_;  // in report order
    std::vector<std::vector<Volume*>> buckets_;
    std::vector<Volume*> large_;  // volumes too big for the grid: met by every lookup
    std::uint32_t lookup_ = 0;
    std::uint64_t passClock_ = 0;  // the transform clock at the last pass
    PassStats stats_;
    // Scratch, kept to avoid allocations per step.
    std::vector<std::size_t> moved_;
    std::vector<Contact> found_, next_;
    std::vector<Event> events_;
};

}  // namespace sr

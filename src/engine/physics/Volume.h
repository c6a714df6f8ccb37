#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace sr {

class PhysicsWorld;
class Transform;

// A box in the world, posed by its object's transform. In world space it is an oriented box:
// centre = the transformed local centre, rotation = the object's rotation, half extents =
// size / 2 times the object's scale. Contacts, ray casts and box overlaps use that oriented
// box; the capsule walk uses its axis-aligned bounds.
struct WorldBox {
    glm::vec3 center{0};
    glm::vec3 half{0.5f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    bool contains(const glm::vec3& p) const;
    bool overlaps(const WorldBox& o) const;  // separating-axis test of the two oriented boxes

    // The box of local centre and size, posed by a transform.
    static WorldBox posed(const Transform& t, const glm::vec3& center, const glm::vec3& size);
};

// A box on an object: a trigger (reports contacts) or a solid (blocks walking, carves the
// navigation mesh). Registered with the physics world while shown.
//
// Layers and masks choose which volumes may touch at all: a pair is tested only when each
// volume's mask holds the other's layer. By default every volume is on layer 0 and touches
// every layer; a volume with an empty mask touches nothing (it is still seen by queries).
class Volume : public Component {
public:
    Volume() = default;
    explicit Volume(const glm::vec3& size, bool trigger = false, const glm::vec3& center = glm::vec3(0))
        : center(center), size(size), isTrigger(trigger) {}
    ~Volume() override;

    glm::vec3 center{0};  // in the object's local space
    glm::vec3 size{1};
    bool isTrigger = false;
    // A solid volume carves the navigation mesh when it is built unless this is false (the
    // player's own body, a moving prop).
    bool navObstacle = true;
    // A solid that does not carve can mark it instead: the crowd walks through, a body's paths
    // go round (a car's shell on a turntable, which only the player's body meets).
    bool navMark = false;
    static constexpr std::uint32_t kEveryLayer = 0xffffffffu;
    int layer = 0;                  // 0..31
    std::uint32_t mask = kEveryLayer;  // the layers this volume touches, one bit each
    static constexpr std::uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    bool touchesLayer(int other) const { return (mask & bit(other)) != 0; }

    WorldBox worldBox() const;
    bool registered() const { return world_ != nullptr; }

    bool wantsFrame() const override { return false; }
    void onShown() override;
    void onHidden() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;           // slot in the world's list
    std::uint32_t epoch_ = 0;  // counts registrations, so reports queued before a re-show are dropped
};

}  // namespace sr

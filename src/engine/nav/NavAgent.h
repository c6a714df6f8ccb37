#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sr {

class NavMesh;

// A walker on the navigation mesh, steered by the crowd (paths, avoidance of other agents).
// It moves its object's transform (feet on the floor) and turns it toward its velocity. An agent
// that joins the crowd where another stands takes the nearest free spot beside it. One that
// stands (no path, at rest) costs the crowd nothing: it is left out of the crowd's work, and
// walkers still see it and go round it.
//
// A FollowedBody agent is a body the crowd never steers (the player's): it takes its
// object's position and velocity at every crowd update, and walkers go round it as they go round
// each other. It takes no destination and may stand off the mesh.
class NavAgent : public Component {
public:
    float speed = 3.5f;             // m/s
    float acceleration = 8.0f;      // m/s^2
    float angularSpeed = 360.0f;    // deg/s, turning toward the walking direction
    float stoppingDistance = 0.0f;  // arrives this far from the destination
    float radius = 0.35f;
    float height = 1.8f;
    bool isStopped = false;         // holds still, keeping its destination
    bool updateRotation = true;

    enum class Kind { Walker, FollowedBody };
    explicit NavAgent(Kind kind = Kind::Walker) : followsObject_(kind == Kind::FollowedBody) {}
    ~NavAgent() override;
    bool followsObject() const { return followsObject_; }

    // Asks to walk to the point on the mesh nearest to target. False (and the agent keeps doing
    // what it did) when the agent or the target is off the mesh or the target cannot be reached.
    bool setDestination(const glm::vec3& target);
    // Forgets the destination; the agent slows to a stop.
    void resetPath();
    glm::vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // The path is still being searched for.
    bool pathPending() const;
    // A path is being followed (false before the search ends and after arrival).
    bool hasPath() const;
    // Along the path to the destination; 0 with no path (also after arrival).
    float remainingDistance() const;
    // Arrived short of the destination, as near as the others let it come: a followed body
    // stands on it, or the crowd's spacing from those standing close by stopped it a little
    // short. Cleared by the next destination.
    bool arrivedShort() const { return arrivedShort_; }
    glm::vec3 velocity() const;
    // On the mesh and driven by the crowd.
    bool onMesh() const { return crowdIndex_ >= 0; }
    // Standing at rest with nothing to do, out of the crowd's work until it is sent somewhere.
    bool resting() const { return resting_; }
    // Moves to the point on the mesh nearest to pos, dropping the path.
    bool warp(const glm::vec3& pos);

    bool wantsFrame() const override { return false; }
    void onShown() override;
    void onHidden() override;

private:
    friend class NavMesh;
    const bool followsObject_;
    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    bool resting_ = false;
    glm::vec3 destination_{0};
    bool hasDestination_ = false;
    bool arrivedShort_ = false;
    unsigned char steps_ = 0;  // crowd steps taken, for the checks made on some steps only
};

}  // namespace sr

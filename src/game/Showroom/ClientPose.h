#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sr {
class AnimationController;
class SceneObject;
}  // namespace sr

// Poses a client's figure every frame from three amounts its animation controller animates:
// "Walk" (0 standing .. 1 walking), "Offer" (0 .. 1, the right hand raised toward the vehicle)
// and the game time. Walking, the stride follows the distance the client covers, so a foot on
// the floor stays where it was put (the legs reach their feet through the knees). Standing, the
// weight drifts slowly from foot to foot, the shoulders answer the hips, and now and then the
// head turns a little. Everything advances with game time: a paused game holds the pose, and
// the same steps give the same pose (the client's name picks its rhythm, not a random draw).
// The pose is only for the eye: it is worked out only while the scene is drawn and the client
// may be in the main camera's view, every frame near it and every 2nd / 4th frame beyond 15 /
// 30 m; a client coming back into view takes up its pose from all the time it missed.
//
// The joints are named children of Body: Hips; Hips/LegL, LegL/KneeL, KneeL/FootL; Hips/Chest,
// Chest/ArmL, ArmL/ElbowL, Chest/Head (and R). Measures below are the figure's own units, before
// the body's height scale; the figure faces +Z with its soles on y = 0.
class ClientPose : public sr::Component {
public:
    struct Measures {
        static constexpr float kHipHeight = 0.92f;  // hip joints above the soles, standing straight
        static constexpr float kHipHalfWidth = 0.095f;
        static constexpr float kThigh = 0.43f;      // hip to knee
        static constexpr float kShin = 0.41f;       // knee to ankle
        static constexpr float kAnkle = 0.08f;      // ankle above the sole
        static constexpr float kWaist = 0.1f;       // the chest's joint above the hips
        static constexpr float kShoulderRise = 0.4f;  // shoulders above the chest's joint
        static constexpr float kShoulderHalfWidth = 0.2f;
        static constexpr float kNeckRise = 0.6f;    // the head's joint above the chest's
        static constexpr float kUpperArm = 0.31f;   // shoulder to elbow
        static constexpr float kForearm = 0.32f;    // elbow to the middle of the hand
    };

    // Metres the client covers in one full stride cycle (two steps) at full length, before
    // its height scale.
    float stride = 1.26f;

    // Where the head is turning to, degrees about the vertical (+ to the client's right).
    float headTarget() const { return headTarget_; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    struct Joints {
        sr::Ref<sr::SceneObject> body, hips, chest, head;
        sr::Ref<sr::SceneObject> leg[2], knee[2], foot[2], arm[2], elbow[2];
    };
    void findJoints();
    // Whether this frame poses the figure (see the class comment).
    bool due();
    void pose(double dt);
    float hash01(std::uint32_t salt) const;

    Joints j_;
    sr::Ref<sr::AnimationController> anim_;
    glm::vec3 last_{0};
    std::uint32_t seed_ = 0;
    double idleTime_ = 0;
    double unposed_ = 0;  // game time since the last pose
    int skipped_ = 0;     // frames since the last pose, for the far rate
    float phase_ = 0;        // 0..1 through the stride cycle
    float speed_ = 0;        // smoothed, body units a second
    float idlePeriod_ = 6.5f, idleOffset_ = 0;
    double nextGlance_ = 0;
    int glance_ = 0;
    float headTarget_ = 0, headYaw_ = 0;
};

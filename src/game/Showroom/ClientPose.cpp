#include "game/Showroom/ClientPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"

using sr::PortableMath;

namespace {

using M = ClientPose::Measures;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStance = 0.62f;      // of the cycle a foot spends on the floor
constexpr float kReachFront = 0.33f;  // a foot lands this far ahead of its hip...
constexpr float kReachBack = 0.45f;   // ...and leaves the floor this far behind it
constexpr float kLift = 0.11f;        // the swinging foot's clearance
constexpr float kBall = 0.13f;        // the ball of the foot ahead of the ankle
constexpr float kLegReach = (M::kThigh + M::kShin) * 0.998f;  // knees a little soft, never locked
constexpr float kWarp = 1.0f;         // metres in one frame that are a warp, not walking
constexpr float kNear = 15.0f, kFar = 30.0f;  // metres from the eye: every frame, every 2nd, every 4th
constexpr float kFigureRadius = 1.1f;  // a sphere round the whole figure, from its feet

float rad(float deg) { return deg * kPi / 180.0f; }

// Y, then X, then Z, as the transforms compose Euler angles (degrees).
glm::quat turn(float pitch, float yaw = 0, float roll = 0) {
    return PortableMath::angleAxis(rad(yaw), glm::vec3(0, 1, 0)) *
           PortableMath::angleAxis(rad(pitch), glm::vec3(1, 0, 0)) *
           PortableMath::angleAxis(rad(roll), glm::vec3(0, 0, 1));
}

float smooth(float t) { return t * t * (3 - 2 * t); }

std::uint32_t mix(std::uint32_t x) { return sr::hashBits(x); }

// Where a foot is in the stride cycle (u in 0..1, 0 = just landed): the ankle relative to its
// hip's floor point, and how far the toes point down (degrees).
struct Step {
    glm::vec3 ankle;
    float toesDown;
};
Step stepAt(float u, float length, float sideX) {
    const float front = kReachFront * length, back = kReachBack * length;
    if (u < kStance) {
        const float t = u / kStance;
        const float z = front - (front + back) * t;
        // The heel comes up over the last third, the foot rolling onto its toes.
        // It lands on the heel, toes up, and comes up on its toes over the last third.
        const float roll = std::max(0.0f, (t - 0.66f) / 0.34f);
        const float toes = (32.0f * roll - 12.0f * std::max(0.0f, 1 - t / 0.15f)) * length;
        return {{sideX, M::kAnkle + kBall * PortableMath::sin(rad(std::max(0.0f, toes))), z}, toes};
    }
    // In the air the foot eases from where it left the floor to where it lands, both still on
    // the ground: relative to the hip it moves that less the ground covered meanwhile.
    const float t = (u - kStance) / (1 - kStance);
    const float cycle = (front + back) / kStance;
    const float z = -back + cycle * (smooth(t) - (1 - kStance) * t);
    const float toes = (32.0f * (1 - smooth(std::min(1.0f, t * 2.5f))) - 12.0f * smooth(std::max(0.0f, t * 2 - 1))) * length;
    const float y = M::kAnkle + kBall * PortableMath::sin(rad(std::max(0.0f, toes))) +
                    kLift * length * PortableMath::pow(PortableMath::sin(kPi * t), 2.0f);
    return {{sideX, y, z}, toes};
}

// A leg from its hip joint to an ankle point, both in the hips' frame: the thigh's pitch and
// roll and the knee's bend (degrees), the knee always forward.
struct LegAngles {
    float pitch, roll, knee;
};
LegAngles reach(glm::vec3 hip, glm::vec3 ankle) {
    glm::vec3 v = ankle - hip;
    float d = glm::length(v);
    const float a = M::kThigh, b = M::kShin;
    const glm::vec3 u = d > 1e-5f ? v / d : glm::vec3(0, -1, 0);
    d = std::clamp(d, 0.2f, a + b - 1e-4f);
    const float roll = PortableMath::asin(std::clamp(u.x, -1.0f, 1.0f));
    const float line = PortableMath::atan2(-u.z, -u.y);
    const float alpha = PortableMath::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
    const float inner = PortableMath::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
    constexpr float deg = 180.0f / kPi;
    return {(line - alpha) * deg, roll * deg, (kPi - inner) * deg};
}

}  // namespace

float ClientPose::hash01(std::uint32_t salt) const {
    return static_cast<float>(mix(seed_ ^ mix(salt + 0x9e3779b9U)) & 0xffffffU) / static_cast<float>(0x1000000);
}

void ClientPose::findJoints() {
    sr::SceneObject* o = object();
    j_.body = o->child("Body");
    j_.hips = o->child("Body/Hips");
    j_.chest = o->child("Body/Hips/Chest");
    j_.head = o->child("Body/Hips/Chest/Head");
    for (int s = 0; s < 2; ++s) {
        const std::string k = s == 0 ? "L" : "R";
        j_.leg[s] = o->child("Body/Hips/Leg" + k);
        j_.knee[s] = o->child("Body/Hips/Leg" + k + "/Knee" + k);
        j_.foot[s] = o->child("Body/Hips/Leg" + k + "/Knee" + k + "/Foot" + k);
        j_.arm[s] = o->child("Body/Hips/Chest/Arm" + k);
        j_.elbow[s] = o->child("Body/Hips/Chest/Arm" + k + "/Elbow" + k);
    }
}

void ClientPose::onFirstFrame() {
    anim_ = object()->get<sr::AnimationController>();
    findJoints();
    last_ = transform().position();
    // Sent copies are named Client<k>: the name sets this client's rhythm, the same every run.
    for (char c : object()->name()) seed_ = mix(seed_ * 31U + static_cast<unsigned char>(c));
    idlePeriod_ = 5.5f + 2.5f * hash01(1);
    idleOffset_ = hash01(2);
    nextGlance_ = 1.5 + 3.0 * hash01(3);
    pose(0);
}

bool ClientPose::due() {
    if (!sr::Display::drawsScene()) return false;
    const sr::Camera* cam = sr::Camera::main();
    if (!cam) return true;  // no view to judge by
    const glm::vec3 centre = transform().position() + glm::vec3(0, 0.9f, 0);
    if (!cam->mightSee(centre, kFigureRadius)) return false;
    const float distance = glm::length(centre - cam->transform().position());
    const int every = distance > kFar ? 4 : distance > kNear ? 2 : 1;
    if (++skipped_ < every) return false;
    skipped_ = 0;
    return true;
}

void ClientPose::onFrame() {
    const double dt = sr::Time::deltaTime();
    if (dt <= 0) return;  // paused: the pose holds
    unposed_ += dt;
    if (!due()) return;
    pose(unposed_);
    unposed_ = 0;
}

void ClientPose::pose(double dtd) {
    sr::SceneObject* body = j_.body.get();
    sr::SceneObject* hips = j_.hips.get();
    if (!body || !hips) return;
    const float dt = static_cast<float>(dtd);
    const float scale = std::max(body->transform().localScale().y, 0.1f);

    // Distance covered since the last frame, in the figure's units.
    const glm::vec3 now = transform().position();
    float moved = glm::length(glm::vec2(now.x - last_.x, now.z - last_.z)) / scale;
    last_ = now;
    if (moved * scale > kWarp) moved = 0;
    if (dt > 0) speed_ += (moved / dt - speed_) * std::min(1.0f, dt * 6.0f);

    sr::AnimationController* anim = anim_.get();
    const float walk = std::clamp(anim ? anim->value("Walk") : 0.0f, 0.0f, 1.0f);
    const float offer = anim ? anim->value("Offer") : 0.0f;
    const float idle = 1 - walk;
    idleTime_ += dtd;

    // Shorter steps when slower, so the feet keep pace with the ground either way.
    const float length = std::clamp(speed_ / 1.75f, 0.4f, 1.0f);
    const float cycle = stride * length;
    phase_ = std::fmod(phase_ + moved / cycle, 1.0f);

    // Standing: the weight drifts from foot to foot (+1: over the right foot).
    const float shift =
        PortableMath::sin(2 * kPi * (static_cast<float>(idleTime_) / idlePeriod_ + idleOffset_)) * idle;
    // Now and then a glance aside, back to the vehicle in between.
    if (idleTime_ >= nextGlance_) {
        ++glance_;
        const auto g = static_cast<std::uint32_t>(glance_);
        headTarget_ = glance_ % 2 == 1 ? (hash01(100 + g) * 2 - 1) * 28.0f : (hash01(200 + g) - 0.5f) * 6.0f;
        nextGlance_ = idleTime_ + 2.0 + 3.5 * hash01(300 + g);
    }
    headYaw_ += (headTarget_ * idle - headYaw_) * (1 - PortableMath::exp(-dt * 2.5f));

    // The feet.
    glm::vec3 ankle[2];
    float toes[2], stepZ[2];
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        const Step w = stepAt(std::fmod(phase_ + (s == 0 ? 0.0f : 0.5f), 1.0f), length, side * M::kHipHalfWidth);
        const glm::vec3 still(side * 0.11f, M::kAnkle, (s == 0 ? 0.03f : -0.02f) + 0.04f * (idleOffset_ - 0.5f));
        ankle[s] = w.ankle * walk + still * idle;
        toes[s] = w.toesDown * walk;
        stepZ[s] = w.ankle.z;
    }

    // The hips: over the loaded foot when standing, twisting with the stride when walking, as
    // high as both grounded feet allow.
    const float cross = (stepZ[1] - stepZ[0]) / ((kReachFront + kReachBack) * length) * walk;  // + when the right leg leads
    const float hipRoll = 3.5f * shift;                     // the unloaded side drops
    const float hipYaw = -6.0f * cross;
    const glm::quat hipRot = turn(0, hipYaw, hipRoll);
    const glm::vec3 hipShift(0.035f * shift, 0, 0);
    float hipY = M::kHipHeight;
    for (int s = 0; s < 2; ++s) {
        const glm::vec3 joint = hipShift + hipRot * glm::vec3(s == 0 ? -M::kHipHalfWidth : M::kHipHalfWidth, 0, 0);
        const glm::vec3 d = ankle[s] - joint;
        const float flat2 = d.x * d.x + d.z * d.z;
        if (flat2 < kLegReach * kLegReach) hipY = std::min(hipY, ankle[s].y - joint.y + std::sqrt(kLegReach * kLegReach - flat2));
    }
    hipY = std::max(hipY, 0.78f);
    const glm::vec3 hipPos = hipShift + glm::vec3(0, hipY, 0);
    hips->transform().setLocalPosition(hipPos);
    hips->transform().setLocalRotation(hipRot);

    const glm::quat toHips = glm::inverse(hipRot);
    for (int s = 0; s < 2; ++s) {
        sr::SceneObject* leg = j_.leg[s].get();
        sr::SceneObject* knee = j_.knee[s].get();
        if (!leg || !knee) continue;
        const glm::vec3 joint(s == 0 ? -M::kHipHalfWidth : M::kHipHalfWidth, 0, 0);
        const LegAngles a = reach(joint, toHips * (ankle[s] - hipPos));
        leg->transform().setLocalRotation(turn(a.pitch, 0, a.roll));
        knee->transform().setLocalRotation(turn(a.knee));
        if (sr::SceneObject* foot = j_.foot[s].get())
            foot->transform().setLocalRotation(turn(toes[s] - a.pitch - a.knee, 0, -a.roll - hipRoll));
    }

    // The chest leans into the walk and turns against the hips; standing, the shoulders tilt
    // against the hips' tilt.
    if (sr::SceneObject* chest = j_.chest.get()) chest->transform().setLocalRotation(turn(4.0f * walk, -hipYaw * 1.6f, -hipRoll * 1.5f));
    if (sr::SceneObject* head = j_.head.get())
        head->transform().setLocalRotation(turn(-3.0f * walk + 3.0f * idle, headYaw_ + hipYaw * 0.6f, hipRoll * 0.5f));

    // The arms swing against the legs; the right one rises for the offer, palm to the vehicle.
    for (int s = 0; s < 2; ++s) {
        sr::SceneObject* arm = j_.arm[s].get();
        sr::SceneObject* elbow = j_.elbow[s].get();
        if (!arm || !elbow) continue;
        const float side = s == 0 ? -1.0f : 1.0f;
        const float swing = 20.0f * cross * side * length;  // forward when the other leg leads
        const float sway = 2.0f * shift;
        float pitch = swing, roll = side * (5.0f + 2.0f * walk) + sway, bend = -10.0f - 14.0f * walk * std::max(0.0f, -swing / 20.0f);
        float twist = 0;
        if (s == 1 && offer != 0) {
            pitch += (-115.0f - pitch) * offer;
            roll += (8.0f - roll) * offer;
            bend += (-35.0f - bend) * offer;
            twist = -80.0f * std::clamp(offer, 0.0f, 1.0f);
        }
        arm->transform().setLocalRotation(turn(pitch, 0, roll));
        // The twist turns the forearm about its own length.
        elbow->transform().setLocalRotation(PortableMath::angleAxis(rad(bend), glm::vec3(1, 0, 0)) *
                                            PortableMath::angleAxis(rad(twist), glm::vec3(0, 1, 0)));
    }
}

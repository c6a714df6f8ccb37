// A client's figure posed by ClientPose, stepped at fixed 60 Hz frames: the idle weight shift,
// the walk's planted feet and the offer gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "game/Showroom/ClientPose.h"
#include "game/scenes/world/ClientTemplates.h"

namespace {

using M = ClientPose::Measures;

class ClientPoseTest : public sr::test::EngineTest {
protected:
    // A client of the first look, standing at `at`, named as the sender names its copies.
    sr::SceneObject* makeClient(const std::string& name, glm::vec3 at = glm::vec3(0)) {
        // The templates are built once for all tests in the process, while each client is a new
        // instance of the first, so tests share the look but not the object.
        static const std::vector<sr::Template> looks = game::makeClientTemplates();
        sr::SceneObject* c = looks.front().instantiate(at, glm::quat(1, 0, 0, 0));
        c->setName(name);
        return c;
    }
    static sr::SceneObject* joint(sr::SceneObject* c, const std::string& path) { return c->child("Body/" + path); }
    static glm::vec3 worldOf(sr::SceneObject* c, const std::string& path, glm::vec3 local = glm::vec3(0)) {
        return joint(c, path)->transform().transformPoint(local);
    }
    // Every joint's local pose, to compare frames.
    static std::vector<float> pose(sr::SceneObject* c) {
        // Eight joints give seven floats each, 56 in all, and tests compare them exactly. Only
        // local values go in, so two clients standing in different places can match.
        std::vector<float> out;
        for (const char* p : {"Hips", "Hips/Chest", "Hips/Chest/Head", "Hips/LegL", "Hips/LegL/KneeL", "Hips/LegR/KneeR/FootR",
                              "Hips/Chest/ArmR", "Hips/Chest/ArmR/ElbowR"}) {
            const auto& t = joint(c, p)->transform();
            const glm::vec3 pos = t.localPosition();
            const glm::quat q = t.localRotation();
            out.insert(out.end(), {pos.x, pos.y, pos.z, q.w, q.x, q.y, q.z});
        }
        return out;
    }
};

TEST_F(ClientPoseTest, StandingTheHipsShiftFromFootToFootOverPlantedFeetAndHoldStillWhilePaused) {
    sr::SceneObject* c = makeClient("Client3");
    frames(1);
    // Read after the first frame, so that drift is measured from a figure that has already been
    // stepped.
    const glm::vec3 footL = worldOf(c, "Hips/LegL/KneeL/FootL"), footR = worldOf(c, "Hips/LegR/KneeR/FootR");
    float lowest = 1, highest = -1, footDrift = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const float x = joint(c, "Hips")->transform().localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // Keeps the worst of either foot over the whole ten seconds, so a slip that later returns
        // is still caught.
        footDrift = std::max({footDrift, glm::length(worldOf(c, "Hips/LegL/KneeL/FootL") - footL),
                              glm::length(worldOf(c, "Hips/LegR/KneeR/FootR") - footR)});
    }
    EXPECT_LT(lowest, -0.02f) << "over the left foot";
    EXPECT_GT(highest, 0.02f) << "over the right foot";
    EXPECT_LT(footDrift, 0.01f) << "the feet stay where they stand";

    // The time scale is global, so it has to go back to 1 before the last check and for whatever
    // runs afterwards.
    sr::Time::setTimeScale(0);
    const std::vector<float> held = pose(c);
    frames(120);
    EXPECT_EQ(pose(c), held) << "a paused game holds the pose";
    sr::Time::setTimeScale(1);
    frames(30);
    EXPECT_NE(pose(c), held) << "and moves on once time runs";
}

TEST_F(ClientPoseTest, TheSameNameAndStepsGiveTheSamePoseAnotherNameItsOwn) {
    sr::SceneObject* a = makeClient("Client1", {-3, 0, 0});
    sr::SceneObject* b = makeClient("Client1", {3, 0, 0});
    sr::SceneObject* other = makeClient("Client2", {0, 0, 4});
    // Clients a and b stand 6 m apart yet must match exactly, which leaves the name and the frames
    // stepped as what sets the pose.
    frames(60 * 7);
    EXPECT_EQ(pose(a), pose(b));
    EXPECT_NE(pose(a), pose(other));
}

TEST_F(ClientPoseTest, WalkingAFootOnTheFloorDoesNotSlide) {
    sr::SceneObject* c = makeClient("Client0");
    frames(1);
    c->get<sr::AnimationController>()->setBool("Walk", true);
    const float speed = 1.7f, dt = 1.0f / 60;
    glm::vec3 at(0);
    glm::vec3 last[2] = {worldOf(c, "Hips/LegL/KneeL/FootL"), worldOf(c, "Hips/LegR/KneeR/FootR")};
    float worstPlanted = 0;
    int planted = 0, lifted = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        // The body is moved by hand, 1.7 / 60 or about 0.028 m a frame, so the pose has to fit its
        // stride to that movement.
        at.z += speed * dt;
        c->transform().setPosition(at);
        frames(1);
        for (int s = 0; s < 2; ++s) {
            const std::string k = s == 0 ? "L" : "R";
            const glm::vec3 now = worldOf(c, "Hips/Leg" + k + "/Knee" + k + "/Foot" + k);
            // Only x and z count as sliding, and dividing by the frame time gives m/s. A foot
            // carried along with the body would show 1.7 here.
            const float slide = glm::length(glm::vec2(now.x - last[s].x, now.z - last[s].z)) / dt;
            const float before = last[s].y;
            // Updated before the warm-up skip below, so the first measured frame is compared with
            // the one just before it.
            last[s] = now;
            if (i < 60) continue;  // into its stride
            // The ankle at its standing height this frame and the last: the foot is flat on the
            // floor (the look is 0.97 tall).
            const float floor = M::kAnkle * 0.97f + 0.001f;
            if (now.y < floor && before < floor) {
                ++planted;
                worstPlanted = std::max(worstPlanted, slide);
            } else if (now.y > M::kAnkle + 0.03f) {
                ++lifted;
            }
        }
    }
    // Five measured seconds of two feet give 600 samples, so these limits ask for over a quarter
    // planted and a sixth lifted. They also keep the slide check from passing without samples.
    EXPECT_GT(planted, 150) << "each foot spends much of the stride on the floor";
    EXPECT_GT(lifted, 100) << "and swings through the air in between";
    // The limit is 0.12 * 1.7 = 0.204 m/s, about 3.4 mm in a frame.
    EXPECT_LT(worstPlanted, 0.12f * speed) << "m/s a planted foot moves while the body walks at 1.7";
}

// The right hand (the middle of it) against the shoulder while the gesture plays out.
struct OfferMoment {
    const char* name;
    double after;  // seconds since the trigger
    bool handAboveShoulder;
};

class ClientOfferTest : public ClientPoseTest, public ::testing::WithParamInterface<OfferMoment> {};

TEST_P(ClientOfferTest, TheRightHandRisesAboveTheShoulderAndComesDown) {
    const OfferMoment& m = GetParam();
    sr::SceneObject* c = makeClient("Client0");
    frames(30);
    c->get<sr::AnimationController>()->setTrigger("MakeOffer");
    frames(static_cast<int>(m.after * 60));
    const float shoulder = worldOf(c, "Hips/Chest/ArmR").y;
    // The hand lies along the elbow's negative y, so this point follows both the position and the
    // rotation of the elbow.
    const float hand = worldOf(c, "Hips/Chest/ArmR/ElbowR", {0, -M::kForearm, 0}).y;
    const float leftHand = worldOf(c, "Hips/Chest/ArmL/ElbowL", {0, -M::kForearm, 0}).y;
    EXPECT_EQ(hand > shoulder, m.handAboveShoulder) << "hand " << hand << ", shoulder " << shoulder;
    EXPECT_LT(leftHand, shoulder - 0.4f) << "the other hand hangs";
    if (m.handAboveShoulder) {
        // Measured in the client's own space, so the check holds whichever way the figure is
        // turned.
        const glm::vec3 local = c->transform().inverseTransformPoint(worldOf(c, "Hips/Chest/ArmR/ElbowR", {0, -M::kForearm, 0}));
        EXPECT_GT(local.z, 0.2f) << "toward the vehicle it faces";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, ClientOfferTest,
                         ::testing::Values(OfferMoment{"Rising", 0.45, true}, OfferMoment{"Held", 1.5, true},
                                           OfferMoment{"Lowered", 3.2, false}, OfferMoment{"LongAfter", 6.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pose is for the eye: which frames pose a standing client (its weight shift moves it on
// every frame it is posed) by whether the scene is drawn and where the main camera stands.
struct ViewCase {
    const char* name;
    bool drawn;         // a front end draws the scene
    glm::vec3 eye;      // the main camera, looking along +Z at a client standing at the origin
    float yaw;          // the camera turned about the vertical, degrees
    int posedIn12;      // of 12 frames, the ones that move the pose
};

class ClientPoseViewTest : public ClientPoseTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    void TearDown() override {
        sr::Display::setDrawsScene(true);
        ClientPoseTest::TearDown();
    }
};

TEST_P(ClientPoseViewTest, TheFigureIsPosedOnlyWhereItIsSeenAndLessOftenFarAway) {
    const ViewCase& v = GetParam();
    sr::SceneObject* eye = sr::SceneObject::create("Eye");
    eye->add<sr::Camera>();
    eye->transform().setPosition(v.eye);
    eye->transform().setEulerAngles({0, v.yaw, 0});
    sr::SceneObject* c = makeClient("Client3");
    sr::Display::setDrawsScene(v.drawn);
    frames(60);
    int posed = 0;
    std::vector<float> last = pose(c);
    for (int i = 0; i < 12; ++i) {
        frames(1);
        const std::vector<float> now = pose(c);
        posed += now != last ? 1 : 0;
        last = now;
    }
    EXPECT_EQ(posed, v.posedIn12);
}

INSTANTIATE_TEST_SUITE_P(Views, ClientPoseViewTest,
                         ::testing::Values(ViewCase{"Near", true, {0, 1.6f, -6}, 0, 12},
                                           ViewCase{"Beyond15m", true, {0, 1.6f, -20}, 0, 6},
                                           ViewCase{"Beyond30m", true, {0, 1.6f, -40}, 0, 3},
                                           ViewCase{"BehindTheCamera", true, {0, 1.6f, 6}, 0, 0},
                                           ViewCase{"BesideTheView", true, {0, 1.6f, -3}, 90, 0},
                                           ViewCase{"NothingDraws", false, {0, 1.6f, -6}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientPoseTest, AClientComingIntoViewTakesUpThePoseOfTheTimeItMissed) {
    // Two clients of one name and so one rhythm: one in view all along, one out of it until
    // the camera turns to take in both.
    sr::SceneObject* eye = sr::SceneObject::create("Eye");
    eye->add<sr::Camera>();
    eye->transform().setPosition({0, 1.6f, 0});
    eye->transform().setEulerAngles({0, 90, 0});
    sr::SceneObject* seen = makeClient("Client5", {5, 0, 0});
    sr::SceneObject* missed = makeClient("Client5", {0, 0, -5});
    frames(100);
    const float hips = [&] { return joint(seen, "Hips")->transform().localPosition().x; }();
    EXPECT_NE(joint(missed, "Hips")->transform().localPosition().x, hips) << "out of view it was left alone";
    eye->transform().setEulerAngles({0, 135, 0});
    frames(1);
    EXPECT_NEAR(joint(missed, "Hips")->transform().localPosition().x, joint(seen, "Hips")->transform().localPosition().x, 1e-4f);
    EXPECT_NEAR(worldOf(missed, "Hips/LegL/KneeL/FootL").y, worldOf(seen, "Hips/LegL/KneeL/FootL").y, 1e-4f);
}

}  // namespace

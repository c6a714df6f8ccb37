/*
 * Checks that each vibration operation reaches the platform as its own haptic kind, that one
 * stored switch silences them all, and how long a manager lives. The operations are held in a
 * table of member pointers with their expected kinds, and the tests run through that table and
 * compare it with the platform's haptic records. The switch lives in the store under one key,
 * which the tests also read and write directly to see exactly what the manager keeps there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Services/ServicesFixture.h"

namespace services_test {
namespace {

class OrvVibrationsManagerTest : public ServicesTest {
protected:
    OrvVibrationsManager* make(const char* name = "OrvVibrationsManager") {
        sr::BuildScope build;
        return sr::SceneObject::create(name)->add<OrvVibrationsManager>();
    }
    // Keeps the order of the records, so a comparison with an expected list checks sequence and
    // count as well as kinds.
    std::vector<sr::HapticKind> kinds() const {
        std::vector<sr::HapticKind> out;
        for (const auto& r : sr::Haptics::records()) out.push_back(r.kind);
        return out;
    }
};

using Op = void (OrvVibrationsManager::*)();
// Pairs an operation with the kind it must record. The member pointer lets one loop call every
// operation on whichever manager the test made.
struct KindCase {
    Op op;
    sr::HapticKind kind;
};
// SoftImpact and RigidImpact have no kind of their own on this platform.
const std::vector<KindCase> kAllOps = {
    {&OrvVibrationsManager::LightImpact, sr::HapticKind::LightImpact},
    {&OrvVibrationsManager::MediumImpact, sr::HapticKind::MediumImpact},
    {&OrvVibrationsManager::HeavyImpact, sr::HapticKind::HeavyImpact},
    {&OrvVibrationsManager::SoftImpact, sr::HapticKind::SoftImpact},
    {&OrvVibrationsManager::RigidImpact, sr::HapticKind::RigidImpact},
    {&OrvVibrationsManager::Success, sr::HapticKind::Success},
    {&OrvVibrationsManager::Failure, sr::HapticKind::Failure},
};

TEST_F(OrvVibrationsManagerTest, FirstRunIsOnAndEveryOperationPlaysItsKind) {
    // Nothing has been stored yet, so this manager shows the default, which is on.
    auto* vib = make();
    EXPECT_TRUE(vib->IsVibrationEnabled());
    std::vector<sr::HapticKind> expected;
    for (const auto& c : kAllOps) {
        (vib->*c.op)();
        expected.push_back(c.kind);
    }
    EXPECT_EQ(kinds(), expected);
}

TEST_F(OrvVibrationsManagerTest, SwitchedOffSilencesAllSevenOperations) {
    auto* vib = make();
    vib->SetVibration(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->getInt("IsVibrationEnabled", -1), 0);
    EXPECT_FALSE(vib->IsVibrationEnabled());
    for (const auto& c : kAllOps) (vib->*c.op)();
    EXPECT_TRUE(sr::Haptics::records().empty());

    vib->SetVibration(true);
    EXPECT_EQ(store->getInt("IsVibrationEnabled", -1), 1);
    vib->Success();
    // Exactly one record shows that the calls made while switched off were dropped, not kept for
    // later.
    EXPECT_EQ(kinds(), std::vector<sr::HapticKind>{sr::HapticKind::Success});
}

TEST_F(OrvVibrationsManagerTest, OnlyAStoredOneCountsAsOn) {
    auto* vib = make();
    struct Case {
        int stored;
        bool on;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // Records are cleared for each case, so one Failure call leaves either one record or none.
        sr::Haptics::reset();
        // Written past the manager, which was created before the loop. It follows each new value,
        // so it reads the store at the time of the call. The value 2 counts as off, which shows a
        // comparison with 1 and not a test for nonzero.
        store->setInt("IsVibrationEnabled", c.stored);
        EXPECT_EQ(vib->IsVibrationEnabled(), c.on) << c.stored;
        vib->Failure();
        EXPECT_EQ(sr::Haptics::records().size(), c.on ? 1u : 0u) << c.stored;
    }
}

TEST_F(OrvVibrationsManagerTest, ACopyDestroysItselfAndTheManagerLivesOnlyWithItsScene) {
    engine->scenes().registerScene("A", [] {
        sr::BuildScope build;
        sr::SceneObject::create("OrvVibrationsManager")->add<OrvVibrationsManager>();
    });
    engine->scenes().registerScene("B", [] {
        sr::BuildScope build;
        sr::SceneObject::create("OrvVibrationsManager")->add<OrvVibrationsManager>();
    });
    engine->scenes().load("A");
    frames(1);
    OrvVibrationsManager* first = OrvVibrationsManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // Held by a Ref, which turns false once the object is destroyed; a plain pointer could not
    // show that. The frame that follows gives the removal time to happen.
    sr::Ref<OrvVibrationsManager> copy = make("Copy");
    frames(1);
    EXPECT_FALSE(copy) << "the later copy removes its own object";
    EXPECT_EQ(OrvVibrationsManager::Instance.get(), first);

    engine->scenes().load("B");
    frames(1);
    // From here on the first manager is gone with its scene, so its pointer is no longer used. The
    // single manager found must be the one that scene B built.
    auto all = sr::Scene::current().findComponents<OrvVibrationsManager>(true);
    ASSERT_EQ(all.size(), 1u) << "the first scene's manager is not kept";
    EXPECT_EQ(OrvVibrationsManager::Instance.get(), all[0]) << "the next scene's manager registers itself";
}

}  // namespace
}  // namespace services_test

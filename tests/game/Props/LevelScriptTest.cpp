/*
 * The gameplay scene's LevelHandler is led from point to point by pickup messages, and small props
 * are tried in scenes built on the spot. Two clocks matter throughout: instructions are typed in
 * real time, while the scrolling tiles, the destroyer and the rolling hazard follow game time.
 * Values that shape the level, such as SHOW_FOOTSTEP or NextEASYLevel, go into the store before
 * start(). Fields of the live handler are changed after it, once the instance exists.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/physics/Volume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/GameFixture.h"
#include "game/Props/EdgeClimbTriggerActivate.h"
#include "game/Props/LevelHandler.h"
#include "game/Props/MaterialTilesRotator.h"
#include "game/Props/ObjectDestroyer.h"
#include "game/Props/ObjectRotator.h"
#include "game/Props/PickableItem.h"
#include "game/Props/RollingHazard.h"
#include "game/Navigator/GUIManager.h"
#include "game/Showroom/GameManager.h"

namespace {

using game_test::GameTest;

class LevelScriptTest : public GameTest {
protected:
    LevelHandler& script() { return *LevelHandler::Instance; }
    // What is on screen so far. AnimatedText() gives the complete instruction as soon as typing
    // begins, so the two differ until the last character is out.
    std::string label() { return GameManager::Instance->instructionText->text; }
    // Delivers the pickup as a message to the named object, so the player need not stand near it
    // or look at it.
    void pick(const std::string& name) { ASSERT_TRUE(find(name)->sendMessage("PickUpItem")) << name; }
    int footStepsShown() {
        int n = 0;
        // A null reference adds nothing, and a marker counts by its own active flag, whatever its
        // parents' state.
        for (auto& f : script().footSteps) n += f && f->activeSelf();
        return n;
    }
    // Real time for the whole of instruction k to type: each wait ends on the first 60 Hz
    // frame at or after its 0.065 s, so a character takes 4 frames.
    static constexpr double kCharacterFrames = 4.0 / 60;
    // The size is in bytes, which equals the number of typed steps for single-byte text. An
    // instruction of 30 bytes gives 30 * 4 / 60 = 2 s.
    double typingSeconds(int k) const {
        return static_cast<double>(LevelHandler::Instance->instructionText[static_cast<std::size_t>(k)].size()) * kCharacterFrames;
    }
};

TEST_F(LevelScriptTest, FirstFramePlacesThePlayerAndTypesTheFirstInstruction) {
    start();
    ASSERT_TRUE(LevelHandler::Instance);
    EXPECT_EQ(script().object()->name(), "Environment_CityStreet");
    // The index runs one ahead of the point on show: marker 0 and instruction 0 are up while it
    // already reads 1.
    EXPECT_EQ(script().arrayIndex, 1);
    EXPECT_EQ(GameManager::Instance->playerSpwner.get(), script().playerPosition.get());
    const glm::vec3 at = GameManager::Instance->fpsMain->transform().position();
    EXPECT_NEAR(at.x, script().playerPosition->transform().position().x, 1e-4);
    EXPECT_NEAR(at.z, script().playerPosition->transform().position().z, 1e-4);
    EXPECT_TRUE(script().footSteps[0]->activeSelf());
    EXPECT_EQ(footStepsShown(), 1);

    const std::string& first = script().instructionText[0];
    EXPECT_EQ(label(), first.substr(0, 1)) << "the first character appears at once";
    auto* typing = GameManager::Instance->instructionText->object()->get<sr::AudioSource>();
    EXPECT_TRUE(typing->isPlaying());
    // 0.065 s of real time per character.
    runUntil(10 * kCharacterFrames + 0.03);
    EXPECT_EQ(label(), first.substr(0, 11));
    // The added 0.05 s is three frames of slack beyond the typing time.
    runUntil(typingSeconds(0) + 0.05);
    EXPECT_EQ(label(), first);
    EXPECT_FALSE(typing->isPlaying()) << "the typing sound stops after the last character";
}

TEST_F(LevelScriptTest, TypewriterRunsWhileTimeStandsStill) {
    start();
    // Game time stops but the frames still advance real time, which runUntil measures. A
    // typewriter waiting on game time would stay at its first character.
    sr::Time::setTimeScale(0);
    runUntil(typingSeconds(0) + 0.05);
    EXPECT_EQ(label(), script().instructionText[0]);
}

TEST_F(LevelScriptTest, KeysPassThePointsAndTheLastCompletesTheLevel) {
    start();
    const int n = script().totalPointNumber;
    ASSERT_GE(n, 2);
    // With three points, Key0 moves the index to 2 and shows marker 1, and Key1 moves it to 3 and
    // shows marker 2. The last key is left out of the loop because it completes the level instead
    // of advancing.
    for (int k = 0; k < n - 1; ++k) {
        pick("Key" + std::to_string(k));
        EXPECT_FALSE(active("Key" + std::to_string(k)));
        EXPECT_EQ(script().arrayIndex, k + 2);
        EXPECT_EQ(footStepsShown(), 1);
        EXPECT_TRUE(script().footSteps[static_cast<std::size_t>(k + 1)]->activeSelf());
        EXPECT_FALSE(GameManager::Instance->isLevelComplete);
    }
    EXPECT_EQ(script().AnimatedText(), script().instructionText[static_cast<std::size_t>(n - 1)]);
    pick("Key" + std::to_string(n - 1));
    EXPECT_TRUE(GameManager::Instance->isLevelComplete);
    runUntil(0.5);
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::Win);
}

TEST_F(LevelScriptTest, OnePointLevelCompletesOnTheFirstKey) {
    start();
    // Changed after the scene has started, so the handler has to compare against the current
    // number when the key is picked up.
    script().totalPointNumber = 1;
    pick("Key0");
    EXPECT_TRUE(GameManager::Instance->isLevelComplete);
}

TEST_F(LevelScriptTest, KeyDuringTypingTypesOnlyTheNewInstruction) {
    start();
    runUntil(0.2);
    ASSERT_FALSE(label().empty());
    pick("Key0");
    const std::string& second = script().instructionText[1];
    EXPECT_EQ(label(), second.substr(0, 1)) << "cleared, then the new text from its start";
    // Timed from the pickup at 0.2 s. If the first instruction were still being typed as well, its
    // characters would mix into the label and the comparison below would fail.
    runUntil(0.2 + typingSeconds(1) + 0.05);
    EXPECT_EQ(label(), second);
}

TEST_F(LevelScriptTest, NoFootstepsWhenTheGuideIsOff) {
    // Stored before the start so that the first frame already finds the guide off and shows no
    // marker.
    store->setInt("SHOW_FOOTSTEP", 0);
    start();
    EXPECT_EQ(footStepsShown(), 0);
    pick("Key0");
    EXPECT_EQ(footStepsShown(), 0);
    EXPECT_EQ(script().arrayIndex, 2) << "the points still advance";
    EXPECT_EQ(script().AnimatedText(), script().instructionText[1]);
}

TEST_F(LevelScriptTest, ShortConfigurationCompletesAtItsLastValidPoint) {
    struct Case {
        const char* what;
        std::size_t instructions, footSteps;
    };
    // Key0 asks for entry 1 of both lists. One instruction or one footstep leaves that entry out,
    // and the level completes early. In the third case it is the instructions that run short,
    // since an empty footstep list on its own does not end the level.
    for (const Case& c : {Case{"instructions", 1, 3}, Case{"footsteps", 3, 1}, Case{"no footsteps at all", 1, 0}}) {
        SCOPED_TRACE(c.what);
        start();
        script().instructionText.resize(c.instructions);
        script().footSteps.resize(c.footSteps);
        sr::Log::clear();
        pick("Key0");
        EXPECT_TRUE(GameManager::Instance->isLevelComplete);
        EXPECT_TRUE(sr::Log::contains("completing the level"));
    }
}

TEST_F(LevelScriptTest, EmptyFootstepsSkipTheMarkers) {
    start();
    // An empty marker list means a level without markers, not one that is too short, so the key
    // still advances the point.
    script().footSteps.clear();
    pick("Key0");
    EXPECT_EQ(script().arrayIndex, 2);
    EXPECT_FALSE(GameManager::Instance->isLevelComplete);
}

TEST_F(LevelScriptTest, SafeBoxOpensOnceAndCompletesAfterThreeAndAHalfSeconds) {
    store->setInt("NextEASYLevel", 1);  // the seaside ends with a safe box
    start();
    sr::SceneObject* box = find("SafeBox2");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->compareTag("Usable"));
    pick("Key0");
    pick("Key1");
    runUntil(1);
    // Used the way the player does: standing in front of it, looking at it.
    auto* input = GameManager::Instance->fpsPlayer->get<sr::FirstPersonInput>();
    sr::SceneObject* camera = GameManager::Instance->fpsMainCamera.get();
    // Aims 0.65 above the box's origin. The player is then put at ground height 1.6 away on the
    // negative z side, with the camera turned to that spot.
    const glm::vec3 target = box->transform().position() + glm::vec3(0, 0.65f, 0);
    GameManager::Instance->fpsMain->transform().setPosition(glm::vec3(target.x, 0, target.z - 1.6f));
    camera->get<SmoothMouseLook>()->setEnabled(false);  // hold the view still for the check
    camera->transform().lookAt(target);
    ASSERT_TRUE(input->use());
    EXPECT_TRUE(box->compareTag("Untagged"));
    EXPECT_TRUE(box->get<sr::AnimationController>()->getBool("SafeBoxOpen"));
    EXPECT_TRUE(box->childAt(0)->activeSelf()) << "the contents show";
    EXPECT_FALSE(input->use()) << "an opened box cannot be used again";
    // The box is opened at 1 s, so completion is due at 4.5 s. The checks at 4.4 s and 4.55 s
    // close in on that moment from both sides.
    runUntil(1 + 3.4);
    EXPECT_FALSE(GameManager::Instance->isLevelComplete);
    runUntil(1 + 3.55);
    EXPECT_TRUE(GameManager::Instance->isLevelComplete);
}

TEST_F(LevelScriptTest, AnimateInstructionTextTypesThatInstruction) {
    start();
    script().Animate_InstructionText(2);
    EXPECT_EQ(script().AnimatedText(), script().instructionText[2]);
    // An index past the end clears the label and the target text, so nothing of instruction 2
    // stays behind.
    script().Animate_InstructionText(99);
    EXPECT_EQ(label(), "");
    EXPECT_EQ(script().AnimatedText(), "");
}

TEST_F(LevelScriptTest, TypewriterAppendsWholeCharacters) {
    // Each step shows one more whole character, never part of one; a broken byte still types.
    struct Case {
        const char* text;
        std::vector<std::string> characters;
    };
    // The characters take one to four bytes in UTF-8: é has two, € and → three, the car four. The
    // byte 0xFF cannot begin a character, so it is expected as a step of its own. Its literal is
    // split because b is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"Go", {"G", "o"}},
        {"Café", {"C", "a", "f", "é"}},
        {"5€ →", {"5", "€", " ", "→"}},
        {"🚗!", {"🚗", "!"}},
        {"a\xFF" "b", {"a", "\xFF", "b"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        script().instructionText[2] = c.text;
        script().Animate_InstructionText(2);
        std::string expected;
        for (const std::string& character : c.characters) {
            expected += character;
            EXPECT_EQ(label(), expected);
            // Four frames are one typing step, so the next pass expects exactly one more
            // character.
            frames(static_cast<int>(kCharacterFrames * 60));
        }
        EXPECT_EQ(label(), c.text);
    }
}

// ---- small props, in a scene of their own

class PropsTest : public sr::test::EngineTest {};

TEST_F(PropsTest, RotatorTurnsPerFrameNotPerSecond) {
    // Both frame lengths must end at the same angle: 4 frames * 10 degrees = 40. Turning by 10
    // degrees a second would give about 0.67 at 1/60 s and 2 at 1/20 s.
    for (double dt : {1.0 / 60, 1.0 / 20}) {
        sr::SceneObject* o;
        {
            sr::BuildScope b;
            o = sr::SceneObject::create("Spinner");
            auto* r = o->add<ObjectRotator>();
            r->direction = {0, 1, 0};
            r->speed = 10;
        }
        frames(4, dt);
        EXPECT_NEAR(o->transform().localEulerAngles().y, 40.0f, 1e-3) << dt;
        sr::destroy(o);
        frames(1);
    }
}

TEST_F(PropsTest, TilesScrollWithGameTimeOnAnOwnMaterialCopy) {
    auto shared = sr::Material::make("belt");
    sr::SceneObject *a, *b;
    MaterialTilesRotator* tiles;
    {
        sr::BuildScope scope;
        a = sr::SceneObject::create("Belt");
        a->add<sr::MeshRenderer>(sr::Primitive::Box, glm::vec3(1), shared);
        tiles = a->add<MaterialTilesRotator>();
        tiles->offset_X = 1;
        tiles->offset_Y = -2;
        b = sr::SceneObject::create("Other");
        b->add<sr::MeshRenderer>(sr::Primitive::Box, glm::vec3(1), shared);
    }
    frames(30);
    sr::Material* own = tiles->OwnMaterial();
    ASSERT_TRUE(own);
    // The belt has to scroll a copy. Writing the offset to the shared material would move the
    // texture of the other mesh too.
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->get<sr::MeshRenderer>()->material(), own);
    // The scroll rate is half the configured offset per second of game time. At 0.5 s, offsets of
    // 1 and -2 give 0.25 and -0.5.
    const float t = static_cast<float>(sr::Time::time()) * 0.5f;
    EXPECT_NEAR(own->textureOffset.x, t, 1e-4);
    EXPECT_NEAR(own->textureOffset.y, -2 * t, 1e-4);
    EXPECT_EQ(shared->textureOffset, glm::vec2(0)) << "the other mesh keeps still";
}

TEST_F(PropsTest, DestroyerFollowsGameTime) {
    sr::SceneObject* o;
    {
        sr::BuildScope b;
        o = sr::SceneObject::create("Debris");
        o->add<ObjectDestroyer>();
    }
    // The reference turns false once the object is destroyed, so the checks never touch the raw
    // pointer after that.
    const sr::Ref<sr::SceneObject> ref(o);
    sr::Time::setTimeScale(0.5);
    frames(60 * 3);  // 1.5 s of game time
    EXPECT_TRUE(ref);
    // Two more real seconds bring game time to 2.5 s, so the lifetime has to end between 1.5 s and
    // 2.5 s. At 3 s of real time the object was still there, which rules out the real clock.
    frames(60 * 2);
    EXPECT_FALSE(ref);
    sr::Time::setTimeScale(1);
}

TEST_F(PropsTest, EdgeClimbEnablesItsTriggerOnAnyEntry) {
    sr::SceneObject *edge, *body;
    sr::Volume* target;
    {
        sr::BuildScope b;
        sr::SceneObject* climb = sr::SceneObject::create("ClimbTrigger", nullptr);
        // Placed far from the edge so that the crate, moving from x = 5 to the origin, meets the
        // edge's volume and not this one.
        climb->transform().setPosition({20, 0, 0});
        target = climb->add<sr::Volume>(glm::vec3(1), true);
        target->setEnabled(false);
        edge = sr::SceneObject::create("Edge");
        edge->add<sr::Volume>(glm::vec3(2), true);
        edge->add<EdgeClimbTriggerActivate>()->triggerToActivate = target;
        // The crate has no player tag: whatever enters the edge is enough to enable the target.
        body = sr::SceneObject::create("Crate");
        body->transform().setPosition({5, 0, 0});
        body->add<sr::Volume>(glm::vec3(0.5f), false);
    }
    frames(3);
    EXPECT_FALSE(target->enabled());
    body->transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_TRUE(target->enabled());
}


// A hazard travels its lane and back in game time; only the player's body sets off its event
// list, once for a collision (the grace after a hit), again on a later pass.
TEST_F(PropsTest, RollingHazardShuttlesAndHitsOnlyThePlayerOncePerPass) {
    sr::SceneObject *hazard, *client, *player;
    RollingHazard* roll;
    int hits = 0;
    {
        sr::BuildScope b;
        hazard = sr::SceneObject::create("Hazard");
        hazard->add<sr::Volume>(glm::vec3(1.2f), true);
        roll = hazard->add<RollingHazard>();
        roll->from = {0, 0.6f, 0};
        // Six units at speed 3 take 2 s each way, so the hazard is back at its start after 4 s.
        roll->to = {6, 0.6f, 0};
        roll->speed = 3;
        roll->onPlayerHit.emplace_back([&hits] { ++hits; });
        client = sr::SceneObject::create("Client");
        client->setTag("Client");
        client->add<sr::Volume>(glm::vec3(0.7f, 1.8f, 0.7f), false);
        client->transform().setPosition({3, 0, 0});
        player = sr::SceneObject::create("Player");
        player->setTag("Player");
        player->add<sr::Volume>(glm::vec3(0.7f, 1.8f, 0.7f), false);
        // Parked 30 away from the lane, so that during the first round the client is the only body
        // in the hazard's path.
        player->transform().setPosition({0, 0, 30});
    }
    // Out 6 m in 2 s and back: at 1 s and at 3 s it passes the middle, at 2 s the far end.
    const std::pair<double, float> along[] = {{1.0, 3.0f}, {2.0, 6.0f}, {3.0, 3.0f}, {4.0, 0.0f}};
    double at = 0;
    for (auto [seconds, x] : along) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under 60 still
        // gives 60.
        frames(static_cast<int>((seconds - at) * 60 + 0.5));
        at = seconds;
        // The hazard moves 3 / 60 = 0.05 in a frame, so the tolerance allows for being one frame
        // early or late.
        EXPECT_NEAR(hazard->transform().position().x, x, 0.06f) << seconds;
    }
    EXPECT_EQ(hits, 0) << "a client in the lane is no player";
    // The player steps into the lane's middle: hit once as the hazard passes through, and the
    // same pass (and the one back within the grace) does not count again.
    player->transform().setPosition({3, 0, 0});
    frames(60 * 2);
    EXPECT_EQ(hits, 1);
    // Four seconds in, the hazard was at its start, and it crossed the player at about 5 s. It
    // comes back at about 7 s, inside the grace, and the crossing near 9 s is the second hit.
    frames(60 * 3);
    EXPECT_EQ(hits, 2) << "a later pass hits again";
}

}  // namespace

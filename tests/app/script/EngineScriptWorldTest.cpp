// The play-script world acts on the game only through the hooks it is given; these fakes stand
// in for the player rig and the navigator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "script/EngineScriptWorld.h"

namespace sr::app {
namespace {

// A player body that walks 3 m/s in the direction of its input, unless it is stuck.
struct FakePlayer {
    glm::vec3 position{0.0f};
    glm::vec2 input{0.0f};
    bool stuck = false;
    GameHooks hooks() {
        GameHooks h;
        h.placePlayer = [this](const glm::vec3& p) {
            position = p;
            return true;
        };
        h.playerPosition = [this]() -> std::optional<glm::vec3> { return position; };
        h.setWalkInput = [this](const glm::vec2& d) { input = d; };
        return h;
    }
    void frame(double dt) {
        if (!stuck) position += glm::vec3(input.x, 0.0f, input.y) * static_cast<float>(3.0 * dt);
    }
};

class EngineScriptWorldTest : public test::EngineTest {
protected:
    // Steps frames until the walk ends (or 40 s), as a runner would; returns the seconds taken.
    double walk(EngineScriptWorld& world, FakePlayer& player, std::string& failure) {
        for (int i = 0; i < 40 * 60; ++i) {
            frames(1);
            player.frame(1.0 / 60);
            if (world.walkStep(failure)) return (i + 1) / 60.0;
        }
        return -1;
    }
};

TEST_F(EngineScriptWorldTest, GotoPutsThePlayerAtTheObjectThroughTheHooks) {
    SceneObject::create("Door")->transform().setPosition({4, 0, -2});
    FakePlayer player;
    EngineScriptWorld world(player.hooks());
    EXPECT_EQ(world.gotoObject("Door"), "");
    EXPECT_EQ(player.position, glm::vec3(4, 0, -2));
    EXPECT_EQ(world.gotoObject("Window"), "no object of that name");

    EngineScriptWorld noRig{GameHooks{}};
    EXPECT_EQ(noRig.gotoObject("Door"), "no player body in this scene");
    EXPECT_EQ(noRig.walkStart(1, 1), "no player body in this scene");
    EXPECT_EQ(noRig.look(1, 1), "no player body in this scene");
}

TEST_F(EngineScriptWorldTest, WalkEndsThereOrOnceBlockedAndLeavesTheInputAtRest) {
    struct Case {
        const char* name;
        bool stuck;
        float maxDistance;  // from the target when the walk ends
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"reaches the point", false, 0.25f, 1.5, 2.0},  // 5 m at 3 m/s
        {"blocked", true, 6.0f, 1.0, 1.1},              // a second without progress
    };
    for (const Case& c : cases) {
        FakePlayer player;
        player.stuck = c.stuck;
        EngineScriptWorld world(player.hooks());
        ASSERT_EQ(world.walkStart(3, 4), "") << c.name;
        std::string failure;
        double took = walk(world, player, failure);
        EXPECT_EQ(failure, "") << c.name;
        EXPECT_GE(took, c.minSeconds) << c.name;
        EXPECT_LE(took, c.maxSeconds) << c.name;
        EXPECT_LE(glm::length(glm::vec2(player.position.x - 3, player.position.z - 4)), c.maxDistance) << c.name;
        EXPECT_EQ(player.input, glm::vec2(0.0f)) << c.name;
    }
}

TEST_F(EngineScriptWorldTest, CurrentPanelSaysWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<std::optional<std::vector<std::string>>()> stack;
        bool found;
        std::string answer;
    };
    const Case cases[] = {
        {"no hook", nullptr, false, "no screen navigator in this build"},
        {"no navigator", [] { return std::nullopt; }, false, "no screen navigator in this scene"},
        {"empty stack", [] { return std::vector<std::string>{}; }, false, "no panel shown"},
        {"top of the stack", [] { return std::vector<std::string>{"Main", "Hud"}; }, true, "Hud"},
    };
    for (const Case& c : cases) {
        GameHooks hooks;
        hooks.navigatorStack = c.stack;
        EngineScriptWorld world(hooks);
        bool found = !c.found;
        EXPECT_EQ(world.currentPanel(found), c.answer) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

}  // namespace
}  // namespace sr::app

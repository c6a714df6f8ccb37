// The window's demo over the real scenes: a minute untouched on the main menu starts the bot on
// a save of its own, and the player's first input hands back to the main menu with the
// player's save as it was.
#include "game/GameFixture.h"

#include "autoplay/DemoMode.h"
#include "script/GameBindings.h"
#include "script/UiAccess.h"

namespace sr::app {
namespace {

std::vector<std::string> described(const StoredSettings& s) {
    std::vector<std::string> out;
    for (const auto& e : s.entries())
        out.push_back(e.key + "=" + std::to_string(e.i) + "/" + std::to_string(e.f) + "/" + e.s);
    return out;
}

class DemoModeTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        store->setInt("COINS", 1234);
        store->setString("SHOWROOM_NAME", "Mine");
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->commit();
        demo = std::make_unique<DemoMode>(ProgramOptions{}, gameHooks());
    }
    void TearDown() override {
        demo.reset();
        GameTest::TearDown();
    }
    // Frames of real time with the player's hands off (or on, in the last frame).
    void play(double seconds, bool actAtTheEnd = false) {
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) {
            frames(1);
            demo->frame(actAtTheEnd && i == n - 1);
        }
    }
    std::string panel() {
        auto stack = gameHooks().navigatorStack();
        return stack && !stack->empty() ? stack->back() : "";
    }
    std::unique_ptr<DemoMode> demo;
};

TEST_F(DemoModeTest, AKeyDuringTheDemoReturnsToTheMainMenuWithTheSaveUnchanged) {
    start("MainMenu");
    const auto before = described(*store);
    play(DemoMode::kIdleSeconds + 1);
    ASSERT_TRUE(demo->running());
    EXPECT_NE(&StoredSettings::current(), store.get());

    // The bot plays: into the showroom, which it buys on its own save.
    play(20);
    EXPECT_EQ(Scene::current().name(), "GamePlay");
    EXPECT_EQ(StoredSettings::current().getInt("SHOWROOM_PurchasedId", 0), 1);
    EXPECT_NE(StoredSettings::current().getString("SHOWROOM_NAME", ""), "Mine");

    play(1.0 / 60, /*actAtTheEnd=*/true);
    EXPECT_FALSE(demo->running());
    EXPECT_EQ(&StoredSettings::current(), store.get());
    play(1);
    EXPECT_EQ(Scene::current().name(), "MainMenu");
    EXPECT_EQ(panel(), "Main");
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_EQ(described(*store), before);
    // And the menu stays the player's: no demo again until another idle minute.
    play(DemoMode::kIdleSeconds - 5);
    EXPECT_FALSE(demo->running());
}

TEST_F(DemoModeTest, OnlyAnUntouchedMinuteOnTheMainPanelStartsIt) {
    start("MainMenu");
    // Input within the minute starts the count again.
    play(DemoMode::kIdleSeconds - 10, /*actAtTheEnd=*/true);
    play(DemoMode::kIdleSeconds - 10);
    EXPECT_FALSE(demo->running());
    play(11);
    EXPECT_TRUE(demo->running());
}

TEST_F(DemoModeTest, AnotherPanelOrTheShowroomIsNotIdle) {
    start("MainMenu");
    ASSERT_EQ(ui::pressButton("Button_SettingClicked"), "");
    play(DemoMode::kIdleSeconds + 5);
    EXPECT_FALSE(demo->running());

    engine->scenes().load("GamePlay");
    play(DemoMode::kIdleSeconds + 5);
    EXPECT_FALSE(demo->running());
    EXPECT_EQ(&StoredSettings::current(), store.get());
}

}  // namespace
}  // namespace sr::app

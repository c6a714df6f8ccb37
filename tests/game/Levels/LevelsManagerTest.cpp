/*
 * Level progression and the level selection panel are exercised together in the running MainMenu
 * scene. Completing a level through the LevelsManager instance writes unlock flags and the next
 * index to the store; the panel is then opened by its real button and its widgets are read back. A
 * scene has to be started before the helpers are used, because they dereference the managers'
 * instances and look panels up by name. Store keys carry zero-based list indexes, while the number
 * on a level button is one higher.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedView.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Levels/Screen_LevelSelect.h"
#include "game/Levels/LevelsManager.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

class LevelsTest : public GameTest {
protected:
    LevelsManager& levels() { return *LevelsManager::Instance; }
    // Reads the live list, so the count follows whatever useLevels last installed.
    int count() const { return static_cast<int>(LevelsManager::Instance->easyLevels.size()); }
    // The list grown to n levels (copies of the configured ones with their own summaries).
    void useLevels(int n) {
        // The configured list is saved once and then serves as the source for later calls. In a
        // run of 11, 5, 0 and 1 levels the manager's list is empty after the third call; taking
        // the source from it would leave the fourth with nothing to copy and a modulo by zero.
        if (configured.empty()) configured = levels().easyLevels;
        LevelsList list;
        for (int i = 0; i < n; ++i) {
            // Copying keeps the new summary out of the configured level. The index wraps, so with
            // four configured levels number 5 is a copy of entry 1.
            Level l = Level::copyOf(configured[static_cast<std::size_t>(i) % configured.size()]);
            l->levelDescription = "Level summary " + std::to_string(i);
            list.levels.push_back(l);
        }
        levels().easyLevels = list;
    }
    LevelsList configured;
    Screen_LevelSelect& panel() { return *find("LevelSelect")->get<Screen_LevelSelect>(); }
    void openPanel() {
        ASSERT_TRUE(find("Button_LevelsClicked")->get<sr::Button>()->press());
        frames(1);
        ASSERT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::LevelSelect);
    }
    std::vector<sr::SceneObject*> pages() {
        // A null ScrollSnapObject gives an empty list, so callers can loop over the pages or take
        // their size without a check of their own.
        return panel().ScrollSnapObject() ? panel().ScrollSnapObject()->get<sr::PagedView>()->pages() : std::vector<sr::SceneObject*>{};
    }
    // Looks through the pages for a child named after the zero-based list index. With five levels
    // to a page, level 7 is the child "7" of the second page. The result is null when no page has
    // that child.
    sr::Button* levelButton(int i) {
        for (auto* page : pages())
            if (auto* b = page->child(std::to_string(i))) return b->get<sr::Button>();
        return nullptr;
    }
};

TEST_F(LevelsTest, FirstRunUnlocksOnlyTheFirstLevel) {
    start("MainMenu");
    EXPECT_TRUE(levels().IsLevelUnlocked(levels().easyLevels[0]));
    for (int i = 1; i < count(); ++i) EXPECT_FALSE(levels().IsLevelUnlocked(levels().easyLevels[static_cast<std::size_t>(i)])) << i;
    // The argument asks for HARD, yet the level comes from easyLevels: the store holds no next
    // index at this point, so entry 0 is the answer.
    EXPECT_EQ(levels().GetNextLevel(LevelType::HARD), levels().easyLevels[0]) << "the type does not choose the list";

    openPanel();
    EXPECT_EQ(text("text_levelsCategory"), "LEVEL SELECTION");
    EXPECT_EQ(text("text_unlockedLevel"), "( 1 / " + std::to_string(count()) + " )");
    EXPECT_EQ(AppDataManager::Instance->currentGameMode, LevelType::EASY);
    for (int i = 0; i < count(); ++i) {
        sr::Button* b = levelButton(i);
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->pressable(), i == 0) << i;
        EXPECT_EQ(b->object()->child("Image_Lock")->activeSelf(), i != 0) << i;
        EXPECT_EQ(text(std::to_string(i) + "/Text_LevelNumber"), std::to_string(i + 1));
        EXPECT_EQ(text(std::to_string(i) + "/Text_LevelSummary"), levels().easyLevels[static_cast<std::size_t>(i)]->levelDescription);
    }
}

TEST_F(LevelsTest, CompletingALevelUnlocksTheNextAndWrapsAfterTheLast) {
    start("MainMenu");
    const int n = count();
    struct Case {
        int completed;
        int nextIndex;
        int footstep;  // SHOW_FOOTSTEP afterwards, -1 absent
    };
    // Completing index i sets the flag of index i + 1 and stores that as the next index: 0 writes
    // EASYLevel1Unlocked and 1. For the last level the flag still carries n, one past the final
    // index, while the next index wraps to 0 and SHOW_FOOTSTEP becomes 0.
    const Case cases[] = {{0, 1, -1}, {1, 2, -1}, {n - 1, 0, 0}};
    for (const Case& c : cases) {
        levels().currentSelectedLevel = levels().easyLevels[static_cast<std::size_t>(c.completed)];
        levels().LevelCompleted();
        const std::string flag = "EASYLevel" + std::to_string(c.completed + 1) + "Unlocked";
        EXPECT_EQ(store->getInt(flag, -1), 1) << flag;
        EXPECT_EQ(store->getInt("NextEASYLevel", -1), c.nextIndex) << c.completed;
        // Cases run in order: only the last level writes the footstep switch.
        EXPECT_EQ(store->getInt("SHOW_FOOTSTEP", -1), c.footstep) << c.completed;
    }
    // Replaying an earlier level moves the next index back; later levels stay unlocked.
    store->setInt("EASYLevel3Unlocked", 1);
    // The last case left the next index at 0, so the 1 read afterwards can come only from this
    // completion.
    levels().currentSelectedLevel = levels().easyLevels[0];
    levels().LevelCompleted();
    EXPECT_EQ(store->getInt("NextEASYLevel", -1), 1);
    EXPECT_TRUE(levels().IsLevelUnlocked(levels().easyLevels[3]));
}

TEST_F(LevelsTest, PanelFollowsProgression) {
    start("MainMenu");
    levels().currentSelectedLevel = levels().easyLevels[0];
    levels().LevelCompleted();
    openPanel();
    // Two levels count as unlocked: the first, which needs no flag, and the second, whose flag the
    // completion has just set.
    EXPECT_EQ(text("text_unlockedLevel"), "( 2 / " + std::to_string(count()) + " )");
    EXPECT_TRUE(levelButton(0)->pressable());
    EXPECT_TRUE(levelButton(1)->pressable());
    EXPECT_FALSE(levelButton(2)->pressable());
}

TEST_F(LevelsTest, StoredNextIndexOutsideTheListSelectsLevelZero) {
    start("MainMenu");
    // Both edges are covered: count() is the first index past the end and -1 the first below zero.
    // Clearing the log on each pass ties the warning to the value under test.
    for (int stored : {count(), count() + 7, -1, -40}) {
        sr::Log::clear();
        store->setInt("NextEASYLevel", stored);
        EXPECT_EQ(levels().GetNextLevel(LevelType::EASY), levels().easyLevels[0]) << stored;
        EXPECT_TRUE(sr::Log::contains("is not among")) << stored;
    }
}

TEST_F(LevelsTest, KeysTakeTheTypeNameAtTheMomentTheyAreBuilt) {
    start("MainMenu");
    Level hard = levels().easyLevels[2];
    hard->type = LevelType::HARD;
    // The order of these two calls matters. The stars key is built while the type is still HARD,
    // and the lookup inside then turns the type to EASY, so the time saved next goes under an EASY
    // key.
    levels().SetLevelStarsAchieved(hard, 2);
    levels().SetLevelTime(hard, 12.5f);
    EXPECT_EQ(store->getInt("HARDLevel2StarsAchieved", -1), 2) << "the type is read before the lookup sets it";
    EXPECT_FLOAT_EQ(store->getFloat("EASYLevel2TimeCompleted", -1), 12.5f) << "the lookup's EASY sticks to the level";
    EXPECT_FALSE(store->hasKey("HARDLevel2TimeCompleted"));
    Level easy = levels().easyLevels[2];
    // This is the same level as before, now EASY. Its two stars lie under the HARD key, so the
    // EASY key has nothing yet and reads 0.
    EXPECT_EQ(levels().GetLevelStarsAchieved(easy), 0);
    levels().SetLevelStarsAchieved(easy, 1);
    levels().SetLevelStarsAchieved(easy, 3);
    EXPECT_EQ(levels().GetLevelStarsAchieved(easy), 3) << "a later value replaces the earlier one";
}

TEST_F(LevelsTest, ALevelIsFoundAsItselfAndItsTypeSticks) {
    start("MainMenu");
    // A catalogue of its own: the second level configured HARD, the first and third alike in
    // every field but still two levels.
    LevelsList list;
    for (LevelType type : {LevelType::EASY, LevelType::HARD, LevelType::EASY}) {
        Level l;
        l->type = type;
        l->levelTime = 90;
        l->levelDescription = "same";
        list.levels.push_back(l);
    }
    levels().easyLevels = list;
    // Shares the level with the installed list instead of copying it, which is why a type changed
    // by a lookup shows in both.
    const Level hard = list[1];

    EXPECT_EQ(levels().GetLevelIndex(list[2]), 2) << "alike is not the same";
    EXPECT_EQ(levels().GetLevelIndex(Level::copyOf(list[0])), -1) << "a level of no list";
    // This lookup has to precede the type check below, since it is what changes HARD to EASY.
    EXPECT_EQ(levels().GetLevelIndex(hard), 1) << "found whatever type it was configured with";
    EXPECT_EQ(levels().easyLevels[1]->type, LevelType::EASY) << "the lookup's EASY sticks to the entry";

    // Its progress goes under EASY keys from then on, and completing it moves on from its place.
    levels().SetLevelStarsAchieved(hard, 3);
    EXPECT_EQ(store->getInt("EASYLevel1StarsAchieved", -1), 3);
    levels().currentSelectedLevel = hard;
    levels().LevelCompleted();
    EXPECT_EQ(store->getInt("EASYLevel2Unlocked", 0), 1);
    EXPECT_EQ(store->getInt("NextEASYLevel", -1), 2);
}

TEST_F(LevelsTest, PagesHoldFiveLevelsEach) {
    start("MainMenu");
    struct Case {
        int levels;
        std::vector<int> perPage;
    };
    // Full pages come first and the remainder goes on the last one: 11 levels make 5 + 5 + 1,
    // exactly 5 make a single page, and none make no page.
    const Case cases[] = {{11, {5, 5, 1}}, {5, {5}}, {0, {}}, {1, {1}}};
    for (const Case& c : cases) {
        useLevels(c.levels);
        openPanel();
        auto p = pages();
        ASSERT_EQ(p.size(), c.perPage.size()) << c.levels;
        for (std::size_t k = 0; k < p.size(); ++k) {
            EXPECT_EQ(p[k]->name(), "Page - " + std::to_string(k + 1));
            EXPECT_EQ(static_cast<int>(p[k]->childCount()), c.perPage[k]) << c.levels << " page " << k;
        }
        EXPECT_EQ(text("text_unlockedLevel"), "( 1 / " + std::to_string(c.levels) + " )");
        // The background is drawn first, the pages right after it.
        EXPECT_EQ(find("LevelSelect")->childAt(0)->name(), "image_bg");
        EXPECT_EQ(find("LevelSelect")->childAt(1), panel().ScrollSnapObject());
        GUIManager::Instance->Back();
        frames(1);
    }
}

TEST_F(LevelsTest, SecondShowRebuildsFromScratch) {
    start("MainMenu");
    useLevels(11);
    openPanel();
    sr::SceneObject* first = panel().ScrollSnapObject();
    GUIManager::Instance->Back();
    frames(1);
    openPanel();
    EXPECT_NE(panel().ScrollSnapObject(), first);
    EXPECT_EQ(pages().size(), 3u);
    // A new pointer alone would not show that the old view is gone, so the paged views among the
    // panel's children are counted as well.
    int views = 0;
    for (std::size_t i = 0; i < find("LevelSelect")->childCount(); ++i)
        if (find("LevelSelect")->childAt(i)->get<sr::PagedView>()) ++views;
    EXPECT_EQ(views, 1) << "the old paged view is destroyed";
}

TEST_F(LevelsTest, LevelButtonStartsThatLevel) {
    start("MainMenu");
    // Unlocks index 1 alone, so button 1 can be pressed while button 2 stays locked.
    store->setInt("EASYLevel1Unlocked", 1);
    openPanel();
    ASSERT_TRUE(levelButton(1)->press());
    EXPECT_EQ(levels().currentSelectedLevel, levels().easyLevels[1]);
    EXPECT_TRUE(sr::Log::contains("Current Level=Environment_Seaside"));
    EXPECT_FALSE(levelButton(2)->press()) << "a locked level cannot be pressed";
    // The four seconds run from the start of MainMenu, not from the press, and cover the change to
    // the gameplay scene.
    runUntil(4);
    EXPECT_EQ(sr::Scene::current().name(), "GamePlay");
    EXPECT_TRUE(active("Environment_Seaside"));
}

TEST_F(LevelsTest, LetsGoStartsTheNextLevel) {
    start("MainMenu");
    // The stored index is enough to choose the level; no unlock flag for entry 3 is set here.
    store->setInt("NextEASYLevel", 3);
    openPanel();
    ASSERT_TRUE(find("Button_LetsGoClicked")->get<sr::Button>()->press());
    EXPECT_EQ(levels().currentSelectedLevel, levels().easyLevels[3]);
    runUntil(4);
    EXPECT_TRUE(active("Environment_ForestRoad"));
}

}  // namespace

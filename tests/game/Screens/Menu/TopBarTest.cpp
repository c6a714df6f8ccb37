/*
 * Checks the coin label, the back button and the showing and hiding of the two menu bars in the
 * real main menu. A balance change goes through AppDataManager, and the label then counts towards
 * it frame by frame, so the tests step frames and read the text in between. Back presses are
 * followed through GUIManager's current screen and stack, and the back button's vibration through
 * the recorded haptic impacts.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Screens/Menu/BottomBar.h"
#include "game/State/AppDataManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class TopBarTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        sr::NumberFormat::overrideSeparator(".");  // the bar keeps its commas whatever the machine says
        // The balance must be stored before the scene starts, because the first test expects it on
        // the label without stepping a frame.
        store->setInt("COINS", 52500);
        startScene("MainMenu");
    }
    void TearDown() override {
        // The separator override is static and would outlast this test, so it is dropped again
        // here.
        sr::NumberFormat::overrideSeparator(std::nullopt);
        MenuTest::TearDown();
    }
    static std::string coins() { return text("TopBar/CoinPanel/text_coins"); }
};

TEST_F(TopBarTest, ShowsTheBalanceWithCommasFromTheFirstFrame) { EXPECT_EQ(coins(), "52,500"); }

TEST_F(TopBarTest, CountsToTheNewBalanceOverOneSecondOfRealTimeAtAnyTimeScale) {
    // With the time scale at 0 a count driven by scaled time would never move.
    sr::Time::setTimeScale(0);
    AppDataManager::Instance->COINS(54500, MoneyKind::Correction);
    frames(30);
    const std::string half = coins();
    // Halfway, only the two ends are ruled out; the exact figure is left open.
    EXPECT_NE(half, "52,500");
    EXPECT_NE(half, "54,500");
    frames(31);
    EXPECT_EQ(coins(), "54,500");
}

TEST_F(TopBarTest, ACoinChangeDuringACountEndsOnTheNewBalance) {
    AppDataManager& data = *AppDataManager::Instance;
    data.COINS(60000, MoneyKind::Correction);
    frames(20);
    // COINS() already returns 60,000 here although the label is still counting: the balance
    // changes at once, only its display lags.
    data.COINS(data.COINS() + 1000, MoneyKind::Correction);  // a second count, from 60,000; the first runs on
    frames(45);
    // After 20 + 45 frames the first count is past its 60. The second has run 45 of 60, so it
    // shows 60,000 + 0.75 * 1,000 = 60,750.
    EXPECT_EQ(coins(), "60,750") << "the first count has ended on 60,000; the second is three quarters there";
    frames(20);
    EXPECT_EQ(coins(), "61,000");
}

TEST_F(TopBarTest, BackOnTheMainPanelAsksToExitAndOverAnotherPanelGoesBack) {
    press("Main/Button_SettingClicked");
    ASSERT_EQ(current(), OrvScreenName::Settings);
    press("TopBar/buttonBack");
    EXPECT_EQ(current(), OrvScreenName::Main);
    press("TopBar/buttonBack");
    EXPECT_EQ(current(), OrvScreenName::Exit);
    // Main and Exit: the settings panel left the stack when back was pressed over it.
    EXPECT_EQ(stackSize(), 2u);
}

TEST_F(TopBarTest, ShowingTheBackButtonVibratesOnceAndItStaysShown) {
    TopBar::Instance->HideButtonBack();
    EXPECT_FALSE(active("TopBar/buttonBack"));
    const int before = mediumImpacts();
    TopBar::Instance->ShowButtonBack();
    EXPECT_TRUE(active("TopBar/buttonBack"));
    EXPECT_EQ(mediumImpacts(), before + 1);
    // Opening settings shows it twice more (the main panel hides, the settings panel shows),
    // each with its impact, besides the press's own feedback.
    press("Main/Button_SettingClicked");
    // One impact from the direct show above, two from opening settings and one from the press make
    // four.
    EXPECT_EQ(mediumImpacts(), before + 4);
    GUIManager::Instance->Back();
    EXPECT_TRUE(active("TopBar/buttonBack")) << "nothing hides it again";
    TopBar::Instance->HideButtonBack();
    EXPECT_FALSE(active("TopBar/buttonBack"));
}

TEST_F(TopBarTest, ShowAndHideTheWholeBar) {
    TopBar::Instance->Hide();
    EXPECT_FALSE(active("TopBar"));
    TopBar::Instance->Show();
    EXPECT_TRUE(active("TopBar"));
    BottomBar::Instance->Hide();
    EXPECT_FALSE(active("BottomBar"));
    BottomBar::Instance->Show();
    EXPECT_TRUE(active("BottomBar"));
}

TEST_F(TopBarTest, ASecondBarInTheSceneRemovesItself) {
    TopBar* first = TopBar::Instance.get();
    sr::SceneObject* other = nullptr;
    {
        sr::BuildScope build;
        other = sr::SceneObject::create("SecondTopBar");
        other->add<TopBar>();
        sr::SceneObject::create("SecondBottomBar")->add<BottomBar>();
    }
    frames(1);
    // The newcomer must neither take over Instance nor stay in the scene, so both are looked up by
    // name a frame later.
    EXPECT_EQ(TopBar::Instance.get(), first);
    EXPECT_EQ(find("SecondTopBar"), nullptr);
    EXPECT_EQ(find("SecondBottomBar"), nullptr);
}

}  // namespace
}  // namespace menu_test

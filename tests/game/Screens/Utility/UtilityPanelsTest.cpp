/*
 * Drives the rating pop-up, the connection panel and the coin store through their buttons and
 * checks where each press leads. The tests start a real scene through MenuTest, then read the
 * panel on top, the haptic count and the addresses the application was asked to open. Network
 * state is set by an override, so losing and regaining a connection needs no real network. Counts
 * of haptics are compared with a value taken just before the press in question.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Services/OrvRateManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class RatingTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        sr::Application::setIdentifier("com.example.showroom");
        startScene("MainMenu");
    }
    static void rate() { OrvRateManager::Instance->RateGame(); }
    // Buttons are numbered from 1 and their images from 0, so the fourth star is read from
    // Button_StarClicked4/stars3.
    static std::vector<std::string> pictures() {
        std::vector<std::string> out;
        for (int n = 1; n <= 5; ++n)
            out.push_back(find("RatingPopUp/Box/Button_StarClicked" + std::to_string(n) + "/stars" + std::to_string(n - 1))->get<sr::Image>()->picture);
        return out;
    }
};

TEST_F(RatingTest, OnlyTheLastChoiceCountsAndMoreThanThreeStarsOpenTheGamesPage) {
    struct Case {
        std::vector<int> stars;
        bool opens;
    };
    // The pairs show that the last press wins: 5 then 2 counts as two stars and opens nothing, 2
    // then 5 counts as five and opens the page. With no star chosen, Submit just closes the
    // pop-up.
    for (const Case& c : {Case{{}, false}, Case{{5, 2}, false}, Case{{3}, false}, Case{{4}, true}, Case{{2, 5}, true}}) {
        SCOPED_TRACE(testing::PrintToString(c.stars));
        // Clears the addresses recorded by the previous case, so one opening is counted as one.
        // The platform settings are made again afterwards, before the new scene starts.
        sr::Application::reset();
        sr::Application::setHeadless(true);
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        sr::Application::setIdentifier("com.example.showroom");
        startScene("MainMenu");
        rate();
        ASSERT_EQ(current(), OrvScreenName::RatingPopUp);
        for (int n : c.stars) press("RatingPopUp/Box/Button_StarClicked" + std::to_string(n));
        const int haptics = mediumImpacts();
        press("RatingPopUp/Box/Button_SubmitClicked");
        EXPECT_EQ(current(), OrvScreenName::Main);
        EXPECT_EQ(mediumImpacts(), haptics) << "no feedback on the rating buttons";
        const auto& opened = sr::Application::openedAddresses();
        // An ASSERT, because the address below is read from index 0.
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0].address, "https://example.com/showroom/store/app/com.example.showroom");
        }
    }
}

TEST_F(RatingTest, StarsLightUpToTheChoiceAndASecondShowLooksEmptyButKeepsIt) {
    rate();
    press("RatingPopUp/Box/Button_StarClicked4");
    EXPECT_EQ(pictures(), (std::vector<std::string>{"star_full", "star_full", "star_full", "star_full", "star_empty"}));
    press("RatingPopUp/Box/Button_NotNowClicked");
    EXPECT_EQ(current(), OrvScreenName::Main);
    EXPECT_TRUE(sr::Application::openedAddresses().empty());

    // The second showing draws five empty stars although the choice of four is kept, so Submit
    // without a new press still opens the page.
    rate();
    EXPECT_EQ(pictures(), std::vector<std::string>(5, "star_empty"));
    press("RatingPopUp/Box/Button_SubmitClicked");
    ASSERT_EQ(sr::Application::openedAddresses().size(), 1u) << "the earlier four stars count";
}

class InternetCheckTest : public MenuTest {};

TEST_F(InternetCheckTest, RetryWithoutANetworkKeepsThePanelAndLogsWithOneClosesIt) {
    startScene("GamePlay");
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::InternetCheck);
    ASSERT_EQ(current(), OrvScreenName::InternetCheck);
    EXPECT_TRUE(GameManager::Instance->isPaused);

    sr::Application::setReachabilityOverride(sr::Reachability::NotReachable);
    const int haptics = mediumImpacts();
    press("InternetCheck/Box/Button_RetryClicked");
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);
    // The Hud and this panel: a failed retry must not stack a second copy on top.
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_TRUE(sr::Log::contains("Error. Check internet connection!"));
    EXPECT_TRUE(GameManager::Instance->isPaused);
    // Each retry gives one impact whether or not it succeeds, hence one here and two after the
    // second press.
    EXPECT_EQ(mediumImpacts(), haptics + 1);

    // Mobile data counts as a connection just as a local network does.
    sr::Application::setReachabilityOverride(sr::Reachability::ViaCarrierDataNetwork);
    press("InternetCheck/Box/Button_RetryClicked");
    EXPECT_EQ(current(), OrvScreenName::Hud);
    EXPECT_FALSE(GameManager::Instance->isPaused);
    EXPECT_EQ(mediumImpacts(), haptics + 2);
}

TEST_F(InternetCheckTest, TheConnectionWatchOpensThePanelOnTheMainMenuToo) {
    startScene("MainMenu");
    sr::Application::setReachabilityOverride(sr::Reachability::NotReachable);
    // Nothing opens the panel by hand here; the watch has to notice the lost network within these
    // 5.2 seconds.
    runUntil(5.2);
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);
    EXPECT_TRUE(active("InternetCheck/Box/Button_RetryClicked"));
}

class StorePanelTest : public MenuTest {};

TEST_F(StorePanelTest, FreeCoinsOverInsufficientCashReturnThereWhenClosed) {
    startScene("GamePlay");
    // A stand-in for the insufficient-cash panel, which is laid out elsewhere.
    GUIManager& gui = *GUIManager::Instance;
    {
        sr::BuildScope build;
        sr::SceneObject* p = sr::SceneObject::create("InsufficientCash", find("Canvas"));
        p->add<sr::Widget>()->layout = sr::RectLayout::stretch();
        auto* screen = p->add<OrvScreen>();
        screen->screenName = OrvScreenName::InsufficientCash;
        screen->fullScreen = true;
        p->setActive(false);
        // Added to the manager's list so that it can be opened by its screen name like the other
        // panels.
        gui.panels.emplace_back(p);
    }
    // The order matters: the store opens on top of this panel, so closing the store must uncover
    // it, and Back from there reaches the Hud.
    gui.OpenScreenExplicitly(OrvScreenName::InsufficientCash);
    gui.OpenScreenExplicitly(OrvScreenName::Store);
    ASSERT_EQ(current(), OrvScreenName::Store);

    armRewarded();
    const auto before = AppDataManager::Instance->COINS();
    press("Store/Box/Button_AddFreeCoinsClicked");
    // The balance changes between the press and the end of the video. A reward based on the
    // balance at the press would end at before + 1000 and lose these 5 coins.
    AppDataManager::Instance->COINS(before + 5, MoneyKind::Correction);  // a sale while the video plays
    AdsManager::Instance->RewardedCompleted(recorder);
    EXPECT_EQ(AppDataManager::Instance->COINS(), before + 5 + 1000) << "the reward adds to the balance of its moment";

    press("Store/Box/Button_CloseClicked");
    EXPECT_EQ(current(), OrvScreenName::InsufficientCash);
    gui.Back();
    EXPECT_EQ(current(), OrvScreenName::Hud);
}

}  // namespace
}  // namespace menu_test

// The finances panel: how the balance line is sampled (no scene), and in the real scenes the
// ways in and out and what it reads from the ledger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "game/Screens/Menu/MenuFixture.h"
#include "game/Screens/Trade/Screen_Finances.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/Trade.h"
#include "game/State/AppDataManager.h"

namespace menu_test {
namespace {

// Builds a ledger summary for the sampling tests. The current balance is the last point's, or the
// opening balance when there are no points; it is read before points is moved from.
LedgerSummary history(std::int64_t opening, std::vector<LedgerSummary::Point> points, double now) {
    LedgerSummary s;
    s.opening = opening;
    s.balance = points.empty() ? opening : points.back().balance;
    s.balanceOverTime = std::move(points);
    s.playedSeconds = now;
    return s;
}

TEST(FinancesLineTest, EachColumnShowsTheBalanceAtItsEnd) {
    struct Case {
        const char* what;
        LedgerSummary summary;
        double span;
        std::vector<std::int64_t> want;
    };
    // With four columns, a span of 40 ending at 40 has column ends 10, 20, 30 and 40: the change
    // at 15 shows from the second column, the one at 35 in the last. A span of 40 ending at 100
    // starts at 60, so it opens on the 50 booked at 5. Span 0 stretches from the first point at 20
    // to 60, with ends 30, 40, 50 and 60; the change at exactly 30 already counts in the first
    // column.
    const Case cases[] = {
        {"nothing booked: the balance, flat", history(700, {}, 50), 3600, {700, 700, 700, 700}},
        {"changes fall into their columns", history(100, {{0, 100}, {15, 80}, {35, 300}}, 40), 40, {100, 80, 80, 300}},
        {"before the span: the balance it started with", history(100, {{0, 100}, {5, 50}, {95, 60}}, 100), 40,
         {50, 50, 50, 60}},
        {"all of play runs from the first row", history(10, {{20, 10}, {30, 20}, {60, 40}}, 60), 0, {20, 20, 20, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(Screen_Finances::BalanceColumns(c.summary, c.span, 4), c.want) << c.what;
}

TEST(FinancesLineTest, PlayTimeCountsHoursPastADay) {
    EXPECT_EQ(Screen_Finances::PlayTime(0), "0:00:00");
    // 3723.9 is 3600 + 120 + 3 seconds, with the fraction dropped, not rounded. Hours do not roll
    // over into days, and a negative time reads as zero.
    EXPECT_EQ(Screen_Finances::PlayTime(3723.9), "1:02:03");
    EXPECT_EQ(Screen_Finances::PlayTime(90000), "25:00:00");
    EXPECT_EQ(Screen_Finances::PlayTime(-5), "0:00:00");
}

class FinancesPanelTest : public MenuTest {
protected:
    // The same key opens and closes the panel. Each call runs two frames, one for the press and
    // one for the release.
    void financesKey() { tapKey(sr::Key::Finances); }
    static Screen_Finances* panel() {
        sr::SceneObject* o = find("Finances");
        return o ? o->get<Screen_Finances>() : nullptr;
    }
};

TEST_F(FinancesPanelTest, TheKeyTheTopBarAndThePausePanelOpenIt) {
    struct Case {
        const char* scene;
        std::vector<const char*> presses;  // none: the finances key
        OrvScreenName back;                // where closing it returns
    };
    const Case cases[] = {
        {"MainMenu", {}, OrvScreenName::Main},
        {"MainMenu", {"TopBar/CoinPanel/Button_FinancesClicked"}, OrvScreenName::Main},
        {"GamePlay", {}, OrvScreenName::Pause},  // the showroom pauses underneath
        {"GamePlay", {"Hud/Button_PauseClicked", "Pause/Box/Button_FinancesClicked"}, OrvScreenName::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.presses.empty() ? " by key" : " by button"));
        // Each row begins on a fresh save, so nothing carries over from the row before.
        restart(Save::Fresh);
        startScene(c.scene);
        frames(30);
        // Without presses the key opens the panel, and the loop below then has nothing to do.
        if (c.presses.empty()) financesKey();
        for (const char* path : c.presses) press(path);
        ASSERT_EQ(current(), OrvScreenName::Finances);
        EXPECT_FALSE(active("TopBar")) << "the panel takes the whole height";
        financesKey();
        EXPECT_EQ(current(), c.back) << "the key closes it again";
        EXPECT_TRUE(active("TopBar")) << "the top bar is back over the panel behind";
    }
}

TEST_F(FinancesPanelTest, ItShowsTheLedgerAndFollowsChangesWhileOpen) {
    store->setInt("COINS", 10000);
    startScene("MainMenu");
    frames(5);
    AppDataManager& data = *AppDataManager::Instance;
    data.addCoins(-2000, MoneyKind::Ramp, {.ramp = 0});
    data.addCoins(3500, MoneyKind::Sale, {.ramp = 0, .vehicle = 0, .price = 3600, .cost = 2500});
    financesKey();
    Screen_Finances* f = panel();
    ASSERT_NE(f, nullptr);
    // 10,000 - 2,000 + 3,500 = 11,500.
    EXPECT_EQ(f->text_Balance->text, "Balance 11,500");
    EXPECT_EQ(f->text_Income->text, "Income +3,500");
    EXPECT_EQ(f->text_Expenses->text, "Expenses -2,000");
    EXPECT_EQ(f->text_Kinds[0]->text, "Sales  +3,500");
    // Profit is the price obtained less the cost, 3,500 - 2,500 = 1,000; the asking price of 3,600
    // plays no part in it.
    EXPECT_NE(f->text_Sales[0]->text.find("asking 3,600   offer 3,500   profit +1,000"), std::string::npos)
        << f->text_Sales[0]->text;
    // With a single sale booked, the second row is blank.
    EXPECT_EQ(f->text_Sales[1]->text, "");
    EXPECT_NE(f->text_BestSale->text.find("+1,000"), std::string::npos) << f->text_BestSale->text;

    Trade::DevelopmentGrant();  // a change while the panel is open
    // The grant adds 100,000, and the label shows it with no frame stepped in between.
    EXPECT_EQ(f->text_Balance->text, "Balance 111,500");
    financesKey();
    Trade::DevelopmentGrant();
    // The label is read after closing, so the test relies on the panel object outliving its time
    // on screen. Had it been refreshed, the second grant would have changed the figure.
    EXPECT_EQ(f->text_Balance->text, "Balance 111,500") << "a closed panel is not refreshed";
}

}  // namespace
}  // namespace menu_test

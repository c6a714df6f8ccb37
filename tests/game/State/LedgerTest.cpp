/*
 * Tests the book that records each change of the coin balance, from single bookings to the summary
 * made from them. Balance and rows live in the same store, and the ledger works on whichever store
 * is set as current, so a test installs one before it books. After a change, imbalance() compares
 * the two and answers with an empty string when they agree. The fixture keeps its store in memory,
 * while the start-up test uses a real file because it has to alter the save between two runs.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoredSettings.h"
#include "game/State/Ledger.h"

// The ledger alone, on an in-memory store: no scene.
namespace {

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sr::Log::setStderr(false);
        store = sr::StoredSettings::inMemory();
        // The ledger is given no store of its own and finds this one through the global pointer.
        sr::StoredSettings::setCurrent(store.get());
    }
    // The pointer is cleared while the store still exists; the member is destroyed only after
    // TearDown.
    void TearDown() override { sr::StoredSettings::setCurrent(nullptr); }

    // A fresh save has no COINS key, so the fallback is the starting balance the ledger assumes as
    // well.
    int coins() { return store->getInt("COINS", 50000); }

    std::unique_ptr<sr::StoredSettings> store;
    Ledger ledger;
};

TEST_F(LedgerTest, TheFirstChangeStatesTheStartingBalanceAndEveryChangeIsBooked) {
    ledger.open();
    EXPECT_TRUE(store->ledger().empty()) << "a run that moves no money leaves no book";
    std::vector<Booking> heard;
    sr::Subscription sub = ledger.onBooked.connect([&](const Booking& b) { heard.push_back(b); });

    ledger.book(MoneyKind::VehicleBought, -4000, {.ramp = 2, .vehicle = 5});
    ledger.book(MoneyKind::Sale, 5200, {.ramp = 2, .vehicle = 5, .price = 5300, .cost = 4000});
    // Takes the balance to reach, not the change: from 50000 - 4000 + 5200 = 51200 it books the
    // missing 48800.
    ledger.bookBalance(MoneyKind::DevelopmentGrant, 100000);

    EXPECT_EQ(coins(), 100000);
    // Three changes give four rows, because the first one also writes the opening row. Listeners
    // hear of three bookings, as the opening is not announced.
    ASSERT_EQ(store->ledger().size(), 4u);
    EXPECT_EQ(store->ledger()[0].kind, "opening");
    EXPECT_EQ(store->ledger()[0].balance, 50000);
    EXPECT_EQ(store->ledger()[3].amount, 100000 - 51200);
    EXPECT_EQ(ledger.imbalance(), "");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].kind, MoneyKind::Sale);
    EXPECT_EQ(heard[1].previous, 46000);
    EXPECT_EQ(heard[1].balance, 51200);
}

TEST_F(LedgerTest, AChangePastTheLimitsBooksWhatTheBalanceReallyMoved) {
    struct Case {
        int stored;
        long long amount;
        int balance;
        // What the balance really moved, which differs from the amount asked for once a limit is
        // hit: from INT_MAX - 100, a change of 500 books 100. Booking the full 500 would leave the
        // rows adding up to more than the balance.
        long long booked;
    };
    const Case cases[] = {
        {INT_MAX - 100, 500, INT_MAX, 100},
        {INT_MIN + 10, -2000, INT_MIN, -10},
        {100, -2000, -1900, -2000},
        {0, LLONG_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The assignment destroys the previous store while it is still the current one, so the new
        // store must be installed before anything touches the ledger.
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        store->setInt("COINS", c.stored);
        const Booking b = ledger.book(MoneyKind::Correction, c.amount);
        EXPECT_EQ(coins(), c.balance);
        EXPECT_EQ(b.amount, c.booked);
        EXPECT_EQ(ledger.imbalance(), "");
    }
}

TEST_F(LedgerTest, ABalanceChangedOutsideTheGameIsBookedAsACorrectionAtStart) {
    ledger.book(MoneyKind::Sale, 300);
    store->setInt("COINS", 123);  // the sqlite3 shell, between two runs
    // The opening 50000 plus the sale of 300 make the 50300 that the rows add up to.
    EXPECT_EQ(ledger.imbalance(), "the balance is 123 but the ledger books 50300");
    // A second ledger on the same store plays the next run; its open() does the comparing.
    Ledger next;
    next.open();
    EXPECT_EQ(next.imbalance(), "");
    EXPECT_EQ(store->ledger().back().kind, "correction");
    // The balance wins over the book: 123 is kept and a row of -50177 brings the sum down to it.
    EXPECT_EQ(store->ledger().back().amount, 123 - 50300);
}

TEST_F(LedgerTest, OldRowsFoldByDayAndKindKeepingTheBookBalancedAndTheBestSale) {
    // Enough changes to pass the row limit checked below, so old rows must have been folded by the
    // end.
    const int changes = static_cast<int>(Ledger::kKeptRows + 2 * Ledger::kFoldBatch + 17);
    for (int n = 0; n < changes; ++n) {
        // The best sale comes early, among the rows that are first in line for folding. It is an
        // odd change like the other sales, so the pattern of alternating purchases and sales
        // holds.
        if (n == 3) {
            ledger.book(MoneyKind::Sale, 90000, {.ramp = 0, .vehicle = 1, .price = 91000, .cost = 1000});
        } else if (n % 2 == 0) {
            ledger.book(MoneyKind::VehicleBought, -1000, {.ramp = n % 4, .vehicle = 1});
        } else {
            ledger.book(MoneyKind::Sale, 1100 + n, {.ramp = n % 4, .vehicle = 1, .price = 1200 + n, .cost = 1000});
        }
        // Checked after each change and not just at the end, so a fold that loses money is caught
        // at the change that caused it.
        ASSERT_EQ(ledger.imbalance(), "") << "after change " << n;
    }
    EXPECT_LE(store->ledger().size(), Ledger::kKeptRows + Ledger::kFoldBatch);
    const LedgerSummary sum = ledger.summary();
    // Folded changes still count one by one, although they share rows; the opening row is not
    // counted.
    EXPECT_EQ(sum.changes, changes);
    EXPECT_EQ(sum.opening, 50000);
    EXPECT_EQ(sum.balance, coins());
    // Expenses are kept as a negative sum, so adding them to the income gives the net change.
    EXPECT_EQ(sum.income + sum.expenses, coins() - 50000);
    ASSERT_TRUE(sum.bestSale.has_value());
    EXPECT_EQ(sum.bestSale->offer, 90000) << "the best sale is never folded away";
    ASSERT_EQ(sum.lastSales.size(), Ledger::kLastSales);
    // Changes are numbered from 0, so the newest sale is the last change if its number is odd and
    // the one before it otherwise: 18 changes end with sale 17, and 17 changes with sale 15.
    const int lastSale = (changes - 1) % 2 == 1 ? changes - 1 : changes - 2;  // sales are the odd changes
    EXPECT_EQ(sum.lastSales.front().offer, 1100 + lastSale) << "newest first";
    // Sales are two changes apart and their offers grow by one coin per change, so each step back
    // in the list is 2 coins less.
    EXPECT_EQ(sum.lastSales.back().offer, 1100 + lastSale - 2 * static_cast<int>(Ledger::kLastSales - 1));
    // Half of the changes, rounded down, have odd numbers: 17 changes hold the 8 sales 1 to 15.
    EXPECT_EQ(sum.sales, changes / 2);
}

TEST_F(LedgerTest, TheSummaryAddsUpIncomeAndExpensesByKind) {
    ledger.book(MoneyKind::Ramp, -5000, {.ramp = 0});
    ledger.book(MoneyKind::VehicleBought, -3000, {.ramp = 0, .vehicle = 2});
    ledger.book(MoneyKind::Sale, 3800, {.ramp = 0, .vehicle = 2, .price = 3900, .cost = 3000});
    ledger.book(MoneyKind::RewardedVideo, 500);
    const LedgerSummary sum = ledger.summary();
    EXPECT_EQ(sum.income, 4300);
    EXPECT_EQ(sum.expenses, -8000);
    // byKind is indexed by the enum's number and keeps the sign, so money spent shows as negative.
    EXPECT_EQ(sum.byKind[static_cast<std::size_t>(MoneyKind::Ramp)], -5000);
    EXPECT_EQ(sum.byKind[static_cast<std::size_t>(MoneyKind::Sale)], 3800);
    ASSERT_EQ(sum.lastSales.size(), 1u);
    // 3800 received less 3000 paid; the asking price of 3900 does not count.
    EXPECT_EQ(sum.lastSales[0].profit(), 800);
    EXPECT_EQ(sum.lastSales[0].price, 3900);
    // One point for the opening balance and one for each of the four changes, ending at 46300.
    ASSERT_EQ(sum.balanceOverTime.size(), 5u);
    EXPECT_EQ(sum.balanceOverTime.back().balance, 50000 - 8000 + 4300);
}

TEST_F(LedgerTest, TheSummaryLineNamesWhereTheMoneyCameFromAndWent) {
    struct Case {
        const char* what;
        std::vector<std::pair<MoneyKind, long long>> changes;
        const char* line;
    };
    // The rows cover the wording as well as the sums: a total of 0 has no list of kinds behind it,
    // one change or sale is named in the singular, and the best sale is left out when nothing was
    // sold.
    const Case cases[] = {
        {"nothing booked", {}, "opening 50000, income 0, expenses 0, 0 changes, 0 sales"},
        {"one sale",
         {{MoneyKind::Sale, 5800}},
         "opening 50000, income 5800 (sale 5800), expenses 0, 1 change, 1 sale, best sale +5800 on ramp 0"},
        {"expenses by kind in the kinds' order",
         {{MoneyKind::VehicleBought, -4000}, {MoneyKind::Ramp, -2000}, {MoneyKind::RewardedVideo, 500}},
         "opening 50000, income 500 (rewarded_video 500), expenses -6000 (vehicle -4000, ramp -2000), 3 changes, 0 "
         "sales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        for (auto [kind, amount] : c.changes) ledger.book(kind, amount, {.ramp = 0});
        EXPECT_EQ(Ledger::describe(ledger.summary()), c.line);
    }
}

// Saves whose balance and book no longer agree when the game starts (edited with the sqlite3
// shell, rows lost): the start books the difference, and from then on they agree.
TEST(LedgerStartTest, ASaveWhoseBookDisagreesIsBroughtBackInBalanceAtStart) {
    struct Case {
        const char* what;
        const char* sql;
        // Whether open() has to add a row to make balance and book agree again.
        bool booksCorrection;
    };
    // The first run ends at 50000 - 2000 + 5200 = 53200. With the balance row gone the game reads
    // 50000, so a correction is due. An empty book has nothing to disagree with, so deleting all
    // rows needs none.
    const Case cases[] = {
        {"untouched", "", false},
        {"the balance row deleted (it reads the default)", "DELETE FROM settings WHERE key = 'COINS'", true},
        {"the balance edited", "UPDATE settings SET value = 1 WHERE key = 'COINS'", true},
        {"an amount edited to text", "UPDATE ledger SET amount = 'abc' WHERE id = 2", true},
        {"a change deleted from the book", "DELETE FROM ledger WHERE id = 3", true},
        {"the whole book deleted", "DELETE FROM ledger", false},
    };
    // This test has no fixture, so it silences the log and installs its stores itself.
    sr::Log::setStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // mkdtemp writes the directory's name over the X characters, so this must be a writable
        // array, filled anew for each case.
        char tmpl[] = "/tmp/sr-ledger-XXXXXX";
        const std::filesystem::path dir = mkdtemp(tmpl), db = dir / "settings.db";
        {
            auto store = sr::StoredSettings::openFile(db);
            sr::StoredSettings::setCurrent(store.get());
            Ledger ledger;
            ledger.open();
            ledger.book(MoneyKind::Ramp, -2000, {.ramp = 0});
            ledger.book(MoneyKind::Sale, 5200, {.ramp = 0, .vehicle = 1, .price = 5300, .cost = 4000});
            // Writes the first run to the file, where the separate connection below will find it.
            store->commit();
            // The store is destroyed at the end of this block, so the global pointer must let go
            // of it first.
            sr::StoredSettings::setCurrent(nullptr);
        }
        if (*c.sql) {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.sql;
            sqlite3_close(raw);
        }
        auto store = sr::StoredSettings::openFile(db);
        sr::StoredSettings::setCurrent(store.get());
        // Counted before open(), which is where a correction would be added.
        const std::size_t rows = store->ledger().size();
        Ledger ledger;
        ledger.open();
        EXPECT_EQ(ledger.imbalance(), "");
        EXPECT_EQ(store->ledger().size(), rows + (c.booksCorrection ? 1 : 0));
        // One more change shows that the book stays in balance after the start and not merely at
        // it.
        ledger.book(MoneyKind::RewardedVideo, 500);
        EXPECT_EQ(ledger.imbalance(), "");
        sr::StoredSettings::setCurrent(nullptr);
        // The store is released before its directory is removed, so the database is no longer in
        // use by then.
        store.reset();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace

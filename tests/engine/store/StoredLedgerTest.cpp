/*
 * Checks that ledger rows and settings travel through one save path, from appendLedger or setInt
 * into pending state, then to the file by commit or by closing the store. Tests mostly close a
 * store in an inner block and open a second one on the same file, so what they compare has been
 * through the disk. FaultVfs flags make writes or opens fail on demand, and RawDb looks at the
 * file without going through the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FaultVfs.h"
#include "engine/store/SaveFixture.h"
#include "engine/store/StoredSettings.h"

// The ledger table beside the settings: its rows are saved in the same commit as the settings,
// survive restarts, failed saves and late opens, and a fold replaces the oldest rows in the file.
namespace sr {
namespace {
namespace fs = std::filesystem;
using Row = StoredSettings::LedgerRow;
using test::FaultVfs;
using test::RawDb;
using test::databaseBytes;
using test::kTableSql;
using test::writeBytes;

class StoredLedgerTest : public test::SaveFixture {};

// Leaves the id and the remaining columns at their defaults, because appendLedger assigns the id
// and returns the row that carries it.
Row change(const char* kind, std::int64_t amount, std::int64_t balance) {
    Row r;
    r.kind = kind;
    r.amount = amount;
    r.balance = balance;
    return r;
}

// "kind amount balance" of every row, oldest first.
std::vector<std::string> book(const StoredSettings& s) {
    // Each string begins with the row's id, so comparing books also checks the numbering and the
    // order.
    std::vector<std::string> out;
    for (const Row& r : s.ledger())
        out.push_back(std::to_string(r.id) + " " + r.kind + " " + std::to_string(r.amount) + " " +
                      std::to_string(r.balance));
    return out;
}

TEST_F(StoredLedgerTest, RowsAreSavedWithTheSettingsAndComeBackInOrder) {
    {
        auto s = StoredSettings::openFile(db);
        s->setInt("COINS", 900);
        s->appendLedger(change("opening", 0, 1000));
        s->appendLedger(change("ramp", -100, 900));
        EXPECT_TRUE(s->hasPending());
        s->commit();
        EXPECT_FALSE(s->hasPending());
        s->appendLedger(change("sale", 50, 950));
        s->setInt("COINS", 950);
    }  // the last frame's changes are written at close
    auto s = StoredSettings::openFile(db);
    EXPECT_EQ(s->getInt("COINS"), 950);
    EXPECT_EQ(book(*s), (std::vector<std::string>{"1 opening 0 1000", "2 ramp -100 900", "3 sale 50 950"}));
    // Numbering goes on from the rows read back: the file ends at id 3, so the next row is 4 and
    // not 1.
    EXPECT_EQ(s->appendLedger(change("sale", 1, 951)).id, 4);
}

TEST_F(StoredLedgerTest, AFailedSaveKeepsRowsPendingAndWritesThemWithTheBalanceLater) {
    // Declared before the stores so that it is destroyed after them.
    FaultVfs vfs;
    {
        auto s = StoredSettings::openFile(db);
        s->appendLedger(change("opening", 0, 100));
        s->commit();
        FaultVfs::failWrites = true;
        s->setInt("COINS", 250);
        s->appendLedger(change("sale", 150, 250));
        // Repeated failing commits must neither drop nor double the pending work, so the count
        // below is still 2 after five attempts.
        for (int frame = 0; frame < 5; ++frame) s->commit();
        EXPECT_TRUE(s->hasPending());
        EXPECT_EQ(s->pendingCount(), 2u) << "the balance and its row";
        {
            // A separate connection sees just what was committed, which is the opening row from
            // before the fault.
            RawDb raw(db);
            EXPECT_EQ(raw.one("SELECT count(*) FROM ledger"), "integer:1");
        }
        FaultVfs::failWrites = false;
        s->commit();
        EXPECT_FALSE(s->hasPending());
    }
    auto s = StoredSettings::openFile(db);
    EXPECT_EQ(s->getInt("COINS"), 250);
    EXPECT_EQ(book(*s), (std::vector<std::string>{"1 opening 0 100", "2 sale 150 250"}));
}

TEST_F(StoredLedgerTest, AFoldReplacesTheOldestRowsInTheFile) {
    {
        auto s = StoredSettings::openFile(db);
        for (int n = 0; n < 6; ++n) s->appendLedger(change("sale", 10, 10 * (n + 1)));
        s->commit();
        // Rows 2..4 become one row carrying the last one's id; 1, 5 and 6 stay.
        Row folded = change("sale", 30, 40);
        // The fold covers ids 2, 3 and 4: amounts 10 + 10 + 10 give 30, the balance is row 4's 40,
        // and count records the three rows it stands for.
        folded.id = 4;
        folded.count = 3;
        // The head stands in for rows 1 to 4 as a whole, so row 1 has to be repeated in it
        // unchanged to remain in the ledger.
        std::vector<Row> head{s->ledger()[0], folded};
        s->foldLedger(4, head);
        // Appended before the commit, so the fold and a new row go to the file together; the new
        // id is 7, after the highest id and not after the number of rows left.
        s->appendLedger(change("ramp", -5, 55));
        EXPECT_EQ(book(*s), (std::vector<std::string>{"1 sale 10 10", "4 sale 30 40", "5 sale 10 50", "6 sale 10 60",
                                                      "7 ramp -5 55"}));
        s->commit();
    }
    RawDb raw(db);
    EXPECT_EQ(raw.one("SELECT group_concat(id) FROM (SELECT id FROM ledger ORDER BY id)"), "text:1,4,5,6,7");
    EXPECT_EQ(raw.one("SELECT count FROM ledger WHERE id = 4"), "integer:3");
}

TEST_F(StoredLedgerTest, RowsBookedBeforeTheFileOpensFollowTheFilesRows) {
    FaultVfs vfs;
    {
        auto s = StoredSettings::openFile(db);
        s->appendLedger(change("opening", 0, 10));
        s->appendLedger(change("sale", 5, 15));
    }
    FaultVfs::failOpens = true;
    auto s = StoredSettings::openFile(db);
    // With the open failing, the store cannot know that ids 1 and 2 are taken. Once the file
    // opens, this row has to be placed behind them as number 3.
    s->appendLedger(change("ramp", -1, 14));
    FaultVfs::failOpens = false;
    // The file is not tried again on each commit, so it takes this many to be sure of reaching a
    // retry.
    for (int n = 0; n < StoredSettings::kReopenEvery; ++n) s->commit();
    EXPECT_FALSE(s->hasPending());
    EXPECT_EQ(book(*s), (std::vector<std::string>{"1 opening 0 10", "2 sale 5 15", "3 ramp -1 14"}));
    s.reset();
    EXPECT_EQ(book(*StoredSettings::openFile(db)), (std::vector<std::string>{"1 opening 0 10", "2 sale 5 15", "3 ramp -1 14"}));
}

TEST_F(StoredLedgerTest, AnOlderSaveGetsTheTableAndAForeignOneIsSetAside) {
    struct Case {
        const char* what;
        std::vector<std::string> sql;
        bool setAside;
    };
    const Case cases[] = {
        {"a save from before the ledger", {kTableSql, "INSERT INTO settings VALUES('COINS','int',7)"}, false},
        {"a save with the ledger",
         {kTableSql, "CREATE TABLE ledger(id INTEGER PRIMARY KEY, day INTEGER NOT NULL, kind TEXT NOT NULL, "
                     "amount INTEGER NOT NULL, balance INTEGER NOT NULL, ramp INTEGER NOT NULL, vehicle INTEGER NOT "
                     "NULL, price INTEGER NOT NULL, cost INTEGER NOT NULL, count INTEGER NOT NULL, at REAL NOT NULL)",
          "INSERT INTO settings VALUES('COINS','int',7)"},
         false},
        {"a table named ledger with other columns", {kTableSql, "CREATE TABLE ledger(id INTEGER PRIMARY KEY, note TEXT)"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's database and any set-aside file, so that each case begins
        // with an empty directory.
        for (const auto& f : fs::directory_iterator(dir)) fs::remove(f.path());
        writeBytes(db, databaseBytes(dir / "scratch.db", c.sql));
        auto s = StoredSettings::openFile(db);
        EXPECT_EQ(s->setAsideHappened(), c.setAside);
        EXPECT_EQ(s->getInt("COINS"), c.setAside ? 0 : 7);
        s->appendLedger(change("opening", 0, 7));
        s->commit();
        EXPECT_FALSE(s->hasPending());
        s.reset();
        // The first row gets id 1 in all three cases: in a table added to the older save, in an
        // existing empty one, and in the fresh file that replaces the foreign one.
        EXPECT_EQ(book(*StoredSettings::openFile(db)), std::vector<std::string>{"1 opening 0 7"});
    }
}

}  // namespace
}  // namespace sr

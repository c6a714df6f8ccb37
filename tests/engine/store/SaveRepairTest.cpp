// Saves that SQLite's quick look passes but are damaged, saves with rows the game cannot use,
// and files whose schema is not the game's: what the game keeps, what it sets aside, and that
// the file it leaves behind takes every later write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/SaveFixture.h"
#include "engine/store/StoredSettings.h"

namespace sr {
namespace {
namespace fs = std::filesystem;
using test::kTableSql;
using test::RawDb;
using test::readBytes;
using test::writeBytes;

class SaveRepairTest : public test::SaveFixture {
protected:
    // A fresh save as the sqlite3 shell makes it: the table and one row, COINS 777777.
    void oneRowSave() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        RawDb raw(db);
        ASSERT_EQ(raw.exec(kTableSql), SQLITE_OK);
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('COINS','int',777777)"), SQLITE_OK);
    }

    // Cuts `bytes` off the end of the save.
    void cut(size_t bytes) { fs::resize_file(db, fs::file_size(db) - bytes); }

    // The game writes a new value and quits; on the next start the new value must be the one read.
    void expectLaterWritesLast(const char* key, int value) {
        {
            auto s = StoredSettings::openFile(db);
            s->setInt(key, value);
            s->commit();
            EXPECT_FALSE(s->hasPending());
        }
        auto again = StoredSettings::openFile(db);
        EXPECT_FALSE(again->setAsideHappened()) << again->setAsideName();
        EXPECT_EQ(again->getInt(key), value);
        EXPECT_EQ(RawDb(db).one("PRAGMA integrity_check"), "text:ok");
        EXPECT_EQ(
            RawDb(db).one(std::string("SELECT count(*) FROM settings NOT INDEXED WHERE key = '") + key + "'"),
            "integer:1");
    }
};

// The last page of a one-row save holds the key index; cutting a few bytes off it leaves the table
// whole, and the game's next write of the key would add a second row that loses on every start.
TEST_F(SaveRepairTest, SaveWithADamagedKeyIndexIsRebuiltAndKeepsEveryValue) {
    struct Case {
        const char* what;
        size_t cutBytes;
        std::function<void(RawDb&)> olderGame;  // what a game that did not notice wrote into it
        int wantCoins;
    };
    const std::vector<Case> cases = {
        {"last byte cut", 1, nullptr, 777777},
        {"last 4 bytes cut", 4, nullptr, 777777},
        {"last 8 bytes cut", 8, nullptr, 777777},
        {"a later write went into a second row: the newer one wins", 4,
         [](RawDb& raw) {
             ASSERT_EQ(
                 raw.exec("INSERT INTO settings VALUES('COINS','int',1550000) ON CONFLICT(key) DO UPDATE "
                          "SET type = excluded.type, value = excluded.value"),
                 SQLITE_OK);
             ASSERT_EQ(raw.one("SELECT count(*) FROM settings NOT INDEXED WHERE key = 'COINS'"), "integer:2");
         },
         1550000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(oneRowSave());
        ASSERT_EQ(fs::file_size(db), 3u * 4096) << "schema, table and index pages";
        cut(c.cutBytes);
        if (c.olderGame) {
            RawDb raw(db);
            c.olderGame(raw);
        }
        const std::string damaged = readBytes(db);
        {
            auto s = StoredSettings::openFile(db);
            EXPECT_TRUE(s->repaired());
            ASSERT_TRUE(s->setAsideHappened());
            EXPECT_TRUE(readBytes(s->setAsideName()) == damaged)
                << "the damaged original is kept byte for byte";
            EXPECT_EQ(s->getInt("COINS"), c.wantCoins);
            EXPECT_NE(s->notice().text.find("repaired"), std::string::npos) << s->notice().text;
            EXPECT_FALSE(s->notice().lasting);
        }
        expectLaterWritesLast("COINS", 123);
    }
}

// A long string runs on into overflow pages at the end of the file. Cut there, its tail would
// read back as NUL bytes; such a row cannot be read. Every other row can: the save is rebuilt
// from them, the lost row reads as its default, and the original is kept aside whole.
TEST_F(SaveRepairTest, StringCutInsideItsOverflowPageIsNeverReadBackPadded) {
    const std::string longName(20000, 'N');
    {
        RawDb raw(db);
        ASSERT_EQ(raw.exec(kTableSql), SQLITE_OK);
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('COINS','int',5)"), SQLITE_OK);
        for (int r = 0; r < 74; ++r)  // the rest of a player's progress
            ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('SalePrice" + std::to_string(r) + "','float'," +
                               std::to_string(5000 + r) + ")"),
                      SQLITE_OK);
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('SHOWROOM_NAME','string','" + longName + "')"),
                  SQLITE_OK);
    }
    for (size_t bytes : {1u, 100u, 3000u}) {
        SCOPED_TRACE(bytes);
        const fs::path intact = dir / "intact.db";
        if (!fs::exists(intact)) fs::copy_file(db, intact);
        fs::copy_file(intact, db, fs::copy_options::overwrite_existing);
        cut(bytes);
        const std::string damaged = readBytes(db);
        auto s = StoredSettings::openFile(db);
        const std::string name = s->getString("SHOWROOM_NAME");
        EXPECT_EQ(name.find('\0'), std::string::npos) << "read back padded";
        ASSERT_TRUE(s->setAsideHappened());
        EXPECT_TRUE(s->repaired());
        EXPECT_TRUE(readBytes(s->setAsideName()) == damaged);
        EXPECT_EQ(name, "");
        EXPECT_FALSE(s->hasKey("SHOWROOM_NAME"));
        EXPECT_EQ(s->getInt("COINS"), 5) << "the rows beside it are kept";
        for (int r = 0; r < 74; ++r) EXPECT_EQ(s->getFloat("SalePrice" + std::to_string(r)), 5000.0f + r) << r;
        EXPECT_NE(s->notice().text.find("has been repaired, all but 1 value(s) that could not be read"),
                  std::string::npos)
            << s->notice().text;
        EXPECT_TRUE(Log::contains("the first 'SHOWROOM_NAME'"));
        s.reset();
        for (const auto& p : setAsideFiles()) fs::remove(p);
        expectLaterWritesLast("COINS", 9);
    }
}

// A row the game cannot use is ignored and kept in the file, as the save format promises: it
// must not make the whole save look broken.
TEST_F(SaveRepairTest, RowsOutsideTheThreeTypesOrWithoutAValueAreIgnoredAndKept) {
    struct Case {
        const char* what;
        std::vector<std::string> sql;  // after the table and COINS exist; each on its own connection
        const char* key;
        const char* storedAfter;  // SELECT quote(value) of that key after the game saved
    };
    // NOT NULL keeps NULLs out of the table; a file edited with the schema switched off still has them.
    const char* dropNotNull =
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'value NOT NULL', 'value') "
        "WHERE name = 'settings'";
    const char* restoreNotNull =
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'value)', 'value NOT NULL)') "
        "WHERE name = 'settings'";
    const std::vector<Case> cases = {
        {"a type outside the three",
         {"PRAGMA ignore_check_constraints=ON; INSERT INTO settings VALUES('Tut_Done','bool',1)"},
         "Tut_Done",
         "text:1"},
        {"a NULL value",
         {dropNotNull, "INSERT INTO settings VALUES('Volume','float',NULL)", restoreNotNull},
         "Volume",
         "text:NULL"},
        {"a blob value",
         {"INSERT INTO settings VALUES('Picture','string',x'00ff')"},
         "Picture",
         "text:X'00FF'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(oneRowSave());
        for (const auto& q : c.sql) {
            RawDb raw(db);  // a schema edit takes effect for the next connection
            ASSERT_EQ(raw.exec(q), SQLITE_OK) << q;
        }
        {
            auto s = StoredSettings::openFile(db);
            EXPECT_FALSE(s->setAsideHappened()) << s->setAsideName();
            EXPECT_EQ(s->getInt("COINS", 50000), 777777);
            EXPECT_FALSE(s->hasKey(c.key));
            EXPECT_EQ(s->notice().serial, 0u) << s->notice().text;
            s->setInt("COINS", 777778);
            s->commit();
            EXPECT_FALSE(s->hasPending());
        }
        RawDb raw(db);
        EXPECT_EQ(raw.one(std::string("SELECT quote(value) FROM settings WHERE key = '") + c.key + "'"),
                  c.storedAfter);
        EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key = 'COINS'"), "integer:777778");
    }
}

// A file whose schema would make the game's writes fail, change what they store, or land in
// another key's row is not the game's: it is set aside whole, and the game saves into a new one.
TEST_F(SaveRepairTest, SchemaThatIsNotTheGamesIsSetAsideInsteadOfPlayedInMemory) {
    struct Case {
        const char* what;
        std::vector<std::string> sql;
    };
    const std::vector<Case> cases = {
        {"settings is a view", {"CREATE VIEW settings AS SELECT 'COINS' AS key, 'int' AS type, 5 AS value"}},
        {"an INTEGER key", {"CREATE TABLE settings(key INTEGER PRIMARY KEY, type TEXT, value)"}},
        {"a TEXT value column turns numbers into text",
         {"CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)"}},
        {"a REAL value column turns ints into floats",
         {"CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value REAL NOT NULL)"}},
        {"keys compared without case",
         {"CREATE TABLE settings(key TEXT PRIMARY KEY COLLATE NOCASE, type TEXT NOT NULL, value NOT NULL)"}},
        {"a second unique index", {kTableSql, "CREATE UNIQUE INDEX one_value ON settings(value)"}},
        {"a trigger that deletes writes",
         {kTableSql, "CREATE TRIGGER forget AFTER INSERT ON settings BEGIN DELETE FROM settings; END"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        {
            RawDb raw(db);
            for (const auto& q : c.sql) ASSERT_EQ(raw.exec(q), SQLITE_OK) << q;
        }
        const std::string original = readBytes(db);
        {
            auto s = StoredSettings::openFile(db);
            ASSERT_TRUE(s->setAsideHappened());
            EXPECT_FALSE(s->repaired());
            EXPECT_TRUE(readBytes(s->setAsideName()) == original);
            s->setInt("COINS", 5);
            s->setInt("coins", 6);
            s->setString("SHOWROOM_NAME", "123");
            s->commit();
            EXPECT_FALSE(s->hasPending()) << "saving goes on into a new file, not retried forever";
        }
        auto again = StoredSettings::openFile(db);
        EXPECT_FALSE(again->setAsideHappened());
        EXPECT_EQ(again->getInt("COINS"), 5);
        EXPECT_EQ(again->getInt("coins"), 6);
        EXPECT_EQ(again->getString("SHOWROOM_NAME"), "123");
        again.reset();
        for (const auto& p : setAsideFiles()) fs::remove(p);
    }
}

// Tables the game can use though they are not written the way the game writes them.
TEST_F(SaveRepairTest, EquivalentTablesAreUsedInPlace) {
    const std::vector<std::string> tables = {
        kTableSql,
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY NOT NULL) STRICT",
        "CREATE TABLE settings(key VARCHAR(64) PRIMARY KEY, type TEXT, value BLOB)",
        // SQLite names do not depend on case: the same table to every statement.
        "CREATE TABLE Settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
        "CREATE TABLE SETTINGS(key TEXT PRIMARY KEY, type TEXT, value)",
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        {
            RawDb raw(db);
            ASSERT_EQ(raw.exec(table), SQLITE_OK);
            ASSERT_EQ(
                raw.exec("INSERT INTO settings VALUES('COINS','int',41),('SHOWROOM_NAME','string','7')"),
                SQLITE_OK);
        }
        auto s = StoredSettings::openFile(db);
        EXPECT_FALSE(s->setAsideHappened()) << s->setAsideName();
        EXPECT_EQ(s->getInt("COINS"), 41);
        EXPECT_EQ(s->getString("SHOWROOM_NAME"), "7");
        s.reset();
        expectLaterWritesLast("COINS", 42);
    }
}

TEST_F(SaveRepairTest, SaveFilesAreThePlayersAlone) {
    const mode_t oldMask = umask(022);
    auto modeOf = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
    };
    {
        auto s = StoredSettings::openFile(db);
        s->setInt("COINS", 1);
        s->commit();
        for (const char* f : {"", "-wal", "-shm"})
            EXPECT_EQ(modeOf(db.string() + f), 0600u) << "settings.db" << f;
    }
    // The file made in place of a damaged one, too.
    fs::resize_file(db, fs::file_size(db) - 4);
    {
        auto s = StoredSettings::openFile(db);
        ASSERT_TRUE(s->repaired());
        EXPECT_EQ(modeOf(db), 0600u);
    }
    umask(oldMask);
}

}  // namespace
}  // namespace sr

// The last save at quit, and a data directory that cannot be written: nothing is lost without
// the player being told.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoredSettings.h"
#include "shell/FinalSave.h"
#include "support/ObeyPermissions.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {
namespace fs = std::filesystem;
using app::FinalSave;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Another program (a sqlite3 shell) holding the save's write lock.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& db) {
        EXPECT_EQ(sqlite3_open(db.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void release() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    ~WriteLockHolder() { sqlite3_close(db_); }

private:
    sqlite3* db_ = nullptr;
};

// A save in write-ahead mode holding `coins`, as the game leaves it.
fs::path gameSave(const std::string& dir, int coins) {
    const fs::path db = fs::path(dir) / "settings.db";
    auto s = StoredSettings::openFile(db);
    s->setInt("COINS", coins);
    s->commit();
    return db;
}

TEST(FinalSave, TriesAgainUntilTheOtherProgramLetsGo) {
    Log::setStderr(false);
    const fs::path db = gameSave(freshDir("final-retry"), 403000);
    auto s = StoredSettings::openFile(db);
    WriteLockHolder other(db);
    s->setInt("COINS", 1550000);
    s->commit();
    ASSERT_TRUE(s->hasPending());
    int pauses = 0;
    const bool saved = FinalSave::run(
        *s, [&] { return pauses >= 20; },
        [&] {
            if (++pauses == 3) other.release();
        });
    EXPECT_TRUE(saved);
    EXPECT_EQ(pauses, 3);
    s.reset();
    EXPECT_EQ(StoredSettings::openFile(db)->getInt("COINS"), 1550000);
}

TEST(FinalSave, GivesUpAndSaysWhatIsLost) {
    Log::setStderr(false);
    const fs::path db = gameSave(freshDir("final-give-up"), 1);
    auto s = StoredSettings::openFile(db);
    WriteLockHolder other(db);
    s->setInt("COINS", 2);
    s->setString("SHOWROOM_NAME", "Ann's");
    int tries = 0;
    EXPECT_FALSE(FinalSave::run(
        *s, [&] { return ++tries >= 5; }, [] {}));
    EXPECT_EQ(FinalSave::failure(*s), "your last 2 changes could not be saved to " + db.string() +
                                          " (database is locked); they are lost.");
}

// Headless, nobody can be asked: the run says so on stderr and fails.
TEST(FinalSave, HeadlessQuitThatCannotSaveSaysSoAndFails) {
    const std::string dir = freshDir("final-headless");
    {
        // The gameplay scene stores its first flags at start, into this empty save.
        sqlite3* raw = nullptr;
        sqlite3_open((dir + "/settings.db").c_str(), &raw);
        sqlite3_exec(raw, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    WriteLockHolder other(dir + "/settings.db");
    auto r = runShowroom({"--headless", "--scene", "GamePlay", "--seconds", "0.5", "--data-dir", dir});
    EXPECT_EQ(r.status, FinalSave::kProgressLostStatus) << r.err;
    EXPECT_NE(r.err.find("showroom: your last "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("could not be saved to " + dir + "/settings.db (database is locked)"),
              std::string::npos)
        << r.err;
}

// A data directory the player may not write: the game plays on from memory, tells the player
// once why progress is not being saved, and at quit says what was lost.
TEST(FinalSave, ReadOnlyDataDirectoryPlaysOnWithItsNotice) {
    // Either way the gameplay scene stores its first flags at start, which cannot be kept.
    struct Case {
        const char* what;
        int coins;  // in the save beforehand; 0: no save
    };
    const Case cases[] = {
        {"empty directory", 0},
        {"a save from before is played on", 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = freshDir("read-only");
        const std::string data = base + "/data";
        fs::create_directory(data);
        if (c.coins) gameSave(data, c.coins);
        fs::permissions(data, fs::perms(0555));
        const std::string dump = base + "/dump.json", script = base + "/run.play";
        std::ofstream(script) << "wait 1\n"
                              << (c.coins ? "expect stored COINS " + std::to_string(c.coins) + "\n" : "")
                              << "dump " << dump << "\nquit\n";
        bool obeyed = false;
        auto r = runShowroomObeyingPermissions(
            {"--headless", "--scene", "GamePlay", "--data-dir", data, "--script", script}, obeyed);
        fs::permissions(data, fs::perms(0700));
        if (!obeyed) GTEST_SKIP() << "file permissions cannot be made to apply to the game here";
        EXPECT_EQ(r.status, FinalSave::kProgressLostStatus) << r.err;
        EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
        const std::string json = readFile(dump);
        ASSERT_FALSE(json.empty()) << r.err;
        const std::string notice = "Progress is not being saved: the folder " + data + " cannot be written.";
        EXPECT_NE(json.find("\"notice\": {\"text\": \"" + notice), std::string::npos)
            << json.substr(json.find("\"save\""));
        EXPECT_NE(json.find("\"lasting\": true"), std::string::npos);
        EXPECT_EQ(count(json, "\"kind\": \"notice\""), 1u) << "told once";
    }
}

}  // namespace
}  // namespace sr::test

/*
 * Exercises StoredSettings from its typed getters and setters down to the SQLite file. Setters
 * change memory at once and mark work as pending, commit writes it, and a failed commit keeps it
 * for the next one, so most tests write, commit, close and reopen to compare. Files that cannot be
 * used are moved aside and a fresh one is started. Failures come from FaultVfs flags, a second
 * connection holding a lock, or a forked child that dies, and log lines are counted to check that
 * each problem is reported once.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/StoredSettings.h"
#include "engine/store/FaultVfs.h"
#include "engine/store/SaveFixture.h"

namespace sr {
namespace {
namespace fs = std::filesystem;
using namespace std::string_view_literals;
using Type = StoredSettings::Type;
using test::FaultVfs;
using test::RawDb;
using test::countLogLines;
using test::databaseBytes;
using test::kTableSql;
using test::randomBytes;
using test::readBytes;
using test::writeBytes;

// Adds nothing of its own; db, dir and setAsideFiles used below come from the shared fixture.
class StoredSettingsTest : public test::SaveFixture {};

// --- types, defaults and persistence ---

struct Write {
    // Selects which one of the next three fields counts; apply ignores the other two.
    Type type;
    int i = 0;
    float f = 0.0f;
    std::string_view s = {};
};
// One key's history and what each getter must return afterwards. All three getters are tried on
// every case, so for a type the key does not hold, the wanted value equals the default passed in.
struct TypeCase {
    const char* what;
    std::vector<Write> writes;  // in order; the last one decides what is stored
    int defI, wantI;
    float defF, wantF;
    std::string_view defS, wantS;
};

// For example, "int then float" writes int 0 and then float 0.5: getInt with default 7 gives 7,
// since the int is gone, and getFloat gives 0.5. The last case needs the sv suffix, because a view
// made from a plain char pointer would end at the embedded NUL and lose "end".
const std::vector<TypeCase> kTypeCases = {
    {"absent", {}, 7, 7, 2.5f, 2.5f, "d", "d"},
    {"int", {{Type::Int, 42}}, 7, 42, 2.5f, 2.5f, "d", "d"},
    {"int 0 read as float with default 0", {{Type::Int, 0}}, 7, 0, 0.0f, 0.0f, "d", "d"},
    {"int 0 read as float gives the float default", {{Type::Int, 0}}, 7, 0, 1.5f, 1.5f, "d", "d"},
    {"float", {{Type::Float, 0, 2.25f}}, 7, 7, 2.5f, 2.25f, "d", "d"},
    {"string", {{Type::String, 0, 0, "Bob's Cars"}}, 7, 7, 2.5f, 2.5f, "d", "Bob's Cars"},
    {"empty string is a value, not absence", {{Type::String, 0, 0, ""}}, 7, 7, 2.5f, 2.5f, "d", ""},
    {"int then float replaces the type",
     {{Type::Int, 0}, {Type::Float, 0, 0.5f}},
     7,
     7,
     2.5f,
     0.5f,
     "d",
     "d"},
    {"float then string", {{Type::Float, 0, 3.0f}, {Type::String, 0, 0, "x"}}, 7, 7, 2.5f, 2.5f, "d", "x"},
    {"string then int", {{Type::String, 0, 0, "x"}, {Type::Int, -3}}, 7, -3, 2.5f, 2.5f, "d", "d"},
    {"int overwritten", {{Type::Int, 1}, {Type::Int, 2}}, 7, 2, 2.5f, 2.5f, "d", "d"},
    {"int min", {{Type::Int, INT_MIN}}, 7, INT_MIN, 2.5f, 2.5f, "d", "d"},
    {"int max", {{Type::Int, INT_MAX}}, 7, INT_MAX, 2.5f, 2.5f, "d", "d"},
    {"float max", {{Type::Float, 0, -FLT_MAX}}, 7, 7, 2.5f, -FLT_MAX, "d", "d"},
    {"float smallest", {{Type::Float, 0, FLT_TRUE_MIN}}, 7, 7, 2.5f, FLT_TRUE_MIN, "d", "d"},
    {"float 0.1 keeps every bit", {{Type::Float, 0, 0.1f}}, 7, 7, 2.5f, 0.1f, "d", "d"},
    {"float infinity", {{Type::Float, 0, INFINITY}}, 7, 7, 2.5f, INFINITY, "d", "d"},
    {"string utf-8 and NUL",
     {{Type::String, 0, 0, "Autohaus \xc3\x9c\0end"sv}},
     7,
     7,
     2.5f,
     2.5f,
     "d",
     "Autohaus \xc3\x9c\0end"sv},
};

// Writes go in table order to the same key, so a later one replaces both the value and the type of
// an earlier one.
void apply(StoredSettings& s, const std::string& key, const std::vector<Write>& writes) {
    for (const Write& w : writes) {
        switch (w.type) {
            case Type::Int:
                s.setInt(key, w.i);
                break;
            case Type::Float:
                s.setFloat(key, w.f);
                break;
            case Type::String:
                s.setString(key, w.s);
                break;
        }
    }
}

void expectReads(StoredSettings& s, const std::string& key, const TypeCase& c) {
    SCOPED_TRACE(c.what);
    // Null means the key was never written, which is different from a key holding 0 or an empty
    // string. Otherwise it points to the type of the last write.
    const Type* last = c.writes.empty() ? nullptr : &c.writes.back().type;
    EXPECT_EQ(s.hasKey(key), last != nullptr);
    EXPECT_EQ(s.getInt(key, c.defI), c.wantI);
    // Exact comparison is intended: SQLite keeps reals as doubles, and every float converts to
    // double and back without loss.
    EXPECT_EQ(s.getFloat(key, c.defF), c.wantF);
    EXPECT_EQ(s.getString(key, c.defS), c.wantS);
    // Without a default: absent or another type reads 0, 0 and "".
    EXPECT_EQ(s.getInt(key), last && *last == Type::Int ? c.wantI : 0);
    EXPECT_EQ(s.getFloat(key), last && *last == Type::Float ? c.wantF : 0.0f);
    EXPECT_EQ(s.getString(key), last && *last == Type::String ? c.wantS : "");
}

TEST_F(StoredSettingsTest, TypesAndDefaultsInMemoryBeforeAndAfterReopening) {
    auto mem = StoredSettings::inMemory();
    auto file = StoredSettings::openFile(db);
    // Each case has its own key, k0, k1 and so on, so they all live side by side in one store and
    // a single commit saves the lot.
    for (size_t n = 0; n < kTypeCases.size(); ++n) {
        const std::string key = "k" + std::to_string(n);
        apply(*mem, key, kTypeCases[n].writes);
        apply(*file, key, kTypeCases[n].writes);
        // Every write is visible to the next read, before any commit.
        expectReads(*mem, key, kTypeCases[n]);
        expectReads(*file, key, kTypeCases[n]);
    }
    file->commit();
    EXPECT_FALSE(file->hasPending());
    // Closing first makes the next store take its values from the file rather than from this one's
    // memory.
    file.reset();

    auto reopened = StoredSettings::openFile(db);
    EXPECT_FALSE(reopened->setAsideHappened());
    for (size_t n = 0; n < kTypeCases.size(); ++n)
        expectReads(*reopened, "k" + std::to_string(n), kTypeCases[n]);
    EXPECT_FALSE(Log::contains("Settings:")) << "a clean open and save logs nothing";
}

TEST_F(StoredSettingsTest, ReplacedTypeIsStoredWithItsTypeInTheFile) {
    {
        auto s = StoredSettings::openFile(db);
        s->setInt("CarSpeed", 0);
        s->commit();
        EXPECT_EQ(s->getFloat("CarSpeed", 0.0f), 0.0f);
        s->setFloat("CarSpeed", 12.5f);
        s->commit();
    }
    RawDb raw(db);
    // RawDb gives the storage class before the value, so these lines check the type column, the
    // kind of value SQLite really holds, and that the key still has a single row.
    EXPECT_EQ(raw.one("SELECT type FROM settings WHERE key='CarSpeed'"), "text:float");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='CarSpeed'"), "real:12.5");
    EXPECT_EQ(raw.one("SELECT count(*) FROM settings"), "integer:1");
}

TEST_F(StoredSettingsTest, NanStaysInMemoryAndDoesNotBlockSaving) {
    {
        auto s = StoredSettings::openFile(db);
        s->setFloat("Volume", 0.5f);
        s->commit();
        // SQLite turns a bound NaN into NULL, so it cannot be stored as a number. The commit must
        // still save COINS and leave nothing pending, while the row keeps its earlier 0.5 for the
        // next start.
        s->setFloat("Volume", NAN);
        s->setInt("COINS", 10);
        s->commit();
        EXPECT_TRUE(std::isnan(s->getFloat("Volume")));
        EXPECT_FALSE(s->hasPending());
    }
    auto s = StoredSettings::openFile(db);
    EXPECT_EQ(s->getInt("COINS"), 10);
    EXPECT_EQ(s->getFloat("Volume"), 0.5f);
}

TEST_F(StoredSettingsTest, EntriesAreSortedByKeyWithTheirTypes) {
    auto s = StoredSettings::inMemory();
    s->setString("b", "x");
    s->setInt("c", 3);
    s->setFloat("a", 1.5f);
    // Written in the order b, c, a and expected back as a, b, c, so the order comes from the keys
    // and not from the writes.
    auto e = s->entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].key, "a");
    EXPECT_EQ(e[0].type, Type::Float);
    EXPECT_EQ(e[0].f, 1.5f);
    EXPECT_EQ(e[1].key, "b");
    EXPECT_EQ(e[1].s, "x");
    EXPECT_EQ(e[2].key, "c");
    EXPECT_EQ(e[2].i, 3);
}

TEST_F(StoredSettingsTest, CurrentFallsBackToAnInMemoryStore) {
    // Kept as a reference so that the later checks can compare addresses: clearing the current
    // store has to lead back to this same fallback object. setCurrent gets a raw pointer, and s
    // remains the owner.
    StoredSettings& fallback = StoredSettings::current();
    auto s = StoredSettings::inMemory();
    StoredSettings::setCurrent(s.get());
    EXPECT_EQ(&StoredSettings::current(), s.get());
    StoredSettings::setCurrent(nullptr);
    EXPECT_EQ(&StoredSettings::current(), &fallback);
    StoredSettings::setCurrent(s.get());
    s.reset();  // a store that goes away stops being current
    EXPECT_EQ(&StoredSettings::current(), &fallback);
}

// --- files written by the sqlite3 shell ---

TEST_F(StoredSettingsTest, ShellSeededFileIsAcceptedAndWrongRowsSurvive) {
    {
        RawDb raw(db);  // rollback journal, as a fresh shell leaves it
        ASSERT_EQ(raw.exec(kTableSql), SQLITE_OK);
        // Speed holds an integer under type float and is accepted as 5.0. Huge is 2^32, one more
        // than 32 bits can hold, so it is refused instead of being cut down to 0.
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('COINS','int',123),('Speed','float',5),"
                           "('Ratio','float',0.25),('SHOWROOM_NAME','string','Bob''s'),"
                           "('BadText','int','abc'),('BadReal','int',1.5),('Huge','int',4294967296),"
                           "('StrAsInt','string',5),('FloatText','float','x'),(NULL,'int',1)"),
                  SQLITE_OK);
    }
    {
        auto s = StoredSettings::openFile(db);
        EXPECT_FALSE(s->setAsideHappened());
        EXPECT_EQ(s->getInt("COINS"), 123);
        EXPECT_EQ(s->getFloat("Speed"), 5.0f);
        EXPECT_EQ(s->getFloat("Ratio"), 0.25f);
        EXPECT_EQ(s->getString("SHOWROOM_NAME"), "Bob's");
        for (const char* bad : {"BadText", "BadReal", "Huge", "StrAsInt", "FloatText"}) {
            SCOPED_TRACE(bad);
            EXPECT_FALSE(s->hasKey(bad));
            EXPECT_EQ(s->getInt(bad, -1), -1);
            EXPECT_EQ(s->getFloat(bad, -1.0f), -1.0f);
            EXPECT_EQ(s->getString(bad, "def"), "def");
        }
        // Six is the five bad keys above plus the row whose key is NULL, all reported in a single
        // line.
        EXPECT_EQ(countLogLines("6 row(s)"), 1u);
        s->setInt("BadReal", 9);  // the game writing a key replaces its broken row
        s->setInt("COINS", 124);
        s->commit();
    }
    // Opened after the store has closed. WAL mode is recorded in the database file itself, so this
    // new connection sees it, and the broken rows the game never wrote must still hold their old
    // values.
    RawDb raw(db);
    EXPECT_EQ(raw.one("PRAGMA journal_mode"), "text:wal");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='BadText'"), "text:abc");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='Huge'"), "integer:4294967296");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='StrAsInt'"), "integer:5");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='FloatText'"), "text:x");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='BadReal'"), "integer:9");
    EXPECT_EQ(raw.one("SELECT value FROM settings WHERE key='COINS'"), "integer:124");
}

// --- files that are not ours ---

TEST_F(StoredSettingsTest, UnreadableFilesAreMovedAsideUntouched) {
    const fs::path scratch = dir / "scratch.db";
    std::string many = "INSERT INTO settings VALUES";
    // The first row opens the VALUES list without a comma. 400 rows with 100 characters each make
    // at least 40000 bytes, enough for a database of many pages.
    for (int n = 0; n < 400; ++n)
        many += (n ? ",('k" : "('k") + std::to_string(n) + "','string','" + std::string(100, 'v') + "')";
    const std::string realDb = databaseBytes(scratch, {kTableSql, many});
    // The cuts below rely on this size: substr throws if its start lies beyond the end, and the
    // damaged case needs bytes 8192 to 12287 to exist.
    ASSERT_GT(realDb.size(), 40000u);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // The header string is given its length of 16 because its last byte is a NUL that would
    // otherwise be dropped; with 4080 random bytes it makes 4096. The damaged case swaps 4096
    // bytes at offset 8192 for random ones, so the file's size and its beginning stay right.
    const std::vector<Case> cases = {
        {"random bytes", randomBytes(5000, 1)},
        {"database header, then garbage", std::string("SQLite format 3\0", 16) + randomBytes(4080, 2)},
        {"truncated database", realDb.substr(0, realDb.size() / 2)},
        {"truncated inside the header", realDb.substr(0, 60)},
        {"damaged page inside", realDb.substr(0, 8192) + randomBytes(4096, 3) + realDb.substr(12288)},
        {"another program's database",
         databaseBytes(scratch, {"CREATE TABLE scores(name TEXT, points INT)"})},
        {"settings table with other columns",
         databaseBytes(scratch, {"CREATE TABLE settings(k TEXT PRIMARY KEY, v)",
                                 "INSERT INTO settings VALUES('a',1)"})},
        {"an extra table beside ours", databaseBytes(scratch, {kTableSql, "CREATE TABLE extra(x)"})},
    };
    // The whole name must match, so a numbered name such as one ending in "Z-1" fails here.
    const std::regex asideName(R"(settings\.db\.broken-\d{8}T\d{6}Z)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is shared by all cases, so it is emptied to make the count of one below belong
        // to this case.
        Log::clear();
        writeBytes(db, c.bytes);
        {
            auto s = StoredSettings::openFile(db);
            ASSERT_TRUE(s->setAsideHappened());
            const fs::path aside = s->setAsideName();
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
            EXPECT_EQ(aside.parent_path(), dir);
            EXPECT_TRUE(readBytes(aside) == c.bytes)
                << "the set-aside file must be the original, byte for byte";
            EXPECT_EQ(countLogLines(aside.string()), 1u);
            EXPECT_EQ(s->getInt("k1", -1), -1);  // fresh defaults
            s->setInt("COINS", 5);
            s->commit();
            EXPECT_FALSE(s->hasPending());
            // Cases can run within the same second. If this file stayed, the next case would find
            // its name taken and get a numbered one, which the pattern above refuses.
            fs::remove(aside);
        }
        auto again = StoredSettings::openFile(db);
        EXPECT_FALSE(again->setAsideHappened());
        EXPECT_EQ(again->getInt("COINS"), 5);
        // The store is closed before its files are deleted, so that no open connection still uses
        // them. A -wal left behind could be read as part of the next case's database.
        again.reset();
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(db.string() + f);
        for (const auto& p : setAsideFiles()) fs::remove(p);  // -wal/-shm companions of the aside file
    }
}

TEST_F(StoredSettingsTest, SetAsideTakesTheFilesUnfoldedLogAlong) {
    // A writer that died before folding its log into the file leaves the newest data in -wal.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* raw = nullptr;
        sqlite3_open(db.c_str(), &raw);
        int rc = sqlite3_exec(raw,
                              "PRAGMA journal_mode=WAL; CREATE TABLE scores(points INT);"
                              "INSERT INTO scores VALUES(42)",
                              nullptr, nullptr, nullptr);
        // Leaves without sqlite3_close, which would fold the log into the main file and delete it.
        // It also keeps the child from returning into the test runner and going on with the tests
        // as a second process.
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Both files are read before the store opens, since opening moves them away.
    const std::string mainBytes = readBytes(db), walBytes = readBytes(db.string() + "-wal");
    ASSERT_FALSE(walBytes.empty());

    auto s = StoredSettings::openFile(db);
    ASSERT_TRUE(s->setAsideHappened());
    const std::string aside = s->setAsideName();
    EXPECT_TRUE(readBytes(aside) == mainBytes);
    EXPECT_TRUE(readBytes(aside + "-wal") == walBytes);
    s->setInt("COINS", 1);
    s->commit();
    // The table and its row were written after the switch to WAL, so they are found only if the
    // log moved along under the matching name. The next line checks the opposite: a log left at
    // the old place could bring scores into the new file.
    EXPECT_EQ(RawDb(aside).one("SELECT points FROM scores"), "integer:42");
    EXPECT_EQ(RawDb(db).one("SELECT count(*) FROM sqlite_schema WHERE name = 'scores'"), "integer:0");
}

TEST_F(StoredSettingsTest, SetAsideNeverReplacesAnEarlierOne) {
    // Claim the names for the coming seconds, so the store must pick a numbered one.
    std::vector<fs::path> earlier;
    // The names of five seconds, from now to now + 4, are taken in advance, so the test holds even
    // if the clock ticks a few times before the store picks its name.
    std::time_t now = std::time(nullptr);
    for (int d = 0; d < 5; ++d) {
        std::time_t t = now + d;
        std::tm tm{};
        // The stamp is in UTC, as its Z says; local time would claim names the store never tries.
        gmtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
        earlier.push_back(dir / ("settings.db.broken-" + std::string(stamp)));
        writeBytes(earlier.back(), "earlier " + std::to_string(d));
    }
    writeBytes(db, "not a database");
    auto s = StoredSettings::openFile(db);
    ASSERT_TRUE(s->setAsideHappened());
    // The plain name for the current second is taken, so the first numbered one is expected.
    EXPECT_TRUE(s->setAsideName().ends_with("Z-1")) << s->setAsideName();
    EXPECT_EQ(readBytes(s->setAsideName()), "not a database");
    for (int d = 0; d < 5; ++d) EXPECT_EQ(readBytes(earlier[d]), "earlier " + std::to_string(d));
}

TEST_F(StoredSettingsTest, MissingEmptyAndBlankDatabasesStartFreshInPlace) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and get the path
        // as an argument.
        void (*make)(const fs::path&);
    };
    // Setting user_version makes SQLite write a valid file that has a header but no tables. That
    // must count as blank and not as another program's database.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"zero bytes", [](const fs::path& p) { writeBytes(p, ""); }},
        {"database without tables", [](const fs::path& p) { RawDb(p).exec("PRAGMA user_version=3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        fs::remove(db);
        c.make(db);
        {
            auto s = StoredSettings::openFile(db);
            EXPECT_FALSE(s->setAsideHappened());
            s->setString("SHOWROOM_NAME", "Ace");
            s->commit();
        }
        EXPECT_TRUE(setAsideFiles().empty());
        EXPECT_EQ(StoredSettings::openFile(db)->getString("SHOWROOM_NAME"), "Ace");
        EXPECT_FALSE(Log::contains("Settings:"));
    }
}

// --- crashes and failures ---

TEST_F(StoredSettingsTest, KillDuringWritesLosesNothingCommitted) {
    // The child sends each number through this pipe after its commit, so whatever the parent reads
    // is known to have been saved before the kill.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the child's own read end closed, its write fails once the parent is gone. Otherwise
        // the endless loop would fill the pipe and hang there.
        close(fds[0]);
        auto s = StoredSettings::openFile(db);
        for (int n = 1;; ++n) {
            for (int k = 0; k < 10; ++k) s->setInt("k" + std::to_string(k), n);
            // The length follows n, so the number of bytes written varies between commits and the
            // blob can be checked against the counter afterwards.
            s->setString("blob", std::string(static_cast<size_t>(n % 3000), 'x'));
            s->commit();
            // The exit codes tell a failed save (2) from a failed report (3), and the parent shows
            // the status if the child ends by itself.
            if (s->hasPending()) _exit(2);
            if (write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
        }
    }
    // The parent has to close its copy of the write end, or the reading loop after the kill would
    // never see the end of the pipe and would block.
    close(fds[1]);
    int last = 0, n = 0;
    while (last < 300 && read(fds[0], &n, sizeof n) == sizeof n) last = n;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &n, sizeof n) == sizeof n) last = n;  // reported before it died
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    ASSERT_GE(last, 300);

    auto s = StoredSettings::openFile(db);
    EXPECT_FALSE(s->setAsideHappened());
    const int stored = s->getInt("k0");
    // If the last report was 300, the child may have been killed before commit 301, or after it
    // but before reporting it, so 300 and 301 are both right. Anything lower is a lost commit.
    EXPECT_GE(stored, last);
    EXPECT_LE(stored, last + 1);  // one more may have committed before its report
    // A frame's writes land together or not at all.
    for (int k = 1; k < 10; ++k) EXPECT_EQ(s->getInt("k" + std::to_string(k)), stored);
    EXPECT_EQ(s->getString("blob").size(), static_cast<size_t>(stored % 3000));
}

// A save the game makes has small pages, so a frame that changes rows in both tables writes
// little more than one that changes one; a save made elsewhere keeps its own page size, and
// plays and saves on as before.
TEST_F(StoredSettingsTest, NewSavesHaveSmallPagesAndOlderOnesKeepTheirs) {
    struct Case {
        const char* what;
        // std::function is used because the lambdas capture the fixture to reach db.
        std::function<void()> before;  // what is in the directory before the game opens it
        const char* wantPageSize;
    };
    // SQLite fixes the page size when a database gets its first content. A missing or empty file
    // can therefore take 1024, while one that already has a table keeps its own size, 4096 being
    // SQLite's default.
    const Case cases[] = {
        {"no save yet", [] {}, "integer:1024"},
        {"an empty file", [this] { writeBytes(db, ""); }, "integer:1024"},
        {"a save from the sqlite3 shell", [this] { ASSERT_EQ(RawDb(db).exec(kTableSql), SQLITE_OK); }, "integer:4096"},
        {"a shell save with 2 KB pages",
         [this] { ASSERT_EQ(RawDb(db).exec(std::string("PRAGMA page_size=2048; ") + kTableSql), SQLITE_OK); },
         "integer:2048"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(db.string() + f);
        c.before();
        {
            auto s = StoredSettings::openFile(db);
            ASSERT_FALSE(s->setAsideHappened());
            for (int n = 0; n < 300; ++n) {
                s->setInt("COINS", n);
                // The name grows by 7 bytes per frame up to 299 * 7 = 2093, more than a 1024 or a
                // 2048 byte page can hold, so values spilling over into further pages are covered
                // too.
                s->setString("SHOWROOM_NAME", std::string(static_cast<std::size_t>(n * 7), 'n'));
                s->commit();
                ASSERT_FALSE(s->hasPending()) << s->problem();
            }
        }
        EXPECT_EQ(RawDb(db).one("PRAGMA page_size"), c.wantPageSize);
        // Checks the structure of the whole file after 300 commits, not just the two values read
        // back below.
        EXPECT_EQ(RawDb(db).one("PRAGMA integrity_check"), "text:ok");
        auto back = StoredSettings::openFile(db);
        EXPECT_FALSE(back->setAsideHappened());
        EXPECT_EQ(back->getInt("COINS"), 299);
        EXPECT_EQ(back->getString("SHOWROOM_NAME").size(), 299u * 7);
    }
}

// A commit's log frames reach the file in as few writes as the lower layer takes: values from
// none to many pages, on both sides of each limit, are in the file for another reader as soon as
// the commit returns, and after reopening.
TEST_F(StoredSettingsTest, CommitsOfAnySizeReachTheFileWhole) {
    // The pairs 65536 and 65537, and 131071 and 131072, lie on either side of the two limits.
    // Ending with 17 after 1,000,000 checks that a short value fully replaces a very long one.
    const std::vector<std::size_t> sizes = {0, 1, 4000, 4096 * 2, 64 * 1024, 64 * 1024 + 1, 131071, 131072,
                                            300'000, 1'000'000, 17};
    auto s = StoredSettings::openFile(db);
    // A second connection, opened once and used after each commit, shows that the data can be seen
    // by others while the store is still open.
    RawDb other(db);
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        SCOPED_TRACE("value of " + std::to_string(sizes[n]) + " bytes");
        const std::string value = randomBytes(sizes[n], static_cast<unsigned>(n + 1));
        s->setString("big", value);
        s->setInt("n", static_cast<int>(n));
        s->commit();
        ASSERT_FALSE(s->hasPending()) << s->problem();
        EXPECT_EQ(other.one("SELECT value FROM settings WHERE key = 'n'"), "integer:" + std::to_string(n));
        // The cast matters: length() of a text stops at the first NUL, and random bytes may
        // contain one. As a blob every byte is counted.
        EXPECT_EQ(other.one("SELECT length(CAST(value AS BLOB)) FROM settings WHERE key = 'big'"),
                  "integer:" + std::to_string(sizes[n]));
    }
    // Builds the last value again from its seed: the loop used n + 1, and for the last index, 10,
    // that is 11, the number of sizes.
    const std::string last = randomBytes(sizes.back(), static_cast<unsigned>(sizes.size()));
    s.reset();
    auto reopened = StoredSettings::openFile(db);
    EXPECT_FALSE(reopened->setAsideHappened());
    EXPECT_EQ(reopened->getInt("n"), static_cast<int>(sizes.size() - 1));
    EXPECT_EQ(reopened->getString("big"), last);
}

TEST_F(StoredSettingsTest, BusyFileIsRetriedAndLoggedOnce) {
    auto s = StoredSettings::openFile(db);
    s->setInt("COINS", 1);
    s->commit();
    RawDb other(db);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // a shell user holding the write lock

    s->setInt("COINS", 2);
    // Commits fail while the other connection holds the lock. The new value must stay readable and
    // pending, and the five attempts may leave just one log line.
    for (int frame = 0; frame < 5; ++frame) s->commit();
    EXPECT_TRUE(s->hasPending());
    EXPECT_EQ(s->getInt("COINS"), 2);
    EXPECT_EQ(countLogLines("could not save"), 1u);
    s->setInt("RampNumber", 3);  // written while failing, saved with the rest
    s->commit();

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    s->commit();
    EXPECT_FALSE(s->hasPending());
    EXPECT_EQ(countLogLines("works again"), 1u);
    // Still one line after six failed commits: the five in the loop and the one after RampNumber
    // was set.
    EXPECT_EQ(countLogLines("could not save"), 1u);
    s.reset();
    auto back = StoredSettings::openFile(db);
    EXPECT_EQ(back->getInt("COINS"), 2);
    EXPECT_EQ(back->getInt("RampNumber"), 3);
}

TEST_F(StoredSettingsTest, DiskFullKeepsChangesUntilThereIsRoom) {
    FaultVfs vfs;
    {
        auto s = StoredSettings::openFile(db);
        s->setInt("COINS", 100);
        s->commit();
        FaultVfs::failWrites = true;
        s->setInt("COINS", 250);
        s->setString("SHOWROOM_NAME", "Full");
        // Ten frames stand for a game that plays on with a full disk. Both changes were made after
        // the fault began, so they exist only in memory until a commit gets through.
        for (int frame = 0; frame < 10; ++frame) s->commit();
        EXPECT_TRUE(s->hasPending());
        EXPECT_EQ(s->getInt("COINS"), 250);
        EXPECT_EQ(countLogLines("could not save"), 1u);
        FaultVfs::failWrites = false;
        s->commit();
        EXPECT_FALSE(s->hasPending());
        EXPECT_EQ(countLogLines("works again"), 1u);
    }
    auto s = StoredSettings::openFile(db);
    EXPECT_EQ(s->getInt("COINS"), 250);
    EXPECT_EQ(s->getString("SHOWROOM_NAME"), "Full");
}

TEST_F(StoredSettingsTest, FileThatCannotBeOpenedIsRetriedEveryFewCommits) {
    // A data directory whose parent is a regular file cannot be opened, even by root.
    const fs::path blocked = dir / "blocked";
    writeBytes(blocked, "");
    const fs::path file = blocked / "settings.db";
    auto s = StoredSettings::openFile(file);
    EXPECT_EQ(countLogLines("cannot open"), 1u);
    s->setInt("COINS", 7);
    EXPECT_EQ(s->getInt("COINS"), 7);

    fs::remove(blocked);
    // From here on the path can be opened, so a file that is still missing below shows that the
    // store is waiting for its turn and not failing again.
    fs::create_directory(blocked);
    // Retries are spaced out: no file yet until the counter comes round.
    for (int n = 1; n < StoredSettings::kReopenEvery; ++n) s->commit();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(s->hasPending());
    s->commit();
    EXPECT_FALSE(s->hasPending());
    EXPECT_EQ(countLogLines("works again"), 1u);
    EXPECT_EQ(countLogLines("cannot open"), 1u);
    s.reset();
    EXPECT_EQ(StoredSettings::openFile(file)->getInt("COINS"), 7);
}

TEST_F(StoredSettingsTest, LateOpenKeepsNewerValuesAndTheFilesOthers) {
    struct Case {
        const char* what;
        // Points to the static FaultVfs flag that this case switches on before the second open and
        // off again before the retries.
        bool* fault;
        int rampsBeforeOpen;  // what the game sees while the file cannot be written
    };
    const Case cases[] = {
        {"cannot open at all", &FaultVfs::failOpens, 0},
        {"opens read-only: progress is loaded anyway", &FaultVfs::readOnlyOpens, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        // Without this the second case would start from the COINS and RampNumber that the first
        // one saved.
        for (const char* f : {"", "-wal", "-shm"}) fs::remove(db.string() + f);
        FaultVfs vfs;
        {
            auto s = StoredSettings::openFile(db);
            s->setInt("COINS", 1);
            s->setInt("RampNumber", 4);
        }
        *c.fault = true;
        auto s = StoredSettings::openFile(db);
        EXPECT_EQ(countLogLines("cannot open"), 1u);
        // A file that can be read but not written still supplies its 4, while one that cannot be
        // opened leaves the plain default of 0.
        EXPECT_EQ(s->getInt("RampNumber"), c.rampsBeforeOpen);
        // Now memory says 50 and the file says 1. When the file opens at last, the value set in
        // the meantime must win, and RampNumber, which was not touched since, must come from the
        // file as 4.
        s->setInt("COINS", 50);
        *c.fault = false;
        for (int n = 0; n < StoredSettings::kReopenEvery; ++n) s->commit();
        EXPECT_FALSE(s->hasPending());
        EXPECT_EQ(s->getInt("COINS"), 50);
        EXPECT_EQ(s->getInt("RampNumber"), 4);
        s.reset();
        auto back = StoredSettings::openFile(db);
        EXPECT_EQ(back->getInt("COINS"), 50);
        EXPECT_EQ(back->getInt("RampNumber"), 4);
    }
}

TEST_F(StoredSettingsTest, CommitTouchesTheDiskOnlyForChanges) {
    FaultVfs vfs;
    auto s = StoredSettings::openFile(db);
    s->setInt("COINS", 3);
    s->setString("SHOWROOM_NAME", "A");
    s->commit();
    ASSERT_FALSE(s->hasPending());

    // The counter is read after the first save, so the work of opening and creating the file does
    // not count.
    const long before = FaultVfs::calls;
    s->commit();
    s->setInt("COINS", 3);  // same value: nothing to save
    s->setString("SHOWROOM_NAME", "A");
    s->getInt("COINS");
    // Covers both ways of having nothing to do: a commit right after another one, and setters
    // called with the values already held.
    s->commit();
    EXPECT_EQ(FaultVfs::calls, before);

    s->setInt("COINS", 4);
    s->commit();
    // A real change must move the counter, which shows that the equality above does not hold
    // merely because calls are not being counted.
    EXPECT_GT(FaultVfs::calls, before);
}

}  // namespace
}  // namespace sr

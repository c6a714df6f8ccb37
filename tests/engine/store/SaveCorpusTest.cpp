// About two hundred damaged or strange save files, made by a seeded generator so every run tries
// the same ones: random bytes, a real save cut short or with bytes changed (rebuilt from the
// rows that can still be read, when the table can be walked), other programs'
// tables, rows of wrong types, huge and non-finite values, invalid UTF-8, and things that are not
// files at all. For each: no crash, the original kept as it was when it is set aside, what the
// player is told, and a file left behind that takes the next save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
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

// Outcomes are tested in the order repaired, set aside, loaded. A repaired save has its damaged
// original set aside as well, so SetAside here means the file was set aside and nothing was
// rebuilt from it.
enum class Outcome { Loaded, Repaired, SetAside };
const char* name(Outcome o) {
    switch (o) {
        case Outcome::Loaded:
            return "loaded";
        case Outcome::Repaired:
            return "repaired";
        case Outcome::SetAside:
            return "set aside";
    }
    return "?";
}

// One case of the corpus. make runs later, in an emptied directory and before the store opens the
// path, so it must own everything it needs. The text in what also decides the case's group in the
// summary, through its opening words.
struct Damaged {
    std::string what;
    std::function<void(const fs::path&)> make;  // puts the file (or the thing) at the save's place
    std::vector<Outcome> allowed;               // empty: any
    bool cutFromTheSave = false;                // every value read must be the original's
};

using Values = std::map<std::string, std::string>;

// Flattens the entries to text with the type in front, so that an int 5 ("int 5") and a string 5
// ("string 5") compare as different and one map comparison covers both type and value.
Values valuesOf(const StoredSettings& s) {
    Values v;
    for (const auto& e : s.entries()) {
        switch (e.type) {
            case StoredSettings::Type::Int:
                v[e.key] = "int " + std::to_string(e.i);
                break;
            case StoredSettings::Type::Float: {
                char buf[32];
                // %a prints the float in hexadecimal without rounding, so 0.5 becomes "float
                // 0x1p-1" and two different finite floats never give the same text. The longest
                // finite float takes 23 bytes with its terminator, well inside the buffer.
                std::snprintf(buf, sizeof buf, "float %a", static_cast<double>(e.f));
                v[e.key] = buf;
                break;
            }
            case StoredSettings::Type::String:
                v[e.key] = "string " + e.s;
                break;
        }
    }
    return v;
}

class SaveCorpusTest : public test::SaveFixture {
protected:
    // Filled by gameSave, which therefore has to run before any case is checked. The test finds a
    // row by its id: id 1 is book[0].
    std::vector<StoredSettings::LedgerRow> book;  // the game save's ledger

    // remove_all is needed because a case may leave a directory behind. It removes a symbolic link
    // itself and does not follow it, so the target of the /dev/zero link is left alone.
    void clear() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }

    // A save as the game leaves it: 400 ramps, a long showroom name on overflow pages, coins and
    // the ledger that booked them.
    std::string gameSave(Values& values) {
        {
            // The inner block destroys the store before the file is read back. With a write-ahead
            // log, committed pages can stay in the "-wal" file while a connection is open, and
            // only the bytes of the main file are returned.
            auto s = StoredSettings::openFile(db);
            for (int r = 0; r < 400; ++r) {
                const std::string n = std::to_string(r);
                s->setFloat("RampPosX" + n, static_cast<float>(r) * 4.4f);
                s->setFloat("SalePrice" + n, 5000.0f + static_cast<float>(r));
                s->setInt("CurrentRampVeicle" + n, r % 13);
            }
            s->setInt("RampNumber", 400);
            s->setInt("COINS", 777777);
            s->setString("SHOWROOM_NAME", std::string(6000, 'A') + "nn's Cars");
            for (int n = 0; n < 300; ++n) {
                StoredSettings::LedgerRow row;
                row.kind = n == 0 ? "opening" : "sale";
                row.amount = n == 0 ? 0 : 2559;
                // Each balance is the one before plus the row's amount: row 0 opens with 10077 and
                // amount 0, row 1 has 12636, row 3 has 17754.
                row.balance = 10077 + 2559 * n;
                row.at = n * 7.5;
                s->appendLedger(row);
            }
            s->commit();
            // The expected values and ledger rows are read from the store through the same calls
            // the cases use later, so both sides of each comparison have the same form.
            values = valuesOf(*s);
            book = s->ledger();
        }
        std::string bytes = readBytes(db);
        clear();
        return bytes;
    }
};

// The cases depend on the seed, the order of the draws and the size of the save. Adding or moving
// a draw changes the random cases after it, so new fixed cases disturb nothing while new random
// ones do unless they are drawn last.
std::vector<Damaged> corpus(const std::string& save, unsigned seed) {
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, and n must not be 0. The generator's sequence is fixed by the C++ standard
    // while the results of the library's distributions are not, so a plain remainder gives the
    // same numbers with every standard library.
    auto below = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto bytesCase = [](std::string what, std::string bytes, std::vector<Outcome> allowed, bool cut = false) {
        // The bytes are captured by copy because the lambda runs after corpus has returned. The
        // same holds for the scripts below.
        return Damaged{std::move(what), [bytes](const fs::path& p) { writeBytes(p, bytes); },
                       std::move(allowed), cut};
    };
    auto sqlCase = [](std::string what, std::vector<std::string> scripts, std::vector<Outcome> allowed) {
        // Each script on its own connection: a schema edit shows only to the next one.
        return Damaged{std::move(what),
                       [scripts](const fs::path& p) {
                           for (const auto& q : scripts) {
                               RawDb raw(p);
                               EXPECT_EQ(raw.exec(q), SQLITE_OK) << q;
                           }
                       },
                       std::move(allowed)};
    };
    const std::vector<Outcome> setAside{Outcome::SetAside}, loaded{Outcome::Loaded};
    std::vector<Damaged> out;

    for (int n = 0; n < 20; ++n) {
        // The size is 1 to 20000. Zero is kept out because an empty file is a case of its own with
        // another outcome: it loads.
        const size_t size = 1 + below(20000);
        out.push_back(
            bytesCase("random bytes, " + std::to_string(size), test::randomBytes(size, rng()), setAside));
    }
    for (int n = 0; n < 10; ++n) {
        // The first 100 bytes of a SQLite file are its header. With it the file passes for a
        // database at first sight, and the damage shows only in the pages. The whole file is 200
        // to 20099 bytes long.
        const size_t size = 100 + below(20000);
        out.push_back(bytesCase("the database header, then random bytes, " + std::to_string(size),
                                save.substr(0, 100) + test::randomBytes(size, rng()), setAside));
    }
    for (int n = 0; n < 70; ++n) {
        // Between 1 and size - 1, so the result is neither empty nor the whole save. What comes of
        // it depends on where the cut falls, hence no fixed outcome, but the values that load are
        // compared with the original's.
        const size_t at = 1 + below(save.size() - 1);
        out.push_back(bytesCase("cut at " + std::to_string(at), save.substr(0, at), {}, true));
    }
    for (int n = 0; n < 70; ++n) {
        std::string bytes = save;
        const int flips = 1 + static_cast<int>(below(8));
        std::string what = "bytes changed at";
        for (int f = 0; f < flips; ++f) {
            const size_t at = below(bytes.size());
            // The mask is 1 to 255, never 0, so each step really changes its byte: 0x41 with mask
            // 1 becomes 0x40. An offset may be drawn more than once.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 + below(255)));
            what += " " + std::to_string(at);
        }
        // Not marked as cut from the save: a changed byte inside a value can leave a different
        // value that is still well formed, so comparing with the original would prove nothing.
        out.push_back(bytesCase(what, bytes, {}));
    }

    // Tables without rows, judged by the schema alone. Even a table of ours is set aside when an
    // extra table, a trigger or a second unique index stands beside it.
    for (const auto& schema : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"another program's database", {"CREATE TABLE scores(name TEXT, points INT)"}},
             {"an extra table beside ours", {kTableSql, "CREATE TABLE extra(x)"}},
             {"settings is a view",
              {"CREATE VIEW settings AS SELECT 'COINS' AS key, 'int' AS type, 5 AS value"}},
             {"a trigger on our table",
              {kTableSql, "CREATE TRIGGER t AFTER INSERT ON settings BEGIN SELECT 1; END"}},
             {"an INTEGER key", {"CREATE TABLE settings(key INTEGER PRIMARY KEY, type TEXT, value)"}},
             {"a TEXT value column", {"CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value TEXT)"}},
             {"keys compared without case",
              {"CREATE TABLE settings(key TEXT COLLATE NOCASE PRIMARY KEY, type, value)"}},
             {"a unique value", {kTableSql, "CREATE UNIQUE INDEX v ON settings(value)"}},
             {"other columns", {"CREATE TABLE settings(k TEXT PRIMARY KEY, v)"}},
             {"the key is not the primary key", {"CREATE TABLE settings(key TEXT, type TEXT, value)"}},
         }) {
        std::string all;
        // Joined into one script on one connection, since none of these edits the stored schema
        // text.
        for (const auto& q : schema.second) all += q + ";";
        out.push_back(sqlCase(std::string("schema: ") + schema.first, {all}, setAside));
    }

    // Ends in a semicolon so that a case can append its own statements. The COINS row gives every
    // file of this group one good row beside the odd one.
    const std::string table = std::string(kTableSql) + "; INSERT INTO settings VALUES('COINS','int',5);";
    // Rewrites the stored CREATE text, which the next connection reads. The NULL case thus takes
    // four scripts: make the table, drop the constraint, insert the NULL, put the constraint back.
    // Both replacements depend on the exact wording of kTableSql, and an UPDATE whose pattern
    // matches nothing still returns SQLITE_OK.
    const char* dropNotNull =
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'value NOT NULL', 'value') "
        "WHERE name = 'settings'";
    const char* restoreNotNull =
        "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'value)', 'value NOT NULL)') "
        "WHERE name = 'settings'";
    // One odd row must not cost the player the save, so all of these load without a notice.
    // 1099511627776 is 2^40, 1e300 fits a double but not a float, and SQLite reads 9e999 as
    // infinity. Its printf('%.*c', n, 'x') repeats the character n times.
    for (const auto& rows : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"a type outside the three",
              {table + "PRAGMA ignore_check_constraints=ON; INSERT INTO settings VALUES('a','bool',1)"}},
             {"a NULL value",
              {table, dropNotNull, "INSERT INTO settings VALUES('a','int',NULL)", restoreNotNull}},
             {"a NULL key", {table + "INSERT INTO settings VALUES(NULL,'int',1)"}},
             {"a blob key", {table + "INSERT INTO settings VALUES(x'0102','int',1)"}},
             {"a blob value", {table + "INSERT INTO settings VALUES('a','string',x'00ff')"}},
             {"an int written as text", {table + "INSERT INTO settings VALUES('a','int','12')"}},
             {"a float written as text", {table + "INSERT INTO settings VALUES('a','float','1.5')"}},
             {"an int above 32 bits", {table + "INSERT INTO settings VALUES('a','int',1099511627776)"}},
             {"an int below 32 bits", {table + "INSERT INTO settings VALUES('a','int',-1099511627776)"}},
             {"a float beyond the float range", {table + "INSERT INTO settings VALUES('a','float',1e300)"}},
             {"an infinite float", {table + "INSERT INTO settings VALUES('a','float',9e999)"}},
             {"a negative infinite float", {table + "INSERT INTO settings VALUES('a','float',-9e999)"}},
             {"a string that is not UTF-8",
              {table + "INSERT INTO settings VALUES('a','string',CAST(x'c328ff' AS TEXT))"}},
             {"a key that is not UTF-8",
              {table + "INSERT INTO settings VALUES(CAST(x'fe41' AS TEXT),'int',3)"}},
             {"a huge string",
              {table + "INSERT INTO settings VALUES('a','string',printf('%.*c', 3000000, 'x'))"}},
             // Values that load but that the game cannot use as they stand (tests/game/Showroom/
             // StoredValuesTest.cpp plays them).
             {"a showroom name of a million characters",
              {table + "INSERT INTO settings VALUES('SHOWROOM_NAME','string',printf('%.*c', 1000000, 'W'))"}},
             {"a ramp position of infinity", {table + "INSERT INTO settings VALUES('RampPosX0','float',9e999)"}},
             {"a ramp position of 1e30", {table + "INSERT INTO settings VALUES('RampPosZ0','float',1e30)"}},
             {"a ramp count at the 32-bit top", {table + "INSERT INTO settings VALUES('RampNumber','int',2147483647)"}},
             {"a negative price", {table + "INSERT INTO settings VALUES('SalePrice0','float',-5000)"}},
         }) {
        out.push_back(sqlCase(std::string("rows: ") + rows.first, rows.second, loaded));
    }

    out.push_back({"a directory", [](const fs::path& p) { fs::create_directory(p); }, setAside});
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a store
    // that simply opened it would hang the test.
    out.push_back({"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, setAside});
    // Reading this to its end would never finish.
    out.push_back(
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, setAside});
    // The target is never created. The link itself is what has to be set aside.
    out.push_back({"a link to nothing",
                   [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }, setAside});
    out.push_back({"a link to a good save",
                   [save](const fs::path& p) {
                       // The link holds a bare file name, which is resolved from the link's own
                       // directory. The target stands beside it, so the values can be read through
                       // the link and compared with the original's.
                       writeBytes(p.string() + ".real", save);
                       fs::create_symlink(p.filename().string() + ".real", p);
                   },
                   loaded, true});
    out.push_back({"missing", [](const fs::path&) {}, loaded});
    // SQLite takes an empty file for an empty database, so this loads like a missing one.
    out.push_back(bytesCase("zero bytes", "", loaded));
    // Setting user_version makes SQLite write the file, so unlike the case above it has content
    // but still no table.
    out.push_back(sqlCase("a database without tables", {"PRAGMA user_version=7"}, loaded));
    return out;
}

// For the summary: the generator's groups.
std::string kindOf(const std::string& what) {
    // The first matching prefix wins. These must agree with the descriptions built in corpus; one
    // that no longer matches is counted under "other files" without an error.
    for (const char* k : {"random bytes", "the database header", "cut at", "bytes changed", "schema", "rows"})
        if (what.starts_with(k)) return k;
    return "other files";
}

// What stands at a path, for comparing an original with what was set aside.
std::string identity(const fs::path& p) {
    // symlink_status looks at the link and not at its target. Following it would make the link to
    // nothing look like a missing file. Contents are read for regular files only, since reading a
    // pipe could block.
    const auto st = fs::symlink_status(p);
    if (fs::is_symlink(st)) return "link to " + fs::read_symlink(p).string();
    if (fs::is_directory(st)) return "directory";
    if (fs::is_fifo(st)) return "pipe";
    if (fs::is_regular_file(st)) return "file " + readBytes(p);
    return "nothing";
}

TEST_F(SaveCorpusTest, DamagedAndStrangeSavesNeverCrashAndNeverLoseTheOriginal) {
    Values original;
    const std::string save = gameSave(original);
    const std::vector<Damaged> cases = corpus(save, 20261224);
    // 170 random cases, 10 schemas, 20 row cases and 8 others make 208.
    ASSERT_GE(cases.size(), 200u);
    std::map<Outcome, int> outcomes;
    std::map<std::string, std::map<Outcome, int>> byKind;  // by the case's first word
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        Log::clear();
        c.make(db);
        // Taken before the store opens the path, because opening may move the file away and put a
        // new one in its place.
        const std::string before = identity(db);

        auto s = StoredSettings::openFile(db);
        // repaired() has to be asked first, since setAsideHappened() is true for a repaired save
        // too.
        const Outcome got = s->repaired()           ? Outcome::Repaired
                            : s->setAsideHappened() ? Outcome::SetAside
                                                    : Outcome::Loaded;
        ++outcomes[got];
        ++byKind[kindOf(c.what)][got];
        if (!c.allowed.empty()) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << name(got);
        }

        // What the player is told.
        const auto& notice = s->notice();
        switch (got) {
            case Outcome::Loaded:
                // Serial 0 means that no notice was given: a save that loads is not worth a
                // message, even if some rows were ignored.
                EXPECT_EQ(notice.serial, 0u) << notice.text;
                break;
            case Outcome::Repaired:
                EXPECT_NE(notice.text.find("has been repaired"), std::string::npos) << notice.text;
                break;
            case Outcome::SetAside:
                EXPECT_NE(notice.text.find("could not be read"), std::string::npos) << notice.text;
                break;
        }
        if (got != Outcome::Loaded) {
            EXPECT_NE(notice.text.find(fs::path(s->setAsideName()).filename().string()), std::string::npos)
                << notice.text;
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files in full when
            // they differ.
            EXPECT_TRUE(identity(s->setAsideName()) == before) << "the original, as it was";
        }
        if (c.cutFromTheSave && got != Outcome::SetAside) {
            // A save cut short may lose a file, never a value: what loads is the original's.
            const Values now = valuesOf(*s);
            for (const auto& [key, value] : now) {
                auto it = original.find(key);
                // Guards the use of the iterator below. An ASSERT leaves the whole test, so the
                // cases after this one do not run.
                ASSERT_NE(it, original.end()) << key;
                EXPECT_TRUE(it->second == value) << key << " reads something else";
            }
            if (got == Outcome::Repaired) {
                // Every value, or every value but those the player is told could not be read.
                size_t lost = 0;
                // The number starts 8 characters on, after "all but ", and stoul stops at the
                // space behind it: "all but 3 value(s)" gives 3. Without the phrase nothing was
                // lost and the counts must be equal.
                if (auto at = notice.text.find("all but "); at != std::string::npos)
                    lost = std::stoul(notice.text.substr(at + 8));
                EXPECT_EQ(now.size() + lost, original.size()) << notice.text;
            }
            // And a ledger row, when one loads, is the original's.
            for (const auto& row : s->ledger()) {
                // The id comes from a damaged file and is used as an index below, so it is checked
                // first.
                ASSERT_TRUE(row.id >= 1 && row.id <= static_cast<std::int64_t>(book.size())) << row.id;
                const auto& was = book[static_cast<std::size_t>(row.id - 1)];
                EXPECT_TRUE(row.kind == was.kind && row.amount == was.amount && row.balance == was.balance)
                    << "ledger row " << row.id << " reads something else";
            }
        }

        // The file left behind takes the next save, and keeps it.
        s->setInt("COINS", 424242);
        s->commit();
        // 424242 is in none of the files, so reading it back proves that this write arrived.
        EXPECT_FALSE(s->hasPending()) << s->problem();
        // Closes the first store, so that the second one reads what is in the file.
        s.reset();
        auto again = StoredSettings::openFile(db);
        // A store that left a broken file behind would set it aside here, on the next start.
        EXPECT_FALSE(again->setAsideHappened()) << again->setAsideName();
        EXPECT_EQ(again->getInt("COINS"), 424242);
    }
    std::printf("[ corpus   ] %zu saves: %d loaded, %d repaired, %d set aside\n", cases.size(),
                outcomes[Outcome::Loaded], outcomes[Outcome::Repaired], outcomes[Outcome::SetAside]);
    // Not const, because operator[] adds a zero for an outcome the group never had.
    for (auto& [kind, o] : byKind)
        std::printf("[ corpus   ]   %-20s %3d loaded, %3d repaired, %3d set aside\n", kind.c_str(),
                    o[Outcome::Loaded], o[Outcome::Repaired], o[Outcome::SetAside]);
}

}  // namespace
}  // namespace sr

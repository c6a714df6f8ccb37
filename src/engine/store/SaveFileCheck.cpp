#include "engine/store/SaveFileCheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace sr {
namespace fs = std::filesystem;
using Verdict = SaveFileCheck::Verdict;
using Result = SaveFileCheck::Result;

namespace {

Result verdict(Verdict v, std::string why = {}) {
    return {v, std::move(why)};
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// SQLite's column affinity for a declared type (the rules of its datatype documentation).
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity affinityOf(const std::string& declared) {
    const std::string t = upper(declared);
    auto has = [&](const char* s) { return t.find(s) != std::string::npos; };
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || t.empty()) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

std::string columnText(sqlite3_stmt* st, int col) {
    const auto* p = sqlite3_column_text(st, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
}

// Runs a query and hands each row to `row`; returns SQLite's final code (SQLITE_DONE when all went well).
template <class F>
int eachRow(sqlite3* db, const char* sql, F&& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc;
}

Result sqliteFailure(int rc) {
    Result r = verdict(SaveFileCheck::isDamage(rc) ? Verdict::Damaged : Verdict::Failed, sqlite3_errstr(rc));
    r.code = rc;
    return r;
}

Result cannotRead(int err) {
    Result r = verdict(Verdict::Failed, std::string("cannot read it: ") + std::strerror(err));
    r.code = SQLITE_CANTOPEN;
    return r;
}

// The ledger's columns in order, with the declared type each must have.
constexpr std::pair<const char*, const char*> kLedgerColumns[] = {
    {"id", "INTEGER"},  {"day", "INTEGER"},  {"kind", "TEXT"},    {"amount", "INTEGER"},
    {"balance", "INTEGER"}, {"ramp", "INTEGER"}, {"vehicle", "INTEGER"}, {"price", "INTEGER"},
    {"cost", "INTEGER"}, {"count", "INTEGER"}, {"at", "REAL"},
};

}  // namespace

const char* SaveFileCheck::ledgerTableSql() {
    return "CREATE TABLE IF NOT EXISTS ledger(id INTEGER PRIMARY KEY, day INTEGER NOT NULL, kind TEXT NOT NULL, "
           "amount INTEGER NOT NULL, balance INTEGER NOT NULL, ramp INTEGER NOT NULL, vehicle INTEGER NOT NULL, "
           "price INTEGER NOT NULL, cost INTEGER NOT NULL, count INTEGER NOT NULL, at REAL NOT NULL)";
}

bool SaveFileCheck::isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Result SaveFileCheck::examineFile(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? verdict(Verdict::Blank) : cannotRead(errno);
    if (S_ISLNK(st.st_mode) && ::stat(file.c_str(), &st) != 0)
        return verdict(Verdict::NotOurs, "a link to nothing");
    if (S_ISDIR(st.st_mode)) return verdict(Verdict::NotOurs, "a directory, not a file");
    if (S_ISFIFO(st.st_mode)) return verdict(Verdict::NotOurs, "a pipe, not a file");
    if (!S_ISREG(st.st_mode)) return verdict(Verdict::NotOurs, "not a regular file");
    if (st.st_size == 0) return verdict(Verdict::Blank);

    // Non-blocking: should the name turn into a pipe between the look and the open, the read
    // comes back empty instead of waiting for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return cannotRead(errno);
    unsigned char head[100] = {};
    ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    static const char kMagic[16] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    if (got < 16 || std::memcmp(head, kMagic, sizeof kMagic) != 0)
        return verdict(Verdict::NotOurs, "not an SQLite database");
    if (got < static_cast<ssize_t>(sizeof head))
        return verdict(Verdict::Damaged, "cut short inside its header");
    return verdict(Verdict::Usable);
}

Result SaveFileCheck::examineDatabase(sqlite3* db, const fs::path& file) {
    // CHECK constraints only say which rows the game can use; a row outside them is ignored at
    // load and kept, so it is not damage. Other writers still get the checks.
    sqlite3_exec(db, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);

    // The full check: the quick one does not compare the key index with the table, and a save
    // whose index has lost a row would take a second row for that key on the next write.
    std::string damage;
    int rc = eachRow(db, "PRAGMA integrity_check(10000)", [&](sqlite3_stmt* st) {
        const std::string line = columnText(st, 0);
        // A NULL where the table wants a value is a row the game ignores, like a wrong type.
        if (line == "ok" || line.starts_with("NULL value in settings.") || line.starts_with("NULL value in ledger."))
            return;
        if (damage.empty()) damage = line;
    });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    if (!damage.empty()) return verdict(Verdict::Damaged, "integrity check failed: " + damage);

    // SQLite counts a last page that is cut short as whole and reads its missing bytes as zeros.
    int pageSize = 0;
    rc = eachRow(db, "PRAGMA page_size", [&](sqlite3_stmt* st) { pageSize = sqlite3_column_int(st, 0); });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (!ec && pageSize > 0 && size % static_cast<std::uintmax_t>(pageSize) != 0)
        return verdict(Verdict::Damaged, "its size (" + std::to_string(size) +
                                             " bytes) is not a whole number of " + std::to_string(pageSize) +
                                             "-byte pages");
    return examineSchema(db);
}

Result SaveFileCheck::examineSchema(sqlite3* db) {
    bool haveTable = false, haveLedger = false;
    int autoIndexes = 0;
    std::string other;
    int rc = eachRow(db, "SELECT type, name, tbl_name FROM sqlite_schema", [&](sqlite3_stmt* st) {
        // SQLite's names do not depend on case: a table "Settings" is the same table to every
        // statement of ours, so it is the game's table under another spelling.
        const std::string type = columnText(st, 0), name = upper(columnText(st, 1)), table = upper(columnText(st, 2));
        if (name == "SETTINGS" && type == "table") {
            haveTable = true;
        } else if (name == "LEDGER" && type == "table") {
            haveLedger = true;
        } else if (type == "index" && table == "SETTINGS" && name.starts_with("SQLITE_AUTOINDEX_SETTINGS_")) {
            ++autoIndexes;
        } else if (type == "table" && name.starts_with("SQLITE_")) {
            // SQLite's own (statistics from ANALYZE)
        } else if (other.empty()) {
            other = type == "table" ? "a database with other tables"
                                    : "a database with other objects (the " + type + " '" + columnText(st, 1) + "')";
        }
    });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    if (!other.empty()) return verdict(Verdict::NotOurs, other);
    if (haveLedger) {
        std::size_t n = 0;
        bool same = true;
        rc = eachRow(db, "PRAGMA table_info(ledger)", [&](sqlite3_stmt* st) {
            same = same && n < std::size(kLedgerColumns) && columnText(st, 1) == kLedgerColumns[n].first &&
                   upper(columnText(st, 2)) == kLedgerColumns[n].second;
            ++n;
        });
        if (rc != SQLITE_DONE) return sqliteFailure(rc);
        if (!same || n != std::size(kLedgerColumns)) return verdict(Verdict::NotOurs, "the ledger table has other columns");
    }
    if (!haveTable) return verdict(Verdict::Blank);

    struct Column {
        std::string name, declared;
        int pk;
    };
    std::vector<Column> columns;
    rc = eachRow(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* st) {
        columns.push_back({columnText(st, 1), columnText(st, 2), sqlite3_column_int(st, 5)});
    });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    const bool namesMatch = columns.size() == 3 && columns[0].name == "key" && columns[1].name == "type" &&
                            columns[2].name == "value";
    if (!namesMatch || columns[0].pk != 1 || columns[1].pk != 0 || columns[2].pk != 0)
        return verdict(Verdict::NotOurs, "the settings table has other columns");

    bool strict = false;
    eachRow(db, "PRAGMA table_list(settings)", [&](sqlite3_stmt* st) {
        if (upper(columnText(st, 1)) == "SETTINGS") strict = sqlite3_column_int(st, 5) != 0;
    });
    // The column types decide how SQLite converts what is written: keys must stay text (an
    // INTEGER key is the row id and takes no names), and values must keep their storage class
    // (a TEXT or numeric value column would turn 5 into '5' or '123' into 123).
    const std::string keyType = upper(columns[0].declared), valueType = upper(columns[2].declared);
    const bool keyKeeps =
        strict ? (keyType == "TEXT" || keyType == "ANY")
               : (affinityOf(keyType) == Affinity::Text || affinityOf(keyType) == Affinity::Blob);
    const bool valueKeeps = strict ? valueType == "ANY" : affinityOf(valueType) == Affinity::Blob;
    if (!keyKeeps)
        return verdict(Verdict::NotOurs, "the settings table's key column has the type " + keyType);
    if (!valueKeeps)
        return verdict(Verdict::NotOurs, "the settings table's value column has the type " + valueType);

    // The key's index must be the only one and compare keys byte for byte, or writing one key
    // could replace another's row (NOCASE) or fail (a UNIQUE value).
    std::vector<std::string> indexes;
    bool allFromKey = true;
    rc = eachRow(db, "PRAGMA index_list(settings)", [&](sqlite3_stmt* st) {
        indexes.push_back(columnText(st, 1));
        allFromKey = allFromKey && columnText(st, 3) == "pk";
    });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    if (indexes.size() != 1 || !allFromKey || autoIndexes > 1)
        return verdict(Verdict::NotOurs, "the settings table has other indexes");
    std::string collation;
    const std::string xinfo = "PRAGMA index_xinfo('" + indexes[0] + "')";
    rc = eachRow(db, xinfo.c_str(), [&](sqlite3_stmt* st) {
        if (collation.empty() && sqlite3_column_int(st, 1) == 0) collation = upper(columnText(st, 4));
    });
    if (rc != SQLITE_DONE) return sqliteFailure(rc);
    if (collation != "BINARY")
        return verdict(Verdict::NotOurs,
                       "the settings table compares keys with " + collation + ", not byte for byte");
    return verdict(Verdict::Usable);
}

}  // namespace sr

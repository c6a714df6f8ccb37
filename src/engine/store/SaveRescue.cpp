#include "engine/store/SaveRescue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "engine/store/SaveFileCheck.h"
#include "engine/store/StrictVfs.h"

namespace sr {
namespace fs = std::filesystem;

namespace {

// Closes the connection whatever happens on the way.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db) sqlite3_close_v2(db);
    }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

std::string errorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

bool SaveRescue::read(const fs::path& file, std::string& why) {
    tableSql_.clear();
    rows_.clear();
    lost_.clear();
    Connection c;
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE, StrictVfs::name());
    if (rc != SQLITE_OK) {
        why = errorOf(c.db, rc);
        return false;
    }
    sqlite3_extended_result_codes(c.db, 1);
    // Nothing of the damaged file may change, not even by folding its log in at close. A header
    // that promises more pages than the file holds is read as far as it goes (the schema switch).
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    c.exec("PRAGMA query_only=ON");
    c.exec("PRAGMA writable_schema=ON");

    const SaveFileCheck::Result schema = SaveFileCheck::examineSchema(c.db);
    if (schema.verdict != SaveFileCheck::Verdict::Usable) {
        why = schema.verdict == SaveFileCheck::Verdict::Blank ? "it holds no settings table" : schema.why;
        return false;
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(c.db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings' COLLATE NOCASE",
                            -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW && sqlite3_column_text(st, 0))
        tableSql_ = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (tableSql_.empty()) {
        why = "its table definition cannot be read (" + errorOf(c.db, rc) + ")";
        return false;
    }

    // The table itself, in row order, never the index: the index may be what is damaged.
    rc = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM settings NOT INDEXED", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        why = errorOf(c.db, rc);
        return false;
    }
    std::unordered_map<std::string, size_t> textKeys;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) keep(SaveRow::read(st), textKeys);
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    rows_.clear();
    if (readRowByRow(c.db)) return true;
    why = "its rows cannot all be read (" + std::string(sqlite3_errstr(rc)) + ")";
    rows_.clear();
    lost_.clear();
    return false;
}

void SaveRescue::keep(SaveRow row, std::unordered_map<std::string, size_t>& textKeys) {
    if (row.key.storage == SQLITE_TEXT) {
        auto [it, fresh] = textKeys.try_emplace(row.key.bytes, rows_.size());
        if (!fresh) {
            rows_[it->second] = std::move(row);
            return;
        }
    }
    rows_.push_back(std::move(row));
}

bool SaveRescue::readRowByRow(sqlite3* db) {
    // A scan stops at the first row it cannot read, and that is often a long string whose
    // overflow pages were cut: the rest of the table is fine. So each row is read on its own,
    // found by its row id, and where the table's pages cannot all be walked, by its key through
    // the key index. Only when one of the two lists every row is it known what is lost; then the
    // rows that cannot be read are left out (named in lost_), the rest rebuilt.
    lost_.clear();
    std::unordered_map<std::string, size_t> textKeys;
    auto each = [&](const char* sql, auto&& use) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            use(st);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    };
    // One row by a bound id or key: kept, or named as lost.
    auto readOne = [&](sqlite3_stmt* row, sqlite3_stmt* key, const std::string& what) {
        if (sqlite3_step(row) == SQLITE_ROW) {
            keep(SaveRow::read(row), textKeys);
        } else if (sqlite3_step(key) == SQLITE_ROW && sqlite3_column_type(key, 0) == SQLITE_TEXT) {
            // The key sits before the value in the row, so it often still names what is lost.
            lost_.push_back(reinterpret_cast<const char*>(sqlite3_column_text(key, 0)));
        } else {
            lost_.push_back(what);
        }
        sqlite3_reset(row);
        sqlite3_reset(key);
    };

    std::vector<sqlite3_int64> ids;
    const bool allIds = each("SELECT rowid FROM settings NOT INDEXED",
                             [&](sqlite3_stmt* st) { ids.push_back(sqlite3_column_int64(st, 0)); });
    sqlite3_stmt *byId = nullptr, *keyById = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings NOT INDEXED WHERE rowid = ?1", -1, &byId,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key FROM settings NOT INDEXED WHERE rowid = ?1", -1, &keyById, nullptr) ==
            SQLITE_OK) {
        for (sqlite3_int64 id : ids) {
            sqlite3_bind_int64(byId, 1, id);
            sqlite3_bind_int64(keyById, 1, id);
            readOne(byId, keyById, "row " + std::to_string(id));
        }
    }
    sqlite3_finalize(byId);
    sqlite3_finalize(keyById);

    bool allKeys = false;
    if (!allIds) {
        std::vector<std::string> keys;
        allKeys = each("SELECT key FROM settings WHERE typeof(key) = 'text' ORDER BY key", [&](sqlite3_stmt* st) {
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                              static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        });
        sqlite3_stmt *byKey = nullptr, *keyByKey = nullptr;
        if (allKeys &&
            sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings WHERE key = ?1", -1, &byKey, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT key FROM settings WHERE key = ?1", -1, &keyByKey, nullptr) == SQLITE_OK) {
            for (const std::string& k : keys) {
                if (textKeys.count(k)) continue;
                sqlite3_bind_text(byKey, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
                sqlite3_bind_text(keyByKey, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
                readOne(byKey, keyByKey, k);
            }
        } else {
            allKeys = false;
        }
        sqlite3_finalize(byKey);
        sqlite3_finalize(keyByKey);
    }
    return (allIds || allKeys) && !rows_.empty();
}

bool SaveRescue::write(const fs::path& to, std::string& why, int& code) const {
    refused_ = 0;
    std::error_code ec;
    // An unfinished file of an earlier attempt is the game's own scratch file.
    fs::remove(to, ec);
    fs::remove(to.string() + "-journal", ec);
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot create " + to.string() + ": " + std::strerror(errno);
        code = errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_CANTOPEN;
        return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);

    Connection c;
    int rc = sqlite3_open_v2(to.c_str(), &c.db, SQLITE_OPEN_READWRITE, StrictVfs::name());
    auto failed = [&](int rc) {
        why = errorOf(c.db, rc);
        code = rc;
        return false;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(c.db, 1);
    // A row outside the type names still goes in: the promise is that such rows are kept.
    if ((rc = c.exec("PRAGMA synchronous=FULL")) != SQLITE_OK ||
        (rc = c.exec("PRAGMA ignore_check_constraints=ON")) != SQLITE_OK ||
        (rc = c.exec("BEGIN")) != SQLITE_OK || (rc = c.exec(tableSql_.c_str())) != SQLITE_OK)
        return failed(rc);
    sqlite3_stmt* insert = nullptr;
    if ((rc = sqlite3_prepare_v2(c.db, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 &insert, nullptr)) != SQLITE_OK)
        return failed(rc);
    for (const SaveRow& row : rows_) {
        row.bind(insert);
        rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        if ((rc & 0xff) == SQLITE_CONSTRAINT) {
            ++refused_;
        } else if (rc != SQLITE_DONE) {
            sqlite3_finalize(insert);
            return failed(rc);
        }
    }
    sqlite3_finalize(insert);
    if ((rc = c.exec("COMMIT")) != SQLITE_OK) return failed(rc);
    return true;
}

}  // namespace sr

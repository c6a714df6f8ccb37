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
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        SaveRow row = SaveRow::read(st);
        if (row.key.storage == SQLITE_TEXT) {
            auto [it, fresh] = textKeys.try_emplace(row.key.bytes, rows_.size());
            if (!fresh) {
                rows_[it->second] = std::move(row);
                continue;
            }
        }
        rows_.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        why = "its rows cannot all be read (" + std::string(sqlite3_errstr(rc)) + ")";
        rows_.clear();
        return false;
    }
    return true;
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

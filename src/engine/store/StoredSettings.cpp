#include "engine/store/StoredSettings.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace sr {
namespace fs = std::filesystem;

namespace {

StoredSettings* g_current = nullptr;

const char* typeName(StoredSettings::Type t) {
    switch (t) {
        case StoredSettings::Type::Int:
            return "int";
        case StoredSettings::Type::Float:
            return "float";
        case StoredSettings::Type::String:
            return "string";
    }
    return "int";
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Damage that makes the file unusable as it is, as opposed to a passing problem
// (locked, no permission, disk full) that a later attempt may not have.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Moves from -> to, never replacing an existing file. Returns 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: we hold the data-directory lock, so check-then-rename is safe.
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// SQLite keeps the write-ahead log and its index beside the file; they belong to it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

std::unique_ptr<StoredSettings> StoredSettings::inMemory() {
    return std::unique_ptr<StoredSettings>(new StoredSettings({}));
}

std::unique_ptr<StoredSettings> StoredSettings::openFile(const fs::path& dbFile) {
    std::unique_ptr<StoredSettings> s(new StoredSettings(dbFile));
    s->tryOpen();
    return s;
}

StoredSettings& StoredSettings::current() {
    if (g_current) return *g_current;
    static std::unique_ptr<StoredSettings> fallback = inMemory();
    return *fallback;
}

void StoredSettings::setCurrent(StoredSettings* s) {
    g_current = s;
}

StoredSettings::StoredSettings(fs::path file) : file_(std::move(file)) {}

StoredSettings::~StoredSettings() {
    if (db_) commit();
    closeDb();
    if (g_current == this) g_current = nullptr;
}

// --- reads and writes (memory only) ---

const StoredSettings::Value* StoredSettings::find(std::string_view key, Type type) const {
    auto it = map_.find(key);
    if (it == map_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

StoredSettings::Value& StoredSettings::slot(std::string_view key, Type type) {
    auto it = map_.find(key);
    if (it == map_.end()) it = map_.emplace(std::string(key), Value{}).first;
    Value& v = it->second;
    if (!v.pending) {
        v.pending = true;
        pending_.push_back(&*it);
    }
    if (v.type != type) {
        v.type = type;
        v.i = 0;
        v.f = 0.0f;
        v.s.clear();
    }
    return v;
}

int StoredSettings::getInt(std::string_view key, int def) {
    const Value* v = find(key, Type::Int);
    return v ? v->i : def;
}

float StoredSettings::getFloat(std::string_view key, float def) {
    const Value* v = find(key, Type::Float);
    return v ? v->f : def;
}

std::string StoredSettings::getString(std::string_view key, std::string_view def) {
    const Value* v = find(key, Type::String);
    return v ? v->s : std::string(def);
}

void StoredSettings::setInt(std::string_view key, int v) {
    // An unchanged value costs no I/O: the file already holds it.
    if (const Value* old = find(key, Type::Int); old && old->i == v) return;
    slot(key, Type::Int).i = v;
}

void StoredSettings::setFloat(std::string_view key, float v) {
    if (const Value* old = find(key, Type::Float); old && sameBits(old->f, v)) return;
    slot(key, Type::Float).f = v;
}

void StoredSettings::setString(std::string_view key, std::string_view v) {
    if (const Value* old = find(key, Type::String); old && old->s == v) return;
    slot(key, Type::String).s.assign(v);
}

bool StoredSettings::hasKey(std::string_view key) const {
    return map_.find(key) != map_.end();
}

std::vector<StoredSettings::Entry> StoredSettings::entries() const {
    std::vector<Entry> out;
    out.reserve(map_.size());
    for (const auto& [k, v] : map_) out.push_back({k, v.type, v.i, v.f, v.s});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

// --- commit ---

void StoredSettings::commit() {
    if (pending_.empty()) return;
    if (file_.empty()) {
        for (auto* p : pending_) p->second.pending = false;
        pending_.clear();
        return;
    }
    if (!db_) {
        if (++commitsSinceOpenTry_ < kReopenEvery) return;
        commitsSinceOpenTry_ = 0;
        if (!tryOpen()) return;
    }
    std::string why;
    if (!writePending(why)) {
        saveFailed("Settings: could not save to " + file_.string() + " (" + why +
                   "); the changes are kept in memory and saving will be retried.");
        return;
    }
    for (auto* p : pending_) p->second.pending = false;
    pending_.clear();
    saveWorks();
}

bool StoredSettings::writePending(std::string& why) {
    auto step = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) why = sqlite3_errstr(rc);
        return rc == SQLITE_DONE;
    };
    bool ok = step(begin_);
    for (size_t n = 0; ok && n < pending_.size(); ++n) {
        const std::string& key = pending_[n]->first;
        const Value& v = pending_[n]->second;
        // SQLite stores NaN as NULL, which the table refuses; keeping it out of the file
        // keeps every other change saveable.
        if (v.type == Type::Float && std::isnan(v.f)) continue;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, typeName(v.type), -1, SQLITE_STATIC);
        switch (v.type) {
            case Type::Int:
                sqlite3_bind_int(upsert_, 3, v.i);
                break;
            case Type::Float:
                sqlite3_bind_double(upsert_, 3, v.f);
                break;
            case Type::String:
                sqlite3_bind_text(upsert_, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                break;
        }
        ok = step(upsert_);
    }
    ok = ok && step(end_);
    if (!ok && !sqlite3_get_autocommit(db_)) step(rollback_);
    return ok;
}

void StoredSettings::saveFailed(const std::string& message) {
    if (failing_) return;
    failing_ = true;
    Log::write(message);
}

void StoredSettings::saveWorks() {
    if (!failing_) return;
    failing_ = false;
    Log::write("Settings: saving to " + file_.string() + " works again.");
}

// --- opening the file ---

bool StoredSettings::tryOpen() {
    std::string why;
    OpenResult r = openAndValidate(why);
    if (r == OpenResult::Broken) {
        closeDb();
        if (!setAside(why)) return false;
        r = openAndValidate(why);
    }
    if (r == OpenResult::Opened) {
        // Even a file we cannot write gives the game its progress to play on with.
        if (!loaded_) loadRows();
        if (prepareForUse(why)) return true;
    }
    closeDb();
    saveFailed("Settings: cannot open " + file_.string() + " (" + why +
               "); progress is kept in memory and saving will be retried.");
    return false;
}

StoredSettings::OpenResult StoredSettings::openAndValidate(std::string& why) {
    std::error_code ec;
    auto size = fs::file_size(file_, ec);
    if (!ec && size > 0) {
        // A file that does not even start like a database is never handed to SQLite.
        static const char kMagic[16] = "SQLite format 3";  // with its terminating NUL: 16 bytes
        char head[16] = {};
        std::FILE* f = std::fopen(file_.c_str(), "rb");
        if (!f) {
            why = std::strerror(errno);
            return OpenResult::Failed;
        }
        size_t got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (got != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) {
            why = "not an SQLite database";
            return OpenResult::Broken;
        }
    }

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto failure = [&](int code) {
        why = sqlite3_errstr(code);
        return isDamage(code) ? OpenResult::Broken : OpenResult::Failed;
    };
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_step(st);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return failure(rc);
    if (check != "ok") {
        why = "integrity check failed: " + check;
        return OpenResult::Broken;
    }

    std::vector<std::string> tables;
    rc = sqlite3_prepare_v2(db_,
                            "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                            "'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                            -1, &st, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failure(rc);
    if (tables.empty()) return OpenResult::Opened;  // a new or empty database: the table is created next
    if (tables != std::vector<std::string>{"settings"}) {
        why = "a database with other tables";
        return OpenResult::Broken;
    }

    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        if (columns.back() == "key") keyIsPrimary = sqlite3_column_int(st, 5) == 1;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failure(rc);
    if (columns != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        why = "the settings table has other columns";
        return OpenResult::Broken;
    }
    return OpenResult::Opened;
}

bool StoredSettings::prepareForUse(std::string& why) {
    auto exec = [&](const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
        return rc == SQLITE_OK;
    };
    // SQLite quietly opens a file it may not write read-only; such a connection would never save,
    // so it counts as not open and is tried again later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return false;
    }
    std::string mode;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (mode != "wal") {
        why = "cannot switch to write-ahead logging: " + std::string(sqlite3_errmsg(db_));
        return false;
    }
    // Per row, the CHECK's IN list builds two temporary tables (and the statement journal a temporary
    // file): most of a commit's time. Our writes only ever use the three type names, so this
    // connection skips the check, which still guards the file against other writers, and keeps
    // temporary data in memory.
    if (!exec("PRAGMA synchronous=FULL") || !exec("PRAGMA ignore_check_constraints=ON") ||
        !exec("PRAGMA temp_store=MEMORY") ||
        !exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL "
              "CHECK (type IN ('int','float','string')), value NOT NULL)"))
        return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
        return rc == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", &begin_) &&
           prepare(
               "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert_) &&
           prepare("COMMIT", &end_) && prepare("ROLLBACK", &rollback_);
}

void StoredSettings::loadRows() {
    sqlite3_stmt* st = nullptr;
    // A database without the table yet has nothing to load.
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
        return;
    int skipped = 0;
    std::string firstSkipped;
    auto text = [st](int col) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Storage classes first: reading a column as text converts it.
        const int keyType = sqlite3_column_type(st, 0), valueType = sqlite3_column_type(st, 2);
        std::string key = text(0);
        const std::string type = text(1);
        Value v;
        bool ok = false;
        if (keyType != SQLITE_TEXT) {
            // not a key the game could ask for
        } else if (type == "int" && valueType == SQLITE_INTEGER) {
            sqlite3_int64 x = sqlite3_column_int64(st, 2);
            ok = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
            v.type = Type::Int;
            v.i = ok ? static_cast<int>(x) : 0;
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // Shell users write 5 for 5.0; an integer is a fine float.
            double x = sqlite3_column_double(st, 2);
            ok = !std::isfinite(x) || std::fabs(x) <= FLT_MAX;
            v.type = Type::Float;
            v.f = ok ? static_cast<float>(x) : 0.0f;
        } else if (type == "string" && valueType == SQLITE_TEXT) {
            ok = true;
            v.type = Type::String;
            v.s = text(2);
        }
        if (!ok) {
            if (skipped++ == 0) firstSkipped = key;
            continue;
        }
        // Values written while the file could not be opened are newer than the file's.
        map_.try_emplace(std::move(key), std::move(v));
    }
    sqlite3_finalize(st);
    loaded_ = true;
    if (skipped > 0)
        Log::write("Settings: " + std::to_string(skipped) + " row(s) in " + file_.string() + " (first: '" +
                   firstSkipped +
                   "') hold a value that does not match their type; they read as defaults and stay in "
                   "the file until the game writes them.");
}

bool StoredSettings::setAside(const std::string& why) {
    const std::string from = file_.string();
    const std::string base = from + ".broken-" + utcStamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        bool taken = fs::exists(to, ec);
        for (const char* c : kCompanions) taken = taken || fs::exists(to + c, ec);
        if (taken) continue;
        // Companions first: a log left behind must never be replayed into the fresh file.
        for (const char* c : kCompanions) {
            if (!fs::exists(from + c, ec)) continue;
            if (int err = renameNoReplace(from + c, to + c)) {
                saveFailed("Settings: " + from + " could not be read (" + why +
                           ") and cannot be moved aside (" + std::strerror(err) +
                           "); progress is kept in memory and saving will be retried.");
                return false;
            }
        }
        int err = renameNoReplace(from, to);
        if (err == EEXIST) continue;
        if (err) {
            saveFailed("Settings: " + from + " could not be read (" + why + ") and cannot be moved aside (" +
                       std::strerror(err) + "); progress is kept in memory and saving will be retried.");
            return false;
        }
        setAsideName_ = to;
        Log::write("Settings: " + from + " could not be read (" + why + "); it was moved aside to " + to +
                   " and the game starts with fresh settings.");
        return true;
    }
    saveFailed("Settings: " + from + " could not be read (" + why +
               ") and no free name was found to move it aside; progress is kept in memory.");
    return false;
}

void StoredSettings::closeDb() {
    for (sqlite3_stmt** st : {&begin_, &upsert_, &end_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace sr

// The store: values in memory, saved to the SQLite file once a frame.
// Sections: helpers (file names, the player's reasons) - reads and writes (memory only) - the
// ledger (its rows in memory, loaded and written with the frame's transaction) - commit (the
// frame's transaction, the room the file takes, folding the log when the disk is full) - opening
// the file (checks, WAL, statements) - damaged and foreign files (rebuild, set aside).
#include "engine/store/StoredSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/FileSync.h"
#include "engine/store/SaveFileCheck.h"
#include "engine/store/SaveRescue.h"
#include "engine/store/SaveRow.h"
#include "engine/store/StrictVfs.h"

namespace sr {
namespace fs = std::filesystem;
using Verdict = SaveFileCheck::Verdict;

namespace {

StoredSettings* g_current = nullptr;

// The write-ahead log is folded into the file every this many pages, and cut back to this size
// when it starts over: on a nearly full disk a log that grows to SQLite's default 1000 pages
// would use up any space that comes back within a few dozen frames.
constexpr int kLogPages = 100;
constexpr int kLogBytesKept = kLogPages * 4096;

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
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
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
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Systems or file systems without RENAME_NOREPLACE: we hold the data-directory lock, so
    // check-then-rename is safe.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool present(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames and new files last through a power cut only once their directory is synced.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// SQLite keeps the write-ahead log and its index beside the file; they belong to it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Why progress is not being saved, in the player's words.
std::string playerReason(int code, const fs::path& file) {
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the save file " + file.string();
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            if (::access(dir.c_str(), W_OK | X_OK) != 0)
                return "the folder " + dir.string() + " cannot be written";
            return "the save file " + file.string() + " cannot be written";
        case SQLITE_IOERR:
            return "the disk reports an error";
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return "the save file " + file.string() + " is damaged and could not be set aside";
        default:
            return std::string("the save file cannot be used (") + sqlite3_errstr(code) + ")";
    }
}

// errno values from our own file operations, as SQLite codes for playerReason.
int codeOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return SQLITE_FULL;
        case EACCES:
        case EPERM:
        case EROFS:
            return SQLITE_READONLY;
        default:
            return SQLITE_CANTOPEN;
    }
}

}  // namespace

std::unique_ptr<StoredSettings> StoredSettings::inMemory() {
    return std::unique_ptr<StoredSettings>(new StoredSettings({}));
}

std::unique_ptr<StoredSettings> StoredSettings::openFile(const fs::path& dbFile) {
    std::unique_ptr<StoredSettings> s(new StoredSettings(dbFile));
    s->tryOpen();
    return s;
}

std::unique_ptr<StoredSettings> StoredSettings::unsaved(const std::string& reason) {
    std::unique_ptr<StoredSettings> s(new StoredSettings({}));
    s->writable_ = false;
    s->failing_ = true;
    s->problem_ = reason;
    s->tell(
        "Progress is not being saved: " + reason + ". You can play on; nothing will be kept after you quit.",
        true);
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

// --- the ledger ---

const StoredSettings::LedgerRow& StoredSettings::appendLedger(LedgerRow row) {
    row.id = ledger_.empty() ? std::max<std::int64_t>(savedLedgerId_, 0) + 1 : ledger_.back().id + 1;
    ledger_.push_back(std::move(row));
    return ledger_.back();
}

void StoredSettings::foldLedger(std::size_t count, std::vector<LedgerRow> folded) {
    count = std::min(count, ledger_.size());
    if (count == 0) return;
    foldedThrough_ = std::max(foldedThrough_, ledger_[count - 1].id);
    ledger_.erase(ledger_.begin(), ledger_.begin() + static_cast<std::ptrdiff_t>(count));
    ledger_.insert(ledger_.begin(), std::make_move_iterator(folded.begin()), std::make_move_iterator(folded.end()));
}

size_t StoredSettings::ledgerPendingCount() const {
    size_t n = 0;
    for (auto it = ledger_.rbegin(); it != ledger_.rend() && it->id > savedLedgerId_; ++it) ++n;
    return n + (foldedThrough_ > 0 ? 1 : 0);
}

void StoredSettings::ledgerSaved() {
    if (!ledger_.empty()) savedLedgerId_ = std::max(savedLedgerId_, ledger_.back().id);
    foldedThrough_ = 0;
}

void StoredSettings::loadLedger() {
    sqlite3_stmt* st = nullptr;
    // An older save has no ledger yet; it gets one when the file is prepared for use.
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, day, kind, amount, balance, ramp, vehicle, price, cost, count, at FROM ledger "
                           "ORDER BY id",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    std::vector<LedgerRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* kind = sqlite3_column_text(st, 2);
        LedgerRow r;
        r.id = sqlite3_column_int64(st, 0);
        r.day = sqlite3_column_int64(st, 1);
        r.kind = kind ? reinterpret_cast<const char*>(kind) : "";
        r.amount = sqlite3_column_int64(st, 3);
        r.balance = sqlite3_column_int64(st, 4);
        r.ramp = sqlite3_column_int(st, 5);
        r.vehicle = sqlite3_column_int(st, 6);
        r.price = sqlite3_column_int64(st, 7);
        r.cost = sqlite3_column_int64(st, 8);
        r.count = sqlite3_column_int64(st, 9);
        r.at = sqlite3_column_double(st, 10);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    if (rows.empty()) return;
    savedLedgerId_ = rows.back().id;
    // Rows booked while the file could not be opened follow the file's, renumbered after them.
    for (LedgerRow& r : ledger_) {
        r.id = rows.back().id + 1;
        rows.push_back(std::move(r));
    }
    ledger_ = std::move(rows);
}

bool StoredSettings::writeLedger(const std::function<bool(sqlite3_stmt*)>& step) {
    auto insert = [&](const LedgerRow& r) {
        sqlite3_stmt* st = ledgerInsert_;
        sqlite3_bind_int64(st, 1, r.id);
        sqlite3_bind_int64(st, 2, r.day);
        sqlite3_bind_text(st, 3, r.kind.data(), static_cast<int>(r.kind.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 4, r.amount);
        sqlite3_bind_int64(st, 5, r.balance);
        sqlite3_bind_int(st, 6, r.ramp);
        sqlite3_bind_int(st, 7, r.vehicle);
        sqlite3_bind_int64(st, 8, r.price);
        sqlite3_bind_int64(st, 9, r.cost);
        sqlite3_bind_int64(st, 10, r.count);
        sqlite3_bind_double(st, 11, std::isfinite(r.at) ? r.at : 0.0);
        return step(st);
    };
    bool ok = true;
    if (foldedThrough_ > 0) {
        sqlite3_bind_int64(ledgerDelete_, 1, foldedThrough_);
        ok = step(ledgerDelete_);
        for (size_t n = 0; ok && n < ledger_.size() && ledger_[n].id <= foldedThrough_; ++n) ok = insert(ledger_[n]);
    }
    auto it = std::lower_bound(ledger_.begin(), ledger_.end(), std::max(savedLedgerId_, foldedThrough_) + 1,
                               [](const LedgerRow& r, std::int64_t id) { return r.id < id; });
    for (; ok && it != ledger_.end(); ++it) ok = insert(*it);
    return ok;
}

// --- commit ---

void StoredSettings::commit() {
    if (!hasPending()) return;
    if (file_.empty()) {
        if (!writable_) return;  // nothing is ever written, so nothing stops being pending
        for (auto* p : pending_) p->second.pending = false;
        pending_.clear();
        ledgerSaved();
        return;
    }
    if (!db_) {
        if (++commitsSinceOpenTry_ < kReopenEvery) return;
        commitsSinceOpenTry_ = 0;
        if (!tryOpen()) return;
    }
    std::string why;
    int code = 0;
    if (!writeFreeingTheLog(why, code)) {
        saveFailed("Settings: could not save to " + file_.string() + " (" + why +
                       "); the changes are kept in memory and saving will be retried.",
                   why, code);
        return;
    }
    for (auto* p : pending_) p->second.pending = false;
    pending_.clear();
    ledgerSaved();
    FileSync::written();
    saveWorks();
}

bool StoredSettings::saveNow() {
    if (!hasPending()) return true;
    if (!file_.empty() && !db_) {
        commitsSinceOpenTry_ = 0;
        if (!tryOpen()) return false;
    }
    commit();
    return !hasPending();
}

bool StoredSettings::writeFreeingTheLog(std::string& why, int& code) {
    if (writePending(why, code)) return true;
    if ((code & 0xff) != SQLITE_FULL) return false;
    // The log may be what fills the disk: fold it into the file and cut it to nothing, so the
    // retry writes into space the log gave back.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return writePending(why, code);
}

bool StoredSettings::writePending(std::string& why, int& code) {
    auto step = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            why = sqlite3_errstr(rc);
            code = rc;
        }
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
    // The ledger's rows go in the same transaction as the balance they book.
    ok = ok && writeLedger(step);
    ok = ok && reserveFile(why, code) && step(end_);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        // The failure above is what counts; the rollback's own result changes nothing.
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return ok;
}

bool StoredSettings::reserveFile(std::string& why, int& code) {
    // The log's pages are folded into the file later. If the file had to grow then, a disk the
    // log has filled would refuse it, and the log could never be folded and cut: so the file
    // takes the room its pages need now, before the log is written (the commit's own pages are
    // counted: this runs inside its transaction). A fresh save is one page with all of it in
    // the log, which is just when that matters.
    // Asked every time: a fold cuts the file back to the pages in use, and a rolled-back
    // commit's room goes with it. When the file is large enough this is one fstat.
    sqlite3_int64 pages = 0;
    if (sqlite3_step(pageCount_) == SQLITE_ROW) pages = sqlite3_column_int64(pageCount_, 0);
    sqlite3_reset(pageCount_);
    sqlite3_int64 bytes = pages * pageSize_;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_SIZE_HINT, &bytes) != SQLITE_OK) {
        why = sqlite3_errstr(SQLITE_FULL);
        code = SQLITE_FULL;
        return false;
    }
    return true;
}

void StoredSettings::tell(std::string text, bool lasting) {
    ++notice_.serial;
    notice_.text = std::move(text);
    notice_.lasting = lasting;
}

void StoredSettings::saveFailed(const std::string& message, const std::string& why, int code) {
    problem_ = why;
    if (failing_) return;
    failing_ = true;
    Log::write(message);
    tell("Progress is not being saved: " + playerReason(code, file_) +
             ". The game keeps your progress and saves it as soon as it can.",
         true);
}

void StoredSettings::saveWorks() {
    problem_.clear();
    if (!failing_) return;
    failing_ = false;
    Log::write("Settings: saving to " + file_.string() + " works again.");
    tell("Progress is being saved again.", false);
}

// --- opening the file ---

bool StoredSettings::tryOpen() {
    std::string why;
    int code = 0;
    OpenResult r = openAndValidate(why, code);
    if (r == OpenResult::Damaged || r == OpenResult::NotOurs) {
        closeDb();
        if (!(r == OpenResult::Damaged ? rescue(why) : setAside(why))) return false;
        r = openAndValidate(why, code);
        // The file just made is not what it should be: leave it for a later try, never set it aside in a
        // loop.
        if (r == OpenResult::Damaged || r == OpenResult::NotOurs) r = OpenResult::Failed;
    }
    if (r == OpenResult::Opened) {
        // Even a file we cannot write gives the game its progress to play on with.
        if (!loaded_) loadRows();
        if (prepareForUse(why, code)) return true;
    }
    closeDb();
    if (!loaded_) loadReadOnly();
    saveFailed("Settings: cannot open " + file_.string() + " (" + why +
                   "); progress is kept in memory and saving will be retried.",
               why, code);
    return false;
}

StoredSettings::OpenResult StoredSettings::openAndValidate(std::string& why, int& code) {
    const SaveFileCheck::Result file = SaveFileCheck::examineFile(file_);
    switch (file.verdict) {
        case Verdict::NotOurs:
            why = file.why;
            return OpenResult::NotOurs;
        case Verdict::Damaged:
            why = file.why;
            return OpenResult::Damaged;
        case Verdict::Failed:
            why = file.why;
            code = file.code;
            return OpenResult::Failed;
        case Verdict::Blank:
        case Verdict::Usable:
            break;
    }
    if (!present(file_.string())) {
        // Made here rather than by SQLite, which would make it readable by everyone; the log and
        // its index take the file's permissions.
        int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            why = "cannot create it: " + std::string(std::strerror(errno));
            code = codeOfErrno(errno);
            return OpenResult::Failed;
        }
        ::fchmod(fd, 0600);
        ::close(fd);
    }

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, StrictVfs::name());
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        code = rc;
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not fold a write-ahead log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    const SaveFileCheck::Result db = SaveFileCheck::examineDatabase(db_, file_);
    why = db.why;
    switch (db.verdict) {
        case Verdict::Usable:
        case Verdict::Blank:
            return OpenResult::Opened;
        case Verdict::Damaged:
            return OpenResult::Damaged;
        case Verdict::NotOurs:
            return OpenResult::NotOurs;
        case Verdict::Failed:
            break;
    }
    code = db.code;
    return OpenResult::Failed;
}

bool StoredSettings::prepareForUse(std::string& why, int& code) {
    auto exec = [&](const char* sql) {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            code = rc;
        }
        return rc == SQLITE_OK;
    };
    // SQLite quietly opens a file it may not write read-only; such a connection would never save,
    // so it counts as not open and is tried again later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        code = SQLITE_READONLY;
        return false;
    }
    // A new save takes 1 KB pages (an older one keeps its own: a page's size is set when the file
    // is made). A frame's commit writes every page it changed whole, in the log, and syncs it:
    // most frames change a row or two, and with a 4 KB page a second row in another table (a
    // sale's ledger row) doubled the bytes each such frame writes and syncs.
    if (!exec("PRAGMA page_size=1024")) return false;
    std::string mode;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (mode != "wal") {
        why = "cannot switch to write-ahead logging: " + std::string(sqlite3_errmsg(db_));
        code = sqlite3_extended_errcode(db_);
        return false;
    }
    // Per row, the CHECK's IN list builds two temporary tables (and the statement journal a temporary
    // file): most of a commit's time. Our writes only ever use the three type names, so this
    // connection skips the check, which still guards the file against other writers, and keeps
    // temporary data in memory.
    const std::string logLimits = "PRAGMA wal_autocheckpoint=" + std::to_string(kLogPages) +
                                  "; PRAGMA journal_size_limit=" + std::to_string(kLogBytesKept);
    if (!exec("PRAGMA synchronous=FULL") || !exec("PRAGMA ignore_check_constraints=ON") ||
        !exec("PRAGMA temp_store=MEMORY") || !exec(logLimits.c_str()) ||
        !exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT NOT NULL "
              "CHECK (type IN ('int','float','string')), value NOT NULL)") ||
        !exec(SaveFileCheck::ledgerTableSql()))
        return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            code = rc;
        }
        return rc == SQLITE_OK;
    };
    // Without a chunk size SQLite takes the size hint in reserveFile as a hint only; with one,
    // it allocates the file's blocks up to it. A page is the chunk: a larger one would ask for
    // more room than the file needs, which a nearly full disk may not have.
    if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize_ = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    int chunk = static_cast<int>(pageSize_);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    return prepare("PRAGMA page_count", &pageCount_) && prepare("BEGIN IMMEDIATE", &begin_) &&
           prepare(
               "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
               &upsert_) &&
           prepare("COMMIT", &end_) && prepare("ROLLBACK", &rollback_) &&
           prepare("INSERT OR REPLACE INTO ledger(id, day, kind, amount, balance, ramp, vehicle, price, cost, count, at) "
                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                   &ledgerInsert_) &&
           prepare("DELETE FROM ledger WHERE id <= ?1", &ledgerDelete_);
}

void StoredSettings::loadReadOnly() {
    // A save in a folder that may not be written cannot get the log index SQLite wants beside
    // it, so SQLite will not read it in the usual way. Without a log left by a crash the file
    // itself is complete and can be read as it lies.
    std::error_code ec;
    const auto size = fs::file_size(file_, ec);
    if (ec || size == 0) return;
    const auto logSize = fs::file_size(file_.string() + "-wal", ec);
    if (!ec && logSize > 0) return;
    std::string uri = "file:";
    for (unsigned char c : file_.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, StrictVfs::name()) ==
            SQLITE_OK &&
        SaveFileCheck::examineDatabase(db_, file_).verdict == Verdict::Usable)
        loadRows();
    closeDb();
}

void StoredSettings::loadRows() {
    sqlite3_stmt* st = nullptr;
    // A database without the table yet has nothing to load.
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
        return;
    int skipped = 0;
    std::string firstSkipped;
    while (sqlite3_step(st) == SQLITE_ROW) loadRow(SaveRow::read(st), skipped, firstSkipped);
    sqlite3_finalize(st);
    loadLedger();
    loaded_ = true;
    logSkipped(skipped, firstSkipped);
}

void StoredSettings::loadRow(const SaveRow& row, int& skipped, std::string& firstSkipped) {
    const std::string& type =
        row.type.storage == SQLITE_TEXT || row.type.storage == SQLITE_BLOB ? row.type.bytes : std::string();
    const int valueType = row.value.storage;
    Value v;
    bool ok = false;
    if (row.key.storage != SQLITE_TEXT) {
        // not a key the game could ask for
    } else if (type == "int" && valueType == SQLITE_INTEGER) {
        const std::int64_t x = row.value.i;
        ok = x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
        v.type = Type::Int;
        v.i = ok ? static_cast<int>(x) : 0;
    } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        // Shell users write 5 for 5.0; an integer is a fine float.
        const double x = valueType == SQLITE_FLOAT ? row.value.d : static_cast<double>(row.value.i);
        ok = !std::isfinite(x) || std::fabs(x) <= FLT_MAX;
        v.type = Type::Float;
        v.f = ok ? static_cast<float>(x) : 0.0f;
    } else if (type == "string" && valueType == SQLITE_TEXT) {
        ok = true;
        v.type = Type::String;
        v.s = row.value.bytes;
    }
    if (!ok) {
        if (skipped++ == 0) firstSkipped = row.key.storage == SQLITE_TEXT ? row.key.bytes : std::string();
        return;
    }
    // Values written while the file could not be opened are newer than the file's.
    map_.try_emplace(row.key.bytes, std::move(v));
}

void StoredSettings::logSkipped(int skipped, const std::string& firstSkipped) {
    if (skipped > 0)
        Log::write("Settings: " + std::to_string(skipped) + " row(s) in " + file_.string() + " (first: '" +
                   firstSkipped +
                   "') hold a value that does not match their type; they read as defaults and stay in "
                   "the file until the game writes them.");
}

// --- damaged and foreign files ---

std::string StoredSettings::freeAsideName(const std::string& base) const {
    for (int n = 0; n < 1000; ++n) {
        const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = present(to);
        for (const char* c : kCompanions) taken = taken || present(to + c);
        if (!taken) return to;
    }
    return {};
}

bool StoredSettings::rescue(const std::string& damage) {
    const std::string from = file_.string();
    SaveRescue rows;
    std::string why;
    if (!rows.read(file_, why)) return setAside(damage + "; " + why);
    // The player plays on with this progress whatever happens to the files below.
    if (!loaded_) {
        int skipped = 0;
        std::string firstSkipped;
        for (const SaveRow& row : rows.rows()) loadRow(row, skipped, firstSkipped);
        loaded_ = true;
        logSkipped(skipped, firstSkipped);
    }
    auto cannot = [&](const std::string& what, int code) {
        saveFailed("Settings: " + from + " is damaged (" + damage + ") and " + what +
                       "; progress is kept in memory and saving will be retried.",
                   what, code);
        return false;
    };
    const fs::path temp = from + ".rebuilding";
    int code = 0;
    if (!rows.write(temp, why, code)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return cannot("cannot be rebuilt (" + why + ")", code);
    }

    const std::string aside = freeAsideName(from + ".broken-" + utcStamp());
    if (aside.empty()) return cannot("no free name was found to move it aside", SQLITE_CANTOPEN);
    // The original stays whole under the new name (a second name for it where the file system
    // allows, so it is never missing). Its log and index go along before the new file takes the
    // name: a log left behind would be replayed into the new file.
    bool linked = ::link(from.c_str(), aside.c_str()) == 0;
    int err = linked ? 0 : renameNoReplace(from, aside);
    std::vector<const char*> moved;
    for (const char* c : kCompanions) {
        if (err) break;
        if (!present(from + c)) continue;
        err = renameNoReplace(from + c, aside + c);
        if (!err) moved.push_back(c);
    }
    if (!err && std::rename(temp.c_str(), from.c_str()) != 0) err = errno;
    if (err) {
        // Put everything back as it was; the next try starts over.
        for (const char* c : moved) renameNoReplace(aside + c, from + c);
        if (linked)
            ::unlink(aside.c_str());
        else
            renameNoReplace(aside, from);
        std::error_code ec;
        fs::remove(temp, ec);
        return cannot("cannot be moved aside (" + std::string(std::strerror(err)) + ")", codeOfErrno(err));
    }
    syncDirectory(file_.parent_path());
    setAsideName_ = aside;
    repaired_ = true;
    Log::write("Settings: " + from + " was damaged (" + damage + "); its " +
               std::to_string(rows.rows().size()) +
               " row(s) were rebuilt into a new file and the original was moved aside to " + aside + ".");
    if (rows.refused() > 0)
        Log::write("Settings: " + std::to_string(rows.refused()) +
                   " row(s) break the table's own rules and are kept only in " + aside + ".");
    const std::string kept = fs::path(aside).filename().string();
    if (!rows.lost().empty()) {
        Log::write("Settings: " + std::to_string(rows.lost().size()) + " row(s) could not be read, the first '" +
                   rows.lost().front() + "'; they read as their defaults and are kept only in " + aside + ".");
        tell("Your save was damaged and has been repaired, all but " + std::to_string(rows.lost().size()) +
                 " value(s) that could not be read. The damaged file was kept as " + kept + ".",
             false);
        return true;
    }
    tell("Your save was damaged and has been repaired: your progress is kept. The damaged file was kept as " + kept +
             ".",
         false);
    return true;
}

bool StoredSettings::setAside(const std::string& why) {
    const std::string from = file_.string();
    const std::string base = from + ".broken-" + utcStamp();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string to = freeAsideName(base);
        if (to.empty()) break;
        // Companions first: a log left behind must never be replayed into the fresh file.
        int err = 0;
        std::vector<const char*> moved;
        for (const char* c : kCompanions) {
            if (!present(from + c)) continue;
            if ((err = renameNoReplace(from + c, to + c)) != 0) break;
            moved.push_back(c);
        }
        if (!err) err = renameNoReplace(from, to);
        if (err) {
            for (const char* c : moved) renameNoReplace(to + c, from + c);  // they stay with their file
        }
        if (err == EEXIST) continue;  // taken in the meantime
        if (err) {
            saveFailed("Settings: " + from + " could not be read (" + why + ") and cannot be moved aside (" +
                           std::strerror(err) + "); progress is kept in memory and saving will be retried.",
                       std::strerror(err), codeOfErrno(err));
            return false;
        }
        syncDirectory(file_.parent_path());
        setAsideName_ = to;
        Log::write("Settings: " + from + " could not be read (" + why + "); it was moved aside to " + to +
                   " and the game starts with fresh settings.");
        tell("Your save could not be read. It was kept as " + fs::path(to).filename().string() +
                 ", and the game starts from the beginning.",
             false);
        return true;
    }
    saveFailed("Settings: " + from + " could not be read (" + why +
                   ") and no free name was found to move it aside; progress is kept in memory.",
               "no free name to move it aside", SQLITE_CANTOPEN);
    return false;
}

void StoredSettings::closeDb() {
    for (sqlite3_stmt** st : {&pageCount_, &begin_, &upsert_, &end_, &rollback_, &ledgerInsert_, &ledgerDelete_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace sr

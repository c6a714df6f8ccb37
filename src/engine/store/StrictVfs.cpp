#include "engine/store/StrictVfs.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace sr {
namespace {

// A commit's frames on their way to the write-ahead log. SQLite writes each frame as two writes
// (its 24-byte header, then the page), each a system call, and a commit has a frame for every
// page it changed. They are gathered here and written with one call when the commit's last frame
// is complete, so each page more costs a copy rather than two calls. Writes
// keep their order: a write elsewhere in the log, and any other use of the log's file, writes
// what is gathered first. Nothing is held past the commit frame, so the log's index never names
// a frame that is not in the file.
struct LogWrites {
    static constexpr int kFrameHeader = 24;
    // SQLite's own file layer writes at most 128 KB less a byte per call (it masks the length).
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kLargestWrite = 64 * 1024;  // SQLite's largest page
    std::vector<unsigned char> bytes;  // room for kMaxBytes + kLargestWrite is taken at open
    sqlite3_int64 at = 0;
    bool commitFrame = false;  // the last write was the header of a commit's last frame
};

// The file below is allocated on its own: the default layer may change between opens (tests put a
// fault-injecting one in front), and with it the size of its file object.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
    LogWrites* log;  // only for a write-ahead log
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const sqlite3_io_methods* m(sqlite3_file* f) {
    return real(f)->pMethods;
}

// Writes what is gathered. A failed write is reported once, to the call that made it; its
// bytes are dropped, as SQLite drops a transaction whose write failed.
int flush(sqlite3_file* f) {
    LogWrites* log = reinterpret_cast<File*>(f)->log;
    if (!log || log->bytes.empty()) return SQLITE_OK;
    const int rc = m(f)->xWrite(real(f), log->bytes.data(), static_cast<int>(log->bytes.size()), log->at);
    log->bytes.clear();
    log->commitFrame = false;
    return rc;
}

int xClose(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    int rc = flush(f);
    delete file->log;
    file->log = nullptr;
    const int closed = m(f)->xClose(real(f));
    if (rc == SQLITE_OK) rc = closed;
    sqlite3_free(real(f));
    file->real = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    if (int rc = flush(f)) return rc;
    int rc = m(f)->xRead(real(f), b, n, o);
    if (rc != SQLITE_IOERR_SHORT_READ || !reinterpret_cast<File*>(f)->mainDb) return rc;
    // A read from the end on is how SQLite looks at a new, empty file; one that starts inside the
    // file and runs out is a page cut short.
    sqlite3_int64 size = 0;
    if (m(f)->xFileSize(real(f), &size) == SQLITE_OK && o < size) return SQLITE_CORRUPT;
    return rc;
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    LogWrites* log = reinterpret_cast<File*>(f)->log;
    if (!log || n <= 0 || static_cast<std::size_t>(n) > LogWrites::kLargestWrite) {
        if (int rc = flush(f)) return rc;
        return m(f)->xWrite(real(f), b, n, o);
    }
    if (!log->bytes.empty() &&
        (o != log->at + static_cast<sqlite3_int64>(log->bytes.size()) || log->bytes.size() + n > LogWrites::kMaxBytes))
        if (int rc = flush(f)) return rc;
    if (log->bytes.empty()) log->at = o;
    const auto* p = static_cast<const unsigned char*>(b);
    log->bytes.insert(log->bytes.end(), p, p + n);
    // The page after a commit frame's header ends the commit.
    if (log->commitFrame) return flush(f);
    // A frame header's second word is the database's size in pages after a commit, 0 otherwise.
    log->commitFrame = n == LogWrites::kFrameHeader && (p[4] | p[5] | p[6] | p[7]) != 0;
    return SQLITE_OK;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    if (int rc = flush(f)) return rc;
    return m(f)->xTruncate(real(f), s);
}
int xSync(sqlite3_file* f, int fl) {
    if (int rc = flush(f)) return rc;
    return m(f)->xSync(real(f), fl);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    if (int rc = flush(f)) return rc;
    return m(f)->xFileSize(real(f), s);
}
int xLock(sqlite3_file* f, int l) {
    if (int rc = flush(f)) return rc;
    return m(f)->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    if (int rc = flush(f)) return rc;
    return m(f)->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* r) {
    return m(f)->xCheckReservedLock(real(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
    if (int rc = flush(f)) return rc;
    return m(f)->xFileControl(real(f), op, a);
}
int xSectorSize(sqlite3_file* f) {
    return m(f)->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return m(f)->xDeviceCharacteristics(real(f));
}
// The log's index belongs to the database file, whose handle gathers nothing; the log's own
// handle flushes anyway, should SQLite ever ask it.
int xShmMap(sqlite3_file* f, int pg, int sz, int e, void volatile** p) {
    if (int rc = flush(f)) return rc;
    return m(f)->iVersion >= 2 ? m(f)->xShmMap(real(f), pg, sz, e, p) : SQLITE_IOERR_SHMMAP;
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) {
    if (int rc = flush(f)) return rc;
    return m(f)->iVersion >= 2 ? m(f)->xShmLock(real(f), o, n, fl) : SQLITE_IOERR_SHMLOCK;
}
void xShmBarrier(sqlite3_file* f) {
    flush(f);
    if (m(f)->iVersion >= 2) m(f)->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int d) {
    if (int rc = flush(f)) return rc;
    return m(f)->iVersion >= 2 ? m(f)->xShmUnmap(real(f), d) : SQLITE_OK;
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    if (int rc = flush(f)) return rc;
    if (m(f)->iVersion >= 3) return m(f)->xFetch(real(f), o, n, p);
    *p = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return m(f)->iVersion >= 3 ? m(f)->xUnfetch(real(f), o, p) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

sqlite3_vfs* self();

// The default layer, which this one never is: should the default be unregistered while this
// layer is next in SQLite's list, the one after it takes its place.
sqlite3_vfs* below() {
    sqlite3_vfs* d = sqlite3_vfs_find(nullptr);
    if (d != self()) return d;
    if (d->pNext) sqlite3_vfs_register(d->pNext, 1);
    return sqlite3_vfs_find(nullptr);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f->log = nullptr;
    sqlite3_vfs* r = below();
    f->real = static_cast<sqlite3_file*>(sqlite3_malloc(r->szOsFile));
    if (!f->real) return SQLITE_NOMEM;
    f->real->pMethods = nullptr;
    int rc = r->xOpen(r, name, f->real, flags, outFlags);
    if (!f->real->pMethods) {
        // Nothing to close: SQLite will not call xClose on a file without methods.
        sqlite3_free(f->real);
        f->real = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    // Without room to gather, the log is written as SQLite writes it.
    if (flags & SQLITE_OPEN_WAL) {
        try {
            auto log = std::make_unique<LogWrites>();
            log->bytes.reserve(LogWrites::kMaxBytes + LogWrites::kLargestWrite);
            f->log = log.release();
        } catch (const std::bad_alloc&) {
            f->log = nullptr;
        }
    }
    f->base.pMethods = &kMethods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* n, int d) {
    // The layer below gets its own sqlite3_vfs as first argument, not this one, since its methods
    // may depend on their own data.
    return below()->xDelete(below(), n, d);
}
int xAccess(sqlite3_vfs*, const char* n, int fl, int* r) {
    return below()->xAccess(below(), n, fl, r);
}
int xFullPathname(sqlite3_vfs*, const char* n, int sz, char* out) {
    return below()->xFullPathname(below(), n, sz, out);
}
void* xDlOpen(sqlite3_vfs*, const char* n) {
    return below()->xDlOpen(below(), n);
}
void xDlError(sqlite3_vfs*, int n, char* m) {
    below()->xDlError(below(), n, m);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) {
    return below()->xDlSym(below(), h, s);
}
void xDlClose(sqlite3_vfs*, void* h) {
    below()->xDlClose(below(), h);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return below()->xRandomness(below(), n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return below()->xSleep(below(), us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
    return below()->xCurrentTime(below(), t);
}
int xGetLastError(sqlite3_vfs*, int n, char* m) {
    return below()->xGetLastError ? below()->xGetLastError(below(), n, m) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    sqlite3_vfs* r = below();
    if (r->iVersion >= 2 && r->xCurrentTimeInt64) return r->xCurrentTimeInt64(r, t);
    double d = 0;
    // The fallback turns Julian days into milliseconds: 2440587.5 days times 86400000 is
    // 210866760000000.
    int rc = r->xCurrentTime(r, &d);
    *t = static_cast<sqlite3_int64>(d * 86400000.0);
    return rc;
}

sqlite3_vfs g_vfs{};

sqlite3_vfs* self() {
    return &g_vfs;
}

}  // namespace

const char* StrictVfs::name() {
    static std::once_flag once;
    // SQLite keeps the pointer it is given, hence the static g_vfs, filled completely before it is
    // registered.
    std::call_once(once, [] {
        sqlite3_vfs& vfs = g_vfs;
        sqlite3_vfs* r = below();
        // Version 2 adds xCurrentTimeInt64; the system-call members of version 3 stay unset.
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(File));
        vfs.mxPathname = r->mxPathname;
        vfs.zName = "showroom-strict";
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xDlOpen = xDlOpen;
        vfs.xDlError = xDlError;
        vfs.xDlSym = xDlSym;
        vfs.xDlClose = xDlClose;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
    });
    return g_vfs.zName;
}

}  // namespace sr

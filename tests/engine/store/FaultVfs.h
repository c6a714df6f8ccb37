#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace sr::test {

// Default SQLite file layer that forwards to the real one and can fail writes or opens on demand,
// or play a small disk. It makes disk-full and cannot-open failures happen inside SQLite itself,
// also for root, whom file permissions do not stop, and on machines where no small file system
// can be mounted.
class FaultVfs {
public:
    static inline bool failWrites = false;
    static inline bool failOpens = false;
    static inline bool readOnlyOpens = false;  // the database file opens, but only for reading
    static inline long calls = 0;              // every file operation, to see that nothing touched the disk
    // A disk of this many bytes holding the files in diskDir: a write that would make them use
    // more fails with SQLITE_FULL, as the real layer does on ENOSPC. Negative: no limit.
    static inline long long diskBytes = -1;
    static inline std::filesystem::path diskDir;

    FaultVfs() {
        real_ = sqlite3_vfs_find("unix");
        vfs_ = *real_;
        vfs_.zName = "showroom-fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &open;
        failWrites = failOpens = readOnlyOpens = false;
        diskBytes = -1;
        diskDir.clear();
        calls = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);  // the real layer is the default again, whatever else is listed
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Bytes the files in diskDir use now.
    static long long used() {
        long long total = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(diskDir, ec))
            if (e.is_regular_file(ec)) total += static_cast<long long>(e.file_size(ec));
        return total;
    }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        int chunk;  // the chunk size SQLite set, which its size hints round up to
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->base.pMethods = nullptr;
        f->chunk = 0;
        ++calls;
        if (failOpens) return SQLITE_CANTOPEN;
        if (readOnlyOpens && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        auto* r = static_cast<sqlite3_vfs*>(vfs->pAppData);
        int rc = r->xOpen(r, name, f->real, flags, outFlags);
        if (f->real->pMethods) f->base.pMethods = &kMethods;
        return rc;
    }

    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        ++calls;
        if (failWrites) return SQLITE_FULL;
        if (diskBytes >= 0) {
            sqlite3_int64 size = 0;
            m(f)->xFileSize(real(f), &size);
            if (o + n > size && used() + (o + n - size) > diskBytes) return SQLITE_FULL;
        }
        return m(f)->xWrite(real(f), b, n, o);
    }

    // A size hint with a chunk size set allocates the file's blocks up to the hint: on the small
    // disk that needs room like a write does.
    static int fileControl(sqlite3_file* f, int op, void* a) {
        ++calls;
        auto* file = reinterpret_cast<File*>(f);
        if (op == SQLITE_FCNTL_CHUNK_SIZE) file->chunk = *static_cast<int*>(a);
        if (op == SQLITE_FCNTL_SIZE_HINT && file->chunk > 0) {
            const sqlite3_int64 chunk = file->chunk;
            const sqlite3_int64 want = (*static_cast<sqlite3_int64*>(a) + chunk - 1) / chunk * chunk;
            sqlite3_int64 size = 0;
            m(f)->xFileSize(real(f), &size);
            if (want > size && (failWrites || (diskBytes >= 0 && used() + (want - size) > diskBytes)))
                return SQLITE_FULL;
        }
        return m(f)->xFileControl(real(f), op, a);
    }

    static inline const sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return ++calls, m(f)->xClose(real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return ++calls, m(f)->xRead(real(f), b, n, o);
        },
        &write,
        [](sqlite3_file* f, sqlite3_int64 s) { return ++calls, m(f)->xTruncate(real(f), s); },
        [](sqlite3_file* f, int fl) { return ++calls, m(f)->xSync(real(f), fl); },
        [](sqlite3_file* f, sqlite3_int64* s) { return ++calls, m(f)->xFileSize(real(f), s); },
        [](sqlite3_file* f, int l) { return ++calls, m(f)->xLock(real(f), l); },
        [](sqlite3_file* f, int l) { return ++calls, m(f)->xUnlock(real(f), l); },
        [](sqlite3_file* f, int* r) { return ++calls, m(f)->xCheckReservedLock(real(f), r); },
        &fileControl,
        [](sqlite3_file* f) { return m(f)->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int pg, int sz, int e, void volatile** p) {
            return ++calls, m(f)->xShmMap(real(f), pg, sz, e, p);
        },
        [](sqlite3_file* f, int o, int n, int fl) { return ++calls, m(f)->xShmLock(real(f), o, n, fl); },
        [](sqlite3_file* f) { m(f)->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int d) { return ++calls, m(f)->xShmUnmap(real(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return ++calls, m(f)->xFetch(real(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return ++calls, m(f)->xUnfetch(real(f), o, p); },
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace sr::test

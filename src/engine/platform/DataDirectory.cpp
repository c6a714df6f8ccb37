#include "engine/platform/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sr {
namespace fs = std::filesystem;

namespace {

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    std::error_code ec;
    return fs::current_path(ec);  // no home at all: keep the files where the game was started
}

std::string errnoText(int err) {
    return std::strerror(err);
}

}  // namespace

fs::path DataDirectory::resolve(const std::string& dirOverride) {
    if (!dirOverride.empty()) return dirOverride;
    // Relative values are invalid by the XDG rules and are ignored like an unset variable.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "showroom";
    return homeDirectory() / ".local" / "share" / "showroom";
}

bool DataDirectory::ensure(const fs::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "no data directory given";
        return false;
    }
    fs::path cur;
    for (const fs::path& part : dir.lexically_normal()) {
        if (part.empty()) continue;  // the trailing separator of "a/b/"
        cur /= part;
        struct stat st {};
        if (::stat(cur.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = "cannot create data directory " + dir.string() + ": " + cur.string() +
                        " exists and is not a directory";
                return false;
            }
            continue;
        }
        if (errno != ENOENT || (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST)) {
            error = "cannot create data directory " + dir.string() + ": " + cur.string() + ": " +
                    errnoText(errno);
            return false;
        }
        // The umask may have taken bits away; what we create is the player's alone, and exactly so.
        ::chmod(cur.c_str(), 0700);
    }
    return true;
}

DataDirectory::~DataDirectory() {
    release();
}

void DataDirectory::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the flock
    fd_ = -1;
}

bool DataDirectory::lock(const fs::path& dir, std::string& error) {
    release();  // our own earlier lock would refuse us like another process's
    const fs::path lockFile = dir / "showroom.lock";
    // Close-on-exec: a program the game starts (a browser) must not keep the lock alive.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open lock file " + lockFile.string() + ": " + errnoText(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        std::string holder;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            int pid = n > 0 ? std::atoi(buf) : 0;
            if (pid > 0) holder = " (process " + std::to_string(pid) + ")";
        }
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = "Another Showroom" + holder + " is already running on the data directory " +
                    dir.string() + "; a second one would overwrite its progress.";
        else
            error = "cannot lock " + lockFile.string() + ": " + errnoText(err);
        return false;
    }
    // The holder's process id, only to name it in the refusal above.
    std::string pid = std::to_string(::getpid()) + "\n";
    bool written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    (void)written;  // informational only; the lock itself is what counts
    fd_ = fd;
    return true;
}

}  // namespace sr

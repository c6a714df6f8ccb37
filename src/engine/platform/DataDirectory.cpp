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
    // Closing the descriptors drops the flocks.
    for (int* fd : {&dirFd_, &fileFd_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool DataDirectory::lock(const fs::path& dir, std::string& error) {
    release();  // our own earlier lock would refuse us like another process's
    heldElsewhere_ = false;
    const fs::path lockFile = dir / "showroom.lock";
    // The directory is what is locked: a lock file can be deleted under a running game, and a
    // second game would lock a new file of the same name. The file stays, locked too, to name
    // the holder and to keep out a game that only knows the file. Close-on-exec: a program the
    // game starts (a browser) must not keep the locks alive.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int dirErr = errno;
    int fileFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    const int fileErr = errno;
    auto closeBoth = [&] {
        if (dirFd >= 0) ::close(dirFd);
        if (fileFd >= 0) ::close(fileFd);
    };
    if (dirFd < 0 && fileFd < 0) {
        // A directory that is not there, or that may be neither read nor written.
        error = "cannot open lock file " + lockFile.string() + ": " + errnoText(fileErr) +
                " (the directory: " + errnoText(dirErr) + ")";
        return false;
    }
    int err = 0;
    for (int fd : {dirFd, fileFd})
        if (fd >= 0 && !err && ::flock(fd, LOCK_EX | LOCK_NB) != 0) err = errno;
    if (err) {
        std::string holder;
        if (err == EWOULDBLOCK && fileFd >= 0) {
            char buf[32] = {};
            ssize_t n = ::pread(fileFd, buf, sizeof buf - 1, 0);
            int pid = n > 0 ? std::atoi(buf) : 0;
            if (pid > 0) holder = " (process " + std::to_string(pid) + ")";
        }
        closeBoth();
        heldElsewhere_ = err == EWOULDBLOCK;
        if (heldElsewhere_)
            error = "Another Showroom" + holder + " is already running on the data directory " +
                    dir.string() + "; a second one would overwrite its progress.";
        else
            error = "cannot lock the data directory " + dir.string() + ": " + errnoText(err);
        return false;
    }
    if (fileFd >= 0) {
        // The holder's process id, only to name it in the refusal above.
        std::string pid = std::to_string(::getpid()) + "\n";
        bool written = ::ftruncate(fileFd, 0) == 0 && ::pwrite(fileFd, pid.data(), pid.size(), 0) > 0;
        (void)written;  // informational only; the lock itself is what counts
    }
    dirFd_ = dirFd;
    fileFd_ = fileFd;
    return true;
}

}  // namespace sr

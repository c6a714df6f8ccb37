#pragma once
#include <filesystem>
#include <string>

namespace sr {

// Where the game keeps its files, and the guard that lets only one running game use them.
class DataDirectory {
public:
    // dirOverride comes from --data-dir (empty = none). Otherwise $XDG_DATA_HOME/showroom, where an
    // unset, empty or relative XDG_DATA_HOME means ~/.local/share ($HOME, else the password database).
    static std::filesystem::path resolve(const std::string& dirOverride);

    // Creates the directory and missing parents, each with mode 0700. False and a message on failure.
    static bool ensure(const std::filesystem::path& dir, std::string& error);

    DataDirectory() = default;
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;
    ~DataDirectory();

    // Exclusive lock on the directory itself (and on "<dir>/showroom.lock", which names the holder),
    // held until this object goes away. Refused (false and a one-line message) while another
    // process holds it, or when the directory cannot be locked at all. A second call first
    // releases the earlier lock.
    bool lock(const std::filesystem::path& dir, std::string& error);
    bool locked() const { return dirFd_ >= 0 || fileFd_ >= 0; }
    // After a refused lock(): true when another running game holds the directory, false when it
    // could not be locked for another reason (missing, no permission).
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    void release();
    int dirFd_ = -1;
    int fileFd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace sr

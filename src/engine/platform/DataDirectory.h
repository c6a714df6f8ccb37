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

    // Exclusive lock on "<dir>/showroom.lock", held until this object goes away. Refused (false and a
    // one-line message) while another process holds it. A second call first releases the earlier lock.
    bool lock(const std::filesystem::path& dir, std::string& error);
    bool locked() const { return fd_ >= 0; }

private:
    void release();
    int fd_ = -1;
};

}  // namespace sr

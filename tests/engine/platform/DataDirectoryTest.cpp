/*
 * Checks how the data directory is chosen, created and locked against a second game. Path choice
 * is driven through environment variables that are restored after each case. Creation and locking
 * work in a temporary root made per test. Where a second process is needed, inChild forks one,
 * runs a lock attempt there and brings back an exit code and a message through a pipe.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "support/ObeyPermissions.h"

namespace sr {
namespace {
namespace fs = std::filesystem;

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may stop being valid
        // when the variable is changed below. An empty old_ means the variable was not set, which
        // the destructor restores as unset and not as an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryResolve, FollowsOverrideThenXdgThenHome) {
    const std::string pwHome = getpwuid(getuid())->pw_dir;
    struct Case {
        const char* what;
        std::string override_;
        std::optional<std::string> xdg, home;
        std::string want;
    };
    // An override is used as it stands, even when relative, with no showroom appended. A relative
    // XDG_DATA_HOME is ignored instead: "data" with HOME "/h" gives /h/.local/share/showroom.
    const Case cases[] = {
        {"--data-dir wins", "/srv/play", "/x/data", "/h", "/srv/play"},
        {"--data-dir may be relative", "saves", std::nullopt, "/h", "saves"},
        {"absolute XDG_DATA_HOME", "", "/x/data", "/h", "/x/data/showroom"},
        {"XDG_DATA_HOME unset", "", std::nullopt, "/h", "/h/.local/share/showroom"},
        {"XDG_DATA_HOME empty", "", "", "/h", "/h/.local/share/showroom"},
        {"XDG_DATA_HOME relative", "", "data", "/h", "/h/.local/share/showroom"},
        {"HOME unset: the password database", "", std::nullopt, std::nullopt,
         pwHome + "/.local/share/showroom"},
        {"HOME empty: the password database", "", std::nullopt, "", pwHome + "/.local/share/showroom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both guards live for one pass of the loop, so a case starts from the real environment
        // and not from its predecessor's.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::resolve(c.override_), fs::path(c.want));
    }
}

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/sr-datadir-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array
        // and not a string literal.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
    }
    void TearDown() override { fs::remove_all(root); }

    static unsigned mode(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        // The mask drops the file type but keeps the setuid, setgid and sticky bits, so a
        // comparison with 0700 also fails if one of those is set.
        return st.st_mode & 07777;
    }

    // Runs `body` in a child process and returns its exit code; the child's message comes back in `out`.
    template <class F>
    static int inChild(F body, std::string& out) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string msg;
            int rc = body(msg);
            ssize_t n = write(fds[1], msg.data(), msg.size());
            // _exit runs no destructors or exit handlers, so the child neither tears down its copy
            // of a lock the parent holds nor continues as a second test run. Code 99 marks a
            // message that was not written whole.
            _exit(n == static_cast<ssize_t>(msg.size()) ? rc : 99);
        }
        // The parent must drop its own write end, or the read loop below would never see end of
        // file.
        close(fds[1]);
        out.clear();
        char buf[512];
        // Reading comes before waitpid: a child blocked on a full pipe could not exit, and both
        // processes would wait forever.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
};

TEST_F(DataDirectoryTest, EnsureCreatesMissingDirectoriesPrivate) {
    fs::create_directory(root / "existing");
    fs::permissions(root / "existing", fs::perms(0755));
    const fs::path dir = root / "existing" / "a" / "b" / "showroom";
    const mode_t oldMask = umask(0);  // what we create must be 0700 whatever the umask
    std::string error;
    // The trailing slash gives the path an empty last component, which ensure has to cope with.
    const bool ok = DataDirectory::ensure(dir.string() + "/", error);
    // Restored before the assertion, which could leave the test early and keep the open mask for
    // later tests.
    umask(oldMask);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(mode(root / "existing"), 0755u) << "a directory that was there is left alone";
    for (const fs::path& p : {root / "existing" / "a", root / "existing" / "a" / "b", dir})
        EXPECT_EQ(mode(p), 0700u) << p;
    EXPECT_TRUE(DataDirectory::ensure(dir, error)) << "an existing directory is fine";
}

TEST_F(DataDirectoryTest, EnsureFailsWithAMessageWhenAFileIsInTheWay) {
    std::ofstream(root / "file") << "x";
    std::string error;
    EXPECT_FALSE(DataDirectory::ensure(root / "file" / "showroom", error));
    EXPECT_NE(error.find((root / "file").string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
}

TEST_F(DataDirectoryTest, SecondProcessIsRefusedWhileTheLockIsHeld) {
    // d is destroyed on return, so a lock the child obtains is given up again. Exit code 0 means
    // locked and 1 means refused.
    auto tryLock = [this](std::string& msg) {
        DataDirectory d;
        return d.lock(root, msg) ? 0 : 1;
    };
    std::string msg;
    {
        DataDirectory first;
        std::string error;
        ASSERT_TRUE(first.lock(root, error)) << error;
        EXPECT_TRUE(fs::exists(root / "showroom.lock"));

        // The child is a fork of the holder and inherits its open descriptors, yet a DataDirectory
        // of its own must still be refused.
        ASSERT_EQ(inChild(tryLock, msg), 1);
        EXPECT_NE(msg.find("Another Showroom"), std::string::npos) << msg;
        EXPECT_NE(msg.find("already running"), std::string::npos) << msg;
        EXPECT_NE(msg.find(root.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("overwrite its progress"), std::string::npos) << msg;
        EXPECT_NE(msg.find(std::to_string(getpid())), std::string::npos) << "names the holder: " << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line";
    }
    // Released with its owner: the next game may start.
    EXPECT_EQ(inChild(tryLock, msg), 0) << msg;
}

// The lock file is only a name: deleting it under a running game must not let a second one in.
TEST_F(DataDirectoryTest, LockHoldsWhenItsLockFileIsDeleted) {
    // Code 1 is kept for a lock held by someone else and 2 for other failures, so an unrelated
    // error cannot pass as a refusal.
    auto tryLock = [this](std::string& msg) {
        DataDirectory d;
        bool ok = d.lock(root, msg);
        return ok ? 0 : d.heldElsewhere() ? 1 : 2;
    };
    std::string msg;
    {
        DataDirectory first;
        std::string error;
        ASSERT_TRUE(first.lock(root, error)) << error;
        // A showroom.lock created afterwards would be a different file, so a lock resting on that
        // file alone would be granted to the child.
        fs::remove(root / "showroom.lock");
        EXPECT_EQ(inChild(tryLock, msg), 1) << msg;
        EXPECT_NE(msg.find("already running"), std::string::npos) << msg;
    }
    EXPECT_EQ(inChild(tryLock, msg), 0) << msg;
}

// A data directory the player may read but not write is still locked, so the game can play on
// from memory without a second one writing the same save later.
TEST_F(DataDirectoryTest, ReadOnlyDirectoryIsLockedWithoutItsLockFile) {
    fs::permissions(root, fs::perms(0555));
    auto lockReadOnly = [this](std::string& msg) {
        // This runs in the child, so whatever the call changes about the process ends with it.
        // Code 77 tells the parent to skip.
        if (!test::obeyFilePermissions()) return 77;
        DataDirectory d;
        if (!d.lock(root, msg)) return d.heldElsewhere() ? 1 : 2;
        DataDirectory second;
        std::string refusal;
        // The conditional covers the whole "or": the result is 3 if the second lock succeeds or
        // fails for another reason, and 0 only if it is refused as held. Two objects in one
        // process must therefore exclude each other too.
        return second.lock(root, refusal) || !second.heldElsewhere() ? 3 : 0;
    };
    std::string msg;
    const int rc = inChild(lockReadOnly, msg);
    // Write permission returns before the skip or a failure can end the test, since TearDown has
    // to delete the directory.
    fs::permissions(root, fs::perms(0700));
    if (rc == 77) GTEST_SKIP() << "file permissions cannot be made to apply to this process";
    EXPECT_EQ(rc, 0) << msg;
    EXPECT_FALSE(fs::exists(root / "showroom.lock"));
}

TEST_F(DataDirectoryTest, LockInAMissingDirectoryFailsWithAMessage) {
    DataDirectory d;
    std::string error;
    // lock does not create the directory itself; the error has to name the lock file it could not
    // use.
    EXPECT_FALSE(d.lock(root / "missing", error));
    EXPECT_FALSE(d.locked());
    EXPECT_NE(error.find("showroom.lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace sr

/*
 * Starts the showroom binary as a child process with posix_spawn and gathers its exit status and
 * output for the tests. runShowroom and signalShowroom both go through runWith and differ only in
 * the callback that runs between the spawn and the final wait, while startShowroom returns without
 * waiting and leaves the child to its caller. Output goes to files, so a child that prints a lot
 * cannot block on a full pipe. Those files sit in one directory per test process, emptied at each
 * run, so runWith calls in one process must not overlap.
 */
#include "support/RunShowroom.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>

extern char** environ;

namespace sr::test {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

// This process's environment with the changes applied, as "NAME=value" strings.
std::vector<std::string> environmentWith(const EnvChanges& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        // Every changed name is dropped here, so a variable that is set again appears once: with
        // FOO changed to new, "FOO=old" is skipped and "FOO=new" is appended below; with nullopt
        // it just stays out.
        for (auto& [n, v] : changes) changed = changed || n == name;
        if (!changed) out.push_back(entry);
    }
    for (auto& [n, v] : changes)
        if (v) out.push_back(n + "=" + *v);
    return out;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. The
// closing null ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& fa, const EnvChanges& env) {
    std::vector<std::string> all{SHOWROOM_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environmentWith(env);
    auto argv = pointers(all);
    auto envp = pointers(envStrings);
    pid_t pid = -1;
    // Failure comes back as the return value and may leave pid unspecified, hence the reset to -1
    // that callers test for.
    if (posix_spawn(&pid, SHOWROOM_BINARY, &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    return pid;
}
}  // namespace

std::vector<std::string> playScriptsIn(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".play") out.push_back(e.path().string());
    // Directory iteration has no defined order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string freshDir(const std::string& name) {
    // The process id keeps test programs running in parallel apart; reusing a name within one
    // process wipes the earlier directory.
    auto dir = std::filesystem::temp_directory_path() / ("showroom-test-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

EnvChanges drawingChildEnv() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options are separated by colons and a later one wins, so "detect_leaks=1" becomes
    // "detect_leaks=1:detect_leaks=0", which turns the check off.
    return {{"ASAN_OPTIONS", asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0"}};
}

namespace {

// Runs the program with its output into files; between start and end, `between` gets the
// process id and returns the wait status if it has waited itself.
RunResult runWith(const std::vector<std::string>& args, const EnvChanges& env,
                  const std::function<std::optional<int>(pid_t)>& between) {
    std::string base = freshDir("run-io");
    std::string outPath = base + "/out", errPath = base + "/err";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    RunResult r;
    pid_t pid = spawn(args, fa, env);
    if (pid > 0) {
        // A child can be reaped only once, so a callback that has waited must return the status.
        std::optional<int> st = between(pid);
        if (!st) {
            int w = 0;
            waitpid(pid, &w, 0);
            st = w;
        }
        r.status = WIFEXITED(*st) ? WEXITSTATUS(*st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

}  // namespace

RunResult runShowroom(const std::vector<std::string>& args, const EnvChanges& env) {
    return runWith(args, env, [](pid_t) { return std::nullopt; });
}

RunResult signalShowroom(const std::vector<std::string>& args, const EnvChanges& env, const std::string& readyFile,
                         int signal) {
    return runWith(args, env, [&](pid_t pid) -> std::optional<int> {
        int st = 0;
        // 6000 polls of 10 ms make the 60 s. A readyFile left from an earlier run would end this
        // wait at once.
        for (int i = 0; i < 6000 && !std::filesystem::exists(readyFile); ++i) {
            if (waitpid(pid, &st, WNOHANG) == pid) return st;  // ended before it was ready
            usleep(10000);
        }
        kill(pid, signal);
        for (int i = 0; i < 6000; ++i) {
            if (waitpid(pid, &st, WNOHANG) == pid) return st;
            usleep(10000);
        }
        // SIGKILL cannot be caught, so the blocking wait after it ends.
        kill(pid, SIGKILL);
        waitpid(pid, &st, 0);
        return st;
    });
}

int startShowroom(const std::vector<std::string>& args, const std::string& errFile) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.empty() ? "/dev/null" : errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = spawn(args, fa, {});
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

}  // namespace sr::test

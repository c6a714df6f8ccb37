/*
 * Starts the showroom binary with posix_spawn, either waiting for it and collecting its output or
 * leaving it in the background. Both ways share one spawn helper, which puts the program path
 * before the arguments and builds the child's environment. Output travels through files rather
 * than pipes, so a child that prints a lot cannot block while the parent waits.
 */
#include "support/RunShowroom.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
        // Every variable named in the changes is left out of the copy, and those with a value are
        // appended afterwards. A variable paired with nullopt therefore disappears, and a replaced
        // one does not appear twice.
        for (auto& [n, v] : changes) changed = changed || n == name;
        if (!changed) out.push_back(entry);
    }
    for (auto& [n, v] : changes)
        if (v) out.push_back(n + "=" + *v);
    return out;
}

// The pointers borrow from the strings, so the vector passed in must outlive the result and stay
// unmodified. The closing null is the end marker that argv and envp require.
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
    // posix_spawn returns an error number instead of setting errno, and pid is unspecified after a
    // failure, so it is put back to -1 for the callers to test.
    if (posix_spawn(&pid, SHOWROOM_BINARY, &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    return pid;
}
}  // namespace

std::string freshDir(const std::string& name) {
    // The process id keeps test programs running at the same time apart. Within one process the
    // same name gives the same directory, and asking again wipes it.
    auto dir = std::filesystem::temp_directory_path() / ("showroom-test-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

EnvChanges drawingChildEnv() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options are joined with colons, so "verbosity=1" becomes "verbosity=1:detect_leaks=0";
    // coming last, the leak setting overrides an earlier one.
    return {{"ASAN_OPTIONS", asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0"}};
}

RunResult runShowroom(const std::vector<std::string>& args, const EnvChanges& env) {
    // Each call reuses and empties this directory, so the output has to be read into the result
    // before the next run starts.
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
        int st = 0;
        waitpid(pid, &st, 0);
        // A child ended by a signal has no exit status and is reported as -1, the same as one that
        // could not be started.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

// Nothing here waits for the child, so the caller must reap it; -1 means it did not start.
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

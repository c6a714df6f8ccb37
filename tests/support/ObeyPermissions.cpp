/*
 * Strips the capabilities that bypass file permissions from the calling process, then confirms by
 * reading the kernel's state back. The run helper does this in a forked child just before it
 * executes the program, so the test process keeps its own privileges. The child reports success
 * through a flag file, because its memory is not shared with the parent.
 */
#include "support/ObeyPermissions.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace sr::test {
namespace {

constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

}  // namespace

bool obeyFilePermissions() {
    // Out of the bounding set, or root gets them back when it starts a program.
    for (int cap : kOverrides) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface splits the 64 capability bits over two 32-bit words, hence the
    // index cap / 32 and the bit cap % 32. CAP_DAC_OVERRIDE is 1, so it is bit 1 of word 0.
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : kOverrides)
        for (__u32* set : {&data[cap / 32].effective, &data[cap / 32].permitted, &data[cap / 32].inheritable})
            *set &= ~(1u << (cap % 32));
    // The result is not tested here; the second capget decides, so a process that never had the
    // capabilities passes too.
    syscall(SYS_capset, &header, data);
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : kOverrides) {
        if (data[cap / 32].effective & (1u << (cap % 32))) return false;
        // For root, an exec refills the permitted set from the bounding set, so a capability left
        // there would return in the started program.
        if (geteuid() == 0 && prctl(PR_CAPBSET_READ, cap, 0, 0, 0) == 1) return false;
    }
    return true;
}

RunResult runShowroomObeyingPermissions(const std::vector<std::string>& args, bool& obeyed) {
    const std::string base = freshDir("obeying-io");
    const std::string outPath = base + "/out", errPath = base + "/err", flagPath = base + "/obeyed";
    std::vector<std::string> all{SHOWROOM_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    RunResult r;
    pid_t pid = fork();
    if (pid == 0) {
        if (obeyFilePermissions()) std::ofstream(flagPath) << "1";
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(SHOWROOM_BINARY, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream flushing
        // inherited from the test process.
        _exit(127);
    }
    int st = 0;
    if (pid > 0) waitpid(pid, &st, 0);
    r.status = pid > 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    obeyed = std::ifstream(flagPath).good();
    return r;
}

}  // namespace sr::test

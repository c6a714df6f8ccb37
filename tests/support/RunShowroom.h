#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sr::test {

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// Changes to the environment of one run: a value sets the variable, nullopt removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// For a child that draws: Mesa's libraries keep a few allocations to the end of the process,
// which the sanitizers' leak check would report as ours. Adds to any ASAN_OPTIONS already set.
EnvChanges drawingChildEnv();

// Runs the built showroom program with these arguments (no shell) and waits for it.
RunResult runShowroom(const std::vector<std::string>& args, const EnvChanges& env = {});

// Starts it in the background, its stderr into errFile (discarded when empty) and the rest
// discarded; returns its process id.
int startShowroom(const std::vector<std::string>& args, const std::string& errFile = "");

// Starts it, waits until readyFile exists (at most 60 s), sends it the signal and waits for it to
// end (at most 60 s more, then it is killed and the status is -1).
RunResult signalShowroom(const std::vector<std::string>& args, const EnvChanges& env, const std::string& readyFile,
                         int signal);

// The play scripts (*.play) of a directory, sorted by name.
std::vector<std::string> playScriptsIn(const std::string& dir);

// A fresh empty directory under the build tree's temp area.
std::string freshDir(const std::string& name);

// A file's whole content ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace sr::test

#pragma once
#include <string>
#include <vector>

namespace sr::test {

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

// Runs the built showroom program with these arguments (no shell) and waits for it.
RunResult runShowroom(const std::vector<std::string>& args);

// Starts it in the background with its output discarded; returns its process id.
int startShowroom(const std::vector<std::string>& args);

// A fresh empty directory under the build tree's temp area.
std::string freshDir(const std::string& name);

// A file's whole content ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace sr::test

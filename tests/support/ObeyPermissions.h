#pragma once
#include <string>
#include <vector>

#include "support/RunShowroom.h"

namespace sr::test {

// Makes this process subject to file permission bits even when it runs as root, as a player's
// game is: drops the capabilities that let root read and write past them, for the programs it
// starts too. False when the bits still do not apply (the capabilities cannot be dropped here);
// a test then has nothing to show and skips.
bool obeyFilePermissions();

// runShowroom in a child process that obeys file permissions. `obeyed` tells whether it did.
RunResult runShowroomObeyingPermissions(const std::vector<std::string>& args, bool& obeyed);

}  // namespace sr::test

#include "headless/Program.h"

namespace sr::app {
int runProgram(int, char**) { return 0; }
}  // namespace sr::app

#pragma once

namespace sr::app {

// The `showroom` program: parses the command line and runs the desktop or headless front end.
int runProgram(int argc, char** argv);

}  // namespace sr::app

#pragma once
#include <string>
#include <vector>

#include "script/ScriptWorld.h"

namespace sr::app {

// Runs a play script between frames: one command a line, '#' starts a comment.
class ScriptRunner {
public:
    enum class Status { Running, Finished, Failed };

    // Checks every line (ScriptFile reads the file); on a bad line returns false with the error line.
    bool loadText(const std::string& text, const std::string& name, std::string& error);

    // Runs commands until one needs frames to pass. Call once per frame, after the frame.
    Status tick(ScriptWorld& world, double realNow);
    const std::string& failure() const { return failure_; }
    bool quitRequested() const { return quit_; }

private:
    struct Command {
        int line;
        std::string verb;
        std::vector<std::string> args;  // whitespace-separated words after the verb
        std::string rest;                // the text after the verb, as written
    };
    static bool parseLine(const std::string& raw, int line, Command& out, std::string& error);
    std::string restAfter(const Command& c, std::size_t words) const;
    Status fail(const Command& c, const std::string& expected, const std::string& got);

    std::string name_ = "script";
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    double waitUntil_ = -1;
    bool walking_ = false;
    bool facing_ = false;
    bool padding_ = false;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace sr::app

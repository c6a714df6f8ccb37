#pragma once
#include <string>
#include <vector>

#include "engine/store/StoredSettings.h"

namespace sr::app {

// A play script as its file holds it, with the header comments that prepare its run:
//   # args: --scene GamePlay                   options, taken before the command line's
//   # stored: KEY int|float|string VALUE       a setting the save holds when the game starts
class ScriptFile {
public:
    // Reads the file. False with a one-line reason for an empty path, a directory or a file that
    // cannot be read. A UTF-8 byte-order mark at the start is dropped.
    bool load(const std::string& path, std::string& error);
    // Reads the header comments of the loaded text. False with
    // "script:LINE: expected …, got …" for a header line that cannot be used.
    bool readHeaders(std::string& error);

    // Whether a line holds a command: a file of blank and comment lines would pass, testing nothing.
    bool hasCommand() const;

    const std::string& path() const { return path_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& args() const { return args_; }
    // The options of each "# args:" line with its line number, for a message that names it.
    struct ArgsLine {
        int line = 0;
        std::vector<std::string> args;
    };
    const std::vector<ArgsLine>& argLines() const { return argLines_; }
    const std::vector<StoredSettings::Entry>& stored() const { return stored_; }

    // Writes the stored lines into the store, in file order (a repeated key keeps the last).
    void seed(StoredSettings& store) const;

private:
    std::string path_;
    std::string text_;
    std::vector<std::string> args_;
    std::vector<ArgsLine> argLines_;
    std::vector<StoredSettings::Entry> stored_;
};

}  // namespace sr::app

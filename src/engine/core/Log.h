#pragma once
#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// One sink for every diagnostic line: stderr, an optional log file, and an in-memory copy
// that tests and the state dump read. Lines are plain text without levels. The copy keeps the
// last kKeptLines lines, so a long windowed run does not grow without end; the file keeps all.
class Log {
public:
    static constexpr std::size_t kKeptLines = 10000;

    struct Line {
        double realtime;
        std::string text;
    };

    // A warning or an error: every sink gets it.
    static void write(std::string_view line);
    // Chatter (the ads adapter's progress, ...): the file and the in-memory copy get it, stderr
    // only when verbose, so a player's terminal shows what needs attention.
    static void info(std::string_view line);

    // Sinks. stderr is on by default; tests usually turn it off and read lines().
    static void setStderr(bool on);
    static void setVerbose(bool on);
    static bool openFile(const std::string& path);  // appends; false when it cannot be opened
    static void closeFile();

    // Oldest first.
    static const std::deque<Line>& lines();
    static bool contains(std::string_view fragment);
    static void clear();

    // The clock that stamps lines (the engine's real time once an engine runs).
    static void setClock(std::function<double()> clock);
};

}  // namespace sr

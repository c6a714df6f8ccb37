/*
 * Keeps one process-wide logging state and sends each line through put, which write and info
 * share. A line is stamped and stored in memory first, then goes to stderr if allowed, and last to
 * the file if one is open.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sr {
namespace {
struct LogState {
    bool toStderr = true;
    bool verbose = false;
    std::FILE* file = nullptr;
    std::deque<Log::Line> lines;
    std::function<double()> clock;
};
// Built on first use, so a line logged during another source file's static initialisation finds it
// ready.
LogState& state() {
    static LogState s;
    return s;
}

void put(std::string_view line, bool toTerminal) {
    auto& s = state();
    double t = s.clock ? s.clock() : 0.0;
    if (s.lines.size() >= Log::kKeptLines) s.lines.pop_front();
    s.lines.push_back({t, std::string(line)});
    if (s.toStderr && toTerminal) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed after each line, so the lines already written survive if the process ends
        // abruptly.
        std::fflush(s.file);
    }
}
}  // namespace

void Log::write(std::string_view line) { put(line, true); }
void Log::info(std::string_view line) { put(line, state().verbose); }

void Log::setStderr(bool on) { state().toStderr = on; }
void Log::setVerbose(bool on) { state().verbose = on; }

bool Log::openFile(const std::string& path) {
    closeFile();
    // Private like the save, whatever the umask: it names the player's folders and files.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    state().file = ::fdopen(fd, "a");
    // When fdopen fails the descriptor still belongs to this function, so it is closed here.
    if (!state().file) ::close(fd);
    return state().file != nullptr;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

const std::deque<Log::Line>& Log::lines() { return state().lines; }

// Searches just the lines still kept: one pushed out by newer lines or cleared is not found.
bool Log::contains(std::string_view fragment) {
    for (const auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() { state().lines.clear(); }

void Log::setClock(std::function<double()> clock) { state().clock = std::move(clock); }

}  // namespace sr

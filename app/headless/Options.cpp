/*
 * Turns the command line into ProgramOptions in one pass from left to right, checking each value
 * as it is read. The first bad argument ends the pass with nullopt and a message in error;
 * otherwise the filled options come back and runProgram acts on them. When an option is repeated,
 * the later one wins. Reading continues after --help and --version, so a mistake behind them is
 * still reported.
 */
#include "headless/Options.h"

#include <charconv>
#include <cmath>

namespace sr::app {
namespace {

// The whole string must be a number: for "1.5x" strtod stops at the x, so end is not at the
// terminator and the text is refused. strtod also accepts "inf" and "nan" and turns 1e999 into
// infinity, which isfinite rejects. out may be overwritten even when the result is false.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Accepts decimal digits only. "12x" fails because from_chars stops before the x, and
// 18446744073709551616, one more than 64 bits hold, fails with an error code. The empty check also
// catches a missing side in "x720" or "1280x".
bool parseUint(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The defaults named here are plain text, so a changed default in ProgramOptions has to be changed
// here as well.
std::string usageText() {
    return "Usage: showroom [options]\n"
           "\n"
           "Runs the Showroom game in a window, or headless for tests and play scripts.\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep the save and the log in DIR\n"
           "                         (default $XDG_DATA_HOME/showroom or ~/.local/share/showroom)\n"
           "  --headless             run without a window, in fixed 1/60 s frames\n"
           "  --scene NAME           start in scene NAME (default MainMenu)\n"
           "  --script FILE          run a play script (docs/PLAY-SCRIPTS.md)\n"
           "  --seconds N            length of a headless run without a script\n"
           "  --seed N               seed of every random draw (default 1)\n"
           "  --stats                at exit print frames, frame-time percentiles and peak memory\n"
           "  --dev                  development build: debug panels\n"
           "  --ad-latency SECONDS   simulated ad network load time (default 1)\n"
           "  --ad-fill P            simulated ad network fill rate, 0 to 1 (default 1)\n"
           "  --network none|local|carrier   override the network reachability\n"
           "  --fullscreen           desktop: fullscreen window\n"
           "  --windowed             desktop: window (default)\n"
           "  --resolution WxH       desktop: window size (default 1280x720)\n";
}

std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. In "--seconds --dev" the value is "--dev", which then fails as a
        // number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            // Records that the command line chose the window, which the value of fullscreen alone
            // cannot show: --windowed sets it to false as well.
            o.windowGiven = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
            o.windowGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (o.scene.empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // A negative length is refused because runProgram reads seconds below 0 as no length
            // given.
            if (!parseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds expects a number of seconds, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseUint(v, o.seed)) {
                error = "--seed expects a whole number, got '" + v + "'";
                return std::nullopt;
            }
            // Tells an explicit "--seed 1" from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--ad-latency") {
            if (!value(v)) return std::nullopt;
            if (!parseDouble(v, o.adLatency) || o.adLatency < 0) {
                error = "--ad-latency expects seconds (0 or more), got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--ad-fill") {
            if (!value(v)) return std::nullopt;
            if (!parseDouble(v, o.adFill) || o.adFill < 0 || o.adFill > 1) {
                error = "--ad-fill expects a probability from 0 to 1, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--network") {
            if (!value(v)) return std::nullopt;
            if (v != "none" && v != "local" && v != "carrier") {
                error = "--network expects none, local or carrier, got '" + v + "'";
                return std::nullopt;
            }
            o.network = v;
        } else if (a == "--resolution") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            std::uint64_t w = 0, h = 0;
            // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves
            // "720x2", which parseUint refuses. The order matters, since the substrings are taken
            // only once an x is found and the limits are compared only once both numbers are read.
            // The range is checked on the 64-bit values, so the casts to int below cannot
            // overflow.
            if (x == std::string::npos || !parseUint(v.substr(0, x), w) || !parseUint(v.substr(x + 1), h) ||
                w < 320 || h < 240 || w > 16384 || h > 16384) {
                error = "--resolution expects WIDTHxHEIGHT such as 1280x720 (at least 320x240), got '" + v + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.windowGiven = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace sr::app

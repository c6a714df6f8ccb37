/*
 * Turns the command line into ProgramOptions, or into one line saying what is wrong with it.
 * parseOptions() goes through the words from left to right, splits off a value attached with "=",
 * and lets the matching branch fetch, check and store its value. The first mistake ends the parse.
 * Rules between two options are checked after the loop, so their order on the command line does
 * not matter.
 */
#include "shell/Options.h"

#include <charconv>
#include <cmath>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/FloatText.h"
#include "engine/platform/Application.h"

namespace sr::app {
namespace {

// Window limits in pixels; kMaxSide holds for width and height alike and keeps both well inside an
// int.
constexpr std::uint64_t kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;

// Plain decimal only: strtod would also take "0x10", " 5" or "inf".
bool parseDouble(const std::string& s, double& out) {
    // `out` keeps its earlier value when the text is not a number.
    const auto v = FloatText::parseDouble(s);
    if (v) out = *v;
    return v.has_value();
}

// The whole text must be digits that fit 64 bits. "12px" is refused, yet `out` then already holds
// 12, so a caller must not use it after false.
bool parseUint(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// Literal text throughout: a new option, default or limit has to be entered here by hand as well.
std::string usageText() {
    return "Usage: showroom [options]\n"
           "\n"
           "Runs the Showroom game in a window, or headless for tests and play scripts.\n"
           "\n"
           "  -h, --help             show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --data-dir DIR         keep the save and the log in DIR\n"
           "                         (default $XDG_DATA_HOME/showroom or ~/.local/share/showroom)\n"
           "  --headless             run without a window, in fixed 1/60 s frames; without\n"
           "                         --seconds or --script it runs until interrupted (Ctrl+C)\n"
           "  --scene NAME           start in scene NAME (default MainMenu)\n"
           "  --script FILE          run a play script (docs/PLAY-SCRIPTS.md); its '# args:' and\n"
           "                         '# stored:' lines add options and seed an empty save\n"
           "  --seconds N            length of a run without a script (headless: in 1/60 s frames)\n"
           "  --seed N               seed of every random draw (default 1)\n"
           "  --stats                at exit print frames, frame-time percentiles and peak memory\n"
           "  --verbose              print every log line (default: warnings and errors only;\n"
           "                         the log file keeps them all)\n"
           "  --dev                  development build: debug panels\n"
           "  --autoplay             a player bot plays from the main menu; without --data-dir\n"
           "                         it plays on a save in memory, so no save on disk changes;\n"
           "                         headless it prints a line every game hour and a summary\n"
           "  --autoplay-report FILE with --autoplay: the same figures every game minute, as CSV\n"
           "  --write-icons DIR      draw the game's icon at 64, 128, 256 and 512 px into\n"
           "                         DIR/NxN/apps/ (for packaging; no display needed) and exit\n"
           "  --ad-latency SECONDS   simulated ad network load time (default 1)\n"
           "  --ad-fill P            simulated ad network fill rate, 0 to 1 (default 1)\n"
           "  --network none|local|carrier   override the network reachability\n"
           "  --fullscreen           desktop: fullscreen window\n"
           "  --windowed             desktop: window (default)\n"
           "  --resolution WxH       desktop: window size (default 1280x720)\n"
           "\n"
           "Without a display the window is drawn offscreen, which only a run with --script or\n"
           "--seconds may do; otherwise use --headless.\n";
}

// `args` must not include the program's name, which would be refused as an unknown option. When an
// option is repeated, the last one wins.
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--seconds=5" is "--seconds 5".
        std::string a = args[i];
        std::optional<std::string> attached;
        // Only the first "=" splits, so "--data-dir=a=b" names the directory "a=b". A short option
        // is left whole, which makes "-h=1" unknown.
        if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        // Fetches the current option's value, either the attached one or the next word. It must be
        // called only by options that take a value, as it uses that word up.
        auto value = [&](std::string& out) {
            if (attached) {
                out = *attached;
                // Marks the attached value as used; one still there after the branches is reported
                // as an error.
                attached.reset();
                return true;
            }
            // "--data-dir --headless" forgot the directory; it does not name one called "--headless".
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                // A value that does begin with two dashes can still be given attached, as in
                // "--data-dir=--x". One dash is let through, so "--seconds -5" fails later, in the
                // check of the number.
                error = a + " needs a value" + (i + 1 < args.size() ? ", got the option " + args[i + 1] : "");
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as an option.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --bogus" is still an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-report") {
            if (!value(o.autoplayReport)) return std::nullopt;
            // "--autoplay-report=" gets this far with an empty value. It has to be refused,
            // because empty is how the check after the loop recognises that no report was asked
            // for.
            if (o.autoplayReport.empty()) {
                error = "--autoplay-report needs a file";
                return std::nullopt;
            }
        } else if (a == "--write-icons") {
            if (!value(o.writeIcons)) return std::nullopt;
            if (o.writeIcons.empty()) {
                error = "--write-icons needs a directory";
                return std::nullopt;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
            o.windowGiven = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
            // Set although a window is the default, so that an explicit choice can be told from
            // none.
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
            if (o.script.empty()) {
                error = "--script needs a play script file";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // A negative length is refused because the rest of the program reads it as no limit.
            // Zero is allowed and, without a script, ends the run at the check after the first
            // frame.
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
            // Tells a seed given as 1 from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--ad-latency") {
            if (!value(v)) return std::nullopt;
            auto latency = ads::SimulatedAdNetwork::parseLatency(v, error);
            if (!latency) return std::nullopt;
            o.adLatency = *latency;
        } else if (a == "--ad-fill") {
            if (!value(v)) return std::nullopt;
            auto fill = ads::SimulatedAdNetwork::parseFill(v, error);
            if (!fill) return std::nullopt;
            o.adFill = *fill;
        } else if (a == "--network") {
            if (!value(v)) return std::nullopt;
            // Only checked here; the name is stored as text and parsed again when
            // applyPlatformOptions() uses it.
            if (!Application::parseReachability(v, error)) return std::nullopt;
            o.network = v;
        } else if (a == "--resolution") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            std::uint64_t w = 0, h = 0;
            // The missing "x" must be tested first, as the positions below rely on it. "1280x720"
            // splits into 1280 and 720, while "1280x720x2" leaves "720x2", which is not a number.
            if (x == std::string::npos || !parseUint(v.substr(0, x), w) || !parseUint(v.substr(x + 1), h) ||
                w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide) {
                error = "--resolution expects WIDTHxHEIGHT such as 1280x720, from " + std::to_string(kMinWidth) + "x" +
                        std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide) + "x" +
                        std::to_string(kMaxSide) + ", got '" + v + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.windowGiven = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
        // Still attached means the option never asked for a value, as with "--headless=yes". No
        // word was skipped in that case, so args[i] is the option as it was typed.
        if (attached) {
            error = a + " takes no value, got '" + args[i] + "'";
            return std::nullopt;
        }
    }
    if (!o.autoplayReport.empty() && !o.autoplay) {
        error = "--autoplay-report needs --autoplay";
        return std::nullopt;
    }
    // An empty script name means none was given, since the branch above refuses an empty value.
    if (o.autoplay && !o.script.empty()) {
        error = "--autoplay and --script both drive the player; give one";
        return std::nullopt;
    }
    return o;
}

}  // namespace sr::app

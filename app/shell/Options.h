#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sr::app {

struct ProgramOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool stats = false;
    bool verbose = false;           // every log line on the terminal, not only warnings
    bool dev = false;
    std::string dataDir;            // empty: the XDG default
    std::string scene = "MainMenu";
    std::string script;             // a play script to run
    double seconds = -1;            // length of the run; <0: until the script ends or the game quits
    std::uint64_t seed = 1;
    bool seedGiven = false;
    double adLatency = 1.0;
    double adFill = 1.0;
    std::string network;            // "", "none", "local" or "carrier"
    bool autoplay = false;          // the player bot plays (app/autoplay)
    std::string autoplayReport;     // CSV file of the bot's figures, one row per game minute
    std::string writeIcons;         // draw the icon into this directory and exit (packaging)
    // Desktop window.
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool windowGiven = false;  // --fullscreen, --windowed or --resolution: the stored window waits a run
};

// Parses argv (without argv[0]). On a bad option or value returns nullopt and a one-line error.
std::optional<ProgramOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usageText();

}  // namespace sr::app

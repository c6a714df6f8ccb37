/*
 * Turns the running figures of an autoplay run into text lines and CSV rows and decides when each
 * is due. The static formatters build the strings from the figures alone, while frame() and
 * summary() write them to the two streams, either of which may be null. Two counters of what has
 * been written set the next minute and hour due, so frame() needs figures whose game time keeps
 * growing. Memory readings come from the Linux process status file.
 */
#include "autoplay/AutoplayReport.h"

#include <cstdlib>
#include <cstring>

namespace sr::app {

// An existing CSV file is overwritten. If it can't be opened, csv_ stays null, csvOpen() tells the
// caller, and frame() skips the rows.
AutoplayReport::AutoplayReport(std::FILE* lines, const std::string& csvFile) : lines_(lines) {
    if (csvFile.empty()) return;
    csv_ = std::fopen(csvFile.c_str(), "w");
    if (csv_) std::fputs((csvHeader() + "\n").c_str(), csv_);
}

AutoplayReport::~AutoplayReport() {
    // Only the CSV is owned here; lines_ belongs to the caller and stays open.
    if (csv_) std::fclose(csv_);
}

std::string AutoplayReport::hourLine(int hour, const AutoplayFigures& f) {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "autoplay hour %d: coins %lld, ramps %d, vehicles sold %d, offers accepted %d rejected %d, "
                  "ads shown %d, levels won %d, peak memory %.1f MB",
                  hour, static_cast<long long>(f.coins), f.ramps, f.vehiclesSold, f.offersAccepted, f.offersRejected,
                  f.adsShown, f.levelsWon, f.peakMemoryMb);
    // The ledger text is appended outside buf, so its length can't cut the line short.
    return f.ledger.empty() ? std::string(buf) : std::string(buf) + "; ledger: " + f.ledger;
}

// A negative startCoins means no balance was seen yet, so the current one stands in: 500 coins
// reads "500 from 500".
std::string AutoplayReport::summaryLine(const AutoplayFigures& f, std::uint64_t seed) {
    char buf[480];
    std::snprintf(buf, sizeof buf,
                  "autoplay summary: seed %llu, %.0f s, showroom %s, coins %lld from %lld, ramps %d, vehicles sold %d, "
                  "offers accepted %d rejected %d, ads shown %d, levels won %d",
                  static_cast<unsigned long long>(seed), f.gameSeconds,
                  f.showroomBought ? ("bought as \"" + f.showroomName + "\"").c_str() : "not bought",
                  static_cast<long long>(f.coins), static_cast<long long>(f.startCoins < 0 ? f.coins : f.startCoins),
                  f.ramps, f.vehiclesSold, f.offersAccepted, f.offersRejected, f.adsShown, f.levelsWon);
    return f.ledger.empty() ? std::string(buf) : std::string(buf) + "; ledger: " + f.ledger;
}

std::string AutoplayReport::csvHeader() {
    return "minute,coins,ramps,vehicles_sold,offers_accepted,offers_rejected,ads_shown,levels_won,ledger_balance,"
           "memory_mb,peak_memory_mb";
}

// The order of values must match csvHeader(). The minute is truncated, so the small addition makes
// 59.9999999 s give minute 1, not 0.
std::string AutoplayReport::csvRow(const AutoplayFigures& f) {
    char buf[260];
    std::snprintf(buf, sizeof buf, "%d,%lld,%d,%d,%d,%d,%d,%d,%lld,%.2f,%.2f", static_cast<int>(f.gameSeconds / 60 + 1e-6),
                  static_cast<long long>(f.coins), f.ramps, f.vehiclesSold, f.offersAccepted, f.offersRejected,
                  f.adsShown, f.levelsWon, static_cast<long long>(f.ledgerBalance), f.memoryMb, f.peakMemoryMb);
    return buf;
}

void AutoplayReport::frame(const AutoplayFigures& f) {
    // A frame's time is a 60th of a second: a tiny tolerance keeps the hour on its own frame.
    const double t = f.gameSeconds + 1e-6;
    // With no row written the first is due at 60 s, the next at 120 s; a call writes at most one.
    if (csv_ && t >= (minutesWritten_ + 1) * 60.0) {
        ++minutesWritten_;
        std::fputs((csvRow(f) + "\n").c_str(), csv_);
        // Flushed per row, so a run that dies later keeps its rows.
        std::fflush(csv_);
    }
    if (lines_ && t >= (hoursWritten_ + 1) * 3600.0) {
        ++hoursWritten_;
        std::fputs((hourLine(hoursWritten_, f) + "\n").c_str(), lines_);
        std::fflush(lines_);
    }
}

void AutoplayReport::summary(const AutoplayFigures& f, std::uint64_t seed) {
    if (!lines_) return;
    // Written with fputs, since a percent sign in the showroom name must not act as a format.
    std::fputs((summaryLine(f, seed) + "\n").c_str(), lines_);
    std::fprintf(lines_, "autoplay clients: %d gave up on their ramp; ramps no client could reach: %s\n",
                 f.clientsGaveUp, f.unreachableRamps.empty() ? "none" : f.unreachableRamps.c_str());
    std::fprintf(lines_, "autoplay memory: %.1f MB now, %.1f MB at peak\n", f.memoryMb, f.peakMemoryMb);
    std::fflush(lines_);
}

namespace {

// A "Name:   1234 kB" line of /proc/self/status in MB; 0 where the system has none.
double statusMb(const char* name) {
    double kb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(name);
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, name, n) == 0 && line[n] == ':') {
                // atof skips the padding and stops at the unit: "2048 kB" gives 2048, returned as
                // 2 MB.
                kb = std::atof(line + n + 1);
                break;
            }
        std::fclose(status);
    }
    return kb / 1024.0;
}

}  // namespace

double AutoplayReport::residentMb() { return statusMb("VmRSS"); }

// VmHWM is the high-water mark of resident memory, so it doesn't fall when memory is freed.
double AutoplayReport::peakMb() { return statusMb("VmHWM"); }

}  // namespace sr::app

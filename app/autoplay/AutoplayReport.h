#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace sr::app {

// What an autoplay run has done so far, as the report lines and the CSV show it.
struct AutoplayFigures {
    double gameSeconds = 0;  // real (unscaled) game time, what --seconds counts
    std::int64_t coins = 0;
    std::int64_t startCoins = -1;  // the balance the bot first saw
    int ramps = 0;
    int vehiclesSold = 0;
    int offersAccepted = 0;
    int offersRejected = 0;
    int adsShown = 0;
    int levelsWon = 0;
    bool showroomBought = false;
    std::string showroomName;
    int clientsGaveUp = 0;         // clients that could not get to their ramp and walked out
    std::string unreachableRamps;  // ramps no client could reach, "Ramp2 Ramp5" (sorted, once each)
    std::string ledger;            // the ledger's summary line
    std::int64_t ledgerBalance = 0;  // the balance the ledger books
    double memoryMb = 0;      // resident now
    double peakMemoryMb = 0;  // the process's peak so far
};

// Writes the run's figures: a line every game hour and a summary at the end on stdout, and with
// a file one CSV row every game minute. The summary leaves memory out (it has a line of its
// own), so the same seed gives the same summary.
class AutoplayReport {
public:
    AutoplayReport(std::FILE* lines, const std::string& csvFile);
    ~AutoplayReport();
    AutoplayReport(const AutoplayReport&) = delete;
    AutoplayReport& operator=(const AutoplayReport&) = delete;

    bool csvOpen() const { return csv_ != nullptr; }
    // Called every frame; writes whatever hour lines and minute rows are due.
    void frame(const AutoplayFigures& f);
    void summary(const AutoplayFigures& f, std::uint64_t seed);

    static std::string hourLine(int hour, const AutoplayFigures& f);
    static std::string summaryLine(const AutoplayFigures& f, std::uint64_t seed);
    static std::string csvHeader();
    static std::string csvRow(const AutoplayFigures& f);

    // Resident and peak memory of this process in MB (0 where the system does not say).
    static double residentMb();
    static double peakMb();

private:
    std::FILE* lines_;
    std::FILE* csv_ = nullptr;
    int hoursWritten_ = 0;
    int minutesWritten_ = 0;
};

}  // namespace sr::app

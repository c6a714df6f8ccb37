#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/State/MoneyKind.h"

namespace sr {
class StoredSettings;
}

// Where a change of the balance happened, when it has a place.
struct MoneyDetail {
    int ramp = -1;
    int vehicle = -1;          // catalogue index
    std::int64_t price = 0;    // a sale's asking price
    std::int64_t cost = 0;     // what the sold vehicle had cost
};

// One booked change, as its listeners hear it.
struct Booking {
    MoneyKind kind = MoneyKind::Correction;
    std::int64_t previous = 0;
    std::int64_t amount = 0;  // what the balance really moved (a change past the 32-bit limits saturates)
    std::int64_t balance = 0;
    MoneyDetail detail;
};

struct LedgerSale {
    int ramp = -1;
    int vehicle = -1;
    std::int64_t price = 0, offer = 0, cost = 0;
    double at = 0;  // seconds of play
    std::int64_t profit() const { return offer - cost; }
};

// What the finances panel, the state dump and the autoplay summary show.
struct LedgerSummary {
    std::int64_t opening = 0;
    std::int64_t balance = 0;
    std::int64_t changes = 0;  // booked changes, folded ones included
    std::int64_t income = 0, expenses = 0;
    std::array<std::int64_t, kMoneyKinds.size()> byKind{};  // net amount, by MoneyKind
    std::int64_t sales = 0;
    std::vector<LedgerSale> lastSales;  // newest first, at most kLastSales
    std::optional<LedgerSale> bestSale;   // the largest profit
    struct Point {
        double at;
        std::int64_t balance;
    };
    std::vector<Point> balanceOverTime;  // one point per row, oldest first
    double playedSeconds = 0;
};

// The book of every change of the balance, kept in its own table of the save and written in the
// same transaction as the balance. It is the only writer of COINS: the balance always equals the
// first row's balance plus every booked change. Recent changes are kept one by one; older ones
// are folded into one row per game day and kind, so the book stays small.
class Ledger {
public:
    static constexpr std::size_t kKeptRows = 1000;
    static constexpr std::size_t kFoldBatch = 200;  // folding waits until this many more have come
    static constexpr std::size_t kLastSales = 50;
    static constexpr double kDaySeconds = 24 * 60 * 60;

    // Brings the book and the stored balance together at the start of a run: a balance changed
    // outside the game (the sqlite3 shell) is booked as a correction.
    void open();
    // Moves the balance by amount and books it; raises onBooked.
    Booking book(MoneyKind kind, std::int64_t amount, MoneyDetail detail = {});
    // Sets the balance to value (saturating), booking the difference.
    Booking bookBalance(MoneyKind kind, std::int64_t value, MoneyDetail detail = {});

    LedgerSummary summary() const;
    // The summary in one line, for the state dump and the autoplay report: "opening 50000, income
    // 5800 (sale 5800), expenses -6000 (ramp -2000, vehicle -4000), 3 changes, 1 sale, best sale
    // +1800 on ramp 0".
    static std::string describe(const LedgerSummary& s);
    // Empty while the stored balance equals the book; otherwise what differs, in words.
    static std::string imbalance(sr::StoredSettings& store);
    std::string imbalance() const;

    sr::Event<const Booking&> onBooked;

    // Folds the oldest rows by game day and kind once the book holds kFoldBatch rows more than
    // kKeptRows (book() calls it after every change).
    static void foldIfLong(sr::StoredSettings& store);

private:
    double playClock();

    const sr::StoredSettings* openedFor_ = nullptr;
    double clockBase_ = 0;     // seconds of play when the run started
    double clockStarted_ = 0;  // the run's real time then
};

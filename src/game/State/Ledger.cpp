/*
 * Books each coin change as a row beside the stored balance and derives the sales figures from
 * those rows. A change passes through book(), which settles the clock, writes the balance, appends
 * the row, folds old rows when there are too many, and then tells listeners. The rule behind it
 * all is that the first row's starting balance plus all row amounts equals the stored balance.
 * open() restores that rule with a correction row, imbalance() reports a breach, and folding
 * preserves the sum.
 */
#include "game/State/Ledger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/StoredSettings.h"
#include "game/State/StoredKeys.h"

namespace {

using Row = sr::StoredSettings::LedgerRow;

sr::StoredSettings& store() { return sr::StoredSettings::current(); }

std::int64_t storedBalance(sr::StoredSettings& s) {
    return s.getInt(game::stored::COINS.name(), game::stored::COINS.fallback());
}

// The first row states the balance the book started from; every row after it is a change.
std::int64_t bookedBalance(const std::vector<Row>& rows) {
    // Needs at least one row. A first row with amount 0 and balance 500, followed by +200 and -50,
    // gives 650.
    std::int64_t sum = rows.front().balance - rows.front().amount;
    for (const Row& r : rows) sum += r.amount;
    return sum;
}

// A folded row with a count above 1 holds sums over several sales, so it cannot stand for a single
// one.
bool isDetailedSale(const Row& r) { return r.count == 1 && r.kind == moneyKindName(MoneyKind::Sale); }

}  // namespace

void Ledger::open() {
    sr::StoredSettings& s = store();
    openedFor_ = &s;
    const auto& rows = s.ledger();
    // Play time continues from the last booked row, so time played after that row in an earlier
    // run is not counted.
    clockBase_ = rows.empty() ? 0.0 : rows.back().at;
    clockStarted_ = sr::Time::realtime();
    if (rows.empty()) return;
    const std::int64_t booked = bookedBalance(rows), held = storedBalance(s);
    if (booked == held) return;
    sr::Log::write("Ledger: the stored balance " + std::to_string(held) + " differs from the booked " +
                   std::to_string(booked) + "; the difference is booked as a correction.");
    Row r;
    r.day = static_cast<std::int64_t>(clockBase_ / kDaySeconds);
    r.kind = std::string(moneyKindName(MoneyKind::Correction));
    // Held 700 against booked 650 books +50, after which the rows add up to the stored balance
    // again.
    r.amount = held - booked;
    r.balance = held;
    r.at = clockBase_;
    s.appendLedger(std::move(r));
}

double Ledger::playClock() {
    // The current store can be a different one from the one opened; the clock and the correction
    // check belong to a store, so both are redone for it.
    if (openedFor_ != &store()) open();
    const double at = clockBase_ + (sr::Time::realtime() - clockStarted_);
    return std::isfinite(at) && at >= 0 ? at : 0.0;
}

Booking Ledger::bookBalance(MoneyKind kind, std::int64_t value, MoneyDetail detail) {
    const std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const std::int64_t previous = game::stored::COINS.read();
    // The target is clamped before the difference is taken: asking for 3000000000 with 1000 held
    // books 2147482647, which ends at the 32-bit maximum.
    return book(kind, std::clamp(value, lo, hi) - previous, detail);
}

Booking Ledger::book(MoneyKind kind, std::int64_t amount, MoneyDetail detail) {
    // Must come before the balance is written, because it may call open(). Run afterwards, open()
    // would see the new balance without its row and book the same change as a correction too.
    const double at = playClock();
    sr::StoredSettings& s = store();
    const std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const std::int64_t previous = game::stored::COINS.read();
    // Both stay far inside 64 bits: previous is a 32-bit balance, amount is clamped first.
    const std::int64_t balance = std::clamp(previous + std::clamp(amount, 2 * lo, 2 * hi), lo, hi);
    const std::int64_t day = static_cast<std::int64_t>(at / kDaySeconds);
    // The opening row records the balance before the first change, which is where bookedBalance
    // starts.
    if (s.ledger().empty()) {
        Row first;
        first.day = day;
        first.kind = std::string(moneyKindName(MoneyKind::Opening));
        first.balance = previous;
        first.at = at;
        s.appendLedger(std::move(first));
    }
    game::stored::COINS.write(static_cast<int>(balance));
    Row r;
    r.day = day;
    r.kind = std::string(moneyKindName(kind));
    // The change that took effect, not the one asked for: 1000 added to 2147483000 stops at
    // 2147483647 and is booked as 647. Booking the full 1000 would break the sum.
    r.amount = balance - previous;
    r.balance = balance;
    r.ramp = detail.ramp;
    r.vehicle = detail.vehicle;
    r.price = detail.price;
    r.cost = detail.cost;
    r.at = at;
    s.appendLedger(std::move(r));
    foldIfLong(s);
    const Booking booking{kind, previous, balance - previous, balance, detail};
    // Raised last, so listeners find the balance, the row and any folding already in place.
    onBooked.emit(booking);
    return booking;
}

void Ledger::foldIfLong(sr::StoredSettings& s) {
    const auto& rows = s.ledger();
    // The slack of kFoldBatch rows makes folding an occasional step; without it, a full ledger
    // would fold on every booking.
    if (rows.size() <= kKeptRows + kFoldBatch) return;
    const std::size_t n = rows.size() - kKeptRows;
    // The best sale stays whole, so that the panel can always name it.
    std::int64_t bestId = 0, bestProfit = std::numeric_limits<std::int64_t>::min();
    for (const Row& r : rows)
        if (isDetailedSale(r) && r.amount - r.cost > bestProfit) {
            bestProfit = r.amount - r.cost;
            bestId = r.id;
        }
    std::vector<Row> folded;
    std::map<std::pair<std::int64_t, std::string>, Row> groups;
    for (std::size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        // The first row stays whole because the opening balance is worked out from it.
        if (i == 0 || r.id == bestId) {
            folded.push_back(r);
            continue;
        }
        // Rows of one day and kind merge: sales of +300 and +200 become one row of +500 with count
        // 2. Rows folded earlier can merge again, so their counts are added, not just incremented.
        auto [it, fresh] = groups.try_emplace({r.day, r.kind}, r);
        if (fresh) {
            it->second.ramp = it->second.vehicle = -1;
            continue;
        }
        Row& g = it->second;
        // The group takes the id, balance and time of its latest row, so it stands where that row
        // stood.
        g.id = r.id;
        g.amount += r.amount;
        g.balance = r.balance;
        g.price += r.price;
        g.cost += r.cost;
        g.count += r.count;
        g.at = r.at;
    }
    for (auto& [key, g] : groups) folded.push_back(std::move(g));
    // The map yields groups by day and kind name; sorting by id brings back booking order, on
    // which the balance curve and the last row's time depend.
    std::sort(folded.begin(), folded.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    s.foldLedger(n, std::move(folded));
}

LedgerSummary Ledger::summary() const {
    sr::StoredSettings& s = store();
    LedgerSummary out;
    out.balance = storedBalance(s);
    // This const method cannot open the ledger, so a store not yet opened reports 0 seconds.
    out.playedSeconds = openedFor_ == &s ? std::max(0.0, clockBase_ + (sr::Time::realtime() - clockStarted_)) : 0.0;
    const auto& rows = s.ledger();
    if (rows.empty()) {
        out.opening = out.balance;
        return out;
    }
    out.opening = rows.front().balance - rows.front().amount;
    out.balanceOverTime.reserve(rows.size());
    for (const Row& r : rows) {
        out.balanceOverTime.push_back({r.at, r.balance});
        const auto kind = moneyKindNamed(r.kind);
        // Such rows still give a point on the balance curve above but count as no change.
        if (!kind || *kind == MoneyKind::Opening) continue;
        out.changes += r.count;
        out.byKind[static_cast<std::size_t>(*kind)] += r.amount;
        (r.amount >= 0 ? out.income : out.expenses) += r.amount;
        if (*kind != MoneyKind::Sale) continue;
        out.sales += r.count;
        if (r.count != 1) continue;
        const LedgerSale sale{r.ramp, r.vehicle, r.price, r.amount, r.cost, r.at};
        // On equal profit the earlier sale stays the best.
        if (!out.bestSale || sale.profit() > out.bestSale->profit()) out.bestSale = sale;
    }
    for (auto it = rows.rbegin(); it != rows.rend() && out.lastSales.size() < kLastSales; ++it)
        if (isDetailedSale(*it)) out.lastSales.push_back({it->ramp, it->vehicle, it->price, it->amount, it->cost, it->at});
    return out;
}

// Makes the same comparison as open() but books nothing; an empty text means the sums agree or
// there are no rows.
std::string Ledger::imbalance(sr::StoredSettings& s) {
    const auto& rows = s.ledger();
    if (rows.empty()) return "";
    const std::int64_t booked = bookedBalance(rows), held = storedBalance(s);
    if (booked == held) return "";
    return "the balance is " + std::to_string(held) + " but the ledger books " + std::to_string(booked);
}

std::string Ledger::imbalance() const { return imbalance(store()); }

std::string Ledger::describe(const LedgerSummary& s) {
    auto kinds = [&](bool income) {
        std::string out;
        for (MoneyKind k : kMoneyKinds) {
            const std::int64_t v = s.byKind[static_cast<std::size_t>(k)];
            // A kind is listed once, by the sign of its net total. Rows of +100 and -30 of one
            // kind add 100 to income and -30 to expenses, yet the kind appears as 70 under income.
            if (v == 0 || (v > 0) != income) continue;
            out += (out.empty() ? " (" : ", ") + std::string(moneyKindName(k)) + " " + std::to_string(v);
        }
        return out.empty() ? out : out + ")";
    };
    std::string line = "opening " + std::to_string(s.opening) + ", income " + std::to_string(s.income) + kinds(true) +
                       ", expenses " + std::to_string(s.expenses) + kinds(false) + ", " + std::to_string(s.changes) +
                       (s.changes == 1 ? " change, " : " changes, ") + std::to_string(s.sales) +
                       (s.sales == 1 ? " sale" : " sales");
    if (s.bestSale)
        line += ", best sale " + std::string(s.bestSale->profit() >= 0 ? "+" : "") + std::to_string(s.bestSale->profit()) +
                " on ramp " + std::to_string(s.bestSale->ramp);
    return line;
}

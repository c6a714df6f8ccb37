/*
 * Turns one ledger summary into the panel's labels, sales rows and stepped balance line. Refresh
 * is the path for every update: it takes a summary, fills the labels, brings salesPage into range
 * and passes the same summary to drawLine, so the numbers and the line agree. The range and sales
 * buttons change currentRange or salesPage first and then call Refresh. onShown subscribes to the
 * ledger's bookings so that they run Refresh too, and onHidden ends that subscription.
 */
#include "game/Screens/Trade/Screen_Finances.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/tween/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Widget.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/ClickFeedback.h"
#include "game/State/AppDataManager.h"

namespace {

using game::setText;

// Indexed by Range like kSpanNames, so the enum and both tables must keep the same order. The 0
// makes BalanceColumns start at the first recorded point instead of a fixed time back.
constexpr double kSpans[] = {3600.0, 24 * 3600.0, 0.0};  // by Range
constexpr const char* kSpanNames[] = {"LAST HOUR", "LAST DAY", "ALL OF PLAY"};
// Thickness of the level and step pieces alike; yOf keeps this much height free so that the lowest
// level still fits inside the area.
constexpr float kLineWidth = 4.0f;

// Zero gets no plus, only amounts above it do.
std::string signedAmount(std::int64_t v) { return (v > 0 ? "+" : "") + sr::NumberFormat::grouped(v); }

}  // namespace

// Walks the points once with an index that only moves forward, so balanceOverTime has to be in
// ascending order of time. With 7200 seconds played, a span of 3600 and 60 columns, from is 3600
// and width 60: the first column ends at 3660, the last at 7200.
std::vector<std::int64_t> Screen_Finances::BalanceColumns(const LedgerSummary& s, double span, int columns) {
    std::vector<std::int64_t> out;
    if (columns <= 0) return out;
    const auto& pts = s.balanceOverTime;
    const double last = pts.empty() ? 0.0 : pts.back().at;
    // A point stamped later than playedSeconds moves the end of the line along, so the newest
    // balance still falls in the last column.
    const double now = std::max(s.playedSeconds, last);
    const double first = pts.empty() ? now : pts.front().at;
    // This may lie before the start of play: after 600 seconds a one-hour span starts at -3000,
    // and columns that end before the first point hold the opening balance.
    const double from = span > 0 ? now - span : first;
    // At least one second is divided up, so the width stays above zero even when the only point is
    // at the present moment.
    const double width = std::max(now - from, 1.0) / columns;
    out.reserve(static_cast<std::size_t>(columns));
    std::size_t next = 0;
    std::int64_t balance = s.opening;
    for (int c = 1; c <= columns; ++c) {
        // The tiny tolerance in the comparison below keeps a point that lies exactly on a column's
        // end in that column when from + width * c rounds slightly low.
        const double end = from + width * c;
        while (next < pts.size() && pts[next].at <= end + 1e-9) balance = pts[next++].balance;
        out.push_back(balance);
    }
    // Without points the loop has filled in the opening balance; the current one replaces it as a
    // flat line.
    if (pts.empty()) std::fill(out.begin(), out.end(), s.balance);
    return out;
}

// NaN, infinity and negative times become 0 before the cast, which is undefined for values that
// don't fit the integer. Fractions are dropped: 3725.9 gives 1:02:05.
std::string Screen_Finances::PlayTime(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const long long whole = static_cast<long long>(seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buf;
}

// vehicleName may be unset, and calling an empty std::function throws, hence the test. An unset
// function or an empty name falls back to the vehicle's number.
std::string Screen_Finances::SaleRow(const LedgerSale& sale) const {
    const std::string name = vehicleName ? vehicleName(sale.vehicle) : "";
    return PlayTime(sale.at) + "   " + (name.empty() ? "Vehicle " + std::to_string(sale.vehicle) : name) + "   asking " +
           sr::NumberFormat::grouped(sale.price) + "   offer " + sr::NumberFormat::grouped(sale.offer) + "   profit " +
           signedAmount(sale.profit());
}

std::string Screen_Finances::BestSaleLine(const LedgerSummary& s) const {
    if (!s.bestSale) return "Best sale: none yet";
    const LedgerSale& b = *s.bestSale;
    const std::string name = vehicleName ? vehicleName(b.vehicle) : "";
    return "Best sale: " + (name.empty() ? "vehicle " + std::to_string(b.vehicle) : name) + " on ramp " +
           std::to_string(b.ramp) + ", " + sr::NumberFormat::grouped(b.offer) + " for a " +
           sr::NumberFormat::grouped(b.cost) + " purchase: " + signedAmount(b.profit());
}

void Screen_Finances::onShown() {
    // The panel takes the whole height; the top bar comes back with the panel behind it.
    if (TopBar* top = TopBar::Instance.get()) top->Hide();
    // Each opening starts at the newest sales, while currentRange keeps its last value.
    salesPage = 0;
    Refresh();
    // Money that moves while the panel is open (an auto-sale, a reward) shows at once.
    if (AppDataManager* data = AppDataManager::Instance.get())
        booked_ = data->ledger.onBooked.connect([self = sr::Ref<Screen_Finances>(this)](const Booking&) {
            // The reference is tested at each booking, since the handler must do nothing if the
            // panel is no longer there.
            if (Screen_Finances* panel = self.get()) panel->Refresh();
        });
}

void Screen_Finances::onHidden() {
    // Ends the updates from onShown, so bookings don't refill a hidden panel.
    booked_.reset();
    if (TopBar* top = TopBar::Instance.get()) top->Show();
}

void Screen_Finances::Refresh() {
    AppDataManager* data = AppDataManager::Instance.get();
    if (!data) return;
    const LedgerSummary s = data->ledger.summary();
    setText(text_Balance, "Balance " + sr::NumberFormat::grouped(s.balance));
    setText(text_Income, "Income " + signedAmount(s.income));
    setText(text_Expenses, "Expenses " + signedAmount(s.expenses));
    // Label k takes kind k + 1, which skips Opening at the front of kMoneyKinds. byKind is indexed
    // by the enum's own value, not by the position in that table.
    for (std::size_t k = 0; k < text_Kinds.size() && k + 1 < kMoneyKinds.size(); ++k) {
        const MoneyKind kind = kMoneyKinds[k + 1];
        setText(text_Kinds[k], std::string(moneyKindLabel(kind)) + "  " + signedAmount(s.byKind[static_cast<std::size_t>(kind)]));
    }
    // Rounds up, so 23 sales at 10 a page give 32 / 10 = 3 pages. An empty list still counts as
    // one page, which keeps the clamp's upper bound at 0 or more.
    const int pages = std::max(1, static_cast<int>((s.lastSales.size() + kSalesPerPage - 1) / kSalesPerPage));
    salesPage = std::clamp(salesPage, 0, pages - 1);
    for (std::size_t row = 0; row < text_Sales.size(); ++row) {
        const std::size_t i = static_cast<std::size_t>(salesPage) * kSalesPerPage + row;
        // Rows past the end are emptied, otherwise a short last page would keep text from the page
        // before.
        setText(text_Sales[row], i < s.lastSales.size() ? SaleRow(s.lastSales[i]) : "");
    }
    if (s.lastSales.empty()) {
        setText(text_SalesPage, "No sales yet");
    } else {
        // Counted from 1 for the reader: with 23 sales, salesPage 2 gives first 21 and last
        // min(23, 30) = 23.
        const std::size_t first = static_cast<std::size_t>(salesPage) * kSalesPerPage + 1;
        const std::size_t last = std::min(s.lastSales.size(), first + kSalesPerPage - 1);
        setText(text_SalesPage, "Sales " + std::to_string(first) + "-" + std::to_string(last) + " of the last " +
                                    std::to_string(s.lastSales.size()) + " (" + std::to_string(s.sales) + " in all)");
    }
    setText(text_BestSale, BestSaleLine(s));
    for (std::size_t r = 0; r < images_RangeHighlight.size(); ++r)
        game::showObject(images_RangeHighlight[r], static_cast<int>(r) == static_cast<int>(currentRange));
    drawLine(s);
}

void Screen_Finances::drawLine(const LedgerSummary& s) {
    const sr::Widget* area = graphArea.get();
    if (!area) return;
    const std::size_t range = static_cast<std::size_t>(currentRange);
    const std::vector<std::int64_t> cols = BalanceColumns(s, kSpans[range], kColumns);
    // Both iterators point into cols and are read again for the labels at the end; kColumns is
    // above zero, so they can be dereferenced.
    auto [lo, hi] = std::minmax_element(cols.begin(), cols.end());
    // The extra 1 keeps yOf from dividing by zero when the balance never changes; the line then
    // lies at the bottom of the area.
    const double bottom = static_cast<double>(*lo), top = std::max(static_cast<double>(*hi), bottom + 1.0);
    const glm::vec2 size = area->layout.size;
    const float colWidth = size.x / kColumns;
    // The highest balance maps to 0 and the lowest to the area's height less the line width. In an
    // area 200 high, with balances from 1000 to 3000, 2500 gives 0.25 * 196 = 49.
    auto yOf = [&](std::int64_t v) {
        return static_cast<float>((1.0 - (static_cast<double>(v) - bottom) / (top - bottom)) * (size.y - kLineWidth));
    };
    for (int c = 0; c < kColumns; ++c) {
        const std::size_t level = static_cast<std::size_t>(2 * c), step = level + 1;
        const float y = yOf(cols[static_cast<std::size_t>(c)]);
        if (level < graphLine.size())
            if (sr::Image* seg = graphLine[level].get())
                seg->layout = sr::RectLayout::at({0, 0}, {colWidth * c, y}, {colWidth + kLineWidth * 0.5f, kLineWidth}, {0, 0});
        if (step < graphLine.size())
            if (sr::Image* seg = graphLine[step].get()) {
                // The first column has no predecessor, so its step shrinks to a square of the
                // line's width.
                const float before = c == 0 ? y : yOf(cols[static_cast<std::size_t>(c - 1)]);
                // Starting at the smaller offset lets one rectangle serve rises and falls. From 49
                // to 98 it begins at 49 and is 53 high, covering the thickness of both levels.
                const float y0 = std::min(before, y);
                seg->layout = sr::RectLayout::at({0, 0}, {colWidth * c, y0}, {kLineWidth, std::abs(y - before) + kLineWidth}, {0, 0});
            }
    }
    setText(text_GraphTop, sr::NumberFormat::grouped(*hi));
    setText(text_GraphBottom, sr::NumberFormat::grouped(*lo));
    // Has to match the end time worked out in BalanceColumns, or the caption would name another
    // period than the line shows.
    const double now = std::max(s.playedSeconds, s.balanceOverTime.empty() ? 0.0 : s.balanceOverTime.back().at);
    const double from = kSpans[range] > 0 ? std::max(0.0, now - kSpans[range])
                                          : (s.balanceOverTime.empty() ? now : s.balanceOverTime.front().at);
    setText(text_GraphSpan, std::string(kSpanNames[range]) + ": " + PlayTime(from) + " to " + PlayTime(now) + " of play");
}

void Screen_Finances::Button_RangeClicked(int range) {
    // currentRange indexes kSpans and kSpanNames, so a number outside 0 to 2 is pulled to the
    // nearest valid one.
    currentRange = static_cast<Range>(std::clamp(range, 0, 2));
    Refresh();
    game::clickFeedback();
}

void Screen_Finances::Button_OlderSalesClicked() {
    // No upper check is needed here: Refresh brings a page past the end back to the last one.
    ++salesPage;
    Refresh();
    game::clickFeedback();
}

void Screen_Finances::Button_NewerSalesClicked() {
    salesPage = std::max(0, salesPage - 1);
    Refresh();
    game::clickFeedback();
}

void Screen_Finances::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}

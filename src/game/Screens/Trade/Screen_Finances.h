#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "game/State/Ledger.h"

namespace sr {
class Image;
class TextLabel;
class Widget;
}  // namespace sr

// The finances panel (Finances), from the pause panel, the top bar or the finances key: the
// balance over the last hour, day or all of play as a line, income and expenses by kind, the last
// sales a page at a time and the best sale. Everything it shows is read from the ledger when it
// opens and whenever a change is booked while it is open.
class Screen_Finances : public sr::Behaviour {
public:
    enum class Range { Hour, Day, All };
    static constexpr int kColumns = 60;       // steps of the balance line
    static constexpr int kSalesPerPage = 10;

    sr::Ref<sr::TextLabel> text_Balance;
    sr::Ref<sr::Widget> graphArea;               // the line is laid out inside it
    std::vector<sr::Ref<sr::Image>> graphLine;   // 2 per column: its level, and the step from the one before
    sr::Ref<sr::TextLabel> text_GraphTop, text_GraphBottom, text_GraphSpan;
    std::vector<sr::Ref<sr::Image>> images_RangeHighlight;  // one per Range
    sr::Ref<sr::TextLabel> text_Income, text_Expenses;
    std::vector<sr::Ref<sr::TextLabel>> text_Kinds;  // one per MoneyKind after Opening
    std::vector<sr::Ref<sr::TextLabel>> text_Sales;  // one page of the last sales, newest first
    sr::Ref<sr::TextLabel> text_SalesPage;
    sr::Ref<sr::TextLabel> text_BestSale;
    Range currentRange = Range::Hour;
    int salesPage = 0;
    // A catalogue vehicle's name; the scene wires it (the catalogue is scene configuration).
    std::function<std::string(int)> vehicleName;

    // The balance at the end of each of `columns` equal steps of the last `span` seconds of
    // play (all of play when span <= 0), from the summary's balance over time.
    static std::vector<std::int64_t> BalanceColumns(const LedgerSummary& s, double span, int columns);
    // Seconds of play as "h:mm:ss".
    static std::string PlayTime(double seconds);
    // One row of the sales list and the best-sale line, in the panel's words.
    std::string SaleRow(const LedgerSale& sale) const;
    std::string BestSaleLine(const LedgerSummary& s) const;

    void Button_RangeClicked(int range);
    void Button_OlderSalesClicked();
    void Button_NewerSalesClicked();
    void Button_BackClicked();
    // Reads the ledger again and fills every part of the panel.
    void Refresh();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    void drawLine(const LedgerSummary& s);
    sr::Subscription booked_;
};

#pragma once
// Stock-takes (table REMANENTY, one for all years) as the ledger print-outs and the turnover
// summary use them: those of the working year up to the end of the printed month, compared as
// dates (bound as parameters).
#include "common/print/printout.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano::printouts {

struct Remanent {
    std::int32_t id = 0;
    vb::Date data;
    vb::Currency wartosc;   // a Null value counts as 0
};

// Whether the year has a stock-take in the month (1-12), or in the whole year (month 0).
bool HasStockTake(int year, int month);
// The first and the last stock-take (by date, then by entry) dated in the year on or before the
// end of the month: the opening and the closing value of the period.
std::optional<Remanent> OpeningStockTake(int year, int month);
std::optional<Remanent> ClosingStockTake(int year, int month);

// The stock-take block of a ledger page: "Remanenty:", the opening stock-take and, when the
// period has a later one, the closing stock-take and the difference, with their amounts in
// the currency format. Printed only when the month has a stock-take; y is the block's first line.
struct RemanentyLayout {
    double xLabel;          // labels start here
    double xAmount;         // amounts end here
    QString opening;        // "początkowy z dnia: "
    QString closing;        // "końcowy z dnia: "
};
void DrukujRemanenty(common::print::Printout &p, int month, double y, const RemanentyLayout &layout);

} // namespace lidrano::printouts

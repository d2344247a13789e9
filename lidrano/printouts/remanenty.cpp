#include "lidrano/printouts/remanenty.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/printouts/wydruki.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

// [from, to): the month, or the whole year for month 0.
std::pair<vb::Date, vb::Date> period(int year, int month)
{
    if (month == 0)
        return {vb::DateSerial(year, 1, 1), vb::DateSerial(year + 1, 1, 1)};
    return {vb::DateSerial(year, month, 1), vb::DateSerial(year, month + 1, 1)};
}

std::optional<Remanent> oneOf(int year, int month, bool last)
{
    const QString order = last ? QStringLiteral(" ORDER BY DATA DESC, ID DESC") : QStringLiteral(" ORDER BY DATA, ID");
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT ID, DATA, WARTOSC FROM REMANENTY WHERE DATA >= ? AND DATA < ?") + order,
                                     {vb::DateSerial(year, 1, 1), period(year, month).second});
    std::optional<Remanent> r;
    if (!rs.EOF()) {
        r = Remanent{vb::CLng(rs[QStringLiteral("ID")].Value()), vb::CDate(rs[QStringLiteral("DATA")].Value()),
                     common::NullToZero(rs[QStringLiteral("WARTOSC")].Value())};
    }
    rs.Close();
    return r;
}

} // namespace

bool HasStockTake(int year, int month)
{
    const auto [from, to] = period(year, month);
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT ID FROM REMANENTY WHERE DATA >= ? AND DATA < ?"), {from, to});
    const bool any = !rs.EOF();
    rs.Close();
    return any;
}

std::optional<Remanent> OpeningStockTake(int year, int month) { return oneOf(year, month, false); }
std::optional<Remanent> ClosingStockTake(int year, int month) { return oneOf(year, month, true); }

void DrukujRemanenty(common::print::Printout &p, int month, double y, const RemanentyLayout &layout)
{
    const int year = common::Session().TaxYear;
    if (month == WszystkieMiesiace)
        month = 0;   // the year's stock-takes
    if (!HasStockTake(year, month))
        return;
    const std::optional<Remanent> opening = OpeningStockTake(year, month);
    const std::optional<Remanent> closing = ClosingStockTake(year, month);
    if (!opening)
        return;
    const bool both = closing && closing->id != opening->id;
    p.SetFont(8, true);
    p.PrintText(QStringLiteral("Remanenty:"), layout.xLabel, y);
    p.SetFont(8, false);
    p.PrintText(layout.opening + common::FormatDate(opening->data), layout.xLabel, y + Odstep4mm);
    if (both) {
        p.PrintText(layout.closing + common::FormatDate(closing->data), layout.xLabel, y + 2 * Odstep4mm);
        p.SetFont(8, true);
        p.PrintText(QStringLiteral("Różnica:"), layout.xLabel, y + 3 * Odstep4mm);
        p.SetFont(8, false);
    }
    p.PrintText(common::FormatCurrency(opening->wartosc), layout.xAmount, y + Odstep4mm, AlignRight);
    if (both) {
        p.PrintText(common::FormatCurrency(closing->wartosc), layout.xAmount, y + 2 * Odstep4mm, AlignRight);
        p.SetFont(8, true);
        p.PrintText(common::FormatCurrency(opening->wartosc - closing->wartosc), layout.xAmount, y + 3 * Odstep4mm,
                    AlignRight);
        p.SetFont(8, false);
    }
}

} // namespace lidrano::printouts

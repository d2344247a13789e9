#include "lidrano/printouts/rozliczeniebr.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/registers/frmbrrozlicz.h"

namespace lidrano::printouts {

namespace {

// The table's columns: labels centred in the first, numbers 1.5 mm left of each right edge.
constexpr double LabelX = 567;
constexpr double HeadX[] = {567, 1984.5, 3969, 6237, 8505};
constexpr double NumberX[] = {2749.95, 5017.95, 7285.95, 9553.95};
constexpr double Step = 340;

void row(Printout &p, double y, const QString &label, const BrRateLine &l)
{
    using common::print::FormatKwota;
    p.PrintText(label, LabelX, y, AlignCenter);
    const QString cells[] = {FormatKwota(l.share * 100), FormatKwota(l.net), FormatKwota(l.vat), FormatKwota(l.gross)};
    for (int c = 0; c < 4; ++c)
        p.PrintText(cells[c], NumberX[c], y, AlignRight);
}

} // namespace

void DrukujRozliczenieBR(Printout &p, const BrSettlement &s, int month, int year, vb::Date date)
{
    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(10, false);
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, false);
    const double width = p.GetPageWidth();
    p.PrintText(QStringLiteral("Data: ") + common::FormatDate(date), width, 20, AlignRight);
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("Zestawienie sprzedaży VAT rozliczonej"), width / 2.0, 1500, AlignCenter);
    p.PrintText(QStringLiteral("w/g struktury zakupów za miesiąc: %1/%2").arg(common::GetMonthName(month)).arg(year), width / 2.0,
                1500 + Step, AlignCenter);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Sprzedaż bezrachunkowa do rozliczenia: ") + common::FormatCurrency(vb::Variant(s.brAmount)),
                width / 2.0, 2500, AlignCenter);

    double y = 3000;
    p.SetFont(10, true);
    const char *const heads[] = {"Stawka VAT", "Udział [%]", "Netto", "VAT", "Brutto"};
    for (int c = 0; c < 5; ++c)
        p.PrintText(QString::fromUtf8(heads[c]), HeadX[c], y, AlignCenter);
    p.SetFont(10, false);
    for (int k = 0; k < BrLineCount; ++k) {
        if (!s.Shows(k))
            continue;
        y += Step;
        row(p, y, s.rates[std::size_t(k)], s.lines[std::size_t(k)]);
    }
    y += Step;
    p.SetFont(10, true);
    row(p, y, QStringLiteral("Razem"), s.total);
    p.SetFont(10, false);
    p.EndPrint();
}

void DrukujRozliczenieBROkna(Printout &p)
{
    // The settled month of the working year: a December settled in January prints its own year.
    const int year = common::Session().TaxYear;
    if (!frmbrrozlicz::IsLoadedNow()) {
        DrukujRozliczenieBR(p, BrSettlement(), 1, year, lidrano::Books().DocumentDate);
        return;
    }
    const frmbrrozlicz &f = frmbrrozlicz::Instance();
    DrukujRozliczenieBR(p, f.Settlement(), f.Month(), year, lidrano::Books().DocumentDate);
}

} // namespace lidrano::printouts

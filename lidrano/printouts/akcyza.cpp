#include "lidrano/printouts/akcyza.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr int RowsPerPage = 16;
constexpr double FirstRowY = 2268;   // right under the headings
constexpr double Right = 12190.5;    // the amounts' column, and where the part and page numbers end

enum ExciseField : int {
    aLp, aDataZdarzenia, aDataTransakcji, aNrDowodu, aOpis, aNazwa, aUlica, aStawka, aPodstawa, aPodatek,
};
#define AKCYZA_COLUMNS                                                                                                 \
    "LP", "DATA_ZDARZENIA", "DATA_TRANSAKCJI", "NR_DOWODU", "OPIS_ZDARZENIA", "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA",   \
        "AKCYZA_STAWKA_N", "AKCYZA_PODST", "AKCYZA_PODATEK"

constexpr int SlotBase = 1, SlotTax = 2;
constexpr SumCell sumCells[] = {{SlotBase, Right}, {SlotTax, Right, Odstep4mm}};
constexpr double box[] = {7371, 10773, 12190};

// Texts keep to their columns, 1 mm short of the next column's text.
constexpr double DocumentX = 2069.55, PartnerX = 4819.5;
constexpr double DocumentRoom = PartnerX - DocumentX - Mm(1), PartnerRoom = 9922.5 - PartnerX - Mm(1);

QString titleOf(int rodzaj, int month)
{
    return (rodzaj == 0 ? QStringLiteral("Ewidencja akcyzy - sprzedaż za miesiąc: ")
                        : QStringLiteral("Ewidencja akcyzy - zakup za miesiąc: ")) +
           common::GetMonthName(month) + QStringLiteral(" / ") + QString::number(common::Session().TaxYear);
}

void drawRow(Printout &p, const RowFields &f, const RowContext &r)
{
    const double y = r.y, y2 = y + Odstep4mm;
    p.PrintText(QString::number(r.number), 850.5, y, AlignRight);
    p.PrintText(f.Text(aLp), 850.5, y2, AlignRight);
    p.PrintText(f.Date(aDataZdarzenia), 1984.5, y, AlignRight);
    p.PrintText(f.Date(aDataTransakcji), 1984.5, y2, AlignRight);
    p.PrintText(FitInColumn(p, f.Text(aNrDowodu), DocumentX, DocumentRoom), DocumentX, y);
    p.PrintText(FitInColumn(p, f.Text(aOpis), DocumentX, DocumentRoom), DocumentX, y2);
    p.PrintText(FitInColumn(p, f.Text(aNazwa), PartnerX, PartnerRoom), PartnerX, y);
    p.PrintText(FitInColumn(p, f.Text(aUlica), PartnerX, PartnerRoom), PartnerX, y2);
    p.PrintText(vb::Format(vb::Variant(f.Amount(aStawka)), QStringLiteral("### ### ### ##0.0000")).trimmed(), 10773, y2,
                AlignRight);
    p.PrintText(FormatKwotaDruk(Grosze(f.Amount(aPodstawa))), Right, y, AlignRight);
    p.PrintText(FormatKwotaDruk(Grosze(f.Amount(aPodatek))), Right, y2, AlignRight);
    p.PrintLine(0, y + 2 * Odstep4mm, 12190, y + 2 * Odstep4mm, false, DrawDotted);
}

void drawSums(Printout &p, const PageSums &sums, double y)
{
    DrawSumLabels(p, 7456.05, y + Odstep2mm);
    DrawSums(p, sums, sumCells, y);
    DrawSumsBox(p, 7371, 12190, box, y);
}

} // namespace

void DrukujEwidencjeAkcyzy(Printout &p, int rodzaj)
{
    if (p.Session().WydrukStop == -1)
        return;
    const int month = MonthParameter(p);
    const QString title = titleOf(rodzaj, month);
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(10, false);
    const QString table = common::GetYearTable(rodzaj == 0 ? QStringLiteral("ewidsprz_vat") : QStringLiteral("ewidzak_vat"));
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT ") + SelectColumns(table, {AKCYZA_COLUMNS}) + QStringLiteral(" FROM ") +
                                         table + QStringLiteral(" WHERE ROK=? AND MIESIAC=? AND AKCYZA=1 ORDER BY LP, ID"),
                                     {common::Session().TaxYear, month});
    const int count = common::GetRecordCount(rs);
    if (count < 1) {
        rs.Close();
        TellNothingToPrint(title + QStringLiteral(" nie zawiera zapisów."));
        return;
    }
    const RowFields f(rs, {AKCYZA_COLUMNS});
    PagedReport report(p, rs, count, RowsPerPage);
    PageSums sums(SlotTax + 1);
    report.RunPart({.firstRowY = FirstRowY,
                    .end = PageEnd::LastDrawnPage,
                    .top =
                        [&](PageContext &c) {
                            DrawPageHead(p,
                                              {.title = title,
                                               .titleX = p.GetPageWidth() / 2.0,
                                               .titleY = 500,
                                               .titleSize = 12,
                                               .textSize = 10,
                                               .right = Right},
                                              c.number);
                            DrukujNaglowkiAkcyzy(p);
                        },
                    .row =
                        [&](RowContext &r) {
                            if (r.drawn)
                                drawRow(p, f, r);
                            sums.Add(SlotBase, Grosze(f.Amount(aPodstawa)));
                            sums.Add(SlotTax, Grosze(f.Amount(aPodatek)));
                        },
                    .bottom = [&](PageContext &c) { drawSums(p, sums, c.y); }},
                   sums);
    rs.Close();
}

} // namespace lidrano::printouts

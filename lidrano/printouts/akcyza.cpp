#include "lidrano/printouts/akcyza.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/registerprint.h"
#include "lidrano/printouts/stronicowanie.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr int RowsPerPage = 16;
// The rows start 30 twips under the headings' bottom line at 40 mm (on it, their letters would
// touch it), as in the other registers.
constexpr double FirstRowY = 2298;
constexpr double Right = 12190.5;    // the amounts' column, and where the part and page numbers end

enum ExciseField : int {
    aLp, aDataZdarzenia, aDataTransakcji, aNrDowodu, aOpis, aNazwa, aUlica, aStawka, aPodstawa, aPodatek,
};
#define AKCYZA_COLUMNS                                                                                                 \
    "LP", "DATA_ZDARZENIA", "DATA_TRANSAKCJI", "NR_DOWODU", "OPIS_ZDARZENIA", "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA",   \
        "AKCYZA_STAWKA_N", "AKCYZA_PODST", "AKCYZA_PODATEK"

// The columns: numbers, dates, document over description, partner over street, rate, amounts.
constexpr Cell NumberCell{0, 850}, DateCell{850, 1984}, DocumentCell{1984, 4820}, PartnerCell{4820, 9922},
    RateCell{9922, 10773}, AmountCell{10773, 12190};
constexpr int SlotBase = 1, SlotTax = 2;
constexpr SumCell sumCells[] = {{SlotBase, AmountCell}, {SlotTax, AmountCell, Odstep4mm}};
constexpr double box[] = {7371, 10773, 12190};

// Texts start 1.5 mm right of their column's line; the partner's too (on the line itself they
// would touch it).
constexpr double DocumentX = 2069.55, PartnerX = 4904.55;

QString titleOf(int rodzaj, int month)
{
    return (rodzaj == 0 ? QStringLiteral("Ewidencja akcyzy - sprzedaż za miesiąc: ")
                        : QStringLiteral("Ewidencja akcyzy - zakup za miesiąc: ")) +
           common::GetMonthName(month) + QStringLiteral(" / ") + QString::number(common::Session().TaxYear);
}

// A row: two lines of 8 points 4 mm apart (two 10-point lines fill the 8 mm of a row, and the
// rule under it would run along their letters), each text kept to its column.
void drawRow(Printout &p, const RowFields &f, const RowContext &r)
{
    const double y = r.y, y2 = y + Odstep4mm;
    p.SetFont(8, false);
    PrintAmountInCell(p, QString::number(r.number), y, NumberCell);
    PrintAmountInCell(p, f.Text(aLp), y2, NumberCell);
    PrintAmountInCell(p, f.Date(aDataZdarzenia), y, DateCell);
    PrintAmountInCell(p, f.Date(aDataTransakcji), y2, DateCell);
    PrintInCell(p, f.Text(aNrDowodu), DocumentX, y, AlignLeft, DocumentCell);
    PrintInCell(p, f.Text(aOpis), DocumentX, y2, AlignLeft, DocumentCell);
    PrintInCell(p, f.Text(aNazwa), PartnerX, y, AlignLeft, PartnerCell);
    PrintInCell(p, f.Text(aUlica), PartnerX, y2, AlignLeft, PartnerCell);
    PrintAmountInCell(p, vb::Format(vb::Variant(f.Amount(aStawka)), QStringLiteral("### ### ### ##0.0000")).trimmed(), y2,
                      RateCell);
    PrintAmountInCell(p, FormatKwotaDruk(Grosze(f.Amount(aPodstawa))), y, AmountCell);
    PrintAmountInCell(p, FormatKwotaDruk(Grosze(f.Amount(aPodatek))), y2, AmountCell);
    p.PrintLine(0, y + RowRule, 12190, y + RowRule, false, DrawDotted);
}

void drawSums(Printout &p, const PageSums &sums, double y)
{
    p.SetFont(8, false);
    DrawSumLabels(p, 7456.05, y + Odstep2mm);
    DrawSums(p, sums, sumCells, y);
    DrawSumsBox(p, 7371, 12190, box, RuleAbove(y));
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
    const QString table =
        common::GetYearTable(QString::fromLatin1(rodzaj == 0 ? yeartable::ewidsprz_vat : yeartable::ewidzak_vat));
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

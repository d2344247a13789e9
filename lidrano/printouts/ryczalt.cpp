// The lump-sum revenue record of a month on landscape pages: 15 entries a page, the year's rate
// columns in two rows of a column pair (rates 1 to 5 above, 6 to 9 and the total below; with ten
// rates 6 to 10 below and the total above the purchases), the purchase column, and the sums box
// under the amount columns.
#include "lidrano/printouts/ryczalt.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programreset.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/printouts/cells.h"
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

ObrotyProvider &ryczaltProvider()
{
    static common::KeptUntilReset<ObrotyProvider> p;
    return p.value;
}

constexpr int RowsPerPage = 15;
constexpr double FirstRowY = 2525;                      // 40 mm + 4 mm + 30 twips: a row's middle line
constexpr double HeadY = Odstep4mm + 400 + Mm(1.5);     // the kind line and the page number
constexpr double PageRight = 14231.7;                   // 251 mm

// The columns' edges: number, date, document and description, partner and address, then the
// five amount columns of rates 1 to 5 (6 to 9 and the total under 1 to 5), and the purchase.
constexpr double Edge[] = {0, 567, 1644.3, 3912.3, 8448.3, 9412.2, 10376.1, 11340, 12303.9, 13267.8, 14231.7};
constexpr Cell NumberCell{Edge[0], Edge[1]}, DateCell{Edge[1], Edge[2]}, DocumentCell{Edge[2], Edge[3]},
    PartnerCell{Edge[3], Edge[4]}, PurchaseCell{Edge[9], Edge[10]};
// The amount column of rate pair k (1 to 5): rates k and k + 5; the fifth holds rate 5 and the total.
constexpr Cell RateCell(int k) { return {Edge[k + 3], Edge[k + 4]}; }
constexpr double TextX = 1729.35, PartnerX = 3997.35;   // 1.5 mm right of their columns' lines

// A row's lines: the middle one at y, the upper 83 twips above, the lower 113 below.
constexpr double UpperDy = -(Odstep2mm - 30.0), LowerDy = Odstep2mm;

// The fields read, in this order.
enum Pole : int {
    rLp, rData, rNrDowodu, rOpis, rNazwa, rUlica, rMiasto,
    rSprzedaz1, rSprzedaz10 = rSprzedaz1 + 9, rRazem, rZakup,
};
#define RYCZALT_COLUMNS                                                                                                \
    "LP", "DATA_ZDARZENIA", "NR_DOWODU", "OPIS_ZDARZENIA", "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA", "KONTRAHENT_MIASTO",  \
        "SPRZEDAZ_1", "SPRZEDAZ_2", "SPRZEDAZ_3", "SPRZEDAZ_4", "SPRZEDAZ_5", "SPRZEDAZ_6", "SPRZEDAZ_7", "SPRZEDAZ_8",  \
        "SPRZEDAZ_9", "SPRZEDAZ_10", "SPRZEDAZ_RAZEM", "ZAKUP"

// Sum slots: 1 to 10 the rates, 11 the revenue total, 12 the purchases.
constexpr int SlotRazem = RyczaltMaxRates + 1, SlotZakup = RyczaltMaxRates + 2, Slots = RyczaltMaxRates + 3;

// Where an amount slot stands in a row and in each sums line: its cell and its line offset. Up
// to nine rates the five rate columns hold rates 1 to 5 above and 6 to 9 with the total below,
// the last column the purchases; a year of ten rates has rates 6 to 10 below, and the last
// column holds the total above the purchases.
SumCell slotCell(int slot, bool ten)
{
    if (slot <= 5)
        return {slot, RateCell(slot), UpperDy};
    if (slot <= RyczaltMaxRates)
        return {slot, RateCell(slot - 5), LowerDy};
    if (slot == SlotRazem)
        return ten ? SumCell{slot, PurchaseCell, UpperDy} : SumCell{slot, RateCell(5), LowerDy};
    return {slot, PurchaseCell, ten ? LowerDy : 0};
}
std::span<const SumCell> sumCells(bool ten)
{
    static const auto cellsOf = [](bool tenColumns) {
        std::array<SumCell, Slots - 1> c{};
        for (int slot = 1; slot < Slots; ++slot)
            c[static_cast<size_t>(slot - 1)] = slotCell(slot, tenColumns);
        return c;
    };
    static const std::array<SumCell, Slots - 1> upToNine = cellsOf(false), withTen = cellsOf(true);
    return ten ? std::span<const SumCell>(withTen) : std::span<const SumCell>(upToNine);
}

bool ryczaltTenRates() { return RyczaltRateCount(common::Session().TaxYear) > 9; }

// ---- Headings: the fixed labels and lines; the rate captions follow the year's rates.
constexpr HeadingText headingTexts[] = {
    {u"Lp.", 85.05, 1219.05, AlignLeft},
    {u"data", 1105.65, 1219.05, AlignCenter},
    {u"zdarzenia", 1105.65, 1446.05, AlignCenter},
    {u"nr dowodu", 2778.3, 1219.05, AlignCenter},
    {u"opis", 2778.3, 1673.05, AlignCenter},
    {u"zdarzenia", 2778.3, 1900.05, AlignCenter},
    {u"KONTRAHENT", 6180.3, 1219.05, AlignCenter},
    {u"imię i nazwisko (firma)", 3997.35, 1597.05, AlignLeft},
    {u"adres", 3997.35, 1975.05, AlignLeft},
    {u"PRZYCHÓD", 11340, 1219.05, AlignCenter},
};
constexpr double SubBandTop = 1512;   // 1134 + 1134 / 3: under "KONTRAHENT" and "PRZYCHÓD"
constexpr HeadingLine headingLines[] = {
    {0, BandTop, 14232, BandTop},
    {0, BandBottom, 14232, BandBottom},
    {3912, SubBandTop, 13268, SubBandTop},
    Vertical(0), Vertical(567), Vertical(1644), Vertical(3912), Vertical(8448), Vertical(13268), Vertical(14232),
    Vertical(9412, SubBandTop), Vertical(10376, SubBandTop), Vertical(11340, SubBandTop), Vertical(12304, SubBandTop),
};
constexpr HeadingBlock headingBlock{headingTexts, headingLines};

QString tytul(int month)
{
    return QStringLiteral("Ewidencja ryczałtu: ") + NazwaOkresuWydruku(month) + QStringLiteral(" / ") +
           QString::number(common::Session().TaxYear);
}

void pageHead(Printout &p, int month, const WyborObrotow &obroty, const PageContext &c, int pages)
{
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, true);
    p.PrintText(tytul(month), p.GetPageWidth() / 2.0, 800, AlignCenter);
    p.SetFont(8, false);
    if (!obroty.Wszystkie())
        p.PrintText(obroty.Etykieta(), 100, HeadY);
    if (pages > 1)
        p.PrintText(QStringLiteral("Strona %1").arg(c.number), PageRight, HeadY, AlignRight);
    DrukujNaglowkiRyczaltu(p);
}

void drawRow(Printout &p, const RowFields &f, double y, bool ten)
{
    const double upper = y + UpperDy, lower = y + LowerDy;
    PrintAmountInCell(p, f.Text(rLp), y, NumberCell);
    PrintAmountInCell(p, f.Date(rData), y, DateCell);
    PrintInCell(p, f.Text(rNrDowodu), TextX, upper, AlignLeft, DocumentCell);
    PrintInCell(p, f.Text(rOpis), TextX, lower, AlignLeft, DocumentCell);
    PrintInCell(p, f.Text(rNazwa), PartnerX, upper, AlignLeft, PartnerCell);
    PrintInCell(p, vb::Left(f.Text(rUlica) + u' ' + f.Text(rMiasto), 50), PartnerX, lower, AlignLeft, PartnerCell);
    for (int slot = 1; slot < Slots; ++slot) {
        const int field = rSprzedaz1 + slot - 1;
        // The rate columns a year's table lacks stay empty.
        if (!f.Has(field))
            continue;
        const SumCell c = slotCell(slot, ten);
        PrintAmountInCell(p, FormatKwotaDruk(Grosze(f.Amount(field))), y + c.dy, c.cell);
    }
    const double dotted = Twips(y + Wiersz8mm - Odstep4mm / 2.0);
    p.PrintLine(0, dotted, 14232, dotted, false, DrawDotted);
}

// The foot of a page whose next row would have stood at y: the column lines, the sums box
// with its labels and the three sums lines.
void pageFoot(Printout &p, const PageSums &sums, double y, bool ten)
{
    static constexpr double textColumns[] = {0, 567, 1644, 3912, 8448, 9412};
    static constexpr double amountColumns[] = {10376, 11340, 12304, 13268, 14232};
    static constexpr double boxColumns[] = {8448, 9412, 10376, 11340, 12304, 13268, 14232};
    const double foot = Twips(y - 28.35);
    const double boxTop = Twips(foot - 85.05);
    DrawVerticals(p, textColumns, BandBottom, Twips(y - 85.05));
    DrawVerticals(p, amountColumns, BandBottom, boxTop);
    for (int k = 0; k <= 3; ++k) {
        const double line = Twips(foot - 85.05 + k * Wiersz8mm);
        p.PrintLine(8448, line, 14232, line);
    }
    DrawVerticals(p, boxColumns, boxTop, Twips(foot - 85.05 + 3 * Wiersz8mm));
    p.SetFont(8, false);
    DrawSumLabels(p, 5717.25, foot);
    DrawSums(p, sums, sumCells(ten), foot);
}

} // namespace

void SetRyczaltObroty(ObrotyProvider provider) { ryczaltProvider() = std::move(provider); }
WyborObrotow RyczaltObroty() { return ryczaltProvider() ? ryczaltProvider()() : WyborObrotow(); }

void DrukujNaglowkiRyczaltu(Printout &p)
{
    DrawHeading(p, headingBlock);
    const int year = common::Session().TaxYear;
    const auto &rates = lidrano::Books().RyczaltRates;
    for (int k = 1; k <= RyczaltRateCount(year); ++k) {
        const Cell cell = RateCell(k <= 5 ? k : k - 5);
        const double y = k <= 5 ? 1597.05 : 1975.05;
        PrintInCell(p, RyczaltRateShown(year, k, rates[static_cast<size_t>(k)]) + QStringLiteral(" %"), cell.left + 300, y,
                    AlignLeft, cell);
    }
    // The total stands under rate 5, or, with ten rates, above the purchases.
    if (RyczaltRateCount(year) > 9) {
        p.PrintText(QStringLiteral("razem"), 13667.8, 1597.05, AlignCenter);
        p.PrintText(QStringLiteral("ZAKUP"), 13667.8, 1975.05, AlignCenter);
    } else {
        p.PrintText(QStringLiteral("ZAKUP"), 13667.8, 1673.05, AlignCenter);
        p.PrintText(QStringLiteral("razem"), 12603.9, 1975.05, AlignLeft);
    }
}

void DrukujEwidencjeRyczaltu(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    const int month = MonthParameter(p);
    // 13 is "-Wszystkie-" of the month lists: the whole working year.
    if (month < 1 || month > WszystkieMiesiace)
        return;
    const WyborObrotow obroty = RyczaltObroty();
    const QString table = common::GetYearTable(yeartable::ryczalt);
    QString sql = QStringLiteral("SELECT ") + SelectColumns(table, {RYCZALT_COLUMNS}) + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ROK=? AND ") + WarunekMiesiaca(month);
    dao::Params params{common::Session().TaxYear, month};
    if (!obroty.Wszystkie()) {
        sql += QStringLiteral(" AND GRUPA=?");
        params.push_back(obroty.listIndex);
    }
    sql += QStringLiteral(" ORDER BY LP, ID");
    // A query that does not open (no table of the year) is the print-out's failure, reported
    // by the print entry.
    dao::Recordset rs = OpenSnapshot(sql, params);
    const int count = common::GetRecordCount(rs);
    if (count < 1) {
        rs.Close();
        TellNothingToPrint(tytul(month) + (obroty.Wszystkie() ? QString() : QStringLiteral(" (") + obroty.Etykieta() + u')') +
                           QStringLiteral(" nie zawiera zapisów."));
        return;
    }
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(8, false);
    const RowFields f(rs, {RYCZALT_COLUMNS});
    const bool ten = ryczaltTenRates();
    PagedReport report(p, rs, count, RowsPerPage);
    const int pages = report.PageCount();
    PageSums sums(Slots);
    report.RunPart({.firstRowY = FirstRowY,
                    .end = PageEnd::LastDrawnPage,
                    .top = [&](PageContext &c) { pageHead(p, month, obroty, c, pages); },
                    .row =
                        [&](RowContext &r) {
                            drawRow(p, f, r.y, ten);
                            for (int slot = 1; slot < Slots; ++slot)
                                sums.Add(slot, Grosze(f.Amount(rSprzedaz1 + slot - 1)));
                        },
                    .bottom = [&](PageContext &c) { pageFoot(p, sums, c.y, ten); }},
                   sums);
    rs.Close();
}

} // namespace lidrano::printouts

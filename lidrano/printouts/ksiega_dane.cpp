/*
 * Reads a month of the ledger and its sums from the year's table and draws what the ledger
 * print-outs share. BeginKsiega comes first: it opens the rows, may load the carried sums and sets
 * up the page; the caller then reads the rows through KsiegaFields and closes them. Amounts go by
 * slot numbers 7 to 16. Part2Column or A4Column turns a slot and a layout into a cell, and
 * DrukujKwotySlotow uses those cells for the rows and, through DrukujSumySlotow, for the three sum
 * rows, so that figures and sums stand in the same columns.
 */
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/printouts/ksiega.h"

namespace lidrano::printouts {

namespace {

// The ledger columns the bodies read, in the order of KsiegaPole.
#define KSIEGA_COLUMNS                                                                                                 \
    "LP", "DATA_ZDARZENIA", "NR_DOWODU", "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA", "KONTRAHENT_MIASTO", "OPIS_ZDARZENIA", \
        "SPRZEDAZ_TOWAROW", "SPRZEDAZ_POZOSTALE", "SPRZEDAZ_RAZEM", "ZAKUP_TOWAROW", "KOSZTY_UBOCZNE", "REPREZENTACJA",  \
        "WYNAGRODZENIA", "POZOSTALE_WYDATKI", "KOSZTY_RAZEM", "KOL_16", "NOWA_KOL16opis", "NOWA_KOL16", "UWAGI"

// The right edges of the amount columns by slot, in millimetres, for the layouts before 2007,
// 2007 to 2015 and from 2016; 0: not printed.
struct SlotColumns {
    int slot;
    std::array<double, 3> part2;
    std::array<double, 3> a4;
};
// The entries must follow the slots without a gap, since columnsOf goes by position and does not
// read the slot field: slot 13 takes element 13 - 7 = 6, and in the layout of 2007 it ends at 106
// mm in part 2 and at 183 mm on the one sheet.
constexpr SlotColumns slotColumns[] = {
    {7, {26, 26, 26}, {98, 98, 98}},
    {8, {42, 42, 42}, {115, 115, 115}},
    {9, {58, 58, 58}, {132, 132, 132}},
    {10, {74, 74, 74}, {149, 149, 149}},
    {11, {90, 90, 90}, {166, 166, 166}},
    {12, {106, 0, 0}, {183, 0, 0}},
    {13, {122, 106, 106}, {200, 183, 183}},
    {14, {138, 122, 122}, {217, 200, 200}},
    {15, {154, 138, 138}, {234, 217, 217}},
    {16, {189, 154, 154}, {251, 234, 234}},
};

size_t layoutIndex(KsiegaLayout layout) { return layout == Ksiega2006 ? 0 : (layout == Ksiega2007 ? 1 : 2); }

const SlotColumns &columnsOf(int slot) { return slotColumns[static_cast<size_t>(slot - FirstSlot)]; }

// " AND GRUPA=?" and its value when a group is chosen.
QString groupCondition(const WyborObrotow &obroty, dao::Params &params)
{
    // Text and value are added together, and the value goes to the end of params, so this
    // condition has to be the last one with a placeholder in its statement.
    if (obroty.Wszystkie())
        return QString();
    params.push_back(obroty.listIndex);
    return QStringLiteral(" AND GRUPA=?");
}

} // namespace

RowFields KsiegaFields(const dao::Recordset &rs) { return RowFields(rs, {KSIEGA_COLUMNS}); }

// Must agree with the zeros in slotColumns: a slot excluded here has no cell there.
bool SlotInLayout(int slot, KsiegaLayout layout) { return slot != 12 || layout == Ksiega2006; }

// The amount columns are 16 mm wide in part 2 (but the free column 16 before 2007, from 154 to
// 189 mm) and 17 mm on one sheet.
Cell Part2Column(int slot, KsiegaLayout layout)
{
    const double right = columnsOf(slot).part2[layoutIndex(layout)];
    if (right == 0)
        return {};
    // The edge 189 occurs only for slot 16 before 2007 and so marks the wide column. Slot 14 in
    // the layout of 2007 ends at 122 and spans 106 to 122 mm.
    return CellMm(right == 189 ? 154 : right - 16, right);
}

Cell A4Column(int slot, KsiegaLayout layout)
{
    const double right = columnsOf(slot).a4[layoutIndex(layout)];
    return right == 0 ? Cell{} : CellMm(right - 17, right);
}

KsiegaMiesiac OpenKsiegaMonth(int month, const WyborObrotow &obroty)
{
    const QString table = common::GetYearTable(yeartable::ksiega);
    dao::Params params{common::Session().TaxYear, month};
    const QString group = groupCondition(obroty, params);
    KsiegaMiesiac m;
    // The month is bound for the whole year too, so the condition from WarunekMiesiaca has to keep
    // one placeholder between those of the year and the group. ID settles the order of rows with
    // the same LP.
    m.rows = OpenSnapshot(QStringLiteral("SELECT ") + KsiegaColumnList(table) + QStringLiteral(" FROM ") +
                              table + QStringLiteral(" WHERE ROK=? AND ") + WarunekMiesiaca(month) + group +
                              QStringLiteral(" ORDER BY LP, ID"),
                          params);
    m.count = common::GetRecordCount(m.rows);
    return m;
}

std::array<vb::Currency, KsiegaSlots> EarlierMonthsSums(int month, const WyborObrotow &obroty)
{
    // Only the rows the print-out's pages would hold in those months: the working year (the
    // table may hold rows of another year), and the chosen group. The whole year's print-out
    // has nothing before it.
    dao::Params params{common::Session().TaxYear, month == WszystkieMiesiace ? 1 : month};
    const QString group = groupCondition(obroty, params);
    dao::Recordset rs = OpenSnapshot(
        QStringLiteral("SELECT SUM(SPRZEDAZ_TOWAROW) AS SUM7, SUM(SPRZEDAZ_POZOSTALE) AS SUM8, SUM(SPRZEDAZ_RAZEM) AS SUM9, "
                       "SUM(ZAKUP_TOWAROW) AS SUM10, SUM(KOSZTY_UBOCZNE) AS SUM11, SUM(REPREZENTACJA) AS SUM12, "
                       "SUM(WYNAGRODZENIA) AS SUM13, SUM(POZOSTALE_WYDATKI) AS SUM14, SUM(KOSZTY_RAZEM) AS SUM15, "
                       "SUM(KOL_16) AS SUM16 FROM ") +
            common::GetYearTable(yeartable::ksiega) + QStringLiteral(" WHERE ROK=? AND MIESIAC<?") + group,
        params);
    std::array<vb::Currency, KsiegaSlots> sums{};
    // A SUM without grouping gives one row even when nothing matches, with nulls that become zeros
    // here. For April, month 4, the row holds the sums of months 1 to 3.
    if (!rs.EOF())
        for (int k = FirstSlot; k <= LastSlot; ++k)
            sums[static_cast<size_t>(k)] = common::NullToZero(rs[QStringLiteral("SUM%1").arg(k)].Value());
    rs.Close();
    return sums;
}

QString KsiegaColumnList(const QString &table) { return SelectColumns(table, {KSIEGA_COLUMNS}); }

void KsiegaGlowka(Printout &p, int month, const QString &czesc, double x, double y)
{
    KsiegaGlowka(p, KsiegaTytul(month), czesc, x, y);
}

// Leaves the font at 8-point bold, so the caller has to set its own before drawing on.
void KsiegaGlowka(Printout &p, const QString &title, const QString &czesc, double x, double y)
{
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, true);
    p.PrintText(title, p.GetPageWidth() / 2.0, 800, AlignCenter);
    p.SetFont(8, true);
    p.PrintText(czesc, x, y, AlignRight);
}

void DrukujKwotySlotow(Printout &p, KolumnaSlotu column, KsiegaLayout layout, double y,
                       const std::function<vb::Currency(int slot)> &amount)
{
    // A cell whose right edge is 0 means that the layout does not print the slot, and the amount
    // is not asked for.
    for (int k = FirstSlot; k <= LastSlot; ++k)
        if (const Cell cell = column(k, layout); cell.right != 0)
            PrintAmountInCell(p, common::print::FormatKwotaDruk(amount(k)), y, cell);
}

void DrukujSumySlotow(Printout &p, const PageSums &sums, KolumnaSlotu column, KsiegaLayout layout, double s)
{
    DrukujKwotySlotow(p, column, layout, s, [&](int k) { return sums.Page(k); });
    DrukujKwotySlotow(p, column, layout, s + Wiersz8mm, [&](int k) { return sums.Carried(k); });
    DrukujKwotySlotow(p, column, layout, s + 2 * Wiersz8mm, [&](int k) { return sums.Running(k); });
}

std::optional<KsiegaMiesiac> BeginKsiega(Printout &p, int month, const WyborObrotow &obroty, PageSums &sums)
{
    KsiegaMiesiac m = OpenKsiegaMonth(month, obroty);
    if (m.count < 1) {
        m.rows.Close();
        TellNothingToPrint(QStringLiteral("Brak zapisów w księdze za miesiąc: ") + NazwaOkresuWydruku(month) +
                           QStringLiteral(" / ") + QString::number(common::Session().TaxYear) + QStringLiteral("."));
        return std::nullopt;
    }
    // Asked only once there is something to print. On a no, sums stays as the caller made it.
    if (AskNarastajaco()) {
        const std::array<vb::Currency, KsiegaSlots> start = EarlierMonthsSums(month, obroty);
        for (int k = FirstSlot; k <= LastSlot; ++k)
            sums.Start(k, start[static_cast<size_t>(k)]);
    }
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(8, false);
    Stan().EtykietaObrotow = obroty.Etykieta();
    return m;
}

} // namespace lidrano::printouts

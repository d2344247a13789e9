// Part 2 of the sales register print-out: a row's amounts by VAT rate, 0 % sales, exempt sales,
// VAT and sales not subject to VAT, and the sums of the page, carried and running.
//
// The amount cells are one table: for each cell its sum slot, its right edge in each layout (0:
// the layout has no such column), its line and the amount it shows. A row shows in a cell
// exactly what its slot adds, rounded to the grosz, so the sums add up to what the rows show.
#include "common/money.h"
#include "common/print/amounts.h"
#include "lidrano/printouts/registerprint.h"
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "platform/vb/vbfunc.h"
#include <optional>

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;
using Amount = std::optional<vb::Currency>;   // nothing: the cell stays blank and adds nothing

// A sale of scrap shows its amount among the sales not subject to VAT and leaves the exempt
// cell blank.
bool isScrap(const RowFields &f) { return Equals(f[sZlom], 1); }
// An intra-Community supply shows its 0 % amount under the domestic one; every other 0 % supply
// abroad is an export.
bool isIntraEu(const RowFields &f) { return Equals(f[sDostawaWW], 1); }

template <int Field>
Amount field(const RowFields &f)
{
    return Grosze(f.Amount(Field));
}
Amount exportAmount(const RowFields &f) { return isIntraEu(f) ? vb::Currency() : Grosze(f.Amount(sNetto0Exp)); }
Amount intraEuAmount(const RowFields &f) { return isIntraEu(f) ? Grosze(f.Amount(sNetto0Exp)) : vb::Currency(); }
Amount exemptAmount(const RowFields &f) { return isScrap(f) ? Amount() : Grosze(f.Amount(sSprzZw)); }
Amount notSubjectAmount(const RowFields &f) { return Grosze(f.Amount(isScrap(f) ? sSprzZw : sSprzNieopodat)); }

struct SprzedazAmountCell {
    int slot;
    double x2010, x2011;   // right edge in each layout; 0: not in the layout
    double dy;             // 0 on the row's first line, the 4 mm step on its second
    Amount (*amount)(const RowFields &);
};

constexpr double SprzedazL2 = Odstep4mm;
constexpr SprzedazAmountCell cells[] = {
    {26, 0, 1587.6, 0, field<sNetto23>},       {27, 0, 1587.6, SprzedazL2, field<sVat23>},
    {28, 0, 2608.2, 0, field<sNetto8>},        {29, 0, 2608.2, SprzedazL2, field<sVat8>},
    {30, 0, 3628.8, 0, field<sNetto5>},        {31, 0, 3628.8, SprzedazL2, field<sVat5>},
    {12, 1587.6, 11566.8, 0, field<sNetto1>},  {13, 1587.6, 11566.8, SprzedazL2, field<sVat1>},
    {14, 2608.2, 12587.4, 0, field<sNetto2>},  {15, 2608.2, 12587.4, SprzedazL2, field<sVat2>},
    {16, 3628.8, 13608, 0, field<sNetto3>},    {17, 3628.8, 13608, SprzedazL2, field<sVat3>},
    {18, 5443.2, 5443.2, 0, field<sNetto4>},   {19, 5443.2, 5443.2, SprzedazL2, field<sVat4>},
    {20, 6463.8, 6463.8, 0, field<sNetto0Kraj>}, {24, 6463.8, 6463.8, SprzedazL2, intraEuAmount},
    {21, 7484.4, 7484.4, 0, exportAmount},         {22, 8505, 8505, 0, exemptAmount},
    {25, 9525.6, 9525.6, 0, field<sVatRazem>}, {23, 10546.2, 10546.2, 0, notSubjectAmount},
};

double xOf(const SprzedazAmountCell &k, RejestrLayout layout) { return layout == Rejestr2011 ? k.x2011 : k.x2010; }

// The column lines of every page and the extra ones of the rates of before 2011.
constexpr double sprzedazColumnLines[] = {0,      567,    1587.6, 2608.2, 3628.8, 4422.6,
                                  5443.2, 6463.8, 7484.4, 8505,   9525.6, 10546.2};
constexpr double columnLines2011[] = {11566.8, 12587.4, 13608};

double rightEdge(RejestrLayout layout) { return layout == Rejestr2011 ? 13608 : 10546.2; }

// The column whose right line is at x: from the line before it.
Cell columnEndingAt(double x)
{
    double left = 0;
    for (double line : sprzedazColumnLines)
        if (line < x)
            left = line;
    for (double line : columnLines2011)
        if (line < x)
            left = line;
    return {left, x};
}

// The free rate as its cell shows it: "22%", "5,5%"; nothing while the row has no amount at it
// or the rate is none.
QString freeRateText(const RowFields &f)
{
    if (f.Amount(sNetto4) == vb::Currency())
        return QString();
    try {
        const vb::Currency rate = common::NullToZero(f[sStawka4]);
        return rate == vb::Currency() ? QString() : vb::CStr(vb::Variant(rate)) + u'%';
    } catch (const vb::VbError &) {
        return QString();   // a rate that is no number
    }
}

} // namespace

void AddSalesPart2(const RowFields &f, RejestrLayout layout, PageSums &sums)
{
    if (!IsSummed(f))
        return;
    for (const SprzedazAmountCell &k : cells)
        if (xOf(k, layout) != 0)
            if (const Amount a = k.amount(f))
                sums.Add(k.slot, *a);
}

void DrawSalesPart2Row(Printout &p, const RowFields &f, RejestrLayout layout, double y, const QString &lpKsiegi)
{
    PrintAmountInCell(p, f.Text(sLp), y, columnEndingAt(567));
    PrintAmountInCell(p, lpKsiegi, y + Odstep4mm, columnEndingAt(567));
    for (const SprzedazAmountCell &k : cells)
        if (const double x = xOf(k, layout); x != 0)
            if (const Amount a = k.amount(f))
                PrintAmountInCell(p, FormatKwotaDruk(*a), y + k.dy, columnEndingAt(x));
    PrintAmountInCell(p, freeRateText(f), y, columnEndingAt(4422.6));
    // The remarks keep to their column: the rates of before 2011 stand right of it, and before
    // 2011 the border of the page's grid.
    const QString remarks = isScrap(f) ? QStringLiteral("sprz. złomu") : f.Text(sUwagi);
    PrintInCell(p, remarks, 9610.65, y + Odstep4mm, AlignLeft, columnEndingAt(10546.2));
    p.PrintLine(0, y + RowRule, rightEdge(layout), y + RowRule, false, DrawDotted);
}

void DrawSalesPart2Sums(Printout &p, const PageSums &sums, RejestrLayout layout, double y)
{
    DrawVerticals(p, sprzedazColumnLines, BandBottom, RuleAbove(y));
    if (layout == Rejestr2011)
        DrawVerticals(p, columnLines2011, BandBottom, RuleAbove(y));
    std::vector<SumCell> sumCells;
    for (const SprzedazAmountCell &k : cells)
        if (const double x = xOf(k, layout); x != 0)
            sumCells.push_back({k.slot, columnEndingAt(x), k.dy});
    DrawSums(p, sums, sumCells, y);
    p.PrintText(QStringLiteral("*) zapisy ujęte w raporcie fiskalnym"), 10546.2, y + 2 * Wiersz8mm + 4 * Odstep2mm, AlignRight);
    std::vector<double> box;
    if (layout == Rejestr2011)
        box.assign(std::begin(columnLines2011), std::end(columnLines2011));
    box.insert(box.end(), std::begin(sprzedazColumnLines), std::end(sprzedazColumnLines));
    DrawSumsBox(p, 0, rightEdge(layout), box, RuleAbove(y));
}

} // namespace lidrano::printouts

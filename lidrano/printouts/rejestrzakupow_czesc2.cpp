// Part 2 of the purchase register print-out: a row's amounts by VAT rate and purpose, its
// marks, and the sums of the page, carried and running, in column pairs (net over VAT).
//
// The rate columns are one table per layout: for each column its right edge, its pair of sum
// slots and, for each purpose (0 purchases serving taxed sales, 1 serving taxed and exempt
// sales, 2 without deduction), the rate fields whose amounts it shows and sums; a purpose with
// no fields shows zeros. A row's cell and its slot always take the same amounts, each rounded to
// the grosz, so the sums add up to what the rows show. A purpose other than 0 to 2 (or none)
// shows and sums nothing in the rate columns.
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/registerprint.h"
#include "lidrano/printouts/rejestrzakupow.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwota;
using common::print::FormatKwotaDruk;

// Net and VAT fields of one rate, as bits.
enum Stawka : unsigned { S23 = 1, S8 = 2, S5 = 4, S1 = 8, S2 = 16, S3 = 32, S4 = 64 };
struct Para {
    Stawka bit;
    int netto, vat;
};
constexpr Para pary[] = {{S23, zNetto23, zVat23}, {S8, zNetto8, zVat8}, {S5, zNetto5, zVat5}, {S1, zNetto1, zVat1},
                         {S2, zNetto2, zVat2},     {S3, zNetto3, zVat3}, {S4, zNetto4, zVat4}};

struct KolumnaStawki {
    double rightMm;
    int slot;                       // net; the VAT slot is the next one
    std::array<unsigned, 3> fields; // by purpose
};

// From 2011: 23, 8 and 5 % and the other rate for purpose 0; 23 and 8 % and the remaining rates
// (5 % and the other rate) for purpose 1; the configured rates for both in "ZAKUPY OPODATKOWANE".
constexpr KolumnaStawki kolumny2011[] = {
    {28, 12, {S23, 0, 0}}, {46, 14, {S8, 0, 0}},  {64, 16, {S5, 0, 0}},  {92, 18, {S4, 0, 0}},  {110, 20, {0, S23, 0}},
    {128, 22, {0, S8, 0}}, {156, 24, {0, S5 | S4, 0}}, {222, 30, {S1, S1, 0}}, {240, 32, {S2, S2, 0}}, {258, 34, {S3, S3, 0}},
};
// Up to 2010: the configured rates and the other rate for purpose 0; the first two rates and the
// remaining ones (the other rate and the third) for purpose 1.
constexpr KolumnaStawki kolumny2010[] = {
    {28, 12, {S1, 0, 0}},  {46, 14, {S2, 0, 0}},  {64, 16, {S3, 0, 0}}, {92, 18, {S4, 0, 0}},
    {110, 20, {0, S1, 0}}, {128, 22, {0, S2, 0}}, {156, 24, {0, S4 | S3, 0}},
};

std::span<const KolumnaStawki> kolumny(RejestrLayout layout)
{
    if (layout == Rejestr2011)
        return kolumny2011;
    return kolumny2010;
}

// The purpose 0, 1 or 2; -1 for any other value or none.
int purposeOf(const RowFields &f)
{
    for (int k = 0; k <= 2; ++k)
        if (Equals(f[zPrzeznaczenie], k))
            return k;
    return -1;
}

struct Kwoty {
    vb::Currency netto, vat;
};
Kwoty amountsOf(const RowFields &f, unsigned fields)
{
    Kwoty k;
    for (const Para &p : pary)
        if (fields & p.bit) {
            k.netto += Grosze(f.Amount(p.netto));
            k.vat += Grosze(f.Amount(p.vat));
        }
    return k;
}

// The VAT not deducted: the non-deductible parts the entry form keeps, or else the VAT less
// what was deducted.
vb::Currency vatNieodliczony(const RowFields &f)
{
    const vb::Currency parts = f.Amount(zVatNabycie) + f.Amount(zVatPaliwa);
    return Grosze(Grosze(parts) == vb::Currency() ? f.Amount(zVatRazem) - f.Amount(zVatOdliczony) : parts);
}

// A rate as plain text with the decimal comma and "%": 23 -> "23%", 5.5 -> "5,5%", Null -> "0%".
QString rateText(const vb::Variant &rate)
{
    QString t = common::NullToZero(rate).toPlainString();
    t.replace(u'.', u',');
    return t + u'%';
}

// The "Stawka" cell of purpose 1 (138 mm): the rates of the amounts its neighbour column holds.
QString stawkaCzesci2(const RowFields &f, RejestrLayout layout)
{
    QStringList rates;
    if (layout == Rejestr2011) {
        if (f.Amount(zNetto5) != vb::Currency())
            rates << QStringLiteral("5%");
        if (f.Amount(zNetto4) != vb::Currency())
            rates << rateText(f[zStawka4]);
        return rates.join(u'/');
    }
    // Up to 2010 the cell always names the other rate (0% when it has none), and the third
    // rate beside it when the row has an amount at it.
    rates << rateText(f[zStawka4]);
    if (f.Amount(zNetto3) != vb::Currency()) {
        if (f.Amount(zNetto4) == vb::Currency())
            rates.clear();
        rates << lidrano::Books().VatRates[3] + u'%';
    }
    return rates.join(u'/');
}

// The column whose right line is at x mm: from the line before it.
Cell zakupColumnEndingAt(double rightMm)
{
    static constexpr double lines[] = {0, 10, 28, 46, 64, 74, 92, 110, 128, 138, 156, 174, 204, 222, 240, 258};
    double left = 0;
    for (double line : lines)
        if (line < rightMm)
            left = line;
    return CellMm(left, rightMm);
}

// The dotted rule under the row, as wide as the layout's columns.
void drawRule(Printout &p, RejestrLayout layout, double y)
{
    const double right = layout == Rejestr2011 ? Mm(258) : Mm(204);
    p.PrintLine(0, y + RowRule, right, y + RowRule, false, DrawDotted);
}

} // namespace

void DodajCzesc2(const RowFields &f, RejestrLayout layout, PageSums &sums)
{
    const int purpose = purposeOf(f);
    if (purpose >= 0)
        for (const KolumnaStawki &k : kolumny(layout)) {
            const Kwoty a = amountsOf(f, k.fields[static_cast<size_t>(purpose)]);
            sums.Add(k.slot, a.netto);
            sums.Add(k.slot + 1, a.vat);
        }
    sums.Add(26, Grosze(f.Amount(zNetto0)));
    sums.Add(27, Grosze(f.Amount(zNettoZw)));
    sums.Add(27, Grosze(f.Amount(zZakupNieodl)));
    sums.Add(28, vatNieodliczony(f));
    sums.Add(29, Grosze(f.Amount(zVatOdliczony)));
}

void DrukujWierszCzesci2(Printout &p, const RowFields &f, RejestrLayout layout, double y, const QString &lpKsiegi)
{
    const double y2 = y + Odstep4mm;
    PrintAmountInCell(p, f.Text(zLp), y, CellMm(0, 10));
    PrintAmountInCell(p, lpKsiegi, y2, CellMm(0, 10));

    const int purpose = purposeOf(f);
    if (purpose >= 0) {
        for (const KolumnaStawki &k : kolumny(layout)) {
            const Kwoty a = amountsOf(f, k.fields[static_cast<size_t>(purpose)]);
            const Cell cell = zakupColumnEndingAt(k.rightMm);
            PrintAmountInCell(p, FormatKwotaDruk(a.netto), y, cell);
            PrintAmountInCell(p, FormatKwotaDruk(a.vat), y2, cell);
        }
        if (purpose == 0)
            PrintAmountInCell(p, rateText(f[zStawka4]), y, CellMm(64, 74));
        else if (purpose == 1)
            PrintAmountInCell(p, stawkaCzesci2(f, layout), y, CellMm(128, 138));
    }

    PrintAmountInCell(p, FormatKwotaDruk(Grosze(f.Amount(zNetto0))), y, CellMm(156, 174));
    PrintAmountInCell(p, FormatKwotaDruk(Grosze(f.Amount(zNettoZw)) + Grosze(f.Amount(zZakupNieodl))), y2, CellMm(156, 174));

    // The VAT column holds the VAT amounts at its right line and the row's marks at its left,
    // each mark in the room its line's amount leaves.
    const Cell vat = CellMm(174, 204);
    const QString nieodliczony = FormatKwota(vatNieodliczony(f));
    // The deducted VAT of an intra-Community acquisition is shown as 23 % of its net amount.
    const QString odliczony = FormatKwota(Equals(f[zRodzajWnt], 1) ? f.Amount(zNetto0) * vb::Currency::fromRaw(2300)
                                                                   : f.Amount(zVatOdliczony));
    PrintAmountInCell(p, nieodliczony, y, vat);
    PrintAmountInCell(p, odliczony, y2, vat);
    const auto leftOf = [&](const QString &amount) {
        return Cell{vat.left, AmountRight(vat) - std::min(p.TextWidth(amount), AmountRight(vat) - vat.left - CellGap)};
    };
    const double marks = Mm(174) + 20;
    const QString znak = ZnakWiersza(f[zRodzajWnt], f[zCzyVatPaliwa], f[zOo]);
    if (Equals(f[zZlom], 1)) {
        PrintInCell(p, QStringLiteral("Zakup"), marks, y, AlignLeft, leftOf(nieodliczony));
        // The row's mark follows "złomu" on the second line.
        PrintInCell(p, znak.isEmpty() ? QStringLiteral("złomu") : QStringLiteral("złomu ") + znak, marks, y2, AlignLeft,
                    leftOf(odliczony));
        drawRule(p, layout, y);
        return;
    }
    if (common::NullToZero(f[zRodzajWnt]) > vb::Currency()) {
        const vb::Variant krajDo = f[zKrajDo];
        const bool doKraju = !krajDo.isNull() && common::NullToZero(krajDo) >= vb::Currency();
        PrintInCell(p,
                    doKraju ? QStringLiteral("Kraje z: ") + KodKraju(f[zKrajZ]) + QStringLiteral(" do:") + KodKraju(krajDo)
                            : QStringLiteral("Kraj: ") + KodKraju(f[zKrajZ]),
                    marks, y, AlignLeft, leftOf(nieodliczony));
    }
    PrintInCell(p, znak, marks, y2, AlignLeft, leftOf(odliczony));
    drawRule(p, layout, y);
}

void DrukujSumyCzesci2(Printout &p, const PageSums &sums, RejestrLayout layout, double y)
{
    std::vector<double> lines{0, 10, 28, 46, 64, 74, 92, 110, 128, 138, 156, 174, 204};
    if (layout == Rejestr2011)
        lines.insert(lines.end(), {222, 240, 258});
    // The box of the three lines starts on the rule under the last row, where the column lines
    // end, and has rows of 8 mm: each sums line keeps both its amounts inside its row.
    const double top = RuleAbove(y);
    for (double x : lines)
        p.PrintLine(Mm(x), Mm(40), Mm(x), top);

    auto pair = [&](double rightMm, int slot) {
        const Cell cell = zakupColumnEndingAt(rightMm);
        for (int n = 0; n < 3; ++n) {
            const double line = y + n * Mm(8);
            const vb::Currency a = n == 0 ? sums.Page(slot) : (n == 1 ? sums.Carried(slot) : sums.Running(slot));
            const vb::Currency b = n == 0 ? sums.Page(slot + 1) : (n == 1 ? sums.Carried(slot + 1) : sums.Running(slot + 1));
            PrintAmountInCell(p, FormatKwotaDruk(a), line, cell);
            PrintAmountInCell(p, FormatKwotaDruk(b), line + Odstep4mm, cell);
        }
    };
    for (const KolumnaStawki &k : kolumny(layout))
        pair(k.rightMm, k.slot);
    pair(174, 26);
    pair(204, 28);

    const double right = layout == Rejestr2011 ? Mm(258) : Mm(204);
    std::vector<double> verticals;
    for (double x : lines)
        verticals.push_back(Mm(x));
    DrawSumsBox(p, 0, right, verticals, top);
}

} // namespace lidrano::printouts

// The sales register print-out: the selection, the page walk of both parts, the page heads and
// part 1 (the documents and buyers with the sums of non-invoice gross sales, gross sales and VAT).
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "lidrano/books/tablenames.h"
#include "common/session.h"
#include "lidrano/printouts/registerprint.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr double Right1 = 14401.8, Right2 = 10546.2;   // the right edges of parts 1 and 2

#define SPRZEDAZ_COLUMNS                                                                                               \
    "LP", "ID_W_KSIEDZE", "NR_DOWODU", "DATA_ZDARZENIA", "DATA_TRANSAKCJI", "OPIS_ZDARZENIA", "RAPORT_FISK",            \
        "KONTRAHENT_NIP", "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA", "KONTRAHENT_MIASTO", "SPRZ_BR", "BRUTTO_RAZEM",        \
        "VAT_RAZEM", "Netto_23", "Vat_23", "Netto_8", "Vat_8", "Netto_5", "Vat_5", "NETTO1", "VAT1", "NETTO2", "VAT2",  \
        "NETTO3", "VAT3", "NETTO4", "VAT4", "STAWKA4", "NETTO0_KRAJ", "NETTO0_EXP", "DOSTAWA_WW", "ZLOM", "SPRZ_ZW",     \
        "SPRZ_NIEOPODAT", "UWAGI"

// Part 1 amounts: non-invoice gross sales, gross sales over VAT.
constexpr int SlotSprzBr = 9, SlotBrutto = 10, SlotVat = 11;
// The cells of part 1: number, document, dates, description, tax number, name and address,
// non-invoice gross sales, gross sales over VAT.
constexpr Cell LpCell{0, 567}, NrCell{567, 1757.7}, SprzedazDateCell{1757.7, 2948.4}, OpisCell{2948.4, 4422.6},
    NipCell{4422.6, 5896.8}, NameCell{5896.8, 12360.6}, SprzBrCell{12360.6, 13381.2}, BruttoCell{13381.2, Right1};
constexpr SumCell part1Sums[] = {{SlotSprzBr, SprzBrCell}, {SlotBrutto, BruttoCell}, {SlotVat, BruttoCell, Odstep4mm}};
constexpr double sprzedazPart1Lines[] = {0, 567, 1757.7, 2948.4, 4422.6, 5896.8, 12360.6, 13381.2, Right1};
constexpr double part1Box[] = {5896.8, 12360.6, 13381.2, Right1};

// The description prints in two pieces of 13 and 12 characters.
constexpr int DescriptionLength = 25;
const QString FiscalMark = QStringLiteral(" *)");

QString sprzedazTitleOf(int korekta, int month)
{
    return (korekta != 0 ? QStringLiteral("Rejestr Korekt Sprzedaży VAT za miesiąc: ")
                         : QStringLiteral("Rejestr Sprzedaży VAT za miesiąc: ")) +
           NazwaOkresuWydruku(month) + QStringLiteral(" / ") + QString::number(common::Session().TaxYear);
}

// The description of a fiscal-till row ends in its mark; a long one is cut so that the mark
// stays inside the printed characters.
QString description(const RowFields &f)
{
    const QString text = f.Text(sOpis);
    if (IsSummed(f))
        return text;
    QString cut = text.left(DescriptionLength - static_cast<int>(FiscalMark.size()));
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut + FiscalMark;
}

class RejestrSprzedazy {
public:
    RejestrSprzedazy(Printout &p, int korekta, int month)
        : p_(p), korekta_(korekta), month_(month), layout_(RejestrLayoutOf(common::Session().TaxYear))
    {
    }

    void Run()
    {
        PrintTwoPartRegister(
            p_, common::GetYearTable(yeartable::ewidsprz_vat), {SPRZEDAZ_COLUMNS}, month_, korekta_, QString(),
            {.title = sprzedazTitleOf(korekta_, month_),
             .right1 = Right1,
             .right2 = Right2,
             .headings1 = DrukujNaglowkiSprzedazy1,
             .headings2 = DrukujNaglowkiSprzedazy2,
             .slotCount = SalesSlots,
             .open = [this](const dao::Recordset &rs) { fields_.emplace(SalesFields(rs)); },
             .row1 = [this](RowContext &r, PageSums &sums) { part1Row(r, sums); },
             .row2 = [this](RowContext &r, PageSums &sums) { part2Row(r, sums); },
             .bottom1 = [this](PageContext &c, const PageSums &sums) { part1Bottom(c, sums); },
             .bottom2 = [this](PageContext &c, const PageSums &sums) { DrawSalesPart2Sums(p_, sums, layout_, c.y); }});
    }

private:
    void part1Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        if (IsSummed(f)) {
            sums.Add(SlotSprzBr, Grosze(f.Amount(sSprzBr)));
            sums.Add(SlotBrutto, Grosze(f.Amount(sBrutto)));
            sums.Add(SlotVat, Grosze(f.Amount(sVatRazem)));
        }
        if (!r.drawn)
            return;
        // The document number and the description keep the lengths they print with (30 and 25
        // characters) and wrap over the row's two lines between words.
        const double y = r.y, y2 = y + Odstep4mm;
        PrintAmountInCell(p_, f.Text(sLp), y, LpCell);
        PrintAmountInCell(p_, LedgerEntryNumber(f[sIdWKsiedze]), y2, LpCell);
        PrintWrappedInCell(p_, vb::Left(f.Text(sNrDowodu), 30), 652.05, {y, y, y2}, NrCell);
        PrintAmountInCell(p_, f.Date(sDataZdarzenia), y, SprzedazDateCell);
        PrintAmountInCell(p_, f.Date(sDataTransakcji), y2, SprzedazDateCell);
        PrintWrappedInCell(p_, vb::Left(description(f), DescriptionLength), 3033.45, {y, y, y2}, OpisCell);
        PrintInCell(p_, f.Text(sNip), 4507.65, y, AlignLeft, NipCell);
        PrintInCell(p_, f.Text(sNazwa), 5981.85, y, AlignLeft, NameCell);
        PrintInCell(p_, f.Text(sUlica) + u' ' + f.Text(sMiasto), 5981.85, y2, AlignLeft, NameCell);
        PrintAmountInCell(p_, FormatKwotaDruk(Grosze(f.Amount(sSprzBr))), y, SprzBrCell);
        PrintAmountInCell(p_, FormatKwotaDruk(Grosze(f.Amount(sBrutto))), y, BruttoCell);
        PrintAmountInCell(p_, FormatKwotaDruk(Grosze(f.Amount(sVatRazem))), y2, BruttoCell);
        p_.PrintLine(0, y + RowRule, 14402, y + RowRule, false, DrawDotted);
    }

    void part1Bottom(PageContext &c, const PageSums &sums)
    {
        DrawVerticals(p_, sprzedazPart1Lines, BandBottom, RuleAbove(c.y));
        DrawSumLabels(p_, 5981.85, c.y);
        DrawSums(p_, sums, part1Sums, c.y);
        DrawSumsBox(p_, 5896.8, Right1, part1Box, RuleAbove(c.y));
    }

    void part2Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        AddSalesPart2(f, layout_, sums);
        if (r.drawn)
            DrawSalesPart2Row(p_, f, layout_, r.y, LedgerEntryNumber(f[sIdWKsiedze]));
    }

    Printout &p_;
    int korekta_, month_;
    RejestrLayout layout_;
    std::optional<RowFields> fields_;
};

} // namespace

RowFields SalesFields(const dao::Recordset &rs) { return RowFields(rs, {SPRZEDAZ_COLUMNS}); }

bool IsSummed(const RowFields &f) { return Equals(f[sRaportFisk], 0); }

void DrukujRejestrSprzedazy(Printout &p, int korekta)
{
    if (p.Session().WydrukStop == -1)
        return;
    RejestrSprzedazy(p, korekta, MonthParameter(p)).Run();
}

} // namespace lidrano::printouts

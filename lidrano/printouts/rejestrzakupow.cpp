// The purchase register print-out: the selection, the page walk of both parts, the page heads
// and part 1 (the documents and suppliers with the sums of gross amount and VAT).
#include "lidrano/printouts/rejestrzakupow.h"
#include "lidrano/books/tablenames.h"
#include "common/session.h"
#include "lidrano/printouts/registerprint.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/registers/registerlists.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwotaDruk;

constexpr int ZakupSlotBrutto = 9, ZakupSlotVat = 10;

#define ZAKUP_COLUMNS                                                                                                  \
    "LP", "ID_W_KSIEDZE", "NR_DOWODU", "DATA_ZDARZENIA", "DATA_TRANSAKCJI", "OPIS_ZDARZENIA", "KONTRAHENT_NIP",         \
        "KONTRAHENT_NAZWA", "KONTRAHENT_ULICA", "KONTRAHENT_MIASTO", "BRUTTO_RAZEM", "VAT_RAZEM", "PRZEZNACZENIE_ZAKUPU", \
        "Netto_23", "Vat_23", "Netto_8", "Vat_8", "Netto_5", "Vat_5", "NETTO1", "VAT1", "NETTO2", "VAT2", "NETTO3",       \
        "VAT3", "NETTO4", "VAT4", "STAWKA4", "NETTO0", "NETTOZW", "ZAKUP_NIEODL", "VAT_NABYCIE", "VAT_PALIWA",           \
        "VAT_ODLICZONY", "RODZAJ_WNT", "KRAJ_Z", "KRAJ_DO", "CZY_VAT_PALIWA", "Oo", "ZLOM"

QString tytul(int korekta, int wyposazenie, int month)
{
    QString t;
    if (korekta != 0)
        t = QStringLiteral("Rejestr Korekt Zakupów VAT za miesiąc: ");
    else if (wyposazenie != 0)
        t = QStringLiteral("Ewidencja wyposażenia za miesiąc: ");
    else
        t = QStringLiteral("Rejestr Zakupów VAT za miesiąc: ");
    return t + NazwaOkresuWydruku(month) + QStringLiteral(" / ") + QString::number(common::Session().TaxYear);
}

class RejestrZakupow {
public:
    RejestrZakupow(Printout &p, int korekta, int wyposazenie, int month)
        : p_(p), korekta_(korekta), wyposazenie_(wyposazenie), month_(month), layout_(RejestrLayoutOf(common::Session().TaxYear))
    {
    }

    void Run()
    {
        PrintTwoPartRegister(
            p_, common::GetYearTable(yeartable::ewidzak_vat), {ZAKUP_COLUMNS}, month_, korekta_,
            korekta_ == 0 && wyposazenie_ == 1 ? QStringLiteral("WYPOSAZENIE=1") : QString(),
            {.title = tytul(korekta_, wyposazenie_, month_),
             .right1 = Mm(240),
             .right2 = Mm(204),
             .headings1 = DrukujNaglowkiZakupow1,
             .headings2 = DrukujNaglowkiZakupow2,
             .slotCount = ZakupSlots,
             .open = [this](const dao::Recordset &rs) { fields_.emplace(ZakupFields(rs)); },
             .row1 = [this](RowContext &r, PageSums &sums) { part1Row(r, sums); },
             .row2 = [this](RowContext &r, PageSums &sums) { part2Row(r, sums); },
             .bottom1 = [this](PageContext &c, const PageSums &sums) { part1Bottom(c, sums); },
             .bottom2 = [this](PageContext &c, const PageSums &sums) { DrukujSumyCzesci2(p_, sums, layout_, c.y); }});
    }

private:
    void part1Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        if (r.drawn) {
            // The document number and the description keep the lengths they print with (30 and
            // 25 characters) and wrap over the row's two lines between words.
            const double y = r.y, y2 = y + Odstep4mm;
            const Cell lp = CellMm(0, 10), dates = CellMm(31, 52), supplier = CellMm(104, 218), amounts = CellMm(218, 240);
            PrintAmountInCell(p_, f.Text(zLp), y, lp);
            PrintAmountInCell(p_, LedgerEntryNumber(f[zIdWKsiedze]), y2, lp);
            PrintWrappedInCell(p_, vb::Left(f.Text(zNrDowodu), 30), Mm(11.5), {y, y, y2}, CellMm(10, 31));
            PrintAmountInCell(p_, f.Date(zDataZdarzenia), y, dates);
            PrintAmountInCell(p_, f.Date(zDataTransakcji), y2, dates);
            PrintWrappedInCell(p_, vb::Left(f.Text(zOpis), 25), Mm(53.5), {y, y, y2}, CellMm(52, 78));
            PrintInCell(p_, f.Text(zNip), Mm(79.5), y, AlignLeft, CellMm(78, 104));
            PrintInCell(p_, f.Text(zNazwa), Mm(105.5), y, AlignLeft, supplier);
            PrintInCell(p_, f.Text(zUlica) + u' ' + f.Text(zMiasto), Mm(105.5), y2, AlignLeft, supplier);
            PrintAmountInCell(p_, FormatKwotaDruk(f.Amount(zBrutto)), y, amounts);
            PrintAmountInCell(p_, FormatKwotaDruk(f.Amount(zVatRazem)), y2, amounts);
            p_.PrintLine(0, y + RowRule, Mm(240), y + RowRule, false, DrawDotted);
        }
        sums.Add(ZakupSlotBrutto, f.Amount(zBrutto));
        sums.Add(ZakupSlotVat, f.Amount(zVatRazem));
    }

    void part1Bottom(PageContext &c, const PageSums &sums)
    {
        const double y = c.y, top = RuleAbove(y);
        for (double x : {0.0, 10.0, 31.0, 52.0, 78.0, 104.0, 218.0, 240.0})
            p_.PrintLine(Mm(x), Mm(40), Mm(x), top);
        DrawSumLabels(p_, Mm(105.5), y + Odstep2mm);
        const SumCell cells[] = {{ZakupSlotBrutto, CellMm(218, 240)}, {ZakupSlotVat, CellMm(218, 240), Odstep4mm}};
        DrawSums(p_, sums, cells, y);
        static constexpr double box[] = {Mm(104), Mm(218), Mm(240)};
        DrawSumsBox(p_, Mm(104), Mm(240), box, top);
    }

    void part2Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        DodajCzesc2(f, layout_, sums);
        if (r.drawn)
            DrukujWierszCzesci2(p_, f, layout_, r.y, LedgerEntryNumber(f[zIdWKsiedze]));
    }

    Printout &p_;
    int korekta_, wyposazenie_, month_;
    RejestrLayout layout_;
    std::optional<RowFields> fields_;
};

} // namespace

RowFields ZakupFields(const dao::Recordset &rs) { return RowFields(rs, {ZAKUP_COLUMNS}); }

QString KodKraju(const vb::Variant &index)
{
    if (index.isNull() || index.isEmpty())
        return QString();
    try {
        return ZakupKraje().value(vb::CInt(index));
    } catch (const vb::VbError &) {
    }
    return QString();
}

QString ZnakWiersza(const vb::Variant &rodzajWnt, const vb::Variant &czyVatPaliwa, const vb::Variant &oo)
{
    QString znak;
    for (int k = 1; k <= 4; ++k)
        if (Equals(rodzajWnt, k))
            znak = ZakupRodzajZnak(k);
    if (Equals(czyVatPaliwa, 1))
        znak = QStringLiteral("Zakup paliwa");
    if (Equals(oo, 1))
        znak = QStringLiteral("Odwr. obciąż.");
    return znak;
}

void DrukujRejestrZakupow(Printout &p, int korekta, int wyposazenie)
{
    if (p.Session().WydrukStop == -1)
        return;
    RejestrZakupow(p, korekta, wyposazenie, MonthParameter(p)).Run();
}

} // namespace lidrano::printouts

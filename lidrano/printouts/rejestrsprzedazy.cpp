// The sales register print-out: the selection, the page walk of both parts, the page heads and
// part 1 (the documents and buyers with the sums of non-invoice gross sales, gross sales and VAT).
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "lidrano/printouts/rejestr.h"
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
constexpr SumCell sumy1[] = {{SlotSprzBr, 13381.2}, {SlotBrutto, Right1}, {SlotVat, Right1, Odstep4mm}};
constexpr double kolumny1[] = {0, 567, 1757.7, 2948.4, 4422.6, 5896.8, 12360.6, 13381.2, Right1};
constexpr double ramka1[] = {5896.8, 12360.6, 13381.2, Right1};

// The description prints in two pieces of 13 and 12 characters.
constexpr int OpisDlugosc = 25;
const QString ZnakRaportu = QStringLiteral(" *)");

QString tytul(int korekta, int month)
{
    return (korekta != 0 ? QStringLiteral("Rejestr Korekt Sprzedaży VAT za miesiąc: ")
                         : QStringLiteral("Rejestr Sprzedaży VAT za miesiąc: ")) +
           common::GetMonthName(month) + QStringLiteral(" / ") + QString::number(common::Session().TaxYear);
}

// The description of a fiscal-till row ends in its mark; a long one is cut so that the mark
// stays inside the printed characters.
QString opis(const RowFields &f)
{
    const QString text = f.Text(sOpis);
    if (Sumowany(f))
        return text;
    QString cut = text.left(OpisDlugosc - static_cast<int>(ZnakRaportu.size()));
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut + ZnakRaportu;
}

class RejestrSprzedazy {
public:
    RejestrSprzedazy(Printout &p, int korekta, int month)
        : p_(p), korekta_(korekta), month_(month), layout_(RejestrLayoutOf(common::Session().TaxYear))
    {
    }

    void Run()
    {
        DrukujRejestrDwuczesciowy(
            p_, common::GetYearTable(QStringLiteral("ewidsprz_vat")), {SPRZEDAZ_COLUMNS}, month_, korekta_, QString(),
            {.title = tytul(korekta_, month_),
             .right1 = Right1,
             .right2 = Right2,
             .headings1 = DrukujNaglowkiSprzedazy1,
             .headings2 = DrukujNaglowkiSprzedazy2,
             .slotCount = SprzedazSlots,
             .open = [this](const dao::Recordset &rs) { fields_.emplace(SprzedazFields(rs)); },
             .row1 = [this](RowContext &r, PageSums &sums) { part1Row(r, sums); },
             .row2 = [this](RowContext &r, PageSums &sums) { part2Row(r, sums); },
             .bottom1 = [this](PageContext &c, const PageSums &sums) { part1Bottom(c, sums); },
             .bottom2 = [this](PageContext &c, const PageSums &sums) { DrukujSumySprzedazy2(p_, sums, layout_, c.y); }});
    }

private:
    void part1Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        if (Sumowany(f)) {
            sums.Add(SlotSprzBr, Grosze(f.Amount(sSprzBr)));
            sums.Add(SlotBrutto, Grosze(f.Amount(sBrutto)));
            sums.Add(SlotVat, Grosze(f.Amount(sVatRazem)));
        }
        if (!r.drawn)
            return;
        const double y = r.y, y2 = y + Odstep4mm;
        const QString nr = f.Text(sNrDowodu), o = opis(f);
        p_.PrintText(f.Text(sLp), 567, y, AlignRight);
        p_.PrintText(LpKsiegi(f[sIdWKsiedze]), 567, y2, AlignRight);
        p_.PrintText(vb::Mid(nr, 1, 10), 652.05, y);
        p_.PrintText(vb::Mid(nr, 11, 20), 652.05, y2);
        p_.PrintText(f.Date(sDataZdarzenia), 2948.4, y, AlignRight);
        p_.PrintText(f.Date(sDataTransakcji), 2948.4, y2, AlignRight);
        p_.PrintText(vb::Mid(o, 1, 13), 3033.45, y);
        p_.PrintText(vb::Mid(o, 14, 12), 3033.45, y2);
        p_.PrintText(f.Text(sNip), 4507.65, y);
        // The buyer's name and address keep to their column, left of the amounts.
        constexpr double x = 5981.85, room = 12360.6 - x;
        p_.PrintText(FitInColumn(p_, f.Text(sNazwa), x, room), x, y);
        p_.PrintText(FitInColumn(p_, f.Text(sUlica) + u' ' + f.Text(sMiasto), x, room), x, y2);
        p_.PrintText(FormatKwotaDruk(Grosze(f.Amount(sSprzBr))), 13381.2, y, AlignRight);
        p_.PrintText(FormatKwotaDruk(Grosze(f.Amount(sBrutto))), Right1, y, AlignRight);
        p_.PrintText(FormatKwotaDruk(Grosze(f.Amount(sVatRazem))), Right1, y2, AlignRight);
        p_.PrintLine(0, y + 2 * Odstep4mm, 14402, y + 2 * Odstep4mm, false, DrawDotted);
    }

    void part1Bottom(PageContext &c, const PageSums &sums)
    {
        DrukujPiony(p_, kolumny1, BandBottom, c.y);
        DrukujEtykietySum(p_, 5981.85, c.y);
        DrukujSumy(p_, sums, sumy1, c.y);
        DrukujRamkeSum(p_, 5896.8, Right1, ramka1, c.y);
    }

    void part2Row(RowContext &r, PageSums &sums)
    {
        const RowFields &f = *fields_;
        DodajSprzedaz2(f, layout_, sums);
        if (r.drawn)
            DrukujWierszSprzedazy2(p_, f, layout_, r.y, LpKsiegi(f[sIdWKsiedze]));
    }

    Printout &p_;
    int korekta_, month_;
    RejestrLayout layout_;
    std::optional<RowFields> fields_;
};

} // namespace

RowFields SprzedazFields(const dao::Recordset &rs) { return RowFields(rs, {SPRZEDAZ_COLUMNS}); }

bool Sumowany(const RowFields &f) { return Equals(f[sRaportFisk], 0); }

void DrukujRejestrSprzedazy(Printout &p, int korekta)
{
    if (p.Session().WydrukStop == -1)
        return;
    RejestrSprzedazy(p, korekta, MonthParameter(p)).Run();
}

} // namespace lidrano::printouts

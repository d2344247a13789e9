// The figures of the monthly VAT and excise summaries over a small hand-made month: every line
// and sum against a hand computation, the free rate's groups (rate 0 or none counted in a group
// of its own), the corrections filter, the fiscal-till rows, the years before 2011 and a month
// with nothing.
#include "lidrano/printouts/zestawieniavat.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano;
using namespace lidrano::printouts;

vb::Currency Zl(double amount) { return vb::Currency::fromDouble(amount); }
QString Kw(vb::Currency c) { return vb::Variant(c).toString(); }

// The lines of a section as "label: net/VAT/gross" ("-" for an empty cell, "(pusta)" for a
// line that keeps its place empty).
QStringList Lines(const Sekcja &s)
{
    QStringList out;
    for (const Pozycja &p : s.pozycje) {
        if (!p.pokazana) {
            out << p.etykieta + QStringLiteral(": (pusta)");
            continue;
        }
        auto c = [](const std::optional<vb::Currency> &v) { return v ? Kw(*v) : QStringLiteral("-"); };
        out << QStringLiteral("%1: %2/%3/%4").arg(p.etykieta, c(p.netto), c(p.vat), c(p.brutto));
    }
    return out;
}

Zapis<ZakupRow> Zakup(std::function<void(ZakupRow &)> set)
{
    ZakupRow r;
    r.rok = 2023;
    r.miesiac = 3;
    set(r);
    return {r, ColumnSet::All()};
}
Zapis<SprzedazRow> Sprzedaz(std::function<void(SprzedazRow &)> set)
{
    SprzedazRow r;
    r.rok = 2023;
    r.miesiac = 3;
    set(r);
    return {r, ColumnSet::All()};
}

// March 2023: trade goods at 23 % and at free rates 7, 12 and 0 (with VAT: it must count), a
// trade purchase for taxed and exempt sales, one without deduction, a correction, an
// investment and another purchase; sales at 23 %, a fiscal-till row, free rates "7" and "", an
// export, an exempt sale and a correction.
MiesiacRejestrow Marzec()
{
    MiesiacRejestrow m;
    m.rok = 2023;
    m.miesiac = 3;
    m.zakupy = {
        Zakup([](ZakupRow &r) {   // A
            r.netto23 = Zl(100), r.vat23 = Zl(23), r.brutto23 = Zl(123);
            r.netto4 = Zl(50), r.vat4 = Zl(3.5), r.brutto4 = Zl(53.5), r.stawka4 = Zl(7);
            r.netto0 = Zl(10), r.vatOdliczony = Zl(26.5);
            r.akcyza = 1, r.akcyzaStawka = Zl(65), r.akcyzaPodst = Zl(100), r.akcyzaPodatek = Zl(65);
        }),
        Zakup([](ZakupRow &r) {   // B
            r.netto4 = Zl(20), r.vat4 = Zl(2.4), r.brutto4 = Zl(22.4), r.stawka4 = Zl(12);
            r.akcyza = 1, r.akcyzaPodst = Zl(50), r.akcyzaPodatek = Zl(12);   // excise by quantity: no rate
        }),
        Zakup([](ZakupRow &r) {   // C: the free rate left at 0, its VAT typed
            r.netto4 = Zl(30), r.vat4 = Zl(4), r.brutto4 = Zl(34);
        }),
        Zakup([](ZakupRow &r) {   // D
            r.przeznaczenie = 1, r.netto8 = Zl(200), r.vat8 = Zl(16), r.brutto8 = Zl(216);
            r.akcyzaPodst = Zl(999), r.akcyzaPodatek = Zl(999), r.akcyzaStawka = Zl(10);   // not an excise row
        }),
        Zakup([](ZakupRow &r) {   // E: without deduction
            r.przeznaczenie = 2, r.zakupNieodl = Zl(145);
            r.netto1s = Zl(100), r.brutto1s = Zl(123), r.netto4s = Zl(40), r.brutto4s = Zl(40), r.nettoZwS = Zl(5);
        }),
        Zakup([](ZakupRow &r) {   // F: a correction
            r.korekta = 1, r.netto23 = Zl(1000), r.vat23 = Zl(230), r.brutto23 = Zl(1230);
        }),
        Zakup([](ZakupRow &r) {   // G: investment
            r.opisZakupu = 2, r.netto23 = Zl(500), r.vat23 = Zl(115), r.brutto23 = Zl(615);
        }),
        Zakup([](ZakupRow &r) {   // H: other goods
            r.opisZakupu = 1, r.netto8 = Zl(10), r.vat8 = Zl(0.8), r.brutto8 = Zl(10.8), r.vatOdliczony = Zl(0.8);
            r.zakupNieodl = Zl(7);
        }),
    };
    m.sprzedaz = {
        Sprzedaz([](SprzedazRow &r) {
            r.netto23 = Zl(1000), r.vat23 = Zl(230);
            r.akcyza = 1, r.akcyzaStawka = Zl(20), r.akcyzaPodst = Zl(1000), r.akcyzaPodatek = Zl(200);
        }),
        Sprzedaz([](SprzedazRow &r) { r.netto23 = Zl(500), r.vat23 = Zl(115), r.raportFisk = 1; }),
        Sprzedaz([](SprzedazRow &r) { r.netto4 = Zl(100), r.vat4 = Zl(7), r.stawka4 = QStringLiteral("7"); }),
        Sprzedaz([](SprzedazRow &r) { r.netto4 = Zl(50), r.vat4 = Zl(2); }),
        Sprzedaz([](SprzedazRow &r) { r.netto0Exp = Zl(300), r.sprzZw = Zl(40); }),
        Sprzedaz([](SprzedazRow &r) { r.korekta = 1, r.netto23 = Zl(-100), r.vat23 = Zl(-23); }),
    };
    return m;
}

OpcjeZestawienia Opcje(int rok = 2023, std::optional<int> korekta = 0, bool brutto = false)
{
    OpcjeZestawienia o;
    o.rok = rok;
    o.korekta = korekta;
    o.stawki = {QString(), QStringLiteral("22"), QStringLiteral("7"), QStringLiteral("3")};
    o.brutto = brutto;
    return o;
}

TEST(ZestawieniaVat, TradeGoodsSumEachPurposeByRateAndCountTheFreeRateOfZero)
{
    const TowaryHandlowe t = ObliczTowaryHandlowe(Marzec(), Opcje());
    EXPECT_EQ(Lines(t.opodatkowana), (QStringList{"23: 100/23/-", "8: 0/0/-", "5: 0/0/-", "22: 0/0/-", "7: 0/0/-", "3: 0/0/-",
                                                  "0: 30/4/-", "7: 50/3,5/-", "12: 20/2,4/-", "0: 10/-/-", "zw: 0/-/-"}));
    EXPECT_EQ(t.opodatkowana.netto, Zl(210));
    EXPECT_EQ(t.opodatkowana.vat, Zl(32.9));
    // D's free rate holds only zeros: no line for it.
    EXPECT_EQ(Lines(t.mieszana).size(), 8);
    EXPECT_EQ(t.mieszana.vat, Zl(16));
    EXPECT_EQ(Lines(t.nieodliczona),
              (QStringList{"22: 100/-/-", "7: 0/-/-", "3: 0/-/-", "0: 40/-/-", "0-kraj: 0/-/-", "0-eksport: 0/-/-", "zw: 5/-/-"}));
    EXPECT_EQ(t.nieodliczona.netto, Zl(145));
    EXPECT_EQ(t.naliczony, Zl(48.9)) << "the purchases without deduction never enter it";
}

TEST(ZestawieniaVat, VariantsOfTheTradeGoodsSummary)
{
    struct Case {
        const char *name;
        OpcjeZestawienia o;
        vb::Currency naliczony, nieodliczone;
        QString first;
    } cases[] = {
        {"corrections only", Opcje(2023, 1), Zl(230), Zl(0), "23: 1000/230/-"},
        {"gross under \"Brutto\"", Opcje(2023, 0, true), Zl(48.9), Zl(168), "23: 100/23/-"},
        {"2010 has no 23, 8, 5 %", Opcje(2010), Zl(9.9), Zl(145), "22: 0/0/-"},
    };
    for (const Case &c : cases) {
        const TowaryHandlowe t = ObliczTowaryHandlowe(Marzec(), c.o);
        EXPECT_EQ(t.naliczony, c.naliczony) << c.name;
        EXPECT_EQ(t.nieodliczona.netto, c.nieodliczone) << c.name;
        EXPECT_EQ(Lines(t.opodatkowana).value(0), c.first) << c.name;
    }
}

TEST(ZestawieniaVat, SalesByPurchaseStructureCountCorrectionsAndShowTheGroupOfRateZero)
{
    const SprzedazBR b = ObliczSprzedazBR(Marzec(), Opcje(2010));
    // Every year has the 23, 8 and 5 % lines here; the correction F is summed with the rest.
    EXPECT_EQ(Lines(b.opodatkowana).value(0), "23: 1100/253/-");
    EXPECT_EQ(b.opodatkowana.vat, Zl(262.9));
    EXPECT_TRUE(Lines(b.mieszana).contains(QStringLiteral("0: 0/0/-"))) << Lines(b.mieszana).join(u'|').toStdString();
    EXPECT_EQ(b.naliczony, Zl(278.9));
}

TEST(ZestawieniaVat, MonthlySummaryOutputTaxAndPurchasesByKindAndPurpose)
{
    const ZestawienieVat v = ObliczZestawienieVat(Marzec(), Opcje());
    EXPECT_EQ(Lines(v.sprzedaz), (QStringList{"23: 1000/230/-", "8: 0/0/-", "5: 0/0/-", "22: 0/0/-", "7: 0/0/-", "3: 0/0/-",
                                              "0: 50/2/-", "7: 100/7/-", "0-kraj: 0/-/-", "0-eksport: 300/-/-", "zw: 40/-/-"}));
    EXPECT_EQ(v.nalezny, Zl(239)) << "the group without a rate is in the output tax; the fiscal-till row is not";
    EXPECT_EQ(Lines(v.zakupy[0]), (QStringList{"Inwestycyjne: 500/115/-", "Pozostałe: 220/33,7/-", "w tym VAT odliczony: -/27,3/-"}));
    EXPECT_EQ(Lines(v.zakupy[1]), (QStringList{"Inwestycyjne: 0/0/-", "Pozostałe: 200/16/-", "w tym VAT odliczony: -/0/-"}));
    EXPECT_EQ(Lines(v.zakupy[2]), (QStringList{"Inwestycyjne: 0/-/-", "Pozostałe: 145/-/-"}));
    EXPECT_EQ(v.naliczony, Zl(164.7));
}

TEST(ZestawieniaVat, MonthlySummaryRules)
{
    struct Case {
        const char *name;
        OpcjeZestawienia o;
        vb::Currency nalezny, naliczony, bezOdliczenia;
        QString odliczony;
    } cases[] = {
        {"corrections", Opcje(2023, 1), Zl(-23), Zl(230), Zl(0), "w tym VAT odliczony: -/0/-"},
        {"gross without deduction", Opcje(2023, 0, true), Zl(239), Zl(164.7), Zl(168), "w tym VAT odliczony: -/27,3/-"},
        // 1999: the fiscal-till row counts; 23 % is not read, so only the free rates remain.
        {"1999", Opcje(1999), Zl(9), Zl(9.9), Zl(145), "w tym VAT odliczony: (pusta)"},
    };
    for (const Case &c : cases) {
        const ZestawienieVat v = ObliczZestawienieVat(Marzec(), c.o);
        EXPECT_EQ(v.nalezny, c.nalezny) << c.name;
        EXPECT_EQ(v.naliczony, c.naliczony) << c.name;
        EXPECT_EQ(v.zakupy[2].netto, c.bezOdliczenia) << c.name;
        const QString odl = Lines(v.zakupy[0]).value(2);
        EXPECT_EQ(odl.startsWith(QStringLiteral("w tym VAT odliczony")), true) << c.name;
        if (c.odliczony.endsWith(QStringLiteral("(pusta)")))
            EXPECT_FALSE(v.zakupy[0].pozycje[2].vat) << c.name << ": before 2011 the label stands alone";
        else
            EXPECT_EQ(odl, c.odliczony) << c.name;
    }
}

TEST(ZestawieniaVat, ExciseByRateWithRowsWithoutARateCounted)
{
    const ZestawienieAkcyzy a = ObliczAkcyze(Marzec());
    EXPECT_EQ(Lines(a.zakupy), (QStringList{"0,00: 50/12/-", "65,00: 100/65/-"}));
    EXPECT_EQ(a.zakupy.netto, Zl(150));
    EXPECT_EQ(a.zakupy.vat, Zl(77));
    EXPECT_EQ(Lines(a.sprzedaz), (QStringList{"20,00: 1000/200/-"}));
}

TEST(ZestawieniaVat, PurchaseSummaryByKindWithGrossAndGrandTotals)
{
    const ZestawienieZakupow z = ObliczZestawienieZakupow(Marzec(), Opcje());
    EXPECT_EQ(Lines(z.sekcje[0]),
              (QStringList{"23: 100/23/123", "8: 200/16/216", "5: 0/0/0", "22: 0/0/0", "7: 0/0/0", "3: 0/0/0", "0: 30/4/34",
                           "7: 50/3,5/53,5", "12: 20/2,4/22,4", "0: 10/-/10", "zw: 0/-/0", "nie odl.: 145/-/145"}));
    EXPECT_EQ(z.sekcje[0].brutto, Zl(603.9));
    EXPECT_EQ(Lines(z.sekcje[1]).value(1), "8: 10/0,8/10,8");
    EXPECT_EQ(Lines(z.sekcje[1]).last(), "nie odl.: 7/-/7");
    EXPECT_EQ(z.sekcje[1].vatOdliczony, Zl(0.8));
    EXPECT_EQ(z.sekcje[2].netto, Zl(500));
    EXPECT_EQ(z.netto, Zl(1072));
    EXPECT_EQ(z.vat, Zl(164.7));
    EXPECT_EQ(z.brutto, Zl(1236.7));
}

TEST(ZestawieniaVat, AMonthWithNothing)
{
    MiesiacRejestrow pusty;
    pusty.rok = 2023;
    pusty.miesiac = 3;
    const OpcjeZestawienia o = Opcje();
    const TowaryHandlowe t = ObliczTowaryHandlowe(pusty, o);
    for (const QString &l : Lines(t.opodatkowana))
        EXPECT_TRUE(l.endsWith(QStringLiteral("(pusta)"))) << l.toStdString();
    EXPECT_EQ(t.naliczony, vb::Currency());

    const ZestawienieVat v = ObliczZestawienieVat(pusty, o);
    EXPECT_EQ(Lines(v.sprzedaz), (QStringList{"23: (pusta)", "8: (pusta)", "5: (pusta)", "22: 0/0/-", "7: (pusta)", "3: (pusta)",
                                              "0-kraj: (pusta)", "0-eksport: 0/-/-", "zw: 0/-/-"}));
    EXPECT_EQ(Lines(v.zakupy[1]).value(1), "Pozostałe: 0/0/-");

    const ZestawienieZakupow z = ObliczZestawienieZakupow(pusty, o);
    EXPECT_EQ(Lines(z.sekcje[0]).last(), "nie odl.: 0/-/0") << "trade goods show every line";
    EXPECT_EQ(Lines(z.sekcje[1]).first(), "23: 0/0/0");
    EXPECT_EQ(Lines(z.sekcje[1]).last(), "nie odl.: (pusta)");
    EXPECT_EQ(Lines(z.sekcje[2]).first(), "23: (pusta)");
    EXPECT_EQ(ObliczAkcyze(pusty).zakupy.pozycje.size(), 0u);
}

TEST(ZestawieniaVat, AColumnWithoutValuesLeavesItsLineEmpty)
{
    // A row read from a table whose 23 % columns are Null: the line of 23 % stays empty, the
    // rate columns that hold values print.
    MiesiacRejestrow m;
    m.rok = 2023;
    ZakupRow r;
    r.netto1 = Zl(10);
    r.vat1 = Zl(2.2);
    ColumnSet read = ColumnSet::All();
    const auto cols = ZakupRow::Columns();
    for (vb::Currency ZakupRow::*p : {&ZakupRow::netto23, &ZakupRow::vat23})
        read = read.without(ColumnOf(cols, p));
    m.zakupy.push_back({r, read});
    const TowaryHandlowe t = ObliczTowaryHandlowe(m, Opcje());
    EXPECT_EQ(Lines(t.opodatkowana).value(0), "23: (pusta)");
    EXPECT_EQ(Lines(t.opodatkowana).value(3), "22: 10/2,2/-");
}

} // namespace

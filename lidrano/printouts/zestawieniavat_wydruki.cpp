// The monthly VAT and excise summaries on paper: each body reads the month's register rows once,
// computes its figures (zestawieniavat.cpp) and lays them out on the summaries' page.
#include "lidrano/printouts/zestawieniavat_wydruki.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/printouts/zestawieniavat.h"
#include "lidrano/printouts/zestawieniavat_strona.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwota;

constexpr double L = LineStep;

// The grid of the rate tables: rate, net (or base), VAT (or tax).
constexpr double G0 = 1134, G1 = 3402, G2 = 6237, G3 = 9072;
constexpr double H1 = 2268, H2 = 4819.5, H3 = 7654.5;
// Where the block titles of the monthly VAT summary start.
constexpr double Blok = 283.5;
// The closing totals' words are centred on the rate column and wider than it.
constexpr double TotalWordRight = 4536;

// The grid of the purchase VAT summary: label, net, VAT, gross.
constexpr double P0 = 1134, P1 = 2551.5, P2 = 4819.5, P3 = 7087.5, P4 = 9355.5;

QString kwota(const std::optional<vb::Currency> &c) { return FormatKwota(c.value_or(vb::Currency())); }

QString okres(int month) { return QStringLiteral("%1/%2").arg(month).arg(common::Session().TaxYear); }
QString korekty(bool zKorekta) { return zKorekta && common::SummaryCorrections ? QStringLiteral(" - korekty") : QString(); }

struct Miesiac {
    int month;
    MiesiacRejestrow rows;
};
Miesiac miesiac(const Printout &p)
{
    const int month = MonthParameter(p);
    return {month, WczytajMiesiac(common::Session().TaxYear, month)};
}

// ---- The rate table of three columns

std::vector<TekstZest> naglowkiStawek(const QString &rate, const QString &net, const QString &vat)
{
    std::vector<TekstZest> t;
    if (!rate.isEmpty())
        t.push_back(Srodek(rate, H1, G0, G1));
    t.push_back(Srodek(net, H2, G1, G2));
    if (!vat.isEmpty())
        t.push_back(Srodek(vat, H3, G2, G3));
    return t;
}

std::vector<TekstZest> wiersz(const Pozycja &p)
{
    std::vector<TekstZest> t{Etykieta(p.etykieta, G0, G1)};
    if (p.netto)
        t.push_back(Kwota(kwota(p.netto), G1, G2));
    if (p.vat)
        t.push_back(Kwota(kwota(p.vat), G2, G3));
    return t;
}

// One line step before each line; a line not shown keeps its place.
void wiersze(StronaZestawienia &s, const Sekcja &sekcja)
{
    for (const Pozycja &p : sekcja.pozycje) {
        s.Krok(L);
        if (p.pokazana)
            s.Linia(10, false, wiersz(p));
    }
}

// A section of a purchase structure: heading, "Stawka VAT", "Netto", "VAT", the rates, "RAZEM".
void sekcjaStawek(StronaZestawienia &s, double krok, const QString &tytul, const Sekcja &sekcja)
{
    s.NowaSekcja(krok);
    s.Naglowek(12, true, {Lewy(tytul, G0)});
    s.Krok(2 * L);
    s.Naglowek(10, false, naglowkiStawek(QStringLiteral("Stawka VAT"), QStringLiteral("Netto"), QStringLiteral("VAT")));
    wiersze(s, sekcja);
    s.Krok(L);
    s.Linia(10, true,
            {Srodek(QStringLiteral("RAZEM"), H1, G0, G1), Kwota(FormatKwota(sekcja.netto), G1, G2),
             Kwota(FormatKwota(sekcja.vat), G2, G3)});
}

void razemNaliczony(StronaZestawienia &s, vb::Currency naliczony)
{
    s.Krok(2 * L);
    s.Linia(10, true,
            {Srodek(QStringLiteral("Podatek naliczony od zakupów"), H1, 0, TotalWordRight), Kwota(FormatKwota(naliczony), G2, G3)});
}

QString naglowekNieodliczonych(const OpcjeZestawienia &o) { return o.brutto ? QStringLiteral("Brutto") : QStringLiteral("Netto"); }

const QString Opodatkowana = QStringLiteral("Zakupy opodatkowane służące sprzedaży opodatkowanej");
const QString Mieszana = QStringLiteral("Zakupy opodatkowane służące sprzedaży opodatkowanej i zwolnionej");
const QString BezOdliczenia = QStringLiteral("Zakupy za które nie przysługuje odliczenie podatku, nie opodatkowane");

} // namespace

void DrukujZestawienieTowarowHandlowych(Printout &p)
{
    const Miesiac m = miesiac(p);
    const OpcjeZestawienia o = OpcjeSesji(true);
    const TowaryHandlowe t = ObliczTowaryHandlowe(m.rows, o);
    StronaZestawienia s(p, {QStringLiteral("Zestawienie VAT - towary handlowe za miesiąc: ") + okres(m.month) + korekty(true)});
    sekcjaStawek(s, 5 * L, Opodatkowana, t.opodatkowana);
    sekcjaStawek(s, 3 * L, Mieszana, t.mieszana);

    // Without deduction: two heading lines, the rates the purchases were assigned to, one amount.
    s.NowaSekcja(3 * L);
    s.Naglowek(12, true, {Lewy(BezOdliczenia, G0)});
    s.Krok(Twips(s.Y() + 1.5 * L) - s.Y());
    s.Naglowek(12, true, {Lewy(QStringLiteral("zaliczone do stawek:"), G0)});
    s.Krok(2 * L);
    s.Naglowek(10, false, naglowkiStawek(QStringLiteral("Stawka VAT"), naglowekNieodliczonych(o), QString()));
    wiersze(s, t.nieodliczona);
    s.Krok(L);
    s.Linia(10, true, {Etykieta(QStringLiteral("Razem"), G0, G1), Kwota(FormatKwota(t.nieodliczona.netto), G1, G2)});

    razemNaliczony(s, t.naliczony);
    s.Koniec();
}

void DrukujZestawienieSprzedazyBR(Printout &p)
{
    const Miesiac m = miesiac(p);
    const SprzedazBR b = ObliczSprzedazBR(m.rows, OpcjeSesji(false));
    StronaZestawienia s(p, {QStringLiteral("Zestawienie sprzedaży VAT"),
                            QStringLiteral("rozliczonej wg struktury zakupów za miesiąc: ") + okres(m.month)});
    sekcjaStawek(s, 5 * L, Opodatkowana, b.opodatkowana);
    sekcjaStawek(s, 3 * L, Mieszana, b.mieszana);
    razemNaliczony(s, b.naliczony);
    s.Koniec();
}

void DrukujZestawienieVAT(Printout &p)
{
    const Miesiac m = miesiac(p);
    const OpcjeZestawienia o = OpcjeSesji(true);
    const ZestawienieVat v = ObliczZestawienieVat(m.rows, o);
    StronaZestawienia s(p, {QStringLiteral("Zestawienie VAT za miesiąc: ") + okres(m.month) + korekty(true)});

    s.NowaSekcja(5 * L);
    s.Naglowek(12, true, {Lewy(QStringLiteral("Zestawienie sprzedaży"), Blok)});
    s.Krok(2 * L);
    s.Naglowek(10, false, naglowkiStawek(QStringLiteral("Stawka VAT"), QStringLiteral("Netto"), QStringLiteral("VAT")));
    wiersze(s, v.sprzedaz);
    s.Krok(2 * L);
    s.Linia(10, true,
            {Srodek(QStringLiteral("Podatek należny od sprzedaży"), H1, 0, TotalWordRight), Kwota(FormatKwota(v.nalezny), G2, G3)});

    const QString tytuly[3] = {Opodatkowana, Mieszana, BezOdliczenia};
    for (size_t cel = 0; cel < 3; ++cel) {
        // The block's title stands two lines above the first purpose: one line apart, the two
        // 12-point headings would lie on each other.
        if (cel == 0) {
            s.NowaSekcja(2 * L);
            s.Naglowek(12, true, {Lewy(QStringLiteral("Zestawienie zakupów"), Blok)});
            s.Krok(2 * L);
        } else {
            s.NowaSekcja(3 * L);
        }
        s.Naglowek(12, true, {Lewy(tytuly[cel], G0)});
        s.Krok(2 * L);
        s.Naglowek(10, false,
                   cel < 2 ? naglowkiStawek(QString(), QStringLiteral("Netto"), QStringLiteral("VAT"))
                           : naglowkiStawek(QString(), naglowekNieodliczonych(o), QString()));
        wiersze(s, v.zakupy[cel]);
    }
    razemNaliczony(s, v.naliczony);
    s.Koniec();
}

void DrukujZestawienieAkcyzy(Printout &p)
{
    const Miesiac m = miesiac(p);
    const ZestawienieAkcyzy a = ObliczAkcyze(m.rows);
    StronaZestawienia s(p, {QStringLiteral("Zestawienie podatku akcyzowego za miesiąc: ") + okres(m.month)});
    const std::pair<QString, const Sekcja *> czesci[] = {{QStringLiteral("ZAKUPY"), &a.zakupy},
                                                         {QStringLiteral("SPRZEDAŻ"), &a.sprzedaz}};
    double krok = 5 * L;
    for (const auto &[tytul, sekcja] : czesci) {
        s.NowaSekcja(krok);
        s.Naglowek(12, true, {Lewy(tytul, G0)});
        s.Krok(2 * L);
        s.Naglowek(10, false,
                   naglowkiStawek(QStringLiteral("Stawka [%]"), QStringLiteral("Podstawa [zł]"), QStringLiteral("Podatek [zł]")));
        wiersze(s, *sekcja);
        // The totals follow the last rate directly.
        s.Krok(L);
        s.Linia(10, true,
                {Srodek(QStringLiteral("RAZEM"), H1, G0, G1), Kwota(FormatKwota(sekcja->netto), G1, G2),
                 Kwota(FormatKwota(sekcja->vat), G2, G3)});
        krok = 3 * L;
    }
    s.Koniec();
}

void DrukujZestawienieZakupow(Printout &p)
{
    const Miesiac m = miesiac(p);
    const ZestawienieZakupow z = ObliczZestawienieZakupow(m.rows, OpcjeSesji(true));
    StronaZestawienia s(p, {QStringLiteral("Zestawienie zakupów VAT za miesiąc: ") + okres(m.month) + korekty(true)});

    auto sumy = [](const QString &word, vb::Currency n, vb::Currency v, vb::Currency b) {
        return std::vector<TekstZest>{Lewy(word, P0, P1 + CellGap), Kwota(FormatKwota(n), P1, P2), Kwota(FormatKwota(v), P2, P3),
                                      Kwota(FormatKwota(b), P3, P4)};
    };
    const QString tytuly[3] = {QStringLiteral("ZAKUPY TOWARÓW HANDLOWYCH"), QStringLiteral("ZAKUPY POZOSTAŁE"),
                               QStringLiteral("ZAKUPY INWESTYCYJNE")};
    for (size_t rodzaj = 0; rodzaj < 3; ++rodzaj) {
        const Sekcja &sekcja = z.sekcje[rodzaj];
        s.NowaSekcja(rodzaj == 0 ? 5 * L : 3 * L);
        s.Naglowek(12, true, {Lewy(tytuly[rodzaj], P0)});
        s.Krok(2 * L);
        s.Naglowek(10, false,
                   {Srodek(QStringLiteral("Stawka VAT"), 1842.75, P0, P1), Srodek(QStringLiteral("Netto"), 3685.5, P1, P2),
                    Srodek(QStringLiteral("VAT"), 5953.5, P2, P3), Srodek(QStringLiteral("Brutto"), 8221.5, P3, P4)});
        for (const Pozycja &poz : sekcja.pozycje) {
            s.Krok(L);
            if (!poz.pokazana)
                continue;
            std::vector<TekstZest> t{Etykieta(poz.etykieta, P0, P1), Kwota(kwota(poz.netto), P1, P2)};
            if (poz.vat)
                t.push_back(Kwota(kwota(poz.vat), P2, P3));
            t.push_back(Kwota(kwota(poz.brutto), P3, P4));
            s.Linia(10, false, t);
        }
        s.Krok(2 * L);
        s.Linia(10, true, sumy(QStringLiteral("RAZEM"), sekcja.netto, sekcja.vat, sekcja.brutto));
        if (rodzaj == 1) {
            s.Krok(L);
            s.Linia(10, false,
                    {Lewy(QStringLiteral("w tym VAT odliczony"), P0, P2), Kwota(FormatKwota(sekcja.vatOdliczony), P2, P3)});
        }
    }
    s.Krok(2 * L);
    s.Regula(P0, P4, L);
    s.Krok(L);
    s.Linia(10, true, sumy(QStringLiteral("OGÓŁEM"), z.netto, z.vat, z.brutto));
    s.Koniec();
}

} // namespace lidrano::printouts

#include "lidrano/payroll/arkusz.h"
#include "common/formhelpers.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace lidrano::payroll {

KolumnaPlac DomyslnaKolumna(int n)
{
    KolumnaPlac k;
    k.Nazwa = QStringLiteral("K%1").arg(n);
    return k;
}

Arkusz::Arkusz()
{
    for (int c = 1; c <= LiczbaKolumn; ++c)
        Kolumny[c] = DomyslnaKolumna(c);
}

QString TekstBledu(const BladWiersza &blad)
{
    return QStringLiteral("Wiersz:%1 Kolumna:%2\n%3").arg(blad.miesiac).arg(blad.kolumna).arg(blad.komunikat);
}

std::optional<BladWiersza> ObliczWiersz(Arkusz &arkusz, int miesiac)
{
    if (miesiac < 1 || miesiac > LiczbaMiesiecy)
        return std::nullopt;
    ZrodloWartosci zrodlo;
    zrodlo.biezacy = [&arkusz, miesiac](int n) { return arkusz.Wartosci[n][miesiac]; };
    zrodlo.poprzedni = [&arkusz, miesiac](int n) { return miesiac > 1 ? arkusz.Wartosci[n][miesiac - 1] : vb::Currency(); };
    for (int c = 1; c <= LiczbaKolumn; ++c) {
        const WynikParsowania parsed = ParsujFormule(arkusz.Formuly[c][miesiac]);
        if (parsed.blad)
            return BladWiersza{miesiac, c, parsed.blad->komunikat};
        const WynikObliczenia result = ObliczFormule(parsed.formula, c, zrodlo);
        if (result.blad)
            return BladWiersza{miesiac, c, result.blad->komunikat};
        arkusz.Wartosci[c][miesiac] = result.wartosc;
    }
    return std::nullopt;
}

std::array<std::optional<vb::Currency>, LiczbaKolumn + 1> SumujKolumny(const Arkusz &arkusz)
{
    std::array<std::optional<vb::Currency>, LiczbaKolumn + 1> sums;
    for (int c = 1; c <= LiczbaKolumn; ++c) {
        if (!arkusz.Kolumny[c].Sumowanie)
            continue;
        vb::Currency total;
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            total += arkusz.Wartosci[c][r];
        sums[c] = total;
    }
    return sums;
}

WynikArkusza ObliczArkusz(Arkusz &arkusz)
{
    WynikArkusza w;
    for (int r = 1; r <= LiczbaMiesiecy; ++r) {
        if (auto blad = ObliczWiersz(arkusz, r)) {
            w.bledy.push_back(*blad);
            continue;
        }
        try {
            w.sumy = SumujKolumny(arkusz);
        } catch (const vb::VbError &) {
            // A total outside the range of Currency: the sums stay as the previous row left them.
            w.bledy.push_back(BladWiersza{r, 0, QStringLiteral("Suma kolumny poza zakresem kwoty.")});
        }
    }
    return w;
}

QString FormatujKwote(vb::Currency kwota, int format)
{
    const QString plain = kwota.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
    switch (format) {
    case FormatKwota:
        return common::FormatCurrency(vb::Variant(kwota));
    case FormatLiczba:
        return common::FormatNumber(vb::Variant(kwota));
    case FormatData: {
        const vb::Date d = vb::Date::fromSerial(kwota.toDouble());
        return d.isInRange() ? common::FormatDate(d) : plain;
    }
    default:
        return plain;
    }
}

QString TekstKomorki(const Arkusz &arkusz, int kolumna, int miesiac)
{
    const QString &f = arkusz.Formuly[kolumna][miesiac];
    if (f.trimmed().isEmpty())
        return QString();
    if (CzytajLiczbe(f))
        return f;
    return FormatujKwote(arkusz.Wartosci[kolumna][miesiac], arkusz.Kolumny[kolumna].Format);
}

void PrzenumerujOdwolania(Arkusz &arkusz, int od, int kolumna, int kierunek)
{
    for (int c = std::max(od, 1); c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            if (!arkusz.Formuly[c][r].isEmpty())
                arkusz.Formuly[c][r] = PrzenumerujFormule(arkusz.Formuly[c][r], kolumna, kierunek);
}

void WstawKolumne(Arkusz &arkusz, int kolumna)
{
    if (kolumna < 1 || kolumna > LiczbaKolumn)
        return;
    for (int c = LiczbaKolumn - 1; c >= kolumna; --c) {
        arkusz.Formuly[c + 1] = arkusz.Formuly[c];
        arkusz.Kolumny[c + 1] = arkusz.Kolumny[c];
    }
    arkusz.Formuly[kolumna].fill(QString());
    arkusz.Kolumny[kolumna].Nazwa.clear();
    // The column moved out of the new one's place is renumbered too: its references to itself
    // and to columns right of it (a running total's P) must follow it.
    PrzenumerujOdwolania(arkusz, kolumna + 1, kolumna, 1);
}

void UsunKolumne(Arkusz &arkusz, int kolumna)
{
    if (kolumna < 1 || kolumna > LiczbaKolumn)
        return;
    for (int c = kolumna; c < LiczbaKolumn; ++c) {
        arkusz.Formuly[c] = arkusz.Formuly[c + 1];
        arkusz.Kolumny[c] = arkusz.Kolumny[c + 1];
    }
    arkusz.Formuly[LiczbaKolumn].fill(QString());
    arkusz.Kolumny[LiczbaKolumn].Nazwa.clear();
    PrzenumerujOdwolania(arkusz, kolumna, kolumna, -1);
}

void WstawPrzyklad(Arkusz &arkusz)
{
    static const char *const sampleFormulas[] = {"1000",    "0,5 * K1", "K1 + K2", "K3 + P4",
                                                 "100 + P5", "10 + P6",  "K4 - K5 * 0,20 - K6 Z:0,1",
                                                 "K7 - P7", "k3 - k8",  "200",     "k9 + k10"};
    static const char *const sampleNames[] = {"Zasadnicza",    "premia",  "Razem", "Podstawa narast",
                                              "Koszty narast", "Ulga narast", "Podatek narast", "Podatek",
                                              "Netto",         "Dodatek np",  "DO wypłaty"};
    for (int c = 1; c <= 11; ++c) {
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            arkusz.Formuly[c][r] = QString::fromUtf8(sampleFormulas[c - 1]);
        arkusz.Kolumny[c].Nazwa = QString::fromUtf8(sampleNames[c - 1]);
    }
    for (int c = 1; c <= 12; ++c) {
        arkusz.Kolumny[c].Szerokosc = 1000;
        arkusz.Kolumny[c].Format = FormatKwota;
    }
    for (int c : {1, 2, 8, 9, 10, 11})
        arkusz.Kolumny[c].ListaPlac = true;
}

} // namespace lidrano::payroll

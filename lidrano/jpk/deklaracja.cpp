/*
 * Works out the declaration's totals on the box texts themselves: amounts are parsed from their
 * boxes, summed, rounded and written back as text, which the later totals parse again.
 */
#include "lidrano/jpk/deklaracja.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include <initializer_list>

namespace lidrano::jpk {

vb::Currency WartoscPola(const QString &text)
{
    QString copy = text;
    return common::ParseAmount(copy);
}

QString TekstZlotych(vb::Currency zlote) { return QString::number(zlote.wholeUnits()); }

QString ZaokraglonyTekst(vb::Currency kwota) { return TekstZlotych(common::RoundToZloty(kwota)); }

void WyczyscPola(DeklaracjaPola &pola)
{
    for (int n = 10; n <= 51; ++n)
        pola[n] = QStringLiteral("0");
    for (int n = 55; n <= 67; ++n)
        if (n != 61)
            pola[n].clear();
    pola.rodzajPrzyszlego.clear();
}

namespace {

// Grosze are kept until the caller rounds: 0.40 and 0.40 make 0.80, written as 1, where rounding
// each first would give 0.
vb::Currency suma(const DeklaracjaPola &pola, std::initializer_list<int> plus, std::initializer_list<int> minus = {})
{
    vb::Currency s;
    for (int n : plus)
        s += WartoscPola(pola[n]);
    for (int n : minus)
        s -= WartoscPola(pola[n]);
    return s;
}

} // namespace

void PrzeliczSumy(DeklaracjaPola &pola)
{
    // Each step reads what the steps before it have just written.
    pola[37] = ZaokraglonyTekst(suma(pola, {10, 11, 13, 15, 17, 19, 21, 22, 23, 25, 27, 29, 31}));
    pola[38] = ZaokraglonyTekst(suma(pola, {16, 18, 20, 24, 26, 28, 30, 32, 33, 34}, {35, 36}));
    pola[48] = ZaokraglonyTekst(suma(pola, {39, 41, 43, 44, 45, 46, 47}));
    const vb::Currency p38 = WartoscPola(pola[38]), p48 = WartoscPola(pola[48]);
    // With P_38 1000, P_48 400 and 100 in P_49, P_51 is 500 and P_53 is 0. With P_38 400, P_48
    // 1000, P_52 50 and P_54 200, P_53 is 650 and P_62 is 450.
    pola[51] = p38 - p48 > vb::Currency() ? ZaokraglonyTekst(p38 - p48 - suma(pola, {49, 50})) : QStringLiteral("0");
    pola[53] = p48 - p38 >= vb::Currency() ? ZaokraglonyTekst(p48 - p38 + WartoscPola(pola[52])) : QStringLiteral("0");
    pola[62] = ZaokraglonyTekst(WartoscPola(pola[53]) - WartoscPola(pola[54]));
}

} // namespace lidrano::jpk

/*
 * Turns a period's sales and purchase sums into the numbered fields of a VAT declaration, as texts
 * of whole złoty. ObliczDeklaracje sorts the free rates through KlasaStawki, takes the tax on
 * acquisitions from PodatekWgStawki and rounds with zl. The place of each rounding decides the
 * last złoty, so the steps can't be merged freely. PrzeliczSumy works on the filled fields and
 * therefore comes last.
 */
#include "lidrano/jpk/obliczenie.h"
#include "common/money.h"
#include "lidrano/registers/vatrate.h"
#include "platform/vb/rounding.h"

namespace lidrano::jpk {

namespace {

using vb::Currency;

Currency zl(Currency c) { return common::RoundToZloty(c); }

void ustaw(DeklaracjaPola &pola, int n, Currency zlote) { pola[n] = TekstZlotych(zlote); }

} // namespace

int KlasaStawki(const QString &stawka)
{
    const std::optional<Currency> v = RateValue(stawka);
    if (v && *v >= Currency::fromUnits(7) && *v <= Currency::fromUnits(8))
        return 8;
    if (v && *v >= Currency::fromUnits(22) && *v <= Currency::fromUnits(23))
        return 23;
    // Everything else lands here, a rate without a value included: 6.5 gives 5, while 7.5 gave 8.
    return 5;
}

Currency PodatekWgStawki(Currency netto, Currency stawka)
{
    const __int128 num = static_cast<__int128>(netto.raw()) * stawka.raw();
    const __int128 den = static_cast<__int128>(100) * Currency::Scale;
    __int128 q = num / den, r = num % den;
    // Division truncates toward zero; this moves the remainder into 0 to den - 1, so that the tie
    // test below also holds for a negative net.
    if (r < 0) {
        r += den;
        --q;
    }
    // A tie goes to the even last digit: 0.0050 at 23 % is 0.00115 and gives 0.0012, while 0.0150
    // is 0.00345 and gives 0.0034.
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return Currency::fromRaw(static_cast<std::int64_t>(q));
}

Currency PodatekOdwrotny(Currency netto, Currency vatRazem, Currency stawka)
{
    // Only a VAT of exactly zero is replaced by the computed tax; a negative one stands.
    return vatRazem != Currency() ? vatRazem : vb::RoundHalfAwayFromZero(PodatekWgStawki(netto, stawka), 2);
}

void ObliczDeklaracje(DeklaracjaPola &pola, const DaneDeklaracji &dane)
{
    const SprzedazSumy &s = dane.sprzedaz;
    ustaw(pola, 10, zl(s.zwolnione));
    ustaw(pola, 11, zl(s.pozaKrajem));
    // Two amounts rounded apart: the services under art. 100 and the revenue outside VAT.
    ustaw(pola, 12, zl(s.art100) + zl(s.nieopodatkowanePoza));
    ustaw(pola, 13, zl(s.kraj0));
    ustaw(pola, 14, zl(s.art129));
    KwotaVat k5 = s.stawka5, k8 = s.stawka8, k23 = s.stawka23;
    for (const StawkaWolna &w : s.wolne) {
        KwotaVat &k = KlasaStawki(w.stawka) == 8 ? k8 : KlasaStawki(w.stawka) == 23 ? k23 : k5;
        k.netto += w.netto;
        k.vat += w.vat;
    }
    ustaw(pola, 15, zl(k5.netto));
    ustaw(pola, 16, zl(k5.vat));
    ustaw(pola, 17, zl(k8.netto));
    ustaw(pola, 18, zl(k8.vat));
    ustaw(pola, 19, zl(k23.netto));
    ustaw(pola, 20, zl(k23.vat));
    ustaw(pola, 21, zl(s.wdt));
    ustaw(pola, 22, zl(s.eksport));

    const ZakupSumy &z = dane.zakupy;
    const Currency stawka = dane.stawkaPodstawowa;
    // The parts are rounded before they are added, and field 24 taxes that sum: 10.40 and 10.40
    // give 20, whose 4.60 at 23 % becomes 5.
    const Currency p23 = zl(z.wnt) + zl(z.wntArt103);
    ustaw(pola, 23, p23);
    ustaw(pola, 24, zl(PodatekWgStawki(p23, stawka)));
    ustaw(pola, 35, zl(PodatekWgStawki(z.wntArt103, stawka)));
    const Currency vatWntTrwale = zl(PodatekWgStawki(z.wntTrwale, stawka));
    const Currency vatWntPozostale = zl(PodatekWgStawki(z.wntPozostale, stawka));
    ustaw(pola, 25, zl(z.import33a.netto));
    ustaw(pola, 26, zl(z.import33a.vat));
    ustaw(pola, 27, zl(z.importUslug.netto));
    ustaw(pola, 28, zl(z.importUslug.vat));
    ustaw(pola, 29, zl(z.importUslugUe.netto));
    ustaw(pola, 30, zl(z.importUslugUe.vat));
    ustaw(pola, 31, zl(z.odwrotne.netto));
    ustaw(pola, 32, zl(z.odwrotne.vat));

    ustaw(pola, 36, Currency());
    // The carry-over as stored, to the grosz, then to whole złoty.
    ustaw(pola, 39, dane.przeniesienie ? zl(vb::RoundHalfAwayFromZero(*dane.przeniesienie, 2)) : Currency());
    const Currency wsp = WspolczynnikObliczenia;
    ustaw(pola, 40, zl(z.trwaleNetto));
    // The acquisition tax is already in whole złoty here, while the deducted VAT still carries its
    // grosze.
    ustaw(pola, 41, zl(wsp * z.trwaleOdliczony + vatWntTrwale));
    ustaw(pola, 42, zl(z.pozostaleNetto));
    // Each part rounded before it is added.
    ustaw(pola, 43, zl(zl(z.odliczonyOpodatkowane) + wsp * zl(z.odliczonyMieszane) + vatWntPozostale));
    PrzeliczSumy(pola);
}

} // namespace lidrano::jpk

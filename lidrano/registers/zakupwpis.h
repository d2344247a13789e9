#pragma once
// One purchase as the purchase register entry window ("Ewidencja VAT - zakup") holds it: the
// value the window maps its controls to, that the computation completes, that the save stores
// as a row of the year's EWIDZAK_VATyy with its posting, and that a load for correction gives
// back. Amounts are kept by meaning (net, VAT, gross of each rate); `kierunek` says which way
// the user typed them.
#include "lidrano/books/columntable.h"
#include "lidrano/registers/kontrahentkopia.h"
#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/vatgrid.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace lidrano {

// The civil-law transaction panel ("Czynność cywilno prawna"); only the rate and the tax are stored.
struct CzynnoscPanel {
    QString numer, opis, kontrahent, adres;
    std::optional<vb::Date> data;
    vb::Currency kwota;
    vb::Currency stawka = vb::Currency::fromUnits(2);   // "Stawka [%]:"
    vb::Currency podatek;
    bool operator==(const CzynnoscPanel &) const = default;
};

struct ZakupWpis {
    // ---- Head
    std::int32_t id = 0;                          // the register row's ID: a correction's row (0 for a new entry)
    std::int32_t lp = 0;                          // lbllp
    std::optional<vb::Date> dataOdliczenia;       // Data(0) "Data odliczenia VAT:"
    std::optional<vb::Date> dataWystawienia;      // Data(1) "Data wyst. dok. zakupu:"
    std::optional<vb::Date> dataPlatnosci;        // Data(2) "Data płatności:" (not stored)
    QString nrDowodu;                             // TxtNrDowodu
    std::int32_t kontrahentId = 0;                // tag of lstkontrahent
    QString kontrahentNazwa;                      // text of lstkontrahent
    KontrahentAdres kontrahentAdres;              // the copy the row keeps (the save takes it from the partner)
    QString opis;                                 // lstzdarzenie
    QString uwagi;                                // txtuwagi
    std::int16_t opisZakupu = 0;                  // lstopis (OPIS_ZAKUPU)
    std::int16_t przeznaczenie = PrzeznOpodatkowana;   // lstprzeznaczenie (PRZEZNACZENIE_ZAKUPU)
    std::int16_t grupa = 0;                       // lstobroty, -1 none
    std::int16_t rozliczony = 0;                  // chkRozliczony "Dokument nierozliczony"

    // ---- Invoice (purposes 0 and 1)
    std::int16_t rodzaj = ZakupZwykly;            // RodzajZak: 0 plain, 1 with excise
    std::int16_t rodzajWnt = ZakupVat;            // ComboRodzaj (RODZAJ_WNT), -1 none
    std::int16_t krajZ = -1, krajDo = -1;         // lstKraj(0), lstKraj(1)
    std::int16_t kierunek = 0;                    // chkKierunek: 1 the amounts are typed gross
    VatGrid grid;
    vb::Currency netto0;                          // TxtKwota(4) "0%" ("WNT", "Oo")
    vb::Currency nettoZw;                         // TxtKwota(5) "zw." (scrap: "np")
    vb::Currency nettoRazem, vatRazem, bruttoRazem;
    vb::Currency vatOdliczony;                    // txtVat_Odliczony "VAT odliczony:"
    vb::Currency akcyzaPodst, akcyzaStawka, akcyzaPodatek;   // txtAkcyza(0-2); the rate has four decimals
    vb::Currency akcyzaPodst2, akcyzaStawka2, akcyzaPodatek2;   // txtAkcyza(3-5) of the bill (not stored)
    std::int16_t inneStawki = 0;                  // chkInneStawki (not stored)

    // ---- Bill without deduction (purpose 2)
    vb::Currency rachunekRazem;                   // txtrachunekrazem "Kwota brutto:"
    vb::Currency vatNieodliczony;                 // txtVat_Nieodliczony "Nieodliczony podatek VAT:"
    std::int16_t czyPaliwa = 0;                   // chkCzyPaliwa "Paliwa/import"
    std::int16_t paliwaOpcja = 0;                 // optPaliwa: 0 fuel, oil, gas; 1 vehicles
    std::array<vb::Currency, 7> kwotyS{};         // TxtKwotaS(0-6): the bill split by sales rates
    QString stawka4s;                             // txtvat4s: the free sales rate
    std::array<vb::Currency, 4> vatS{};           // VAT of the split lines 1-4 (the save works it out)

    // ---- Marks
    std::int16_t korekta = 0;                     // ChkKorekta
    std::int16_t zlom = 0;                        // ChkZlom "Zakup złomu"
    std::int16_t oo = 0;                          // CHKOo "Odwrotne obciążenie"
    std::int16_t wyposazenie = 0;                 // chkWyposazenie
    std::int16_t czynnosc = 0;                    // chkCzynnosc "Czynność cyw.-prawna"
    CzynnoscPanel ccp;
    std::int16_t typ = 0;                         // lstTYP: "---", "MK", "VAT_RR", "WEW"; -1 typed text
    std::int16_t mpp = 0, imp = 0;                // chkMPP, chkIMP

    // ---- Payment
    vb::Currency doZaplaty;                       // lblDoZaplaty (not stored)
    vb::Currency zaplacono;                       // txtZaplaconaKwota
    vb::Currency pozostalo;                       // lblPozostalo

    // ---- Posting
    std::int16_t pozycja = PozZakupTowarow;       // lstpozycje
    bool wpisDoKsiegi = true;                     // ChkWpisDoKsiegi
    std::optional<vb::Date> dataWKsiedze;         // txtDataDoKPiR
    vb::Currency kwotaDoKsiegi;                   // txtkwotadoksiegi
    bool wpisDoRyczaltu = true;                   // ChkWpisDoRyczaltu
    vb::Currency kwotaDoRyczaltu;                 // txtkwotadoryczaltu
    std::int32_t lpWCzym = 0;                     // lblLpwCzym
    LoadedStamp loaded;                           // a correction: the row as its load read it

    bool isBill() const { return przeznaczenie == PrzeznNieopodatkowana; }
    bool operator==(const ZakupWpis &) const = default;
};

} // namespace lidrano

#pragma once
// One sale as the sales register entry window ("Ewidencja VAT - sprzedaż") holds it: the value
// the window maps its controls to, that the computation completes, that the save stores as a
// row of the year's EWIDSPRZ_VATyy with its posting, and that a load for correction gives back.
// Amounts are kept by meaning (net, VAT, gross of each rate), whichever way the user typed them;
// `kierunek` says which way that was.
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

struct SprzedazWpis {
    // ---- Head
    std::int32_t id = 0;                         // the register row's ID: a correction's row (0 for a new entry)
    std::int32_t lp = 0;                         // lbllp: the register number (a correction: the row's)
    std::optional<vb::Date> dataZdarzenia;       // Data(0) "Data obowiązku VAT:"
    std::optional<vb::Date> dataTransakcji;      // Data(1) "Data zakończenia dostawy:"
    std::optional<vb::Date> dataPlatnosci;       // Data(2) "Data płatności:" (not stored)
    QString nrDowodu;                            // TxtNrDowodu
    std::int32_t kontrahentId = 0;               // tag of lstkontrahent: 0 until a partner is picked or found
    QString kontrahentNazwa;                     // text of lstkontrahent
    KontrahentAdres kontrahentAdres;             // the copy the row keeps (the save takes it from the partner)
    QString opis;                                // lstzdarzenie "Zdarzenie gospodarcze:"
    QString uwagi;                               // txtuwagi
    std::int16_t grupa = 0;                      // lstobroty: kind of turnover by position, -1 none
    std::int16_t rozliczony = 0;                 // chkRozliczony "Dokument nierozliczony"

    // ---- Amounts
    std::int16_t rodzaj = SprzedazZwykla;        // RodzajSprzedazy: 0 plain, 1 with excise, 2 not subject to VAT
    std::int16_t kierunek = 0;                   // chkKierunek: 1 the amounts are typed gross
    VatGrid grid;                                // the rated rows and the free rate
    vb::Currency netto0Kraj;                     // txtKwota(4) "0% - kraj" (reverse charge: "Oo")
    vb::Currency netto0Exp;                      // txtKwota(5) "0% - eksp." (intra-Community, outside the country)
    vb::Currency sprzZw;                         // txtKwota(6) "zw." (scrap: "np")
    vb::Currency nettoRazem, vatRazem, bruttoRazem;   // the totals "Razem:"
    vb::Currency bezVat;                         // txtBezVat "Przychody nie podlegające podatkowi VAT:"
    vb::Currency akcyzaPodst;                    // txtAkcyza(0) "Podst:"
    vb::Currency akcyzaStawka;                   // txtAkcyza(1) "Stawka:", four decimals
    vb::Currency akcyzaPodatek;                  // txtAkcyza(2) "Podatek"

    // ---- Marks of the sale
    std::int16_t korekta = 0;                    // ChkKorekta "Dokument korygujący"
    std::int16_t raportFisk = 0;                 // chkRapFisk "Zapis ujęty w raporcie fiskalnym"
    std::int16_t zlom = 0;                       // ChkZlom "Sprzedaż złomu"
    std::int16_t ooSprz = 0;                     // chkOdwrotneObcSprz "Odwrotne obciążenie"
    std::int16_t dostawaWW = 0;                  // ChkDostawaWW "Dostawa wewnątrzwspólnotowa"
    std::int16_t art129 = 0;                     // chkArt129 "podl. art.129"
    std::int16_t art100 = 0;                     // chkArt100 "Dostawa poza terytorium kraju - podl. art.100"
    std::int16_t dostawaPozaTerytorium = 0;      // chkDostawaPozaTerytorium "Dostawa poza terytorium kraju"
    std::int16_t dostawaPozaArt86 = 0;           // chkDostawaPoza of the revenue-without-VAT frame (not stored)
    std::int16_t inneStawki = 0;                 // chkInneStawki: the other-rates frame is shown (not stored)
    std::int16_t kraj = -1;                      // lstKraj(0) (not stored)
    std::int16_t typ = TypBrak;                  // lsttyp: JPK_V7 document type
    std::array<std::int16_t, SprzedazMarkCount> oznaczenia{};   // the procedure marks, by SprzedazMark
    std::array<std::int16_t, GtuCount> gtu{};    // GTU01 .. GTU13

    // ---- Payment
    vb::Currency doZaplaty;                      // lblDoZaplaty (not stored)
    vb::Currency zaplacono;                      // txtZaplaconaKwota "Kwota zapłacona:"
    vb::Currency pozostalo;                      // lblPozostalo "Pozostało:"

    // ---- Posting
    std::int16_t pozycja = PozSprzedazTowarow;   // lstpozycje: the ledger column of the posting
    bool wpisDoKsiegi = true;                    // ChkWpisDoKsiegi "Wpis do Księgi:"
    std::optional<vb::Date> dataWKsiedze;        // txtDataDoKPiR "Data w Księdze:"
    vb::Currency kwotaDoKsiegi;                  // txtkwotadoksiegi
    bool wpisDoRyczaltu = true;                  // ChkWpisDoRyczaltu "Wpis do Ryczałtu"
    std::int16_t ryczaltPozycja = 1;             // lstryczalt: the column SPRZEDAZ_n+1 of the rate chosen
    vb::Currency kwotaDoRyczaltu;                // txtkwotadoryczaltu
    std::int32_t lpWCzym = 0;                    // lblLpwCzym: the number of the posting row
    LoadedStamp loaded;                          // a correction: the row as its load read it

    std::int16_t &mark(SprzedazMark m) { return oznaczenia[std::size_t(m)]; }
    std::int16_t mark(SprzedazMark m) const { return oznaczenia[std::size_t(m)]; }
    bool operator==(const SprzedazWpis &) const = default;
};

} // namespace lidrano

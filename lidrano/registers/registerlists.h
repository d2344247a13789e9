#pragma once
// The fixed lists of the VAT registers whose positions are stored in the register rows, and the
// JPK_V7 marks of a sale with the years in which the entry window shows them. A stored code is
// a position in one of these lists, so the order of each list is stored data: the entry
// windows, the browse window, the print-outs and the JPK writer all read them from here.
#include <QString>
#include <QStringList>
#include "lidrano/books/ryczaltkolumny.h"
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lidrano {

// ---- Sales register
// POZYCJA of a sale: the ledger column its posting goes to.
const QStringList &SprzedazPozycje();     // "Sprzedaz towarow i uslug", "Przychody pozostale", "Kol. 15"
enum SprzedazPozycja : std::int16_t { PozSprzedazTowarow = 0, PozPrzychodyPozostale = 1, PozKol15Sprzedaz = 2 };
// TYP of a sale: the JPK_V7 document type.
const QStringList &SprzedazTypy();        // "---", "RO", "FP", "WEW"
enum SprzedazTyp : std::int16_t { TypBrak = 0, TypRO = 1, TypFP = 2, TypWEW = 3 };
// The country codes of an intra-Community supply (shown, not stored): 27 codes, GB twice.
const QStringList &SprzedazKraje();
// RodzajSprzedazy / `Rodzaj`: the three kinds of sale (the items of the sales register menu).
enum RodzajSprzedazy : std::int16_t { SprzedazZwykla = 0, SprzedazZAkcyza = 1, PrzychodyBezVat = 2 };

// The JPK_V7 procedure marks of a sale, in the order of the window and of the row.
enum class SprzedazMark : std::uint8_t {
    SW, EE, TP, TTWNT, TTD, MRT, MRUZ, I42, I63, BSPV, BSPVDOSTAWA, BMPVPROWIZJA, MPP, WSTOEE, IED,
};
inline constexpr int SprzedazMarkCount = 15;
inline constexpr int GtuCount = 13;

struct MarkInfo {
    const char *column;        // the column of the register row
    const char *control;       // the check box of the entry window
    const char16_t *caption;
    std::int16_t shownFrom;    // the window shows the box in the tax years shownFrom..shownTo
    std::int16_t shownTo;
    std::int16_t storedFrom;   // the row stores the mark from this tax year on (0: every year)
};
std::span<const MarkInfo> SprzedazMarks();
const MarkInfo &SprzedazMarkInfo(SprzedazMark m);
bool MarkShown(const MarkInfo &m, int taxYear);
bool MarkStored(const MarkInfo &m, int taxYear);
// GTU01 .. GTU13: their captions ("GTU 01 - Dostawa napojów alkoholowych", ...), columns
// "GTU01".. and check boxes "chkGTU01"..; shown and stored in every year.
const QStringList &GtuCaptions();
QString GtuColumn(int i);   // i 0..12

// ---- Purchase register
// OPIS_ZAKUPU: the description of a purchase.
const QStringList &ZakupOpisy();          // "Towary handlowe", "Towary pozostałe", "Towary inwestycyjne"
// PRZEZNACZENIE_ZAKUPU: its purpose; 0 and 1 are invoices with VAT deducted, 2 a bill without.
const QStringList &ZakupPrzeznaczenia();
enum ZakupPrzeznaczenie : std::int16_t { PrzeznOpodatkowana = 0, PrzeznMieszana = 1, PrzeznNieopodatkowana = 2 };
// POZYCJA of a purchase: the ledger column its posting goes to (position 2 is an empty item).
const QStringList &ZakupPozycje();
enum ZakupPozycja : std::int16_t {
    PozZakupTowarow = 0, PozKosztyUboczne = 1, PozReprezentacja = 2, PozWynagrodzenia = 3, PozWydatkiPozostale = 4,
    PozKol15Zakup = 5,
};
// The ledger column that a description proposes: trade goods, other expenses, Kol. 15.
std::int16_t PozycjaForOpis(std::int16_t opisZakupu);
// RODZAJ_WNT: the kind of purchase (ComboRodzaj), 12 items.
const QStringList &ZakupRodzaje();
enum RodzajZakupu : std::int16_t {
    ZakupVat = 0, Wnt = 1, TransakcjaTrojstronna = 2, ImportUslug = 3, NabywcaPodatnikiem = 4, WntArt103 = 5,
    ImportArt33a = 6, ImportUslugUe = 7, ZakupZlomu = 8, Zakup50 = 9, Eksploatacja75 = 10, Eksploatacja20 = 11,
};
// Kinds whose VAT is deducted by half (the car-related purchases).
bool HalfDeduction(std::int16_t rodzajWnt);
// The share of the cost (net + VAT not deducted) that goes to the ledger, as num/den: 3/4 for
// kind 10, 1/5 for kind 11, the whole for the others.
std::array<int, 2> LedgerCostShare(std::int16_t rodzajWnt);
// The mark of a kind in the register print-outs: 1 "WNT", 2 "Trans. trój.", 3 "Imp usł.",
// 4 "Nab. tow"; the other kinds have none (the empty text).
QString ZakupRodzajZnak(int rodzajWnt);
// The intra-Community page's options (OptWNT 0-6); option i selects the kind i + 1.
const QStringList &WntOpcje();
// TYP of a purchase: the JPK_V7 document type.
const QStringList &ZakupTypy();           // "---", "MK", "VAT_RR", "WEW"
// KRAJ_Z, KRAJ_DO: the country codes, 28 of them, GB twice (23 and 26 are different stored values).
const QStringList &ZakupKraje();
// RODZAJ of a purchase: plain or with excise.
enum RodzajZak : std::int16_t { ZakupZwykly = 0, ZakupZAkcyza = 1 };
// The bill split by sales rates (TxtKwotaS 0-6): rates 1-3 of the year, the free rate, then
// these three captions.
const QStringList &RachunekStawkiBezVat();   // "0% - kraj", "0% - eksp.", "zw."

// ---- Lump-sum record
// An item of the lump-sum rate list: its text and the column it stands for (0 for SPRZEDAZ_1).
struct RyczaltStawkaItem {
    QString text;
    std::int16_t pozycja = 0;
    bool operator==(const RyczaltStawkaItem &) const = default;
};
// The items of the lump-sum rate list, in column order: "Stawka " + rate + " %" for each rate
// column of the year whose rate the law of the year had (in the years of the rent limit the
// second ending " /12,5%"), and the column `kept` (a correction's own) whatever its rate.
std::vector<RyczaltStawkaItem> RyczaltStawkiItems(int taxYear, const RyczaltRateTexts &ryczaltRates, int kept = -1);

} // namespace lidrano

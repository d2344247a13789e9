#pragma once
// A row of the ledger (KPiR) of one tax year, table KSIEGAyy, as a value, and what each of its
// columns means, written once in a table that every writer of ledger rows goes through: the
// entry window, the postings of the sales and purchase registers, the opening values, internal
// documents, asset write-offs and mileage.
#include "lidrano/books/columntable.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <span>

namespace lidrano {

struct Kontrahent;

// The columns of a ledger table that the program writes, by their positions in
// KsiegaRow::Columns() (ID is given by the database).
enum class KsiegaCol : std::uint8_t {
    Miesiac, Rok, Zakup, Lp, DataZdarzenia, NrDowodu,
    KontrahentId, KontrahentNazwa, KontrahentNazwa1, KontrahentUlica, KontrahentKod, KontrahentMiasto, KontrahentNip,
    OpisZdarzenia,
    SprzedazTowarow, SprzedazPozostale, SprzedazRazem, ZakupTowarow, KosztyUboczne, Reprezentacja, Wynagrodzenia,
    PozostaleWydatki, KosztyRazem, Kol16, NowaKol16, NowaKol16Opis,
    Uwagi, Korekta, Grupa, SkadZapis, Wyposazenie, Remanent,
};
inline constexpr int KsiegaColCount = int(KsiegaCol::Remanent) + 1;

// A set of columns: what one writer writes.
using KsiegaColumns = ColumnSet;

// SKAD_ZAPIS: where a row comes from.
enum KsiegaOrigin : std::int16_t { KsiegaTyped = 0, KsiegaFromPurchases = 1, KsiegaFromSales = 2 };

struct KsiegaRow {
    std::int32_t id = 0;               // ID; 0 until the row is stored
    std::int16_t miesiac = 0;          // MIESIAC, ROK: the month and year of `data` (SetDate)
    std::int16_t rok = 0;
    bool zakup = false;                // ZAKUP: a purchase (expense) row, else a sale
    std::int32_t lp = 0;               // [1] LP, the entry number
    vb::Date data;                     // [2] DATA_ZDARZENIA
    QString nrDowodu;                  // [3] NR_DOWODU
    std::int32_t kontrahentId = 0;     // [4], [5] KONTRAHENT_ID: the partner in KONTRAHENCI ...
    QString kontrahentNazwa;           // ... and a copy of its name and address as they stood at the save
    QString kontrahentNazwa1;
    QString kontrahentUlica;
    QString kontrahentKod;
    QString kontrahentMiasto;
    QString kontrahentNip;
    QString opis;                      // [6] OPIS_ZDARZENIA
    vb::Currency sprzedazTowarow;      // [7] SPRZEDAZ_TOWAROW
    vb::Currency sprzedazPozostale;    // [8] SPRZEDAZ_POZOSTALE
    vb::Currency sprzedazRazem;        // [9] SPRZEDAZ_RAZEM = [7] + [8]
    vb::Currency zakupTowarow;         // [10] ZAKUP_TOWAROW
    vb::Currency kosztyUboczne;        // [11] KOSZTY_UBOCZNE
    vb::Currency reprezentacja;        // REPREZENTACJA: advertising, a column of the years before 2007
    vb::Currency wynagrodzenia;        // [12] WYNAGRODZENIA
    vb::Currency pozostaleWydatki;     // [13] POZOSTALE_WYDATKI
    vb::Currency kosztyRazem;          // [14] KOSZTY_RAZEM = advertising + [12] + [13]
    vb::Currency kol16;                // [15] KOL_16 (the column's name says 16, the page 15)
    vb::Currency nowaKol16;            // [16] NOWA_KOL16: research and development costs (from 2016)
    QString nowaKol16Opis;             // NOWA_KOL16opis: their description
    QString uwagi;                     // [16] or, from 2016, [17] UWAGI
    std::int16_t korekta = 0;          // KOREKTA: 1 for a correcting document
    std::int16_t grupa = 0;            // GRUPA: the kind of turnover's position in OBROTY by ID, -1 none
    std::int16_t skadZapis = KsiegaTyped;  // SKAD_ZAPIS
    bool wyposazenie = false;          // WYPOSAZENIE
    std::int16_t remanent = 0;         // REMANENT

    // The date with its month and year.
    void SetDate(vb::Date d);
    // [9] = [7] + [8] and [14] = advertising + [12] + [13].
    void ComputeTotals();
    // The partner's ID and the copy of its name and address.
    void SetPartner(const Kontrahent &k);

    // Every column, in the order of KsiegaCol.
    static std::span<const TableColumn<KsiegaRow>> Columns();
    bool operator==(const KsiegaRow &) const = default;
};

using KsiegaColumnInfo = TableColumn<KsiegaRow>;
const KsiegaColumnInfo &KsiegaColumnOf(KsiegaCol c);

vb::Variant KsiegaValue(const KsiegaRow &row, KsiegaCol c);
// Sets a column from a stored value; a value that does not convert raises the conversion error.
void SetKsiegaValue(KsiegaRow &row, KsiegaCol c, const vb::Variant &v);

// The columns the entry window writes (all but SKAD_ZAPIS, WYPOSAZENIE and REMANENT).
KsiegaColumns KsiegaEntryColumns();

// The current row of a recordset over a ledger table. Null values and columns the table lacks
// leave the row's own values and are missing from `read`.
KsiegaRow ReadKsiegaRow(const dao::Recordset &rs, KsiegaColumns *read = nullptr);

} // namespace lidrano

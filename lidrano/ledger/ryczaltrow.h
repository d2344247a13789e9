#pragma once
// A row of the lump-sum revenue record of one tax year (table ryczaltyy), as a value, with its
// column table. The lump-sum entry window, the postings of the sales and purchase registers and
// the imports all write it through the year tables' one writer (yeartablewriter.h).
#include "lidrano/books/columntable.h"
#include "lidrano/books/ryczaltkolumny.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace lidrano {

struct Kontrahent;

struct RyczaltRow {
    std::int32_t id = 0;                    // ID; 0 until stored
    std::int16_t miesiac = 0;               // MIESIAC, ROK: month and year of the entry date
    std::int16_t rok = 0;
    std::int16_t czyZakup = 0;              // CZYZAKUP: 0 a sale, 1 a purchase
    std::int32_t lp = 0;                    // LP: the entry number
    std::optional<vb::Date> data;           // DATA_ZDARZENIA: the entry date
    std::optional<vb::Date> dataZakupu;     // DATA_ZAKUPU: the issue date of a purchase document
    QString nrDowodu;                       // NR_DOWODU, 20 characters
    std::int32_t kontrahentId = 0;          // KONTRAHENT_ID and the copy of the partner's name and address
    QString kontrahentNazwa, kontrahentNazwa1, kontrahentUlica, kontrahentKod, kontrahentMiasto, kontrahentNip;
    QString opis;                           // OPIS_ZDARZENIA
    // SPRZEDAZ_1 .. SPRZEDAZ_10: revenue at the year's lump-sum rate 1 .. 10 (the columns a
    // year has: RyczaltRateCount).
    vb::Currency sprzedaz1, sprzedaz2, sprzedaz3, sprzedaz4, sprzedaz5, sprzedaz6, sprzedaz7, sprzedaz8, sprzedaz9,
        sprzedaz10;
    vb::Currency sprzedazRazem;             // SPRZEDAZ_RAZEM: the sum of the rate columns
    vb::Currency zakup;                     // ZAKUP: the purchase amount
    QString uwagi;                          // UWAGI
    std::int16_t korekta = 0;               // KOREKTA: a correcting document
    std::int16_t grupa = 0;                 // GRUPA: kind of turnover by position, -1 none

    // The date with its month and year.
    void SetDate(vb::Date d);
    // The revenue at rate n + 1 (n 0..9: position n of the rate list).
    vb::Currency &Sprzedaz(int n);
    vb::Currency Sprzedaz(int n) const;
    // SPRZEDAZ_RAZEM = the sum of the rate columns.
    void ComputeTotal();
    // The partner's ID and the copy of its name and address.
    void SetPartner(const Kontrahent &k);

    static std::span<const TableColumn<RyczaltRow>> Columns();
    bool operator==(const RyczaltRow &) const = default;
};

// The rate columns a tax year's table has (RyczaltRateCountOf): six up to 2015, seven from 2016,
// eight in 2021, ten from 2022.
int RyczaltRateCount(int taxYear);

// The codes a lump-sum row carries must be on their lists: the kind (CZYZAKUP) 0 or 1, the
// correction mark 0 or 1, the kind of turnover -1 (none) or a position of the kinds the company
// has (kindsOfTurnover of them). The message, empty when all are.
QString RyczaltCodeProblem(const RyczaltRow &row, int kindsOfTurnover);

} // namespace lidrano

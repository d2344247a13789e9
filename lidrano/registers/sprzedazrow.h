#pragma once
// The sales register row (EWIDSPRZ_VATyy) as a value with its column table, what a save stores
// for the sale the entry window holds, and the sale a load for correction gives back.
//
// Every column is written at every save (a correction never keeps an old value the form no
// longer shows): the VAT amounts of revenue not subject to VAT are 0, the excise of a sale
// without excise is 0. The posting links (ID_W_KSIEDZE, DATA_W_KSIEDZE, KWOTA_W_KSIEDZE) are the
// save's, written when the sale posts a row; ID is the database's; SPRZ_BR belongs to the
// non-invoice sales and keeps its value.
#include "lidrano/books/columntable.h"
#include "lidrano/registers/linkedposting.h"
#include "lidrano/registers/sprzedazwpis.h"
#include <optional>
#include <span>

namespace lidrano {

struct SprzedazRow {
    std::int32_t id = 0;
    std::int16_t miesiac = 0, rok = 0;           // of the VAT date
    std::int32_t lp = 0;
    std::optional<vb::Date> dataZdarzenia;       // the VAT date
    std::optional<vb::Date> dataTransakcji;      // the end of the supply
    QString nrDowodu;
    std::int32_t kontrahentId = 0;
    QString kontrahentNazwa, kontrahentNazwa1, kontrahentUlica, kontrahentKod, kontrahentMiasto, kontrahentNip;
    std::int16_t pozycja = 0;                    // the ledger column of the posting
    QString opis;
    std::int16_t kierunek = 0;
    QString stawka4;                             // the free rate as typed
    // The grid: the other rates 1-3, the free rate (4), and 23, 8, 5 %.
    vb::Currency netto1, netto2, netto3, netto4, vat1, vat2, vat3, vat4, brutto1, brutto2, brutto3, brutto4;
    vb::Currency netto23, netto8, netto5, vat23, vat8, vat5, brutto23, brutto8, brutto5;
    vb::Currency nettoRazem, vatRazem, bruttoRazem;
    std::int16_t akcyza = 0;                     // 1: a sale with excise
    vb::Currency akcyzaPodst, akcyzaStawka, akcyzaPodatek;
    vb::Currency netto0Kraj, netto0Exp, sprzZw;
    vb::Currency sprzNieopodat;                  // revenue not subject to VAT
    std::int16_t zlom = 0;
    vb::Currency zlomKwota;
    std::int16_t ooSprz = 0;
    QString uwagi;
    std::int16_t korekta = 0, grupa = 0, raportFisk = 0;
    vb::Currency zaplacono, pozostalo;
    std::int16_t rozliczony = 0, rodzaj = 0, dostawaWW = 0, art129 = 0, art100 = 0, dostawaPoza = 0, typ = 0;
    // The JPK_V7 procedure marks, in the order of SprzedazMark, and GTU01 .. GTU13.
    std::int16_t sw = 0, ee = 0, tp = 0, ttwnt = 0, ttd = 0, mrt = 0, mruz = 0, i42 = 0, i63 = 0, bspv = 0, bspvDostawa = 0,
                 bmpvProwizja = 0, mpp = 0, wstoee = 0, ied = 0;
    std::int16_t gtu01 = 0, gtu02 = 0, gtu03 = 0, gtu04 = 0, gtu05 = 0, gtu06 = 0, gtu07 = 0, gtu08 = 0, gtu09 = 0, gtu10 = 0,
                 gtu11 = 0, gtu12 = 0, gtu13 = 0;
    // The posting: the ID of the ledger row (or of the lump-sum row, for a company keeping the
    // lump-sum record), the sale's VAT date and the amount posted.
    std::int32_t idWKsiedze = 0;
    std::optional<vb::Date> dataWKsiedze;
    vb::Currency kwotaWKsiedze;

    // The register's own columns, then the three posting links.
    static std::span<const TableColumn<SprzedazRow>> Columns();
    // The register's own columns: every column but the posting links.
    static ColumnSet OwnColumns();
    bool operator==(const SprzedazRow &) const = default;
};

// The row a save stores for the sale; the posting links stay empty (the save sets them).
SprzedazRow SprzedazRowOf(const SprzedazWpis &w);

// The sale of a stored row, for correction, on top of `base` (the window as its reset left it).
// The row is read on top of SprzedazRowOf(base), so that what it does not hold stays as the base
// has it. The posting boxes keep the base's state; the posting's number, date, amount and lump-sum
// rate come from the posted row; the payment date shows the VAT date. The stored ledger position
// is applied last, so nothing a loaded mark would propose replaces it. Nothing is recomputed: the
// totals are the stored ones.
SprzedazWpis LoadSprzedaz(const SprzedazRow &row, const LinkedPosting &link, SprzedazWpis base);

} // namespace lidrano

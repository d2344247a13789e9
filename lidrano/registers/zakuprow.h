#pragma once
// The purchase register row (EWIDZAK_VATyy) as a value with its column table, what a save stores
// for the purchase the entry window holds, and the purchase a load for correction gives back.
//
// Every column is written at every save: an invoice (purposes 0 and 1) stores 0 in the columns
// of a bill, a bill stores 0 in the invoice amounts, so a correction that changes the kind
// keeps nothing of the old one. The posting links (ID_W_KSIEDZE or ID_W_RYCZALCIE,
// DATA_W_KSIEDZE, KWOTA_W_KSIEDZE) are the save's, written when the purchase posts a row; ID is
// the database's.
#include "lidrano/books/columntable.h"
#include "lidrano/registers/linkedposting.h"
#include "lidrano/registers/zakupwpis.h"
#include <optional>
#include <span>

namespace lidrano {

struct ZakupRow {
    std::int32_t id = 0;
    std::int16_t miesiac = 0, rok = 0;           // of the deduction date
    std::int32_t lp = 0;
    std::optional<vb::Date> dataZdarzenia;       // the deduction date
    std::optional<vb::Date> dataTransakcji;      // the issue date of the document
    QString nrDowodu;
    std::int32_t kontrahentId = 0;
    QString kontrahentNazwa, kontrahentNazwa1, kontrahentUlica, kontrahentKod, kontrahentMiasto, kontrahentNip;
    std::int16_t pozycja = 0;                    // the ledger column of the posting
    QString opis;
    std::int16_t opisZakupu = 0, przeznaczenie = 0, kierunek = 0;
    // The grid of an invoice: the other rates 1-3, the free rate (4), and 23, 8, 5 %.
    vb::Currency netto1, netto2, netto3, netto4, vat1, vat2, vat3, vat4, brutto1, brutto2, brutto3, brutto4;
    vb::Currency netto23, netto8, netto5, vat23, vat8, vat5, brutto23, brutto8, brutto5;
    vb::Currency stawka4;                        // the free rate as a number
    vb::Currency nettoRazem, vatRazem, bruttoRazem;
    std::int16_t akcyza = 0;                     // 1: an invoice with excise
    vb::Currency akcyzaPodst, akcyzaStawka, akcyzaPodatek;
    vb::Currency netto0, nettoZw;
    // The bill without deduction: its amount, its split by sales rates and their free rate.
    vb::Currency zakupNieodl;
    vb::Currency netto1s, netto2s, netto3s, netto4s, stawka4s, vat1s, vat2s, vat3s, vat4s, brutto1s, brutto2s, brutto3s,
        brutto4s;
    vb::Currency netto0KrajS, netto0ExpS, nettoZwS;
    // Deduction, fuel and vehicles.
    std::int16_t czyVatOdliczony = 0;
    vb::Currency vatOdliczony;
    std::int16_t czyVatPaliwa = 0;
    vb::Currency vatPaliwa;
    std::int16_t czyVatNabycie = 0;
    vb::Currency vatNabycie;
    std::int16_t zlom = 0;
    vb::Currency zlomKwota;
    std::int16_t oo = 0;
    QString uwagi;
    std::int16_t korekta = 0, grupa = 0, wyposazenie = 0;
    vb::Currency zaplacono, pozostalo;
    vb::Currency stawka, podatek;                // the civil-law transaction's rate and tax
    std::int16_t rozliczony = 0, czynnosc = 0, rodzaj = 0, rodzajWnt = 0, krajZ = 0, krajDo = 0, typ = 0, mpp = 0, imp = 0;
    // The posting: the ledger row's ID, or the lump-sum row's for a company keeping the lump-sum
    // record; the deduction date and the amount posted.
    std::int32_t idWKsiedze = 0;
    std::int32_t idWRyczalcie = 0;
    std::optional<vb::Date> dataWKsiedze;
    vb::Currency kwotaWKsiedze;

    // The register's own columns, then the four posting links.
    static std::span<const TableColumn<ZakupRow>> Columns();
    // The register's own columns: every column but the posting links.
    static ColumnSet OwnColumns();
    bool operator==(const ZakupRow &) const = default;
};

// The row a save stores for the purchase; the posting links stay empty (the save sets them). The
// VAT of a bill's split (vatS) must have been worked out (RachunekStawki).
ZakupRow ZakupRowOf(const ZakupWpis &w);

// The purchase of a stored row, for correction, on top of `base` (the window as its reset left
// it); the row is read on top of ZakupRowOf(base). The deducted VAT is the stored one (nothing is
// recomputed, reverse charge included); the posting boxes keep the base's state; the posting's
// number, date and amount come from the posted row; the payment date shows the deduction date.
ZakupWpis LoadZakup(const ZakupRow &row, const LinkedPosting &link, ZakupWpis base);

} // namespace lidrano

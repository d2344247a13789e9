#pragma once
// The purchase VAT register print-out of one month (the register, its corrections, or the
// equipment record) in two parts on landscape pages: part 1 the documents and suppliers with the
// sums of gross amount and VAT, part 2 the amounts split by VAT rate and purpose with their
// sums. Part 2 of a row and its sums are in rejestrzakupow_czesc2.cpp.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// "ewidzakup" (0, 0), "ewidzakupWyposazenie" (0, 1), "ewidzakupkor" (1, 0).
void DrukujRejestrZakupow(Printout &p, int korekta, int wyposazenie);

// The columns of a register row the print-out reads (RowFields indexes).
enum ZakupPole : int {
    zLp, zIdWKsiedze, zNrDowodu, zDataZdarzenia, zDataTransakcji, zOpis, zNip, zNazwa, zUlica, zMiasto,
    zBrutto, zVatRazem, zPrzeznaczenie,
    zNetto23, zVat23, zNetto8, zVat8, zNetto5, zVat5, zNetto1, zVat1, zNetto2, zVat2, zNetto3, zVat3, zNetto4, zVat4,
    zStawka4, zNetto0, zNettoZw, zZakupNieodl, zVatNabycie, zVatPaliwa, zVatOdliczony,
    zRodzajWnt, zKrajZ, zKrajDo, zCzyVatPaliwa, zOo, zZlom,
};
RowFields ZakupFields(const dao::Recordset &rs);

// The two-letter codes of the purchase entry form's country list, by the index the row keeps
// (KRAJ_Z, KRAJ_DO); "" for -1, Null or an index outside the list.
QString KodKraju(const vb::Variant &index);
// The mark of the row's kind and flags: "WNT", "Trans. trój.", "Imp usł.", "Nab. tow", replaced
// by "Zakup paliwa" for fuel and by "Odwr. obciąż." for reverse charge.
QString ZnakWiersza(const vb::Variant &rodzajWnt, const vb::Variant &czyVatPaliwa, const vb::Variant &oo);

// Part 2 sums: slots 12 to 35 in pairs, one pair a column.
constexpr int ZakupSlots = 36;
// Adds the row's amounts to the page sums of part 2.
void DodajCzesc2(const RowFields &f, RejestrLayout layout, PageSums &sums);
// Draws part 2 of the row at y (the Lp cell's second line is the linked ledger entry's number).
void DrukujWierszCzesci2(Printout &p, const RowFields &f, RejestrLayout layout, double y, const QString &lpKsiegi);
// The column lines of the page, the three sums lines and their grid at y (after the last row).
void DrukujSumyCzesci2(Printout &p, const PageSums &sums, RejestrLayout layout, double y);

} // namespace lidrano::printouts

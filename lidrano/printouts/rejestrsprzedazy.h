#pragma once
// The sales VAT register print-out of one month (the register or its corrections) in two parts
// on landscape pages of 15 rows: part 1 the documents and buyers with the sums of non-invoice
// gross sales, gross sales and VAT; part 2 the amounts by VAT rate with their sums. Rows of a
// fiscal-till report are printed, marked " *)" in part 1, and left out of every sum. Part 2 of
// a row and its sums are in rejestrsprzedazy_czesc2.cpp.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "lidrano/printouts/wydruki.h"

namespace lidrano::printouts {

// "ewidsprzedaz" (0), "ewidsprzedazkor" (1).
void DrukujRejestrSprzedazy(Printout &p, int korekta);

// The columns of a register row the print-out reads (RowFields indexes).
enum SalesField : int {
    sLp, sIdWKsiedze, sNrDowodu, sDataZdarzenia, sDataTransakcji, sOpis, sRaportFisk, sNip, sNazwa, sUlica, sMiasto,
    sSprzBr, sBrutto, sVatRazem,
    sNetto23, sVat23, sNetto8, sVat8, sNetto5, sVat5, sNetto1, sVat1, sNetto2, sVat2, sNetto3, sVat3, sNetto4, sVat4,
    sStawka4, sNetto0Kraj, sNetto0Exp, sDostawaWW, sZlom, sSprzZw, sSprzNieopodat, sUwagi,
};
RowFields SalesFields(const dao::Recordset &rs);

// Whether the row's amounts go into the sums: not a row of a fiscal-till report (RAPORT_FISK 0).
bool IsSummed(const RowFields &f);

// Slots of the sums: 9 to 11 part 1, 12 to 31 part 2.
constexpr int SalesSlots = 32;
// Adds the row's part 2 amounts to the page sums.
void AddSalesPart2(const RowFields &f, RejestrLayout layout, PageSums &sums);
// Draws part 2 of the row at y (the Lp cell's second line is the linked ledger entry's number).
void DrawSalesPart2Row(Printout &p, const RowFields &f, RejestrLayout layout, double y, const QString &lpKsiegi);
// The column lines of the page, the three sums lines, the closing note and the box at y (after
// the last row).
void DrawSalesPart2Sums(Printout &p, const PageSums &sums, RejestrLayout layout, double y);

} // namespace lidrano::printouts

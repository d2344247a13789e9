#pragma once
// The ledger (KPiR) of one month as the print-outs read it: the month's rows of the working
// year, the earlier months' sums of a cumulative print-out, and where the amount columns stand
// in each layout. The bodies: the print-out in two parts (columns 1 to 6 on all pages, then
// columns 7 to 17 on all pages) and on one landscape sheet per page.
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "lidrano/printouts/wydruki.h"
#include <array>

namespace lidrano::printouts {

// "ksiega", answer No to the one-sheet question: the print-out in two parts.
void DrukujKsiege(Printout &p);
// "ksiega", answer Yes: one sheet per page.
void DrukujKsiegeA4(Printout &p);

// ---- Shared by the two bodies
// The columns of a ledger row they read, in this order (RowFields indexes).
enum KsiegaPole : int {
    kLp, kData, kNrDowodu, kNazwa, kUlica, kMiasto, kOpis,
    kSprzedazTowarow, kSprzedazPozostale, kSprzedazRazem, kZakupTowarow, kKosztyUboczne, kReprezentacja,
    kWynagrodzenia, kPozostaleWydatki, kKosztyRazem, kKol16, kNowaKol16Opis, kNowaKol16, kUwagi,
};
RowFields KsiegaFields(const dao::Recordset &rs);
// The sum slots are the ledger's columns 7 to 16 as numbered before 2007; each keeps one field.
constexpr int FirstSlot = 7, LastSlot = 16, KsiegaSlots = 17;
constexpr int SlotField(int slot) { return kSprzedazTowarow + slot - FirstSlot; }
// Whether the slot is summed and printed in the layout (representation, slot 12, only before 2007).
bool SlotInLayout(int slot, KsiegaLayout layout);
// The right edge (mm) of the slot's column in part 2 of the two-part print-out and on the
// one sheet; 0 where the layout does not print it.
double Part2Column(int slot, KsiegaLayout layout);
double A4Column(int slot, KsiegaLayout layout);

struct KsiegaMiesiac {
    dao::Recordset rows;     // ordered by entry number
    int count = 0;
};
// The month's rows of the working year, of the group when one is chosen.
KsiegaMiesiac OpenKsiegaMonth(int month, const WyborObrotow &obroty);
// The sums of the earlier months of the working year (of the chosen group too): what the
// carried sums start from in a cumulative print-out, by slot.
std::array<vb::Currency, KsiegaSlots> EarlierMonthsSums(int month, const WyborObrotow &obroty);
// Asks the cumulative question and puts the answer's start into the sums.
void StartCumulative(PageSums &sums, int month, const WyborObrotow &obroty);
// "Brak zapisów w księdze za miesiąc: ..." and nothing is printed.
void TellEmptyMonth(int month);

} // namespace lidrano::printouts

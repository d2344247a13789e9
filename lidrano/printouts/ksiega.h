#pragma once
// The ledger (KPiR) of one month as the print-outs read it: the month's rows of the working
// year, the earlier months' sums of a cumulative print-out, and where the amount columns stand
// in each layout. The bodies: the print-out in two parts (columns 1 to 6 on all pages, then
// columns 7 to 17 on all pages) and on one landscape sheet per page.
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/printouts/cells.h"
#include "lidrano/printouts/naglowki.h"
#include "lidrano/printouts/stronicowanie.h"
#include "lidrano/printouts/wydruki.h"
#include <array>
#include <functional>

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
// The cell of the slot's column in part 2 of the two-part print-out and on the one sheet; an
// empty cell (both lines 0) where the layout does not print it. Amounts stand right-aligned in
// it, clear of its right line.
Cell Part2Column(int slot, KsiegaLayout layout);
Cell A4Column(int slot, KsiegaLayout layout);

// The top of a page: the company block, the title (10 pt bold, centred) and the part's name
// (8 pt bold, ending at x); leaves the font at 8 pt bold.
void KsiegaGlowka(Printout &p, int month, const QString &czesc, double x, double y);
void KsiegaGlowka(Printout &p, const QString &title, const QString &czesc, double x, double y);
// The amounts of the slots the layout prints, each right-aligned in its column at y.
using KolumnaSlotu = Cell (*)(int slot, KsiegaLayout layout);
void DrukujKwotySlotow(Printout &p, KolumnaSlotu column, KsiegaLayout layout, double y,
                       const std::function<vb::Currency(int slot)> &amount);
// The three sums lines under the rows: page sums at s, carried 8 mm and running totals 16 mm lower.
void DrukujSumySlotow(Printout &p, const PageSums &sums, KolumnaSlotu column, KsiegaLayout layout, double s);

// What a ledger body keeps while it runs: the print-out, the month, the group, the layout of
// the working year and the fields of the month's rows.
class KsiegaWydruk {
protected:
    KsiegaWydruk(Printout &p, int month, WyborObrotow obroty)
        : p_(p), month_(month), obroty_(std::move(obroty)), layout_(KsiegaLayoutOf(common::Session().TaxYear))
    {
    }
    Printout &p_;
    int month_;
    WyborObrotow obroty_;
    KsiegaLayout layout_;
    std::optional<RowFields> fields_;
};

// ---- The ledger on one landscape sheet per page (columns 1 to 16), shared by the month's
// print-out and the ledger analysis: 15 entries a page from FirstRowA4.
constexpr int RowsPerPageA4 = 15;
constexpr double FirstRowA4 = 2525;   // 40 mm + 4 mm + 30 twips
// The ledger columns the bodies read (KsiegaPole order) that the table has, for a SELECT.
QString KsiegaColumnList(const QString &table);
// The head of a page: the company block and the title, "(kol.1-16)", the group label (empty
// for none), "Strona n" when there are two or more pages, and the column headings; leaves the
// font at 8 pt, not bold.
void KsiegaA4Glowka(Printout &p, const QString &title, const QString &etykieta, const PageContext &c, int pageCount);
// The part of an entry's row every one-sheet print-out has: number, date, document and
// description, partner and address (texts cut to their lengths), the amounts of the layout's
// slots, and the dotted line under the row.
void KsiegaA4Wiersz(Printout &p, const RowFields &f, KsiegaLayout layout, double y);
// The column of a research-and-development cost (from 2016) in a row at y: its value on the
// row's line of amounts, right-aligned in the cell like the other amounts, and its description
// on the row's upper line left of the value, wrapped onto the lower line when it is long.
void DrukujKosztBR(Printout &p, const QString &opis, const QString &wartosc, double x, double y, const Cell &cell);
// The foot of a page whose rows end at yEnd: the column lines, the labels and amounts of the
// three sums lines and their box. Returns the first sums line's y.
double KsiegaA4Stopka(Printout &p, const PageSums &sums, KsiegaLayout layout, double yEnd);

struct KsiegaMiesiac {
    dao::Recordset rows;     // ordered by entry number
    int count = 0;
};
// The month's rows of the working year, of the group when one is chosen.
KsiegaMiesiac OpenKsiegaMonth(int month, const WyborObrotow &obroty);
// The sums of the earlier months of the working year (of the chosen group too): what the
// carried sums start from in a cumulative print-out, by slot.
std::array<vb::Currency, KsiegaSlots> EarlierMonthsSums(int month, const WyborObrotow &obroty);
// The start of both bodies: the month's rows, or nothing after telling the user that the month
// has none; then the cumulative question (its answer starts the sums), the landscape page with
// the origin (400, 200) and the 8-point font, and the group label.
std::optional<KsiegaMiesiac> BeginKsiega(Printout &p, int month, const WyborObrotow &obroty, PageSums &sums);

} // namespace lidrano::printouts

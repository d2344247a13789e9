#pragma once
// Entry numbers (Lp) of the registers: each year table numbers its rows in column `lp` upwards
// from the register's first number, in the order of the entries. The next number of each
// register is held in the books session (Books().KsiegaNextLp, ...) and counted up by the
// windows that insert.
#include "common/closedperiod.h"
#include "common/progress.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano {

struct BooksContext;

// The next number of a register: the highest `lp` of the working year's table + 1, or, for an
// empty table, the company's first-number setting (KsiegaFirstLp, ...). A highest number of 1
// also stores 1 as the first-number setting.
void LoadKsiegaNextLp();
void LoadRyczaltNextLp();
void LoadEwidSprzNextLp();
void LoadEwidZakNextLp();
// The non-invoice sales: highest `lp` + 1, 1 for an empty table.
void LoadBrNextLp();

// The highest `lp` of a table (of CompanyDb, or of the database given), 0 when the table is empty.
std::int32_t MaxLp(const QString &table);
std::int32_t MaxLp(dao::Database &db, const QString &table);

// The first month of the tax year after the closed period: 1 when the period ends before the
// year, 13 when it takes in the whole year. The rows of the months before it (by their `miesiac`,
// as the renumbering tool counts them) keep their numbers: no posting or deletion renumbers them.
int FirstOpenMonth(int taxYear, const common::ClosedPeriod &closed);
// The same for a save, read at every call: the later of the context's closed period and the one
// the settings hold now, so that a month closed since the context was made counts as closed.
int FirstOpenMonth(const BooksContext &ctx);

// Inside the caller's transaction, after a row numbered lp was removed from a year table (one with
// `lp` and `miesiac`): the rows numbered above it move one down, so that the numbering keeps no
// gap. Nothing moves while another row still holds the number, nor when a row above it lies
// before FirstOpenMonth (or has no month): that row keeps its number, and moving only the rows
// of open months would either give one of them the closed row's number or merely carry the gap
// up to it, so the gap stays. True when the rows moved.
bool CloseLpGap(const BooksContext &ctx, const QString &table, std::int32_t lp);

// The answer to a first-number question ("Podaj numer pierwszego wpisu do ...") when it is a
// number above 0, as a whole number; nothing for Cancel, an empty text, 0, a negative number or
// a text that is no number.
std::optional<std::int32_t> FirstLpAnswer(const QString &answer);

// ---- Renumbering: the rows of months fromMonth to 12 of a year table ("ksiega23",
// "ryczalt23", "ewidsprz_vat23", "ewidzak_vat23", "br23") get new numbers in date order, from
// the lowest number of those months on, or after the highest number of the earlier months when
// that is higher (an entry typed later into an earlier month): no number is ever given twice. Work that renumbers settles every plan (and asks its
// questions) first, then applies all of them in one transaction.

// What the renumbering of one table will do, worked out before any row changes.
struct RenumberPlan {
    QString table;
    int fromMonth = 1;
    std::int32_t start = 1;           // the first new number
    bool empty = false;               // no rows from fromMonth on: nothing to do
    bool asksFirstNumber = false;     // a register from January: the user may give the first number
    QString orderBy;                  // " ORDER BY ..." of the rows
    QString registerName;             // "KPiR", "Ryczałt", ... for the question; empty for "br"
};

// Reads the lowest number from fromMonth on and works out the start and the order (the tools
// window's choice between date and entry number or date and document number). The
// non-invoice sales table, when not keepStart and its row numbered 1 was removed (removedLp
// 1), starts one lower. Asks nothing, changes nothing.
RenumberPlan PlanRenumber(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp);

// The question of a plan that asksFirstNumber: "Podaj numer pierwszego wpisu do " + the
// register, proposing the plan's start; a positive number becomes the start, anything else
// (Cancel too) keeps it.
void AskFirstNumber(RenumberPlan &plan);

// "Brak zapisów w tabeli " + the table, for an empty plan.
QString EmptyRenumberText(const RenumberPlan &plan);

// Writes the new numbers of a plan; the caller holds the transaction. Progress goes 0-100 over
// the rows.
void ApplyRenumber(const RenumberPlan &plan, const common::Progress &progress = {});

// One table as the browse windows renumber it: the plan, the message of an empty range (and
// nothing changed) or the question, then every row in one transaction; a failure changes
// nothing and is raised.
void RenumberLp(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp);

} // namespace lidrano

#pragma once
// Entry numbers (Lp) of the registers: each year table numbers its rows in column `lp` upwards
// from the register's first number, in the order of the entries. The next number of each
// register is held in the books session (Books().KsiegaNextLp, ...) and counted up by the
// windows that insert.
#include "common/progress.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano {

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

// Inside the caller's transaction, after a row numbered lp was removed from a year table: the rows
// numbered above it move one down, so that the numbering keeps no gap. Nothing moves while
// another row still holds the number.
void CloseLpGap(dao::Database db, const QString &table, std::int32_t lp);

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

#pragma once
// Entry numbers (Lp) of the registers: each year table numbers its rows in column `lp` upwards
// from the register's first number, in the order of the entries. The next number of each
// register is held program-wide (KsiegaNextLp, ...) and counted up by the windows that insert.
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace common {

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

// The answer to a first-number question ("Podaj numer pierwszego wpisu do ...") when it is a
// number above 0, as a whole number; nothing for Cancel, an empty text, 0, a negative number or
// a text that is no number.
std::optional<std::int32_t> FirstLpAnswer(const QString &answer);

// Renumbers the rows of months fromMonth to 12 of a year table ("ksiega23", "ryczalt23",
// "ewidsprz_vat23", "ewidzak_vat23", "br23"), from the lowest number of those months on, in
// date order. From January the registers ask for the first number. The non-invoice sales
// table, when not keepStart and its row numbered 1 was removed (removedLp 1), starts one lower.
// With no rows from fromMonth on it tells the user "Brak zapisów w tabeli ..." and changes
// nothing. All rows are written in one transaction: a failure changes nothing and is raised.
void RenumberLp(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp);

} // namespace common

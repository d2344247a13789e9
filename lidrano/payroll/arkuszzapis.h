#pragma once
// Storing a payroll sheet in PL_Place: per year, one row per month (TYP 0, MIESIAC 1..12, the
// formulas in K1..K40) and one row of column definitions (TYP 1, MIESIAC 0).
#include "lidrano/payroll/arkusz.h"
#include "platform/dao/dao.h"

namespace lidrano::payroll {

constexpr int TypFormuly = 0;
constexpr int TypDefinicje = 1;
constexpr int DlugoscPola = 250;  // characters of a stored cell

// The text a column definition is stored as, and back (nothing for a text that is no definition).
QString ZapisKolumny(const KolumnaPlac &k);
std::optional<KolumnaPlac> OdczytKolumny(const QString &text);

// Replaces the sheet stored for the year with this one, all rows in one transaction. A formula or
// definition longer than a stored cell is refused before anything is written (vb::VbError 5
// naming the cell); a database failure rolls everything back and reaches the caller.
void ZapiszArkusz(dao::Database &db, int rok, const Arkusz &arkusz);
// The sheet stored for the year (amounts 0); nothing when none is stored.
std::optional<Arkusz> WczytajArkusz(dao::Database &db, int rok);

} // namespace lidrano::payroll

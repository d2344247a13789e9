#pragma once
// The upgrade of a domelta company database, run at every opening before anything reads it.
// Each step tests for what it adds (a column of tWersja, the registers 100 to 399, an index) and
// runs only while that is missing; a step that adds columns or an index writes its version (2,
// 3, 4; 5 for KPKW's numbering index) into tWersja.Wersja. The version is written, never read.
//
// The whole run is one transaction: an upgrade cut short (an error, a killed process) leaves
// the file as the opening found it, and the next opening runs the same steps again. Existing
// values are never overwritten: a new column is filled only where it is empty.
#include "platform/dao/dao.h"
#include <functional>

namespace domelta {

// Raises the open company database to the full schema (schema::FullSchema). An error of a
// column step (a file without tWersja, say) rolls the whole run back and reaches the caller;
// the registers step passes over a register that exists. Returns the number of steps that ran.
int UpgradeDb(dao::Database &db);

// Number of upgrade steps (1..3 the columns of tWersja, 4 the registers, 5 the widening of
// KPKW.NR_KASY from a byte to an Integer, keeping every document's register, 6 KPKW's
// numbering index).
int UpgradeStepCount();

// Tests: called after each step that ran, with its number, inside the run's transaction.
void SetUpgradeStepHook(std::function<void(int step)> hook);

} // namespace domelta

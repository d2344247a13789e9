#pragma once
// The upgrade of a vostira company database, run at every opening before anything reads it.
// The file keeps no schema version: each step is marked done by one column (its probe) and
// runs only while that column is missing, so the file itself says what is left to do.
//
// The whole run is one transaction: an upgrade cut short (an error, a killed process) leaves
// the file as the opening found it, and the next opening runs the same steps again. Adding a
// column or a table that is there already is passed over, so a file that some older program
// left half-raised is raised the rest of the way.
#include "platform/dao/dao.h"
#include <functional>

namespace vostira {

// Raises the open company database to the full schema (schema::FullSchema). An error of any
// step rolls the whole run back and reaches the caller. Returns the number of steps that ran.
int UpgradeDb(dao::Database &db);

// Number of upgrade steps (their probes are checked in order 1..StepCount).
int UpgradeStepCount();

// Tests: called after each step that ran, with its number, inside the run's transaction.
void SetUpgradeStepHook(std::function<void(int step)> hook);

} // namespace vostira

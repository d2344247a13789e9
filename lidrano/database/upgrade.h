#pragma once
// The company database upgrade: run at every opening of a company (and by the repair
// command after it has set the stored version back), it brings the database up to the schema
// that the rest of the program expects.
#include "lidrano/database/upgrade_runner.h"
#include <vector>

namespace lidrano {

// Runs the upgrade chain on the open company database, for the working tax year
// common::TaxYear. The version read raises the database's own error before anything changes;
// a failing step raises upgrade::UpgradeError and leaves the version of the last completed
// step stored. Each year after 2023 up to today's and the working year gets the tables it
// lacks, as those of 2023 were made. Returns the version stored at the end.
int UpgradeDb(dao::Database &db);

// The steps of the first stage, guarded below 3 to below 71, with the work that runs at every
// opening in its place among them.
const std::vector<upgrade::Step> &UpgradeStage1Steps();

} // namespace lidrano

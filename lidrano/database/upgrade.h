#pragma once
// The company database upgrade: run at every opening of a company (and by the repair
// command after it has set the stored version back), it brings the database up to the schema
// that the rest of the program expects.
#include "common/progress.h"
#include "lidrano/database/upgrade_runner.h"
#include <vector>

namespace lidrano {

// Runs the upgrade chain on the open company database, for the working tax year
// common::Session().TaxYear, in one transaction: a kill at any moment leaves the database as
// the opening found it, its stored version matching its tables. The version read raises the
// database's own error before anything changes; a failing step raises upgrade::UpgradeError and
// keeps the steps completed before it, with the version the last of them reached. Each year
// after 2023 up to today's and the working year gets the tables it lacks, as those of 2023 were
// made. Returns the version stored at the end.
int UpgradeDb(dao::Database &db, const common::Progress &progress = {});

// Sets the stored version back and runs the chain from there (the repair: 48; the tidy-up of
// the settings window: 180), all in the one transaction of UpgradeDb.
int RerunUpgrade(dao::Database &db, int fromVersion, const common::Progress &progress = {});

// The steps of the whole upgrade history in their order, from version 1 to LatestVersion(): what
// UpgradeDb runs before it makes the years after 2023 and repairs the working year.
const std::vector<upgrade::Step> &UpgradeChain();

// The version the chain ends at: a database stored with a higher one comes from a newer
// program and is not opened.
int LatestVersion();

// The steps of the first stage, guarded below 3 to below 71, with the work that runs at every
// opening in its place among them.
const std::vector<upgrade::Step> &UpgradeStage1Steps();

} // namespace lidrano

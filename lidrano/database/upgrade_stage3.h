#pragma once
// The third and last stage of the company database upgrade: the steps guarded below 200 to
// below 266, with the work that runs at every opening in its place among them, the tax
// constants of 2020 to 2023 that its steps write, and the year tables of the years after 2023.
#include "lidrano/database/upgrade_runner.h"
#include <vector>

namespace lidrano {

const std::vector<upgrade::Step> &UpgradeStage3Steps();

// The set of tax constants written by the step guarded below `guard`: 223 (2020), 241 (2021),
// 249 (2022 as first written), 260 (2022 as corrected) and 262 (2023). The lump-sum rates that
// step 265 added to the tables written before it stand in the sets as added later.
const upgrade::ConstantSet &TaxConstants2020to2023(int guard);

// The steps, all of them run at every opening, that give each year from 2024 to `lastYear` the
// tables it lacks, made from the year before as the upgrade makes those of 2023, and a
// constants table holding the constants of 2023.
std::vector<upgrade::Step> YearsAfter2023Steps(int lastYear);

} // namespace lidrano

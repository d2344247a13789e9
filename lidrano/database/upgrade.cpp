#include "lidrano/database/upgrade.h"
#include "lidrano/database/upgrade_stage2.h"
#include "lidrano/database/upgrade_stage3.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include <algorithm>

namespace lidrano {

int UpgradeDb(dao::Database &db)
{
    // The stages in the order of their guards; each later stage appends its steps here.
    static const std::vector<upgrade::Step> chain = [] {
        std::vector<upgrade::Step> steps;
        for (const auto *stage : {&UpgradeStage1Steps(), &UpgradeStage2Steps(), &UpgradeStage3Steps()})
            steps.insert(steps.end(), stage->begin(), stage->end());
        return steps;
    }();
    // The repairs of the working year's registers stand early in the chain, before the later
    // stages make the tables of recent years: they run once more at the end, so that the working
    // year's tables are complete after the first opening.
    static const std::vector<upgrade::Step> workingYearRepairs = [] {
        std::vector<upgrade::Step> steps;
        for (const upgrade::Step &step : chain)
            if (step.guard == upgrade::EveryOpening && step.probe && step.probe->table.kind == upgrade::TableRef::Kind::WorkingYear)
                steps.push_back(step);
        return steps;
    }();
    const int version = upgrade::RunSteps(db, chain);
    // The chain ends with the tables of 2023; the years since get theirs as those of 2023 were made.
    upgrade::RunSteps(db, YearsAfter2023Steps(std::max(common::CurrentYear(), int(common::TaxYear))));
    upgrade::RunSteps(db, workingYearRepairs);
    return version;
}

} // namespace lidrano

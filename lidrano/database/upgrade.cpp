#include "lidrano/database/upgrade.h"
#include "lidrano/database/upgrade_stage2.h"

namespace lidrano {

int UpgradeDb(dao::Database &db)
{
    // The stages in the order of their guards; each later stage appends its steps here.
    static const std::vector<upgrade::Step> chain = [] {
        std::vector<upgrade::Step> steps;
        for (const auto *stage : {&UpgradeStage1Steps(), &UpgradeStage2Steps()})
            steps.insert(steps.end(), stage->begin(), stage->end());
        return steps;
    }();
    return upgrade::RunSteps(db, chain);
}

} // namespace lidrano

#include "lidrano/database/upgrade.h"
#include "common/session.h"
#include "lidrano/database/upgrade_stage2.h"
#include "lidrano/database/upgrade_stage3.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include <algorithm>

namespace lidrano {

namespace {

const std::vector<upgrade::Step> &chain()
{
    // The stages in the order of their guards; each later stage appends its steps here.
    static const std::vector<upgrade::Step> steps = [] {
        std::vector<upgrade::Step> all;
        for (const auto *stage : {&UpgradeStage1Steps(), &UpgradeStage2Steps(), &UpgradeStage3Steps()})
            all.insert(all.end(), stage->begin(), stage->end());
        return all;
    }();
    return steps;
}

int runChain(dao::Database &db, const std::optional<int> &fromVersion, const common::Progress &progress)
{
    // The repairs of the working year's registers stand early in the chain, before the later
    // stages make the tables of recent years: they run once more at the end, so that the working
    // year's tables are complete after the first opening.
    static const std::vector<upgrade::Step> workingYearRepairs = [] {
        std::vector<upgrade::Step> steps;
        for (const upgrade::Step &step : chain())
            if (step.guard == upgrade::EveryOpening && step.probe && step.probe->table.kind == upgrade::TableRef::Kind::WorkingYear)
                steps.push_back(step);
        // The excise rate keeps its four decimals: the first template made the column a whole
        // number, and the working year's registers get Currency here, before any save writes one.
        steps.push_back({upgrade::EveryOpening, 0,
                         {upgrade::RetypeColumn{{upgrade::WorkingYear(QStringLiteral("EWIDZAK_VAT")),
                                                 upgrade::WorkingYear(QStringLiteral("EWIDSPRZ_VAT"))},
                                                {QStringLiteral("AKCYZA_STAWKA_N"), dao::dbCurrency, 0, upgrade::Value::Zero}}},
                         {}});
        return steps;
    }();
    // One transaction around the chain and the work after it: the runner's own transactions
    // nest in it, and nothing reaches the file before all of it is done.
    // The work of every opening, as a later opening does it: once the steps have made, remade or
    // altered tables, what they did is not the shape a later opening leaves (a table made anew
    // lost the fills kept on it; a fresh table had none to keep).
    static const std::vector<upgrade::Step> everyOpening = [] {
        std::vector<upgrade::Step> steps;
        for (const upgrade::Step &step : chain())
            if (step.guard == upgrade::EveryOpening)
                steps.push_back(step);
        return steps;
    }();
    dao::Transaction tx(db);
    int version = 0;
    try {
        const int before = fromVersion ? -1 : upgrade::StoredVersion(db);
        if (fromVersion)
            db.Execute(QStringLiteral("UPDATE twersja SET wersja = ?"), dao::dbFailOnError, {vb::Variant(std::int32_t(*fromVersion))});
        version = upgrade::RunSteps(db, chain(), common::SubProgress(progress, 0, 85));
        // The chain ends with the tables of 2023; the years since get theirs as those of 2023 were made.
        const int lastYear = std::max(common::CurrentYear(), int(common::Session().TaxYear));
        const std::vector<upgrade::Step> years = YearsAfter2023Steps(lastYear);
        const int tablesBefore = db.TableDefs().Count();
        upgrade::RunSteps(db, years, common::SubProgress(progress, 85, 92));
        // The tables of a year made now have none of the fills that every opening keeps.
        const bool madeYears = db.TableDefs().Count() != tablesBefore;
        upgrade::RunSteps(db, workingYearRepairs, common::SubProgress(progress, 92, 95));
        // The first opening leaves the file as the next opening finds it, so that one changes
        // nothing: so does an opening that has made the tables of a new year.
        if (version != before || madeYears) {
            upgrade::RunSteps(db, everyOpening, common::SubProgress(progress, 95, 98));
            upgrade::RunSteps(db, years, common::SubProgress(progress, 98, 99));
            upgrade::RunSteps(db, workingYearRepairs, common::SubProgress(progress, 99, 100));
        }
    } catch (const upgrade::UpgradeError &) {
        // The steps completed before the failing one stay, with the version they reached: the
        // next opening goes on from there.
        tx.Commit();
        throw;
    }
    tx.Commit();
    common::ReportProgress(progress, QString(), 100);
    return version;
}

} // namespace

int UpgradeDb(dao::Database &db, const common::Progress &progress) { return runChain(db, std::nullopt, progress); }

int RerunUpgrade(dao::Database &db, int fromVersion, const common::Progress &progress)
{
    return runChain(db, fromVersion, progress);
}

const std::vector<upgrade::Step> &UpgradeChain() { return chain(); }

int LatestVersion()
{
    int latest = 0;
    for (const upgrade::Step &step : chain())
        latest = std::max(latest, step.sets);
    return latest;
}

} // namespace lidrano

/*
 * Connects lidrano's sums, layouts and computations to the common report window through callbacks,
 * then registers printing, the servers and the criteria window.
 */
#include "lidrano/reports/install.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/report/frmraport.h"
#include "common/report/frmraport_kryteria.h"
#include "common/session.h"
#include "lidrano/reports/layouts.h"
#include "lidrano/shell/names.h"
#include "lidrano/reports/reports.h"
#include "lidrano/reports/serwery.h"
#include "lidrano/reports/sums.h"
#include "lidrano/shell/okna.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::reports {

void InstallReports()
{
    common::report::ReportProgram program;
    // The callbacks capture nothing and look up the database and tax year at each call, so a later
    // change of either takes effect without installing again.
    program.load = [] { RebuildSums(common::CompanyDb, common::Session().TaxYear); };
    program.layout = [](int nr, const ReportCriteria &k) {
        return RaportLayout(common::CompanyDb, nr, k, common::Session().TaxYear, vb::Today());
    };
    program.compute = [](int nr, const ReportCriteria &k, Rows &rows) {
        ObliczRaport(nr, ReportContext{common::CompanyDb, k, common::Session().TaxYear}, rows);
    };
    common::report::SetReportProgram(std::move(program));
    common::report::RegisterRaportPrint();
    InstallSerwery();
    RegisterWindow(window::frmraport_kryteria, [](int nr) {
        // One shared window serves every report number; InitRaport sets it up again after it is
        // shown.
        common::report::frmraport_kryteria &f = common::report::frmraport_kryteria::Instance();
        common::ShowOrActivate(f);
        f.InitRaport(nr);
    });
}

} // namespace lidrano::reports

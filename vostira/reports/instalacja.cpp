#include "vostira/reports/instalacja.h"

#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/report/frmraport.h"
#include "common/report/frmraport_kryteria.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/names.h"
#include "vostira/reports/raporty.h"
#include "vostira/reports/zestawienie.h"
#include "vostira/shell/frmglowna.h"

namespace vostira {

namespace {

std::optional<FirmaRow> raportFirma()
{
    // A company file that cannot give its row leaves the company lines out of the header.
    try {
        return ReadFirma(common::CompanyDb);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

} // namespace

void PokazKryteriaRaportu(int nr)
{
    using common::report::frmraport_kryteria;
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().ShowOrActivate([]() -> forms::Form & { return frmraport_kryteria::Instance(); });
    else
        common::ShowOrActivate(frmraport_kryteria::Instance());
    frmraport_kryteria &w = frmraport_kryteria::Instance();
    w.InitRaport(nr);
    // The lists have no turnover and no price list.
    for (int t : {3, 4}) {
        w.kryteria->SetTabEnabled(t, false);
        w.kryteria->SetTabVisible(t, false);
    }
    w.kryteria->SetTab(0);
}

void InstallReports()
{
    common::report::ReportProgram program;
    program.layout = [](int, const common::report::ReportCriteria &k) {
        return RaportLayout(raportFirma(), k, vb::Today());
    };
    program.compute = [](int nr, const common::report::ReportCriteria &k, common::report::Rows &rows) {
        rows = RaportRows(common::CompanyDb, nr, k);
    };
    program.refuse = [](int, const common::report::ReportCriteria &k) { return OdrzucKryteria(k); };
    program.obroty = false;
    common::report::SetReportProgram(std::move(program));
    for (int nr = FirstReport; nr <= LastReport; ++nr)
        RegisterWindow(window::ReportCriteria(nr), [nr] { PokazKryteriaRaportu(nr); });
    common::report::RegisterRaportPrint();
    RegisterBody(printkey::zbiorowka,
                 [](Druk &d) { DrukujZbiorowke(d, CollectiveStatementLines(), ReadFirma(common::CompanyDb)); });
}

} // namespace vostira

#include "lidrano/modules/modules.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/analysis/frmanaliza.h"
#include "lidrano/assets/assetokna.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/exchange/exchangeokna.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/mileage/kmokna.h"
#include "lidrano/payroll/placeokna.h"
#include "lidrano/printouts/declarations/vatforms.h"
#include "lidrano/printouts/declarations/pitforms.h"
#include "lidrano/printouts/frmwydrukimiesieczne.h"
#include "lidrano/printouts/rejestracja.h"
#include "lidrano/printouts/ryczalt.h"
#include "lidrano/printouts/ryczaltpodatek.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/registerwindows.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/sprzedazsumy.h"
#include "lidrano/registers/zakupokna.h"
#include "lidrano/reports/install.h"
#include "lidrano/reports/sums.h"
#include "lidrano/shell/frmmain.h"

namespace lidrano {

void InstallPrintoutChoices()
{
    // The ledger print-outs take the kind of turnover chosen in the ledger browse window.
    printouts::SetKsiegaObroty([] {
        printouts::WyborObrotow w;
        const KsiegaPrintGrupa g = KsiegaPrintGrupaFilter();
        if (g.grupa >= 0) {
            w.text = g.nazwa;
            w.listIndex = g.grupa;
        }
        return w;
    });
    // The register print-outs take the kind of turnover chosen in the register browse window.
    printouts::SetEwidencjaObroty([] {
        printouts::WyborObrotow w;
        if (frmEwidPrzegladanie::IsLoadedNow()) {
            const forms::ComboBox &list = *frmEwidPrzegladanie::Instance().lstobroty;
            if (list.ListIndex() >= 0) {
                w.text = list.Text();
                w.listIndex = list.ListIndex();
            }
        }
        return w;
    });
    // The lump-sum record prints the kind of turnover chosen in its browse window.
    printouts::SetRyczaltObroty([] {
        printouts::WyborObrotow w;
        if (frmryczaltprzegladanie::IsLoadedNow()) {
            const forms::ComboBox &list = *frmryczaltprzegladanie::Instance().lstobroty;
            if (list.ListIndex() >= 0) {
                w.text = list.Text();
                w.listIndex = list.ListIndex();
            }
        }
        return w;
    });
    // The lump-sum tax statements take the deductions the main window's launchers asked for.
    printouts::SetOdliczeniaRyczaltu([] {
        printouts::OdliczeniaRyczaltu o;
        if (frmMain::IsLoadedNow()) {
            const frmMain &m = frmMain::Instance();
            o.odPodstawy = {m.rOdl_1, m.rOdl_2, m.rOdl_3};
            o.odPodatku = {m.rOdl_4, m.rOdl_5, m.rOdl_6};
        }
        return o;
    });
}

void InstallModules()
{
    printouts::RegisterKsiegaPrintouts();
    RegisterLedgerWindows();
    mileage::RegisterMileageWindows();
    RegisterAnalysisWindow();
    RegisterSalesWindows();
    RegisterZakupWindows();
    RegisterRegisterWindows();
    InstallPrintoutChoices();
    declarations::RegisterDeclarations();
    printouts::RegisterVatDeclarationPrints();
    printouts::RegisterPitDeclarationPrints();
    jpk::RegisterJpkWindows();
    RegisterExchangeWindows();
    reports::InstallReports();
    reports::SetSumsServices({
        .ksiega = [](dao::Database &db, int year) { ZapiszSumy(db, year); },
        .sprzedaz = [](dao::Database &db, int year) { ZapiszSumySprzedazy(db, year); },
    });
    RegisterAssetWindows();
    RegisterPayrollWindows();
    printouts::RegisterMonthlyPrintWindow();
}

} // namespace lidrano

#include "lidrano/modules/modules.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/analysis/frmanaliza.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/exchange/exchangeokna.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/printouts/declarations/vatforms.h"
#include "lidrano/printouts/rejestracja.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/registerwindows.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/sprzedazsumy.h"
#include "lidrano/registers/zakupokna.h"
#include "lidrano/reports/install.h"
#include "lidrano/reports/sums.h"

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
}

void InstallModules()
{
    printouts::RegisterKsiegaPrintouts();
    RegisterLedgerWindows();
    RegisterAnalysisWindow();
    RegisterSalesWindows();
    RegisterZakupWindows();
    RegisterRegisterWindows();
    InstallPrintoutChoices();
    declarations::RegisterDeclarations();
    printouts::RegisterVatDeclarationPrints();
    jpk::RegisterJpkWindows();
    RegisterExchangeWindows();
    reports::InstallReports();
    reports::SetSumsServices({
        .ksiega = [](dao::Database &db, int year) { ZapiszSumy(db, year); },
        .sprzedaz = [](dao::Database &db, int year) { ZapiszSumySprzedazy(db, year); },
    });
}

} // namespace lidrano

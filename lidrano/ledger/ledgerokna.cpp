#include "lidrano/ledger/ledgerokna.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "components/przegladarka.h"
#include "lidrano/ledger/frmdw.h"
#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmremanent.h"
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/okna.h"
#include "platform/shell/shell.h"

namespace lidrano {

namespace {

template <class F>
void showOrActivate()
{
    common::ShowOrActivate(F::Instance());
}

// After another company opened: windows that stay loaded show that company's rows.
void reloadForCompany()
{
    if (frmksiegaprzegladanie::IsLoadedNow())
        frmksiegaprzegladanie::Instance().Odswiez();
    if (frmczynnosciprzegladanie::IsLoadedNow())
        frmczynnosciprzegladanie::Instance().Odswiez();
    if (FrmWartosciPoczatkowe::IsLoadedNow())
        FrmWartosciPoczatkowe::Instance().cmdanuluj_Click();
    if (FrmRemanent::IsLoadedNow())
        FrmRemanent::Instance().Przeladuj();
    if (frmDW::IsLoadedNow())
        frmDW::Instance().Przeladuj();
}

} // namespace

void RegisterLedgerWindows()
{
    RegisterWindow(QStringLiteral("frmksiegawpis"), [](int typDok) { frmksiegawpis::Instance().Tryb(typDok, 1); });
    RegisterWindow(QStringLiteral("frmksiegaprzegladanie"), [](int) { showOrActivate<frmksiegaprzegladanie>(); });
    RegisterWindow(QStringLiteral("frmczynnosciprzegladanie"), [](int) { showOrActivate<frmczynnosciprzegladanie>(); });
    RegisterWindow(QStringLiteral("FrmWartosciPoczatkowe"), [](int) {
        if (common::Session().KeepsKsiega)
            showOrActivate<FrmWartosciPoczatkowe>();
    });
    RegisterWindow(QStringLiteral("FrmRemanent"), [](int) { showOrActivate<FrmRemanent>(); });
    RegisterWindow(QStringLiteral("frmDW"), [](int) { showOrActivate<frmDW>(); });
    common::AddEntryForm([]() -> forms::Form & { return frmksiegawpis::Instance(); });
    common::AddEntryForm([]() -> forms::Form & { return FrmWartosciPoczatkowe::Instance(); });
    common::AddEntryForm([]() -> forms::Form & { return frmDW::Instance(); });
    OnCompanyOpened(QStringLiteral("ledger"), reloadForCompany);
    // A change of the working year closes the windows of the old year; the stock-takes only hide.
    CompanyHooks().closeRemanent = [] {
        if (FrmRemanent::IsLoadedNow())
            FrmRemanent::Instance().Hide();
    };
    InstallCalendarDialog();
}

void FillObrotyList(forms::ComboBox &list, bool withAll, bool shownByFlag)
{
    try {
        common::FillObrotyCombo(list, withAll);
    } catch (...) {
        common::ShowTrappedError();
    }
    if (shownByFlag)
        list.SetVisible(common::Session().ObrotyFlag == 1);
}

void ShowLedgerHelp(forms::Form &form)
{
    components::clsPrzegladarkaPomocy viewer;
    viewer.UstawAdres(shell::ProgramFolder() + u'\\' + common::HelpPageName());
    viewer.UstawOkno(&form);
    viewer.PokazStrone();
}

} // namespace lidrano

#include "lidrano/ledger/ledgerokna.h"
#include "common/dialogs.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "components/przegladarka.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmdw.h"
#include "lidrano/ledger/frmkalendarz.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmobroty.h"
#include "lidrano/ledger/frmremanent.h"
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "lidrano/ledger/frmryczalt.h"
#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "lidrano/shell/names.h"
#include "lidrano/ledger/rodzaje.h"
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
    if (frmryczaltprzegladanie::IsLoadedNow()) {
        frmryczaltprzegladanie &f = frmryczaltprzegladanie::Instance();
        f.InitTabela();
        f.WczytajWpisyRyczaltu();
    }
}

// The contractors window belongs to the open company: it is made again, hidden, for each one.
void reloadKontrahenci()
{
    common::ReloadingKontrahenci = true;
    try {
        if (frmKontrahenci::IsLoadedNow())
            frmKontrahenci::Instance().Unload(forms::vbFormCode);
    } catch (...) {
        common::ReloadingKontrahenci = false;
        throw;
    }
    common::ReloadingKontrahenci = false;
    (void)frmKontrahenci::Instance();
}

} // namespace

void RegisterLedgerWindows()
{
    RegisterWindow(window::frmksiegawpis, [](int typDok) { frmksiegawpis::Instance().Tryb(typDok, 1); });
    RegisterWindow(window::frmksiegaprzegladanie, [](int) { showOrActivate<frmksiegaprzegladanie>(); });
    RegisterWindow(window::frmczynnosciprzegladanie, [](int) { showOrActivate<frmczynnosciprzegladanie>(); });
    RegisterWindow(window::FrmWartosciPoczatkowe, [](int) {
        if (lidrano::Books().KeepsKsiega)
            showOrActivate<FrmWartosciPoczatkowe>();
    });
    RegisterWindow(window::FrmRemanent, [](int) { showOrActivate<FrmRemanent>(); });
    RegisterWindow(window::frmDW, [](int) { showOrActivate<frmDW>(); });
    // The lump-sum record: a sale (0) or a purchase (1), and its browse window.
    RegisterWindow(window::frmryczalt, [](int typDok) { frmryczalt::Instance().Tryb(typDok, 1); });
    RegisterWindow(window::frmryczaltprzegladanie, [](int) { showOrActivate<frmryczaltprzegladanie>(); });
    common::AddEntryForm([]() -> forms::Form & { return frmksiegawpis::Instance(); });
    common::AddEntryForm([]() -> forms::Form & { return frmryczalt::Instance(); });
    common::AddEntryForm([]() -> forms::Form & { return FrmWartosciPoczatkowe::Instance(); });
    common::AddEntryForm([]() -> forms::Form & { return frmDW::Instance(); });
    OnCompanyOpened(QStringLiteral("ledger"), reloadForCompany);
    // A change of the working year closes the windows of the old year; the stock-takes only hide.
    CompanyHooks().closeRemanent = [] {
        if (FrmRemanent::IsLoadedNow())
            FrmRemanent::Instance().Hide();
    };
    InstallCalendarDialog();

    RegisterWindow(window::frmKontrahenci, [](int) { common::ShowOrActivate(frmKontrahenci::Instance()); });
    common::SetPartnerWindowOpener([](bool startNew) {
        frmKontrahenci &f = frmKontrahenci::Instance();
        common::ShowOrActivate(f);
        if (startNew)
            f.cmdnowy_Click();
    });
    common::SetPartnerFoundHandler([](std::int32_t id) { frmKontrahenci::Instance().PokazZnalezionego(id); });
    OnCompanyOpened(QStringLiteral("kontrahenci"), reloadKontrahenci);

    // The kinds of sale and purchase: the menu passes 0 for the kinds of sale and 1 for purchases.
    RegisterWindow(window::frmrodzaj, [](int arg) {
        frmrodzaj &f = frmrodzaj::Instance();
        common::ShowOrActivate(f);
        f.Tryb(arg == 1 ? QStringLiteral("Rzakup") : QStringLiteral("Rsprzedaz"));
    });
    // The kinds of turnover are kept by their positions in the entry windows' lists: they are
    // edited with every other window closed, so that no open window keeps a list of the kinds as
    // they were.
    RegisterWindow(window::frmobroty, [](int) {
        if (CompanyHooks().closeAllWindows)
            CompanyHooks().closeAllWindows();
        common::ShowOrActivate(frmobroty::Instance());
    });
    OnCompanyOpened(QStringLiteral("rodzaje obrotów"), [] {
        if (frmobroty::IsLoadedNow())
            frmobroty::Instance().FillLista();
    });
}

void FillObrotyList(forms::ComboBox &list, bool withAll, bool shownByFlag)
{
    try {
        common::FillObrotyCombo(list, withAll);
    } catch (...) {
        common::ShowTrappedError();
    }
    if (shownByFlag)
        list.SetVisible(lidrano::Books().ObrotyFlag == 1);
}

void ShowLedgerHelp(forms::Form &form)
{
    components::clsPrzegladarkaPomocy viewer;
    viewer.UstawAdres(shell::ProgramFolder() + u'\\' + common::HelpPageName());
    viewer.UstawOkno(&form);
    viewer.PokazStrone();
}

} // namespace lidrano

#include "lidrano/shell/start.h"
#include "common/about.h"
#include "common/formhelpers.h"
#include "common/print/entry.h"
#include "common/print/printservices.h"
#include "components/uzytkownicy.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/frmraportmiesiac.h"
#include "lidrano/shell/okna.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>

// The icons are compiled into this library; a static library's resources are registered by name.
static void initResources() { Q_INIT_RESOURCE(lidrano); }

namespace lidrano {

namespace {
bool g_refused = false;
}

bool LoginRefused() { return g_refused; }

void InstallPrint()
{
    common::print::InstallPrintServices();
    SetPrintEntry([](const QString &key, vb::Variant &param, int destination) {
        return common::print::DrukujWydruk(key, param, destination);
    });
    SetMonthDialog(ShowReportMonthPicker);
}

QIcon ProgramIcon()
{
    initResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/lidrano/icons/lidrano_%1.png").arg(size), QSize(size, size));
    return icon;
}

void RegisterFoundationWindows()
{
    RegisterWindow(window::frmo, [](int) { common::ShowOrActivate(common::frmo::Instance()); });
    RegisterWindow(window::frmhotline, [](int) { common::ShowOrActivate(common::frmhotline::Instance()); });
}

common::StartupHooks MainWindowHooks()
{
    components::UseUzytkownicyComponent();
    QApplication::setWindowIcon(ProgramIcon());   // every window carries it
    RegisterFoundationWindows();
    RegisterCompanyWindows();
    InstallPrint();
    g_refused = false;
    common::StartupHooks hooks;
    hooks.showMainWindow = [] {
        frmMain &main = frmMain::Instance();
        main.Show();
        return static_cast<forms::Form *>(&main);
    };
    hooks.applyRights = [](const QString &user) {
        if (vb::Trim(user).isEmpty()) {
            // No user logged in: close the main window without asking and end the program.
            g_refused = true;
            if (frmMain::IsLoadedNow())
                frmMain::Instance().Unload(forms::vbFormCode);
            return;
        }
        frmMain::Instance().SprLogowanie(user);
    };
    return hooks;
}

} // namespace lidrano

#include "lidrano/shell/start.h"
#include "components/uzytkownicy.h"
#include "lidrano/shell/firmaokna.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/printstub.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {
bool g_refused = false;
}

bool LoginRefused() { return g_refused; }

common::StartupHooks MainWindowHooks()
{
    components::UseUzytkownicyComponent();
    RegisterCompanyWindows();
    InstallPrintStub();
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

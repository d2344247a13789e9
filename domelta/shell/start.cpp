#include "domelta/shell/start.h"

#include "common/programstate.h"
#include "components/uzytkownicy.h"
#include "domelta/shell/frmglowna.h"
#include "platform/vb/vbfunc.h"

// The icons are compiled into this library; a static library's resources are registered by name.
static void initDomeltaResources() { Q_INIT_RESOURCE(domelta); }

namespace domelta {

namespace {

bool g_refused = false;

} // namespace

QIcon ProgramIcon()
{
    initDomeltaResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/domelta/icons/domelta_%1.png").arg(size), QSize(size, size));
    return icon;
}

bool AutomationStart(const QStringList &arguments)
{
    for (const QString &a : arguments)
        if (a.compare(QStringLiteral("-Embedding"), Qt::CaseInsensitive) == 0 ||
            a.compare(QStringLiteral("/Embedding"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

common::StartupHooks MainWindowHooks()
{
    components::UseUzytkownicyComponent();
    g_refused = false;
    common::StartupHooks hooks;
    hooks.showMainWindow = [] {
        frmglowna &main = frmglowna::Instance();
        main.Show();
        return static_cast<forms::Form *>(&main);
    };
    hooks.applyRights = [](const QString &user) {
        if (vb::Trim(user).isEmpty()) {
            // No user: the main window closes without asking and the program ends.
            g_refused = true;
            if (frmglowna::IsLoadedNow())
                frmglowna::Instance().Unload(forms::vbFormCode);
            return;
        }
        frmglowna::Instance().SprLogowanie(user);
    };
    hooks.login = true;
    return hooks;
}

bool LoginRefused() { return g_refused; }

common::StartResult Main(const QStringList &arguments)
{
    if (AutomationStart(arguments))
        return common::StartResult::Started;
    return common::Main(MainWindowHooks());
}

} // namespace domelta

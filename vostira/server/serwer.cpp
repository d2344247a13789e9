#include "vostira/server/serwer.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "platform/automation/server.h"
#include "vostira/server/clsserwer.h"
#include "vostira/server/drukprzelewu.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/start.h"
#include <QApplication>
#include <QWidget>

namespace vostira {

namespace {

bool windowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

void pokazOknoGlowne(const QString &nazwaBazy)
{
    static bool prepared = false;
    if (!prepared) {
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(QStringLiteral("Vostira"));
        common::InitProgramFolders();
        InstallWindows();
        prepared = true;
    }
    frmglowna &main = frmglowna::Instance();
    common::SetMainWindow(&main);
    main.Show();
    main.CloseDB();
    main.OpenDb(QString(), nazwaBazy);
}

void log(const QString &line) { qWarning("vostira: %s", qUtf8Printable(line)); }

} // namespace

int SerwerAutomatyzacji()
{
    automation::Server::Options o;
    o.program = QStringLiteral("vostira");
    o.className = QStringLiteral("clsSerwer");
    RegisterPrzelewSerweraBody();
    o.factory = [] {
        return std::make_unique<clsSerwer>([](const WystawianyPrzelew &w) { DrukujPrzelewSerwera(w); }, pokazOknoGlowne, log);
    };
    o.log = log;
    // The main window, once shown, keeps the program going as a desktop start would.
    o.lastReleased = [] {
        if (!windowShown())
            QApplication::quit();
    };
    automation::Server server(std::move(o));
    if (!server.Listen())
        return 1;
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

} // namespace vostira

#include "vostira/server/serwer.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/serverhelpers.h"
#include "platform/automation/server.h"
#include "vostira/server/clsserwer.h"
#include "vostira/server/drukprzelewu.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/start.h"

namespace vostira {

namespace {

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
    return common::ServeAutomationClients(std::move(o));
}

} // namespace vostira

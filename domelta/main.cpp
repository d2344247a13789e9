// domelta: the cash-desk program. The start-up shows the splash, refuses a second instance,
// prepares the folders, shows the main window (which opens the start-up company), asks for the
// login and lives in its event loop until the user ends the program. A start by an automation
// client does none of this: it serves the client's calls instead.
#include "common/settings.h"
#include "domelta/cash/okna.h"
#include "domelta/printing/druk.h"
#include "domelta/server/serwer.h"
#include "domelta/shell/start.h"
#include "platform/forms/application.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (const QString why = forms::MissingDisplay(argc, argv); !why.isEmpty()) {
        std::fprintf(stderr, "domelta: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("domelta"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    forms::SetUpApplication();
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    QApplication::setWindowIcon(domelta::ProgramIcon());   // every window carries it
    domelta::InstallCashWindows();
    domelta::RegisterDomeltaPrintouts();
    if (domelta::AutomationStart(QApplication::arguments()))
        return domelta::SerwerAutomatyzacji();
    switch (domelta::Main(QApplication::arguments())) {
    case common::StartResult::Started: break;
    case common::StartResult::AlreadyRunning: return 0;
    case common::StartResult::CannotStart: return 1;
    }
    if (domelta::LoginRefused())
        return 0;
    return app.exec();
}

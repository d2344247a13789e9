// vostira: the bank transfer program. The start-up shows the splash, refuses a second instance,
// prepares the folders, shows the main window (which opens the start-up company) and lives in
// its event loop until the user ends the program. A start by an automation client does none
// of this: it serves the client's calls instead.
#include "common/settings.h"
#include "platform/forms/application.h"
#include "vostira/reports/instalacja.h"
#include "vostira/server/serwer.h"
#include "vostira/shell/start.h"
#include "vostira/transfers/okna.h"
#include "vostira/printing/dispatch.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (const QString why = forms::MissingDisplay(argc, argv); !why.isEmpty()) {
        std::fprintf(stderr, "vostira: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vostira"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    forms::SetUpApplication();
    common::SetCurrentProgram(common::ProgramKind::Vostira);
    QApplication::setWindowIcon(vostira::ProgramIcon());   // every window carries it
    vostira::InstallTransferWindows();
    vostira::RegisterTransferPrints();
    vostira::InstallReports();
    if (vostira::AutomationStart(QApplication::arguments()))
        return vostira::SerwerAutomatyzacji();
    switch (vostira::Main(QApplication::arguments())) {
    case common::StartResult::Started: break;
    case common::StartResult::AlreadyRunning: return 0;
    case common::StartResult::CannotStart: return 1;
    }
    return app.exec();
}

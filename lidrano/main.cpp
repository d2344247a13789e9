// lidrano: the tax ledger program. The start-up shows the splash, refuses a second instance,
// prepares the folders and settings, shows the main window and asks for the login; the program
// then lives in the main window's event loop until the user ends it. Without a login it ends.
#include "common/settings.h"
#include "common/startup.h"
#include "lidrano/analysis/frmanaliza.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/zakupokna.h"
#include "lidrano/reports/install.h"
#include "lidrano/shell/start.h"
#include "platform/forms/application.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Without a graphical session Qt would abort with advice to reinstall: say what is missing.
    if (const QString why = forms::MissingDisplay(argc, argv); !why.isEmpty()) {
        std::fprintf(stderr, "lidrano: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lidrano"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    forms::SetUpApplication();
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
    lidrano::RegisterLedgerWindows();
    lidrano::RegisterAnalysisWindow();
    lidrano::RegisterSalesWindows();
    lidrano::RegisterZakupWindows();
    lidrano::reports::InstallReports();
    switch (common::Main(lidrano::MainWindowHooks())) {
    case common::StartResult::Started: break;
    case common::StartResult::AlreadyRunning: return 0;
    case common::StartResult::CannotStart: return 1;
    }
    if (lidrano::LoginRefused())
        return 1;
    return app.exec();
}

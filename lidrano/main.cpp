// lidrano: the tax ledger program. The start-up shows the splash, refuses a second instance,
// prepares the folders and settings, shows the main window and asks for the login; the program
// then lives in the main window's event loop until the user ends it. Without a login it ends.
#include "common/settings.h"
#include "common/startup.h"
#include "lidrano/reports/install.h"
#include "lidrano/shell/start.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lidrano"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
    lidrano::reports::InstallReports();
    if (common::Main(lidrano::MainWindowHooks()) == common::StartResult::AlreadyRunning)
        return 0;
    if (lidrano::LoginRefused())
        return 1;
    return app.exec();
}

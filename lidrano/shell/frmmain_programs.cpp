// The main window's commands that start programs: the servers, the desktop's calculator and
// the help viewer.
#include "lidrano/books/partners.h"
#include "lidrano/shell/frmmain.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "components/przegladarka.h"
#include "lidrano/shell/okna.h"
#include "platform/shell/shell.h"
#include "platform/vb/error.h"

namespace lidrano {

void frmMain::mnuServer_Click(int index)
{
    const QString program = index == 0 ? QStringLiteral("Vostira") : QStringLiteral("Domelta");
    const QString database = PartnerDatabaseOfCompany(index == 0 ? Partner::Vostira : Partner::Domelta);
    try {
        std::unique_ptr<ISerwer> server = CreateSerwer(program);
        if (!server)
            vb::raise(429);   // the component cannot create the object
        server->UruchomZBaza(database);
    } catch (...) {
        forms::MsgBox(QStringLiteral("Brak zainstalowanego programu Vostira/Domelta"), forms::vbOKOnly, common::ProgramTitle());
    }
}

long frmMain::FSyncShell(const QString &strExeName, long intCmdShow)
{
    (void)intCmdShow;   // the desktop places the started program itself
    const qsizetype blank = strExeName.indexOf(u' ');
    const QString program = blank < 0 ? strExeName : strExeName.left(blank);
    const QStringList args = blank < 0 ? QStringList() : QStringList{strExeName.mid(blank + 1)};
    // A program started before and still running is not started a second time.
    auto it = programs_.find(strExeName);
    if (it != programs_.end() && it->second && it->second->state() != QProcess::NotRunning)
        return -1;
    const QString found = shell::FindProgram({program});
    if (found.isEmpty())
        vb::raise(53);
    auto *process = new QProcess(this);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(found, args);
    if (!process->waitForStarted(5000)) {
        delete process;
        vb::raise(53);
    }
    programs_[strExeName] = process;
    return -1;
}

int frmMain::RunningPrograms() const
{
    int n = 0;
    for (const auto &[cmd, p] : programs_)
        if (p && p->state() != QProcess::NotRunning)
            ++n;
    return n;
}

void frmMain::StopPrograms()
{
    for (auto &[cmd, p] : programs_) {
        if (p && p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
    programs_.clear();
}

void frmMain::mnuKalkulator_Click()
{
    // The calculators of the desktop in order; the first one that starts is used.
    for (const QString &cmd : calculatorCommands_) {
        try {
            FSyncShell(cmd, 3);
            return;
        } catch (...) {
        }
    }
}

void frmMain::mnuspis_Click()
{
    components::clsPrzegladarkaPomocy viewer;
    viewer.UstawAdres(shell::ProgramFolder() + QStringLiteral("\\lidrano.htm"));
    viewer.UstawOkno(this);
    viewer.PokazStrone();
}

} // namespace lidrano

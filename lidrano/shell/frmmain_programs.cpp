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
        return;
    } catch (const vb::VbError &e) {
        // A folder or a peer of another user refused (70) is not a program missing: its own
        // message names the folder, which the user must put right.
        if (e.Number() == 70) {
            forms::MsgBox(e.Description(), forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
            return;
        }
    } catch (...) {
    }
    forms::MsgBox(QStringLiteral("Brak zainstalowanego programu Vostira/Domelta"), forms::vbOKOnly, common::ProgramTitle());
}

namespace {

// A command line of FSyncShell: the program, then after the first blank its one argument.
QString programOf(const QString &commandLine)
{
    const qsizetype blank = commandLine.indexOf(u' ');
    return blank < 0 ? commandLine : commandLine.left(blank);
}

} // namespace

QString CalculatorNotFoundText(const QStringList &commands)
{
    QStringList programs;
    for (const QString &cmd : commands)
        programs << programOf(cmd);
    return QStringLiteral("Nie znaleziono programu kalkulatora.\r\nSzukano programów: %1.").arg(programs.join(QStringLiteral(", ")));
}

QString CalculatorNotStartedText(const QString &program)
{
    return QStringLiteral("Nie można uruchomić kalkulatora:\r\n%1").arg(program);
}

long frmMain::FSyncShell(const QString &strExeName, long intCmdShow)
{
    (void)intCmdShow;   // the desktop places the started program itself
    const QString program = programOf(strExeName);
    const QStringList args = program == strExeName ? QStringList() : QStringList{strExeName.mid(program.size() + 1)};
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
    // The calculators of the desktop in order; the first one that starts is used. When none
    // starts the user is told, rather than the command doing nothing.
    QString failed;   // the first one found that would not start
    for (const QString &cmd : calculatorCommands_) {
        try {
            FSyncShell(cmd, 3);
            return;
        } catch (...) {
        }
        if (failed.isEmpty())
            failed = shell::FindProgram({programOf(cmd)});
    }
    forms::MsgBox(failed.isEmpty() ? CalculatorNotFoundText(calculatorCommands_) : CalculatorNotStartedText(failed),
                  forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
}

void frmMain::mnuspis_Click()
{
    components::clsPrzegladarkaPomocy viewer;
    viewer.UstawAdres(shell::ProgramFolder() + QStringLiteral("\\lidrano.htm"));
    viewer.UstawOkno(this);
    viewer.PokazStrone();
}

} // namespace lidrano

#include "common/startup.h"
#include "common/dialogs.h"
#include "common/errortexts.h"
#include "common/formhelpers.h"
#include "common/login.h"
#include "common/mainwindow_stub.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/splash.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/app.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <memory>

namespace common {

namespace {

std::unique_ptr<QLockFile> g_lock;

constexpr double MinimumScreenWidth = 11000;   // twips: 800 pixels at small fonts

// Runs one step of the start-up; a run-time error is reported and the start-up goes on.
template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (...) {
        ShowTrappedError(std::current_exception());
    }
}

bool readBool(const QString &key, bool def)
{
    try {
        return vb::CBool(vb::GetSetting(CurrentProgram().registryApp, QString::fromLatin1(LoadSection), key, def));
    } catch (const vb::VbError &) {
        return def;   // a value that is no Boolean: the first-run default
    }
}

} // namespace

// ---- Single instance

QString InstanceLockPath()
{
    return QDir(vb::App::DataHome()).filePath(CurrentProgram().exeName + QStringLiteral(".lock"));
}

InstanceLock TakeInstanceLock()
{
    if (g_lock && g_lock->isLocked())
        return InstanceLock::Taken;
    auto lock = std::make_unique<QLockFile>(InstanceLockPath());
    // A lock is stale only when its program is no longer running, however long it was held.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? InstanceLock::HeldByAnother : InstanceLock::CannotWrite;
    g_lock = std::move(lock);
    return InstanceLock::Taken;
}

bool AcquireInstanceLock() { return TakeInstanceLock() == InstanceLock::Taken; }

// ---- What keeps the program from working

QString DataFolderProblem()
{
    const QString home = vb::App::DataHome();
    const QString shown = QDir::toNativeSeparators(home);
    QString reason;
    const QFileInfo info(home);
    if (info.exists() && !info.isDir())
        reason = QStringLiteral("w jego miejscu jest plik");
    else if (!QDir().mkpath(home))
        reason = QStringLiteral("nie da się go utworzyć");
    else if (QTemporaryFile probe(QDir(home).filePath(QStringLiteral("zapis-XXXXXX"))); !probe.open())
        reason = QStringLiteral("brak prawa zapisu");
    if (reason.isEmpty())
        return QString();
    return QStringLiteral("Program nie może zapisywać w swoim folderze danych %1 (%2). Ustawienia i bazy firm "
                          "są zapisywane w tym folderze: nadaj prawo zapisu do niego albo wskaż inny folder "
                          "zmienną LIDRANO_HOME.")
        .arg(shown, reason);
}

QString SettingsFilesProblem()
{
    QStringList lines;
    for (const QString &app : {CurrentProgram().registryApp, QString::fromLatin1(SharedApp)}) {
        const QString problem = vb::SettingsFileProblem(app);
        if (!problem.isEmpty())
            lines << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(vb::SettingsFilePath(app)),
                                                   PolishSettingsProblem(problem));
    }
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Pliku ustawień nie da się odczytać:\r\n%1\r\n\r\nProgram nie może pracować bez niego. "
                          "Popraw plik albo przenieś go w inne miejsce: program założy wtedy nowy, z ustawieniami "
                          "pierwszego uruchomienia.")
        .arg(lines.join(QStringLiteral("\r\n")));
}

void ReleaseInstanceLock() { g_lock.reset(); }

// ---- Warnings

bool ScreenTooSmall(double screenWidthTwips) { return screenWidthTwips < MinimumScreenWidth; }

bool DateFormatIsUsable(const QString &shortDateFormat)
{
    // A: 1 January 1999 written in the regional short form must hold a "-".
    if (!QDate(1999, 1, 1).toString(shortDateFormat).contains(u'-'))
        return false;
    // M: "1-2-99" read in the regional order of day, month and year must be in February.
    const qsizetype d = shortDateFormat.indexOf(u'd'), m = shortDateFormat.indexOf(u'M'),
                    y = shortDateFormat.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0)
        return false;
    std::array<std::pair<qsizetype, int>, 3> order{{{d, 0}, {m, 1}, {y, 2}}};
    std::sort(order.begin(), order.end());
    const int parts[3] = {1, 2, 99};
    int value[3] = {0, 0, 0};   // day, month, year
    for (int i = 0; i < 3; ++i)
        value[order[i].second] = parts[i];
    const int year = value[2] < 30 ? 2000 + value[2] : (value[2] < 100 ? 1900 + value[2] : value[2]);
    if (!QDate::isValid(year, value[1], value[0]))
        return false;   // "1-2-99" is no date in that order at all
    return value[1] == 2;
}

QString DateFormatWarning()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("UWAGA: ustawiony nieprawidłowy format daty.") + crlf + crlf
           + QStringLiteral("Do prawidłowej pracy niezbędne jest ustawienie formatu daty na 'dd-MM-rrrr'.") + crlf
           + QStringLiteral("Format daty ustawia się za pomocą:") + crlf
           + QStringLiteral("Start/Ustawienia/Panel sterowania/Ustawienia regionalne/Zakładka Data.");
}

// ---- Main

StartResult Main(const StartupHooks &hooks)
{
    const ProgramInfo &program = CurrentProgram();
    forms::Dialogs::setAppTitle(program.productName);

    // 1, 2: the hourglass and the splash.
    SetBusyCursor(0);
    step([] {
        frmstart &splash = frmstart::Instance();
        splash.Show();
        splash.Refresh();
    });

    const auto endWith = [](StartResult result, const QString &text, int icon, const QString &title) {
        forms::MsgBox(text, forms::vbOKOnly | icon, title);
        if (frmstart::IsLoadedNow())
            frmstart::Instance().Unload();
        SetBusyCursor(-1);
        return result;
    };

    // 3: one instance per program and user. A lock that cannot be made is no other instance:
    // the data folder is not writable, and the user is told so.
    switch (TakeInstanceLock()) {
    case InstanceLock::Taken:
        break;
    case InstanceLock::HeldByAnother:
        return endWith(StartResult::AlreadyRunning, QString::fromUtf8(AlreadyRunningText), forms::vbInformation,
                       QStringLiteral("Koniec"));
    case InstanceLock::CannotWrite: {
        QString why = DataFolderProblem();
        if (why.isEmpty())
            why = QStringLiteral("Program nie może utworzyć pliku %1.").arg(QDir::toNativeSeparators(InstanceLockPath()));
        return endWith(StartResult::CannotStart, why, forms::vbCritical, program.productName);
    }
    }
    // Settings that cannot be read would fail every later step, each with its own message:
    // one message says which file and why.
    if (const QString why = SettingsFilesProblem(); !why.isEmpty()) {
        ReleaseInstanceLock();
        return endWith(StartResult::CannotStart, why, forms::vbCritical, program.productName);
    }
    vb::RestrictSettingsFile(program.registryApp);   // it holds the password hashes

    // 4: the workspace every company database is opened in.
    step([&] { AppWorkspace = dao::DBEngine::CreateWorkspace(program.registryApp); });

    // 5: the folders of the company databases: the data folder, not the program's own.
    step([] { InitProgramFolders(); });

    // 6: the first-run settings.
    step([] { InitProgramSettingsOnFirstRun(); });

    // The windows of the foundation that other modules drive.
    BindDateRangeDialog();

    // 7: the main window; its load opens the start-up company.
    step([&] {
        forms::Form *frame = nullptr;
        if (hooks.showMainWindow) {
            frame = hooks.showMainWindow();
        } else {
            auto *stub = new frmMainStub();
            stub->setDeleteOnUnload(true);
            stub->Show();
            frame = stub;
        }
        SetMainWindow(frame);
    });

    // 8: the screen.
    step([] {
        if (readBool(QStringLiteral("KomRoz"), true) && ScreenTooSmall(forms::Screen::Width()))
            forms::MsgBox(QString::fromUtf8(ScreenWarning), forms::vbOKOnly | forms::vbInformation,
                          QString::fromUtf8(ScreenWarningTitle));
    });

    // 9: the splash goes (opening the company may have closed it already).
    step([] {
        if (frmstart::IsLoadedNow())
            frmstart::Instance().Unload();
    });

    // 10: the regional date format.
    if (!DateFormatIsUsable(vb::locale::regional().shortDateFormat))
        forms::MsgBox(DateFormatWarning(), forms::vbOKOnly | forms::vbInformation, program.productName);

    // 11
    SetBusyCursor(-1);

    // 12, 13: the login and the user's rights.
    if (hooks.login) {
        step([&] {
            std::unique_ptr<clsUzytkownicy> users = CreateUzytkownicy();
            users->UstawProgram(program.productName);
            UserName = users->Zaloguj();
        });
        step([&] {
            if (hooks.applyRights)
                hooks.applyRights(UserName);
        });
    }
    return StartResult::Started;
}

} // namespace common

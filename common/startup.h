#pragma once
// The start-up of a program: splash, refusal of a second instance, database workspace, folders,
// first-run settings, main window, the screen and date-format warnings, and the login.
// The program's names come from CurrentProgram() (settings.h); what the main window is and how
// rights reach its menus is the program's own, handed in as hooks.
#include <QString>
#include <functional>

namespace forms {
class Form;
}

namespace common {

struct StartupHooks {
    // Shows the main window modeless (its load runs now, opening the start-up company) and
    // returns it. Empty: the stand-in frame of mainwindow_stub.h.
    std::function<forms::Form *()> showMainWindow;
    // Applies the user's rights to the main window's menus (frmMain.SprLogowanie). Empty: nothing.
    std::function<void(const QString &user)> applyRights;
    // Whether the start-up asks for the login (lidrano and domelta do; vostira logs in from its menu).
    bool login = true;
};

enum class StartResult {
    Started,          // the main window is up; the caller runs the event loop
    AlreadyRunning,   // another instance runs: the user was told, the caller ends the process
    CannotStart,      // the data folder cannot be written or a settings file is damaged: the
                      // user was told what and where, the caller ends the process
};

StartResult Main(const StartupHooks &hooks = {});

// ---- The single-instance lock: one lock file per program and user, in the data folder.
QString InstanceLockPath();
enum class InstanceLock {
    Taken,            // this process holds it (or already held it)
    HeldByAnother,    // another running instance holds it
    CannotWrite,      // the lock file cannot be made: the data folder is not writable
};
// A lock left by a program that is no longer running is taken over.
InstanceLock TakeInstanceLock();
bool AcquireInstanceLock();   // TakeInstanceLock() == Taken
void ReleaseInstanceLock();

// ---- What keeps the program from working, in Polish, or an empty text when nothing does.
// The data folder (settings, databases) cannot be made or written to.
QString DataFolderProblem();
// The program's settings files ("Lidrano2", "Halvik") are damaged or unreadable: each file
// with its reason, and what the user can do.
QString SettingsFilesProblem();

// ---- The start-up's two warnings
// The screen is narrower than the program's layouts need (11000 twips).
bool ScreenTooSmall(double screenWidthTwips);
// Whether dates read and write as day-month-year with dashes under the regional short date
// format: 1 January 1999 shows with a "-", and "1-2-99" reads as a date in February.
bool DateFormatIsUsable(const QString &shortDateFormat);
QString DateFormatWarning();
inline constexpr const char *ScreenWarning = "Zalecana minimalna rozdzielczość dla programu to 800*600 (Small Fonts).";
inline constexpr const char *ScreenWarningTitle = "Przełącz rozdzielczość.";
inline constexpr const char *AlreadyRunningText = "Program jest już uruchomiony.";

} // namespace common

#pragma once
// The start of domelta as a desktop program: the shared start-up (splash, one instance per
// user, workspace and folders, first-run settings, the screen and date-format warnings) with
// domelta's main window, whose load opens the start-up company, and the login, whose user's
// rights enable the company menus. A login abandoned or refused (no user name) ends the
// program. A start by an automation client does none of this.
#include "common/startup.h"
#include <QIcon>
#include <QStringList>

namespace domelta {

// The program's own icon, which every window of it carries.
QIcon ProgramIcon();

// The process was started by a client to serve automation requests.
bool AutomationStart(const QStringList &arguments);

// domelta's main window and rights for the shared start-up.
common::StartupHooks MainWindowHooks();

// Whether the last start ended at the login (no user): the caller ends the process.
bool LoginRefused();

common::StartResult Main(const QStringList &arguments);

} // namespace domelta

#pragma once
// The start of vostira as a desktop program: the splash, one instance per user, the workspace
// and folders, the main window (whose load opens the start-up company), and the warnings about
// a small screen and the regional date format. The login is not asked: vostira's login items
// stay hidden.
#include "common/startup.h"
#include <QIcon>
#include <QStringList>

namespace vostira {

// Registers vostira's windows with the main window's menus.
void InstallWindows();

// The program's own icon, which every window of it carries.
QIcon ProgramIcon();

// The process was started by a client to serve automation requests.
bool AutomationStart(const QStringList &arguments);

// The screen warning shows only when "kom_roz" holds False and the screen is narrower than
// 12000 twips.
bool ShowScreenWarning(bool komRoz, double screenWidthTwips);

common::StartResult Main(const QStringList &arguments);

} // namespace vostira

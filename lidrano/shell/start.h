#pragma once
// lidrano's start-up hooks: the main window frmMain, the users component for the login, and
// the rule that the program ends when no user logs in.
#include "common/startup.h"
#include <QIcon>

namespace lidrano {

// The hooks common::Main takes for lidrano.
common::StartupHooks MainWindowHooks();
// True when the start-up's login was abandoned or failed: the program then ends.
bool LoginRefused();
// The print framework behind the main window: the print entry, the month picker, the monthly
// print set, the progress window and the printer dialog.
void InstallPrint();
// The program's icon, which every window carries (MainWindowHooks sets it for the application).
QIcon ProgramIcon();
// The about box ("Info") and the support window ("Pomoc techniczna") in the window registry.
void RegisterFoundationWindows();

} // namespace lidrano

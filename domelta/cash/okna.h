#pragma once
// Makes the cash desk's windows known to the main window's menus and the contractor window's
// picks.
namespace domelta {
void InstallCashWindows();
}

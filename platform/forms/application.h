#pragma once
// The application as a whole: whether it can show windows at all, and the look it keeps on
// every desktop.
#include <QString>

namespace forms {

// Before the QApplication is made: why the program cannot show its windows (started without a
// graphical session: no display to open), or an empty text when it can. Qt itself would abort
// with a message about reinstalling the program. `platform` is the "-platform" argument, the
// other three are the environment's QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
QString MissingDisplay(const QString &platform, const QString &qpaPlatform, const QString &display,
                       const QString &waylandDisplay);
// The same for the running process, from its command line and environment.
QString MissingDisplay(int argc, char **argv);

// After the QApplication is made: Qt's Fusion style (the layouts are measured in it), the
// program font for every window and dialog, and Qt's own dialogs in Polish.
void SetUpApplication();

// Loads Qt's Polish translations (qtbase) from the system's Qt translations folder, once; false
// when they are not installed (Qt's dialogs then speak English).
bool InstallPolishTranslations();

} // namespace forms

#pragma once
// The fonts of the windows. The layouts were drawn in the old system font, 8.25 points at 96
// dots to the inch (15 twips to the pixel); the program draws every form in Liberation Sans at
// that size, whose widths match the Arial the layouts' printouts use and fit the controls as
// drawn, whatever fonts the desktop prefers. The names the windows and printouts set ("Arial CE",
// "MS Sans Serif", "Courier New", "Times New Roman") draw in the Liberation face of the same
// widths.
#include <QFont>
#include <QString>

namespace forms {

inline constexpr const char *ProgramFontFamily = "Liberation Sans";
inline constexpr double ProgramFontPoints = 8.25;

// Liberation Sans at 8.25 points: every form and its controls start with it.
QFont ProgramFont();

// The face a font name draws in: a Liberation face for the names the layouts use (with or
// without " CE"), the name itself for another installed family, else Liberation Sans.
QString LiberationFamily(const QString &fontName);

// Makes sure the Liberation faces are known to Qt, loading them from their files when the
// font configuration does not list them.
void EnsureLiberationFonts();

} // namespace forms

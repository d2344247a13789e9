#pragma once
// Print fonts. The layouts were measured in Arial, Times New Roman and Courier New (and their
// "CE" variants); the Liberation fonts have the same widths, so those names draw in them.
#include "platform/printer/page.h"
#include <QFont>
#include <QString>

namespace printer {

// The face a font name draws in: the Liberation face for the names above and "MS Sans Serif",
// the name itself for another installed family, else Liberation Sans.
QString PrintFamily(const QString &fontName);

// The font to measure and draw with, sized in twips (pixel size = points x 20), without
// hinting or kerning so that widths scale exactly and match the measured layouts.
QFont PrintFont(const FontSpec &spec);

// Makes sure the Liberation faces are known to Qt, loading them from their files when
// fontconfig does not list them.
void EnsurePrintFonts();

} // namespace printer

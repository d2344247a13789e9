#include "platform/printer/fonts.h"
#include "platform/forms/fonts.h"

namespace printer {

void EnsurePrintFonts() { forms::EnsureLiberationFonts(); }

QString PrintFamily(const QString &fontName) { return forms::LiberationFamily(fontName); }

QFont PrintFont(const FontSpec &spec)
{
    EnsurePrintFonts();
    QFont f(PrintFamily(spec.name));
    f.setPixelSize(qMax(1, qRound(spec.size * 20)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikethru);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace printer

/*
 * Turns the font names that windows set into families Qt can draw, with Liberation Sans as the
 * answer for an empty or unknown name. Both the name lookup and the program's own font rely on one
 * loading step, which does its work once per run.
 */
#include "platform/forms/fonts.h"
#include <QDir>
#include <QFontDatabase>

namespace forms {

namespace {
const QString sans = QStringLiteral("Liberation Sans");
const QString serif = QStringLiteral("Liberation Serif");
const QString mono = QStringLiteral("Liberation Mono");
} // namespace

void EnsureLiberationFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (QFontDatabase::hasFamily(sans) && QFontDatabase::hasFamily(serif) && QFontDatabase::hasFamily(mono))
        return;
    const QDir dir(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
    const QStringList files = dir.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files);
    for (const QString &f : files)
        QFontDatabase::addApplicationFont(dir.filePath(f));
}

QString LiberationFamily(const QString &fontName)
{
    QString n = fontName.trimmed().toLower();
    if (n.endsWith(QLatin1String(" ce")))   // the Central European names of the old fonts
        n.chop(3);
    if (n == u"arial" || n == u"ms sans serif")
        return sans;
    if (n == u"times new roman")
        return serif;
    if (n == u"courier new")
        return mono;
    EnsureLiberationFonts();
    // Asks with the trimmed original name, so a family whose real name ends in " CE" is looked up
    // whole, though the comparisons above dropped that ending.
    if (!n.isEmpty() && QFontDatabase::hasFamily(fontName.trimmed()))
        return fontName.trimmed();
    return sans;
}

QFont ProgramFont()
{
    EnsureLiberationFonts();
    QFont f(sans);
    f.setPointSizeF(ProgramFontPoints);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace forms

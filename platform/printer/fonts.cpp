#include "platform/printer/fonts.h"
#include <QDir>
#include <QFontDatabase>

namespace printer {

namespace {
const QString sans = QStringLiteral("Liberation Sans");
const QString serif = QStringLiteral("Liberation Serif");
const QString mono = QStringLiteral("Liberation Mono");
} // namespace

void EnsurePrintFonts()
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

QString PrintFamily(const QString &fontName)
{
    const QString n = fontName.trimmed().toLower();
    if (n == u"arial" || n == u"arial ce" || n == u"ms sans serif")
        return sans;
    if (n == u"times new roman" || n == u"times new roman ce")
        return serif;
    if (n == u"courier new" || n == u"courier new ce")
        return mono;
    EnsurePrintFonts();
    if (!n.isEmpty() && QFontDatabase::hasFamily(fontName.trimmed()))
        return fontName.trimmed();
    return sans;
}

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

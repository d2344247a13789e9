#include "platform/forms/application.h"
#include "platform/forms/fonts.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTranslator>
#include <cstring>

namespace forms {

QString MissingDisplay(const QString &platform, const QString &qpaPlatform, const QString &display,
                       const QString &waylandDisplay)
{
    const QString chosen = (platform.isEmpty() ? qpaPlatform : platform).section(u':', 0, 0).trimmed().toLower();
    const bool x11 = chosen == u"xcb";
    const bool wayland = chosen.startsWith(u"wayland");
    // Another platform (offscreen, vnc, eglfs, the framebuffer, a desktop of another system)
    // needs no display of ours.
    if (!chosen.isEmpty() && !x11 && !wayland)
        return QString();
    const bool hasX = !display.trimmed().isEmpty(), hasWayland = !waylandDisplay.trimmed().isEmpty();
    if ((x11 && hasX) || (wayland && hasWayland) || (chosen.isEmpty() && (hasX || hasWayland)))
        return QString();
    return QStringLiteral("Program potrzebuje sesji graficznej, a nie ma ekranu, na którym mógłby otworzyć okna "
                          "(zmienne DISPLAY i WAYLAND_DISPLAY są puste): uruchom go z pulpitu jako zwykły użytkownik.");
}

QString MissingDisplay(int argc, char **argv)
{
    QString platform;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = QString::fromLocal8Bit(argv[i + 1]);
#ifdef Q_OS_UNIX
    return MissingDisplay(platform, qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                          qEnvironmentVariable("WAYLAND_DISPLAY"));
#else
    (void)platform;
    return QString();   // the desktops of other systems always have their screen
#endif
}

bool InstallPolishTranslations()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void SetUpApplication()
{
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setFont(ProgramFont());
    InstallPolishTranslations();
    // The style keeps pictures of drawn controls by their palette, and every coloured control
    // of a window opened anew has a palette of its own: the pictures of closed windows are
    // never drawn again. A smaller store keeps what a day of opening windows leaves behind
    // small; the open windows' pictures still fit.
    QPixmapCache::setCacheLimit(2048);
}

} // namespace forms

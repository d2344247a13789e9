#include "platform/shell/shell.h"
#include "platform/vb/app.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

namespace shell {
namespace {

QMutex hookMutex;
OpenHook openHook;
StartHook startHook;
FindHook findHook;

Result failure(const QString &message) { return Result{false, message}; }
Result success() { return Result{true, {}}; }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

bool desktopOpen(const QUrl &url)
{
    // The desktop services need the GUI application; without one there is nothing to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

bool processStart(const QString &program, const QStringList &args, const QString &workingFolder)
{
    return QProcess::startDetached(program, args, workingFolder);
}

bool hasFolder(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(name);
}

QString resolveProgram(const QString &name)
{
    if (name.trimmed().isEmpty())
        return {};
    FindHook hook;
    {
        QMutexLocker locker(&hookMutex);
        hook = findHook;
    }
    if (hook)
        return hook(name);
    if (hasFolder(name)) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace

OpenHook SetOpenHook(OpenHook hook)
{
    QMutexLocker locker(&hookMutex);
    std::swap(openHook, hook);
    return hook;
}

StartHook SetStartHook(StartHook hook)
{
    QMutexLocker locker(&hookMutex);
    std::swap(startHook, hook);
    return hook;
}

FindHook SetFindHook(FindHook hook)
{
    QMutexLocker locker(&hookMutex);
    std::swap(findHook, hook);
    return hook;
}

Result OpenUrl(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return failure(QStringLiteral("Invalid address: %1").arg(url.toString()));
    OpenHook hook;
    {
        QMutexLocker locker(&hookMutex);
        hook = openHook;
    }
    const bool opened = hook ? hook(url) : desktopOpen(url);
    if (!opened)
        return failure(QStringLiteral("Could not open %1").arg(url.toDisplayString()));
    return success();
}

Result OpenFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failure(QStringLiteral("File not found: %1").arg(shown(path)));
    return OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QUrl HelpUrl(const QString &page, const QString &topic)
{
    const QString file = QDir::isAbsolutePath(page) ? page : ProgramFolder() + QLatin1Char('/') + page;
    QUrl url = QUrl::fromLocalFile(QDir::cleanPath(file));
    if (!topic.isEmpty())
        url.setFragment(topic);
    return url;
}

Result OpenHelp(const QString &page, const QString &topic)
{
    const QUrl url = HelpUrl(page, topic);
    if (page.isEmpty() || !QFileInfo(url.toLocalFile()).isFile())
        return failure(QStringLiteral("Help page not found: %1").arg(shown(url.toLocalFile())));
    return OpenUrl(url);
}

QString FindProgram(const QStringList &candidates)
{
    for (const QString &name : candidates) {
        const QString path = resolveProgram(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

Result StartDetached(const QString &program, const QStringList &args, const QString &workingFolder)
{
    const QString path = resolveProgram(program);
    if (path.isEmpty())
        return failure(QStringLiteral("Program not found: %1").arg(shown(program)));
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return failure(QStringLiteral("Folder not found: %1").arg(shown(workingFolder)));
    StartHook hook;
    {
        QMutexLocker locker(&hookMutex);
        hook = startHook;
    }
    const bool started = hook ? hook(path, args, workingFolder) : processStart(path, args, workingFolder);
    if (!started)
        return failure(QStringLiteral("Could not start %1").arg(shown(path)));
    return success();
}

Result StartFirstFound(const QStringList &candidates, const QStringList &args)
{
    const QString path = FindProgram(candidates);
    if (path.isEmpty())
        return failure(QStringLiteral("None of these programs was found: %1").arg(candidates.join(QStringLiteral(", "))));
    return StartDetached(path, args);
}

QString ProgramFolder() { return vb::App::Path(); }

} // namespace shell

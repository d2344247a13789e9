#include "platform/vb/app.h"
#include "platform/vb/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vb::App {

QString DataHome()
{
    QString home = qEnvironmentVariable("LIDRANO_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share/lidrano");
    if (!QFileInfo(home).isDir())
        MakePrivateFolder(home);
    return QDir(home).absolutePath();
}

QString Path()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString EXEName()
{
    return QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : QString();
}

} // namespace vb::App

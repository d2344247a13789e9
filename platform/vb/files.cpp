/*
 * Makes a file replacement durable by syncing its folder, and creates folders with owner-only
 * rights. Both functions report failure through their result and keep no state between calls.
 */
#include "platform/vb/files.h"
#include <QFile>
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vb {

bool SyncFolderOf(const QString &file)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept before close, so the descriptor is released whether or not fsync
    // succeeds.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    // NTFS writes its folder entries through its own journal.
    Q_UNUSED(file);
    return true;
#endif
}

bool MakePrivateFolder(const QString &folder, bool restrictExisting)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The folders missing above it, the highest first, so that each is restricted when made.
    QStringList missing;
    // Stops at the nearest existing folder or the root; path itself is the last entry when it is
    // missing.
    for (QFileInfo at(path); !at.exists() && !at.isRoot(); at = QFileInfo(at.absolutePath()))
        missing.prepend(at.absoluteFilePath());
    constexpr QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // A failed mkdir is accepted when the folder stands there after all, for example because
    // another process has just made it.
    for (const QString &made : missing)
        if (!QDir().mkdir(made) && !QFileInfo(made).isDir())
            return false;
    if (!QFileInfo(path).isDir())
        return false;
    for (const QString &made : missing)
        QFile::setPermissions(made, owner);
    if (restrictExisting && missing.isEmpty() && QFile::permissions(path) != owner)
        QFile::setPermissions(path, owner);
    return true;
}

} // namespace vb

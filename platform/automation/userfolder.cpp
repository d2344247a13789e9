#include "platform/automation/userfolder.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>
#endif

namespace automation {

#ifdef Q_OS_UNIX

namespace {

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The name the system gives the user id, as the runtime folder's name carries it.
QString accountName()
{
    const uid_t uid = ::geteuid();
    std::vector<char> buffer(16384);
    passwd pw {};
    passwd *found = nullptr;
    if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

} // namespace

QString FolderProblem(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nie można sprawdzić folderu %1: %2").arg(path, errorText(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 jest dowiązaniem, nie folderem").arg(path);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 nie jest folderem").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("folder %1 należy do innego użytkownika (uid %2)").arg(path).arg(st.st_uid);
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("folder %1 jest dostępny dla innych użytkowników (prawa %2)")
            .arg(path, QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {};
}

UserFolder RuntimeFolder()
{
    const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!named.isEmpty()) {
        const QString path = QDir::cleanPath(named);
        if (FolderProblem(path).isEmpty())
            return {path, {}};
    }
    // As the desktop's libraries do when there is none: a folder of the user's in the temporary
    // folder, which anyone may have made first; so it is used only when it is the user's alone.
    const QString own = QDir::tempPath() + QStringLiteral("/runtime-") + accountName();
    if (::mkdir(QFile::encodeName(own).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {own, QStringLiteral("nie można utworzyć folderu %1: %2").arg(own, errorText(errno))};
    return {own, FolderProblem(own)};
}

std::optional<unsigned> PeerUserId(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return std::nullopt;
    return static_cast<unsigned>(cred.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(static_cast<int>(socketDescriptor), &uid, &gid) != 0)
        return std::nullopt;
    return static_cast<unsigned>(uid);
#endif
}

unsigned CurrentUserId() { return static_cast<unsigned>(::geteuid()); }

FileLock::FileLock(const QString &path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);   // releases the lock with it
}

bool FileLock::TryLock()
{
    if (held_)
        return true;
    if (fd_ < 0)
        return false;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR)
            return false;
    held_ = true;
    return true;
}

bool FileLock::LockWithin(int ms)
{
    for (QDeadlineTimer deadline(ms); !TryLock(); QThread::msleep(5))
        if (fd_ < 0 || deadline.hasExpired())
            return false;
    return true;
}

void FileLock::Unlock()
{
    if (held_)
        ::flock(fd_, LOCK_UN);
    held_ = false;
}

bool FileLock::HeldElsewhere()
{
    if (held_ || fd_ < 0)
        return false;
    if (!TryLock())
        return errno == EWOULDBLOCK;
    Unlock();
    return false;
}

#else

QString FolderProblem(const QString &) { return {}; }
UserFolder RuntimeFolder() { return {}; }
std::optional<unsigned> PeerUserId(qintptr) { return std::nullopt; }
unsigned CurrentUserId() { return 0; }
FileLock::FileLock(const QString &) {}
FileLock::~FileLock() = default;
bool FileLock::TryLock() { return held_ = true; }
bool FileLock::LockWithin(int) { return TryLock(); }
void FileLock::Unlock() { held_ = false; }
bool FileLock::HeldElsewhere() { return false; }

#endif

} // namespace automation

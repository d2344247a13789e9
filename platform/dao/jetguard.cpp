// Reading a Jet file in a child process with limits.
#include "platform/dao/jetguard.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dao {

namespace {

JetReadLimits &currentJetLimits()
{
    static JetReadLimits limits;
    return limits;
}

// Resident memory of this process, in bytes, read without allocating (the watchdog runs
// beside a reader that may be exhausting the heap).
qint64 residentBytes()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buf[128];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    buf[n] = 0;
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(buf, "%llu %llu", &size, &resident) != 2)
        return 0;
    return static_cast<qint64>(resident) * ::sysconf(_SC_PAGESIZE);
}

// Ends the child when its resident memory grows past the limit. A watchdog rather than
// RLIMIT_DATA: the address sanitizer maps terabytes of shadow and cannot live under that limit.
void startJetMemoryWatchdog(qint64 limitBytes)
{
    const qint64 ceiling = residentBytes() + limitBytes;
    std::thread([ceiling] {
        for (;;) {
            if (residentBytes() > ceiling)
                ::_exit(2);
            ::usleep(20000);
        }
    }).detach();
}

void writeAllToPipe(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

[[noreturn]] void runJetChild(int fd, const JetReadLimits &limits, const std::function<void()> &work)
{
    // The parent may block or catch the limit's signal; the child must die of it.
    ::signal(SIGXCPU, SIG_DFL);
    sigset_t xcpu;
    sigemptyset(&xcpu);
    sigaddset(&xcpu, SIGXCPU);
    ::sigprocmask(SIG_UNBLOCK, &xcpu, nullptr);
    rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 5};
    ::setrlimit(RLIMIT_CPU, &cpu);
    startJetMemoryWatchdog(limits.memoryBytes);
    int code = 0;
    QByteArray message;
    try {
        work();
    } catch (const vb::VbError &e) {
        code = 1;
        message = QByteArray::number(e.Number()) + '\n' + e.Description().toUtf8();
    } catch (const std::bad_alloc &) {
        code = 2;
    } catch (...) {
        code = 3;
    }
    writeAllToPipe(fd, message);
    ::close(fd);
    // No destructors or exit handlers: they belong to the parent (its temporary folders,
    // its database connections).
    ::_exit(code);
}

[[noreturn]] void raiseStopped(const QString &file, const QString &why)
{
    vb::raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: %2").arg(file, why));
}

} // namespace

JetReadLimits jetReadLimits() { return currentJetLimits(); }

void setJetReadLimits(const JetReadLimits &limits) { currentJetLimits() = limits; }

void runJetReadLimited(const QString &file, const std::function<void()> &work)
{
    const JetReadLimits limits = currentJetLimits();
    int fds[2];
    if (::pipe(fds) != 0)
        vb::raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1': %2").arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        vb::raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1': %2").arg(file, QString::fromLocal8Bit(std::strerror(e))));
    }
    if (pid == 0) {
        ::close(fds[0]);
        runJetChild(fds[1], limits, work);
    }
    ::close(fds[1]);

    // The processor limit stops a busy child; the wall-clock limit one that waits on nothing.
    const qint64 wallMs = (qint64(limits.cpuSeconds) * 2 + 30) * 1000;
    QByteArray message;
    bool timedOut = false;
    qint64 waited = 0;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int r = ::poll(&p, 1, 200);
        if (r < 0 && errno == EINTR)
            continue;
        if (r > 0) {
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n > 0) {
                message.append(buf, n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;   // end of pipe: the child has finished or died
        }
        waited += 200;
        if (waited >= wallMs) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    if (timedOut)
        raiseStopped(file, QStringLiteral("reading it took longer than any sound file needs."));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGXCPU || sig == SIGKILL)
            raiseStopped(file, QStringLiteral("reading it took longer than any sound file needs."));
        raiseStopped(file, QStringLiteral("its reader stopped on it (signal %1).").arg(sig));
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 3;
    if (code == 0)
        return;
    if (code == 1) {
        const qsizetype nl = message.indexOf('\n');
        bool ok = false;
        const int number = message.left(nl).toInt(&ok);
        if (ok && nl > 0)
            vb::raise(number, QString::fromUtf8(message.mid(nl + 1)));
    }
    if (code == 2)
        raiseStopped(file, QStringLiteral("reading it needed more memory than any sound file needs."));
    raiseStopped(file, QStringLiteral("its reader stopped on it."));
}

} // namespace dao

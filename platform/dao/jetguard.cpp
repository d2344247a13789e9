// Reading a Jet file in a child process with limits.
#include "platform/dao/jetguard.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QByteArray>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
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

// The address sanitizer keeps freed memory resident for a while (its quarantine, 256 MB by
// default) and shadows what is used: room for both on top of the limit in such a build.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerMemory = qint64(320) * 1024 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kSanitizerMemory = qint64(320) * 1024 * 1024;
#else
constexpr qint64 kSanitizerMemory = 0;
#endif
#else
constexpr qint64 kSanitizerMemory = 0;
#endif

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

void writeAll(int fd, const char *data, qsizetype size)
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

[[noreturn]] void runJetChild(int fd, int errFd, const JetReadLimits &limits, const std::function<void()> &work)
{
    // The parent may block or catch the limit's signal; the child must die of it.
    ::signal(SIGXCPU, SIG_DFL);
    sigset_t xcpu;
    sigemptyset(&xcpu);
    sigaddset(&xcpu, SIGXCPU);
    ::sigprocmask(SIG_UNBLOCK, &xcpu, nullptr);
    rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 5};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // mdbtools writes a warning a line at a time, millions of them on some damaged files: into
    // the parent's pipe, gathered, so that writing them does not become the child's work.
    ::fflush(stderr);
    ::dup2(errFd, STDERR_FILENO);
    ::close(errFd);
    static char errBuffer[64 * 1024];
    std::setvbuf(stderr, errBuffer, _IOFBF, sizeof errBuffer);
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
    writeAll(fd, message.constData(), message.size());
    ::close(fd);
    ::fflush(stderr);
    // No destructors or exit handlers: they belong to the parent (its temporary folders,
    // its database connections).
    ::_exit(code);
}

[[noreturn]] void raiseStopped(const QString &file, const QString &why)
{
    vb::raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: %2").arg(file, why));
}

// What the child sends while it runs: its outcome on one pipe, its warnings on another. Both
// are read as they come (a child blocked on a full pipe would only wait for its deadline) and
// kept only up to a bound.
struct ChildOutput {
    QByteArray message;            // the child's error, when it raised one
    QByteArray errors;             // the first lines of its error stream
    qint64 errorBytesLeftOut = 0;  // the rest, counted
    bool timedOut = false;
};

constexpr qsizetype kMessageBytes = 64 * 1024;   // far more than any error text

void keepErrors(ChildOutput &out, const char *data, qsizetype n)
{
    const qsizetype room = std::max<qsizetype>(0, kJetChildErrorBytes - out.errors.size());
    if (out.errorBytesLeftOut == 0 && n <= room) {
        out.errors.append(data, n);
        return;
    }
    if (out.errorBytesLeftOut == 0) {
        // Cut after the last whole line that fits.
        out.errors.append(data, room);
        const qsizetype nl = out.errors.lastIndexOf('\n');
        const qsizetype keep = nl < 0 ? out.errors.size() : nl + 1;
        out.errorBytesLeftOut = out.errors.size() - keep;
        out.errors.truncate(keep);
        out.errorBytesLeftOut += n - room;
        return;
    }
    out.errorBytesLeftOut += n;
}

ChildOutput readChild(pid_t pid, int msgFd, int errFd, std::chrono::milliseconds wall)
{
    ChildOutput out;
    const auto deadline = std::chrono::steady_clock::now() + wall;
    pollfd p[2] = {{msgFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    static thread_local char buf[64 * 1024];
    while (p[0].fd >= 0 || p[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            out.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        const int r = ::poll(p, 2, static_cast<int>(std::min<qint64>(left.count(), 200)));
        if (r < 0 && errno != EINTR) {
            ::kill(pid, SIGKILL);   // not to wait on a child no longer watched
            break;
        }
        for (int i = 0; r > 0 && i < 2; ++i) {
            if (p[i].fd < 0 || p[i].revents == 0)
                continue;
            const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0) {   // end of pipe: the child has finished or died
                p[i].fd = -1;
                continue;
            }
            if (i == 1)
                keepErrors(out, buf, n);
            else if (out.message.size() < kMessageBytes)
                out.message.append(buf, std::min<qsizetype>(n, kMessageBytes - out.message.size()));
        }
    }
    return out;
}

// The child's warnings go on to this process's error stream, cut to their first lines.
void passOnErrors(const QString &file, const ChildOutput &out)
{
    if (out.errors.isEmpty() && out.errorBytesLeftOut == 0)
        return;
    QByteArray text = out.errors;
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    if (out.errorBytesLeftOut > 0)
        text += QStringLiteral("(%1 more bytes of warnings of the reader of '%2' left out)\n")
                    .arg(out.errorBytesLeftOut)
                    .arg(file)
                    .toUtf8();
    writeAll(STDERR_FILENO, text.constData(), text.size());
}

} // namespace

JetReadLimits jetReadLimits() { return currentJetLimits(); }

void setJetReadLimits(const JetReadLimits &limits) { currentJetLimits() = limits; }

void runJetReadLimited(const QString &file, const std::function<void()> &work)
{
    JetReadLimits limits = currentJetLimits();
    const qint64 megabytes = (QFileInfo(file).size() + (1 << 20) - 1) >> 20;
    limits.cpuSeconds += static_cast<int>(std::min<qint64>(megabytes * limits.cpuSecondsPerMegabyte, 3600));
    limits.memoryBytes += kSanitizerMemory;
    int fds[2], errFds[2];
    const auto cannot = [&file](int e) {
        vb::raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1': %2").arg(file, QString::fromLocal8Bit(std::strerror(e))));
    };
    if (::pipe2(fds, O_CLOEXEC) != 0)
        cannot(errno);
    if (::pipe2(errFds, O_CLOEXEC) != 0) {
        const int e = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        cannot(e);
    }
    ::fflush(stderr);   // nothing of the parent's is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int e = errno;
        for (int fd : {fds[0], fds[1], errFds[0], errFds[1]})
            ::close(fd);
        cannot(e);
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::close(errFds[0]);
        runJetChild(fds[1], errFds[1], limits, work);
    }
    ::close(fds[1]);
    ::close(errFds[1]);

    // The processor limit stops a busy child; the wall-clock limit one that waits on nothing.
    const ChildOutput out = readChild(pid, fds[0], errFds[0], std::chrono::seconds(qint64(limits.cpuSeconds) * 2 + 2));
    ::close(fds[0]);
    ::close(errFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    passOnErrors(file, out);

    if (out.timedOut)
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
        const qsizetype nl = out.message.indexOf('\n');
        bool ok = false;
        const int number = out.message.left(nl).toInt(&ok);
        if (ok && nl > 0)
            vb::raise(number, QString::fromUtf8(out.message.mid(nl + 1)));
    }
    if (code == 2)
        raiseStopped(file, QStringLiteral("reading it needed more memory than any sound file needs."));
    raiseStopped(file, QStringLiteral("its reader stopped on it."));
}

} // namespace dao

#pragma once
// Another user in a test: a listening local socket held by a child process that runs under
// another user id, counting every byte its callers send. Switching ids needs root; tests skip
// when OtherUserTestsRun() is false, with OtherUserSkipReason().
//
//   testsupport::OtherUserListener spy(path);           // uid 65534 ("nobody")
//   ASSERT_TRUE(spy.Ready());
//   ... a client calls ...
//   EXPECT_EQ(spy.Finish(), 0) << "bytes that reached the other user";
#include <QByteArray>
#include <QString>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#endif

namespace testsupport {

// "nobody" on Debian and most systems.
constexpr unsigned OtherUserId = 65534;

inline bool OtherUserTestsRun()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

inline const char *OtherUserSkipReason() { return "running a process of another user needs root (as CI runs the tests)"; }

#ifdef Q_OS_UNIX

class OtherUserListener {
public:
    // The socket file is made at `path` while the child is still root (so the folder may be
    // anyone's), then the child becomes `uid` before it listens: a caller that asks who is at the
    // other end is told `uid`.
    explicit OtherUserListener(const QByteArray &path, unsigned uid = OtherUserId)
    {
        int ready[2] = {-1, -1};
        int stop[2] = {-1, -1};
        if (::pipe(ready) != 0 || ::pipe(stop) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            childMain(path, uid, ready[1], stop[0]);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        result_ = ready[0];
        stop_ = stop[1];
        if (pid_ < 0)
            return;
        char c = 0;
        ready_ = ::read(result_, &c, 1) == 1 && c == 'R';
    }
    ~OtherUserListener() { Finish(); }
    OtherUserListener(const OtherUserListener &) = delete;
    OtherUserListener &operator=(const OtherUserListener &) = delete;

    bool Ready() const { return ready_; }

    // Ends the child: the bytes that reached it over all its connections (-1 when it failed).
    long long Finish()
    {
        if (pid_ <= 0)
            return received_;
        if (stop_ >= 0)
            ::close(stop_);
        stop_ = -1;
        std::int64_t n = -1;
        if (ready_ && ::read(result_, &n, sizeof n) == sizeof n)
            received_ = n;
        ::close(result_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return received_;
    }

private:
    // Only system calls from here: the child of a process with threads.
    [[noreturn]] static void childMain(const QByteArray &path, unsigned uid, int ready, int stop)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (fd < 0 || std::size_t(path.size()) >= sizeof addr.sun_path)
            ::_exit(2);
        std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
        ::unlink(addr.sun_path);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            ::_exit(3);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0 || ::listen(fd, 16) != 0)
            ::_exit(4);
        if (::write(ready, "R", 1) != 1)
            ::_exit(5);
        std::int64_t received = 0;
        std::vector<pollfd> fds{{stop, POLLIN, 0}, {fd, POLLIN, 0}};
        for (;;) {
            if (::poll(fds.data(), fds.size(), 10000) <= 0 || fds[0].revents != 0)
                break;
            if (fds[1].revents & POLLIN) {
                const int c = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0)
                    fds.push_back({c, POLLIN, 0});
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (fds[i].revents == 0)
                    continue;
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    received += n;
                } else {
                    ::close(fds[i].fd);   // the caller let go
                    fds[i].fd = -1;
                }
            }
        }
        ::unlink(addr.sun_path);
        ::_exit(::write(ready, &received, sizeof received) == sizeof received ? 0 : 6);
    }

    pid_t pid_ = -1;
    int result_ = -1;
    int stop_ = -1;
    bool ready_ = false;
    long long received_ = -1;
};

#endif

} // namespace testsupport

#pragma once
// Where the programs of one user meet, and whom they talk to. The sockets and locks of the
// automation servers live only in a folder that is the user's alone: a real folder (not a
// link), owned by the user, with no access for the group or others (mode 0700). Neither end
// talks to a peer that runs under another user id. Elsewhere than on Unix the local names are
// private to the user by the system and none of this applies.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace automation {

struct UserFolder {
    QString path;      // also when it cannot be used, to name it
    QString problem;   // why it cannot be used, e.g. "folder /tmp/runtime-jan należy do innego
                       // użytkownika (uid 1001)"; empty when it can
    bool usable() const { return problem.isEmpty(); }
};

// The user's runtime folder: XDG_RUNTIME_DIR when that is the user's alone, otherwise
// <temporary folder>/runtime-<user name>, made (mode 0700) when missing. Looked at anew on every
// call; nothing is ever changed on a folder that is there.
UserFolder RuntimeFolder();

// Why `path` is not a folder of the user's alone; empty when it is.
QString FolderProblem(const QString &path);

// The user id of the process at the other end of a connected local socket; null when the
// system does not tell.
std::optional<unsigned> PeerUserId(qintptr socketDescriptor);
unsigned CurrentUserId();

// An exclusive lock on a file of the user's folder, between the processes (and the threads) of
// the user: each FileLock is its own claim, released when unlocked or destroyed, or when its
// process ends whichever way.
class FileLock {
public:
    explicit FileLock(const QString &path);   // creates the file when missing; takes no lock yet
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool Opened() const { return fd_ >= 0; }
    bool TryLock();
    // Waits up to `ms` for the lock.
    bool LockWithin(int ms);
    void Unlock();
    bool Held() const { return held_; }
    // True when another claim holds the file's lock now (looked at without waiting).
    bool HeldElsewhere();

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace automation

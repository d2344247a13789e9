#pragma once
// Whole files written safely: under a temporary name beside the file, put in its place only
// when every byte is on the disk, and a failure reported, never a short or empty file passed
// off as written. Every file the programs write whole goes through here, not through a
// QSaveFile of its own:
//
//   vb::SafeFile f(path);
//   if (!f.open() || !f.write(bytes) || !f.commit())
//       report(f.errorString());          // the file of that name is as it was before
//
// or, for bytes already at hand, vb::WriteWholeFile(path, bytes, &error).
//
// Why not QSaveFile alone: what sits in Qt's write buffer is written out inside commit(), and
// a failure there (a full disk) is not reported by commit() in the Qt versions we build
// with: the truncated temporary file replaced the old one and commit() said true. Here the
// buffer is written out and checked first, and the folder is synced after the rename.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <memory>

class QSaveFile;

namespace vb {

class SafeFile {
public:
    explicit SafeFile(const QString &path);
    ~SafeFile();   // a file not committed is dropped: the temporary file is removed
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file, readable and writable by the owner alone; false when it
    // cannot be created.
    bool open();
    // The device to write into (open() first); a write that fails, or writes less than it was
    // given, fails the commit too.
    QIODevice *device();
    bool write(const QByteArray &bytes);
    // The permissions the file gets (set after open()).
    bool setPermissions(QFileDevice::Permissions permissions);
    // Writes out what is buffered, checks that every byte went to the disk, then puts the file
    // in its place and syncs its folder. False, with the file of that name untouched (or, when
    // only the folder's sync failed, in place but perhaps not yet on the disk), on any failure.
    bool commit();
    // Drops what was written.
    void cancel();
    // Why it failed: for a write, the system's words of the call that failed (a full disk's
    // too, when the disk took part of the bytes), else Qt's.
    QString errorString() const;
    const QString &path() const { return path_; }

private:
    class Sink;
    bool fail(const QString &why);
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<Sink> sink_;
    QString path_, error_;
    bool failed_ = false;
};

// The bytes as the whole file at `path`, through a SafeFile; false with the reason in `error`.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                    QFileDevice::Permissions permissions = {});

} // namespace vb

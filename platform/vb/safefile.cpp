#include "platform/vb/safefile.h"
#include "platform/vb/files.h"
#include <QSaveFile>
#include <cerrno>

namespace vb {

namespace {

// Why a write into the file failed: the system's reason when the failing call gave one (Qt
// gives none, "Unknown error", for a write the disk took only part of), else Qt's own words.
// `cause` is errno as the write left it, cleared before the write.
QString writeFailure(const QFileDevice &file, int cause) { return cause != 0 ? qt_error_string(cause) : file.errorString(); }

} // namespace

// Hands every write to the file and keeps count of one that did not take all it was given (a
// full disk may take part of a write without an error).
class SafeFile::Sink : public QIODevice {
public:
    explicit Sink(SafeFile &owner) : owner_(owner) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (owner_.failed_)
            return -1;
        errno = 0;
        if (owner_.file_->write(data, len) != len) {
            owner_.fail(writeFailure(*owner_.file_, errno));
            return -1;
        }
        return len;
    }

private:
    SafeFile &owner_;
};

SafeFile::SafeFile(const QString &path) : file_(std::make_unique<QSaveFile>(path)), path_(path) {}

SafeFile::~SafeFile() { cancel(); }

bool SafeFile::open()
{
    failed_ = false;
    error_.clear();
    if (!file_->open(QIODevice::WriteOnly))
        return fail(file_->errorString());
    // The programs write their books, declarations and settings here: readable by the owner
    // alone, whatever the rights of a file it replaces or the process's mask.
    if (!file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                               QFileDevice::WriteUser))
        return fail(file_->errorString());
    sink_ = std::make_unique<Sink>(*this);
    return true;
}

QIODevice *SafeFile::device() { return sink_.get(); }

bool SafeFile::write(const QByteArray &bytes)
{
    if (!sink_)
        return fail(QStringLiteral("the file is not open"));
    return sink_->write(bytes) == bytes.size() && !failed_;
}

bool SafeFile::setPermissions(QFileDevice::Permissions permissions)
{
    return file_->setPermissions(permissions) || fail(file_->errorString());
}

bool SafeFile::commit()
{
    if (!file_->isOpen())
        return fail(error_.isEmpty() ? QStringLiteral("the file is not open") : error_);
    // What Qt still buffers goes to the disk here, where its failure can be seen; an earlier
    // failed write (of a caller that did not check) counts too.
    errno = 0;
    const bool flushed = !failed_ && file_->flush();
    const int cause = errno;
    if (!flushed || file_->error() != QFileDevice::NoError) {
        const QString why = failed_ ? error_ : writeFailure(*file_, flushed ? 0 : cause);
        file_->cancelWriting();
        file_->commit();   // removes the temporary file; the file of that name stays as it was
        return fail(why);
    }
    if (!file_->commit())
        return fail(file_->errorString());
    if (!SyncFolderOf(path_))
        return fail(QStringLiteral("its folder cannot be written to the disk"));
    return true;
}

void SafeFile::cancel()
{
    if (file_ && file_->isOpen()) {
        file_->cancelWriting();
        file_->commit();
    }
}

QString SafeFile::errorString() const { return error_; }

bool SafeFile::fail(const QString &why)
{
    failed_ = true;
    if (error_.isEmpty())
        error_ = why.isEmpty() ? QStringLiteral("the file cannot be written") : why;
    return false;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error, QFileDevice::Permissions permissions)
{
    SafeFile f(path);
    const bool ok = f.open() && (permissions == QFileDevice::Permissions() || f.setPermissions(permissions)) &&
                    f.write(bytes) && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

} // namespace vb

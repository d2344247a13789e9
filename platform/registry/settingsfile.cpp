// Settings files read once and kept until they change on disk (see settingsfile.h).
#include "platform/registry/settingsfile.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <chrono>
#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace vb::ini {

namespace {

// What tells one state of a file from another.
struct Stamp {
    bool exists = false;
    bool file = false;
    qint64 size = 0;
    qint64 mtime = 0;      // nanoseconds since the epoch
    qint64 ctime = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const Stamp &) const = default;
};

std::atomic<qint64> granularity{1};

Stamp stampOf(const QString &path)
{
    Stamp s;
    const auto coarse = [](qint64 t) {
        const qint64 g = std::max<qint64>(granularity.load(), 1);
        return t - t % g;
    };
#ifdef Q_OS_LINUX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.file = S_ISREG(st.st_mode);
    s.size = st.st_size;
    s.mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctime = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.inode = st.st_ino;
    s.device = st.st_dev;
#else
    QFileInfo info(path);
    info.setCaching(false);
    if (!info.exists())
        return s;
    s.exists = true;
    s.file = info.isFile();
    s.size = info.size();
    s.mtime = info.lastModified().toMSecsSinceEpoch() * 1000000;
    s.ctime = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    s.mtime = coarse(s.mtime);
    s.ctime = coarse(s.ctime);
    return s;
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A stamp read at `readStart` can be trusted when the file's times lie further back than the
// file system's time granularity: any later write then gives it other times. Times without a
// part of a second come from a coarse file system (FAT keeps two seconds); others at most a
// clock tick of the kernel, well under a tenth of a second.
bool trustworthy(const Stamp &s, qint64 readStart)
{
    const qint64 margin = s.mtime % 1000000000 == 0 ? qint64(3000000000) : qint64(100000000);
    return s.mtime < readStart - margin && s.ctime < readStart - margin;
}

struct Kept {
    Stamp stamp;
    QByteArray bytes;                         // the file's content, until read whole or outlined
    std::shared_ptr<const Parsed> parsed;     // read whole, when asked for
    std::shared_ptr<const Outline> outline;   // checked, when a section was asked for
    QHash<QString, std::shared_ptr<const Parsed>> sections;   // case-folded name -> that section
    bool trusted = false;
};

QMutex &mutex()
{
    static QMutex m;
    return m;
}

QHash<QString, std::shared_ptr<Kept>> &kept()
{
    static QHash<QString, std::shared_ptr<Kept>> files;
    return files;
}

constexpr qsizetype kMaxKept = 64;   // files of programs and test folders gone long ago drop out

std::shared_ptr<const Parsed> state(FileState s, const QString &problem = {})
{
    auto p = std::make_shared<Parsed>();
    p->state = s;
    p->problem = problem;
    return p;
}

bool readBytes(const QString &path, QByteArray &bytes, QString &problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem = file.errorString();
        return false;
    }
    return true;
}

void keep(const QString &path, const std::shared_ptr<Kept> &k)
{
    if (kept().size() >= kMaxKept && !kept().contains(path))
        kept().clear();
    kept().insert(path, k);
}

// The file as it is now: what is kept of it while it has not changed, else its content read
// again (kept, or for this reading only when it changes while it is read). Null, with the
// reason in `unusable`, when there is no file or it cannot be read.
std::shared_ptr<Kept> current(const QString &path, std::shared_ptr<const Parsed> &unusable)
{
    Stamp stamp = stampOf(path);
    if (!stamp.exists || !stamp.file) {
        kept().remove(path);
        unusable = stamp.exists ? state(FileState::Unreadable, QStringLiteral("it is a folder")) : state(FileState::Missing);
        return nullptr;
    }
    QString problem;
    if (const auto it = kept().find(path); it != kept().end() && (*it)->stamp == stamp) {
        Kept &k = **it;
        if (k.trusted)
            return *it;
        // Recently written: the same stamp may hide another content. The bytes tell.
        const qint64 start = nowNs();
        QByteArray bytes;
        if (readBytes(path, bytes, problem) && bytes == k.bytes && stampOf(path) == stamp) {
            if (trustworthy(stamp, start))
                k.trusted = true;
            return *it;
        }
    }
    // Read again; a file that changes while it is read is read again.
    QByteArray bytes;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qint64 start = nowNs();
        if (!readBytes(path, bytes, problem)) {
            kept().remove(path);
            unusable = state(FileState::Unreadable, problem);
            return nullptr;
        }
        const Stamp after = stampOf(path);
        if (after == stamp) {
            auto k = std::make_shared<Kept>();
            k->stamp = stamp;
            k->bytes = bytes;
            k->trusted = trustworthy(stamp, start);
            keep(path, k);
            return k;
        }
        stamp = after;
        if (!stamp.exists || !stamp.file)
            break;
    }
    kept().remove(path);
    auto once = std::make_shared<Kept>();   // this reading only
    once->bytes = bytes;
    return once;
}

// What the kept content no longer needs once it is both read whole and outlined: its bytes
// (still compared while the stamp is not trusted).
void dropBytes(Kept &k)
{
    if (k.trusted && k.parsed && k.outline)
        k.bytes.clear();
}

} // namespace

std::shared_ptr<const Parsed> ReadSettingsFile(const QString &path)
{
    QMutexLocker locker(&mutex());
    std::shared_ptr<const Parsed> unusable;
    const std::shared_ptr<Kept> k = current(path, unusable);
    if (!k)
        return unusable;
    if (!k->parsed)
        k->parsed = std::make_shared<const Parsed>(k->outline && k->outline->state == FileState::Ok ? parseText(k->outline->text)
                                                                                                  : parse(k->bytes));
    dropBytes(*k);
    return k->parsed;
}

std::shared_ptr<const Parsed> ReadSettingsSection(const QString &path, const QString &section)
{
    QMutexLocker locker(&mutex());
    std::shared_ptr<const Parsed> unusable;
    const std::shared_ptr<Kept> k = current(path, unusable);
    if (!k)
        return unusable;
    const QString name = section.toCaseFolded();
    if (const auto it = k->sections.constFind(name); it != k->sections.cend())
        return *it;
    if (!k->outline)
        k->outline = std::make_shared<const Outline>(outline(k->bytes));
    dropBytes(*k);
    auto part = std::make_shared<const Parsed>(parseSection(*k->outline, section));
    k->sections.insert(name, part);
    return part;
}

void SetTimeGranularityForTests(qint64 nanoseconds) { granularity = nanoseconds; }

void RememberWritten(const QString &path, const QByteArray &bytes, const Settings &settings)
{
    QMutexLocker locker(&mutex());
    const Stamp stamp = stampOf(path);
    if (!stamp.exists || !stamp.file) {
        kept().remove(path);
        return;
    }
    auto parsed = std::make_shared<Parsed>();
    parsed->state = FileState::Ok;
    parsed->settings = settings;
    // Never trusted at once: another program may have replaced the file since this one wrote it.
    auto k = std::make_shared<Kept>();
    k->stamp = stamp;
    k->bytes = bytes;
    k->parsed = parsed;
    keep(path, k);
}

} // namespace vb::ini

// dBASE tables through shapelib: its header and records; the values are read and written here.
#include "platform/dao/dbffolder.h"
#include "platform/dao/daoimpl.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <shapefil.h>
#include "platform/vb/files.h"
#include "platform/vb/vbfunc.h"
#include <cerrno>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace dao {
using detail::raise;

namespace {

constexpr int kHeader = 32;

[[noreturn]] void dbfDamaged(const QString &path, const QString &what)
{
    raise(err::Damaged, QStringLiteral("The dBASE table '%1' is damaged: %2.").arg(path, what));
}

unsigned le16(const QByteArray &b, int at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8);
}

quint32 le32(const QByteArray &b, int at) { return le16(b, at) | (static_cast<quint32>(le16(b, at + 2)) << 16); }

// What the header of a table file says, checked against the file.
struct DbfHeader {
    qint64 size = 0;
    unsigned headerLen = 0, recordLen = 0;
    quint32 records = 0;
};

// The checks that keep shapelib to files whose header holds together: it trusts the header's
// lengths and counts. A file too large to read, or counting more records than shapelib can
// number, is refused before its records are touched.
DbfHeader checkHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. %2").arg(path, f.errorString()));
    DbfHeader h;
    h.size = f.size();
    if (h.size == 0)
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a dBASE table: the file is empty.").arg(path));
    const QByteArray head = f.read(kHeader);
    const unsigned char version = head.isEmpty() ? 0 : static_cast<unsigned char>(head[0]);
    // dBASE III to 5 and FoxPro: the low bits name the version, 3 or 4 (5 writes 3).
    if (head.size() < kHeader || ((version & 0x07) != 3 && (version & 0x07) != 4 && version != 0x30 && version != 0xF5))
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a dBASE table.").arg(path));
    h.headerLen = le16(head, 8);
    h.recordLen = le16(head, 10);
    h.records = le32(head, 4);
    if (h.headerLen < kHeader + 1 || h.headerLen > h.size || h.recordLen < 1)
        dbfDamaged(path, QStringLiteral("its header gives impossible lengths"));
    if (h.records > quint32(INT32_MAX))
        dbfDamaged(path, QStringLiteral("its header counts %1 records, more than a table can hold").arg(h.records));
    if (h.size > kDbfLargestFile)
        raise(err::ResourceExceeded, QStringLiteral("The dBASE table '%1' is too large to read: %2 MB, the largest read is %3 MB.")
                                          .arg(path)
                                          .arg(h.size >> 20)
                                          .arg(kDbfLargestFile >> 20));
    // The field descriptors, up to their end mark.
    const QByteArray fields = f.read(h.headerLen - kHeader);
    int count = 0;
    unsigned width = 1;   // the deletion mark
    for (int at = 0; at < fields.size() && fields[at] != '\r'; at += kHeader, ++count) {
        if (at + kHeader > fields.size())
            dbfDamaged(path, QStringLiteral("a field descriptor is cut short"));
        const auto type = static_cast<unsigned char>(fields[at + 11]);
        unsigned w = static_cast<unsigned char>(fields[at + 16]);
        if (type == 'C')
            w += static_cast<unsigned>(static_cast<unsigned char>(fields[at + 17])) << 8;
        width += w;
    }
    if (count == 0)
        dbfDamaged(path, QStringLiteral("it defines no field"));
    if (width != h.recordLen)
        dbfDamaged(path, QStringLiteral("its fields' widths (%1) do not make its record length (%2)").arg(width).arg(h.recordLen));
    if (static_cast<qint64>(h.headerLen) + static_cast<qint64>(h.records) * h.recordLen > h.size)
        dbfDamaged(path, QStringLiteral("it holds fewer records than its header counts (%1)").arg(h.records));
    return h;
}

vb::CodePage pageOf(int languageDriver, vb::CodePage unmarked)
{
    switch (languageDriver) {
    case 0x64: return vb::CodePage::Cp852;
    case 0xC8: return vb::CodePage::Windows1250;
    case 0x03:
    case 0x57: return vb::CodePage::Windows1252;
    default: return unmarked;
    }
}

int languageDriverOf(vb::CodePage page)
{
    switch (page) {
    case vb::CodePage::Cp852: return 0x64;
    case vb::CodePage::Windows1250: return 0xC8;
    case vb::CodePage::Windows1252: return 0x57;
    case vb::CodePage::Mazovia: return 0;   // no mark exists for it: the folder's page applies
    }
    return 0;
}

struct Handle {
    DBFHandle h = nullptr;
    ~Handle()
    {
        if (h)
            DBFClose(h);
    }
};

// A disk that has no room for what is written: full, the user's quota spent, or the file at the
// largest size the disk (or the process) allows it.
bool noRoom(int cause)
{
    return cause == ENOSPC || cause == EFBIG
#ifdef EDQUOT
           || cause == EDQUOT
#endif
        ;
}

// A write that failed (`cause`: the system's error number of the failing call), naming the file:
// 3026 when the disk has no room, 3043 with the system's words for anything else.
[[noreturn]] void writeFailed(const QString &what, const QString &path, int cause)
{
    if (noRoom(cause))
        raise(err::DiskFull, QStringLiteral("%1 '%2': not enough space on disk.").arg(what, path));
    raise(err::DiskIO, QStringLiteral("%1 '%2': %3.").arg(what, path, qt_error_string(cause)));
}

// shapelib leaves the failures of its writes unreported (a full disk leaves an empty or cut
// table): its file calls go through these hooks, which keep the system's error number of the
// first one that fails while a WriteWatch lives.
thread_local int t_firstWriteFailure = 0;

const SAHooks &stdioHooks()
{
    static const SAHooks hooks = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        return h;
    }();
    return hooks;
}

void noteWriteFailure(int cause)
{
    if (t_firstWriteFailure == 0)
        t_firstWriteFailure = cause != 0 ? cause : ENOSPC;   // a write the disk took part of
}

SAOffset watchedWrite(void *p, SAOffset size, SAOffset nmemb, SAFile file)
{
    errno = 0;
    const SAOffset done = stdioHooks().FWrite(p, size, nmemb, file);
    if (done != nmemb)
        noteWriteFailure(errno);
    return done;
}

int watchedFlush(SAFile file)
{
    errno = 0;
    const int rc = stdioHooks().FFlush(file);
    if (rc != 0)
        noteWriteFailure(errno);
    return rc;
}

int watchedClose(SAFile file)
{
    errno = 0;
    const int rc = stdioHooks().FClose(file);   // writes what stdio still holds
    if (rc != 0)
        noteWriteFailure(errno);
    return rc;
}

class WriteWatch {
public:
    WriteWatch() { t_firstWriteFailure = 0; }
    ~WriteWatch() { t_firstWriteFailure = 0; }
    WriteWatch(const WriteWatch &) = delete;
    WriteWatch &operator=(const WriteWatch &) = delete;
    SAHooks *hooks()
    {
        hooks_ = stdioHooks();
        hooks_.FWrite = watchedWrite;
        hooks_.FFlush = watchedFlush;
        hooks_.FClose = watchedClose;
        return &hooks_;
    }
    // The system's error number of the first write that failed; 0 when none did.
    int failure() const { return t_firstWriteFailure; }

private:
    SAHooks hooks_{};
};

vb::Variant numberOf(const QString &text, int decimals)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('*')))
        return vb::Null;   // blank, or the stars of a number too wide for its field
    if (decimals == 0) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (ok && v >= INT32_MIN && v <= INT32_MAX)
            return static_cast<int>(v);
    }
    if (decimals <= 4) {
        vb::Currency c;
        if (vb::Currency::parse(t, c) && !t.contains(QLatin1Char(',')))
            return c;
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? vb::Variant(d) : vb::Variant(vb::Null);
}

vb::Variant dateOf(const QByteArray &raw)
{
    const QByteArray t = raw.trimmed();
    if (t.size() != 8)
        return vb::Null;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int y = t.left(4).toInt(&ok1), m = t.mid(4, 2).toInt(&ok2), d = t.mid(6, 2).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || !QDate::isValid(y, m, d) || y < 100)
        return vb::Null;
    return vb::Date::fromYMD(y, m, d);
}

QString findTable(const QString &folder, const QString &table)
{
    QString name = table.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name += QLatin1String(".DBF");
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// A value as the field's text, or an empty result when it does not fit.
std::optional<QByteArray> fieldText(const vb::Variant &v, char type, int width, int decimals, vb::CodePage page)
{
    if (v.isNull() || v.isEmpty())
        return QByteArray(width, ' ');
    QByteArray t;
    switch (type) {
    case 'C':
        t = vb::encodeText(v.toString(), page);
        if (t.size() > width)
            return std::nullopt;
        return t.leftJustified(width, ' ');
    case 'D': {
        const QDate d = v.toDate().toQDate();
        if (!d.isValid())
            return std::nullopt;
        return QByteArray::number(d.year()).rightJustified(4, '0') + QByteArray::number(d.month()).rightJustified(2, '0')
             + QByteArray::number(d.day()).rightJustified(2, '0');
    }
    case 'L': return QByteArray(v.toBool() ? "T" : "F");
    default: break;
    }
    if (decimals > 0 && decimals <= 4) {
        const vb::Currency c = v.toCurrency();
        const std::int64_t raw = c.raw();
        const bool neg = raw < 0;
        const std::uint64_t mag = neg ? (~static_cast<std::uint64_t>(raw) + 1) : static_cast<std::uint64_t>(raw);
        std::uint64_t frac = mag % vb::Currency::Scale;
        for (int i = decimals; i < 4; ++i)
            frac /= 10;   // a field of fewer decimals takes the amount only when it has no more
        t = (neg ? "-" : "") + QByteArray::number(static_cast<qulonglong>(mag / vb::Currency::Scale)) + '.'
          + QByteArray::number(static_cast<qulonglong>(frac)).rightJustified(decimals, '0');
        std::uint64_t back = frac;
        for (int i = decimals; i < 4; ++i)
            back *= 10;
        if (back != mag % vb::Currency::Scale)
            return std::nullopt;
    } else if (decimals == 0) {
        t = QByteArray::number(static_cast<qlonglong>(v.toLong()));
    } else {
        t = QByteArray::number(v.toDouble(), 'f', decimals);
    }
    if (t.size() > width)
        return std::nullopt;
    return t.rightJustified(width, ' ');
}

} // namespace

namespace {

// The rows of a table file, one at a time; `columns` learns the columns and the number of
// records the header counts before any row is read.
void forEachRow(const QString &path, vb::CodePage unmarked,
                const std::function<void(const std::vector<SourceColumn> &, qint64 records)> &columns,
                const std::function<bool(const std::vector<vb::Variant> &)> &onRow, qint64 from = 0)
{
    const DbfHeader header = checkHeader(path);
    Handle dbf;
    const QByteArray native = QFile::encodeName(path);
    dbf.h = DBFOpen(native.constData(), "rb");
    if (!dbf.h)
        dbfDamaged(path, QStringLiteral("its header cannot be read"));
    const vb::CodePage page = pageOf(dbf.h->iLanguageDriver, unmarked);
    std::vector<SourceColumn> out;
    struct Col {
        int index;
        char type;
        int decimals;
    };
    std::vector<Col> cols;
    for (int i = 0; i < DBFGetFieldCount(dbf.h); ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf.h, i, name, &width, &decimals);
        const char type = DBFGetNativeFieldType(dbf.h, i);
        if (dbf.h->panFieldOffset[i] + width > dbf.h->nRecordLength)
            dbfDamaged(path, QStringLiteral("the field '%1' lies outside the record").arg(QString::fromLatin1(name)));
        SourceColumn c{vb::decodeText(QByteArray(name), page).trimmed(), dbText, 0};
        switch (type) {
        case 'C': c.size = std::min(width, 255); break;
        case 'N':
        case 'F': c.type = decimals == 0 ? (width <= 11 ? dbLong : dbDouble) : (decimals <= 4 ? dbCurrency : dbDouble); break;
        case 'D': c.type = dbDate; break;
        case 'L': c.type = dbBoolean; break;
        default: continue;   // memo, binary and pictures: not carried over
        }
        out.push_back(c);
        cols.push_back(Col{i, type, decimals});
    }
    columns(out, header.records);
    struct Place {
        int offset, size;
    };
    std::vector<Place> places;
    for (const Col &c : cols)
        places.push_back({dbf.h->panFieldOffset[c.index], dbf.h->panFieldSize[c.index]});
    const int recordLen = dbf.h->nRecordLength;
    if (recordLen != int(header.recordLen))
        dbfDamaged(path, QStringLiteral("its record length cannot be read"));
    // The records are read a block at a time, and one row's values made again for each: the
    // table is never held whole here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. %2").arg(path, file.errorString()));
    const qint64 first = std::clamp<qint64>(from, 0, header.records);
    if (!file.seek(qint64(header.headerLen) + first * recordLen))
        dbfDamaged(path, QStringLiteral("its record %1 cannot be read").arg(first + 1));
    const qint64 perBlock = std::max<qint64>(1, (qint64(1) << 16) / recordLen);
    QByteArray block;
    std::vector<vb::Variant> row(cols.size());
    // One record's values into `row`.
    const auto convert = [&](const char *tuple) {
        for (std::size_t k = 0; k < cols.size(); ++k) {
            const Col &c = cols[k];
            const QByteArray raw = QByteArray::fromRawData(tuple + places[k].offset, places[k].size);
            qsizetype used = raw.size();
            while (used > 0 && (raw[used - 1] == ' ' || raw[used - 1] == '\0'))
                --used;
            switch (c.type) {
            case 'C': row[k] = used == 0 ? vb::Variant(QString()) : vb::Variant(vb::decodeText(QByteArray(raw.constData(), used), page)); break;
            case 'D': row[k] = used == 0 ? vb::Variant(vb::Null) : dateOf(raw); break;
            case 'L': {
                const char ch = raw.isEmpty() ? ' ' : raw[0];
                if (QByteArrayView("TtYy").contains(ch))
                    row[k] = true;
                else if (QByteArrayView("FfNn").contains(ch))
                    row[k] = false;
                else
                    row[k] = vb::Null;
                break;
            }
            default: {
                if (used == 0) {
                    row[k] = vb::Null;   // a blank number
                    break;
                }
                vb::Variant v = numberOf(QString::fromLatin1(raw), c.decimals);
                // A column of Double holds Doubles only.
                if (c.decimals == 0 && v.type() == vb::VarType::Long && places[k].size > 11)
                    v = static_cast<double>(v.toLong());
                row[k] = std::move(v);
                break;
            }
            }
        }
    };
    for (qint64 r = first; r < header.records;) {
        const qint64 n = std::min(perBlock, qint64(header.records) - r);
        block = file.read(n * recordLen);
        if (block.size() != n * recordLen)
            dbfDamaged(path, QStringLiteral("its record %1 cannot be read").arg(r + block.size() / recordLen + 1));
        for (qint64 i = 0; i < n; ++i, ++r) {
            const char *tuple = block.constData() + i * recordLen;
            if (tuple[0] == '*')
                continue;   // deleted
            convert(tuple);
            if (!onRow(row))
                return;
        }
    }
}

// The table this program holds locked, by path, with the number of locks taken on it here.
QHash<QString, int> &heldDbfLocks()
{
    static QHash<QString, int> held;
    return held;
}

QString dbfLockKey(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// Writes what the file holds to the disk; 0, or the system's error number when it could not.
int syncDbf(int fd)
{
#ifdef Q_OS_UNIX
    return ::fsync(fd) == 0 ? 0 : errno;
#else
    Q_UNUSED(fd);
    return 0;
#endif
}

int syncDbfFile(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int cause = syncDbf(fd);
    ::close(fd);
    return cause;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

// Writes all of `bytes` at `at`: 0, or the system's error number of the call that failed (a
// write the disk took only part of, without one, as a full disk).
int writeAt(QFile &f, qint64 at, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(f.handle(), bytes.constData() + done, size_t(bytes.size() - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
#else
    errno = 0;
    if (!f.seek(at))
        return errno != 0 ? errno : EIO;
    if (f.write(bytes) != bytes.size())
        return errno != 0 ? errno : ENOSPC;
    return 0;
#endif
}

} // namespace

void forEachDbfRow(const QString &path, vb::CodePage unmarked, const std::function<void(const std::vector<SourceColumn> &)> &columns,
                   const std::function<bool(const std::vector<vb::Variant> &)> &row)
{
    forEachRow(path, unmarked, [&](const std::vector<SourceColumn> &c, qint64) { columns(c); }, row);
}

SourceTable readDbfFile(const QString &path, vb::CodePage unmarked)
{
    SourceTable out;
    out.name = QFileInfo(path).fileName();
    forEachRow(
        path, unmarked,
        [&](const std::vector<SourceColumn> &columns, qint64 records) {
            // What the rows would take as values, refused before they are read.
            const qint64 bytes = records * qint64(sizeof(std::vector<vb::Variant>) + columns.size() * sizeof(vb::Variant));
            if (bytes > kDbfLargestInMemory)
                raise(err::ResourceExceeded, QStringLiteral("The dBASE table '%1' is too large to be read whole (%2 records).")
                                                  .arg(path)
                                                  .arg(records));
            out.columns = columns;
            out.rows.reserve(std::size_t(records));
        },
        [&](const std::vector<vb::Variant> &row) {
            out.rows.push_back(row);
            return true;
        });
    return out;
}

DbfFolder::DbfFolder(const QString &folder, vb::CodePage unmarked) : folder_(folder), unmarked_(unmarked)
{
    if (!QFileInfo(folder).isDir())
        raise(err::CantFindFile, QStringLiteral("Could not find the folder '%1'.").arg(folder));
}

QString DbfFolder::TablePath(const QString &table) const { return findTable(folder_, table); }

namespace {

QString existingTable(const DbfFolder &folder, const QString &table)
{
    const QString path = folder.TablePath(table);
    if (path.isEmpty())
        raise(err::TableNotFound, QStringLiteral("The folder '%1' holds no dBASE table '%2'.")
                                      .arg(QDir::toNativeSeparators(folder.Folder()), table));
    return path;
}

} // namespace

SourceTable DbfFolder::Read(const QString &table) const { return readDbfFile(existingTable(*this, table), unmarked_); }

void DbfFolder::ForEach(const QString &table, const std::function<void(const std::vector<SourceColumn> &)> &columns,
                        const std::function<bool(const std::vector<vb::Variant> &)> &row) const
{
    forEachDbfRow(existingTable(*this, table), unmarked_, columns, row);
}

qint64 DbfFolder::ForEachFrom(const QString &table, qint64 from, const std::function<void(const std::vector<SourceColumn> &)> &columns,
                              const std::function<bool(const std::vector<vb::Variant> &)> &row) const
{
    qint64 records = 0;
    forEachRow(
        existingTable(*this, table), unmarked_,
        [&](const std::vector<SourceColumn> &c, qint64 n) {
            records = n;
            columns(c);
        },
        row, from);
    return records;
}

void DbfFolder::Create(const QString &table, const std::vector<SourceColumn> &columns, vb::CodePage page) const
{
    if (Contains(table))
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(table));
    QString name = table.trimmed();
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name += QLatin1String(".DBF");
    const QString path = QDir(folder_).filePath(name);
    // Made beside and moved in place whole: a failure leaves no table with half its fields. The
    // part is this program's own, so that two programs making the table at once do not write into
    // one file; the first to move its part in names the table. (shapelib writes a small ".dbf".)
    const QString part = QDir(folder_).filePath(QStringLiteral("~part%1~").arg(qint64(::getpid())) +
                                                QFileInfo(name).completeBaseName() + QStringLiteral(".dbf"));
    QFile::remove(part);
    WriteWatch watch;
    {
        Handle dbf;
        const QByteArray native = QFile::encodeName(part);
        const QByteArray ldid = "LDID/" + QByteArray::number(languageDriverOf(page));
        dbf.h = DBFCreateLL(native.constData(), ldid.constData(), watch.hooks());
        if (!dbf.h)
            raise(err::CantOpenFile, QStringLiteral("Cannot create the file '%1'.").arg(path));
        for (const SourceColumn &c : columns) {
            const QByteArray fname = vb::encodeText(c.name, page);
            if (fname.size() > 10) {
                dbf.h = (DBFClose(dbf.h), nullptr);
                QFile::remove(part);
                raise(err::FieldTooSmall, QStringLiteral("The field name '%1' is longer than a dBASE field name.").arg(c.name));
            }
            int rc = -1;
            switch (c.type) {
            case dbText: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'C', c.size > 0 ? std::min(c.size, 254) : 50, 0); break;
            case dbDate: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'D', 8, 0); break;
            case dbBoolean: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'L', 1, 0); break;
            case dbCurrency: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'N', 20, 4); break;
            case dbDouble:
            case dbSingle: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'N', 20, 6); break;
            case dbLong: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'N', 11, 0); break;
            case dbInteger:
            case dbByte: rc = DBFAddNativeFieldType(dbf.h, fname.constData(), 'N', 6, 0); break;
            default: break;
            }
            if (rc < 0) {
                dbf.h = (DBFClose(dbf.h), nullptr);
                QFile::remove(part);
                raise(err::InvalidOperation, QStringLiteral("The field '%1' cannot be made in a dBASE table.").arg(c.name));
            }
        }
    }
    // shapelib writes the header as it closes: the table takes its name only once every write
    // of it went through and it reads back whole from the disk.
    const QString what = QStringLiteral("Could not write the dBASE table");
    int cause = watch.failure();
    if (cause == 0)
        cause = syncDbfFile(part);
    if (cause != 0) {
        QFile::remove(part);
        writeFailed(what, path, cause);
    }
    try {
        checkHeader(part);
    } catch (const vb::VbError &) {
        QFile::remove(part);
        raise(err::DiskIO, QStringLiteral("%1 '%2': the file does not read back whole.").arg(what, path));
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        raise(err::CantOpenFile, QStringLiteral("Cannot create the file '%1'.").arg(path));
    }
    vb::SyncFolderOf(path);
}

void DbfFolder::Append(const QString &table, const std::vector<std::vector<vb::Variant>> &rows) const
{
    const QString path = existingTable(*this, table);
    const DbfTableLock lock(*this, table);
    const DbfHeader header = checkHeader(path);
    // The records are made whole first, so that a value that does not fit writes nothing.
    QByteArray add;
    vb::CodePage page = unmarked_;
    {
        Handle dbf;
        const QByteArray native = QFile::encodeName(path);
        dbf.h = DBFOpen(native.constData(), "rb");
        if (!dbf.h)
            dbfDamaged(path, QStringLiteral("its header cannot be read"));
        page = pageOf(dbf.h->iLanguageDriver, unmarked_);
        const int n = DBFGetFieldCount(dbf.h);
        for (const auto &row : rows) {
            if (static_cast<int>(row.size()) != n)
                raise(err::InvalidOperation, QStringLiteral("A record of '%1' needs %2 values.").arg(path).arg(n));
            QByteArray tuple(1, ' ');
            for (int i = 0; i < n; ++i) {
                char name[XBASE_FLDNAME_LEN_READ + 1] = {};
                int width = 0, decimals = 0;
                DBFGetFieldInfo(dbf.h, i, name, &width, &decimals);
                const auto text = fieldText(row[static_cast<size_t>(i)], DBFGetNativeFieldType(dbf.h, i), width, decimals, page);
                if (!text || text->size() != width)
                    raise(err::FieldTooSmall, QStringLiteral("The value %1 does not fit the field '%2' of '%3'.")
                                                  .arg(row[static_cast<size_t>(i)].toString(), QString::fromLatin1(name), path));
                tuple += *text;
            }
            if (tuple.size() != qsizetype(header.recordLen))
                dbfDamaged(path, QStringLiteral("its fields do not make its record length"));
            add += tuple;
        }
    }
    if (rows.empty())
        return;
    add += '\x1a';   // the end mark

    // The records go past the last one counted and onto the disk first; only then does the
    // header count them. A failure on the way leaves the header's count, and so the table, as
    // it was: what the records covered of the file (its end mark) is put back. The failure is
    // told by the call that failed, not by the putting back.
    const QString what = QStringLiteral("The records could not be written into");
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1' for writing. %2").arg(path, f.errorString()));
    const qint64 end = qint64(header.headerLen) + qint64(header.records) * header.recordLen;
    QByteArray covered;
    if (f.seek(end))
        covered = f.read(std::min<qint64>(add.size(), header.size - end));
    int cause = writeAt(f, end, add);
    if (cause == 0)
        cause = syncDbf(f.handle());
    if (cause != 0) {
        writeAt(f, end, covered);
        f.resize(header.size);
        writeFailed(what, path, cause);
    }
    const QDate today = vb::Today().toQDate();
    const quint32 count = header.records + quint32(rows.size());
    QByteArray stamp(7, '\0');
    stamp[0] = char(std::clamp(today.year() - 1900, 0, 255));
    stamp[1] = char(today.month());
    stamp[2] = char(today.day());
    for (int i = 0; i < 4; ++i)
        stamp[3 + i] = char((count >> (8 * i)) & 0xFF);
    cause = writeAt(f, 1, stamp);
    if (cause == 0)
        cause = syncDbf(f.handle());
    if (cause != 0)
        writeFailed(what, path, cause);
}

DbfTableLock::DbfTableLock(const DbfFolder &folder, const QString &table, int waitMs)
{
    const QString key = dbfLockKey(existingTable(folder, table));
    int &taken = heldDbfLocks()[key];
    if (taken++ > 0) {
        path_ = key;   // held by this program already
        return;
    }
#ifdef Q_OS_UNIX
    fd_ = ::open(QFile::encodeName(key).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        heldDbfLocks().remove(key);
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'.").arg(key));
    }
    QDeadlineTimer deadline(waitMs);
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            ::close(fd_);
            fd_ = -1;
            heldDbfLocks().remove(key);
            raise(err::FileLocked, QStringLiteral("The dBASE table '%1' is in use by another program.").arg(key));
        }
        QThread::msleep(20);
    }
#else
    // Elsewhere the lock is this program's own: another program is not kept out.
    Q_UNUSED(waitMs);
#endif
    path_ = key;
}

DbfTableLock::~DbfTableLock()
{
    if (path_.isEmpty())
        return;
    const auto it = heldDbfLocks().find(path_);
    if (it != heldDbfLocks().end() && --*it > 0)
        return;
    heldDbfLocks().remove(path_);
#ifdef Q_OS_UNIX
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
#endif
}

} // namespace dao

// dBASE tables through shapelib: its header and records; the values are read and written here.
#include "platform/dao/dbffolder.h"
#include "platform/dao/daoimpl.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <shapefil.h>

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

// The checks that keep shapelib to files whose header holds together: it trusts the header's
// lengths and counts.
void checkHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. %2").arg(path, f.errorString()));
    const qint64 size = f.size();
    if (size == 0)
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a dBASE table: the file is empty.").arg(path));
    const QByteArray head = f.read(kHeader);
    const unsigned char version = head.isEmpty() ? 0 : static_cast<unsigned char>(head[0]);
    // dBASE III to 5 and FoxPro: the low bits name the version, 3 or 4 (5 writes 3).
    if (head.size() < kHeader || ((version & 0x07) != 3 && (version & 0x07) != 4 && version != 0x30 && version != 0xF5))
        raise(err::NotADatabase, QStringLiteral("The file '%1' is not a dBASE table.").arg(path));
    const unsigned headerLen = le16(head, 8);
    const unsigned recordLen = le16(head, 10);
    const quint32 records = le32(head, 4);
    if (headerLen < kHeader + 1 || headerLen > size || recordLen < 1)
        dbfDamaged(path, QStringLiteral("its header gives impossible lengths"));
    // The field descriptors, up to their end mark.
    const QByteArray fields = f.read(headerLen - kHeader);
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
    if (width != recordLen)
        dbfDamaged(path, QStringLiteral("its fields' widths (%1) do not make its record length (%2)").arg(width).arg(recordLen));
    if (static_cast<qint64>(headerLen) + static_cast<qint64>(records) * recordLen > size)
        dbfDamaged(path, QStringLiteral("it holds fewer records than its header counts (%1)").arg(records));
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

SourceTable readDbfFile(const QString &path, vb::CodePage unmarked)
{
    checkHeader(path);
    Handle dbf;
    const QByteArray native = QFile::encodeName(path);
    dbf.h = DBFOpen(native.constData(), "rb");
    if (!dbf.h)
        dbfDamaged(path, QStringLiteral("its header cannot be read"));
    const vb::CodePage page = pageOf(dbf.h->iLanguageDriver, unmarked);
    SourceTable out;
    out.name = QFileInfo(path).fileName();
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
        out.columns.push_back(c);
        cols.push_back(Col{i, type, decimals});
    }
    for (int r = 0; r < DBFGetRecordCount(dbf.h); ++r) {
        const char *tuple = DBFReadTuple(dbf.h, r);
        if (!tuple)
            dbfDamaged(path, QStringLiteral("its record %1 cannot be read").arg(r + 1));
        if (tuple[0] == '*')
            continue;   // deleted
        std::vector<vb::Variant> row;
        row.reserve(cols.size());
        for (const Col &c : cols) {
            const QByteArray raw(tuple + dbf.h->panFieldOffset[c.index], dbf.h->panFieldSize[c.index]);
            switch (c.type) {
            case 'C': {
                qsizetype n = raw.size();
                while (n > 0 && (raw[n - 1] == ' ' || raw[n - 1] == '\0'))
                    --n;
                row.emplace_back(vb::decodeText(raw.left(n), page));
                break;
            }
            case 'D': row.push_back(dateOf(raw)); break;
            case 'L': {
                const char ch = raw.isEmpty() ? ' ' : raw[0];
                if (QByteArrayView("TtYy").contains(ch))
                    row.emplace_back(true);
                else if (QByteArrayView("FfNn").contains(ch))
                    row.emplace_back(false);
                else
                    row.emplace_back(vb::Null);
                break;
            }
            default: {
                vb::Variant v = numberOf(QString::fromLatin1(raw), c.decimals);
                // A column of Double holds Doubles only.
                if (c.decimals == 0 && v.type() == vb::VarType::Long && dbf.h->panFieldSize[c.index] > 11)
                    v = static_cast<double>(v.toLong());
                row.push_back(std::move(v));
                break;
            }
            }
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

DbfFolder::DbfFolder(const QString &folder, vb::CodePage unmarked) : folder_(folder), unmarked_(unmarked)
{
    if (!QFileInfo(folder).isDir())
        raise(err::CantFindFile, QStringLiteral("Could not find the folder '%1'.").arg(folder));
}

QString DbfFolder::TablePath(const QString &table) const { return findTable(folder_, table); }

SourceTable DbfFolder::Read(const QString &table) const
{
    const QString path = TablePath(table);
    if (path.isEmpty())
        raise(err::TableNotFound,
              QStringLiteral("The folder '%1' holds no dBASE table '%2'.").arg(QDir::toNativeSeparators(folder_), table));
    return readDbfFile(path, unmarked_);
}

void DbfFolder::Create(const QString &table, const std::vector<SourceColumn> &columns, vb::CodePage page) const
{
    if (Contains(table))
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(table));
    QString name = table.trimmed();
    if (!name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        name += QLatin1String(".DBF");
    const QString path = QDir(folder_).filePath(name);
    // Made beside and moved in place whole: a failure leaves no table with half its fields.
    // (shapelib names its file with a small ".dbf".)
    const QString part = QDir(folder_).filePath(QStringLiteral("~part~") + QFileInfo(name).completeBaseName() + QStringLiteral(".dbf"));
    QFile::remove(part);
    {
        Handle dbf;
        const QByteArray native = QFile::encodeName(part);
        const QByteArray ldid = "LDID/" + QByteArray::number(languageDriverOf(page));
        dbf.h = DBFCreateEx(native.constData(), ldid.constData());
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
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        raise(err::CantOpenFile, QStringLiteral("Cannot create the file '%1'.").arg(path));
    }
}

void DbfFolder::Append(const QString &table, const std::vector<std::vector<vb::Variant>> &rows) const
{
    const QString path = TablePath(table);
    if (path.isEmpty())
        raise(err::TableNotFound,
              QStringLiteral("The folder '%1' holds no dBASE table '%2'.").arg(QDir::toNativeSeparators(folder_), table));
    checkHeader(path);
    // The records are made whole first, so that a value that does not fit writes nothing.
    std::vector<QByteArray> tuples;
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
            tuples.push_back(tuple);
        }
    }
    Handle dbf;
    const QByteArray native = QFile::encodeName(path);
    dbf.h = DBFOpen(native.constData(), "rb+");
    if (!dbf.h)
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1' for writing.").arg(path));
    const int first = DBFGetRecordCount(dbf.h);
    for (size_t i = 0; i < tuples.size(); ++i)
        if (!DBFWriteTuple(dbf.h, first + static_cast<int>(i), tuples[i].data()))
            raise(err::DiskFull, QStringLiteral("The records could not be written into '%1'.").arg(path));
    DBFClose(dbf.h);
    dbf.h = nullptr;
    // shapelib reports no failure of its closing writes: read the count back.
    checkHeader(path);
}

} // namespace dao

// Reading Jet files through mdbtools.
#include "platform/dao/jetfile.h"
#include "platform/dao/daoimpl.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <mdbtools.h>

namespace dao {
using detail::raise;

namespace {

// Jet 3 files are made of 2048-byte pages, Jet 4 and later ones of 4096; checkJetBytes() picks one
// of the two by the header and measures the file's length against it.
constexpr qint64 kJet3Page = 2048;
constexpr qint64 kJet4Page = 4096;
// The bound text of one cell: a Memo longer than this (some 85 000 characters) is cut here.
constexpr size_t kBindSize = 256 * 1024;

[[noreturn]] void notJet(const QString &name, const QString &what)
{
    // Both texts go in through one arg() call, which fills the places in a single pass: a file
    // name that itself contains "%2" is shown as it is.
    raise(err::NotADatabase, QStringLiteral("The file '%1' is not a database this program can read: %2.").arg(name, what));
}

[[noreturn]] void jetDamaged(const QString &name, const QString &what)
{
    raise(err::Damaged, QStringLiteral("The database file '%1' is damaged: %2.").arg(name, what));
}

SourceKind kindOfBytes(const QByteArray &head)
{
    if (head.isEmpty())
        return SourceKind::Empty;
    // The literal's closing \0 belongs to the 16-byte signature and is compared too.
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return SourceKind::Sqlite;
    // The signature follows four leading bytes, so 4 + 15 = 19 bytes are the shortest head that
    // can hold it.
    if (head.size() >= 19 && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB"))
        return SourceKind::Jet;
    return SourceKind::Foreign;
}

// The checks that keep mdbtools away from files it would misread: the first page must be a
// Jet header and the file whole pages of its version.
void checkJetBytes(const QByteArray &head, qint64 size, const QString &name)
{
    // The rejecting cases need no break because notJet() never returns. kindOfBytes() does not
    // yield Missing; it is listed so that the switch covers the whole enum.
    switch (kindOfBytes(head)) {
    case SourceKind::Empty:
        notJet(name, QStringLiteral("the file is empty"));
    case SourceKind::Sqlite:
        notJet(name, QStringLiteral("it is a SQLite database, not a Jet file"));
    case SourceKind::Foreign:
    case SourceKind::Missing:
        notJet(name, QStringLiteral("it is not a Jet database file"));
    case SourceKind::Jet:
        break;
    }
    // The version byte at 0x14 is 0 for Jet 3. A length of 10240 is then five pages of 2048, but
    // under any other version it leaves 2048 bytes over after two pages of 4096 and is refused. A
    // file of a single page is refused as well.
    const qint64 page = static_cast<unsigned char>(head.at(0x14)) == 0 ? kJet3Page : kJet4Page;
    if (size < 2 * page || size % page != 0)
        jetDamaged(name, QStringLiteral("its length (%1 bytes) is not a whole number of %2-byte pages").arg(size).arg(page));
}

// Gives the DAO type a column is delivered as, with 0 telling ReadRows() to leave the column out.
// Decimal columns become Double and replication IDs become Text, so several Jet types can share
// one result and the caller must still look at col_type to tell them apart.
int daoTypeOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return dbBoolean;
    case MDB_BYTE: return dbByte;
    case MDB_INT: return dbInteger;
    case MDB_LONGINT: return dbLong;
    case MDB_MONEY: return dbCurrency;
    case MDB_FLOAT: return dbSingle;
    case MDB_DOUBLE: return dbDouble;
    case MDB_NUMERIC: return dbDouble;
    case MDB_DATETIME: return dbDate;
    case MDB_TEXT: return dbText;
    case MDB_REPID: return dbText;
    case MDB_MEMO: return dbMemo;
    default: return 0;   // binary data and pictures: not carried over
    }
}

template <class T> T readLE(const unsigned char *p)
{
    T v;
    // Copied rather than read through a cast pointer, since a value may start at any offset in the
    // page and need not be aligned for T.
    std::memcpy(&v, p, sizeof v);   // Jet and the machines we build for are little-endian
    return v;
}

} // namespace

SourceKind sourceKindOf(const QString &path)
{
    QFile f(path);
    // A folder, or a file that exists but cannot be opened, also counts as Missing; this function
    // reports by its result and raises nothing of its own.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return SourceKind::Missing;
    return kindOfBytes(f.read(32));
}

// Owns the mdbtools handle and, for a file in memory, the bytes it reads from. The destructor's
// body runs before the members go, so the handle is closed while the bytes still exist. It also
// runs when open() raises inside a JetFile constructor, because d_ is already built by then.
struct JetFile::Impl {
    QString name;
    QByteArray bytes;   // the file held in memory, when opened so
    MdbHandle *mdb = nullptr;
    ~Impl()
    {
        if (mdb)
            mdb_close(mdb);
    }

    void open(const QByteArray &head, qint64 size)
    {
        checkJetBytes(head, size, name);
        // Null, not merely empty, is what tells a file opened by path from one held in memory; the
        // second constructor keeps `bytes` non-null for this test.
        if (!bytes.isNull()) {
            mdb = mdb_open_buffer(bytes.data(), static_cast<size_t>(bytes.size()), MDB_NOFLAGS);
        } else {
            const QByteArray native = QFile::encodeName(QFileInfo(name).absoluteFilePath());
            mdb = mdb_open(native.constData(), MDB_NOFLAGS);
        }
        if (!mdb)
            jetDamaged(name, QStringLiteral("its header cannot be read"));
        // The code page has to be set before the catalog is read, as the table names are converted
        // to UTF-8 with it. The bind size must equal the size of the buffers that ReadRows()
        // allocates, or mdbtools could write past their end.
        useFileCodePage();
        mdb_set_bind_size(mdb, kBindSize);
        if (!mdb_read_catalog(mdb, MDB_TABLE))
            jetDamaged(name, QStringLiteral("its list of tables cannot be read"));
    }

    // Jet 3 keeps text in the code page its header names (1250 for Polish files); mdbtools
    // reads every Jet 3 file as 1252 unless told, which would turn "ł" into "³".
    void useFileCodePage()
    {
        const unsigned cp = mdb->f->code_page;
        if (mdb->f->jet_version != MDB_VER_JET3 || cp == 0 || cp == 1252)
            return;
        // Code page 1250 gives the iconv name "CP1250". Both directions are opened before the
        // handle's own converters are closed, so a failure leaves the handle complete for
        // mdb_close(); after the exchange the handle owns the new pair.
        const QByteArray charset = "CP" + QByteArray::number(cp);
        const iconv_t in = iconv_open("UTF-8", charset.constData());
        const iconv_t out = iconv_open(charset.constData(), "UTF-8");
        if (in == reinterpret_cast<iconv_t>(-1) || out == reinterpret_cast<iconv_t>(-1)) {
            if (in != reinterpret_cast<iconv_t>(-1))
                iconv_close(in);
            if (out != reinterpret_cast<iconv_t>(-1))
                iconv_close(out);
            jetDamaged(name, QStringLiteral("its header names code page %1, which this system cannot read").arg(cp));
        }
        mdb_iconv_close(mdb);
        mdb->iconv_in = in;
        mdb->iconv_out = out;
    }

    // Finds a user table whatever the case of its name, or gives nullptr. The entry belongs to the
    // handle's catalog and must not be freed by the caller.
    MdbCatalogEntry *table(const QString &tableName) const
    {
        for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type == MDB_TABLE && mdb_is_user_table(e)
                && QString::fromUtf8(e->object_name).compare(tableName, Qt::CaseInsensitive) == 0)
                return e;
        }
        return nullptr;
    }
};

JetFile::JetFile(const QString &path) : d_(std::make_unique<Impl>())
{
    d_->name = path;
    QFile f(path);
    if (!QFileInfo(path).exists())
        raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        raise(err::CantOpenFile, QStringLiteral("Cannot open the file '%1'. %2").arg(path, f.errorString()));
    // Only the first 4096 bytes are read here, enough for the header checks; mdbtools then opens
    // the file again by its path.
    d_->open(f.read(kJet4Page), f.size());
}

JetFile::JetFile(const QByteArray &bytes, const QString &name) : d_(std::make_unique<Impl>())
{
    d_->name = name;
    d_->bytes = bytes;
    // Gives this object storage of its own, so the address handed to mdbtools does not depend on
    // the caller's array.
    d_->bytes.detach();
    if (d_->bytes.isNull())
        d_->bytes = QByteArray("");
    d_->open(bytes.left(kJet4Page), bytes.size());
}

JetFile::~JetFile() = default;

int JetFile::JetVersion() const { return d_->mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4; }

QStringList JetFile::TableNames() const
{
    QStringList names;
    for (unsigned int i = 0; i < d_->mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(d_->mdb->catalog, i));
        // The same test as in Impl::table(), so a system table is neither listed here nor readable
        // by name.
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            names << QString::fromUtf8(e->object_name);
    }
    return names;
}

SourceTable JetFile::ReadTable(const QString &name) const
{
    SourceTable out;
    // `start` runs once and before the first row; its assignment replaces the whole of `out`, so
    // in any later place it would wipe the rows collected so far.
    ReadRows(name, [&out](const SourceTable &t) { out = t; },
             [&out](const std::vector<vb::Variant> &row) { out.rows.push_back(row); });
    return out;
}

void JetFile::ReadRows(const QString &name, const std::function<void(const SourceTable &)> &start,
                       const std::function<void(const std::vector<vb::Variant> &)> &rowDone) const
{
    // Values are decoded from the handle's one page buffer, so the callbacks must not start
    // another read on the same JetFile while this one runs.
    MdbCatalogEntry *entry = d_->table(name);
    if (!entry)
        raise(err::TableNotFound, QStringLiteral("The database file '%1' holds no table '%2'.").arg(d_->name, name));
    MdbTableDef *t = mdb_read_table(entry);
    if (!t)
        jetDamaged(d_->name, QStringLiteral("the definition of the table '%1' cannot be read").arg(name));
    // Frees the buffers and the definition on every way out, including an exception thrown by a
    // callback. Columns without a buffer hold nullptr, which g_free() accepts.
    struct Cleanup {
        MdbTableDef *t;
        std::vector<char *> bufs;
        ~Cleanup()
        {
            for (char *b : bufs)
                g_free(b);
            mdb_free_tabledef(t);
        }
    } cleanup{t, {}};
    // Jet tables have at most 255 columns: a larger count is a damaged definition, not a reason
    // to bind thousands of buffers.
    if (t->num_cols > 255 || !mdb_read_columns(t) || t->num_cols != t->columns->len)
        jetDamaged(d_->name, QStringLiteral("the columns of the table '%1' cannot be read").arg(name));

    SourceTable out;
    out.name = QString::fromUtf8(t->name);
    const bool jet3 = d_->mdb->f->jet_version == MDB_VER_JET3;
    std::vector<int> kept;   // column numbers (0-based) carried over
    // mdbtools keeps the addresses of these elements once a column is bound, so the vector gets
    // its full size now and must not grow afterwards.
    std::vector<int> lens(t->num_cols, 0);
    cleanup.bufs.assign(t->num_cols, nullptr);
    for (unsigned int i = 0; i < t->num_cols; ++i) {
        auto *c = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
        const int type = daoTypeOf(c->col_type);
        if (type == 0)
            continue;
        // Fixed-size values are read from the row itself; only texts need a buffer.
        if (type == dbText || type == dbMemo || c->col_type == MDB_NUMERIC) {
            cleanup.bufs[i] = static_cast<char *>(g_malloc0(kBindSize));
            // mdbtools counts columns from 1 when binding, while `kept` and the columns array
            // count from 0.
            mdb_bind_column(t, static_cast<int>(i) + 1, cleanup.bufs[i], &lens[i]);
        }
        SourceColumn col{QString::fromUtf8(c->name), type, 0};
        // A replication ID is written as 32 hex digits, 4 hyphens and 2 braces, 38 characters. Jet
        // 4 states a text's size in bytes, two to a character, so 100 means 50; Jet 3 has one byte
        // to a character.
        if (type == dbText)
            col.size = c->col_type == MDB_REPID ? 38 : (jet3 ? c->col_size : c->col_size / 2);
        if (col.size > 255)
            col.size = 255;
        out.columns.push_back(col);
        kept.push_back(static_cast<int>(i));
    }

    // Called even for a table without rows, so the receiver always learns the columns.
    start(out);
    mdb_rewind_table(t);
    const size_t pageSize = static_cast<size_t>(d_->mdb->fmt->pg_size);
    std::vector<vb::Variant> row;
    row.reserve(kept.size());
    while (mdb_fetch_row(t)) {
        row.clear();
        for (size_t k = 0; k < kept.size(); ++k) {
            // `k` counts the delivered columns and `i` those of the file: with a picture in the
            // second of three columns, `kept` is {0, 2} and the cell k = 1 comes from column 2.
            const int i = kept[k];
            auto *c = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i));
            const int type = out.columns[k].type;
            if (type == dbBoolean) {
                // A Jet Boolean is never Null: its value is a bit of the row's null mask, where a
                // set bit (read as "not null") is True.
                row.emplace_back(c->cur_value_len == 0 ? vb::Variant(true) : vb::Variant(false));
                continue;
            }
            // A Null cell is bound with no place in the row; an empty text has one.
            if (c->cur_value_start == 0 && c->cur_value_len == 0) {
                row.emplace_back(vb::Null);
                continue;
            }
            const size_t start = static_cast<size_t>(c->cur_value_start);
            const size_t len = static_cast<size_t>(c->cur_value_len);
            const bool fixed = type != dbText && type != dbMemo && c->col_type != MDB_NUMERIC;
            if (fixed) {
                // The sign is tested on the original int because the sum can wrap: a start of -4
                // with a need of 8 adds up to 4 in size_t and would pass as inside the page.
                const size_t need = static_cast<size_t>(mdb_col_fixed_size(c));
                if (len < need || start + need > pageSize || c->cur_value_start < 0)
                    jetDamaged(d_->name, QStringLiteral("a value of the column '%1' of the table '%2' lies outside its page")
                                          .arg(out.columns[k].name, out.name));
                const unsigned char *p = d_->mdb->pg_buf + start;
                switch (type) {
                case dbByte: row.emplace_back(static_cast<std::uint8_t>(*p)); break;
                case dbInteger: row.emplace_back(readLE<std::int16_t>(p)); break;
                case dbLong: row.emplace_back(static_cast<int>(readLE<std::int32_t>(p))); break;
                case dbCurrency: row.emplace_back(vb::Currency::fromRaw(readLE<std::int64_t>(p))); break;
                case dbSingle: row.emplace_back(readLE<float>(p)); break;
                case dbDouble: row.emplace_back(readLE<double>(p)); break;
                case dbDate: {
                    const double serial = readLE<double>(p);
                    // NaN makes both comparisons false, so only isfinite() stops it. The upper
                    // bound is MaxDay + 1 so that times within the last day, such as MaxDay +
                    // 0.75, are still accepted.
                    if (!std::isfinite(serial) || serial < vb::Date::MinDay || serial >= vb::Date::MaxDay + 1)
                        jetDamaged(d_->name, QStringLiteral("a date of the column '%1' of the table '%2' is out of range")
                                              .arg(out.columns[k].name, out.name));
                    row.emplace_back(vb::Date::fromSerial(serial));
                    break;
                }
                default: row.emplace_back(vb::Null); break;
                }
                continue;
            }
            // Keeps the length inside the buffer with one byte to spare for the terminator,
            // whatever length was reported.
            const int n = std::clamp(lens[i], 0, static_cast<int>(kBindSize) - 1);
            const QString text = QString::fromUtf8(cleanup.bufs[i], n);
            if (c->col_type == MDB_NUMERIC) {
                bool ok = false;
                const double v = text.toDouble(&ok);
                row.emplace_back(ok ? vb::Variant(v) : vb::Variant(vb::Null));
            } else {
                row.emplace_back(text);
            }
        }
        // `row` is cleared and refilled for the next record, so a receiver that wants to keep it
        // must copy it, as ReadTable() does.
        rowDone(row);
    }
}

} // namespace dao

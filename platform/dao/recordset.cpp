// Recordsets: table, dynaset, snapshot and forward-only.
//
// Table, dynaset and snapshot recordsets of one table's rows read them in chunks when they are
// reached (rowsource.h: a table-type recordset is a cursor on its index, a dynaset or snapshot a
// keyset); other queries are read whole when opened. Updatable recordsets write through each
// row's rowid, and an edit checks that nobody changed the row since it was read. Forward-only
// recordsets stream their statement until the connection writes.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include "platform/dao/rowsource.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace dao {

namespace detail {

namespace {

constexpr int kFieldsOfRecordset = 3;  // the kind code of dao::Fields over a recordset
const char *const kRowidAlias = "__lid_rowid";

bool tableNameOf(const QString &source, QString &name)
{
    const QString t = source.trimmed();
    if (t.isEmpty())
        return false;
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']' && t.indexOf(u']') == t.size() - 1) {
        name = t.mid(1, t.size() - 2);
        return true;
    }
    for (QChar c : t)
        if (c.isSpace() || c == u'(' || c == u',')
            return false;
    name = t;
    return true;
}

// A query whose rows are not rows of one table (grouped, distinct, combined) is read-only.
bool notRowsOfOneTable(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT|HAVING)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

QString withRowid(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s+(ALL\\s+)?"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QString s = sql;
    s.insert(m.capturedEnd(0), QStringLiteral("rowid AS %1, ").arg(QLatin1String(kRowidAlias)));
    return s;
}

QString utf8(const char *p) { return p ? QString::fromUtf8(p) : QString(); }

} // namespace


// ---- values of the stored rows ---------------------------------------------------------------

namespace {

bool digits(const unsigned char *p, int n, int &out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    out = v;
    return true;
}

// Reads the stored ISO text of a date.
bool parseIso(const unsigned char *p, int n, vb::Date &out)
{
    while (n > 0 && p[n - 1] == ' ')
        --n;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (n < 10 || p[4] != '-' || p[7] != '-' || !digits(p, 4, y) || !digits(p + 5, 2, m) || !digits(p + 8, 2, d))
        return false;
    if (!QDate::isValid(y, m, d))
        return false;
    if (n > 10) {
        if (n < 16 || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' || !digits(p + 11, 2, hh) || !digits(p + 14, 2, mm))
            return false;
        if (n >= 19 && (p[16] != ':' || !digits(p + 17, 2, ss)))
            return false;
        if (hh > 23 || mm > 59 || ss > 59)
            return false;
        out = vb::Date::fromYMDHMS(y, m, d, hh, mm, ss);
    } else {
        out = vb::Date::fromYMD(y, m, d);
    }
    return true;
}

// A stored Currency: the REAL was rounded to 1/10000 when written, so the nearest whole
// number of ten-thousandths is the amount; a value written by SQL arithmetic that lies
// between two ten-thousandths takes VB's rounding.
vb::Currency currencyOf(double d)
{
    const double scaled = d * 10000.0;
    const double r = std::nearbyint(scaled);
    if (std::fabs(scaled - r) < 1e-4 && std::fabs(r) < 9.0e15)
        return vb::Currency::fromRaw(static_cast<std::int64_t>(r));
    return vb::Currency::fromDouble(d);
}

} // namespace

namespace {

QString textOfCell(const Cell &c)
{
    switch (c.kind) {
    case Cell::Int: return QString::number(c.i);
    case Cell::Real: return QString::number(c.d, 'g', 15);
    case Cell::Text: return QString::fromUtf8(c.p, c.len);
    default: return {};
    }
}

} // namespace

vb::Variant decode(const Cell &c, int daoType)
{
    if (c.kind == Cell::Null)
        return vb::Null;
    const bool number = c.kind == Cell::Int || c.kind == Cell::Real;
    switch (daoType) {
    case dbBoolean:
        if (number)
            return c.kind == Cell::Int ? c.i != 0 : c.d != 0;
        break;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (number) {
            if (c.kind == Cell::Real && (c.d != std::nearbyint(c.d) || std::fabs(c.d) > 2e9))
                return c.d;
            const qint64 v = c.kind == Cell::Int ? c.i : static_cast<qint64>(c.d);
            if (daoType == dbByte && v >= 0 && v <= 255)
                return static_cast<std::uint8_t>(v);
            if (daoType == dbInteger && v >= -32768 && v <= 32767)
                return static_cast<std::int16_t>(v);
            if (v >= INT32_MIN && v <= INT32_MAX)
                return static_cast<int>(v);
            return static_cast<double>(v);
        }
        break;
    case dbCurrency:
        if (c.kind == Cell::Int) {
            if (c.i > -922337203685477 && c.i < 922337203685477)
                return vb::Currency::fromRaw(c.i * 10000);
            return static_cast<double>(c.i);
        }
        if (c.kind == Cell::Real) {
            if (std::isfinite(c.d) && std::fabs(c.d) < 9.2e14)
                return currencyOf(c.d);
            return c.d;
        }
        break;
    case dbSingle:
        if (number)
            return static_cast<float>(c.kind == Cell::Int ? static_cast<double>(c.i) : c.d);
        break;
    case dbDouble:
        if (number)
            return c.kind == Cell::Int ? static_cast<double>(c.i) : c.d;
        break;
    case dbDate:
        if (c.kind == Cell::Text) {
            vb::Date d;
            if (parseIso(reinterpret_cast<const unsigned char *>(c.p), c.len, d))
                return d;
        } else {
            // A number in a date column is VB's day count.
            return vb::Date::fromSerial(c.kind == Cell::Int ? static_cast<double>(c.i) : c.d);
        }
        break;
    case dbText:
    case dbMemo: return textOfCell(c);
    default: break;
    }
    // No declared type (an expression), or a value that does not fit its column's type.
    switch (c.kind) {
    case Cell::Int:
        if (c.i >= INT32_MIN && c.i <= INT32_MAX)
            return static_cast<int>(c.i);
        return static_cast<double>(c.i);
    case Cell::Real: return c.d;
    default: return textOfCell(c);
    }
}

// ---- state ---------------------------------------------------------------------------------

RecordsetData::RecordsetData() = default;

RecordsetData::~RecordsetData()
{
    if (open)
        close();
    for (auto &f : fields)
        if (f)
            f->rs = nullptr;
}

const std::shared_ptr<FieldData> &RecordsetData::field(int col)
{
    auto &f = fields[static_cast<size_t>(col)];
    if (!f) {
        f = std::make_shared<FieldData>();
        f->rs = this;
        f->col = col;
    }
    return f;
}

void RecordsetData::close()
{
    open = false;
    stream.reset();
    insertStmt.reset();
    rows.reset();
    buffer.clear();
    editMode = dbEditNone;
    bof = eof = true;
    if (db)
        std::erase(db->recordsets, this);
}

void RecordsetData::requireOpen() const
{
    if (!open || !db || !db->db)
        raise(err::ObjectInvalid);
}

void RecordsetData::requireCurrent() const
{
    requireOpen();
    if (bof || eof)
        raise(err::NoCurrentRecord);
    if (!streamed && (!rows || !rows->hasCurrent()))
        raise(err::NoCurrentRecord);
    if (!streamed && rows->deleted())
        raise(err::RecordDeleted);
}

vb::Variant RecordsetData::value(int col) const
{
    if (!open)
        raise(err::ObjectInvalid);
    if (editMode != dbEditNone)
        return buffer[static_cast<size_t>(col)];
    if (bof || eof)
        raise(err::NoCurrentRecord);
    if (streamed)
        return streamRow[static_cast<size_t>(col)];
    const Cell *row = rows->row();
    if (!row)
        raise(err::RecordDeleted);
    return decode(row[col], cols[static_cast<size_t>(col)].type);
}

void RecordsetData::setValue(int col, const vb::Variant &v)
{
    requireOpen();
    if (editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    const ColumnInfo &c = cols[static_cast<size_t>(col)];
    if (c.baseCol < 0 || c.autoIncr)
        raise(err::FieldNotUpdatable, standardText(err::FieldNotUpdatable) + QStringLiteral(" ('%1')").arg(c.name));
    buffer[static_cast<size_t>(col)] = coerce(v, c.type, c.size);
    dirty[static_cast<size_t>(col)] = 1;
}

int RecordsetData::columnOf(const QString &name) const
{
    auto it = byName.constFind(name);
    if (it == byName.cend())
        it = byName.constFind(name.toLower());
    if (it == byName.cend())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: field '%1'.").arg(name));
    return *it;
}

int RecordsetData::columnOf(const char *name)
{
    LiteralSlot &slot = byLiteral[(reinterpret_cast<quintptr>(name) * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot.p == name && std::strcmp(slot.text.constData(), name) == 0)
        return slot.col;
    const int c = columnOf(QString::fromUtf8(name));
    slot.p = name;
    slot.text = QByteArray(name);
    slot.col = c;
    return c;
}

// A forward-only stream that meets a write reads the rest of its rows first: its statement
// would otherwise see what is written, and hold the file's read (and this connection's
// implicit transaction) open for as long as the walk lasts.
void RecordsetData::settle()
{
    if (!streamed || !stream)
        return;
    std::unique_ptr<RowSource> kept;
    try {
        kept = makeMemoryRows(*this, streamRow, stream.get());
    } catch (...) {
        stream.reset();
        throw;
    }
    db->checkin(streamSql, std::move(stream));
    stream.reset();
    rows = std::move(kept);
    rows->first();
    streamed = false;
    streamCount -= 1;   // the current row is counted by the rows kept now
}

namespace {

// ---- reading -------------------------------------------------------------------------------

// The columns of the query `s` (from column `off` on); the same text of query gives the same
// columns until the schema changes, so they are read once.
void describe(RecordsetData &rs, sqlite3_stmt *s, int off)
{
    DatabaseData &d = *rs.db;
    const QString key = QString::number(off) + QLatin1Char('|') + (rs.base ? rs.base->key : QString()) + QLatin1Char('|')
                        + QString::fromUtf8(sqlite3_sql(s));
    std::shared_ptr<const RecordsetShape> shape = d.shapes.value(key);
    if (!shape) {
        auto made = std::make_shared<RecordsetShape>();
        const int n = sqlite3_column_count(s) - off;
        made->cols.assign(static_cast<size_t>(n), ColumnInfo{});
        for (int i = 0; i < n; ++i) {
            ColumnInfo &c = made->cols[static_cast<size_t>(i)];
            const int sc = i + off;
            c.name = utf8(sqlite3_column_name(s, sc));
            c.type = daoTypeFromDecl(utf8(sqlite3_column_decltype(s, sc)), &c.size);
            const QString table = utf8(sqlite3_column_table_name(s, sc));
            const QString schema = utf8(sqlite3_column_database_name(s, sc));
            if (rs.base && !table.isEmpty() && schema == QLatin1String("main")
                && table.compare(rs.base->name, Qt::CaseInsensitive) == 0) {
                c.baseCol = rs.base->columnIndex(utf8(sqlite3_column_origin_name(s, sc)));
                if (c.baseCol >= 0) {
                    const ColumnDef &b = rs.base->columns[static_cast<size_t>(c.baseCol)];
                    c.type = b.type;
                    c.size = b.size;
                    c.autoIncr = b.autoIncr;
                }
            }
            c.attributes = c.autoIncr ? (dbFixedField | dbAutoIncrField) : (c.type == dbText ? dbVariableField : dbFixedField);
            if (!made->byName.contains(c.name))
                made->byName.insert(c.name, i);
            if (!made->byName.contains(c.name.toLower()))
                made->byName.insert(c.name.toLower(), i);
            if (!table.isEmpty()) {
                const QString q = (table + QLatin1Char('.') + c.name).toLower();
                if (!made->byName.contains(q))
                    made->byName.insert(q, i);
            }
        }
        if (d.shapes.size() >= 64)
            d.shapes.clear();
        d.shapes.insert(key, made);
        shape = made;
    }
    for (auto &f : rs.fields)
        if (f)
            f->rs = nullptr;   // handles of the columns read before are no longer set
    rs.cols = shape->cols;
    rs.byName = shape->byName;
    rs.ncols = static_cast<int>(rs.cols.size());
    rs.fields.assign(static_cast<size_t>(rs.ncols), nullptr);
    rs.byLiteral = {};
    rs.schemaGeneration = d.schemaGeneration;
}

// Reads the current row of a forward-only recordset; false at the end.
bool fetchStream(RecordsetData &rs)
{
    if (!rs.stream)
        return false;
    sqlite3_stmt *s = rs.stream.get();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        for (int c = 0; c < rs.ncols; ++c)
            rs.streamRow[static_cast<size_t>(c)] = readValue(s, c, rs.cols[static_cast<size_t>(c)].type);
        ++rs.streamCount;
        return true;
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_reset(s);
        rs.stream.reset();
        raiseSqlite(rs.db->db, code ? code : rc);
    }
    rs.db->checkin(rs.streamSql, std::move(rs.stream));
    rs.stream.reset();
    return false;
}

void positionFirst(RecordsetData &rs)
{
    const bool any = rs.rows && rs.rows->first();
    rs.bof = rs.eof = !any;
}

// (Re)reads a query that is read whole (or streamed), and puts it on its first row.
void loadWhole(RecordsetData &rs, bool first)
{
    DatabaseData &d = *rs.db;
    rs.editMode = dbEditNone;
    rs.stream.reset();
    rs.rows.reset();
    rs.streamCount = 0;

    const int off = rs.hasRowid ? 1 : 0;
    std::unique_ptr<Attachments> att;
    if (!rs.attachments.isEmpty())
        att = std::make_unique<Attachments>(d, rs.attachments);
    Stmt s = att ? prepare(d.db, rs.sql) : d.checkout(rs.sql);
    if (!sqlite3_stmt_readonly(s.get()) || sqlite3_column_count(s.get()) == 0)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: only a query that returns rows opens a recordset."));
    if (first) {
        describe(rs, s.get(), off);
    } else if (rs.schemaGeneration != d.schemaGeneration) {
        // Requery after a schema change: the same columns, or the recordset cannot go on.
        bool same = sqlite3_column_count(s.get()) - off == rs.ncols;
        for (int c = 0; same && c < rs.ncols; ++c)
            same = utf8(sqlite3_column_name(s.get(), c + off)) == rs.cols[static_cast<size_t>(c)].name;
        if (!same) {
            if (!att)
                d.checkin(rs.sql, std::move(s));
            raise(err::ObjectInvalid, QStringLiteral("The definition of '%1' has changed since the recordset was opened: "
                                                     "open the recordset again.")
                                          .arg(rs.name));
        }
        rs.schemaGeneration = d.schemaGeneration;
    }
    bindParams(s.get(), rs.params);

    if (rs.forwardOnly && !att) {
        rs.streamRow.assign(static_cast<size_t>(rs.ncols), vb::Variant());
        rs.stream = std::move(s);
        rs.streamed = true;
        rs.streamSql = rs.sql;
        rs.streamMoved = false;
        rs.bof = rs.eof = !fetchStream(rs);
        return;
    }
    try {
        rs.rows = makeMemoryRows(rs, s.get(), off, rs.hasRowid, rs.appendOnly);
    } catch (...) {
        if (!att)
            d.checkin(rs.sql, std::move(s));
        throw;
    }
    if (!att)
        d.checkin(rs.sql, std::move(s));
    rs.streamed = false;
    rs.streamMoved = false;
    positionFirst(rs);
}

QString tableSql(const QString &table, bool withRowid, const QStringList &orderCols)
{
    QString sql = QStringLiteral("SELECT %1* FROM %2").arg(withRowid ? QStringLiteral("rowid, ") : QString(), quoteName(table));
    QStringList order;
    for (const QString &c : orderCols)
        order << quoteName(c);
    if (withRowid)
        order << QStringLiteral("rowid");
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

// The columns of a keyset's rows, read from its query (without rows).
void describeParts(RecordsetData &rs, const QueryParts &p)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (const OrderTerm &t : p.order)
        sql += QStringLiteral(", ") + t.expr;
    sql += QStringLiteral(", ") + p.select + QStringLiteral(" FROM ") + p.from;
    sql += QStringLiteral(" LIMIT 0");
    Stmt s = rs.db->checkout(sql);
    try {
        describe(rs, s.get(), 1 + static_cast<int>(p.order.size()));
    } catch (...) {
        rs.db->checkin(sql, std::move(s));
        throw;
    }
    rs.db->checkin(sql, std::move(s));
}

// A table-type recordset (a cursor in the order of its index), or a dynaset or snapshot of a
// whole table.
void openOnTable(RecordsetData &rs, const QStringList &orderCols)
{
    QueryParts p;
    p.select = QStringLiteral("*");
    p.from = quoteName(rs.base->name);
    for (const QString &c : orderCols)
        p.order.push_back({quoteName(c), false});
    if (rs.cols.empty())
        describeParts(rs, p);
    KeysetOptions o;
    o.live = rs.type == dbOpenTable;
    o.refresh = rs.type != dbOpenSnapshot;
    o.appendOnly = rs.appendOnly;
    rs.rows = makeKeyset(rs, std::move(p), o);
    positionFirst(rs);
}

// A query that sums or counts its rows (an aggregate without GROUP BY, or a window function)
// gives other rows than its table's: SQLite's program for it steps an aggregate.
bool aggregates(DatabaseData &d, const QString &sql)
{
    const QByteArray u = (QStringLiteral("EXPLAIN ") + sql).toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(d.db, u.constData(), -1, &raw, nullptr) != SQLITE_OK || !raw)
        return true;
    Stmt s(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const char *op = reinterpret_cast<const char *>(sqlite3_column_text(raw, 1));
        if (op && std::strncmp(op, "Agg", 3) == 0)
            return true;
    }
    return false;
}

// A query of one table's rows in an order of its columns: its parts, and the table.
bool keysetParts(DatabaseData &d, const jet::Translated &t, QueryParts &p, QString &table)
{
    if (!t.attachments.isEmpty() || t.isCrosstab() || !splitQuery(t.sql, p))
        return false;
    QString sql = QStringLiteral("SELECT rowid");
    for (const OrderTerm &o : p.order)
        sql += QStringLiteral(", ") + o.expr;
    sql += QStringLiteral(", ") + p.select + QStringLiteral(" FROM ") + p.from;
    if (!p.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + p.where;
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v3(d.db, u.constData(), -1, 0, &raw, nullptr) != SQLITE_OK || !raw)
        return false;
    Stmt s(raw);
    d.schemaNote = {};
    if (!sqlite3_stmt_readonly(raw) || aggregates(d, sql))
        return false;
    table = utf8(sqlite3_column_table_name(raw, 0));
    if (table.isEmpty() || utf8(sqlite3_column_database_name(raw, 0)) != QLatin1String("main"))
        return false;
    for (int i = 1; i < sqlite3_column_count(raw); ++i) {
        const char *tbl = sqlite3_column_table_name(raw, i);
        const bool orderTerm = i <= static_cast<int>(p.order.size());
        if (orderTerm && (!tbl || !sqlite3_column_origin_name(raw, i)))
            return false;   // an order term that is no column of the table
        if (tbl && (QString::fromUtf8(tbl).compare(table, Qt::CaseInsensitive) != 0
                    || utf8(sqlite3_column_database_name(raw, i)) != QLatin1String("main")))
            return false;
    }
    return true;
}

} // namespace

std::shared_ptr<RecordsetData> openRecordset(const std::shared_ptr<DatabaseData> &db, const QString &source, int type,
                                             int options, const Params &params)
{
    db->requireOpen();
    if (type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot && type != dbOpenForwardOnly)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: recordset type %1.").arg(type));
    auto rs = std::make_shared<RecordsetData>();
    rs->db = db;
    rs->name = source;
    rs->type = type;
    rs->params = params;
    rs->forwardOnly = type == dbOpenForwardOnly || (options & dbForwardOnly) != 0;
    rs->appendOnly = (options & dbAppendOnly) != 0;
    const bool readOnly = (options & dbReadOnly) != 0 || db->readOnly || rs->forwardOnly || type == dbOpenSnapshot;

    QString name;
    QString table = tableNameOf(source, name) ? db->findTable(name) : QString();
    if (tableNameOf(source, name) && table.isEmpty())
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure "
                                                 "it exists and that its name is spelled correctly.")
                                      .arg(name));
    db->recordsets.push_back(rs.get());
    if (!table.isEmpty()) {
        rs->base = db->tableInfo(table);
        rs->updatable = !readOnly;
        rs->hasRowid = rs->updatable || type == dbOpenTable;
        rs->name = rs->base->name;
        rs->sql = tableSql(rs->base->name, rs->hasRowid, {});
        if (rs->forwardOnly)
            loadWhole(*rs, true);
        else
            openOnTable(*rs, {});
        return rs;
    }
    if (type == dbOpenTable)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: a table-type recordset opens a table, not a query."));
    const jet::Translated t = db->translate(source);
    if (!t.selectIntoTable.isEmpty())
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: SELECT ... INTO is run with Execute."));
    rs->attachments = t.attachments;
    rs->sql = t.sql;
    QueryParts parts;
    QString baseTable;
    if (t.isCrosstab()) {
        // The columns come from the data: read the pivot values first.
        Attachments att(*db, t.attachments);
        Stmt pv = prepare(db->db, t.pivotValuesSql);
        const int np = sqlite3_bind_parameter_count(pv.get());
        if (static_cast<int>(params.size()) < np)
            raise(err::TooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(np - static_cast<int>(params.size())));
        for (int i = 0; i < np; ++i)
            bindValue(pv.get(), i + 1, params[static_cast<size_t>(i)]);
        QVariantList values;
        while (step(db->db, pv.get())) {
            switch (sqlite3_column_type(pv.get(), 0)) {
            case SQLITE_NULL: values << QVariant(); break;
            case SQLITE_INTEGER: values << QVariant(static_cast<qlonglong>(sqlite3_column_int64(pv.get(), 0))); break;
            case SQLITE_FLOAT: values << QVariant(sqlite3_column_double(pv.get(), 0)); break;
            default: values << QVariant(utf8(reinterpret_cast<const char *>(sqlite3_column_text(pv.get(), 0)))); break;
            }
        }
        rs->sql = jet::crosstabSql(t, values);
    } else if (!rs->forwardOnly && keysetParts(*db, t, parts, baseTable)) {
        // Rows of one table in an order of its columns: read when reached, written through their rowid.
        rs->base = db->tableInfo(baseTable);
        if (rs->base) {
            rs->updatable = !readOnly && type == dbOpenDynaset;
            rs->hasRowid = true;
            describeParts(*rs, parts);
            KeysetOptions o;
            o.refresh = type == dbOpenDynaset;
            o.appendOnly = rs->appendOnly;
            rs->rows = makeKeyset(*rs, std::move(parts), o);
            positionFirst(*rs);
            return rs;
        }
    } else if (!readOnly && type == dbOpenDynaset && t.attachments.isEmpty() && !notRowsOfOneTable(t.sql)) {
        // Rows of one table in another order: read whole, each row's rowid beside it.
        const QString injected = withRowid(t.sql);
        const QByteArray u = injected.toUtf8();
        sqlite3_stmt *raw = nullptr;
        if (!injected.isEmpty() && sqlite3_prepare_v3(db->db, u.constData(), -1, 0, &raw, nullptr) == SQLITE_OK && raw) {
            Stmt s(raw);
            const QString tbl = utf8(sqlite3_column_table_name(raw, 0));
            bool ok = !tbl.isEmpty() && utf8(sqlite3_column_database_name(raw, 0)) == QLatin1String("main")
                      && sqlite3_stmt_readonly(raw);
            for (int i = 1; ok && i < sqlite3_column_count(raw); ++i) {
                const char *c = sqlite3_column_table_name(raw, i);
                if (c && (QString::fromUtf8(c).compare(tbl, Qt::CaseInsensitive) != 0
                          || utf8(sqlite3_column_database_name(raw, i)) != QLatin1String("main")))
                    ok = false;
            }
            if (ok) {
                rs->base = db->tableInfo(tbl);
                if (rs->base) {
                    rs->updatable = rs->hasRowid = true;
                    rs->sql = injected;
                }
            }
        }
    }
    loadWhole(*rs, true);
    return rs;
}

namespace {

void cancelEdit(RecordsetData &rs)
{
    rs.editMode = dbEditNone;
}

void requireUpdatable(const RecordsetData &rs)
{
    rs.requireOpen();
    if (!rs.updatable)
        raise(err::ReadOnly);
}

void requireScrollable(const RecordsetData &rs)
{
    rs.requireOpen();
    if (rs.forwardOnly)
        raise(err::OperationNotSupported);
}

// Before writing through the recordset: a schema change since its columns were read leaves it
// usable only when its columns are the same.
void checkColumns(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    if (rs.schemaGeneration == d.schemaGeneration || !rs.base)
        return;
    auto base = d.tableInfo(rs.base->name);
    bool same = base != nullptr;
    for (int c = 0; same && c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        if (ci.baseCol < 0)
            continue;
        const int now = base->columnIndex(rs.base->columns[static_cast<size_t>(ci.baseCol)].name);
        same = now == ci.baseCol;
    }
    if (!same)
        raise(err::ObjectInvalid, QStringLiteral("The definition of '%1' has changed since the recordset was opened: "
                                                 "open the recordset again.")
                                      .arg(rs.name));
    rs.base = base;
    rs.insertStmt.reset();
    rs.schemaGeneration = d.schemaGeneration;
}

// The base columns the recordset shows, once each (the first column that shows it).
std::vector<int> baseColumns(const RecordsetData &rs)
{
    std::vector<int> out, taken;
    for (int c = 0; c < rs.ncols; ++c) {
        const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
        if (bc < 0 || std::find(taken.begin(), taken.end(), bc) != taken.end())
            continue;
        taken.push_back(bc);
        out.push_back(c);
    }
    return out;
}

[[noreturn]] void raiseChanged()
{
    raise(3197, QStringLiteral("The database engine stopped the process because you and another user are attempting "
                               "to change the same data at the same time."));
}

bool rowExists(DatabaseData &d, const TableInfo &base, qint64 rowid)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteName(base.name));
    Stmt s = d.checkout(sql);
    sqlite3_bind_int64(s.get(), 1, rowid);
    bool found = false;
    try {
        found = step(d.db, s.get());
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    return found;
}

// Edit: the row must still be as the recordset read it; when another writer changed it, the
// recordset reads it again and the edit is refused (it can be begun again on the new values).
void checkUnchanged(RecordsetData &rs, const Cell *row)
{
    DatabaseData &d = *rs.db;
    const std::vector<int> cols = baseColumns(rs);
    QStringList names;
    for (int c : cols)
        names << quoteName(rs.base->columns[static_cast<size_t>(rs.cols[static_cast<size_t>(c)].baseCol)].name);
    if (names.isEmpty())
        names << QStringLiteral("1");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QStringLiteral(", ")), quoteName(rs.base->name));
    Stmt s = d.checkout(sql);
    sqlite3_bind_int64(s.get(), 1, rs.rows->rowid());
    bool found = false, same = true;
    try {
        found = step(d.db, s.get());
        for (size_t i = 0; found && same && i < cols.size(); ++i)
            same = sameCell(cellOf(s.get(), static_cast<int>(i)), row[cols[i]]);
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    if (!found)
        raise(err::RecordDeleted);
    if (!same) {
        rs.rows->forget();
        raiseChanged();
    }
}

// ---- moving ----------------------------------------------------------------------------------

void setEof(RecordsetData &rs)
{
    rs.eof = true;
    rs.bof = rs.rows ? rs.rows->empty() : false;
}

void setBof(RecordsetData &rs)
{
    rs.bof = true;
    rs.eof = rs.rows ? rs.rows->empty() : false;
}

} // namespace

} // namespace detail

using namespace detail;

// ---- Field values ----------------------------------------------------------------------------

Variant Field::Value() const
{
    const FieldData *f = d_.get();
    if (!f)
        raise(err::ObjectInvalid);
    if (f->col < 0)
        raise(err::InvalidOperation);
    if (!f->rs || !f->rs->open)
        raise(err::ObjectInvalid);
    return f->rs->value(f->col);
}

void Field::SetValue(const Variant &v)
{
    const FieldData *f = d_.get();
    if (!f)
        raise(err::ObjectInvalid);
    if (f->col < 0)
        raise(err::InvalidOperation);
    if (!f->rs || !f->rs->open)
        raise(err::ObjectInvalid);
    f->rs->setValue(f->col, v);
}

// ---- Recordset ---------------------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::Recordset(std::shared_ptr<RecordsetData> d) : d_(std::move(d)) {}

static RecordsetData &rsd(const std::shared_ptr<RecordsetData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->requireOpen();
    return *d;
}

bool Recordset::BOF() const { return rsd(d_).bof; }
bool Recordset::EOF() const { return rsd(d_).eof; }

void Recordset::MoveFirst()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.forwardOnly) {
        if (rs.streamMoved)
            raise(err::OperationNotSupported);
        if (rs.bof && rs.eof)
            raise(err::NoCurrentRecord);
        return;
    }
    if (!rs.rows->first()) {
        rs.bof = rs.eof = true;
        raise(err::NoCurrentRecord);
    }
    rs.bof = rs.eof = false;
}

void Recordset::MoveLast()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.forwardOnly) {
        if (rs.eof)
            raise(err::NoCurrentRecord);
        rs.streamMoved = true;
        if (rs.streamed) {
            // Read to the end, keeping the last row as the current one.
            while (rs.stream) {
                const std::vector<vb::Variant> keep = rs.streamRow;
                if (!fetchStream(rs)) {
                    rs.streamRow = keep;
                    break;
                }
            }
        } else {
            rs.rows->last();
        }
        return;
    }
    if (!rs.rows->last()) {
        rs.bof = rs.eof = true;
        raise(err::NoCurrentRecord);
    }
    rs.bof = rs.eof = false;
}

void Recordset::MoveNext()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.eof)
        raise(err::NoCurrentRecord);
    if (rs.forwardOnly) {
        rs.streamMoved = true;
        const bool more = rs.streamed ? fetchStream(rs) : rs.rows->next();
        if (!more) {
            rs.eof = true;
            rs.bof = false;
        }
        return;
    }
    const bool ok = rs.bof ? rs.rows->first() : rs.rows->next();
    if (ok)
        rs.bof = rs.eof = false;
    else
        setEof(rs);
}

void Recordset::MovePrevious()
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (rs.bof)
        raise(err::NoCurrentRecord);
    const bool ok = rs.eof ? rs.rows->last() : rs.rows->previous();
    if (ok)
        rs.bof = rs.eof = false;
    else
        setBof(rs);
}

void Recordset::Move(int rows)
{
    RecordsetData &rs = rsd(d_);
    if (rows == 0) {
        rs.requireCurrent();
        cancelEdit(rs);
        return;
    }
    if (rows < 0)
        requireScrollable(rs);
    if (rows > 0 && rs.eof)
        raise(err::NoCurrentRecord);
    for (int i = 0; i < std::abs(rows); ++i) {
        if (rows > 0)
            MoveNext();
        else
            MovePrevious();
        if (rs.bof || rs.eof)
            break;
    }
}

int Recordset::RecordCount() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.streamed)
        return rs.streamCount;
    if (rs.forwardOnly)
        return rs.streamCount + rs.rows->recordCount();
    return rs.rows->recordCount();
}

int Recordset::AbsolutePosition() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    if (rs.bof || rs.eof || !rs.rows->hasCurrent())
        return -1;
    return rs.rows->absolutePosition();
}

void Recordset::SetAbsolutePosition(int pos)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (pos < 0 || !rs.rows->toAbsolute(pos))
        raise(3001, QStringLiteral("Invalid argument."));
    rs.bof = rs.eof = false;
}

QByteArray Recordset::Bookmark() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    rs.requireCurrent();
    return rs.rows->bookmark();
}

void Recordset::SetBookmark(const QByteArray &b)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (!rs.rows->toBookmark(b))
        raise(err::InvalidBookmark);
    rs.bof = rs.eof = false;
}

QByteArray Recordset::LastModified() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.lastModified.isEmpty())
        raise(err::NoCurrentRecord);
    return rs.lastModified;
}

int Recordset::EditMode() const { return rsd(d_).editMode; }
int Recordset::Type() const { return rsd(d_).type; }
bool Recordset::Updatable() const { return rsd(d_).updatable; }
QString Recordset::Name() const { return rsd(d_).name; }

dao::Fields Recordset::Fields() const
{
    rsd(d_);
    return dao::Fields(std::static_pointer_cast<void>(d_), kFieldsOfRecordset);
}

Field Recordset::operator[](const QString &name) const
{
    RecordsetData &rs = rsd(d_);
    return Field(rs.field(rs.columnOf(name)));
}

Field Recordset::operator[](const char *name) const
{
    RecordsetData &rs = rsd(d_);
    return Field(rs.field(rs.columnOf(name)));
}

Field Recordset::operator[](int index) const
{
    RecordsetData &rs = rsd(d_);
    if (index < 0 || index >= rs.ncols)
        raise(err::ItemNotFound);
    return Field(rs.field(index));
}

void Recordset::AddNew()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    checkColumns(rs);
    rs.buffer.assign(static_cast<size_t>(rs.ncols), vb::Null);
    rs.dirty.assign(static_cast<size_t>(rs.ncols), 0);
    for (int c = 0; c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        if (ci.baseCol < 0)
            continue;
        const vb::Variant &dv = rs.base->columns[static_cast<size_t>(ci.baseCol)].defaultValue;
        if (!dv.isEmpty())
            rs.buffer[static_cast<size_t>(c)] = dv;
    }
    rs.reservedId = 0;
    if (rs.base->autoCol >= 0) {
        // The new row's number is known at once, and reserved in the file.
        rs.reservedId = rs.db->reserveAutoNumber(*rs.base);
        for (int c = 0; c < rs.ncols; ++c)
            if (rs.cols[static_cast<size_t>(c)].baseCol == rs.base->autoCol)
                rs.buffer[static_cast<size_t>(c)] = static_cast<int>(rs.reservedId);
    }
    rs.editMode = dbEditAdd;
}

void Recordset::Edit()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    rs.editMode = dbEditNone;
    rs.requireCurrent();
    checkColumns(rs);
    const Cell *row = rs.rows->row();
    if (!row)
        raise(err::RecordDeleted);
    checkUnchanged(rs, row);
    rs.buffer.clear();
    for (size_t c = 0; c < static_cast<size_t>(rs.ncols); ++c)
        rs.buffer.push_back(decode(row[c], rs.cols[c].type));
    // The row as read, for Update to check that it is still so.
    OwnedCells kept;
    kept.assign(row, rs.ncols);
    rs.editCells.assign(kept.data(), kept.data() + kept.size());
    rs.editText.clear();
    size_t bytes = 0;
    for (const Cell &c : rs.editCells)
        bytes += c.kind == Cell::Text ? static_cast<size_t>(c.len) : 0;
    rs.editText.reserve(bytes);
    for (Cell &c : rs.editCells)
        if (c.kind == Cell::Text) {
            const size_t at = rs.editText.size();
            rs.editText.append(c.p, static_cast<size_t>(c.len));
            c.p = rs.editText.data() + at;
        }
    rs.dirty.assign(static_cast<size_t>(rs.ncols), 0);
    rs.editRowid = rs.rows->rowid();
    rs.editMode = dbEditInProgress;
}

namespace {

void insertRow(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    const TableInfo &base = *rs.base;
    if (!rs.insertStmt) {
        rs.insertCols.clear();
        QStringList names, marks;
        if (base.autoCol >= 0) {
            rs.insertCols.push_back(-1);
            names << quoteName(base.columns[static_cast<size_t>(base.autoCol)].name);
            marks << QStringLiteral("?");
        }
        for (int c : baseColumns(rs)) {
            const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
            if (bc == base.autoCol)
                continue;
            rs.insertCols.push_back(c);
            names << quoteName(base.columns[static_cast<size_t>(bc)].name);
            marks << QStringLiteral("?");
        }
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(base.name))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteName(base.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        rs.insertStmt = prepare(d.db, sql);
    }
    sqlite3_stmt *s = rs.insertStmt.get();
    int p = 1;
    for (int c : rs.insertCols) {
        if (c < 0)
            sqlite3_bind_int64(s, p++, rs.reservedId);
        else
            bindValue(s, p++, rs.buffer[static_cast<size_t>(c)]);
    }
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        raiseSqlite(d.db, code ? code : rc);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const qint64 id = base.autoCol >= 0 ? rs.reservedId : sqlite3_last_insert_rowid(d.db);
    if (base.autoCol >= 0)
        d.noteInserted(base, id);
    // A key that SQLite numbered itself reads back with its number.
    if (base.autoCol < 0 && base.rowidCol >= 0)
        for (int c = 0; c < rs.ncols; ++c)
            if (rs.cols[static_cast<size_t>(c)].baseCol == base.rowidCol && rs.buffer[static_cast<size_t>(c)].isNull())
                rs.buffer[static_cast<size_t>(c)] = static_cast<int>(id);
    // An empty recordset gets its first row as the current one.
    const bool current = rs.bof && rs.eof && !rs.appendOnly && rs.rows->empty();
    rs.lastModified = rs.rows->added(id, rs.buffer, current);
    if (current)
        rs.bof = rs.eof = false;
    rs.editMode = dbEditNone;
}

void updateRow(RecordsetData &rs)
{
    DatabaseData &d = *rs.db;
    const TableInfo &base = *rs.base;
    QStringList sets, checks;
    std::vector<int> changed;
    const std::vector<int> cols = baseColumns(rs);
    for (int c : cols) {
        const QString name = quoteName(base.columns[static_cast<size_t>(rs.cols[static_cast<size_t>(c)].baseCol)].name);
        if (rs.dirty[static_cast<size_t>(c)]) {
            changed.push_back(c);
            sets << name + QStringLiteral(" = ?");
        }
        checks << name + QStringLiteral(" IS ? COLLATE BINARY");
    }
    if (changed.empty()) {
        rs.lastModified = rs.rows->bookmark();
        rs.editMode = dbEditNone;
        return;
    }
    // Written only while the row is as it was read: another writer's change in between is
    // reported, never overwritten.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3")
                            .arg(quoteName(base.name), sets.join(QStringLiteral(", ")), checks.join(QStringLiteral(" AND ")));
    Stmt s = d.checkout(sql);
    try {
        int p = 1;
        for (int c : changed)
            bindValue(s.get(), p++, rs.buffer[static_cast<size_t>(c)]);
        sqlite3_bind_int64(s.get(), p++, rs.editRowid);
        for (int c : cols)
            bindCell(s.get(), p++, rs.editCells[static_cast<size_t>(c)]);
        step(d.db, s.get());
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    if (sqlite3_changes(d.db) == 0) {
        if (!rowExists(d, base, rs.editRowid))
            raise(err::RecordDeleted);
        rs.rows->forget();
        raiseChanged();
    }
    std::vector<int> shown;
    std::vector<vb::Variant> values;
    for (int c : changed) {
        const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
        for (int o = 0; o < rs.ncols; ++o)
            if (rs.cols[static_cast<size_t>(o)].baseCol == bc) {
                shown.push_back(o);
                values.push_back(rs.buffer[static_cast<size_t>(c)]);
            }
    }
    rs.rows->updated(shown, values);
    rs.lastModified = rs.rows->bookmark();
    rs.editMode = dbEditNone;
}

} // namespace

void Recordset::Update()
{
    RecordsetData &rs = rsd(d_);
    if (rs.editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    DatabaseData &d = *rs.db;
    d.writing([&] {
        if (rs.editMode == dbEditAdd)
            insertRow(rs);
        else
            updateRow(rs);
    });
}

void Recordset::CancelUpdate()
{
    RecordsetData &rs = rsd(d_);
    if (rs.editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    rs.editMode = dbEditNone;
}

void Recordset::Delete()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
    cancelEdit(rs);
    rs.requireCurrent();
    DatabaseData &d = *rs.db;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(rs.base->name));
    d.writing([&] {
        Stmt s = d.checkout(sql);
        sqlite3_bind_int64(s.get(), 1, rs.rows->rowid());
        try {
            step(d.db, s.get());
        } catch (...) {
            d.checkin(sql, std::move(s));
            throw;
        }
        d.checkin(sql, std::move(s));
    });
    rs.rows->deleteCurrent();
}

void Recordset::Close()
{
    if (!d_ || !d_->open)
        raise(err::ObjectInvalid);
    d_->close();
}

void Recordset::Requery()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.streamed || !rs.rows || rs.forwardOnly || rs.rows->readWhole()) {
        loadWhole(rs, false);
        return;
    }
    rs.rows->reload();
    positionFirst(rs);
}

namespace {

void find(RecordsetData &rs, const QString &criteria, const Params &params, FindFrom from)
{
    rs.requireOpen();
    if (rs.type == dbOpenTable || rs.forwardOnly)
        raise(err::OperationNotSupported);
    cancelEdit(rs);
    const bool found = rs.rows->find(criteria, params, from);
    rs.noMatch = !found;
    if (found)
        rs.bof = rs.eof = false;
}

} // namespace

void Recordset::FindFirst(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::First); }
void Recordset::FindLast(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Last); }
void Recordset::FindNext(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Next); }
void Recordset::FindPrevious(const QString &criteria, const Params &params) { find(rsd(d_), criteria, params, FindFrom::Previous); }
bool Recordset::NoMatch() const { return rsd(d_).noMatch; }

void Recordset::SetIndex(const QString &indexName)
{
    RecordsetData &rs = rsd(d_);
    if (rs.type != dbOpenTable)
        raise(err::OperationNotSupported);
    auto info = rs.db->tableInfo(rs.base->name);
    if (!info)
        raise(err::TableNotFound);
    for (const IndexDef &k : info->indexes) {
        if (k.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        cancelEdit(rs);
        rs.indexName = k.name;
        rs.indexCols = k.columns;
        // A table-type recordset shows its rows in the order of its current index.
        openOnTable(rs, k.columns);
        return;
    }
    raise(3800, QStringLiteral("'%1' is not an index in this table.").arg(indexName));
}

void Recordset::Seek(const QString &comparison, const Params &keys)
{
    RecordsetData &rs = rsd(d_);
    if (rs.type != dbOpenTable)
        raise(err::OperationNotSupported);
    if (rs.indexName.isEmpty())
        raise(err::NoCurrentIndex);
    cancelEdit(rs);
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String("<") && op != QLatin1String("<=") && op != QLatin1String(">")
        && op != QLatin1String(">="))
        raise(3001, QStringLiteral("Invalid argument: Seek comparison '%1'.").arg(comparison));
    const int nk = std::min(static_cast<int>(keys.size()), static_cast<int>(rs.indexCols.size()));
    if (nk == 0)
        raise(3001, QStringLiteral("Invalid argument: Seek needs a key."));
    QStringList lhs, rhs, order;
    const bool down = op.startsWith(u'<');
    for (int i = 0; i < nk; ++i) {
        lhs << quoteName(rs.indexCols[i]);
        rhs << QStringLiteral("?");
    }
    for (const QString &c : rs.indexCols)
        order << quoteName(c) + (down ? QStringLiteral(" DESC") : QString());
    order << (down ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    const QString where = nk == 1 ? lhs[0] + QLatin1Char(' ') + op + QStringLiteral(" ?")
                                  : QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QStringLiteral(", ")), op, rhs.join(QStringLiteral(", ")));
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                            .arg(quoteName(rs.base->name), where, order.join(QStringLiteral(", ")));
    DatabaseData &d = *rs.db;
    Stmt s = d.checkout(sql);
    for (int i = 0; i < nk; ++i) {
        const int bc = rs.base->columnIndex(rs.indexCols[i]);
        const vb::Variant key = bc >= 0 ? coerce(keys[static_cast<size_t>(i)], rs.base->columns[static_cast<size_t>(bc)].type, 0)
                                        : keys[static_cast<size_t>(i)];
        bindValue(s.get(), i + 1, key);
    }
    bool found = false;
    qint64 rowid = 0;
    try {
        found = step(d.db, s.get());
        if (found)
            rowid = sqlite3_column_int64(s.get(), 0);
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    rs.noMatch = !(found && rs.rows->toRowid(rowid));
    if (!rs.noMatch)
        rs.bof = rs.eof = false;
}

} // namespace dao

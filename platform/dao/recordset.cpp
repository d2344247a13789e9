// Recordsets: table, dynaset, snapshot and forward-only.
//
// Table, dynaset and snapshot recordsets read their rows once, when opened (or requeried),
// into memory: moving never runs the query again, and what the program writes meanwhile
// through other statements cannot make a walk visit a row twice. Updatable recordsets keep
// the rowid of each row and write through it. Forward-only recordsets stream the statement.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <mutex>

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

// ---- state ---------------------------------------------------------------------------------

RecordsetData::~RecordsetData()
{
    if (open)
        close();
    for (auto &f : fields)
        f->rs = nullptr;
}

void RecordsetData::close()
{
    open = false;
    stream.reset();
    insertStmt.reset();
    cells.clear();
    rowids.clear();
    deleted.clear();
    buffer.clear();
    editMode = dbEditNone;
    nrows = nOriginal = ndeleted = 0;
    bof = eof = true;
    cur = -1;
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
    if (bof || eof || cur < 0)
        raise(err::NoCurrentRecord);
    if (!streamed && deleted[static_cast<size_t>(cur)])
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
    if (deleted[static_cast<size_t>(cur)])
        raise(err::RecordDeleted);
    return decode(cells[static_cast<size_t>(cur) * static_cast<size_t>(ncols) + static_cast<size_t>(col)],
                  cols[static_cast<size_t>(col)].type);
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

namespace {

// ---- reading -------------------------------------------------------------------------------

void describe(RecordsetData &rs, sqlite3_stmt *s, int off)
{
    const int n = sqlite3_column_count(s) - off;
    rs.ncols = n;
    rs.cols.assign(static_cast<size_t>(n), ColumnInfo{});
    rs.fields.clear();
    rs.byName.clear();
    rs.byLiteral = {};
    for (int i = 0; i < n; ++i) {
        ColumnInfo &c = rs.cols[static_cast<size_t>(i)];
        const int sc = i + off;
        c.name = utf8(sqlite3_column_name(s, sc));
        c.type = resultType(rs.resultTypes, s, sc, i, &c.size);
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

        auto f = std::make_shared<FieldData>();
        f->rs = &rs;
        f->col = i;
        rs.fields.push_back(f);
        if (!rs.byName.contains(c.name))
            rs.byName.insert(c.name, i);
        if (!rs.byName.contains(c.name.toLower()))
            rs.byName.insert(c.name.toLower(), i);
        if (!table.isEmpty()) {
            const QString q = (table + QLatin1Char('.') + c.name).toLower();
            if (!rs.byName.contains(q))
                rs.byName.insert(q, i);
        }
    }
}

void fetchAll(RecordsetData &rs, sqlite3_stmt *s, int off)
{
    sqlite3 *db = rs.db->db;
    const size_t n = static_cast<size_t>(rs.ncols);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (off)
            rs.rowids.push_back(sqlite3_column_int64(s, 0));
        for (size_t c = 0; c < n; ++c)
            rs.cells.push(cellOf(s, static_cast<int>(c) + off));
        ++rs.nrows;
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_reset(s);
        raiseSqlite(db, code ? code : rc);
    }
}

void positionFirst(RecordsetData &rs)
{
    if (rs.nrows > 0) {
        rs.cur = 0;
        rs.bof = rs.eof = false;
        rs.visitedHigh = std::max(rs.visitedHigh, 1);
    } else {
        rs.cur = -1;
        rs.bof = rs.eof = true;
    }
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
        ++rs.nrows;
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

// (Re)reads the rows of the recordset and puts it on its first row.
void load(RecordsetData &rs, bool first)
{
    DatabaseData &d = *rs.db;
    rs.cells.clear();
    rs.rowids.clear();
    rs.deleted.clear();
    rs.nrows = rs.ndeleted = 0;
    rs.visitedHigh = 0;
    rs.rowOfIdValid = false;
    rs.lastModified = -1;
    rs.editMode = dbEditNone;
    rs.stream.reset();

    const int off = rs.hasRowid ? 1 : 0;
    std::unique_ptr<Attachments> att;
    if (!rs.attachments.isEmpty())
        att = std::make_unique<Attachments>(d, rs.attachments);
    Stmt s = att ? prepare(d.db, rs.sql) : d.checkout(rs.sql);
    if (!sqlite3_stmt_readonly(s.get()) || sqlite3_column_count(s.get()) == 0)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: only a query that returns rows opens a recordset."));
    if (first)
        describe(rs, s.get(), off);
    bindParams(s.get(), rs.params);

    if (rs.forwardOnly && !att) {
        rs.streamRow.assign(static_cast<size_t>(rs.ncols), vb::Variant());
        rs.stream = std::move(s);
        rs.streamed = true;
        rs.streamSql = rs.sql;
        rs.streamMoved = false;
        if (fetchStream(rs)) {
            rs.bof = rs.eof = false;
            rs.cur = 0;
        } else {
            rs.bof = rs.eof = true;
            rs.cur = -1;
        }
        return;
    }
    if (!rs.appendOnly) {
        try {
            fetchAll(rs, s.get(), off);
        } catch (...) {
            if (!att)
                d.checkin(rs.sql, std::move(s));
            throw;
        }
    }
    if (!att)
        d.checkin(rs.sql, std::move(s));
    rs.nOriginal = rs.nrows;
    rs.streamed = false;
    rs.deleted.assign(static_cast<size_t>(rs.nrows), 0);
    if (rs.forwardOnly) {
        // Read through an attachment: kept in memory, walked forward only.
        rs.streamMoved = false;
        if (rs.nrows > 0) {
            rs.cur = 0;
            rs.bof = rs.eof = false;
        } else {
            rs.cur = -1;
            rs.bof = rs.eof = true;
        }
        return;
    }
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

int nextLive(const RecordsetData &rs, int from)
{
    int i = std::max(from, 0);
    if (rs.ndeleted == 0)
        return std::min(i, rs.nrows);
    while (i < rs.nrows && rs.deleted[static_cast<size_t>(i)])
        ++i;
    return i;
}

int prevLive(const RecordsetData &rs, int from)
{
    int i = std::min(from, rs.nrows - 1);
    if (rs.ndeleted == 0)
        return std::max(i, -1);
    while (i >= 0 && rs.deleted[static_cast<size_t>(i)])
        --i;
    return i;
}

void positionAt(RecordsetData &rs, int i)
{
    rs.cur = i;
    rs.bof = rs.eof = false;
    rs.visitedHigh = std::max(rs.visitedHigh, i + 1);
}

void setEof(RecordsetData &rs)
{
    rs.cur = rs.nrows;
    rs.eof = true;
    rs.bof = rs.nrows - rs.ndeleted == 0;
}

void setBof(RecordsetData &rs)
{
    rs.cur = -1;
    rs.bof = true;
    rs.eof = rs.nrows - rs.ndeleted == 0;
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
    if (!table.isEmpty()) {
        rs->base = db->tableInfo(table);
        rs->updatable = !readOnly;
        rs->hasRowid = rs->updatable || type == dbOpenTable;
        rs->name = rs->base->name;
        rs->sql = tableSql(rs->base->name, rs->hasRowid, {});
    } else {
        if (type == dbOpenTable)
            raise(err::InvalidOperation, QStringLiteral("Invalid operation: a table-type recordset opens a table, not a query."));
        const jet::Translated t = db->translate(source);
        if (!t.selectIntoTable.isEmpty())
            raise(err::InvalidOperation, QStringLiteral("Invalid operation: SELECT ... INTO is run with Execute."));
        rs->attachments = t.attachments;
        rs->sql = t.sql;
        rs->resultTypes = t.columns;
        if (t.isCrosstab()) {
            // The columns come from the data: read the pivot values first.
            Attachments att(*db, t.attachments);
            Stmt pv = prepare(db->db, t.pivotValuesSql);
            bindParams(pv.get(), params);
            QVariantList values;
            while (step(db->db, pv.get())) {
                switch (sqlite3_column_type(pv.get(), 0)) {
                case SQLITE_NULL: values << QVariant(); break;
                case SQLITE_INTEGER: values << QVariant(static_cast<qlonglong>(sqlite3_column_int64(pv.get(), 0))); break;
                case SQLITE_FLOAT: values << QVariant(sqlite3_column_double(pv.get(), 0)); break;
                default: values << QVariant(utf8(reinterpret_cast<const char *>(sqlite3_column_text(pv.get(), 0)))); break;
                }
            }
            rs->sql = jet::crosstabSql(t, values, &rs->resultTypes);
        } else if (!readOnly && type == dbOpenDynaset && t.attachments.isEmpty() && !notRowsOfOneTable(t.sql)) {
            // Rows of one table: read each row's rowid beside it, and write through it.
            const QString injected = withRowid(t.sql);
            const QByteArray u = injected.toUtf8();
            sqlite3_stmt *raw = nullptr;
            if (!injected.isEmpty() && sqlite3_prepare_v3(db->db, u.constData(), -1, 0, &raw, nullptr) == SQLITE_OK && raw) {
                Stmt s(raw);
                const QString baseTable = utf8(sqlite3_column_table_name(raw, 0));
                bool ok = !baseTable.isEmpty() && utf8(sqlite3_column_database_name(raw, 0)) == QLatin1String("main")
                          && sqlite3_stmt_readonly(raw);
                for (int i = 1; ok && i < sqlite3_column_count(raw); ++i) {
                    const char *tbl = sqlite3_column_table_name(raw, i);
                    if (tbl && (QString::fromUtf8(tbl).compare(baseTable, Qt::CaseInsensitive) != 0
                                || utf8(sqlite3_column_database_name(raw, i)) != QLatin1String("main")))
                        ok = false;
                }
                if (ok) {
                    rs->base = db->tableInfo(baseTable);
                    if (rs->base) {
                        rs->updatable = rs->hasRowid = true;
                        rs->sql = injected;
                    }
                }
            }
        }
    }
    db->recordsets.push_back(rs.get());
    load(*rs, true);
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

// ---- Find -----------------------------------------------------------------------------------

enum class FindFrom { First, Last, Next, Previous };

void find(RecordsetData &rs, const QString &criteria, const Params &params, FindFrom from)
{
    rs.requireOpen();
    if (rs.type == dbOpenTable || rs.forwardOnly)
        raise(err::OperationNotSupported);
    cancelEdit(rs);
    jet::TableShape shape;
    for (const ColumnInfo &ci : rs.cols)
        shape.push_back(jet::ColumnType{ci.name, ci.type, ci.size});
    const QString expr = jet::translateCriteria(criteria, shape);
    // The criteria are evaluated by SQLite over the row's values, bound as parameters named
    // after the columns; text columns keep their case-blind Polish collation.
    const QString lower = expr.toLower();
    QStringList cols;
    std::vector<int> used;
    QSet<QString> seen;
    for (int c = 0; c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        const QString key = ci.name.toLower();
        if (seen.contains(key) || !lower.contains(key))
            continue;
        seen.insert(key);
        used.push_back(c);
        const bool text = ci.type == dbText || ci.type == dbMemo;
        cols << QStringLiteral(":lidc%1%2 AS %3")
                    .arg(c)
                    .arg(text ? QStringLiteral(" COLLATE ") + QLatin1String(sqlfn::kTextCollation) : QString())
                    .arg(quoteName(ci.name));
    }
    if (cols.isEmpty())
        cols << QStringLiteral("NULL AS \"__lid_none\"");
    const QString sql = QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END FROM (SELECT %2)").arg(expr, cols.join(QStringLiteral(", ")));
    Stmt s;
    try {
        s = prepare(rs.db->db, sql);
    } catch (const vb::VbError &e) {
        if (e.Number() == err::TooFewParameters)
            raise(3070, QStringLiteral("The criteria '%1' name a field the recordset does not have (%2).").arg(criteria, e.Description()));
        throw;
    }
    // Parameters: the criteria's own markers in order, then the columns' values.
    const int np = sqlite3_bind_parameter_count(s.get());
    std::vector<std::pair<int, int>> colParams; // (parameter, column)
    size_t nextParam = 0;
    for (int i = 1; i <= np; ++i) {
        const char *pn = sqlite3_bind_parameter_name(s.get(), i);
        if (pn && std::strncmp(pn, ":lidc", 5) == 0) {
            colParams.emplace_back(i, std::atoi(pn + 5));
        } else {
            // The translator's ":p<n>" takes the n-th value.
            const int place = paramPlace(s.get(), i);
            const size_t at = place > 0 ? static_cast<size_t>(place - 1) : nextParam++;
            if (at >= params.size())
                raise(err::TooFewParameters, QStringLiteral("Too few parameters. Expected %1.").arg(np - static_cast<int>(colParams.size())));
            bindValue(s.get(), i, params[at]);
        }
    }
    auto matches = [&](int row) {
        const size_t base = static_cast<size_t>(row) * static_cast<size_t>(rs.ncols);
        for (const auto &[p, c] : colParams)
            bindCell(s.get(), p, rs.cells[base + static_cast<size_t>(c)]);
        const bool hit = step(rs.db->db, s.get()) && sqlite3_column_int(s.get(), 0) != 0;
        sqlite3_reset(s.get());
        return hit;
    };
    int start = 0, dir = 1;
    switch (from) {
    case FindFrom::First: start = 0; dir = 1; break;
    case FindFrom::Last: start = rs.nrows - 1; dir = -1; break;
    case FindFrom::Next: start = rs.bof ? 0 : rs.cur + 1; dir = 1; break;
    case FindFrom::Previous: start = rs.eof ? rs.nrows - 1 : rs.cur - 1; dir = -1; break;
    }
    for (int i = start; i >= 0 && i < rs.nrows; i += dir) {
        if (rs.deleted[static_cast<size_t>(i)])
            continue;
        if (matches(i)) {
            positionAt(rs, i);
            rs.noMatch = false;
            return;
        }
    }
    // No match: the current row stays where it was.
    rs.noMatch = true;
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
    const int i = nextLive(rs, 0);
    if (i >= rs.nrows) {
        rs.bof = rs.eof = true;
        rs.cur = -1;
        raise(err::NoCurrentRecord);
    }
    positionAt(rs, i);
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
            if (!rs.stream)
                return;
            // Read to the end, keeping the last row as the current one.
            sqlite3_stmt *s = rs.stream.get();
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                for (int c = 0; c < rs.ncols; ++c)
                    rs.streamRow[static_cast<size_t>(c)] = readValue(s, c, rs.cols[static_cast<size_t>(c)].type);
                ++rs.nrows;
            }
            if (rc != SQLITE_DONE) {
                const int code = sqlite3_reset(s);
                rs.stream.reset();
                raiseSqlite(rs.db->db, code ? code : rc);
            }
            rs.db->checkin(rs.streamSql, std::move(rs.stream));
            rs.stream.reset();
        } else if (rs.nrows > 0) {
            rs.cur = prevLive(rs, rs.nrows - 1);
            rs.visitedHigh = rs.nrows;
        }
        return;
    }
    const int i = prevLive(rs, rs.nrows - 1);
    if (i < 0) {
        rs.bof = rs.eof = true;
        rs.cur = -1;
        raise(err::NoCurrentRecord);
    }
    positionAt(rs, i);
}

void Recordset::MoveNext()
{
    RecordsetData &rs = rsd(d_);
    cancelEdit(rs);
    if (rs.eof)
        raise(err::NoCurrentRecord);
    if (rs.forwardOnly) {
        rs.streamMoved = true;
        if (rs.streamed) {
            if (!fetchStream(rs)) {
                rs.eof = true;
                rs.bof = false;
            }
        } else {
            // Kept in memory (read through an attachment).
            const int i = nextLive(rs, rs.cur + 1);
            if (i >= rs.nrows) {
                rs.eof = true;
                rs.cur = rs.nrows;
            } else {
                positionAt(rs, i);
            }
        }
        return;
    }
    const int i = nextLive(rs, rs.bof ? 0 : rs.cur + 1);
    if (i >= rs.nrows)
        setEof(rs);
    else
        positionAt(rs, i);
}

void Recordset::MovePrevious()
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (rs.bof)
        raise(err::NoCurrentRecord);
    const int i = prevLive(rs, rs.eof ? rs.nrows - 1 : rs.cur - 1);
    if (i < 0)
        setBof(rs);
    else
        positionAt(rs, i);
}

void Recordset::Move(int rows)
{
    RecordsetData &rs = rsd(d_);
    if (rows == 0) {
        rs.requireCurrent();
        cancelEdit(rs);
        return;
    }
    if (rows < 0 || rs.forwardOnly) {
        if (rows < 0)
            requireScrollable(rs);
        for (int i = 0; i < std::abs(rows); ++i) {
            if (rows > 0)
                MoveNext();
            else
                MovePrevious();
            if (rs.bof || rs.eof)
                break;
        }
        return;
    }
    cancelEdit(rs);
    if (rs.eof)
        raise(err::NoCurrentRecord);
    int i = rs.bof ? -1 : rs.cur;
    for (int k = 0; k < rows; ++k) {
        i = nextLive(rs, i + 1);
        if (i >= rs.nrows)
            break;
    }
    if (i >= rs.nrows)
        setEof(rs);
    else
        positionAt(rs, i);
}

int Recordset::RecordCount() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.streamed)
        return rs.nrows;
    if (rs.type == dbOpenTable)
        return rs.nrows - rs.ndeleted;
    // Like Jet: the rows reached so far (all of them after MoveLast), with the added ones.
    return std::min(rs.visitedHigh, rs.nOriginal) + (rs.nrows - rs.nOriginal) - rs.ndeleted;
}

int Recordset::AbsolutePosition() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    if (rs.bof || rs.eof || rs.cur < 0)
        return -1;
    if (rs.ndeleted == 0)
        return rs.cur;
    int n = 0;
    for (int i = 0; i < rs.cur; ++i)
        n += rs.deleted[static_cast<size_t>(i)] ? 0 : 1;
    return n;
}

void Recordset::SetAbsolutePosition(int pos)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    cancelEdit(rs);
    if (pos < 0 || pos >= rs.nrows - rs.ndeleted)
        raise(3001, QStringLiteral("Invalid argument."));
    int n = -1;
    for (int i = 0; i < rs.nrows; ++i) {
        if (!rs.deleted[static_cast<size_t>(i)] && ++n == pos) {
            positionAt(rs, i);
            return;
        }
    }
}

static QByteArray bookmarkOf(int row)
{
    const qint32 v = row;
    return QByteArray(reinterpret_cast<const char *>(&v), sizeof v);
}

QByteArray Recordset::Bookmark() const
{
    const RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    rs.requireCurrent();
    return bookmarkOf(rs.cur);
}

void Recordset::SetBookmark(const QByteArray &b)
{
    RecordsetData &rs = rsd(d_);
    requireScrollable(rs);
    qint32 row = -1;
    if (b.size() == sizeof row)
        std::memcpy(&row, b.constData(), sizeof row);
    if (row < 0 || row >= rs.nrows)
        raise(err::InvalidBookmark);
    cancelEdit(rs);
    positionAt(rs, row);
}

QByteArray Recordset::LastModified() const
{
    const RecordsetData &rs = rsd(d_);
    if (rs.lastModified < 0)
        raise(err::NoCurrentRecord);
    return bookmarkOf(rs.lastModified);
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
    return Field(rs.fields[static_cast<size_t>(rs.columnOf(name))]);
}

Field Recordset::operator[](const char *name) const
{
    RecordsetData &rs = rsd(d_);
    return Field(rs.fields[static_cast<size_t>(rs.columnOf(name))]);
}

Field Recordset::operator[](int index) const
{
    RecordsetData &rs = rsd(d_);
    if (index < 0 || index >= rs.ncols)
        raise(err::ItemNotFound);
    return Field(rs.fields[static_cast<size_t>(index)]);
}

void Recordset::AddNew()
{
    RecordsetData &rs = rsd(d_);
    requireUpdatable(rs);
    rs.db->requireWritable();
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
        // The new row's number is known at once and never given to another row.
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
    const size_t at = static_cast<size_t>(rs.cur) * static_cast<size_t>(rs.ncols);
    rs.buffer.clear();
    for (size_t c = 0; c < static_cast<size_t>(rs.ncols); ++c)
        rs.buffer.push_back(decode(rs.cells[at + c], rs.cols[c].type));
    rs.dirty.assign(static_cast<size_t>(rs.ncols), 0);
    rs.editRowid = rs.rowids[static_cast<size_t>(rs.cur)];
    rs.editMode = dbEditInProgress;
}

void Recordset::Update()
{
    RecordsetData &rs = rsd(d_);
    if (rs.editMode == dbEditNone)
        raise(err::UpdateWithoutAddNew);
    DatabaseData &d = *rs.db;
    const TableInfo &base = *rs.base;
    if (rs.editMode == dbEditAdd) {
        if (!rs.insertStmt) {
            rs.insertCols.clear();
            QStringList names, marks;
            if (base.autoCol >= 0) {
                rs.insertCols.push_back(-1);
                names << quoteName(base.columns[static_cast<size_t>(base.autoCol)].name);
                marks << QStringLiteral("?");
            }
            std::vector<int> taken;
            for (int c = 0; c < rs.ncols; ++c) {
                const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
                if (ci.baseCol < 0 || ci.baseCol == base.autoCol
                    || std::find(taken.begin(), taken.end(), ci.baseCol) != taken.end())
                    continue;
                taken.push_back(ci.baseCol);
                rs.insertCols.push_back(c);
                names << quoteName(base.columns[static_cast<size_t>(ci.baseCol)].name);
                marks << QStringLiteral("?");
            }
            const QString sql = names.isEmpty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(base.name))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoteName(base.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            rs.insertStmt = prepare(d.db, sql);
        }
        // The row goes into the recordset first, in its stored form, and is bound from there.
        sqlite3_stmt *s = rs.insertStmt.get();
        const size_t at = rs.cells.size();
        for (const vb::Variant &v : rs.buffer)
            rs.cells.pushValue(v);
        int p = 1;
        for (int c : rs.insertCols) {
            if (c < 0)
                sqlite3_bind_int64(s, p++, rs.reservedId);
            else
                bindCell(s, p++, rs.cells[at + static_cast<size_t>(c)]);
        }
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            rs.cells.truncate(at);
            raiseSqlite(d.db, code ? code : rc);
        }
        sqlite3_reset(s);
        const qint64 id = base.autoCol >= 0 ? rs.reservedId : sqlite3_last_insert_rowid(d.db);
        if (base.autoCol >= 0)
            d.noteInserted(base, id);
        // A key that SQLite numbered itself reads back with its number.
        if (base.autoCol < 0 && base.rowidCol >= 0)
            for (int c = 0; c < rs.ncols; ++c)
                if (rs.cols[static_cast<size_t>(c)].baseCol == base.rowidCol && rs.buffer[static_cast<size_t>(c)].isNull())
                    rs.cells.setValue(at + static_cast<size_t>(c), static_cast<int>(id));
        rs.rowids.push_back(id);
        rs.deleted.push_back(0);
        if (rs.rowOfIdValid)
            rs.rowOfId.insert(id, rs.nrows);
        rs.lastModified = rs.nrows;
        ++rs.nrows;
        rs.editMode = dbEditNone;
        // An empty recordset gets its first row as the current one.
        if (rs.nrows - rs.ndeleted == 1 && rs.bof && rs.eof && !rs.appendOnly)
            positionAt(rs, rs.nrows - 1);
        return;
    }

    // Edit: write the changed columns of the row.
    QStringList sets;
    std::vector<int> changed;
    std::vector<int> taken;
    for (int c = 0; c < rs.ncols; ++c) {
        const ColumnInfo &ci = rs.cols[static_cast<size_t>(c)];
        if (!rs.dirty[static_cast<size_t>(c)] || ci.baseCol < 0 || std::find(taken.begin(), taken.end(), ci.baseCol) != taken.end())
            continue;
        taken.push_back(ci.baseCol);
        changed.push_back(c);
        sets << quoteName(base.columns[static_cast<size_t>(ci.baseCol)].name) + QStringLiteral(" = ?");
    }
    if (!changed.empty()) {
        Stmt s = prepare(d.db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteName(base.name), sets.join(QStringLiteral(", "))));
        int p = 1;
        for (int c : changed)
            bindValue(s.get(), p++, rs.buffer[static_cast<size_t>(c)]);
        sqlite3_bind_int64(s.get(), p, rs.editRowid);
        step(d.db, s.get());
        if (sqlite3_changes(d.db) == 0)
            raise(err::RecordDeleted);
        const size_t at = static_cast<size_t>(rs.cur) * static_cast<size_t>(rs.ncols);
        for (int c : changed) {
            const int bc = rs.cols[static_cast<size_t>(c)].baseCol;
            for (int o = 0; o < rs.ncols; ++o)
                if (rs.cols[static_cast<size_t>(o)].baseCol == bc)
                    rs.cells.setValue(at + static_cast<size_t>(o), rs.buffer[static_cast<size_t>(c)]);
        }
    }
    rs.lastModified = rs.cur;
    rs.editMode = dbEditNone;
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
    Stmt s = d.checkout(sql);
    sqlite3_bind_int64(s.get(), 1, rs.rowids[static_cast<size_t>(rs.cur)]);
    try {
        step(d.db, s.get());
    } catch (...) {
        d.checkin(sql, std::move(s));
        throw;
    }
    d.checkin(sql, std::move(s));
    rs.deleted[static_cast<size_t>(rs.cur)] = 1;
    ++rs.ndeleted;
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
    load(rs, false);
}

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
        rs.indexName = k.name;
        rs.indexCols = k.columns;
        rs.sql = tableSql(rs.base->name, true, k.columns);
        // A table-type recordset shows its rows in the order of its current index.
        load(rs, false);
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
    if (found) {
        if (!rs.rowOfIdValid) {
            rs.rowOfId.clear();
            for (int i = 0; i < rs.nrows; ++i)
                rs.rowOfId.insert(rs.rowids[static_cast<size_t>(i)], i);
            rs.rowOfIdValid = true;
        }
        const auto it = rs.rowOfId.constFind(rowid);
        if (it != rs.rowOfId.cend() && !rs.deleted[static_cast<size_t>(*it)]) {
            positionAt(rs, *it);
            rs.noMatch = false;
            return;
        }
    }
    rs.noMatch = true;
}

} // namespace dao

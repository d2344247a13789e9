// Opening a recordset: which way it reaches its rows (rowsource.h), and its columns.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include "platform/dao/rowsource.h"
#include <QRegularExpression>
#include <cstring>

namespace dao::detail {

namespace {

// Names the rowid column that withRowid puts in front of a query's own columns; loading with an
// offset of 1 skips it, so it does not become a field.
const char *const kRowidAlias = "__lid_rowid";

// Decides by form alone whether the source is a table name: "Orders" and "[Order Details]" are,
// while "SELECT * FROM Orders" is not because of its spaces. No look at the database happens here.
bool tableNameOf(const QString &source, QString &name)
{
    const QString t = source.trimmed();
    if (t.isEmpty())
        return false;
    // The first closing bracket must also be the last character, so "[a].[b]" is not stripped to
    // "a].[b" and goes on to the plain test below.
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
    // The whole text is searched, subqueries and string literals included; a hit there merely
    // leaves the recordset read-only.
    static const QRegularExpression re(QStringLiteral("\\b(GROUP\\s+BY|DISTINCT|UNION|INTERSECT|EXCEPT|HAVING)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

// Turns "SELECT a FROM t" into "SELECT rowid AS __lid_rowid, a FROM t". A text that does not begin
// with SELECT, such as one starting with WITH, gives an empty string, which the caller takes as
// not updatable.
QString withRowid(const QString &sql)
{
    // The match swallows the blanks after SELECT or ALL, so its end is exactly where the first
    // column starts.
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s+(ALL\\s+)?"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QString s = sql;
    s.insert(m.capturedEnd(0), QStringLiteral("rowid AS %1, ").arg(QLatin1String(kRowidAlias)));
    return s;
}

// SQLite returns null for the table or origin of an expression; that becomes an empty string,
// which the callers read as "no table".
QString utf8(const char *p) { return p ? QString::fromUtf8(p) : QString(); }

} // namespace

namespace {

// ---- reading -------------------------------------------------------------------------------

// The columns of the query `s` (from column `off` on), each of the type the translator gave it
// (rs.resultTypes) or else of the column it comes from; the same text of query gives the same
// columns until the schema changes, so they are read once.
void describe(RecordsetData &rs, sqlite3_stmt *s, int off)
{
    DatabaseData &d = *rs.db;
    // The SQL text alone is not enough for a key: the offset shifts the columns, and the base
    // table and the translator's types change what is recorded for the same text.
    QString key = QString::number(off) + QLatin1Char('|') + (rs.base ? rs.base->key : QString()) + QLatin1Char('|');
    for (const jet::ColumnType &t : rs.resultTypes)
        key += QString::number(t.type) + QLatin1Char(':') + QString::number(t.size) + QLatin1Char(',');
    key += QLatin1Char('|') + QString::fromUtf8(sqlite3_sql(s));
    std::shared_ptr<const RecordsetShape> shape = d.shapes.value(key);
    if (!shape) {
        auto made = std::make_shared<RecordsetShape>();
        const int n = sqlite3_column_count(s) - off;
        made->cols.assign(static_cast<size_t>(n), ColumnInfo{});
        for (int i = 0; i < n; ++i) {
            ColumnInfo &c = made->cols[static_cast<size_t>(i)];
            // Two numberings run side by side: with an offset of 1, field 0 of the recordset is
            // column 1 of the statement.
            const int sc = i + off;
            c.name = utf8(sqlite3_column_name(s, sc));
            c.type = resultType(rs.resultTypes, s, sc, i, &c.size);
            const QString table = utf8(sqlite3_column_table_name(s, sc));
            const QString schema = utf8(sqlite3_column_database_name(s, sc));
            // Only a column taken straight from the base table in the main database gets that
            // table's definition. An expression has no table name and keeps the type resultType
            // gave it.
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
            // Auto-increment is tested first, and of the remaining types just dbText counts as
            // variable in length.
            c.attributes = c.autoIncr ? (dbFixedField | dbAutoIncrField) : (c.type == dbText ? dbVariableField : dbFixedField);
            // The first column of a name wins. If Orders.Id and Customers.Id are both selected,
            // "Id" finds the first one, and the second is still reached by "customers.id", entered
            // below.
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
        // The cache is emptied as a whole at 64 entries. Open recordsets do not notice, since they
        // work on their own copies of the columns and names.
        if (d.shapes.size() >= 64)
            d.shapes.clear();
        d.shapes.insert(key, made);
        shape = made;
    }
    for (const Field &f : rs.fields)
        if (f.column())
            fieldData(f)->rs = nullptr;   // handles of the columns read before are no longer set
    // Copied rather than shared, and done after the old handles were cut loose above, because the
    // assignment to rs.fields drops the list they are found by.
    rs.cols = shape->cols;
    rs.byName = shape->byName;
    rs.ncols = static_cast<int>(rs.cols.size());
    rs.fields.assign(static_cast<size_t>(rs.ncols), Field());
    rs.clearNames();
    // Records the schema these columns belong to; loadWhole compares it on a requery to see
    // whether they must be checked again.
    rs.schemaGeneration = d.schemaGeneration;
}

} // namespace

// Reads the current row of a forward-only recordset; false at the end.
bool fetchStream(RecordsetData &rs)
{
    // The stream is empty once the end was met, so calling again past the end just answers false.
    if (!rs.stream)
        return false;
    sqlite3_stmt *s = rs.stream.get();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        // There is room for one row only: the values of the row before are overwritten here.
        for (int c = 0; c < rs.ncols; ++c)
            rs.streamRow[static_cast<size_t>(c)] = readValue(s, c, rs.cols[static_cast<size_t>(c)].type);
        ++rs.streamCount;
        return true;
    }
    if (rc != SQLITE_DONE) {
        // The reset returns the error of the failed step, and has to come before the statement is
        // released in the next line. A statement that failed is dropped, not handed back for
        // reuse.
        const int code = sqlite3_reset(s);
        rs.stream.reset();
        raiseSqlite(rs.db->db, code ? code : rc);
    }
    // A statement read to its end goes back under the text it was checked out with, ready for the
    // next opening; emptying the stream then marks the end for later calls.
    rs.db->checkin(rs.streamSql, std::move(rs.stream));
    rs.stream.reset();
    return false;
}

// Sets both ends together: with no row source or no live row, bof and eof are both true, otherwise
// both false.
void positionFirst(RecordsetData &rs)
{
    const bool any = rs.rows && rs.rows->first();
    rs.bof = rs.eof = !any;
}

// (Re)reads a query that is read whole (or streamed), and puts it on its first row.
void loadWhole(RecordsetData &rs, bool first)
{
    DatabaseData &d = *rs.db;
    // Everything of the previous load goes first, a pending edit included. A stream still in
    // mid-read is dropped here instead of being checked in.
    rs.editMode = dbEditNone;
    rs.stream.reset();
    rs.rows.reset();
    rs.streamCount = 0;

    const int off = rs.hasRowid ? 1 : 0;
    std::unique_ptr<Attachments> att;
    // The attachments last until this function returns. The statement is declared after them, so
    // it is destroyed before they are, and it is prepared privately instead of being shared
    // through checkout.
    if (!rs.attachments.isEmpty())
        att = std::make_unique<Attachments>(d, rs.attachments);
    Stmt s = att ? prepare(d.db, rs.sql) : d.checkout(rs.sql);
    // Tested before the first step, so a statement that writes is refused without having changed
    // anything.
    if (!sqlite3_stmt_readonly(s.get()) || sqlite3_column_count(s.get()) == 0)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: only a query that returns rows opens a recordset."));
    if (first) {
        describe(rs, s.get(), off);
    } else if (rs.schemaGeneration != d.schemaGeneration) {
        // Requery after a schema change: the same columns, or the recordset cannot go on.
        bool same = sqlite3_column_count(s.get()) - off == rs.ncols;
        // Count and names are compared, not types: the fields already handed out go on with the
        // types found at opening.
        for (int c = 0; same && c < rs.ncols; ++c)
            same = utf8(sqlite3_column_name(s.get(), c + off)) == rs.cols[static_cast<size_t>(c)].name;
        if (!same) {
            if (!att)
                d.checkin(rs.sql, std::move(s));
            raise(err::ObjectInvalid, QStringLiteral("The definition of '%1' has changed since the recordset was opened: "
                                                     "open the recordset again.")
                                          .arg(rs.name));
        }
        // Remembered so that the next requery does not compare the columns again under the same
        // schema.
        rs.schemaGeneration = d.schemaGeneration;
    }
    bindParams(s.get(), rs.params);

    // A stream outlives this function but the attachments do not, so a forward-only query over
    // another file is read whole like the rest.
    if (rs.forwardOnly && !att) {
        rs.streamRow.assign(static_cast<size_t>(rs.ncols), vb::Variant());
        // From here the recordset owns the statement, until fetchStream reaches the end or fails.
        rs.stream = std::move(s);
        rs.streamed = true;
        rs.streamSql = rs.sql;
        rs.streamMoved = false;
        // The first row is fetched at once, because an empty result must show as bof and eof right
        // after opening.
        rs.bof = rs.eof = !fetchStream(rs);
        return;
    }
    try {
        // With appendOnly no row is read and the recordset starts empty. If reading fails, the
        // shared statement still goes back before the error travels on.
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

namespace {

// For a table Orders, with the rowid and the order column City, this gives SELECT rowid, * FROM
// Orders ORDER BY City, rowid, names quoted. The closing rowid gives rows of equal City a fixed
// order; with neither rowid nor order columns there is no ORDER BY.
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
    // The WHERE clause is left out: it has no influence on the columns, and without it none of its
    // parameters need a value.
    QString sql = QStringLiteral("SELECT rowid");
    for (const OrderTerm &t : p.order)
        sql += QStringLiteral(", ") + t.expr;
    sql += QStringLiteral(", ") + p.select + QStringLiteral(" FROM ") + p.from;
    sql += QStringLiteral(" LIMIT 0");
    Stmt s = rs.db->checkout(sql);
    try {
        // The query's own columns follow the rowid and the order terms, so two order terms give an
        // offset of 3.
        describe(rs, s.get(), 1 + static_cast<int>(p.order.size()));
    } catch (...) {
        rs.db->checkin(sql, std::move(s));
        throw;
    }
    rs.db->checkin(sql, std::move(s));
}

} // namespace

// A table-type recordset (a cursor in the order of its index), or a dynaset or snapshot of a
// whole table.
void openOnTable(RecordsetData &rs, const QStringList &orderCols)
{
    QueryParts p;
    p.select = QStringLiteral("*");
    p.from = quoteName(rs.base->name);
    for (const QString &c : orderCols)
        p.order.push_back({quoteName(c), false});
    // Described just once: opening the table again in another order keeps the columns and the
    // field handles already given out.
    if (rs.cols.empty())
        describeParts(rs, p);
    KeysetOptions o;
    // A table-type recordset is both live and refreshed, a dynaset is refreshed only, and a
    // snapshot is neither.
    o.live = rs.type == dbOpenTable;
    o.refresh = rs.type != dbOpenSnapshot;
    o.appendOnly = rs.appendOnly;
    // The parts are moved away here, so describeParts has to be done with them before.
    rs.rows = makeKeyset(rs, std::move(p), o);
    positionFirst(rs);
}

// What keysetParts found of a query, kept by its text until the schema changes: judging it
// prepares and explains the query, which would otherwise be paid at every opening.
struct KeysetPlan {
    quint64 generation = 0;
    // A refusal is kept as well, so a query that does not fit is not judged again at its next
    // opening.
    bool keyset = false;
    QueryParts parts;
    QString table;
};

namespace {

// A query that sums or counts its rows (an aggregate without GROUP BY, or a window function)
// gives other rows than its table's: SQLite's program for it steps an aggregate.
bool aggregates(DatabaseData &d, const QString &sql)
{
    // EXPLAIN lists the program of the query without running it, so no table rows are read and no
    // parameters are needed.
    const QByteArray u = (QStringLiteral("EXPLAIN ") + sql).toUtf8();
    sqlite3_stmt *raw = nullptr;
    // If the query cannot be explained it counts as an aggregate; the caller then turns to the
    // slower ways, which suit any query.
    if (sqlite3_prepare_v2(d.db, u.constData(), -1, &raw, nullptr) != SQLITE_OK || !raw)
        return true;
    Stmt s(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        // Column 1 of an EXPLAIN row is the name of the instruction, such as AggStep or AggFinal.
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
    // Rebuilt with the rowid and the order terms as result columns, so that SQLite itself can tell
    // which table and column each comes from.
    QString sql = QStringLiteral("SELECT rowid");
    for (const OrderTerm &o : p.order)
        sql += QStringLiteral(", ") + o.expr;
    sql += QStringLiteral(", ") + p.select + QStringLiteral(" FROM ") + p.from;
    if (!p.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + p.where;
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    // Failing to prepare is an answer, not an error: the source has no usable rowid, for example,
    // and the query is read in another way.
    if (sqlite3_prepare_v3(d.db, u.constData(), -1, 0, &raw, nullptr) != SQLITE_OK || !raw)
        return false;
    Stmt s(raw);
    d.schemaNote = {};
    if (!sqlite3_stmt_readonly(raw) || aggregates(d, sql))
        return false;
    table = utf8(sqlite3_column_table_name(raw, 0));
    if (table.isEmpty() || utf8(sqlite3_column_database_name(raw, 0)) != QLatin1String("main"))
        return false;
    // With two order terms, columns 1 and 2 are the terms and the selected columns start at 3. A
    // selected expression may lack a table, but a term such as Price * 2 may not, and a column of
    // a second table rules the query out.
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

// Puts a cache in front of keysetParts. The parts and table are meaningful only when the result is
// true.
bool plannedKeysetParts(DatabaseData &d, const jet::Translated &t, QueryParts &p, QString &table)
{
    if (!t.attachments.isEmpty())
        return keysetParts(d, t, p, table);   // another file's tables may change under the same name
    // A plan made under an older schema is ignored, and the insert further down replaces it with
    // the new verdict.
    if (const auto plan = d.keysetPlans.value(t.sql); plan && plan->generation == d.schemaGeneration) {
        p = plan->parts;
        table = plan->table;
        return plan->keyset;
    }
    auto plan = std::make_shared<KeysetPlan>();
    plan->generation = d.schemaGeneration;
    plan->keyset = keysetParts(d, t, plan->parts, plan->table);
    if (d.keysetPlans.size() >= 64)
        d.keysetPlans.clear();
    d.keysetPlans.insert(t.sql, plan);
    // Copied out, since the caller moves its parts into the keyset while the plan has to stay
    // whole for the next opening.
    p = plan->parts;
    table = plan->table;
    return plan->keyset;
}

} // namespace

// Tries the ways in turn: a table by name, a crosstab, a keyset over one table, a whole read with
// rowids, and at last a plain whole read. The choice also fixes whether the recordset can be
// written.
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
    // Any one of these reasons is enough; a snapshot or forward-only recordset is read-only
    // whatever the options say.
    const bool readOnly = (options & dbReadOnly) != 0 || db->readOnly || rs->forwardOnly || type == dbOpenSnapshot;

    QString name;
    QString table = tableNameOf(source, name) ? db->findTable(name) : QString();
    // A single word that is no table stops here, and is not passed to the translator as a query.
    if (tableNameOf(source, name) && table.isEmpty())
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. Make sure "
                                                 "it exists and that its name is spelled correctly.")
                                      .arg(name));
    // A plain pointer: being in this list does not keep the recordset alive.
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
    rs->resultTypes = t.columns;
    QueryParts parts;
    QString baseTable;
    if (t.isCrosstab() && t.pivotValuesSql.isEmpty()) {
        // Fixed headings (PIVOT ... IN): the statement is known already.
    } else if (t.isCrosstab()) {
        // The columns come from the data: read the pivot values first.
        Attachments att(*db, t.attachments);
        Stmt pv = prepare(db->db, t.pivotValuesSql);
        bindParams(pv.get(), params);
        QVariantList values;
        while (step(db->db, pv.get())) {
            // The values keep their SQLite type, so that the number 1 and the text '1' stay apart
            // as headings; a null is passed on as an empty QVariant.
            switch (sqlite3_column_type(pv.get(), 0)) {
            case SQLITE_NULL: values << QVariant(); break;
            case SQLITE_INTEGER: values << QVariant(static_cast<qlonglong>(sqlite3_column_int64(pv.get(), 0))); break;
            case SQLITE_FLOAT: values << QVariant(sqlite3_column_double(pv.get(), 0)); break;
            default: values << QVariant(utf8(reinterpret_cast<const char *>(sqlite3_column_text(pv.get(), 0)))); break;
            }
        }
        rs->sql = jet::crosstabSql(t, values, &rs->resultTypes);
    } else if (!rs->forwardOnly && plannedKeysetParts(*db, t, parts, baseTable)) {
        // Rows of one table in an order of its columns: read when reached, written through their rowid.
        rs->base = db->tableInfo(baseTable);
        // If the table's description is not found, control falls through to loadWhole with no base
        // set, and the query is read whole and read-only.
        if (rs->base) {
            rs->updatable = !readOnly && type == dbOpenDynaset;
            // True for a snapshot too: the keyset finds its rows by rowid even when nothing may be
            // written.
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
        // If SQLite rejects the text with the rowid added, the query simply stays read-only and is
        // loaded as it was translated.
        if (!injected.isEmpty() && sqlite3_prepare_v3(db->db, u.constData(), -1, 0, &raw, nullptr) == SQLITE_OK && raw) {
            Stmt s(raw);
            const QString tbl = utf8(sqlite3_column_table_name(raw, 0));
            bool ok = !tbl.isEmpty() && utf8(sqlite3_column_database_name(raw, 0)) == QLatin1String("main")
                      && sqlite3_stmt_readonly(raw);
            // Expressions pass, as they name no table. One column from another table or database
            // is enough to refuse, since the rowid in front identifies a row of just one table.
            for (int i = 1; ok && i < sqlite3_column_count(raw); ++i) {
                const char *c = sqlite3_column_table_name(raw, i);
                if (c && (QString::fromUtf8(c).compare(tbl, Qt::CaseInsensitive) != 0
                          || utf8(sqlite3_column_database_name(raw, i)) != QLatin1String("main")))
                    ok = false;
            }
            if (ok) {
                rs->base = db->tableInfo(tbl);
                if (rs->base) {
                    // The statement is exchanged only now that all tests have passed; until here
                    // rs->sql still holds the plain query, whose columns start at 0.
                    rs->updatable = rs->hasRowid = true;
                    rs->sql = injected;
                }
            }
        }
    }
    loadWhole(*rs, true);
    return rs;
}

} // namespace dao::detail

// Database::Execute: Jet action statements translated and run, statements that read other
// files through attachments, and SELECT ... INTO; ExecuteScript: the program's own SQLite script.
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"
#include "platform/dao/jetfile.h"
#include <QFileInfo>
#include <QRegularExpression>

namespace dao {

namespace detail {

// ---- attachments ---------------------------------------------------------------------------

Attachments::Attachments(DatabaseData &db, const QList<QPair<QString, QString>> &files) : db_(db)
{
    try {
        for (const auto &f : files) {
            const QFileInfo fi(f.second);
            if (!fi.exists() || fi.isDir())
                raise(err::CantFindFile, QStringLiteral("Could not find file '%1'.").arg(f.second));
            if (!sqlite3_get_autocommit(db.db))
                raise(err::InvalidOperation,
                      QStringLiteral("The file '%1' cannot be read inside a transaction.").arg(f.second));
            Stmt s = prepare(db.db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(f.first)));
            // A Jet file of another program is read through its SQLite copy.
            bindValue(s.get(), 1, sourceKindOf(f.second) == SourceKind::Jet ? jetSnapshot(f.second) : fi.absoluteFilePath());
            step(db.db, s.get());
            aliases_ << f.first;
            const int rc = sqlite3_exec(
                db.db, QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quoteName(f.first)).toUtf8().constData(),
                nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                raiseSqlite(db.db, rc, f.second);
        }
    } catch (...) {
        for (const QString &a : aliases_)
            sqlite3_exec(db.db, QStringLiteral("DETACH DATABASE %1").arg(quoteName(a)).toUtf8().constData(), nullptr,
                         nullptr, nullptr);
        throw;
    }
}

Attachments::~Attachments()
{
    for (const QString &a : aliases_)
        sqlite3_exec(db_.db, QStringLiteral("DETACH DATABASE %1").arg(quoteName(a)).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

namespace {

// ---- statement text ---------------------------------------------------------------------------

// Jet skips the rows an action query refuses for their data unless dbFailOnError is given.
QString withOrIgnore(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^(\\s*)(INSERT|UPDATE)(\\s+)(?!OR\\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    const auto m = re.match(s);
    if (m.hasMatch())
        s.insert(m.capturedEnd(2), QStringLiteral(" OR IGNORE"));
    return s;
}

QString unquoteIdentifier(const QString &t)
{
    if (t.size() >= 2 && ((t.front() == u'"' && t.back() == u'"') || (t.front() == u'`' && t.back() == u'`')))
        return t.mid(1, t.size() - 2).replace(QString(2, t.front()), QString(t.front()));
    if (t.size() >= 2 && t.front() == u'[' && t.back() == u']')
        return t.mid(1, t.size() - 2);
    return t;
}

// "ALTER TABLE t DROP [COLUMN] c": the layer drops the column itself (indexes first).
bool matchDropColumn(const QString &sql, QString &table, QString &column)
{
    static const QString ident = QStringLiteral("(\"(?:[^\"]|\"\")+\"|`[^`]+`|\\[[^\\]]+\\]|[^\\s;\"`\\[\\]]+)");
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+") + ident
                                           + QStringLiteral("\\s+DROP\\s+(?:COLUMN\\s+)?") + ident
                                           + QStringLiteral("\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return false;
    table = unquoteIdentifier(m.captured(1));
    column = unquoteIdentifier(m.captured(2));
    if (column.compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

// ---- SELECT ... INTO ------------------------------------------------------------------------

void selectInto(DatabaseData &d, const jet::Translated &t, int options, const Params &params)
{
    d.requireWritable();
    Attachments att(d, t.attachments);
    const QString target = t.selectIntoTable;
    if (!d.findTable(target).isEmpty())
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(target));

    Stmt sel = prepare(d.db, t.sql);
    if (!sqlite3_stmt_readonly(sel.get()) || sqlite3_column_count(sel.get()) == 0)
        raise(err::SqlStatementError, QStringLiteral("Invalid SQL statement: SELECT ... INTO needs a query."));
    bindParams(sel.get(), params);
    const int n = sqlite3_column_count(sel.get());
    std::vector<ColumnDef> cols(static_cast<size_t>(n));
    bool haveAuto = false;
    std::vector<int> unknown;
    for (int i = 0; i < n; ++i) {
        ColumnDef &c = cols[static_cast<size_t>(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(sel.get(), i));
        // The translator's type of an expression (a Sum of Currency is Currency); text of no
        // known size is kept whole in a Memo.
        if (i < static_cast<int>(t.columns.size()) && t.columns[static_cast<size_t>(i)].type > 0) {
            c.type = t.columns[static_cast<size_t>(i)].type;
            c.size = c.type == dbText ? t.columns[static_cast<size_t>(i)].size : 0;
            if (c.type == dbText && c.size == 0)
                c.type = dbMemo;
        }
        const char *tbl = sqlite3_column_table_name(sel.get(), i);
        const char *origin = sqlite3_column_origin_name(sel.get(), i);
        const char *schema = sqlite3_column_database_name(sel.get(), i);
        if (tbl && origin) {
            auto info = d.tableInfo(QString::fromUtf8(tbl), QString::fromUtf8(schema ? schema : "main"));
            const int ci = info ? info->columnIndex(QString::fromUtf8(origin)) : -1;
            if (ci >= 0) {
                const ColumnDef &src = info->columns[static_cast<size_t>(ci)];
                c.type = src.type;
                c.size = src.size;
                c.autoIncr = src.autoIncr && !haveAuto;
                haveAuto = haveAuto || c.autoIncr;
            }
        }
        if (c.type == 0) {
            const char *decl = sqlite3_column_decltype(sel.get(), i);
            c.type = daoTypeFromDecl(QString::fromUtf8(decl ? decl : ""), &c.size);
        }
        if (c.type == 0)
            unknown.push_back(i);
    }
    // Expressions take the type of their first value.
    bool anyRow = false;
    while (!unknown.empty() && step(d.db, sel.get())) {
        anyRow = true;
        for (auto it = unknown.begin(); it != unknown.end();) {
            const int st = sqlite3_column_type(sel.get(), *it);
            if (st == SQLITE_NULL) {
                ++it;
                continue;
            }
            ColumnDef &c = cols[static_cast<size_t>(*it)];
            if (st == SQLITE_INTEGER) {
                const qint64 v = sqlite3_column_int64(sel.get(), *it);
                c.type = (v >= INT32_MIN && v <= INT32_MAX) ? dbLong : dbDouble;
            } else {
                c.type = st == SQLITE_FLOAT ? dbDouble : dbMemo;
            }
            it = unknown.erase(it);
        }
    }
    for (int i : unknown)
        cols[static_cast<size_t>(i)].type = dbLong;
    // A query of no rows makes an empty table: the copy of rows, whose preparation costs more
    // than the table's (a year table has a hundred columns and their checks), is left out.
    if (!anyRow && unknown.empty())
        anyRow = step(d.db, sel.get());
    sel.reset();

    QStringList defs;
    for (const ColumnDef &c : cols)
        defs << columnSql(c, true);
    const QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(target), defs.join(QStringLiteral(", ")));
    const QString insert = QStringLiteral("INSERT %1INTO %2 SELECT * FROM (%3)")
                               .arg((options & dbFailOnError) ? QString() : QStringLiteral("OR IGNORE "),
                                    quoteName(target), t.sql);
    const qint64 before = sqlite3_total_changes64(d.db);
    d.atomically([&] {
        exec(d.db, create);
        if (!anyRow) {
            // As the copy would have done, an autonumber starts its count in the file.
            if (haveAuto) {
                HeldStmt seq(d, "INSERT INTO sqlite_sequence (name, seq) VALUES (?1, 0)");
                bindValue(seq.get(), 1, target);
                step(d.db, seq.get());
            }
            return;
        }
        Stmt ins = prepare(d.db, insert);
        bindParams(ins.get(), params);
        while (step(d.db, ins.get())) {
        }
    });
    d.recordsAffected = anyRow ? static_cast<int>(sqlite3_total_changes64(d.db) - before) : 0;
    d.schemaChanged();
}

} // namespace

} // namespace detail

using namespace detail;

namespace detail {
namespace {

// Transactions are the layer's (BeginTrans, CommitTrans, Rollback, the Transaction guard): a
// statement that began or ended one behind its back would make the two disagree.
bool controlsTransaction(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

void executeTranslated(DatabaseData &d, const jet::Translated &t, int options, const Params &params)
{
    if (!t.selectIntoTable.isEmpty()) {
        selectInto(d, t, options, params);
        return;
    }
    QString table, column;
    if (t.attachments.isEmpty() && matchDropColumn(t.sql, table, column)) {
        d.requireWritable();
        const QString stored = d.findTable(table);
        if (stored.isEmpty())
            raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                                     "Make sure it exists and that its name is spelled correctly.")
                                          .arg(table));
        dropColumn(d, stored, column);
        d.recordsAffected = 0;
        return;
    }
    const QString q = (options & dbFailOnError) ? t.sql : withOrIgnore(t.sql);
    std::unique_ptr<Attachments> att;
    if (!t.attachments.isEmpty())
        att = std::make_unique<Attachments>(d, t.attachments);
    d.schemaNote = {};
    Stmt s = att ? prepare(d.db, q) : d.checkout(q);
    if (sqlite3_stmt_readonly(s.get()) && sqlite3_column_count(s.get()) > 0)
        raise(err::CantExecuteSelect);
    // A statement that changes the schema (its preparation named the tables) is not kept.
    const bool ddl = d.schemaNote.any;
    if (ddl) {
        const DatabaseData::SchemaNote note = d.schemaNote;
        d.checkSchema();
        d.schemaNote = note;
    }
    bindParams(s.get(), params);
    const qint64 before = sqlite3_total_changes64(d.db);
    try {
        while (step(d.db, s.get())) {
        }
    } catch (...) {
        if (ddl)
            d.schemaChanged();
        else if (!att)
            d.checkin(q, std::move(s));
        throw;
    }
    d.recordsAffected = static_cast<int>(sqlite3_total_changes64(d.db) - before);
    if (ddl) {
        s.reset();
        d.schemaChanged();
    } else if (!att) {
        d.checkin(q, std::move(s));
    }
}

} // namespace
} // namespace detail

void Database::Execute(const QString &sql, int options, const Params &params)
{
    DatabaseData &d = dbOf(d_);
    const jet::Translated t = d.translate(sql);
    if (t.isCrosstab())
        raise(err::CantExecuteSelect);
    if (controlsTransaction(t.sql))
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: transactions are begun and ended with BeginTrans, "
                                                    "CommitTrans and Rollback."));
    d.writing([&] { executeTranslated(d, t, options, params); });
}

int Database::RecordsAffected() const { return dbOf(d_).recordsAffected; }

void Database::ExecuteScript(const QByteArray &sql)
{
    DatabaseData &d = dbOf(d_);
    d.requireWritable();
    // Whatever the script made or dropped (or a failure undid), nothing known of the schema is kept.
    const auto forget = [&] {
        d.schemaNote = {};
        d.schemaChanged();
    };
    try {
        d.writing([&] {
            d.atomically([&] {
                // SQLite reads up to the terminating zero, which a piece of a longer text lacks.
                const QByteArray text(sql.constData(), sql.size());
                char *error = nullptr;
                const int rc = sqlite3_exec(d.db, text.constData(), nullptr, nullptr, &error);
                sqlite3_free(error);
                if (rc != SQLITE_OK)
                    raiseSqlite(d.db, rc, d.path);
            });
        });
    } catch (...) {
        forget();
        throw;
    }
    forget();
}

} // namespace dao

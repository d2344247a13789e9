// The schema read back: the columns and indexes of a table as the layer knows them, the shapes
// the translator types its queries by, a stored table's definition (schema_change.cpp changes
// the schema; tabledefs.cpp holds the handles over it).
//
// How DAO definitions are kept in SQLite (the file stays readable by any SQLite tool):
// - a column's declared type names its DAO type (see declOfType); values are stored as
//   storage.cpp says (Currency as an integer of ten-thousandths); text columns use the layer's
//   Polish case-blind collation (sqlfunctions.h kTextCollation), registered on every connection;
// - a Text column's size is a CHECK constraint "len_<column>", AllowZeroLength = False is
//   "azl_<column>", Required is NOT NULL (or "req_<column>" on a column added later);
// - the autonumber is INTEGER PRIMARY KEY AUTOINCREMENT, so numbers are never given twice; a
//   Long of another primary key is declared INT (an INTEGER key would be SQLite's rowid);
// - the primary index is the table's PRIMARY KEY, named by its constraint name
//   (CONSTRAINT "PrimaryKey" PRIMARY KEY ...); other indexes are SQLite indexes named
//   "<table>.<index>", since SQLite's index names are shared by all tables of a file.
#include "platform/dao/daoimpl.h"
#include "platform/dao/jetfile.h"
#include "platform/dao/daojet.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace dao::detail {

namespace {

QString textOf(sqlite3_stmt *s, int col)
{
    const unsigned char *p = sqlite3_column_text(s, col);
    return p ? QString::fromUtf8(reinterpret_cast<const char *>(p), sqlite3_column_bytes(s, col)) : QString();
}

// The quoted names in a table's CREATE statement, in lower case: a column's constraints are
// found among them by name ("req_<column>", "azl_<column>").
QSet<QString> quotedNames(const QString &createSql)
{
    QSet<QString> out;
    const QString text = createSql.toLower();   // once for the whole statement
    for (qsizetype at = text.indexOf(u'"'); at >= 0;) {
        QString name;
        qsizetype from = at + 1;
        qsizetype close = text.indexOf(u'"', from);
        // A doubled quote stands for one inside the name.
        while (close >= 0 && close + 1 < text.size() && text[close + 1] == u'"') {
            name += QStringView(text).mid(from, close + 1 - from);
            from = close + 2;
            close = text.indexOf(u'"', from);
        }
        if (close < 0) {
            name += QStringView(text).mid(from);
            out.insert(name);
            break;
        }
        name += QStringView(text).mid(from, close - from);
        out.insert(name);
        at = close + 1 < text.size() ? text.indexOf(u'"', close + 1) : -1;
    }
    return out;
}

// The default of a column as a value of its type; Empty when it has none. A number is read as
// the column stores it (a Currency default of 125000 is 12,50).
vb::Variant parseDefault(sqlite3 *db, const QString &text, int type, int size)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    vb::Variant v;
    if (t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')) && t.size() >= 2) {
        v = t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    } else {
        // A number as the column stores it; an expression: its value now, as SQLite gives it.
        bool ok = false;
        Cell c;
        c.i = t.toLongLong(&ok);
        if (ok) {
            c.kind = Cell::Int;
            return decode(c, type);
        }
        c.d = t.toDouble(&ok);
        if (ok) {
            c.kind = Cell::Real;
            return decode(c, type);
        }
        sqlite3_stmt *raw = nullptr;
        const QByteArray q = (QStringLiteral("SELECT ") + t).toUtf8();
        if (sqlite3_prepare_v2(db, q.constData(), -1, &raw, nullptr) != SQLITE_OK)
            return {};
        Stmt s(raw);
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            return {};
        v = readValue(s.get(), 0, type);
        if (v.isNull())
            return {};
    }
    if (type == dbText || type == dbMemo)
        return v.type() == vb::VarType::String ? v : vb::Variant(v.toString());
    try {
        return coerce(v, type, size);
    } catch (const vb::VbError &) {
        return v;
    }
}

// The index's name as the programs know it, from SQLite's "<table>.<index>" (schema_change.cpp).
QString indexJetName(const QString &table, const QString &sqliteName)
{
    if (sqliteName.size() > table.size() + 1 && sqliteName.startsWith(table, Qt::CaseInsensitive)
        && sqliteName[table.size()] == u'.')
        return sqliteName.mid(table.size() + 1);
    return sqliteName;
}

QString primaryKeyName(const QString &createSql)
{
    static const QRegularExpression re(QStringLiteral("CONSTRAINT\\s+\"((?:[^\"]|\"\")+)\"\\s+PRIMARY\\s+KEY"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(createSql);
    return m.hasMatch() ? m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\"")) : QString();
}

} // namespace

std::shared_ptr<const TableInfo> DatabaseData::tableInfo(const QString &nameIn, const QString &schema)
{
    checkSchema();
    const bool mainSchema = schema.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0;
    const QString key = (mainSchema ? QString() : schema.toLower() + QLatin1Char('.')) + nameIn.toLower();
    if (auto it = tables.constFind(key); it != tables.cend())
        return *it;

    QString name, createSql;
    if (mainSchema) {
        // The stored spelling from the names known already; one row read for the definition.
        name = findTable(nameIn);
        if (name.isEmpty())
            return nullptr;
        HeldStmt s(*this, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?");
        bindValue(s.get(), 1, name);
        if (!step(db, s.get()))
            return nullptr;
        createSql = textOf(s.get(), 0);
    } else {
        Stmt s = prepare(db, QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table'").arg(quoteName(schema)));
        while (step(db, s.get())) {
            const QString n = textOf(s.get(), 0);
            if (n.compare(nameIn, Qt::CaseInsensitive) == 0) {
                name = n;
                createSql = textOf(s.get(), 1);
                break;
            }
        }
    }
    if (name.isEmpty())
        return nullptr;

    auto info = std::make_shared<TableInfo>();
    info->name = name;
    info->key = name.toLower();
    info->schema = mainSchema ? QStringLiteral("main") : schema;
    const bool autoincrement = createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    const QSet<QString> constraints = quotedNames(createSql);
    int pkCount = 0;
    int pkCol = -1;
    {
        HeldStmt s(*this, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, ?2)");
        bindValue(s.get(), 1, name);
        bindValue(s.get(), 2, info->schema);
        while (step(db, s.get())) {
            ColumnDef c;
            c.name = textOf(s.get(), 0);
            const QString decl = textOf(s.get(), 1);
            c.type = daoTypeFromDecl(decl, &c.size);
            const QString lower = c.name.toLower();
            c.required = sqlite3_column_int(s.get(), 2) != 0 || constraints.contains(QStringLiteral("req_") + lower);
            c.allowZeroLength = !constraints.contains(QStringLiteral("azl_") + lower);
            info->byName.insert(lower, static_cast<int>(info->columns.size()));
            if (sqlite3_column_type(s.get(), 3) != SQLITE_NULL)
                c.defaultValue = parseDefault(db, textOf(s.get(), 3), c.type, c.size);
            if (sqlite3_column_int(s.get(), 4) > 0) {
                ++pkCount;
                pkCol = static_cast<int>(info->columns.size());
            }
            if (c.type == 0)
                c.type = dbMemo; // a column without a type holds anything; text is the safe reading
            info->columns.push_back(c);
        }
    }
    // The indexes, read once: they also tell a rowid key (which has no index of its own).
    struct ListedIndex {
        QString sqliteName, origin;
        bool unique;
    };
    std::vector<ListedIndex> listed;
    {
        HeldStmt s(*this, "SELECT name, \"unique\", origin FROM pragma_index_list(?1, ?2) ORDER BY seq DESC");
        bindValue(s.get(), 1, name);
        bindValue(s.get(), 2, info->schema);
        while (step(db, s.get()))
            listed.push_back({textOf(s.get(), 0), textOf(s.get(), 2), sqlite3_column_int(s.get(), 1) != 0});
    }
    // The rowid key: INTEGER PRIMARY KEY, with AUTOINCREMENT for an autonumber.
    const bool rowidKey = pkCount == 1 && info->columns[static_cast<size_t>(pkCol)].type == dbLong;
    if (rowidKey) {
        // A rowid alias is a PRIMARY KEY without an index of its own.
        const bool hasPkIndex = std::any_of(listed.begin(), listed.end(),
                                            [](const ListedIndex &x) { return x.origin == QLatin1String("pk"); });
        if (!hasPkIndex) {
            ColumnDef &c = info->columns[static_cast<size_t>(pkCol)];
            c.autoIncr = autoincrement;
            c.required = true;
            info->rowidCol = pkCol;
            if (c.autoIncr)
                info->autoCol = pkCol;
            const QString keyName = primaryKeyName(createSql);
            if (!keyName.isEmpty()) {
                IndexDef k;
                k.name = keyName;
                k.primary = k.unique = k.isTableKey = true;
                k.columns << c.name;
                info->indexes.push_back(k);
            }
        }
    }
    for (const ListedIndex &x : listed) {
        IndexDef k;
        k.sqliteName = x.sqliteName;
        k.unique = x.unique;
        if (x.origin == QLatin1String("pk")) {
            k.name = primaryKeyName(createSql);
            if (k.name.isEmpty())
                k.name = QStringLiteral("PrimaryKey");
            k.primary = k.isTableKey = true;
        } else {
            k.name = indexJetName(name, k.sqliteName);
            // A primary index added to a table that exists is a unique index of that name.
            k.primary = k.unique && k.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
            k.isTableKey = x.origin != QLatin1String("c");
        }
        HeldStmt cs(*this, "SELECT name FROM pragma_index_info(?1, ?2) ORDER BY seqno");
        bindValue(cs.get(), 1, k.sqliteName);
        bindValue(cs.get(), 2, info->schema);
        while (step(db, cs.get()))
            k.columns << textOf(cs.get(), 0);
        info->indexes.push_back(k);
    }
    tables.insert(key, info);
    return info;
}

std::optional<jet::TableShape> DatabaseData::tableShape(const QString &table, const QString &file)
{
    jet::TableShape shape;
    if (file.isEmpty()) {
        const auto info = tableInfo(table);
        if (!info)
            return std::nullopt;
        for (const ColumnDef &c : info->columns)
            shape.push_back(jet::ColumnType{c.name, c.type, c.size});
        return shape;
    }
    // A table of another file: its declared types, read through a connection of its own (the
    // file is attached only when the statement runs).
    QFileInfo fi(file);
    if (!fi.isFile())
        return std::nullopt;
    if (sourceKindOf(file) == SourceKind::Jet)
        fi = QFileInfo(jetSnapshot(file));
    sqlite3 *other = nullptr;
    const QByteArray path = fi.absoluteFilePath().toUtf8();
    if (sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(other);
        return std::nullopt;
    }
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(other, "SELECT name, type FROM pragma_table_info(?1)", -1, &raw, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(raw, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(raw) == SQLITE_ROW) {
            jet::ColumnType c;
            c.name = textOf(raw, 0);
            c.type = daoTypeFromDecl(textOf(raw, 1), &c.size);
            shape.push_back(c);
        }
    }
    sqlite3_finalize(raw);
    sqlite3_close_v2(other);
    if (shape.empty())
        return std::nullopt;
    return shape;
}

std::shared_ptr<DatabaseData> TableDefData::database() const
{
    auto d = db.lock();
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    return d;
}

void TableDefData::load()
{
    if (!stored)
        return;
    auto d = database();
    // Read again only when this table's definition changed (the cache keeps one per table).
    auto info = d->tableInfo(name);
    if (loadedVersion != -1 && info && info == loadedInfo)
        return;
    loadedInfo = info;
    fields.clear();
    indexes.clear();
    if (info) {
        name = info->name;
        int ord = 0;
        for (const ColumnDef &c : info->columns) {
            auto f = std::make_shared<FieldData>();
            f->name = c.name;
            f->type = c.type;
            f->size = c.type == dbText ? c.size : typeByteSize(c.type);
            f->attributes = c.autoIncr ? (dbFixedField | dbAutoIncrField) : (c.type == dbText ? dbVariableField : dbFixedField);
            f->defaultValue = c.defaultValue;
            f->allowZeroLength = c.allowZeroLength;
            f->required = c.required;
            f->ordinal = ord++;
            f->table = this;
            f->stored = true;
            fields.push_back(f);
        }
        for (const IndexDef &k : info->indexes) {
            auto ix = std::make_shared<IndexData>();
            ix->name = k.name;
            ix->primary = k.primary;
            ix->unique = k.unique;
            ix->stored = true;
            for (const QString &c : k.columns) {
                auto f = std::make_shared<FieldData>();
                f->name = c;
                f->stored = true;
                ix->fields.push_back(f);
            }
            indexes.push_back(ix);
        }
    }
    loadedVersion = d->schemaVersion;
}

} // namespace dao::detail

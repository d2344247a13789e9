// Table definitions, fields and indexes: reading the schema back and changing it.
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

namespace dao {

namespace detail {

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

QString indexSqliteName(const QString &table, const QString &index) { return table + QLatin1Char('.') + index; }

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

QString columnSql(const ColumnDef &c, bool inCreate)
{
    const QString n = quoteName(c.name);
    if (c.autoIncr)
        return n + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    // A Long in a primary key is declared "INT": an "INTEGER" key would be SQLite's rowid,
    // which numbers rows given no key instead of refusing them as Jet does.
    QString s = n + QLatin1Char(' ') + (c.keyPart && c.type == dbLong ? QStringLiteral("INT") : declOfType(c.type, c.size));
    if (c.type == dbText || c.type == dbMemo)
        s += QStringLiteral(" COLLATE ") + QLatin1String(sqlfn::kTextCollation);
    if (c.required && inCreate)
        s += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isEmpty() && !c.defaultValue.isNull())
        s += QStringLiteral(" DEFAULT ") + sqlLiteral(coerce(c.defaultValue, c.type, 0));
    if (c.type == dbText)
        s += QStringLiteral(" CONSTRAINT %1 CHECK(length(%2) <= %3)")
                 .arg(quoteName(QStringLiteral("len_") + c.name), n)
                 .arg(c.size > 0 ? c.size : 255);
    if ((c.type == dbText || c.type == dbMemo) && !c.allowZeroLength)
        s += QStringLiteral(" CONSTRAINT %1 CHECK(%2 <> '')").arg(quoteName(QStringLiteral("azl_") + c.name), n);
    if (c.required && !inCreate)
        s += QStringLiteral(" CONSTRAINT %1 CHECK(%2 IS NOT NULL)").arg(quoteName(QStringLiteral("req_") + c.name), n);
    return s;
}

namespace {

ColumnDef columnOf(const FieldData &f)
{
    ColumnDef c;
    c.name = f.name;
    c.type = f.type;
    c.size = f.type == dbText ? (f.size > 0 ? f.size : 255) : 0;
    c.autoIncr = (f.attributes & dbAutoIncrField) != 0;
    c.required = f.required;
    c.allowZeroLength = f.allowZeroLength;
    c.defaultValue = f.defaultValue;
    if (c.autoIncr && c.type != dbLong)
        raise(err::InvalidOperation, QStringLiteral("Only a Long field can be an autonumber ('%1').").arg(f.name));
    return c;
}

QString indexColumns(const QStringList &cols)
{
    QStringList q;
    for (const QString &c : cols)
        q << quoteName(c);
    return q.join(QStringLiteral(", "));
}

QStringList indexFieldNames(const IndexData &idx)
{
    QStringList out;
    for (const auto &f : idx.fields)
        out << f->name;
    return out;
}

} // namespace

void createTable(DatabaseData &db, TableDefData &td)
{
    db.requireWritable();
    if (td.fields.empty())
        raise(err::NoFieldDefined);
    if (!db.findTable(td.name).isEmpty())
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(td.name));

    std::vector<ColumnDef> cols;
    int autoCol = -1;
    for (const auto &f : td.fields) {
        cols.push_back(columnOf(*f));
        if (cols.back().autoIncr) {
            if (autoCol >= 0)
                raise(err::InvalidOperation, QStringLiteral("A table can have only one autonumber field."));
            autoCol = static_cast<int>(cols.size()) - 1;
        }
    }
    const IndexData *primary = nullptr;
    for (const auto &i : td.indexes) {
        if (i->fields.empty())
            raise(err::NoFieldDefined);
        if (i->primary && !primary)
            primary = i.get();
    }
    const IndexData *inlineKey = nullptr;   // the primary index as the table's key
    if (primary) {
        const QStringList pk = indexFieldNames(*primary);
        if (autoCol >= 0)
            inlineKey = (pk.size() == 1 && pk[0].compare(cols[static_cast<size_t>(autoCol)].name, Qt::CaseInsensitive) == 0)
                            ? primary : nullptr;
        else
            inlineKey = primary;
    }

    QStringList defs;
    for (size_t i = 0; i < cols.size(); ++i) {
        const ColumnDef &c = cols[i];
        if (static_cast<int>(i) == autoCol) {
            QString s = quoteName(c.name) + QStringLiteral(" INTEGER");
            if (inlineKey)
                s += QStringLiteral(" CONSTRAINT ") + quoteName(inlineKey->name);
            s += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
            defs << s;
            continue;
        }
        ColumnDef cc = c;
        // The columns of a primary key take no Null, as in Jet.
        if (inlineKey && autoCol < 0)
            for (const QString &k : indexFieldNames(*inlineKey))
                if (k.compare(c.name, Qt::CaseInsensitive) == 0)
                    cc.required = cc.keyPart = true;
        defs << columnSql(cc, true);
    }
    if (inlineKey && autoCol < 0)
        defs << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteName(inlineKey->name), indexColumns(indexFieldNames(*inlineKey)));

    db.atomically([&] {
        exec(db.db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(td.name), defs.join(QStringLiteral(", "))));
        for (const auto &i : td.indexes) {
            if (i.get() == inlineKey)
                continue;
            exec(db.db, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg((i->unique || i->primary) ? QStringLiteral("UNIQUE ") : QString(),
                                 quoteName(indexSqliteName(td.name, i->name)), quoteName(td.name),
                                 indexColumns(indexFieldNames(*i))));
        }
    });
    db.schemaChanged();
}

void addColumn(DatabaseData &db, const QString &table, const FieldData &f)
{
    db.requireWritable();
    auto info = db.tableInfo(table);
    if (!info)
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    if (info->columnIndex(f.name) >= 0)
        raise(err::FieldExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(f.name, info->name));
    const ColumnDef c = columnOf(f);
    if (c.autoIncr)
        raise(err::InvalidOperation,
              QStringLiteral("An autonumber field cannot be added to the table '%1' that exists.").arg(info->name));
    if (c.required) {
        // The rows that exist would hold Null in it.
        Stmt any = prepare(db.db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoteName(info->name)));
        if (step(db.db, any.get()))
            raise(err::NullInRequired, QStringLiteral("The field '%1.%2' cannot contain a Null value because the Required "
                                                      "property for this field is set to True, and the table has rows.")
                                           .arg(info->name, c.name));
    }
    db.atomically([&] {
        exec(db.db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteName(info->name), columnSql(c, false)));
        // In Jet a new column reads Null in the rows that exist; its default is for new rows.
        if (!c.defaultValue.isEmpty() && !c.defaultValue.isNull())
            exec(db.db, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(quoteName(info->name), quoteName(c.name)));
    });
    db.schemaChanged();
}

void dropColumn(DatabaseData &db, const QString &table, const QString &column)
{
    db.requireWritable();
    auto info = db.tableInfo(table);
    if (!info)
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    const int ci = info->columnIndex(column);
    if (ci < 0)
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: field '%1' of table '%2'.").arg(column, info->name));
    const QString stored = info->columns[static_cast<size_t>(ci)].name;
    // An index of this column alone goes with it; a key, or an index of several columns,
    // keeps the column.
    QStringList drops;
    for (const IndexDef &k : info->indexes) {
        if (!k.columns.contains(stored, Qt::CaseInsensitive))
            continue;
        if (k.isTableKey || k.columns.size() > 1)
            raise(err::FieldInIndex, standardText(err::FieldInIndex) + QStringLiteral(" (field '%1', index '%2')").arg(stored, k.name));
        drops << k.sqliteName;
    }
    if (info->autoCol == ci)
        raise(err::FieldInIndex);
    dropKeptFills(db, info->name);
    db.atomically([&] {
        for (const QString &ix : drops)
            exec(db.db, QStringLiteral("DROP INDEX %1").arg(quoteName(ix)));
        exec(db.db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(info->name), quoteName(stored)));
    });
    db.schemaChanged();
}

void createIndex(DatabaseData &db, const QString &table, const IndexData &idx)
{
    db.requireWritable();
    auto info = db.tableInfo(table);
    if (!info)
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    if (idx.fields.empty())
        raise(err::NoFieldDefined);
    for (const IndexDef &k : info->indexes)
        if (k.name.compare(idx.name, Qt::CaseInsensitive) == 0)
            raise(3284, QStringLiteral("Index '%1' already exists.").arg(idx.name));
    // A table's key is fixed when SQLite creates the table; a primary index added later is a
    // unique index (it reads back as primary by its name "PrimaryKey").
    exec(db.db, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg((idx.unique || idx.primary) ? QStringLiteral("UNIQUE ") : QString(),
                         quoteName(indexSqliteName(info->name, idx.name)), quoteName(info->name),
                         indexColumns(indexFieldNames(idx))));
    db.schemaChanged();
}

void dropIndex(DatabaseData &db, const QString &table, const QString &index)
{
    db.requireWritable();
    auto info = db.tableInfo(table);
    if (!info)
        raise(err::TableNotFound, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
    for (const IndexDef &k : info->indexes) {
        if (k.name.compare(index, Qt::CaseInsensitive) != 0)
            continue;
        if (k.isTableKey)
            raise(err::OperationNotSupported, QStringLiteral("The primary key of table '%1' cannot be deleted.").arg(info->name));
        exec(db.db, QStringLiteral("DROP INDEX %1").arg(quoteName(k.sqliteName)));
        db.schemaChanged();
        return;
    }
    raise(err::ItemNotFound);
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

} // namespace detail

using namespace detail;

// ---- Field -------------------------------------------------------------------------------------

Field::Field() = default;

static FieldData &fd(const std::shared_ptr<FieldData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

static RecordsetData *rsOf(const FieldData &f)
{
    if (f.col < 0)
        return nullptr;
    if (!f.rs || !f.rs->open)
        raise(err::ObjectInvalid);
    return f.rs;
}

static void requireUnstored(const FieldData &f)
{
    if (f.stored || f.col >= 0)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: the properties of field '%1' are fixed once it is stored.").arg(f.name));
}

QString Field::Name() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f))
        return rs->cols[static_cast<size_t>(f.col)].name;
    return f.name;
}

int Field::Type() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f)) {
        const int t = rs->cols[static_cast<size_t>(f.col)].type;
        if (t != 0)
            return t;
        // An expression: the type of the value it gave.
        switch (Value().type()) {
        case vb::VarType::Long: return dbLong;
        case vb::VarType::Double: return dbDouble;
        case vb::VarType::String: return dbText;
        default: return dbDouble;
        }
    }
    return f.type;
}

int Field::Size() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        return c.type == dbText ? c.size : typeByteSize(c.type);
    }
    return f.type == dbText ? f.size : typeByteSize(f.type);
}

int Field::Attributes() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f))
        return rs->cols[static_cast<size_t>(f.col)].attributes;
    return f.attributes;
}

void Field::SetAttributes(int a)
{
    FieldData &f = fd(d_);
    requireUnstored(f);
    f.attributes = a;
}

Variant Field::DefaultValue() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].defaultValue : Variant();
    }
    return f.defaultValue;
}

void Field::SetDefaultValue(const Variant &v)
{
    FieldData &f = fd(d_);
    requireUnstored(f);
    f.defaultValue = v;
}

bool Field::AllowZeroLength() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].allowZeroLength : true;
    }
    return f.allowZeroLength;
}

void Field::SetAllowZeroLength(bool b)
{
    FieldData &f = fd(d_);
    requireUnstored(f);
    f.allowZeroLength = b;
}

bool Field::Required() const
{
    const FieldData &f = fd(d_);
    if (RecordsetData *rs = rsOf(f)) {
        const ColumnInfo &c = rs->cols[static_cast<size_t>(f.col)];
        return (rs->base && c.baseCol >= 0) ? rs->base->columns[static_cast<size_t>(c.baseCol)].required : false;
    }
    return f.required;
}

void Field::SetRequired(bool b)
{
    FieldData &f = fd(d_);
    requireUnstored(f);
    f.required = b;
}

int Field::OrdinalPosition() const
{
    const FieldData &f = fd(d_);
    if (rsOf(f))
        return f.col;
    return f.ordinal;
}

// ---- Fields ------------------------------------------------------------------------------------

namespace {
enum FieldsKind { OfTableDef = 1, OfIndex = 2, OfRecordset = 3 };
}

Fields::Fields(std::shared_ptr<void> owner, int kind) : owner_(std::move(owner)), kind_(kind) {}

namespace {

std::vector<std::shared_ptr<FieldData>> &definitionFields(const std::shared_ptr<void> &owner, int kind)
{
    if (!owner)
        raise(err::ObjectInvalid);
    if (kind == OfTableDef) {
        auto *td = static_cast<TableDefData *>(owner.get());
        td->load();
        return td->fields;
    }
    return static_cast<IndexData *>(owner.get())->fields;
}

RecordsetData &recordsetOwner(const std::shared_ptr<void> &owner)
{
    auto *rs = static_cast<RecordsetData *>(owner.get());
    if (!rs)
        raise(err::ObjectInvalid);
    rs->requireOpen();
    return *rs;
}

} // namespace

int Fields::Count() const
{
    if (kind_ == OfRecordset)
        return recordsetOwner(owner_).ncols;
    return static_cast<int>(definitionFields(owner_, kind_).size());
}

Field Fields::operator[](int index) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        if (index < 0 || index >= rs.ncols)
            raise(err::ItemNotFound);
        return Field(rs.field(index));
    }
    auto &fs = definitionFields(owner_, kind_);
    if (index < 0 || index >= static_cast<int>(fs.size()))
        raise(err::ItemNotFound);
    return Field(fs[static_cast<size_t>(index)]);
}

Field Fields::operator[](const QString &name) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        return Field(rs.field(rs.columnOf(name)));
    }
    for (const auto &f : definitionFields(owner_, kind_))
        if (f->name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(f);
    raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
}

Field Fields::operator[](const char *name) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        return Field(rs.field(rs.columnOf(name)));
    }
    return (*this)[QString::fromUtf8(name)];
}

bool Fields::Contains(const QString &name) const
{
    if (kind_ == OfRecordset) {
        RecordsetData &rs = recordsetOwner(owner_);
        return rs.byName.contains(name) || rs.byName.contains(name.toLower());
    }
    if (kind_ == OfTableDef && owner_) {
        // A stored table answers from its cached definition, without making its fields.
        auto *td = static_cast<TableDefData *>(owner_.get());
        if (td->stored) {
            auto info = td->database()->tableInfo(td->name);
            return info && info->columnIndex(name) >= 0;
        }
    }
    for (const auto &f : definitionFields(owner_, kind_))
        if (f->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Fields::Append(const Field &field)
{
    if (kind_ == OfRecordset)
        raise(err::InvalidOperation);
    FieldData &f = fd(field.data());
    if (f.col >= 0 || f.stored)
        raise(err::InvalidOperation, QStringLiteral("The field '%1' belongs to another object already.").arg(f.name));
    if (f.name.trimmed().isEmpty())
        raise(err::InvalidOperation, QStringLiteral("A field needs a name."));
    if (kind_ == OfIndex) {
        auto *idx = static_cast<IndexData *>(owner_.get());
        if (idx->stored)
            raise(err::InvalidOperation);
        idx->fields.push_back(field.data());
        return;
    }
    auto *td = static_cast<TableDefData *>(owner_.get());
    if (td->stored) {
        auto d = td->database();
        addColumn(*d, td->name, f);
        f.stored = true;
        f.table = td;
        td->loadedVersion = -1;
        return;
    }
    for (const auto &o : td->fields)
        if (o->name.compare(f.name, Qt::CaseInsensitive) == 0)
            raise(err::FieldExists, QStringLiteral("Field '%1' is defined more than once in table '%2'.").arg(f.name, td->name));
    f.ordinal = static_cast<int>(td->fields.size());
    td->fields.push_back(field.data());
}

void Fields::Delete(const QString &name)
{
    if (kind_ == OfRecordset)
        raise(err::InvalidOperation);
    if (kind_ == OfIndex) {
        auto *idx = static_cast<IndexData *>(owner_.get());
        if (idx->stored)
            raise(err::InvalidOperation);
        const auto n = std::erase_if(idx->fields, [&](const auto &f) { return f->name.compare(name, Qt::CaseInsensitive) == 0; });
        if (n == 0)
            raise(err::ItemNotFound);
        return;
    }
    auto *td = static_cast<TableDefData *>(owner_.get());
    if (td->stored) {
        auto d = td->database();
        dropColumn(*d, td->name, name);
        td->loadedVersion = -1;
        return;
    }
    const auto n = std::erase_if(td->fields, [&](const auto &f) { return f->name.compare(name, Qt::CaseInsensitive) == 0; });
    if (n == 0)
        raise(err::ItemNotFound);
}

// ---- Index and Indexes --------------------------------------------------------------------------

Index::Index() = default;
Index::Index(std::shared_ptr<IndexData> d) : d_(std::move(d)) {}

static IndexData &ix(const std::shared_ptr<IndexData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    return *d;
}

static void requireUnstoredIndex(const IndexData &i)
{
    if (i.stored)
        raise(err::InvalidOperation, QStringLiteral("Invalid operation: index '%1' is stored.").arg(i.name));
}

QString Index::Name() const { return ix(d_).name; }
bool Index::Primary() const { return ix(d_).primary; }
void Index::SetPrimary(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->primary = b;
}
bool Index::Unique() const { return ix(d_).unique || d_->primary; }
void Index::SetUnique(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->unique = b;
}
bool Index::IgnoreNulls() const { return ix(d_).ignoreNulls; }
void Index::SetIgnoreNulls(bool b)
{
    requireUnstoredIndex(ix(d_));
    d_->ignoreNulls = b;
}

Field Index::CreateField(const QString &name)
{
    ix(d_);
    auto f = std::make_shared<FieldData>();
    f->name = name;
    return Field(f);
}

dao::Fields Index::Fields() const { return dao::Fields(std::static_pointer_cast<void>(d_), OfIndex); }

Indexes::Indexes(std::shared_ptr<TableDefData> owner) : owner_(std::move(owner)) {}

static TableDefData &tdOf(const std::shared_ptr<TableDefData> &d)
{
    if (!d)
        raise(err::ObjectInvalid);
    d->load();
    return *d;
}

int Indexes::Count() const { return static_cast<int>(tdOf(owner_).indexes.size()); }

Index Indexes::operator[](int index) const
{
    TableDefData &td = tdOf(owner_);
    if (index < 0 || index >= static_cast<int>(td.indexes.size()))
        raise(err::ItemNotFound);
    return Index(td.indexes[static_cast<size_t>(index)]);
}

Index Indexes::operator[](const QString &name) const
{
    for (const auto &i : tdOf(owner_).indexes)
        if (i->name.compare(name, Qt::CaseInsensitive) == 0)
            return Index(i);
    raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: index '%1'.").arg(name));
}

void Indexes::Append(const Index &index)
{
    TableDefData &td = tdOf(owner_);
    IndexData &i = ix(index.data());
    if (i.stored)
        raise(err::InvalidOperation);
    if (i.fields.empty())
        raise(err::NoFieldDefined);
    if (td.stored) {
        createIndex(*td.database(), td.name, i);
        td.loadedVersion = -1;
        return;
    }
    for (const auto &o : td.indexes)
        if (o->name.compare(i.name, Qt::CaseInsensitive) == 0)
            raise(3284, QStringLiteral("Index '%1' already exists.").arg(i.name));
    td.indexes.push_back(index.data());
}

void Indexes::Delete(const QString &name)
{
    TableDefData &td = tdOf(owner_);
    if (td.stored) {
        dropIndex(*td.database(), td.name, name);
        td.loadedVersion = -1;
        return;
    }
    const auto n = std::erase_if(td.indexes, [&](const auto &i) { return i->name.compare(name, Qt::CaseInsensitive) == 0; });
    if (n == 0)
        raise(err::ItemNotFound);
}

// ---- TableDef and TableDefs --------------------------------------------------------------------

TableDef::TableDef() = default;
TableDef::TableDef(std::shared_ptr<TableDefData> d) : d_(std::move(d)) {}

QString TableDef::Name() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return d_->name;
}

Field TableDef::CreateField(const QString &name, int type, int size)
{
    if (!d_)
        raise(err::ObjectInvalid);
    if (type != 0)
        declOfType(type, size); // raises for a type the layer does not keep
    auto f = std::make_shared<FieldData>();
    f->name = name;
    f->type = type;
    f->size = type == dbText ? (size > 0 ? size : 50) : typeByteSize(type);
    f->attributes = type == dbText ? dbVariableField : dbFixedField;
    return Field(f);
}

Index TableDef::CreateIndex(const QString &name)
{
    if (!d_)
        raise(err::ObjectInvalid);
    auto i = std::make_shared<IndexData>();
    i->name = name;
    return Index(i);
}

dao::Fields TableDef::Fields() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return dao::Fields(std::static_pointer_cast<void>(d_), OfTableDef);
}

dao::Indexes TableDef::Indexes() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    return dao::Indexes(d_);
}

Variant TableDef::RecordCount() const
{
    if (!d_)
        raise(err::ObjectInvalid);
    if (!d_->stored)
        return 0;
    auto d = d_->database();
    Stmt s = prepare(d->db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(d_->name)));
    step(d->db, s.get());
    return static_cast<long long>(sqlite3_column_int64(s.get(), 0));
}

TableDefs::TableDefs(std::shared_ptr<DatabaseData> owner) : owner_(std::move(owner)) {}

static DatabaseData &owner(const std::shared_ptr<DatabaseData> &d)
{
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    return *d;
}

static TableDef storedTableDef(const std::shared_ptr<DatabaseData> &d, const QString &stored)
{
    auto &slot = d->tableDefs[stored.toLower()];
    if (!slot || slot->name.compare(stored, Qt::CaseInsensitive) != 0) {
        slot = std::make_shared<TableDefData>();
        slot->name = stored;
        slot->stored = true;
        slot->db = d;
    }
    return TableDef(slot);
}

int TableDefs::Count() const { return static_cast<int>(owner(owner_).allTables().size()); }

TableDef TableDefs::operator[](int index) const
{
    const QStringList &names = owner(owner_).allTables();
    if (index < 0 || index >= names.size())
        raise(err::ItemNotFound);
    return storedTableDef(owner_, names[index]);
}

TableDef TableDefs::operator[](const QString &name) const
{
    const QString stored = owner(owner_).findTable(name);
    if (stored.isEmpty())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: table '%1'.").arg(name));
    return storedTableDef(owner_, stored);
}

bool TableDefs::Contains(const QString &name) const { return !owner(owner_).findTable(name).isEmpty(); }

void TableDefs::Append(const TableDef &tdef)
{
    DatabaseData &d = owner(owner_);
    const auto &td = tdef.data();
    if (!td)
        raise(err::ObjectInvalid);
    if (td->stored)
        raise(err::ObjectExists, QStringLiteral("Table '%1' already exists.").arg(td->name));
    createTable(d, *td);
    td->stored = true;
    td->db = owner_;
    td->loadedVersion = -1;
    for (auto &f : td->fields) {
        f->stored = true;
        f->table = td.get();
    }
    for (auto &i : td->indexes)
        i->stored = true;
    d.tableDefs[td->name.toLower()] = td;
}

void TableDefs::Delete(const QString &name)
{
    DatabaseData &d = owner(owner_);
    d.requireWritable();
    const QString stored = d.findTable(name);
    if (stored.isEmpty())
        raise(err::ItemNotFound, QStringLiteral("Item not found in this collection: table '%1'.").arg(name));
    exec(d.db, QStringLiteral("DROP TABLE %1").arg(quoteName(stored)));
    d.tableDefs.remove(stored.toLower());
    d.reservations.remove(stored.toLower());
    d.schemaChanged();
}

void TableDefs::Refresh()
{
    DatabaseData &d = owner(owner_);
    d.schemaChanged();
    d.checkSchema();
}

// ---- Database: the repair of indexes ------------------------------------------------------------

void Database::RebuildIndexes()
{
    const auto &d = data();
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    // The repair of a damaged file: its indexes are made anew from the tables' rows.
    if (d->readOnly)
        raise(err::ReadOnly);
    d->beforeWrite(true);
    // Every index, whatever its collation: the text indexes are put back in the Polish order,
    // and a unique index that an outside program filled with duplicates fails here with 3022.
    d->atomically([&] { exec(d->db, QStringLiteral("REINDEX")); });
}

QStringList Database::CheckIntegrity()
{
    const auto &d = data();
    if (!d || !d->db)
        raise(err::ObjectInvalid);
    QStringList problems;
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v2(d->db, "PRAGMA quick_check(20)", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
            if (line != QLatin1String("ok"))
                problems << line;
        }
    }
    if (rc != SQLITE_DONE) {
        const int code = (s ? sqlite3_reset(s) : rc) & 0xff;
        sqlite3_finalize(s);
        s = nullptr;
        // A check that cannot even read the file has found it damaged; any other failure (the
        // file locked by another program) tells nothing of it.
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
            detail::raiseSqlite(d->db, code ? code : rc);
        problems << QString::fromUtf8(sqlite3_errstr(code));
    }
    sqlite3_finalize(s);
    detail::setDamaged(d->file, !problems.isEmpty());
    return problems;
}

bool Database::IsDamaged() const
{
    const auto &d = data();
    return d && detail::isDamaged(d->file);
}

} // namespace dao

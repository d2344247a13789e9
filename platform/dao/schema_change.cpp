// Changing the schema: tables made, columns added and dropped, indexes made and dropped, each
// kept in the form schema.cpp describes (and reads back).
#include "platform/dao/daoimpl.h"
#include "platform/dao/daojet.h"

namespace dao::detail {

namespace {

// SQLite's index names are shared by all tables of a file (read back by indexJetName).
QString indexSqliteName(const QString &table, const QString &index) { return table + QLatin1Char('.') + index; }

} // namespace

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

} // namespace dao::detail

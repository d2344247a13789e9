#include "lidrano/database/upgrade_remake.h"
#include "common/partnerprograms.h"
#include "common/programstate.h"

namespace lidrano::upgrade {

namespace {

// A stored table's definition, as values: what it takes to make the table again.
struct TableShape {
    struct FieldShape {
        QString name;
        int type, size, attributes;
        vb::Variant def;
        bool zeroLength, required;
    };
    struct IndexShape {
        QString name;
        bool primary, unique, ignoreNulls;
        QStringList fields;
    };
    std::vector<FieldShape> fields;
    std::vector<IndexShape> indexes;
};

TableShape shapeOf(dao::Database &db, const QString &table)
{
    TableShape shape;
    const dao::TableDef td = db.TableDefs()[table];
    const dao::Fields fields = td.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const dao::Field f = fields[i];
        shape.fields.push_back({f.Name(), f.Type(), f.Size(), f.Attributes(), f.DefaultValue(), f.AllowZeroLength(), f.Required()});
    }
    const dao::Indexes indexes = td.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const dao::Index x = indexes[i];
        TableShape::IndexShape k{x.Name(), x.Primary(), x.Unique(), x.IgnoreNulls(), {}};
        const dao::Fields keys = x.Fields();
        for (int f = 0; f < keys.Count(); ++f)
            k.fields << keys[f].Name();
        shape.indexes.push_back(k);
    }
    return shape;
}

// The definition of `shape` without the `dropped` columns (and the indexes of one of them),
// with the `added` columns after the others.
dao::TableDef defineTable(dao::Database &db, const QString &name, const TableShape &shape, const QStringList &dropped,
                          const std::vector<Column> &added)
{
    dao::TableDef td = db.CreateTableDef(name);
    for (const TableShape::FieldShape &k : shape.fields) {
        if (dropped.contains(k.name, Qt::CaseInsensitive))
            continue;
        dao::Field f = td.CreateField(k.name, k.type, k.type == dao::dbText ? k.size : 0);
        f.SetAttributes(k.attributes & dao::dbAutoIncrField);
        if (!k.def.isEmpty() && !k.def.isNull())
            f.SetDefaultValue(k.def);
        if (k.type == dao::dbText || k.type == dao::dbMemo)
            f.SetAllowZeroLength(k.zeroLength);
        f.SetRequired(k.required);
        td.Fields().Append(f);
    }
    for (const Column &c : added)
        td.Fields().Append(MakeField(td, c));
    for (const TableShape::IndexShape &k : shape.indexes) {
        if (std::any_of(k.fields.begin(), k.fields.end(), [&](const QString &f) { return dropped.contains(f, Qt::CaseInsensitive); })) {
            if (k.fields.size() > 1)
                throw vb::VbError(dao::err::FieldInIndex, QStringLiteral("The index %1 of %2 needs a column that goes.").arg(k.name, name));
            continue;   // an index of the dropped column alone goes with it
        }
        dao::Index n = td.CreateIndex(k.name);
        n.SetPrimary(k.primary);
        n.SetUnique(k.unique);
        n.SetIgnoreNulls(k.ignoreNulls);
        for (const QString &f : k.fields)
            n.Fields().Append(n.CreateField(f));
        td.Indexes().Append(n);
    }
    return td;
}

// The last autonumber a table gave (Null when it gave none, or has no autonumber).
vb::Variant sequenceOf(dao::Database &db, const QString &table, const TableShape &shape)
{
    if (std::none_of(shape.fields.begin(), shape.fields.end(), [](const TableShape::FieldShape &f) { return f.attributes & dao::dbAutoIncrField; }))
        return vb::Variant(vb::Null);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), dao::dbOpenForwardOnly,
                                         0, {vb::Variant(table)});
    const vb::Variant seq = rs.EOF() ? vb::Variant(vb::Null) : rs[0].Value();
    rs.Close();
    return seq;
}

void restoreSequence(dao::Database &db, const QString &table, const vb::Variant &seq)
{
    if (seq.isNull() || seq.toLong() <= 0)
        return;
    db.Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), dao::dbFailOnError, {vb::Variant(table)});
    db.Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), dao::dbFailOnError, {vb::Variant(table), seq});
}

void checkRows(dao::Database &db, const QString &table, long rows)
{
    if (RowCount(db, table) != rows)
        throw vb::VbError(dao::err::General,
                          QStringLiteral("The table %1 made again does not hold all its %2 rows.").arg(table).arg(rows));
}

} // namespace

vb::Variant ValueOf(Value v)
{
    switch (v) {
    case Value::None: return vb::Variant(vb::Null);
    case Value::Zero: return vb::Variant(std::int16_t(0));
    case Value::One: return vb::Variant(std::int16_t(1));
    case Value::EmptyText: return vb::Variant(QString());
    // Paths inside the data folder are stored relative to it (programstate.h): a moved or
    // copied data folder keeps its own, and a long data folder path still fits the column.
    case Value::VostiraDatabase: return vb::Variant(common::DataRelativePath(common::DefaultVostiraDatabase()));
    case Value::DomeltaDatabase: return vb::Variant(common::DataRelativePath(common::DefaultDomeltaDatabase()));
    case Value::JpkFolder: return vb::Variant(QStringLiteral("JPK_LIDRANO/"));
    }
    return {};
}

dao::Field MakeField(dao::TableDef &td, const Column &c)
{
    dao::Field f = td.CreateField(c.name, c.type, c.type == dao::dbText ? c.size : 0);
    if (c.autoIncrement)
        f.SetAttributes(dao::dbAutoIncrField);
    if (c.def != Value::None && c.type != dao::dbDate)
        f.SetDefaultValue(ValueOf(c.def));
    if (c.type == dao::dbText && c.def == Value::EmptyText)
        f.SetAllowZeroLength(true);
    return f;
}

long RowCount(dao::Database &db, const QString &table)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM [%1]").arg(table), dao::dbOpenSnapshot,
                                         dao::dbReadOnly);
    const long n = rs[QStringLiteral("N")].Value().toLong();
    rs.Close();
    return n;
}

bool IsEmptyTable(dao::Database &db, const QString &table)
{
    // The first row is looked for; the rows are not counted.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 1 FROM [%1]").arg(table), dao::dbOpenForwardOnly);
    const bool empty = rs.EOF();
    rs.Close();
    return empty;
}

void RemakeTable(dao::Database &db, const QString &table, const QString &copy, const QStringList &dropped,
                 const std::vector<Column> &added, const QHash<QString, QString> &fills)
{
    const TableShape shape = shapeOf(db, table);
    const vb::Variant seq = sequenceOf(db, table, shape);
    const long rows = IsEmptyTable(db, table) ? 0 : RowCount(db, table);
    if (rows > 0)
        db.Execute(QStringLiteral("SELECT * INTO [%1] From [%2];").arg(copy, table), dao::dbFailOnError);
    db.TableDefs().Delete(table);
    db.TableDefs().Append(defineTable(db, table, shape, dropped, added));
    if (rows > 0) {
        QStringList targets, sources;
        for (const TableShape::FieldShape &f : shape.fields)
            if (!dropped.contains(f.name, Qt::CaseInsensitive)) {
                targets << u'[' + f.name + u']';
                sources << u'[' + f.name + u']';
            }
        for (const Column &c : added) {
            targets << u'[' + c.name + u']';
            sources << fills.value(c.name.toLower(), QStringLiteral("Null"));
        }
        db.Execute(QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM [%4];").arg(table, targets.join(u','), sources.join(u','), copy),
                   dao::dbFailOnError);
        checkRows(db, table, rows);
        db.TableDefs().Delete(copy);
    }
    restoreSequence(db, table, seq);
}

void RebuildTableKeepingCopy(dao::Database &db, const QString &table, const QString &backup)
{
    const long rows = RowCount(db, table);
    db.Execute(QStringLiteral("SELECT * INTO [%1] From [%2];").arg(backup, table), dao::dbFailOnError);
    checkRows(db, backup, rows);
    // The table is made anew with its own definition, defaults, autonumber and indexes included
    // (a make-table copy would drop them, and rows written later would read Null where they
    // read 0), and takes its rows back from the copy.
    const TableShape shape = shapeOf(db, table);
    const vb::Variant seq = sequenceOf(db, table, shape);
    QStringList columns;
    for (const TableShape::FieldShape &f : shape.fields)
        columns << u'[' + f.name + u']';
    const QString name = db.TableDefs()[table].Name();
    db.TableDefs().Delete(table);
    db.TableDefs().Append(defineTable(db, name, shape, {}, {}));
    db.Execute(QStringLiteral("INSERT INTO [%1] (%2) SELECT %2 FROM [%3];").arg(table, columns.join(u','), backup),
               dao::dbFailOnError);
    checkRows(db, table, rows);
    restoreSequence(db, table, seq);
}

} // namespace lidrano::upgrade

// The statements that change the database: INSERT, UPDATE and DELETE with their values
// converted to the columns' types, and Jet DDL with the layer's own column definitions.
#include "platform/dao/jetprinter.h"
#include "platform/dao/daoimpl.h"

namespace dao::jet::ast {

namespace {

// Turns parsed INSERT, UPDATE, DELETE and table definitions into SQLite text; nothing is executed
// here. For row changes the target table's columns are looked up, and each assigned value is
// compiled and then converted to its column's type. A table or column that cannot be found does
// not stop this: its value passes through unconverted. UPDATE and DELETE first print their table
// into a Scope, which the expressions then use to resolve column names. Table definitions go
// through the layer's own column writer wherever it covers the type.
QString targetName(const TableRef &t)
{
    return (t.schema.isEmpty() ? QString() : t.schema + u'.') + quoteIdentifier(t.name) +
           (t.alias.isEmpty() ? QString() : QStringLiteral(" AS ") + quoteIdentifier(t.alias));
}

// Returns no shape when the compiler has no lookup; callers then print the statement without
// conversions.
std::optional<TableShape> shapeOfTable(Compiler &c, const TableRef &t)
{
    if (!c.lookup)
        return std::nullopt;
    return c.lookup(t.name, t.file);
}

ColumnType columnOf(const std::optional<TableShape> &shape, const QString &name)
{
    if (shape)
        for (const ColumnType &c : *shape)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
    // The type tNull marks a column whose type is unknown, and callers test for it before
    // converting.
    return ColumnType{name, tNull, 0};
}

} // namespace

QString insertStatement(Compiler &c, const Statement &st)
{
    const std::optional<TableShape> shape = shapeOfTable(c, *st.table);
    // Runs parallel to the inserted values by position. INSERT INTO t (b, a) VALUES (1, 2) puts b
    // first, so 1 is converted to the type of b.
    std::vector<ColumnType> targets;
    QString s = QStringLiteral("INSERT INTO ") + targetName(*st.table);
    if (!st.columns.isEmpty()) {
        QStringList cols;
        for (const QString &n : st.columns) {
            cols << quoteIdentifier(n);
            targets.push_back(columnOf(shape, n));
        }
        s += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    } else if (shape) {
        // Without a column list the values follow the table's own column order, so the whole shape
        // serves as the targets.
        targets = *shape;
    }
    // A null pointer, not an empty list, tells the query compiler that no target types are known.
    if (st.select)
        return s + u' ' + c.select(*st.select, nullptr, targets.empty() ? nullptr : &targets).sql;
    // The scope is empty because a VALUES list has no row whose columns it could name.
    const Scope none;
    QStringList values;
    for (size_t i = 0; i < st.values.size(); ++i) {
        Expr e = c.value(*st.values[i], none);
        // A value beyond the known targets is printed as it is, which leaves a wrong count for
        // SQLite to report.
        if (i < targets.size() && targets[i].type != tNull)
            e = c.convert(e, targets[i].type, Mode::Assign);
        values << e.sql;
    }
    return s + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

QString updateStatement(Compiler &c, const Statement &st)
{
    Scope sc;
    QueryPrinter qp(c);
    // This must come before the expressions are compiled: it enters the table in the scope, which
    // both name resolution and the sc.tables[0] lookup below depend on.
    QString s = QStringLiteral("UPDATE ") + qp.fromItem(*st.table, sc);
    QStringList sets;
    for (const auto &[name, expr] : st.sets) {
        Expr e = c.value(*expr, sc);
        const ColumnType target = columnOf(sc.tables[0].shape, name);
        if (target.type != tNull)
            e = c.convert(e, target.type, Mode::Assign);
        sets << quoteIdentifier(name) + QStringLiteral(" = ") + e.sql;
    }
    s += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (st.where)
        s += QStringLiteral(" WHERE ") + c.condition(*st.where, sc);
    return s;
}

QString deleteStatement(Compiler &c, const Statement &st)
{
    Scope sc;
    QueryPrinter qp(c);
    QString s = QStringLiteral("DELETE FROM ") + qp.fromItem(*st.table, sc);
    if (st.where)
        s += QStringLiteral(" WHERE ") + c.condition(*st.where, sc);
    return s;
}

// ---- DDL ------------------------------------------------------------------------------------

namespace {

// A DEFAULT written as a literal, as a value; false for an expression.
bool literalValue(const Node &n, vb::Variant &out)
{
    switch (n.k) {
    case K::Num: {
        bool ok = false;
        const qint64 v = n.text.toLongLong(&ok);
        // Whole numbers in 32-bit range stay integers and everything else becomes a double: 7 is
        // an int, while 1.5 and 3000000000 are doubles.
        out = ok && v >= INT32_MIN && v <= INT32_MAX ? vb::Variant(static_cast<int>(v)) : vb::Variant(n.text.toDouble());
        return true;
    }
    case K::Str: out = n.text; return true;
    case K::Bool: out = n.text == u"-1"; return true;
    case K::Null: out = vb::Variant(); return true;
    case K::Date: {
        vb::Date d;
        vb::Date::fromIsoString(n.text, d);
        out = d;
        return true;
    }
    case K::Neg:
        // Only a minus directly before a number counts as a literal. -5 is first read as the int 5
        // and then negated; a minus before anything else is handled as an expression.
        if (n.a[0]->k == K::Num && literalValue(*n.a[0], out)) {
            out = out.holds<std::int32_t>() ? vb::Variant(-out.get<std::int32_t>()) : vb::Variant(-out.toDouble());
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace

// A column of Jet DDL as the layer defines columns (dao::detail::columnSql), so that a column
// made by CREATE TABLE or ALTER TABLE has the same type, size check and defaults as one made
// through TableDefs.
QString columnDefinition(Compiler &c, const ColumnDefinition &def, bool inCreate)
{
    QString s;
    // Type 0 is how the parser marks binary columns, and these are written here without the
    // layer's column writer.
    if (def.type == 0 && !def.counter) {
        s = dao::detail::quoteName(def.name) + QStringLiteral(" BLOB");
        if (def.notNull)
            s += QStringLiteral(" NOT NULL");
    } else if (def.counter) {
        s = dao::detail::quoteName(def.name) + QStringLiteral(" INTEGER");
        if (def.primaryKey && !def.constraint.isEmpty())
            s += QStringLiteral(" CONSTRAINT ") + dao::detail::quoteName(def.constraint);
        // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, so an autonumber column
        // becomes the key even if the statement did not say so. Returning here keeps PRIMARY KEY
        // from being added a second time below.
        return s + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    } else {
        dao::detail::ColumnDef cd;
        cd.name = def.name;
        cd.type = def.type;
        cd.size = def.size;
        cd.required = def.notNull;
        vb::Variant dv;
        // A literal default is handed over as a value so that columnSql writes it; any other
        // default is compiled and appended afterwards.
        const bool literalDefault = def.defaultValue && literalValue(*def.defaultValue, dv);
        if (literalDefault)
            cd.defaultValue = dv;
        s = dao::detail::columnSql(cd, inCreate);
        if (def.defaultValue && !literalDefault) {
            const Scope none;
            const Expr e = c.convert(c.value(*def.defaultValue, none), def.type, Mode::Assign);
            // SQLite accepts an expression as a default only in parentheses.
            s += QStringLiteral(" DEFAULT (") + e.sql + u')';
        }
    }
    const QString named = def.constraint.isEmpty() ? QString() : QStringLiteral(" CONSTRAINT ") + dao::detail::quoteName(def.constraint);
    if (def.primaryKey)
        s += named + QStringLiteral(" PRIMARY KEY");
    if (def.unique)
        s += named + QStringLiteral(" UNIQUE");
    if (!def.references.isEmpty())
        s += named + def.references;
    return s;
}

QString createTable(Compiler &c, const Statement &st)
{
    QStringList defs;
    for (const ColumnDefinition &d : st.definitions)
        defs << columnDefinition(c, d, true);
    if (!st.primaryKey.isEmpty()) {
        QStringList cols;
        for (const QString &n : st.primaryKey)
            cols << dao::detail::quoteName(n);
        defs << (st.primaryKeyConstraint.isEmpty() ? QString()
                                                    : QStringLiteral("CONSTRAINT ") + dao::detail::quoteName(st.primaryKeyConstraint) + u' ') +
                    QStringLiteral("PRIMARY KEY (") + cols.join(QStringLiteral(", ")) + u')';
    }
    // SQLite wants all columns before the first table constraint, while the parser accepts them
    // mixed. Since the parser stored them apart, t (a LONG, UNIQUE (a), b LONG) comes out with a
    // and b first.
    defs << st.tableConstraints;
    return QStringLiteral("CREATE TABLE ") + quoteIdentifier(st.name) + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')';
}

} // namespace dao::jet::ast

#pragma once
// What the files of the statement printer share: the compiling of one SELECT core, and the
// statements other than SELECT that the entry points hand on. Internal to the translator.
#include "platform/dao/jetcompile.h"
#include "platform/dao/jetsql.h"

namespace dao::jet::ast {

// A select item as compiled: an expression, or a star with the columns it stands for.
struct ItemOut {
    bool star = false;
    QString sql;                     // star: as written
    bool known = true;               // star: its tables' columns are known
    std::vector<Expr> columns;       // star: one per column
    QStringList names;               // star: the columns' names
    Expr expr;                       // expression
    QString alias;
    QString name;                    // the name SQLite gives the column, when known
};

struct CoreOut {
    Scope scope;
    std::vector<ItemOut> items;
    QString from, where, groupBy, having;
    std::vector<ColumnType> columns;
    bool known = true;
};

// The compiling of one SELECT ... FROM ... (no UNION, no ORDER BY), kept apart from the Compiler
// class so that the header stays small.
class QueryPrinter {
public:
    explicit QueryPrinter(Compiler &c) : c_(c) {}
    QString fromItem(const TableRef &t, Scope &sc);
    CoreOut core(const Core &core, const Scope *outer);
    // DISTINCTROW as Jet reads it: one row per combination of rows of the tables whose fields
    // the query shows. Over one table, or when every table shows fields, that is every row;
    // otherwise the rows are grouped by the rowids of the tables shown. Empty: no grouping.
    static QString distinctRowGroups(const Core &core, const Scope &sc);
    // The table of the scope (not an outer one) that a column or a star names: its place, -2 for
    // an unqualified star (every table), -1 when it cannot be told.
    static int tableOf(const Node &x, const Scope &sc);
    // The items printed, each converted to the type `want` gives its column (none: as they are;
    // a type of 0 in `want`: as VB sees the value).
    QStringList items(const CoreOut &c, const std::vector<int> *want);
    static QString assemble(bool distinct, const QStringList &items, const CoreOut &c);
    QString orderBy(const std::vector<OrderItem> &order, const CoreOut &first, const std::vector<ColumnType> &columns);

private:
    void expandStar(const Node &star, const Scope &sc, ItemOut &io);
    Compiler &c_;
};

// INSERT, UPDATE and DELETE, each value converted to its column's type.
QString insertStatement(Compiler &c, const Statement &st);
QString updateStatement(Compiler &c, const Statement &st);
QString deleteStatement(Compiler &c, const Statement &st);

// CREATE TABLE, and one column of Jet DDL (CREATE TABLE or ALTER TABLE ... ADD COLUMN).
QString createTable(Compiler &c, const Statement &st);
QString columnDefinition(Compiler &c, const ColumnDefinition &def, bool inCreate);

// TRANSFORM ... PIVOT: the crosstab's plan, and its statement when the headings are listed.
Translated transform(Compiler &c, const Statement &st);

} // namespace dao::jet::ast

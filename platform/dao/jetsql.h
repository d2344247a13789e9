#pragma once
// Translation of the Jet SQL the programs write into SQLite SQL.
//
// The text is tokenised and parsed into a tree (statements and expressions with Jet's
// precedence), then printed again as SQLite SQL that keeps Jet's meaning on the layer's
// storage. The printer knows the type of every column (from the schema, through a lookup the
// database gives) and so of every expression, as Jet does:
//  - Currency is stored as an integer of ten-thousandths: arithmetic, comparisons, sums and
//    writes of Currency go through exact functions (sqlmoney.cpp), and a number, a text or a
//    parameter that meets a Currency is converted to one exactly;
//  - Dates are stored as ISO text: a date compared with a text, a number or a parameter is
//    compared as a date, and date arithmetic gives dates;
//  - a value written to a column (INSERT, UPDATE, INSERT ... SELECT) is converted to the
//    column's type as Jet converts it, or refused with Jet's error (3464, 3349);
//  - Booleans are -1/0, Jet functions become the functions of sqlfunctions.h, '&' keeps Jet's
//    Null rule, LIKE takes Jet patterns, and text compares in the Polish case-blind order.
// Each '?' becomes a named parameter ":p<n><code>": n is its place among the '?' of the text
// and the code the type its place gives it (bindValue converts the value to that type; no
// code: the value as it is). See daoimpl.h bindParams.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dao::jet {

namespace detail {
struct CrosstabPlan;
}

// A column as the translator knows it: its DAO type (0: unknown) and, for text, its size.
struct ColumnType {
    QString name;
    int type = 0;
    int size = 0;
};
using TableShape = std::vector<ColumnType>;

// The columns of a table, or nothing when there is no such table: `file` is empty for the
// database itself, else the path of a "FROM t IN 'file'".
using SchemaLookup = std::function<std::optional<TableShape>(const QString &table, const QString &file)>;

struct Translated {
    QString sql;                    // SQLite SQL
    QString selectIntoTable;        // non-empty for SELECT ... INTO t: then sql is the plain SELECT
    QList<QPair<QString, QString>> attachments; // (schema alias, file path) for "FROM t IN 'path'"; sql uses alias.t
    // The result columns of a query with the type their values are read as (0: as SQLite
    // gives them); empty when the query's columns are not all known.
    std::vector<ColumnType> columns;

    // TRANSFORM ... PIVOT (a crosstab): its columns depend on the data, so sql stays empty.
    // pivotValuesSql yields the distinct pivot values in column order (one column); crosstabSql()
    // then builds the statement from them. Both use the same parameter names, so the caller
    // binds the same values to both (bindParams binds each name by its number).
    // With PIVOT ... IN (list) the columns are the listed values: sql and columns are set at
    // once and pivotValuesSql stays empty.
    QString pivotValuesSql;
    std::shared_ptr<const detail::CrosstabPlan> crosstab;
    bool isCrosstab() const { return crosstab != nullptr; }
};

// Raises vb::VbError 3075 (syntax error in an expression or clause), 3129 (not a statement
// this layer knows), 3085 (a function Jet would not know) or 3464 (a literal that cannot be
// converted to the type it meets) with a text that shows the place. Without a lookup no
// table is known: names are printed as written and take no type.
Translated translate(const QString &jetSql, const SchemaLookup &lookup = {});

// A WHERE expression alone (FindFirst criteria) over the columns of a recordset, translated as
// a condition; the columns are named bare in it. Its '?' are numbered after `paramsBefore`
// values (those of the recordset's own query, when both run in one statement).
QString translateCriteria(const QString &criteria, const TableShape &columns = {}, int paramsBefore = 0);

// The crosstab's statement for the pivot values that pivotValuesSql returned (in that order;
// a null QVariant for Null). The pivot columns are named as Jet names them: the value as text.
// `columns` receives the result columns' types.
QString crosstabSql(const Translated &t, const QVariantList &pivotValues, std::vector<ColumnType> *columns = nullptr);

// A name as an SQLite identifier: bare when it is a plain ASCII word and no SQLite keyword,
// else in double quotes.
QString quoteIdentifier(const QString &name);

// A Jet date literal's text (between the '#' signs) as ISO text; false when it is no date.
// Jet reads a literal month first when that makes a valid date, else day first.
bool parseDateLiteral(const QString &text, QString &iso);

} // namespace dao::jet

#pragma once
// Translation of the Jet SQL the programs write into SQLite SQL.
//
// The text is tokenised and parsed (statements and expressions with Jet's precedence), then
// printed again as SQLite SQL that keeps Jet's meaning on the layer's storage: Booleans -1/0,
// dates as ISO text, Jet functions as the functions of sqlfunctions.h, '&' with Jet's Null
// rule, LIKE with Jet patterns (the registered like() reads them), '?' markers kept in order.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

namespace dao::jet {

namespace detail {
struct CrosstabPlan;
}

struct Translated {
    QString sql;                    // SQLite SQL; '?' parameter markers kept in order
    QString selectIntoTable;        // non-empty for SELECT ... INTO t: then sql is the plain SELECT
    QList<QPair<QString, QString>> attachments; // (schema alias, file path) for "FROM t IN 'path'"; sql uses alias.t

    // TRANSFORM ... PIVOT (a crosstab): its columns depend on the data, so sql stays empty.
    // pivotValuesSql yields the distinct pivot values in column order (one column); crosstabSql()
    // then builds the statement from them. Both texts number their markers ?1, ?2, ... after the
    // '?' of the Jet text, so the caller binds the same values to both (binding only the numbers
    // up to sqlite3_bind_parameter_count of each statement).
    QString pivotValuesSql;
    std::shared_ptr<const detail::CrosstabPlan> crosstab;
    bool isCrosstab() const { return crosstab != nullptr; }
};

// Raises vb::VbError 3075 (syntax error in an expression or clause), 3129 (not a statement
// this layer knows) or 3085 (a function Jet would not know) with a text that shows the place.
Translated translate(const QString &jetSql);

// A WHERE expression alone (FindFirst criteria), translated as a condition.
QString translateCriteria(const QString &criteria);

// The crosstab's statement for the pivot values that pivotValuesSql returned (in that order;
// a null QVariant for Null). The pivot columns are named as Jet names them: the value as text.
QString crosstabSql(const Translated &t, const QVariantList &pivotValues);

// A name as an SQLite identifier: bare when it is a plain ASCII word and no SQLite keyword,
// else in double quotes.
QString quoteIdentifier(const QString &name);

// A Jet date literal's text (between the '#' signs) as ISO text; false when it is no date.
// Jet reads a literal month first when that makes a valid date, else day first.
bool parseDateLiteral(const QString &text, QString &iso);

} // namespace dao::jet

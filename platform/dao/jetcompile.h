#pragma once
// The typed printer of the translator: expressions (jetexpr.cpp) and statements (jetprint.cpp,
// jetwrites.cpp, jetcrosstab.cpp). Internal to the translator.
#include "platform/dao/jetast.h"
#include <optional>

namespace dao::jet::ast {

// DAO types as the printer uses them (dao.h's DataType, without including dao.h here).
enum : int {
    tUnknown = 0, tBoolean = 1, tByte = 2, tInteger = 3, tLong = 4, tCurrency = 5, tSingle = 6, tDouble = 7,
    tDate = 8, tText = 10, tMemo = 12,
    tNull = -2, // the Null literal
};

inline bool isTextType(int t) { return t == tText || t == tMemo; }
inline bool isWholeType(int t) { return t == tBoolean || t == tByte || t == tInteger || t == tLong; }
inline bool isNumberType(int t) { return isWholeType(t) || t == tCurrency || t == tSingle || t == tDouble; }
inline bool isFloatType(int t) { return t == tSingle || t == tDouble; }

// A printed expression with what its type and form tell the printer.
struct Expr {
    QString sql;
    int level = 11;             // SQLite precedence of the printed form (see jetexpr.cpp)
    int type = tUnknown;
    int size = 0;               // a text column's size
    enum Lit : quint8 { NoLit, NumLit, TextLit, DateLit, BoolLit, NullLit } lit = NoLit;
    QString litText;            // NumLit: as written; TextLit: the value; DateLit: ISO text
    int param = 0;              // a '?' that no place has typed yet
    bool column = false;        // a column of a table
    bool condition = false;     // a comparison or a logical operator: sql is a condition
};

struct ScopeTable {
    QString name;               // as written
    QString alias;              // as written; empty when none
    QString qualifier;          // what names the table's columns in SQL
    std::optional<TableShape> shape;
    bool rowids = false;        // a stored table: its rows have rowids
};

struct Scope {
    std::vector<ScopeTable> tables;
    const Scope *outer = nullptr;
    const std::vector<ColumnType> *resultColumns = nullptr; // ORDER BY: the names of the result
};

// How a value meets a type: written to a column of it, or compared with a value of it.
enum class Mode { Assign, Compare };

// A query printed with its result columns.
struct Query {
    QString sql;
    std::vector<ColumnType> columns;
    bool known = true;           // every result column's type is known
};

class Compiler {
public:
    SchemaLookup lookup;
    // Crosstab: aggregates count only the rows of one pivot value. The marker stands in the
    // printed text for the condition that crosstabSql fills in.
    bool pivoting = false;
    static QString pivotMarker() { return QStringLiteral("\uFDD0"); }

    // ---- expressions (jetexpr.cpp)
    Expr value(const Node &n, const Scope &sc);             // Jet's -1 for True where a value is wanted
    QString condition(const Node &n, const Scope &sc);
    Expr convert(Expr e, int type, Mode mode);
    static QString wrap(const Expr &e, int need) { return e.level < need ? u'(' + e.sql + u')' : e.sql; }
    static Expr plain(QString sql, int type, int level = 11);
    // Type of IIf's, Nz's or a UNION's column over two values.
    static int merge(const Expr &a, const Expr &b);
    static int merge(int a, int b);
    // Text sorted or compared outside a text column needs the Polish collation spelt out.
    static bool mayBeText(const Expr &e) { return isTextType(e.type) || (e.type == tUnknown && !e.column); }

    // ---- queries (jetprint.cpp)
    Query select(const Select &s, const Scope *outer, const std::vector<ColumnType> *targets = nullptr);

private:
    Expr compile(const Node &n, const Scope &sc);
    Expr column(const Node &n, const Scope &sc);
    Expr function(const Node &n, const Scope &sc);
    Expr aggregate(const Node &n, const Scope &sc);
    Expr comparison(const Node &n, const Scope &sc);
    Expr arithmetic(const Node &n, const Scope &sc);
    Expr choice(const Node &n, const Scope &sc);             // IIf, Nz
    void balance(Expr &l, Expr &r);                          // the common type of a comparison
    static void collate(const Expr &l, Expr &r);
};

// The result of a query as the columns of a table (a subquery in FROM).
TableShape shapeOf(const Query &q);

// Shared by the printers (jetexpr.cpp).
Expr call(const QString &name, const QStringList &args, int type);
// A numeric literal's decimal text moved `by` places to the left of the point, exactly.
QString shiftDecimal(const QString &lit, int by);
// An argument of a function that takes any number: a Currency in units, a date as its day count.
Expr numberArg(Expr e);
// An argument of a function that takes text: a Currency as CStr writes it.
Expr textArg(Expr e);
// " COLLATE <the text collation>", put after a text operand that is compared or sorted.
QString collation();

} // namespace dao::jet::ast

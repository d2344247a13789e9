#pragma once
// The parsed form of a Jet SQL statement, between the parser (jetparse.cpp) and the printers
// (jetexpr.cpp for expressions; jetprint.cpp, jetwrites.cpp and jetcrosstab.cpp for statements).
// Internal to the translator.
#include "platform/dao/jetsql.h"
#include <QStringList>
#include <memory>
#include <vector>

namespace dao::jet::ast {

constexpr int kErrSyntax = 3075;
constexpr int kErrStatement = 3129;
constexpr int kErrUndefinedFunction = 3085;
constexpr int kErrTypeMismatch = 3464;

[[noreturn]] void syntaxError(const QString &src, int pos, const QString &what);
[[noreturn]] void typeMismatch();

// ---- expressions ------------------------------------------------------------------------------

enum class K {
    Num, Str, Date, Bool, Null, Param, Column, Star, Func, Neg, Not, And, Or, Cmp, Bin, Concat,
    Like, Between, InList, InSelect, IsNull, Exists, Subquery, IIf, Nz,
};

struct Select;
struct Node;
using NodeP = std::shared_ptr<Node>;

struct Node {
    K k;
    // Num: the literal as written; Str: the value; Date: ISO text; Bool: "-1" or "0";
    // Cmp, Bin: the operator ("+", "-", "*", "/", "\\", "mod", "^"); Func: the Jet name in
    // lower case, without '$'.
    QString text;
    QStringList parts;          // Column: the name's parts; Star: the qualifier's parts
    bool negated = false;       // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT NULL
    bool aggregate = false;     // Func: Sum, Count, ...
    int param = 0;              // Param: place among the '?' (1-based)
    std::vector<NodeP> a;
    std::shared_ptr<Select> sub; // InSelect, Exists, Subquery
};

NodeP mk(K k, QString text = {}, std::vector<NodeP> a = {});

// The Jet functions the translator knows (jetexpr.cpp holds the table).
enum class Fn { Plain, Aggregate, IIf, Nz, IsNull };
struct FuncInfo {
    const char *sqlName;
    int minArgs;
    int maxArgs;
    Fn kind;
    int result;      // DAO type of the result; 0: as SQLite gives it; kArgType: the first argument's
    char args;       // 'v': any values; 't': texts (a Currency as CStr writes it); 's': special
};
constexpr int kArgType = -1;
const FuncInfo *findFunction(const QString &key);

// ---- queries ------------------------------------------------------------------------------------

struct TableRef;
using TableRefP = std::shared_ptr<TableRef>;

struct TableRef {
    enum Kind { Table, Sub, Join } kind = Table;
    QString name;               // Table
    QString file;               // Table: the file of "IN 'file'"; empty for the database itself
    QString schema;             // Table: the alias the file is attached under
    QString alias;              // Table, Sub
    std::shared_ptr<Select> sub;
    QString join;               // Join: " INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN "
    TableRefP left, right;      // Join
    NodeP on;                   // Join
    bool parens = false;        // written in parentheses
};

struct Item {
    NodeP expr;                 // K::Star for "*" and "t.*"
    QString alias;
};

struct Core {
    bool distinct = false;
    // DISTINCTROW: Jet leaves out rows that repeat a whole row of the tables whose fields are
    // shown, not rows whose shown values repeat; over one table it returns every row.
    bool distinctRow = false;
    int top = -1;
    std::vector<Item> items;
    QString into;
    std::vector<TableRefP> from;
    NodeP where;
    std::vector<NodeP> groupBy;
    NodeP having;
};

struct OrderItem {
    NodeP expr;
    bool desc = false;
};

struct Select {
    std::vector<Core> cores;
    std::vector<bool> unionAll; // before cores[1], cores[2], ...
    std::vector<OrderItem> orderBy;
};

// ---- statements ---------------------------------------------------------------------------------

struct ColumnDefinition {
    QString name;
    int type = 0;               // DAO type; 0 for a BLOB
    int size = 0;
    bool counter = false;
    bool notNull = false;
    NodeP defaultValue;
    QString constraint;         // CONSTRAINT name of a PRIMARY KEY, UNIQUE or REFERENCES
    bool primaryKey = false;
    bool unique = false;
    QString references;         // " REFERENCES t (c)", printed
};

enum class StatementKind { Select, Insert, Update, Delete, CreateTable, AlterAdd, Ready, Transform };

struct Statement {
    StatementKind kind = StatementKind::Ready;
    std::shared_ptr<Select> select;           // Select, Insert ... SELECT, Transform
    TableRefP table;                          // Insert, Update, Delete: the target
    QStringList columns;                      // Insert: the columns named
    std::vector<NodeP> values;                // Insert ... VALUES
    std::vector<std::pair<QString, NodeP>> sets; // Update
    NodeP where;                              // Update, Delete
    QString name;                             // CreateTable, AlterAdd: the table
    std::vector<ColumnDefinition> definitions; // CreateTable, AlterAdd
    QStringList primaryKey;                   // CreateTable: PRIMARY KEY (a, b)
    QString primaryKeyConstraint;
    QStringList tableConstraints;             // CreateTable: UNIQUE and FOREIGN KEY, printed
    QString sql;                              // Ready: SQLite SQL that needs no types
    NodeP value, pivot;                       // Transform
    std::vector<NodeP> pivotList;             // Transform: the values of PIVOT ... IN (...), in order
    bool pivotListed = false;                 // Transform: PIVOT ... IN (...) was given
    QList<QPair<QString, QString>> attachments;
};

Statement parseStatement(const QString &jetSql);
NodeP parseCriteria(const QString &criteria, int paramsBefore = 0);

// Jet's DDL type words ("MONEY", "TEXT", "COUNTER", ...) as DAO types; false for none.
bool ddlType(const QString &word, int &daoType, bool &counter, bool &blob);

} // namespace dao::jet::ast

/*
 * Turns Jet SQL, a whole statement or a bare filter expression, into SQL text for SQLite. The
 * source is cut into tokens, a recursive-descent parser builds trees for the expressions, and a
 * printer writes them out with just the brackets SQLite needs; clauses and subqueries travel
 * upwards as finished strings. A crosstab takes two steps: translate() gives a query for the pivot
 * values plus a plan, and crosstabSql() builds the final statement from the values that query
 * produced. Errors leave through vb::raise, so a caller never gets half a statement.
 */
#include "platform/dao/jetsql.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>
#include <vector>

namespace dao::jet {

namespace {

// Error numbers handed to vb::raise: the first for text that does not parse, the second for an
// empty statement or an unknown leading verb, the third for a function that functions() does not
// list.
constexpr int kErrSyntax = 3075;
constexpr int kErrStatement = 3129;
constexpr int kErrUndefinedFunction = 3085;

// ---------------------------------------------------------------------------------------------
// Tokens

enum class Tok { End, Ident, Name, String, Date, Number, Param, Op };

// A default token has kind End, and tokenize() relies on that for the terminator it appends.
struct Token {
    Tok kind = Tok::End;
    QString text; // Ident: as written; Name: inside the brackets; String: the value; Date: inside '#'
    // Index of the token's first character in the source, kept so that an error raised much later
    // can still quote the right place.
    int pos = 0;
};

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Callers use this as the last act of a branch and return nothing after it, so it must not come
// back; it counts on vb::raise to leave by an exception. The message quotes up to 40 characters
// from pos, with runs of white space and line breaks squeezed to single blanks.
[[noreturn]] void syntaxError(const QString &src, int pos, const QString &what)
{
    QString near = src.mid(pos, 40).simplified();
    if (near.isEmpty())
        near = QStringLiteral("end of text");
    vb::raise(kErrSyntax, QStringLiteral("Syntax error in query expression: %1 at '%2'.").arg(what, near));
}

// Scans left to right and consumes at least one character in each round. Quotes, '#' and brackets
// are resolved here, so the parser never sees delimiters and cannot mistake a keyword inside a
// string or a bracketed name for a real one. The list always ends with one End token, which peek()
// and next() depend on.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'\'' || c == u'"') {
            // Jet takes both quotes as string quotes; a doubled quote stands for itself.
            int j = i + 1;
            QString v;
            for (;;) {
                if (j >= n)
                    syntaxError(s, i, QStringLiteral("string without its closing quote"));
                if (s[j] == c) {
                    // The doubling counts for the opening quote only: 'it''s' gives it's, while a
                    // double quote inside single quotes is plain text. The index moves by two so
                    // the second quote is not taken as the end.
                    if (j + 1 < n && s[j + 1] == c) {
                        v += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                v += s[j++];
            }
            t.kind = Tok::String;
            t.text = v;
            i = j + 1;
        } else if (c == u'#') {
            const int j = static_cast<int>(s.indexOf(u'#', i + 1));
            if (j < 0)
                syntaxError(s, i, QStringLiteral("date without its closing '#'"));
            t.kind = Tok::Date;
            t.text = s.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'[') {
            const int j = static_cast<int>(s.indexOf(u']', i + 1));
            if (j < 0)
                syntaxError(s, i, QStringLiteral("name without its closing ']'"));
            t.kind = Tok::Name;
            t.text = s.mid(i + 1, j - i - 1);
            // A name of blanks only is refused, but the blanks around a real name are kept in the
            // token as written.
            if (t.text.trimmed().isEmpty())
                syntaxError(s, i, QStringLiteral("empty name"));
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && s[j].isDigit())
                ++j;
            if (j < n && s[j] == u'.') {
                ++j;
                while (j < n && s[j].isDigit())
                    ++j;
            }
            // An exponent is taken only when a digit follows it, with or without a sign. In 2.5E+3
            // the whole text is one number; in 2E the index stays before the E, and the check
            // below then rejects the text as malformed.
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-'))
                    ++k;
                if (k < n && s[k].isDigit()) {
                    while (k < n && s[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            // Without this check, 12abc would fall apart into a number and a name, and the error
            // would turn up later at a less helpful place.
            if (j < n && isIdentStart(s[j]))
                syntaxError(s, i, QStringLiteral("malformed number"));
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(s[j]))
                ++j;
            if (j < n && s[j] == u'$') // Left$, Mid$, ... : VB's string-typed function names
                ++j;
            t.kind = Tok::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == u'?') {
            t.kind = Tok::Param;
            t.text = QStringLiteral("?");
            ++i;
        } else {
            // Two-character operators are tried before single characters; otherwise <= would come
            // out as < followed by =, which the parser could not put together again.
            static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            t.kind = Tok::Op;
            for (const QString &op : two)
                if (s.mid(i, 2) == op)
                    t.text = op;
            if (t.text.isEmpty()) {
                if (!QStringLiteral("(),.;+-*/\\&=<>^").contains(c))
                    syntaxError(s, i, QStringLiteral("unexpected character"));
                t.text = c;
            }
            i += static_cast<int>(t.text.size());
        }
        out.push_back(t);
    }
    // The terminator sits at the end of the source, so an error there is reported as being at the
    // end of the text.
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Expression tree

enum class K {
    // InSelect, Exists and Subquery hold their SELECT as translated text instead of a tree.
    // Nothing set on a printer afterwards, such as a pivot condition, therefore reaches into a
    // subquery.
    Num, Str, Null, Param, Column, Star, Func, Neg, Not, And, Or, Cmp, Bin, Concat,
    Like, Between, InList, InSelect, IsNull, Exists, Subquery, Case,
};

struct Node;
using NodeP = std::shared_ptr<Node>;

// One node of an expression. Brackets in the source leave no node behind: the shape of the tree
// carries the grouping, and the printer adds brackets again where SQLite's precedence asks for
// them.
struct Node {
    K k;
    QString text;        // literal SQL, printed name, operator or function name
    bool negated = false; // NOT LIKE, NOT IN, NOT BETWEEN, IS NOT NULL
    // Set for aggregate functions alone; it tells Printer::args() where a crosstab's pivot
    // condition has to go.
    bool aggregate = false;
    int param = 0;       // ordinal of a '?' (1-based)
    // Operands in source order. Between holds value, lower bound, upper bound; InList holds the
    // tested value first and the list after it; Case holds condition, true part, false part.
    std::vector<NodeP> a;
};

NodeP mk(K k, QString text = {}, std::vector<NodeP> a = {})
{
    auto n = std::make_shared<Node>();
    n->k = k;
    n->text = std::move(text);
    n->a = std::move(a);
    return n;
}

// Kinds whose SQLite result is 1 or 0 and has to be turned into Jet's -1 or 0 when used as a
// value. IIf is not among them, because its result is whichever branch was chosen.
bool producesBoolean(K k)
{
    switch (k) {
    case K::Not: case K::And: case K::Or: case K::Cmp: case K::Like: case K::Between:
    case K::InList: case K::InSelect: case K::IsNull: case K::Exists:
        return true;
    default:
        return false;
    }
}

// Writes text as an SQL literal by doubling each single quote, so O'Neil becomes 'O''Neil'. All
// text literals of the output, including dates and pivot values, pass through here.
QString sqlString(const QString &v)
{
    QString s = v;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// ---------------------------------------------------------------------------------------------
// Printing as SQLite. Precedence levels of SQLite, tighter binds higher:
// OR 1, AND 2, NOT 3, = <> LIKE BETWEEN IN IS 4, < <= > >= 5, + - 7, * 8, unary minus 10, primary 11.

enum class Ctx { Value, Cond };

// A piece of SQL together with the precedence of its outermost operator, which is all a parent
// needs to decide about brackets.
struct Printed {
    QString s;
    int level;
};

// Writes a tree as SQLite text. print() and core() call each other down the tree: core() chooses
// the text for a node, print() adjusts it to the context in which the parent wants it. A parent
// must go through print() or text() for its operands, or truth values would lose their sign
// change.
struct Printer {
    // When set, parameters print as ?1, ?2 and so on. A crosstab needs this, because it repeats
    // expressions and splits them over two statements, and a plain ? would count as a new
    // parameter at each copy.
    bool numberedParams = false;
    QString pivotCondition; // crosstab: the aggregates of the value expression count only these rows

    // Adds brackets when the piece binds more loosely than its place requires. For (a + b) * c the
    // sum has level 7 and the product needs 8, so it prints as (a + b) * c; for a * b + c the
    // product has 8, the sum needs 7, and no brackets appear.
    QString wrap(const Printed &p, int need) const { return p.level < need ? u'(' + p.s + u')' : p.s; }

    // The same node prints differently by context: a = 1 stays as it is in a WHERE clause, but
    // becomes -(a = 1) in a select list, giving -1 where SQLite would give 1. A Null result stays
    // Null under the minus.
    Printed print(const Node &n, Ctx ctx) const
    {
        Printed p = core(n);
        // Jet's comparisons and logical operators give -1 for True where a value is wanted.
        if (ctx == Ctx::Value && producesBoolean(n.k))
            return {QStringLiteral("-(") + p.s + u')', 10};
        return p;
    }

    QString text(const Node &n, Ctx ctx) const { return print(n, ctx).s; }

    QString args(const Node &n) const
    {
        QStringList parts;
        for (const NodeP &x : n.a) {
            // With a pivot condition set, Sum(Qty) becomes sum(CASE WHEN condition THEN Qty END).
            // There is no ELSE, so other rows yield NULL, which count, min and max pass over. The
            // star of Count(*) cannot stand inside a CASE, hence the constant 1.
            if (n.aggregate && !pivotCondition.isEmpty()) {
                const QString v = x->k == K::Star ? QStringLiteral("1") : text(*x, Ctx::Value);
                parts << QStringLiteral("CASE WHEN %1 THEN %2 END").arg(pivotCondition, v);
            } else {
                parts << text(*x, Ctx::Value);
            }
        }
        return parts.join(QStringLiteral(", "));
    }

    static bool isColumn(const Node &n) { return n.k == K::Column; }
    // Operands for which the comparison below adds no collation. A negative literal is a Neg node
    // over a number, so that shape has to be recognised as well.
    static bool isNumber(const Node &n)
    {
        return n.k == K::Num || n.k == K::Null || (n.k == K::Neg && n.a[0]->k == K::Num);
    }

    // Returns the text of a node with its own precedence level, before any change for a truth
    // value. Left-associative operators ask their own level of the left operand and one more of
    // the right, so a - (b - c) keeps its brackets while (a - b) - c prints without them.
    Printed core(const Node &n) const
    {
        switch (n.k) {
        case K::Num: case K::Str: case K::Null: case K::Column: case K::Star:
            return {n.text, 11};
        case K::Param:
            return {numberedParams ? QStringLiteral("?%1").arg(n.param) : QStringLiteral("?"), 11};
        case K::Func:
            return {n.text + u'(' + args(n) + u')', 11};
        case K::Concat:
            return {QStringLiteral("jet_concat(") + args(n) + u')', 11};
        case K::Case:
            return {QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END")
                        .arg(text(*n.a[0], Ctx::Cond), text(*n.a[1], Ctx::Value), text(*n.a[2], Ctx::Value)),
                    11};
        case K::Neg: {
            QString o = wrap(print(*n.a[0], Ctx::Value), 10);
            // Two minus signs in a row would start an SQL comment and swallow the rest of the
            // line. Negating True, which is the number -1, must therefore print as -(-1).
            if (o.startsWith(u'-'))
                o = u'(' + o + u')';
            return {u'-' + o, 10};
        }
        case K::Not:
            // The operand is asked for as a condition, so the inner comparison keeps SQLite's 1
            // and 0, which NOT handles as intended.
            return {QStringLiteral("NOT ") + wrap(print(*n.a[0], Ctx::Cond), 3), 3};
        case K::And:
            // An OR below an AND has level 1 and gets brackets: (a = 1 Or b = 2) And c = 3 keeps
            // its grouping in the output.
            return {wrap(print(*n.a[0], Ctx::Cond), 2) + QStringLiteral(" AND ") + wrap(print(*n.a[1], Ctx::Cond), 3), 2};
        case K::Or:
            return {wrap(print(*n.a[0], Ctx::Cond), 1) + QStringLiteral(" OR ") + wrap(print(*n.a[1], Ctx::Cond), 2), 1};
        case K::Cmp: {
            // SQLite ranks = and <> below the four ordering comparisons, so the level depends on
            // the operator. Both operands are printed as values, which means that a comparison
            // inside a comparison shows up as -1 or 0.
            const int level = (n.text == u"=" || n.text == u"<>") ? 4 : 5;
            const QString l = wrap(print(*n.a[0], Ctx::Value), level);
            QString r;
            // Jet compares text case-blind everywhere; a column brings its NOCASE collation,
            // other text (function results, literals, parameters) needs it spelt out.
            if (!isColumn(*n.a[0]) && !isColumn(*n.a[1]) && !isNumber(*n.a[0]) && !isNumber(*n.a[1]))
                r = wrap(print(*n.a[1], Ctx::Value), 11) + QStringLiteral(" COLLATE NOCASE");
            else
                r = wrap(print(*n.a[1], Ctx::Value), level + 1);
            // When neither side is a column or a number, the collation follows the right operand,
            // as in jet_left(Nm, 1) = 'a' COLLATE NOCASE. COLLATE binds tighter than the other
            // operators, so that operand was bracketed unless it is a primary; an explicit
            // collation on one side governs the whole comparison.
            return {l + u' ' + n.text + u' ' + r, level};
        }
        case K::Bin: {
            // Only *, + and - arrive here. Division, integer division, Mod and powers were turned
            // into function calls by the parser and need no precedence.
            const int level = n.text == u"*" ? 8 : 7;
            return {wrap(print(*n.a[0], Ctx::Value), level) + u' ' + n.text + u' ' + wrap(print(*n.a[1], Ctx::Value), level + 1),
                    level};
        }
        case K::Like:
            // Level 6 lies between the comparisons and the sums, so arithmetic operands stay bare
            // and any comparison or logical operand is bracketed.
            return {wrap(print(*n.a[0], Ctx::Value), 6) + (n.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                        wrap(print(*n.a[1], Ctx::Value), 6),
                    4};
        case K::Between:
            return {wrap(print(*n.a[0], Ctx::Value), 6) + (n.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                        wrap(print(*n.a[1], Ctx::Value), 6) + QStringLiteral(" AND ") + wrap(print(*n.a[2], Ctx::Value), 6),
                    4};
        case K::InList: {
            QStringList items;
            // Starts at 1 because operand 0 is the tested value, not a member of the list.
            for (size_t i = 1; i < n.a.size(); ++i)
                items << text(*n.a[i], Ctx::Value);
            return {wrap(print(*n.a[0], Ctx::Value), 6) + (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                        items.join(QStringLiteral(", ")) + u')',
                    4};
        }
        case K::InSelect:
            return {wrap(print(*n.a[0], Ctx::Value), 6) + (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                        n.text + u')',
                    4};
        case K::IsNull:
            return {wrap(print(*n.a[0], Ctx::Value), 6) + (n.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")), 4};
        case K::Exists:
            return {QStringLiteral("EXISTS (") + n.text + u')', 11};
        case K::Subquery:
            return {u'(' + n.text + u')', 11};
        }
        return {n.text, 11};
    }
};

// ---------------------------------------------------------------------------------------------
// Jet functions and the SQLite functions that stand for them (see sqlfunctions.cpp).

enum class Fn { Plain, Aggregate, IIf, Nz, IsNull };

// How a Jet function is translated: its SQLite name, the inclusive limits on the number of
// arguments, and the kind of node to build. The name is empty where the call becomes an operator
// or a CASE instead of a function.
struct FuncInfo {
    const char *sqlName;
    int minArgs;
    int maxArgs;
    Fn kind;
};

// Keys are lower case and without a trailing $, the form in which functionCall() looks them up. A
// function missing here is refused at translation time. An entry of kind Plain needs a SQLite
// function of the given name that takes the same arguments in the same order.
const QHash<QString, FuncInfo> &functions()
{
    static const QHash<QString, FuncInfo> table = {
        // aggregates (sum and avg are the layer's exact ones)
        {QStringLiteral("sum"), {"sum", 1, 1, Fn::Aggregate}},
        {QStringLiteral("avg"), {"avg", 1, 1, Fn::Aggregate}},
        {QStringLiteral("count"), {"count", 1, 1, Fn::Aggregate}},
        {QStringLiteral("min"), {"min", 1, 1, Fn::Aggregate}},
        {QStringLiteral("max"), {"max", 1, 1, Fn::Aggregate}},
        {QStringLiteral("first"), {"jet_first", 1, 1, Fn::Aggregate}},
        {QStringLiteral("last"), {"jet_last", 1, 1, Fn::Aggregate}},
        // conditionals
        {QStringLiteral("iif"), {"", 3, 3, Fn::IIf}},
        {QStringLiteral("nz"), {"ifnull", 1, 2, Fn::Nz}},
        {QStringLiteral("isnull"), {"", 1, 1, Fn::IsNull}},
        // dates
        {QStringLiteral("year"), {"year", 1, 1, Fn::Plain}},
        {QStringLiteral("month"), {"month", 1, 1, Fn::Plain}},
        {QStringLiteral("day"), {"day", 1, 1, Fn::Plain}},
        {QStringLiteral("hour"), {"hour", 1, 1, Fn::Plain}},
        {QStringLiteral("minute"), {"minute", 1, 1, Fn::Plain}},
        {QStringLiteral("second"), {"second", 1, 1, Fn::Plain}},
        {QStringLiteral("weekday"), {"weekday", 1, 1, Fn::Plain}},
        {QStringLiteral("datevalue"), {"datevalue", 1, 1, Fn::Plain}},
        {QStringLiteral("timevalue"), {"timevalue", 1, 1, Fn::Plain}},
        {QStringLiteral("dateserial"), {"dateserial", 3, 3, Fn::Plain}},
        {QStringLiteral("cdate"), {"cdate", 1, 1, Fn::Plain}},
        {QStringLiteral("date"), {"jet_date", 0, 0, Fn::Plain}},
        {QStringLiteral("now"), {"jet_now", 0, 0, Fn::Plain}},
        {QStringLiteral("time"), {"jet_time", 0, 0, Fn::Plain}},
        // conversions and numbers
        {QStringLiteral("val"), {"val", 1, 1, Fn::Plain}},
        {QStringLiteral("int"), {"int", 1, 1, Fn::Plain}},
        {QStringLiteral("fix"), {"fix", 1, 1, Fn::Plain}},
        {QStringLiteral("ccur"), {"ccur", 1, 1, Fn::Plain}},
        {QStringLiteral("cdbl"), {"cdbl", 1, 1, Fn::Plain}},
        {QStringLiteral("csng"), {"cdbl", 1, 1, Fn::Plain}},
        {QStringLiteral("clng"), {"clng", 1, 1, Fn::Plain}},
        {QStringLiteral("cint"), {"cint", 1, 1, Fn::Plain}},
        {QStringLiteral("cbool"), {"cbool", 1, 1, Fn::Plain}},
        {QStringLiteral("cstr"), {"cstr", 1, 1, Fn::Plain}},
        {QStringLiteral("abs"), {"abs", 1, 1, Fn::Plain}},
        {QStringLiteral("round"), {"round", 1, 2, Fn::Plain}},
        {QStringLiteral("sgn"), {"sgn", 1, 1, Fn::Plain}},
        {QStringLiteral("str"), {"str", 1, 1, Fn::Plain}},
        {QStringLiteral("format"), {"jet_format", 1, 2, Fn::Plain}},
        // text
        {QStringLiteral("left"), {"jet_left", 2, 2, Fn::Plain}},
        {QStringLiteral("right"), {"jet_right", 2, 2, Fn::Plain}},
        {QStringLiteral("mid"), {"mid", 2, 3, Fn::Plain}},
        {QStringLiteral("len"), {"len", 1, 1, Fn::Plain}},
        {QStringLiteral("ucase"), {"ucase", 1, 1, Fn::Plain}},
        {QStringLiteral("lcase"), {"lcase", 1, 1, Fn::Plain}},
        {QStringLiteral("trim"), {"trim", 1, 1, Fn::Plain}},
        {QStringLiteral("ltrim"), {"ltrim", 1, 1, Fn::Plain}},
        {QStringLiteral("rtrim"), {"rtrim", 1, 1, Fn::Plain}},
        {QStringLiteral("instr"), {"jet_instr", 2, 3, Fn::Plain}},
        {QStringLiteral("space"), {"space", 1, 1, Fn::Plain}},
    };
    return table;
}

// Words that end an expression or a name list; never taken as an alias or a column.
bool isClauseWord(const QString &w)
{
    // A name that matches one of these must be written in brackets, as bracketed tokens are never
    // tested against the set. Left and Right are listed for the joins and still work as functions,
    // since primary() looks for an opening bracket before it asks here.
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("having"), QStringLiteral("order"), QStringLiteral("union"), QStringLiteral("inner"),
        QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("outer"), QStringLiteral("join"),
        QStringLiteral("on"), QStringLiteral("as"), QStringLiteral("in"), QStringLiteral("into"),
        QStringLiteral("values"), QStringLiteral("set"), QStringLiteral("and"), QStringLiteral("or"),
        QStringLiteral("not"), QStringLiteral("by"), QStringLiteral("pivot"), QStringLiteral("transform"),
        QStringLiteral("with"), QStringLiteral("like"), QStringLiteral("between"), QStringLiteral("is"),
        QStringLiteral("mod"), QStringLiteral("xor"), QStringLiteral("eqv"), QStringLiteral("imp"),
        QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("distinct"), QStringLiteral("distinctrow"),
        QStringLiteral("top"), QStringLiteral("all"),
    };
    return words.contains(w.toLower());
}

// Jet column types and the declared types of the layer.
QString declaredType(const QString &jetType, int size, bool hasSize, bool &counter)
{
    // The type word is matched without regard to case. The out parameter is reset on each call, so
    // the caller may pass the same variable again.
    const QString t = jetType.toUpper();
    counter = false;
    if (t == u"BIT" || t == u"YESNO" || t == u"LOGICAL" || t == u"LOGICAL1" || t == u"BOOLEAN")
        return QStringLiteral("BIT");
    if (t == u"BYTE" || t == u"TINYINT" || t == u"INTEGER1")
        return QStringLiteral("TINYINT");
    if (t == u"SHORT" || t == u"SMALLINT" || t == u"INTEGER2")
        return QStringLiteral("SMALLINT");
    if (t == u"LONG" || t == u"INT" || t == u"INTEGER" || t == u"INTEGER4")
        return QStringLiteral("INTEGER");
    if (t == u"CURRENCY" || t == u"MONEY")
        return QStringLiteral("CURRENCY");
    if (t == u"SINGLE" || t == u"REAL" || t == u"FLOAT4" || t == u"IEEESINGLE")
        return QStringLiteral("REAL");
    if (t == u"DOUBLE" || t == u"FLOAT" || t == u"FLOAT8" || t == u"NUMBER" || t == u"IEEEDOUBLE" || t == u"NUMERIC")
        return QStringLiteral("DOUBLE");
    if (t == u"DATETIME" || t == u"DATE" || t == u"TIME" || t == u"TIMESTAMP")
        return QStringLiteral("DATETIME");
    // The size matters for this group alone and defaults to 255, so TEXT(50) gives VARCHAR(50)
    // COLLATE NOCASE. The collation in the declaration is what lets comparisons with a column do
    // without an explicit one.
    if (t == u"TEXT" || t == u"VARCHAR" || t == u"CHAR" || t == u"CHARACTER" || t == u"STRING" || t == u"ALPHANUMERIC" ||
        t == u"NVARCHAR" || t == u"NCHAR")
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(hasSize ? size : 255);
    if (t == u"MEMO" || t == u"LONGTEXT" || t == u"LONGCHAR" || t == u"NOTE" || t == u"NTEXT")
        return QStringLiteral("TEXT COLLATE NOCASE");
    // The declared type already contains the primary key, so callers use the flag to leave out any
    // further key clause; SQLite accepts one primary key per table. It also insists on the exact
    // word INTEGER before AUTOINCREMENT.
    if (t == u"COUNTER" || t == u"AUTOINCREMENT" || t == u"IDENTITY") {
        counter = true;
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    if (t == u"LONGBINARY" || t == u"OLEOBJECT" || t == u"GENERAL" || t == u"BINARY" || t == u"VARBINARY")
        return QStringLiteral("BLOB");
    // An empty result means an unknown type; columnDefinition() turns it into a syntax error at
    // the type word.
    return {};
}

// ---------------------------------------------------------------------------------------------
// Parser

struct SelectParts {
    // The clauses of one SELECT, already translated but without their keywords. An empty string
    // means that the clause is absent, which is how assemble() decides what to write.
    QString quantifier; // "" or "DISTINCT "
    // -1 stands for no TOP at all, so that TOP 0 remains a real limit.
    int top = -1;
    QStringList items;
    QString into;
    QString from, where, groupBy, having;
    // The grouping expressions one by one; a crosstab tests this list to see whether there are row
    // headings.
    QStringList groupItems;
};

// Parses one text, once. The methods share a cursor into the token list, a parameter counter, the
// printer settings and the list of attached files. Each parsing method starts at the current token
// and leaves the cursor just behind what it consumed; peek methods leave it alone, accept methods
// move it only on a match, and expect methods raise an error if there is none.
class Parser {
public:
    // Tokenizing happens here, so constructing a parser can already raise a syntax error.
    explicit Parser(const QString &src) : src_(src), t_(tokenize(src)) {}

    // Clauses are printed while they are parsed, so settings that affect all the output have to be
    // in place before the first expression is read.
    Printer printer;
    // Pairs of schema alias and file path, in order of first use. statement() copies them into the
    // result, because the SQL names the aliases and cannot run until the files are attached under
    // them.
    QList<QPair<QString, QString>> attachments;

    // --- token helpers
    const Token &peek(int k = 0) const
    {
        // Looking past the end yields the End token, so callers can look ahead without testing the
        // length first.
        const size_t j = std::min(i_ + static_cast<size_t>(k), t_.size() - 1);
        return t_[j];
    }
    // Stays on End once it gets there, so repeated calls at the end of the text are harmless. The
    // reference points into a list that does not change after construction and so outlives the
    // move.
    const Token &next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    bool atEnd() const { return peek().kind == Tok::End; }
    static bool isKw(const Token &t, const char *w)
    {
        return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool peekKw(const char *w, int k = 0) const { return isKw(peek(k), w); }
    bool acceptKw(const char *w)
    {
        if (!peekKw(w))
            return false;
        next();
        return true;
    }
    void expectKw(const char *w)
    {
        if (!acceptKw(w))
            fail(QStringLiteral("expected %1").arg(QString::fromLatin1(w).toUpper()));
    }
    bool peekOp(const char *op, int k = 0) const
    {
        return peek(k).kind == Tok::Op && peek(k).text == QLatin1String(op);
    }
    bool acceptOp(const char *op)
    {
        if (!peekOp(op))
            return false;
        next();
        return true;
    }
    void expectOp(const char *op)
    {
        if (!acceptOp(op))
            fail(QStringLiteral("expected '%1'").arg(QLatin1String(op)));
    }
    // Quotes the source at the current token. Call it before consuming the token at fault, or the
    // message points behind it.
    [[noreturn]] void fail(const QString &what) const { syntaxError(src_, peek().pos, what); }

    // Every complete statement passes here. One closing semicolon is allowed; anything after it is
    // an error, so a second statement cannot be dropped unnoticed.
    void finish()
    {
        acceptOp(";");
        if (!atEnd())
            fail(QStringLiteral("characters found after the end of the statement"));
    }

    // --- names
    bool peekName() const
    {
        const Token &t = peek();
        return t.kind == Tok::Name || (t.kind == Tok::Ident && !isClauseWord(t.text));
    }
    QString name()
    {
        const Token &t = peek();
        if (t.kind == Tok::Name) {
            next();
            return t.text;
        }
        if (t.kind == Tok::Ident && !isClauseWord(t.text)) {
            next();
            return t.text;
        }
        fail(QStringLiteral("expected a name"));
    }
    // A possibly qualified name ("t.col" or "[t].[col]"); returns the parts.
    QStringList qualifiedName()
    {
        // A dot is consumed only if a name follows it. In t.* the cursor is left on the dot, which
        // deleteStatement() relies on to recognise that form.
        QStringList parts{name()};
        while (peekOp(".") && (peek(1).kind == Tok::Name || peek(1).kind == Tok::Ident)) {
            next();
            parts << name();
        }
        return parts;
    }
    // Quotes each part by itself and puts the dots outside the quotes; quoting the joined text
    // would make it one single name.
    static QString joinName(const QStringList &parts)
    {
        QStringList q;
        for (const QString &p : parts)
            q << quoteIdentifier(p);
        return q.join(u'.');
    }

    // --- expressions (Jet precedence, loosest first)
    NodeP expr()
    {
        // Each level below parses its operands through the next tighter one: Or, And, Not,
        // comparison, &, + and -, Mod, \, * and /, sign, power. A loop at a level makes its
        // operators group from the left.
        NodeP l = andExpr();
        for (;;) {
            if (acceptKw("or")) {
                l = mk(K::Or, {}, {l, andExpr()});
            } else if (peekKw("xor") || peekKw("eqv") || peekKw("imp")) {
                // These words would otherwise just end the expression, and the caller would
                // complain about stray text instead of the operator.
                fail(QStringLiteral("the operator is not supported"));
            } else {
                return l;
            }
        }
    }
    NodeP andExpr()
    {
        NodeP l = notExpr();
        while (acceptKw("and"))
            l = mk(K::And, {}, {l, notExpr()});
        return l;
    }
    NodeP notExpr()
    {
        if (acceptKw("not"))
            return mk(K::Not, {}, {notExpr()});
        // Not binds more loosely than a comparison, so Not a = 1 negates the whole comparison.
        return cmpExpr();
    }
    NodeP cmpExpr()
    {
        // The loop lets tests follow each other: a = b = c is read as (a = b) = c and prints as
        // -(a = b) = c, with the inner truth value turned into Jet's form.
        NodeP l = catExpr();
        for (;;) {
            const Token &t = peek();
            if (t.kind == Tok::Op && (t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u">" ||
                                      t.text == u"<=" || t.text == u">=")) {
                const QString op = next().text;
                l = mk(K::Cmp, op, {l, catExpr()});
                continue;
            }
            bool negated = false;
            // The Not is taken only when Like, In or Between comes right behind it. Any other Not
            // is left in place, for instance the one in a column definition such as DEFAULT 0 NOT
            // NULL.
            if (peekKw("not") && (peekKw("like", 1) || peekKw("in", 1) || peekKw("between", 1))) {
                next();
                negated = true;
            }
            if (acceptKw("like")) {
                l = mk(K::Like, {}, {l, catExpr()});
            } else if (acceptKw("between")) {
                // The bounds are parsed below the level of And, so the And between them is still
                // there to be consumed here and is not mistaken for a logical one.
                NodeP lo = catExpr();
                expectKw("and");
                l = mk(K::Between, {}, {l, lo, catExpr()});
            } else if (acceptKw("in")) {
                expectOp("(");
                if (peekKw("select")) {
                    // The subquery is translated on the spot by the same parser, so its parameters
                    // and attached files count on with those of the outer statement.
                    const QString sub = selectStatement(false, nullptr);
                    expectOp(")");
                    l = mk(K::InSelect, sub, {l});
                } else {
                    std::vector<NodeP> items{l};
                    do
                        items.push_back(expr());
                    while (acceptOp(","));
                    expectOp(")");
                    l = mk(K::InList, {}, std::move(items));
                }
            } else if (!negated && acceptKw("is")) {
                // Is is accepted with Null or Not Null and nothing else. This branch sets the
                // negation itself and skips the assignment at the foot of the loop, which would
                // overwrite it.
                const bool isNot = acceptKw("not");
                expectKw("null");
                l = mk(K::IsNull, {}, {l});
                l->negated = isNot;
                continue;
            } else {
                return l;
            }
            l->negated = negated;
        }
    }
    NodeP catExpr()
    {
        NodeP l = addExpr();
        if (!peekOp("&"))
            return l;
        // A chain is collected into one node, so a & b & c becomes jet_concat(a, b, c) instead of
        // nested calls. Because & is looser than +, 'n' & 1 + 2 joins the text with the sum.
        std::vector<NodeP> parts{l};
        while (acceptOp("&"))
            parts.push_back(addExpr());
        return mk(K::Concat, {}, std::move(parts));
    }
    NodeP addExpr()
    {
        NodeP l = modExpr();
        for (;;) {
            if (acceptOp("+"))
                l = mk(K::Bin, QStringLiteral("+"), {l, modExpr()});
            else if (acceptOp("-"))
                l = mk(K::Bin, QStringLiteral("-"), {l, modExpr()});
            else
                return l;
        }
    }
    // Mod is looser than \, which is looser than * and /. So 10 Mod 4 * 2 becomes jet_mod(10, 4 *
    // 2), taking the remainder by 8.
    NodeP modExpr()
    {
        NodeP l = idivExpr();
        while (acceptKw("mod"))
            l = mk(K::Func, QStringLiteral("jet_mod"), {l, idivExpr()});
        return l;
    }
    NodeP idivExpr()
    {
        NodeP l = mulExpr();
        while (acceptOp("\\"))
            l = mk(K::Func, QStringLiteral("jet_idiv"), {l, mulExpr()});
        return l;
    }
    // Multiplication stays an operator, while / becomes a call to jet_div, as SQLite's own / drops
    // the fraction when both operands are integers.
    NodeP mulExpr()
    {
        NodeP l = negExpr();
        for (;;) {
            if (acceptOp("*"))
                l = mk(K::Bin, QStringLiteral("*"), {l, negExpr()});
            else if (acceptOp("/"))
                l = mk(K::Func, QStringLiteral("jet_div"), {l, negExpr()});
            else
                return l;
        }
    }
    // The sign is looser than ^, so -2 ^ 2 prints as -jet_pow(2, 2), the negative of the square. A
    // leading plus changes nothing and leaves no node.
    NodeP negExpr()
    {
        if (acceptOp("-"))
            return mk(K::Neg, {}, {negExpr()});
        if (acceptOp("+"))
            return negExpr();
        return powExpr();
    }
    // Powers group from the left: 2 ^ 3 ^ 2 becomes jet_pow(jet_pow(2, 3), 2).
    NodeP powExpr()
    {
        NodeP l = primary();
        while (acceptOp("^")) {
            // The exponent may carry its own minus, as in 2 ^ -1, which needs handling here
            // because primary() knows no signs.
            NodeP r = acceptOp("-") ? mk(K::Neg, {}, {primary()}) : primary();
            l = mk(K::Func, QStringLiteral("jet_pow"), {l, r});
        }
        return l;
    }

    // Parses the smallest unit of an expression: a literal, a parameter, a bracketed expression or
    // subquery, a function call or a column. It raises an error instead of returning an empty
    // node, so callers can use the result unchecked.
    NodeP primary()
    {
        const Token t = peek();
        switch (t.kind) {
        case Tok::Number:
            next();
            return mk(K::Num, t.text);
        case Tok::String:
            next();
            return mk(K::Str, sqlString(t.text));
        case Tok::Date: {
            QString iso;
            // Dates are turned into ISO text literals at this point. The check comes before the
            // token is consumed, so a bad date is the text quoted in the error.
            if (!parseDateLiteral(t.text, iso))
                fail(QStringLiteral("invalid date"));
            next();
            return mk(K::Str, sqlString(iso));
        }
        case Tok::Param: {
            next();
            NodeP p = mk(K::Param);
            // Ordinals follow the order of the question marks in the source and run on through
            // subqueries, starting at 1.
            p->param = ++params_;
            return p;
        }
        case Tok::Op:
            if (t.text == u"(") {
                next();
                // An opening bracket followed by SELECT starts a subquery used as a value;
                // anything else is plain grouping, and its node is returned without a trace of the
                // brackets.
                if (peekKw("select")) {
                    const QString sub = selectStatement(false, nullptr);
                    expectOp(")");
                    return mk(K::Subquery, sub);
                }
                NodeP e = expr();
                expectOp(")");
                return e;
            }
            if (t.text == u"*") {
                next();
                return mk(K::Star, QStringLiteral("*"));
            }
            fail(QStringLiteral("expected an expression"));
        case Tok::Name:
            return columnRef();
        case Tok::Ident: {
            const QString w = t.text.toLower();
            // The truth constants become -1 and 0, the numbers that truth values also print as.
            // These words are tested before columns, so a column called Yes or True has to be
            // written in brackets.
            if (w == u"true" || w == u"yes") {
                next();
                return mk(K::Num, QStringLiteral("-1"));
            }
            if (w == u"false" || w == u"no") {
                next();
                return mk(K::Num, QStringLiteral("0"));
            }
            if (w == u"null") {
                next();
                return mk(K::Null, QStringLiteral("NULL"));
            }
            if (w == u"exists" && peekOp("(", 1)) {
                next();
                next();
                const QString sub = selectStatement(false, nullptr);
                expectOp(")");
                return mk(K::Exists, sub);
            }
            // Must come before the test for clause words, or Left(...) and Right(...) would be
            // refused as the start of a join.
            if (peekOp("(", 1))
                return functionCall();
            if (isClauseWord(w))
                fail(QStringLiteral("expected an expression"));
            return columnRef();
        }
        case Tok::End:
            fail(QStringLiteral("expression ends too early"));
        }
        fail(QStringLiteral("expected an expression"));
    }

    NodeP columnRef()
    {
        QStringList parts{name()};
        // Follows the dots for any number of parts. A star after a dot ends the reference and
        // gives a Star node that carries its table, such as t.*.
        while (peekOp(".")) {
            next();
            if (acceptOp("*"))
                return mk(K::Star, joinName(parts) + QStringLiteral(".*"));
            if (peek().kind != Tok::Name && peek().kind != Tok::Ident)
                fail(QStringLiteral("expected a name after '.'"));
            parts << name();
        }
        return mk(K::Column, joinName(parts));
    }

    NodeP functionCall()
    {
        // The name token is copied before the arguments move the cursor on; its position serves
        // the error messages raised after the closing bracket.
        const Token nameTok = next();
        // Left$ and Left are looked up as the same function.
        QString key = nameTok.text.toLower();
        if (key.endsWith(u'$'))
            key.chop(1);
        expectOp("(");
        std::vector<NodeP> args;
        if (!peekOp(")")) {
            do {
                if (key == u"count" && peekOp("*")) {
                    next();
                    args.push_back(mk(K::Star, QStringLiteral("*")));
                } else {
                    args.push_back(expr());
                }
            } while (acceptOp(","));
        }
        expectOp(")");
        const auto it = functions().constFind(key);
        if (it == functions().cend())
            vb::raise(kErrUndefinedFunction, QStringLiteral("Undefined function '%1' in expression.").arg(nameTok.text));
        const FuncInfo &f = *it;
        const int n = static_cast<int>(args.size());
        // Counts the arguments as written, before Nz gets its default, and reports the function's
        // name rather than the current token, which is already behind the call.
        if (n < f.minArgs || n > f.maxArgs)
            syntaxError(src_, nameTok.pos, QStringLiteral("wrong number of arguments to %1").arg(nameTok.text));
        switch (f.kind) {
        case Fn::IIf:
            // IIf becomes CASE WHEN c THEN a ELSE b END. The argument count was checked above, so
            // the printer can rely on three operands.
            return mk(K::Case, {}, std::move(args));
        case Fn::IsNull:
            return mk(K::IsNull, {}, std::move(args));
        case Fn::Nz:
            // In a query, Nz without a second argument gives a zero-length string for Null.
            if (n == 1)
                args.push_back(mk(K::Str, QStringLiteral("''")));
            return mk(K::Func, QStringLiteral("ifnull"), std::move(args));
        case Fn::Aggregate: {
            NodeP a = mk(K::Func, QString::fromLatin1(f.sqlName), std::move(args));
            // The mark lets the same tree print as a plain aggregate or, once a pivot condition is
            // set, as one restricted to matching rows.
            a->aggregate = true;
            return a;
        }
        case Fn::Plain:
            break;
        }
        if (args.size() == 1 && args[0]->k == K::Star)
            syntaxError(src_, nameTok.pos, QStringLiteral("'*' is no argument of %1").arg(nameTok.text));
        return mk(K::Func, QString::fromLatin1(f.sqlName), std::move(args));
    }

    // The usual ways to print: valueText() where the result is stored, shown or computed with,
    // condText() for WHERE, HAVING and ON. Mixing them up changes the form of truth values.
    QString valueText(const NodeP &n) const { return printer.text(*n, Ctx::Value); }
    QString condText(const NodeP &n) const { return printer.text(*n, Ctx::Cond); }

    // --- tables
    QString attach(const QString &path)
    {
        // The same path, compared character by character, gets the same alias again, so two tables
        // from one file share one attachment. New aliases count up as jetin1, jetin2 and so on.
        for (const auto &a : attachments)
            if (a.second == path)
                return a.first;
        const QString alias = QStringLiteral("jetin%1").arg(attachments.size() + 1);
        attachments.append({alias, path});
        return alias;
    }

    // A table with an optional alias and an optional "IN 'file'" (before or after the alias).
    QString tableName()
    {
        const QStringList parts = qualifiedName();
        if (parts.size() != 1)
            fail(QStringLiteral("expected a table name"));
        // The file may stand before or after the alias, so it is looked for twice, while the
        // output has a fixed order. Both Items IN 'a.mdb' i and Items i IN 'a.mdb' become
        // jetin1.Items AS i.
        QString schema = inFile();
        const QString as = alias();
        if (schema.isEmpty())
            schema = inFile();
        return (schema.isEmpty() ? QString() : schema + u'.') + quoteIdentifier(parts[0]) + as;
    }

    QString inFile()
    {
        // Requires a string behind IN, so another use of the word is left for someone else to
        // parse.
        if (!peekKw("in") || peek(1).kind != Tok::String)
            return {};
        next();
        const QString path = next().text;
        if (path.trimmed().isEmpty())
            fail(QStringLiteral("empty database path"));
        if (peek().kind == Tok::String)
            fail(QStringLiteral("connect strings of other database formats are not supported"));
        return attach(path);
    }

    QString alias()
    {
        if (acceptKw("as"))
            return QStringLiteral(" AS ") + quoteIdentifier(name());
        // The AS may be missing. Clause words do not count as names, so in FROM t WHERE the WHERE
        // is not taken for an alias.
        if (peekName())
            return QStringLiteral(" AS ") + quoteIdentifier(name());
        return {};
    }

    QString tablePrimary()
    {
        if (acceptOp("(")) {
            if (peekKw("select")) {
                const QString sub = selectStatement(false, nullptr);
                expectOp(")");
                return u'(' + sub + u')' + alias();
            }
            // Brackets around joins are passed on as they are, which keeps the order in which
            // nested joins are carried out.
            const QString inner = joinedTables();
            expectOp(")");
            return u'(' + inner + u')';
        }
        return tableName();
    }

    QString joinedTables()
    {
        // Joins are chained from the left, each with its own ON condition. The loop ends at the
        // first word that starts no join, and the caller decides whether that word fits.
        QString s = tablePrimary();
        for (;;) {
            QString kind;
            if (peekKw("inner") && peekKw("join", 1)) {
                next();
                kind = QStringLiteral(" INNER JOIN ");
            } else if (peekKw("left") || peekKw("right")) {
                kind = peekKw("left") ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" RIGHT JOIN ");
                next();
                acceptKw("outer");
                if (!peekKw("join"))
                    fail(QStringLiteral("expected JOIN"));
            } else if (peekKw("join")) {
                fail(QStringLiteral("a join needs INNER, LEFT or RIGHT"));
            } else {
                return s;
            }
            expectKw("join");
            s += kind + tablePrimary();
            expectKw("on");
            // A join condition is printed as a condition, so comparisons appear in their plain
            // SQLite form.
            s += QStringLiteral(" ON ") + condText(expr());
        }
    }

    QString fromClause()
    {
        QStringList parts{joinedTables()};
        while (acceptOp(","))
            parts << joinedTables();
        return parts.join(QStringLiteral(", "));
    }

    // Shared by GROUP BY and the VALUES list. Items are printed as values and at least one is
    // required.
    QStringList exprList()
    {
        QStringList items;
        do
            items << valueText(expr());
        while (acceptOp(","));
        return items;
    }

    // --- SELECT
    SelectParts selectCore(bool allowInto)
    {
        // Reads one SELECT without UNION, ORDER BY or the final limit, since those belong to the
        // statement as a whole. The optional clauses are tried in their fixed order; one that
        // stands out of place is left over and causes an error further up.
        SelectParts p;
        expectKw("select");
        if (acceptKw("distinct") || acceptKw("distinctrow"))
            p.quantifier = QStringLiteral("DISTINCT ");
        else
            acceptKw("all");
        if (acceptKw("top")) {
            if (peek().kind != Tok::Number)
                fail(QStringLiteral("TOP needs a whole number"));
            bool ok = false;
            // The conversion fails for a fraction such as 2.5 and for a number too large for an
            // int, and both end in the same error.
            p.top = next().text.toInt(&ok);
            if (!ok || p.top < 0)
                fail(QStringLiteral("TOP needs a whole number"));
            if (peekKw("percent"))
                fail(QStringLiteral("TOP ... PERCENT is not supported"));
        }
        do {
            if (peekOp("*")) {
                next();
                p.items << QStringLiteral("*");
                // In this kind of loop, continue goes on to the loop condition, so the comma after
                // the star is still consumed.
                continue;
            }
            QString item = valueText(expr());
            // A select item takes an alias only behind AS, unlike a table, where the bare name
            // will do.
            if (acceptKw("as"))
                item += QStringLiteral(" AS ") + quoteIdentifier(name());
            p.items << item;
        } while (acceptOp(","));
        if (peekKw("into")) {
            // Only the first SELECT of a top-level statement may have INTO; subqueries, later
            // UNION parts and crosstabs pass false.
            if (!allowInto)
                fail(QStringLiteral("INTO is not allowed here"));
            next();
            const QStringList parts = qualifiedName();
            if (parts.size() != 1)
                fail(QStringLiteral("expected a table name"));
            if (peekKw("in"))
                fail(QStringLiteral("SELECT ... INTO another database is not supported"));
            // The target is kept as the bare name, unquoted, and is not part of the SELECT text.
            // The caller gets it as a separate value.
            p.into = parts[0];
        }
        if (acceptKw("from"))
            p.from = fromClause();
        if (acceptKw("where"))
            p.where = condText(expr());
        if (peekKw("group")) {
            next();
            expectKw("by");
            p.groupItems = exprList();
            p.groupBy = p.groupItems.join(QStringLiteral(", "));
        }
        if (acceptKw("having"))
            p.having = condText(expr());
        return p;
    }

    // Needs no parser state, so crosstabSql() can call it again with a longer item list after the
    // parser is gone.
    static QString assemble(const SelectParts &p)
    {
        QString s = QStringLiteral("SELECT ") + p.quantifier + p.items.join(QStringLiteral(", "));
        if (!p.from.isEmpty())
            s += QStringLiteral(" FROM ") + p.from;
        if (!p.where.isEmpty())
            s += QStringLiteral(" WHERE ") + p.where;
        if (!p.groupBy.isEmpty())
            s += QStringLiteral(" GROUP BY ") + p.groupBy;
        if (!p.having.isEmpty())
            s += QStringLiteral(" HAVING ") + p.having;
        return s;
    }

    QString orderByClause()
    {
        // Returns an empty string when there is no ORDER BY; otherwise the text starts with a
        // blank, ready to be appended.
        if (!peekKw("order"))
            return {};
        next();
        expectKw("by");
        QStringList items;
        do {
            // The tree is kept next to its text because its kind decides about the collation:
            // plain columns and numbers print as they are, everything else is sorted with NOCASE.
            NodeP e = expr();
            QString item = valueText(e);
            // A sort on computed text is case-blind in Jet, like one on a NOCASE column.
            if (e->k != K::Column && e->k != K::Num)
                item = printer.wrap(printer.print(*e, Ctx::Value), 11) + QStringLiteral(" COLLATE NOCASE");
            if (acceptKw("desc"))
                item += QStringLiteral(" DESC");
            else
                acceptKw("asc");
            items << item;
        } while (acceptOp(","));
        return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }

    // A whole SELECT with UNIONs, ORDER BY and TOP; INTO (of the first part) goes to *into.
    QString selectStatement(bool allowInto, QString *into)
    {
        // Used for top-level queries and for all subqueries, so the nesting of SELECTs is a
        // recursion through this method. The into pointer may be null when no target can occur.
        SelectParts first = selectCore(allowInto);
        if (into)
            *into = first.into;
        QString s = assemble(first);
        while (peekKw("union")) {
            next();
            s += acceptKw("all") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
            s += assemble(selectCore(false));
        }
        // SQLite wants ORDER BY behind the last UNION part and LIMIT behind that. SELECT TOP 5 a
        // FROM t ORDER BY a therefore ends in ORDER BY a LIMIT 5.
        s += orderByClause();
        if (first.top >= 0)
            s += QStringLiteral(" LIMIT %1").arg(first.top);
        return s;
    }

    // --- statements
    Translated statement();
    QString insertStatement();
    QString updateStatement();
    QString deleteStatement();
    QString createStatement();
    QString alterStatement();
    QString dropStatement();
    QString columnDefinition(bool &counter, QString &column, const QString &stmt);
    Translated transformStatement();

    QString src_;

private:
    std::vector<Token> t_;
    // Index of the current token; it never goes beyond the End token.
    size_t i_ = 0;
    int params_ = 0;
};

} // namespace

namespace detail {
// What remains of a TRANSFORM statement after parsing. The result holds it by shared pointer, so
// the final SQL can be built after the parser has been destroyed, and more than once with
// different pivot values.
struct CrosstabPlan {
    Printer printer;
    SelectParts parts;
    QString orderBy;
    // Value and pivot stay trees, because the value is printed anew for each pivot value with
    // another condition. The other clauses do not vary and are stored as text.
    NodeP value;
    NodeP pivot;
};
} // namespace detail

namespace {

QString Parser::insertStatement()
{
    expectKw("insert");
    expectKw("into");
    QString s = QStringLiteral("INSERT INTO ") + tableName();
    // A bracket followed by SELECT is a bracketed source query and not a column list, so it is
    // left for the test further down.
    if (peekOp("(") && !peekKw("select", 1)) {
        next();
        QStringList cols;
        do {
            const QStringList parts = qualifiedName();
            // Only the last part of a qualified name is kept: t.Qty becomes Qty, since SQLite's
            // column list has no room for a table.
            cols << quoteIdentifier(parts.last());
        } while (acceptOp(","));
        expectOp(")");
        s += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    }
    if (acceptKw("values")) {
        expectOp("(");
        s += QStringLiteral(" VALUES (") + exprList().join(QStringLiteral(", ")) + u')';
        expectOp(")");
    } else if (peekKw("select")) {
        s += u' ' + selectStatement(false, nullptr);
    } else if (peekOp("(") && peekKw("select", 1)) {
        next();
        // The brackets around the source query are consumed and not written out.
        s += u' ' + selectStatement(false, nullptr);
        expectOp(")");
    } else {
        fail(QStringLiteral("expected VALUES or SELECT"));
    }
    return s;
}

QString Parser::updateStatement()
{
    expectKw("update");
    QString s = QStringLiteral("UPDATE ") + tableName();
    if (peekKw("inner") || peekKw("left") || peekKw("right") || peekOp(","))
        fail(QStringLiteral("UPDATE of joined tables is not supported"));
    expectKw("set");
    QStringList sets;
    do {
        // Each target goes through the same steps, and the new value is printed as a value: Done =
        // (a > 1) stores -1 or 0.
        const QStringList target = qualifiedName(); // SQLite takes the column without its table
        expectOp("=");
        sets << quoteIdentifier(target.last()) + QStringLiteral(" = ") + valueText(expr());
    } while (acceptOp(","));
    s += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (acceptKw("where"))
        s += QStringLiteral(" WHERE ") + condText(expr());
    return s;
}

QString Parser::deleteStatement()
{
    expectKw("delete");
    // DELETE *, DELETE t.* and DELETE t all name the one table of the FROM clause; Jet also
    // takes "DELETE t" alone.
    QString s;
    if (!acceptOp("*") && !peekKw("from")) {
        // Whether the first name belongs before FROM or is the table itself shows only after it
        // has been read, so the position is saved first.
        const int start = static_cast<int>(i_);
        qualifiedName();
        if (acceptOp(".")) {
            expectOp("*");
        } else if (!peekKw("from")) {
            // Going back is harmless here: reading a name changes nothing but the cursor. The name
            // is then read again as a table, this time with its alias and file.
            i_ = static_cast<size_t>(start);
            s = QStringLiteral("DELETE FROM ") + tableName();
        }
    }
    if (s.isEmpty()) {
        expectKw("from");
        s = QStringLiteral("DELETE FROM ") + tableName();
    }
    if (peekKw("inner") || peekKw("left") || peekKw("right") || peekOp(","))
        fail(QStringLiteral("DELETE from joined tables is not supported"));
    if (acceptKw("where"))
        s += QStringLiteral(" WHERE ") + condText(expr());
    return s;
}

// Translates one column of CREATE TABLE or ALTER TABLE. It hands back the quoted column name and
// whether the type is an autonumber; stmt serves only the wording of an error.
QString Parser::columnDefinition(bool &counter, QString &col, const QString &stmt)
{
    col = quoteIdentifier(name());
    const Token typeTok = peek();
    if (typeTok.kind != Tok::Ident)
        fail(QStringLiteral("expected a column type in %1").arg(stmt));
    next();
    int size = 0;
    bool hasSize = false;
    if (acceptOp("(")) {
        if (peek().kind != Tok::Number)
            fail(QStringLiteral("expected a size"));
        size = next().text.toInt(&hasSize);
        if (!hasSize || size <= 0)
            fail(QStringLiteral("expected a size"));
        // The scale is checked for being a number and then dropped; the size too has no effect
        // outside the text types.
        if (acceptOp(",")) { // NUMERIC(p, s)
            if (peek().kind != Tok::Number)
                fail(QStringLiteral("expected a scale"));
            next();
        }
        expectOp(")");
    }
    const QString type = declaredType(typeTok.text, size, hasSize, counter);
    if (type.isEmpty())
        syntaxError(src_, typeTok.pos, QStringLiteral("unknown column type '%1'").arg(typeTok.text));
    QString s = col + u' ' + type;
    // The attributes may come in any order and number. The loop ends at the first token it does
    // not know, normally a comma or the closing bracket.
    for (;;) {
        if (peekKw("not") && peekKw("null", 1)) {
            next();
            next();
            s += QStringLiteral(" NOT NULL");
        } else if (acceptKw("null")) {
        } else if (acceptKw("with")) { // WITH COMPRESSION: Jet's storage detail
            if (!acceptKw("compression") && !acceptKw("comp"))
                fail(QStringLiteral("expected COMPRESSION"));
        } else if (acceptKw("default")) {
            NodeP v = negExpr();
            const QString t = valueText(v);
            // SQLite takes a literal after DEFAULT as it is but wants brackets around any other
            // expression. DEFAULT 0 stays bare, DEFAULT Now() becomes DEFAULT (jet_now()), and -5,
            // which is a Neg node, becomes (-5).
            s += QStringLiteral(" DEFAULT ") + ((v->k == K::Num || v->k == K::Str || v->k == K::Null) ? t : u'(' + t + u')');
        } else if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("references")) {
            QString c;
            if (acceptKw("constraint"))
                c = QStringLiteral(" CONSTRAINT ") + quoteIdentifier(name());
            if (acceptKw("primary")) {
                expectKw("key");
                // For an autonumber the key is part of the type text already; writing it a second
                // time would make SQLite reject the table.
                if (!counter)
                    s += c + QStringLiteral(" PRIMARY KEY");
            } else if (acceptKw("unique")) {
                s += c + QStringLiteral(" UNIQUE");
            } else if (acceptKw("references")) {
                QString r = c + QStringLiteral(" REFERENCES ") + quoteIdentifier(name());
                if (acceptOp("(")) {
                    r += QStringLiteral(" (") + quoteIdentifier(name()) + u')';
                    expectOp(")");
                }
                s += r;
            } else {
                fail(QStringLiteral("expected PRIMARY KEY, UNIQUE or REFERENCES"));
            }
        } else {
            return s;
        }
    }
}

// Handles CREATE TABLE and CREATE INDEX. The elements of a table are told apart by their first
// word: a constraint keyword starts a table constraint, anything else a column, so a column with
// such a name needs brackets.
QString Parser::createStatement()
{
    expectKw("create");
    if (acceptKw("table")) {
        const QString table = quoteIdentifier(name());
        expectOp("(");
        QStringList defs;
        QString counterColumn;
        do {
            if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign")) {
                QString c;
                if (acceptKw("constraint"))
                    c = QStringLiteral("CONSTRAINT ") + quoteIdentifier(name()) + u' ';
                // Reads a bracketed column list for any of the constraints. Sort directions are
                // accepted and dropped.
                auto columns = [this] {
                    expectOp("(");
                    QStringList cols;
                    do {
                        cols << quoteIdentifier(name());
                        if (!acceptKw("asc"))
                            acceptKw("desc");
                    } while (acceptOp(","));
                    expectOp(")");
                    return cols;
                };
                if (acceptKw("primary")) {
                    expectKw("key");
                    const QStringList cols = columns();
                    if (!counterColumn.isEmpty()) {
                        // The autonumber column is the key already.
                        if (cols.size() != 1 || cols[0].compare(counterColumn, Qt::CaseInsensitive) != 0)
                            fail(QStringLiteral("a table with an autonumber column keys on that column only"));
                        // Skips the whole constraint, its name included. The comparison above
                        // works because both names have been quoted by the same function; the loop
                        // condition still consumes the following comma.
                        continue;
                    }
                    defs << c + QStringLiteral("PRIMARY KEY (") + cols.join(QStringLiteral(", ")) + u')';
                } else if (acceptKw("unique")) {
                    defs << c + QStringLiteral("UNIQUE (") + columns().join(QStringLiteral(", ")) + u')';
                } else if (acceptKw("foreign")) {
                    expectKw("key");
                    QString f = c + QStringLiteral("FOREIGN KEY (") + columns().join(QStringLiteral(", ")) + u')';
                    expectKw("references");
                    f += QStringLiteral(" REFERENCES ") + quoteIdentifier(name());
                    if (peekOp("("))
                        f += QStringLiteral(" (") + columns().join(QStringLiteral(", ")) + u')';
                    defs << f;
                } else {
                    fail(QStringLiteral("expected PRIMARY KEY, UNIQUE or FOREIGN KEY"));
                }
                continue;
            }
            bool counter = false;
            QString column;
            const QString def = columnDefinition(counter, column, QStringLiteral("CREATE TABLE"));
            if (counter) {
                if (!counterColumn.isEmpty())
                    fail(QStringLiteral("a table has one autonumber column at most"));
                // Remembered in its quoted form, to compare with a later PRIMARY KEY clause and to
                // refuse a second autonumber.
                counterColumn = column;
            }
            defs << def;
        } while (acceptOp(","));
        expectOp(")");
        return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')';
    }
    bool unique = acceptKw("unique");
    if (!acceptKw("index"))
        fail(QStringLiteral("expected TABLE or INDEX"));
    const QString index = quoteIdentifier(name());
    expectKw("on");
    const QString table = quoteIdentifier(name());
    expectOp("(");
    QStringList cols;
    do {
        QString c = quoteIdentifier(name());
        if (acceptKw("desc"))
            c += QStringLiteral(" DESC");
        else
            acceptKw("asc");
        cols << c;
    } while (acceptOp(","));
    expectOp(")");
    // WITH PRIMARY turns the index into a unique one. The options about Null are read and leave
    // the output as it is.
    if (acceptKw("with")) {
        do {
            if (acceptKw("primary"))
                unique = true;
            else if (acceptKw("disallow") || acceptKw("ignore"))
                expectKw("null");
            else
                fail(QStringLiteral("expected PRIMARY, DISALLOW NULL or IGNORE NULL"));
        } while (!atEnd() && !peekOp(";"));
    }
    return QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") + index +
           QStringLiteral(" ON ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
}

// Limited to adding and dropping columns. Constraints are refused because SQLite's ALTER TABLE has
// no form for them that matches, and each refusal happens before any text is produced.
QString Parser::alterStatement()
{
    expectKw("alter");
    expectKw("table");
    const QString table = quoteIdentifier(name());
    if (acceptKw("add")) {
        if (peekKw("constraint") || peekKw("primary") || peekKw("unique") || peekKw("foreign"))
            fail(QStringLiteral("adding a constraint to a table is not supported; create an index"));
        acceptKw("column");
        bool counter = false;
        QString column;
        const QString def = columnDefinition(counter, column, QStringLiteral("ALTER TABLE"));
        if (counter)
            fail(QStringLiteral("an autonumber column cannot be added to a table"));
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + def;
    }
    if (acceptKw("drop")) {
        if (peekKw("constraint"))
            fail(QStringLiteral("dropping a constraint is not supported; drop the index"));
        acceptKw("column");
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") + quoteIdentifier(name());
    }
    fail(QStringLiteral("expected ADD or DROP (changing a column is not supported)"));
}

QString Parser::dropStatement()
{
    expectKw("drop");
    if (acceptKw("table"))
        return QStringLiteral("DROP TABLE ") + quoteIdentifier(name());
    if (acceptKw("index")) {
        const QString index = quoteIdentifier(name());
        // The table is read and dropped: in SQLite an index is found by its own name, and DROP
        // INDEX takes no table.
        if (acceptKw("on"))
            name();
        return QStringLiteral("DROP INDEX ") + index;
    }
    fail(QStringLiteral("expected TABLE or INDEX"));
}

// Parses TRANSFORM value SELECT ... GROUP BY ... PIVOT column. The column list depends on the
// data, so the result has no finished SQL, only the query for the pivot values and the plan from
// which crosstabSql() builds the rest.
Translated Parser::transformStatement()
{
    // Must come before the first expression, because the clauses of the SELECT become text while
    // they are parsed and could not be renumbered afterwards.
    printer.numberedParams = true;
    expectKw("transform");
    auto plan = std::make_shared<detail::CrosstabPlan>();
    plan->value = expr();
    if (acceptKw("as"))
        name(); // Jet names the pivot columns by their values; the alias names nothing
    plan->parts = selectCore(false);
    if (plan->parts.groupItems.isEmpty())
        fail(QStringLiteral("a crosstab needs GROUP BY"));
    plan->orderBy = orderByClause();
    if (plan->orderBy.isEmpty())
        plan->orderBy = QStringLiteral(" ORDER BY ") + plan->parts.groupBy; // Jet sorts by the row headings
    expectKw("pivot");
    plan->pivot = expr();
    if (peekKw("in"))
        fail(QStringLiteral("a fixed list of pivot values is not supported"));
    // Copied after parsing, so the plan carries the numbered form of parameters into the second
    // step.
    plan->printer = printer;

    Translated t;
    // Uses the FROM and WHERE of the crosstab itself, so only values that occur in the selected
    // rows get a column. For PIVOT Yr over Sales this gives SELECT DISTINCT Yr FROM Sales ORDER BY
    // 1.
    QString values = QStringLiteral("SELECT DISTINCT ") + valueText(plan->pivot);
    if (!plan->parts.from.isEmpty())
        values += QStringLiteral(" FROM ") + plan->parts.from;
    if (!plan->parts.where.isEmpty())
        values += QStringLiteral(" WHERE ") + plan->parts.where;
    t.pivotValuesSql = values + QStringLiteral(" ORDER BY 1");
    t.crosstab = plan;
    return t;
}

// Chooses the method by the first word without consuming it; each method expects its own verb
// again. Only a plain SELECT may name a target table through INTO.
Translated Parser::statement()
{
    Translated t;
    const Token &first = peek();
    if (isKw(first, "select")) {
        t.sql = selectStatement(true, &t.selectIntoTable);
    } else if (isKw(first, "insert")) {
        t.sql = insertStatement();
    } else if (isKw(first, "update")) {
        t.sql = updateStatement();
    } else if (isKw(first, "delete")) {
        t.sql = deleteStatement();
    } else if (isKw(first, "create")) {
        t.sql = createStatement();
    } else if (isKw(first, "alter")) {
        t.sql = alterStatement();
    } else if (isKw(first, "drop")) {
        t.sql = dropStatement();
    } else if (isKw(first, "transform")) {
        t = transformStatement();
    } else {
        vb::raise(kErrStatement,
                  QStringLiteral("Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE': '%1'.")
                      .arg(src_.simplified().left(60)));
    }
    // Checked for all statements in one place, so the methods above need not care about what
    // follows them.
    finish();
    // Has to come after the parsing, since the list fills up as tables are read, and after the
    // crosstab branch, which replaces the whole result.
    t.attachments = attachments;
    return t;
}

// A pivot value as an SQL literal and as the name Jet gives its column.
void pivotLiteral(const QVariant &v, QString &literal, QString &column)
{
    // Null gets a literal of its own, which works because the crosstab compares with IS and not
    // with =. Its column is called <>.
    if (v.isNull() || !v.isValid()) {
        literal = QStringLiteral("NULL");
        column = QStringLiteral("<>");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Bool:
        literal = QString::number(v.toLongLong());
        column = literal;
        return;
    case QMetaType::Double: case QMetaType::Float:
        // Seventeen significant digits bring back exactly the same double, so the comparison finds
        // its rows. The column heading is for reading and uses fifteen digits in the locale's
        // form.
        literal = QString::number(v.toDouble(), 'g', 17);
        column = vb::locale::numberToString(v.toDouble(), 15);
        return;
    default:
        column = v.toString();
        literal = sqlString(column);
    }
}

} // namespace

// Leaves a name bare if it is made of ASCII letters, digits and underscores, does not start with a
// digit and is no SQLite keyword. Anything else goes in double quotes: Qty stays Qty, Order
// becomes "Order", and Unit Price becomes "Unit Price".
QString quoteIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(name).hasMatch()) {
        const QByteArray utf8 = name.toUtf8();
        // Asks the linked SQLite library, so the answer fits the keywords that library really
        // reserves.
        if (!sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())))
            return name;
    }
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// Reads the text between two '#' signs as a date, a time or both. Returns false for anything that
// is no real date or time and leaves iso untouched in that case.
bool parseDateLiteral(const QString &text, QString &iso)
{
    // Date and time are both optional in the pattern, so blank text matches too and is sorted out
    // by the next test. Groups 1 to 3 are the date parts, 4 to 6 the time, 7 the AM or PM.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,4}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch() || text.trimmed().isEmpty())
        return false;
    // Day zero of VB and Jet dates; a literal with only a time is placed on it.
    int y = 1899, mo = 12, d = 30;
    if (!m.captured(1).isEmpty()) {
        const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
        // A first part of four digits means year, month, day in this order, without trying any
        // other reading. A last part longer than two digits is then refused.
        if (a.size() == 4) { // yyyy-mm-dd
            if (c.size() > 2)
                return false;
            y = a.toInt();
            mo = b.toInt();
            d = c.toInt();
        } else {
            if (c.size() == 3 || a.size() > 2)
                return false;
            y = c.toInt();
            // One or two digits are completed by the window: 29 gives 2029 and 30 gives 1930. Four
            // digits are taken as they stand.
            if (c.size() <= 2)
                y += y < 30 ? 2000 : 1900; // VB's two-digit year window
            // Month first when that makes a date, else day first.
            if (QDate::isValid(y, a.toInt(), b.toInt())) {
                // For 3/4/2021 this gives March 4. For 25/12/2020 there is no month 25, so the
                // other branch reads December 25.
                mo = a.toInt();
                d = b.toInt();
            } else {
                d = a.toInt();
                mo = b.toInt();
            }
        }
        // Catches what neither reading could save, such as 31/2/2021 or a month 13 in the
        // year-first form.
        if (!QDate::isValid(y, mo, d))
            return false;
    }
    int hh = 0, mi = 0, ss = 0;
    if (!m.captured(4).isEmpty()) {
        hh = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        ss = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        const QString ampm = m.captured(7).toUpper();
        if (!ampm.isEmpty()) {
            // With AM or PM the hour has to lie between 1 and 12, so 13:30 PM is refused. Then 12
            // AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            if (hh < 1 || hh > 12)
                return false;
            if (ampm == u"AM" && hh == 12)
                hh = 0;
            else if (ampm == u"PM" && hh != 12)
                hh += 12;
        }
        if (hh > 23 || mi > 59 || ss > 59)
            return false;
    } else if (m.captured(1).isEmpty()) {
        return false;
    }
    iso = vb::Date::fromYMDHMS(y, mo, d, hh, mi, ss).toIsoString();
    return true;
}

// Entry point for whole statements. Text without a single token gets its own message; everything
// else is left to the parser, whose errors pass through to the caller.
Translated translate(const QString &jetSql)
{
    Parser p(jetSql);
    if (p.atEnd())
        vb::raise(kErrStatement, QStringLiteral("Invalid SQL statement: the text is empty."));
    return p.statement();
}

// Entry point for a bare condition, as used in a filter. It is printed as a condition, so a = 1
// does not turn into -(a = 1), and unlike a statement it may not end in a semicolon.
QString translateCriteria(const QString &criteria)
{
    Parser p(criteria);
    if (p.atEnd())
        syntaxError(criteria, 0, QStringLiteral("empty criteria"));
    NodeP e = p.expr();
    if (!p.atEnd())
        p.fail(QStringLiteral("characters found after the end of the criteria"));
    return p.condText(e);
}

// Second step of a crosstab. For TRANSFORM Sum(Qty) SELECT Item FROM Sales GROUP BY Item PIVOT Yr,
// the value 2020 adds the column sum(CASE WHEN Yr IS 2020 THEN Qty END) AS "2020". Columns follow
// the order of pivotValues; with an empty list only the row headings remain.
QString crosstabSql(const Translated &t, const QVariantList &pivotValues)
{
    // Lets callers pass any translated statement without asking first whether it is a crosstab.
    if (!t.crosstab)
        return t.sql;
    const detail::CrosstabPlan &plan = *t.crosstab;
    // A copy, because the pivot condition changes with each value while the plan is shared and
    // constant.
    Printer pr = plan.printer;
    // Printed before any condition is set, and once, as it is the same for all columns. Level 6
    // puts brackets around everything looser than a sum, to stand to the left of IS.
    const QString pivot = pr.wrap(pr.print(*plan.pivot, Ctx::Value), 6);
    QStringList items = plan.parts.items;
    for (const QVariant &v : pivotValues) {
        QString literal, column;
        pivotLiteral(v, literal, column);
        // IS treats two Nulls as equal, so rows without a pivot value are counted in their own
        // column; with = they would match nothing.
        pr.pivotCondition = pivot + QStringLiteral(" IS ") + literal;
        items << pr.text(*plan.value, Ctx::Value) + QStringLiteral(" AS ") + quoteIdentifier(column);
    }
    SelectParts parts = plan.parts;
    parts.items = items;
    // The limit comes last, behind the sort order, just as in an ordinary SELECT, and so counts
    // rows of the finished crosstab.
    QString s = Parser::assemble(parts) + plan.orderBy;
    if (parts.top >= 0)
        s += QStringLiteral(" LIMIT %1").arg(parts.top);
    return s;
}

} // namespace dao::jet

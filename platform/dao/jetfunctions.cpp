// Functions and operators of the translator: Jet's functions with their result types (Currency
// ones through the exact functions of sqlmoney.cpp), aggregates, arithmetic and IIf/Nz.
#include "platform/dao/jetcompile.h"
#include <QHash>

namespace dao::jet::ast {

namespace {

// The functions of Jet's expression service that the translator knows.
const QHash<QString, FuncInfo> &functionTable()
{
    // Keys are lower case. Each entry holds the SQL name, the fewest and most arguments, the kind,
    // the result type and a letter for the arguments: function() prints 'n' ones as numbers, 't'
    // ones as texts and 'v' ones as they come, and treats 's' by name. kArgType stands for the
    // type of the first argument. aggregate() does not read the letter, so its special cases are
    // in its own code.
    static const QHash<QString, FuncInfo> table = {
        // aggregates
        {QStringLiteral("sum"), {"sum", 1, 1, Fn::Aggregate, tUnknown, 's'}},
        {QStringLiteral("avg"), {"avg", 1, 1, Fn::Aggregate, tDouble, 's'}},
        {QStringLiteral("count"), {"count", 1, 1, Fn::Aggregate, tUnknown, 'v'}},
        {QStringLiteral("min"), {"min", 1, 1, Fn::Aggregate, kArgType, 'v'}},
        {QStringLiteral("max"), {"max", 1, 1, Fn::Aggregate, kArgType, 'v'}},
        {QStringLiteral("first"), {"jet_first", 1, 1, Fn::Aggregate, kArgType, 'v'}},
        {QStringLiteral("last"), {"jet_last", 1, 1, Fn::Aggregate, kArgType, 'v'}},
        // conditionals
        {QStringLiteral("iif"), {"", 3, 3, Fn::IIf, tUnknown, 's'}},
        {QStringLiteral("nz"), {"ifnull", 1, 2, Fn::Nz, tUnknown, 's'}},
        {QStringLiteral("isnull"), {"", 1, 1, Fn::IsNull, tBoolean, 's'}},
        // dates
        {QStringLiteral("year"), {"year", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("month"), {"month", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("day"), {"day", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("hour"), {"hour", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("minute"), {"minute", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("second"), {"second", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("weekday"), {"weekday", 1, 1, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("datevalue"), {"datevalue", 1, 1, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("timevalue"), {"timevalue", 1, 1, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("dateserial"), {"dateserial", 3, 3, Fn::Plain, tDate, 'n'}},
        {QStringLiteral("cdate"), {"cdate", 1, 1, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("date"), {"jet_date", 0, 0, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("now"), {"jet_now", 0, 0, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("time"), {"jet_time", 0, 0, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("dateadd"), {"dateadd", 3, 3, Fn::Plain, tDate, 'v'}},
        {QStringLiteral("datediff"), {"datediff", 3, 4, Fn::Plain, tUnknown, 'v'}},
        {QStringLiteral("datepart"), {"datepart", 2, 4, Fn::Plain, tUnknown, 'v'}},
        // conversions and numbers
        {QStringLiteral("val"), {"val", 1, 1, Fn::Plain, tDouble, 't'}},
        {QStringLiteral("int"), {"int", 1, 1, Fn::Plain, kArgType, 's'}},
        {QStringLiteral("fix"), {"fix", 1, 1, Fn::Plain, kArgType, 's'}},
        {QStringLiteral("ccur"), {"ccur", 1, 1, Fn::Plain, tCurrency, 's'}},
        {QStringLiteral("cdbl"), {"cdbl", 1, 1, Fn::Plain, tDouble, 'n'}},
        {QStringLiteral("csng"), {"cdbl", 1, 1, Fn::Plain, tDouble, 'n'}},
        {QStringLiteral("clng"), {"clng", 1, 1, Fn::Plain, tUnknown, 'n'}},
        {QStringLiteral("cint"), {"cint", 1, 1, Fn::Plain, tUnknown, 'n'}},
        {QStringLiteral("cbool"), {"cbool", 1, 1, Fn::Plain, tBoolean, 'n'}},
        {QStringLiteral("cstr"), {"cstr", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("abs"), {"abs", 1, 1, Fn::Plain, kArgType, 's'}},
        {QStringLiteral("round"), {"round", 1, 2, Fn::Plain, kArgType, 's'}},
        {QStringLiteral("sgn"), {"sgn", 1, 1, Fn::Plain, tUnknown, 'n'}},
        {QStringLiteral("str"), {"str", 1, 1, Fn::Plain, tText, 'n'}},
        {QStringLiteral("format"), {"jet_format", 1, 2, Fn::Plain, tText, 's'}},
        // text
        {QStringLiteral("left"), {"jet_left", 2, 2, Fn::Plain, tText, 't'}},
        {QStringLiteral("right"), {"jet_right", 2, 2, Fn::Plain, tText, 't'}},
        {QStringLiteral("mid"), {"mid", 2, 3, Fn::Plain, tText, 't'}},
        {QStringLiteral("len"), {"len", 1, 1, Fn::Plain, tUnknown, 't'}},
        {QStringLiteral("ucase"), {"ucase", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("lcase"), {"lcase", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("trim"), {"trim", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("ltrim"), {"ltrim", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("rtrim"), {"rtrim", 1, 1, Fn::Plain, tText, 't'}},
        {QStringLiteral("instr"), {"jet_instr", 2, 3, Fn::Plain, tUnknown, 't'}},
        {QStringLiteral("space"), {"space", 1, 1, Fn::Plain, tText, 'n'}},
    };
    return table;
}

// The type of + - * over numbers that are not Currency: Double when either is, else as SQLite
// gives it (whole numbers as Long).
int numericResult(const Expr &l, const Expr &r)
{
    // A Double on one side is enough: Long * Double is typed Double, while Long * Long stays
    // tUnknown.
    if (isFloatType(l.type) || isFloatType(r.type))
        return tDouble;
    return tUnknown;
}

} // namespace

const FuncInfo *findFunction(const QString &key)
{
    const auto &t = functionTable();
    const auto it = t.constFind(key);
    // The lookup is exact, so the key must already be in lower case. The pointer leads into the
    // static table, which does not change once built, and so stays valid for the rest of the run.
    return it == t.cend() ? nullptr : &*it;
}

// Compiles the arguments first, then chooses the SQL by their types. n.text must be a key of the
// table, since the lookup is dereferenced without a test; a caller with an unchecked name has to
// ask findFunction() first.
Expr Compiler::function(const Node &n, const Scope &sc)
{
    const FuncInfo &f = *findFunction(n.text);
    std::vector<Expr> args;
    for (const NodeP &a : n.a)
        args.push_back(value(*a, sc));
    const QString key = n.text;
    // Only the first argument decides whether the Currency form is used; the others are digits to
    // round to, a format and the like.
    const bool currency = !args.empty() && args[0].type == tCurrency;
    if (f.args == 's') {
        if (key == u"ccur") {
            // A Currency needs no conversion, so the argument is handed back without a call around
            // it.
            if (currency)
                return args[0];
            return call(QStringLiteral("ccur"), {numberArg(args[0]).sql}, tCurrency);
        }
        if (key == u"int" || key == u"fix") {
            // In the SQL a Currency is a whole number of ten-thousandths: 12.75 is 127500. The
            // plain int would find nothing to cut off there, hence the separate functions that
            // know the scale.
            if (currency)
                return call(key == u"int" ? QStringLiteral("lid_cint") : QStringLiteral("lid_cfix"), {args[0].sql}, tCurrency);
            const Expr a = numberArg(args[0]);
            // A text argument may hold decimals, so its result is typed Double like that of a
            // floating one.
            return call(key, {a.sql}, isFloatType(a.type) || a.type == tText ? tDouble : tUnknown);
        }
        if (key == u"abs") {
            // The plain abs will do here, as dropping the sign does not touch the scale: -125000
            // becomes 125000, still 12.50 as Currency.
            if (currency)
                return call(QStringLiteral("abs"), {args[0].sql}, tCurrency);
            const Expr a = numberArg(args[0]);
            return call(key, {a.sql}, isFloatType(a.type) ? tDouble : tUnknown);
        }
        if (key == u"round") {
            QStringList rest;
            for (size_t i = 1; i < args.size(); ++i)
                rest << numberArg(args[i]).sql;
            // Round(price, 1) becomes lid_cround with price and 1 and remains Currency; the number
            // of decimals is passed on only when the query gives it.
            if (currency)
                return call(QStringLiteral("lid_cround"), QStringList{args[0].sql} + rest, tCurrency);
            const Expr a = numberArg(args[0]);
            return call(key, QStringList{a.sql} + rest, isWholeType(a.type) || a.type == tUnknown ? tUnknown : tDouble);
        }
        if (key == u"format") {
            QStringList rest;
            for (size_t i = 1; i < args.size(); ++i)
                rest << args[i].sql;
            // The third argument is sent for Currency alone. It is found by its position, so NULL
            // fills the second place when the query gives no format.
            if (currency)
                return call(QStringLiteral("jet_format"), QStringList{args[0].sql, rest.value(0, QStringLiteral("NULL")), QStringLiteral("5")},
                            tText);
            return call(QStringLiteral("jet_format"), QStringList{args[0].sql} + rest, tText);
        }
    }
    QStringList printed;
    for (size_t i = 0; i < args.size(); ++i) {
        // The first argument of InStr with three is the start; the others are texts.
        const bool number = f.args == 'n' || (key == u"instr" && args.size() == 3 && i == 0) ||
                            ((key == u"left" || key == u"right" || key == u"mid") && i > 0) || (key == u"dateadd" && i == 1);
        // In Mid(name, 2, 3) the name is printed as text and 2 and 3 as numbers. DateAdd has the
        // letter 'v', so its interval and date pass unchanged and only the count in the middle is
        // made a number.
        printed << (number ? numberArg(args[i]) : (f.args == 't' ? textArg(args[i]) : args[i])).sql;
    }
    const int type = f.result == kArgType ? (args.empty() ? tUnknown : args[0].type) : f.result;
    return call(QString::fromLatin1(f.sqlName), printed, type);
}

// Builds the call of an aggregate and settles its type, which for Sum and Avg depends on the
// argument and not on the table alone. While a pivot is compiled, the argument is also limited to
// the rows of the current pivot column.
Expr Compiler::aggregate(const Node &n, const Scope &sc)
{
    const FuncInfo &f = *findFunction(n.text);
    Expr a;
    if (n.a[0]->k == K::Star) {
        // A pivot puts the argument inside a CASE, where * is not valid SQL; the constant 1 is
        // never Null and so counts the same rows.
        a = plain(pivoting ? QStringLiteral("1") : QStringLiteral("*"), tUnknown);
    } else {
        a = value(*n.a[0], sc);
    }
    QString name = QString::fromLatin1(f.sqlName);
    int type = f.result == kArgType ? a.type : f.result;
    if (n.text == u"sum" || n.text == u"avg") {
        // Currency keeps its type through both, although the table gives Avg as Double; the lid_
        // functions work on the scaled whole numbers.
        if (a.type == tCurrency) {
            name = n.text == u"sum" ? QStringLiteral("lid_csum") : QStringLiteral("lid_cavg");
            type = tCurrency;
        } else {
            // Dates are added up as their serial numbers, and the result is typed as a number, no
            // longer as a date.
            if (a.type == tDate)
                a = numberArg(a);
            type = n.text == u"avg" || isFloatType(a.type) ? tDouble : tUnknown;
        }
    }
    // Min(Null) would take over tNull, the type that goes with a constant NULL; the result of a
    // call is passed on as tUnknown instead.
    if (type == tNull)
        type = tUnknown;
    QString arg = a.sql;
    // Without an ELSE, rows of other pivot columns give NULL, which SQL's sum, avg, count, min and
    // max skip. Count(*) thus becomes a count of CASE WHEN marker THEN 1 END.
    if (pivoting)
        arg = QStringLiteral("CASE WHEN %1 THEN %2 END").arg(pivotMarker(), arg);
    return call(name, {arg}, type);
}

// The order of the tests decides the meaning of + and -: a Null constant first, then dates, joined
// texts, Currency and last plain numbers. A date with a Currency is therefore a date moved by
// days, not a sum of money.
Expr Compiler::arithmetic(const Node &n, const Scope &sc)
{
    Expr l = value(*n.a[0], sc), r = value(*n.a[1], sc);
    const QString &op = n.text;
    if (op == u"+" || op == u"-") {
        // A constant Null makes the whole result Null, so the type of the other side no longer
        // matters.
        if (l.lit == Expr::NullLit || r.lit == Expr::NullLit)
            return plain(QStringLiteral("NULL"), tNull);
        // A date and a number of days give a date; two dates their distance in days.
        if (l.type == tDate && r.type == tDate && !l.param && !r.param)
            return op == u"-" ? call(QStringLiteral("lid_dminus"), {l.sql, r.sql}, tDouble)
                              : call(QStringLiteral("lid_dplus"), {l.sql, numberArg(r).sql}, tDate);
        // Takes the pairs the test above left: one date, or two of which one is a parameter. The
        // date goes to `d` and the other side counts as days, so 3 + date and date + 3 give the
        // same call. For - the date must stand on the left; 3 - date goes on to the plain numbers.
        if (l.type == tDate || (op == u"+" && r.type == tDate)) {
            Expr d = l.type == tDate ? l : r, x = l.type == tDate ? r : l;
            x = numberArg(x.param ? convert(x, tDouble, Mode::Assign) : x);
            // Subtraction is the adding of negative days: date - 7 becomes lid_dplus with -7. The
            // operand is wrapped so that the minus covers all of it, as in -(a + b).
            const QString days = op == u"-" ? QStringLiteral("-") + wrap(x, 10) : x.sql;
            return call(QStringLiteral("lid_dplus"), {d.sql, days}, tDate);
        }
        // Text + text joins them, as in Jet.
        if (op == u"+" && isTextType(l.type) && isTextType(r.type))
            return plain(wrap(l, 9) + QStringLiteral(" || ") + wrap(r, 10), tText, 9);
        // Both sides must have the same scale before they are added: 1.50 is 15000 as Currency,
        // and an unconverted 2 would add two ten-thousandths instead of two units.
        if (l.type == tCurrency || r.type == tCurrency) {
            l = convert(l, tCurrency, Mode::Assign);
            r = convert(r, tCurrency, Mode::Assign);
            return call(op == u"+" ? QStringLiteral("lid_cadd") : QStringLiteral("lid_csub"), {l.sql, r.sql}, tCurrency);
        }
        // A parameter brings no dependable type of its own. One alone is compared as Double; of
        // two, the left is left at tUnknown and the right becomes Double.
        if (l.param)
            l = convert(l, r.param ? tUnknown : tDouble, Mode::Compare);
        if (r.param)
            r = convert(r, tDouble, Mode::Compare);
        // The right side asks for a level one higher than the left, so a - (b - c) keeps its
        // brackets while a - b - c needs none.
        return plain(wrap(l, 7) + u' ' + op + u' ' + wrap(r, 8), numericResult(l, r), 7);
    }
    if (op == u"*") {
        if (l.type == tCurrency || r.type == tCurrency) {
            // The product does not depend on the order, so the Currency is always moved to `c` and
            // the cases below look at `x` alone.
            Expr c = l.type == tCurrency ? l : r, x = l.type == tCurrency ? r : l;
            if (x.type == tCurrency)
                return call(QStringLiteral("lid_cmul"), {c.sql, x.sql}, tCurrency);
            if (x.lit == Expr::NullLit)
                return plain(QStringLiteral("NULL"), tNull);
            if (x.lit == Expr::NumLit) {
                // A literal of at most four decimals is a Currency already; a longer one is
                // multiplied exactly as written.
                const QString scaled = shiftDecimal(x.litText, 4);
                // 1.25 becomes 12500 and goes to lid_cmul as a Currency. 0.12345 becomes 1234.5,
                // keeps its point and goes to lid_cmulx as written: 1000 times it is 123.45, but
                // would be 123.40 with the factor cut to 0.1234. Eighteen characters are sure to
                // fit a 64-bit integer.
                if (!scaled.contains(u'.') && scaled.size() <= 18)
                    return call(QStringLiteral("lid_cmul"), {c.sql, scaled}, tCurrency);
                return call(QStringLiteral("lid_cmulx"), {c.sql, x.sql}, tCurrency);
            }
            if (x.param)
                x = convert(x, tDouble, Mode::Assign);
            // The factor remains a plain number and is not brought to four decimals first, which
            // could change the product; only the result is Currency.
            return call(QStringLiteral("lid_cmulx"), {c.sql, numberArg(x).sql}, tCurrency);
        }
        l = numberArg(l.param ? convert(l, r.param ? tUnknown : tDouble, Mode::Compare) : l);
        r = numberArg(r.param ? convert(r, tDouble, Mode::Compare) : r);
        return plain(wrap(l, 8) + QStringLiteral(" * ") + wrap(r, 9), numericResult(l, r), 8);
    }
    // / gives a Double; \ and Mod whole numbers; ^ a Double.
    const QString fn = op == u"/" ? QStringLiteral("jet_div")
                                  : (op == u"\\" ? QStringLiteral("jet_idiv") : (op == u"mod" ? QStringLiteral("jet_mod") : QStringLiteral("jet_pow")));
    // These operators do not keep Currency: price / 2 is typed Double. Any operator not named
    // above ends up at jet_pow, and "mod" is matched in lower case only.
    return call(fn, {numberArg(l).sql, numberArg(r).sql}, op == u"/" || op == u"^" ? tDouble : tUnknown);
}

// Compiles Nz and, for any other kind of node, IIf with its condition and two branches. The values
// that may come out are first brought to one type, because a column of the result can carry only
// one.
Expr Compiler::choice(const Node &n, const Scope &sc)
{
    if (n.k == K::Nz) {
        Expr a = value(*n.a[0], sc);
        // The type stays that of the argument even though the substitute is a text; only Nz(Null)
        // is typed as text.
        if (n.a.size() == 1) {
            // In a query, Nz without a second argument gives a zero-length string for Null.
            return call(QStringLiteral("ifnull"), {a.sql, QStringLiteral("''")}, a.type == tNull ? tText : a.type);
        }
        Expr b = value(*n.a[1], sc);
        // merge() finds the common type and both sides are converted to it. When that is Currency,
        // Nz(price, 2) must supply 20000, as a bare 2 would be read as 0.0002.
        const int t = merge(a, b);
        a = convert(a, t, Mode::Assign);
        b = convert(b, t, Mode::Assign);
        return call(QStringLiteral("ifnull"), {a.sql, b.sql}, t);
    }
    const QString c = condition(*n.a[0], sc);
    Expr a = value(*n.a[1], sc), b = value(*n.a[2], sc);
    const int t = merge(a, b);
    a = convert(a, t, Mode::Assign);
    b = convert(b, t, Mode::Assign);
    // A condition that comes out as NULL is not true in SQL, so it selects the ELSE branch, and
    // only the selected branch is evaluated.
    return plain(QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(c, a.sql, b.sql), t);
}

} // namespace dao::jet::ast

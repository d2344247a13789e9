// Expressions of the translator, printed with their types: Currency as stored (ten-thousandths)
// through the exact functions of sqlmoney.cpp, dates as ISO text, and every value that meets a
// type converted to it as Jet converts it.
//
// Precedence levels of SQLite's operators, tighter binds higher: OR 1, AND 2, NOT 3,
// = <> LIKE BETWEEN IN IS 4, < <= > >= 5, + - 7, * 8, || 9, unary minus 10, primary 11.
#include "platform/dao/jetcompile.h"
#include "platform/dao/sqlfunctions.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/variant.h"
#include <QHash>
#include <cmath>

namespace dao::jet::ast {

namespace {

QString sqlString(const QString &v)
{
    QString s = v;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// The code a '?' takes from the type of its place (see bindValue in storage.cpp).
QString paramCode(int type, Mode mode)
{
    switch (type) {
    case tCurrency: return QStringLiteral("c");
    case tDate: return QStringLiteral("d");
    case tBoolean: return QStringLiteral("b");
    case tByte: return mode == Mode::Assign ? QStringLiteral("y") : QStringLiteral("n");
    case tInteger: return mode == Mode::Assign ? QStringLiteral("i") : QStringLiteral("n");
    case tLong: return mode == Mode::Assign ? QStringLiteral("l") : QStringLiteral("n");
    case tSingle:
    case tDouble: return mode == Mode::Assign ? QStringLiteral("f") : QStringLiteral("n");
    case tText:
    case tMemo: return QStringLiteral("t");
    default: return {};
    }
}

Expr literal(const QString &sql, int type)
{
    Expr e = Compiler::plain(sql, type);
    if (sql.startsWith(u'-'))
        e.level = 10;
    return e;
}

bool isWholeLiteral(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// Literals converted when the statement is translated, as Jet converts them when it runs it.
vb::Currency currencyOfLiteral(const Expr &e)
{
    try {
        switch (e.lit) {
        case Expr::NumLit: {
            vb::Currency c;
            if (!vb::Currency::parse(e.litText, c))
                vb::raise(vb::err::Overflow);
            return c;
        }
        case Expr::TextLit: return vb::Variant(e.litText).toCurrency();
        case Expr::BoolLit: return vb::Currency::fromUnits(e.litText.toInt());
        default: {
            vb::Date d;
            vb::Date::fromIsoString(e.litText, d);
            return vb::Currency::fromDouble(d.serial());
        }
        }
    } catch (const vb::VbError &err) {
        if (err.Number() == vb::err::TypeMismatch)
            typeMismatch();
        throw;
    }
}

double numberOfLiteral(const Expr &e)
{
    if (e.lit == Expr::TextLit) {
        double d;
        if (!vb::locale::parseNumber(e.litText, d))
            typeMismatch();
        return d;
    }
    if (e.lit == Expr::DateLit) {
        vb::Date d;
        vb::Date::fromIsoString(e.litText, d);
        return d.serial();
    }
    return e.litText.toDouble();
}

QString numberText(double d)
{
    if (d == std::nearbyint(d) && std::fabs(d) < 9e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 17);
}

QString dateOfLiteral(const Expr &e)
{
    vb::Date d;
    if (e.lit == Expr::TextLit) {
        if (!vb::Date::fromIsoString(e.litText, d) && !vb::locale::parseDate(e.litText, d))
            typeMismatch();
    } else {
        d = vb::Date::fromSerial(numberOfLiteral(e));
    }
    if (!d.isInRange())
        typeMismatch();
    return d.toIsoString();
}

// A whole number for a Byte, Integer or Long column: rounded half to even, in its range.
QString wholeOfLiteral(const Expr &e, int type)
{
    const double d = std::nearbyint(e.lit == Expr::BoolLit ? e.litText.toDouble() : numberOfLiteral(e));
    const double lo = type == tByte ? 0 : (type == tInteger ? -32768 : -2147483648.0);
    const double hi = type == tByte ? 255 : (type == tInteger ? 32767 : 2147483647.0);
    if (!(d >= lo && d <= hi))
        vb::raise(3349, QStringLiteral("Numeric field overflow."));
    return QString::number(static_cast<qint64>(d));
}

} // namespace

Expr call(const QString &name, const QStringList &args, int type)
{
    return Compiler::plain(name + u'(' + args.join(QStringLiteral(", ")) + u')', type);
}

// A numeric literal's decimal text moved `by` places to the left of the point, exactly
// ("0.00005" by 4 is "0.5", "12.5" by 4 is "125000").
QString collation() { return QStringLiteral(" COLLATE ") + QLatin1String(dao::sqlfn::kTextCollation); }

QString shiftDecimal(const QString &lit, int by)
{
    QString m = lit;
    const bool negative = m.startsWith(u'-');
    if (negative)
        m.remove(0, 1);
    int exp = 0;
    const int e = static_cast<int>(m.indexOf(u'e', 0, Qt::CaseInsensitive));
    if (e >= 0) {
        exp = m.mid(e + 1).toInt();
        m = m.left(e);
    }
    exp += by;
    const int dot = static_cast<int>(m.indexOf(u'.'));
    const int intLen = dot < 0 ? static_cast<int>(m.size()) : dot;
    QString digits = m;
    digits.remove(u'.');
    const int point = intLen + exp;
    QString out;
    if (point <= 0)
        out = QStringLiteral("0.") + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        out = digits + QString(point - static_cast<int>(digits.size()), u'0');
    else
        out = digits.left(point) + u'.' + digits.mid(point);
    while (out.size() > 1 && out[0] == u'0' && out[1] != u'.')
        out.remove(0, 1);
    return negative ? u'-' + out : out;
}

// An argument of a function that takes any number: a Currency in units, a date as its day count.
Expr numberArg(Expr e)
{
    if (e.type == tCurrency)
        return call(QStringLiteral("lid_cvalue"), {e.sql}, tDouble);
    if (e.type == tDate)
        return call(QStringLiteral("lid_serial"), {e.sql}, tDouble);
    return e;
}

// An argument of a function that takes text: a Currency as CStr writes it.
Expr textArg(Expr e)
{
    if (e.type == tCurrency)
        return call(QStringLiteral("lid_ctext"), {e.sql}, tText);
    return e;
}

Expr Compiler::plain(QString sql, int type, int level)
{
    Expr e;
    e.sql = std::move(sql);
    e.type = type;
    e.level = level;
    return e;
}

int Compiler::merge(int a, int b)
{
    if (a == tNull)
        return b;
    if (b == tNull || a == b)
        return a;
    if (isTextType(a) && isTextType(b))
        return tMemo;
    if ((a == tCurrency && isNumberType(b)) || (b == tCurrency && isNumberType(a)))
        return tCurrency;
    if (isWholeType(a) && isWholeType(b))
        return tUnknown;
    if (isNumberType(a) && isNumberType(b))
        return tDouble;
    return tUnknown;
}

int Compiler::merge(const Expr &a, const Expr &b)
{
    // A parameter, or a literal that reads as the other's type, takes that type.
    auto takes = [](const Expr &x, int t) {
        vb::Date d;
        return x.param || x.lit == Expr::NullLit || (t == tCurrency && (x.lit == Expr::NumLit || x.lit == Expr::BoolLit)) ||
               (t == tDate && x.lit == Expr::TextLit &&
                (vb::Date::fromIsoString(x.litText, d) || vb::locale::parseDate(x.litText, d)));
    };
    if (a.param && b.param)
        return tUnknown;
    if (takes(b, a.type) && a.type != tUnknown && !a.param)
        return a.type;
    if (takes(a, b.type) && b.type != tUnknown && !b.param)
        return b.type;
    return merge(a.type, b.type);
}

Expr Compiler::value(const Node &n, const Scope &sc)
{
    Expr e = compile(n, sc);
    if (e.condition) {
        // Jet's comparisons and logical operators give -1 for True where a value is wanted.
        e.sql = QStringLiteral("-(") + e.sql + u')';
        e.level = 10;
        e.condition = false;
        e.type = tUnknown;
    }
    return e;
}

QString Compiler::condition(const Node &n, const Scope &sc) { return compile(n, sc).sql; }

Expr Compiler::convert(Expr e, int type, Mode mode)
{
    if (e.lit == Expr::NullLit || type == tNull)
        return e;
    if (e.param) {
        const QString code = paramCode(type, mode);
        e.sql = QStringLiteral(":p%1").arg(e.param) + code;
        e.param = 0;
        e.type = code.isEmpty() ? tUnknown : type;
        return e;
    }
    if (type == tUnknown) {
        if (mode == Mode::Assign && e.type == tCurrency)
            return call(QStringLiteral("lid_cvalue"), {e.sql}, tDouble);
        return e;
    }
    if (e.type == type || (isTextType(e.type) && isTextType(type)))
        return e;
    // A value of an unknown type (a column of a table the translator cannot see) is compared
    // as SQLite compares it.
    if (mode == Mode::Compare && e.type == tUnknown && e.lit == Expr::NoLit)
        return e;
    const bool lit = e.lit != Expr::NoLit;
    switch (type) {
    case tCurrency: {
        if (lit) {
            if (mode == Mode::Compare && e.lit == Expr::NumLit)
                return literal(shiftDecimal(e.litText, 4), tCurrency);
            try {
                return literal(QString::number(currencyOfLiteral(e).raw()), tCurrency);
            } catch (const vb::VbError &err) {
                if (err.Number() == vb::err::Overflow)
                    vb::raise(3349, QStringLiteral("Numeric field overflow."));
                throw;
            }
        }
        if (isWholeType(e.type) || (mode == Mode::Compare && isFloatType(e.type)))
            return plain(wrap(e, 8) + QStringLiteral(" * 10000"), tCurrency, 8);
        if (e.type == tDate)
            return call(QStringLiteral("lid_ccur"), {QStringLiteral("lid_serial(") + e.sql + u')'}, tCurrency);
        return call(QStringLiteral("lid_ccur"), {e.sql}, tCurrency);
    }
    case tDate:
        if (lit)
            return literal(sqlString(dateOfLiteral(e)), tDate);
        if (e.type == tCurrency)
            return call(QStringLiteral("lid_date"), {QStringLiteral("lid_cvalue(") + e.sql + u')'}, tDate);
        return call(QStringLiteral("lid_date"), {e.sql}, tDate);
    case tBoolean:
        if (mode == Mode::Compare) {
            if (e.lit == Expr::TextLit) {
                try {
                    return literal(vb::Variant(e.litText).toBool() ? QStringLiteral("-1") : QStringLiteral("0"), tBoolean);
                } catch (const vb::VbError &) {
                    typeMismatch();
                }
            }
            return e; // Jet compares a Boolean with a number as numbers: True = 1 is False
        }
        if (e.lit == Expr::NumLit || e.lit == Expr::BoolLit)
            return literal(e.litText.toDouble() != 0 ? QStringLiteral("-1") : QStringLiteral("0"), tBoolean);
        if (e.lit == Expr::TextLit) {
            try {
                return literal(vb::Variant(e.litText).toBool() ? QStringLiteral("-1") : QStringLiteral("0"), tBoolean);
            } catch (const vb::VbError &) {
                typeMismatch();
            }
        }
        return call(QStringLiteral("lid_bool"), {e.sql}, tBoolean);
    case tByte:
    case tInteger:
    case tLong:
        if (mode == Mode::Compare) {
            if (e.lit == Expr::TextLit || e.lit == Expr::DateLit)
                return literal(numberText(numberOfLiteral(e)), tDouble);
            if (e.type == tCurrency)
                return call(QStringLiteral("lid_cvalue"), {e.sql}, tDouble);
            if (e.type == tDate)
                return call(QStringLiteral("lid_serial"), {e.sql}, tDouble);
            return e;
        }
        if (lit)
            return literal(wholeOfLiteral(e, type), type);
        if (e.type != tBoolean && isWholeType(e.type) && e.type <= type)
            return e;
        if (e.type == tBoolean && type != tByte)
            return e;
        return call(QStringLiteral("lid_whole"), {numberArg(e).sql, QString::number(type)}, type);
    case tSingle:
    case tDouble:
        if (e.lit == Expr::TextLit || e.lit == Expr::DateLit)
            return literal(numberText(numberOfLiteral(e)), type);
        if (lit || isWholeType(e.type) || isFloatType(e.type))
            return e;
        if (e.type == tCurrency || e.type == tDate)
            return numberArg(e);
        return mode == Mode::Assign ? call(QStringLiteral("lid_dbl"), {e.sql}, type) : e;
    case tText:
    case tMemo:
        if (e.type == tCurrency)
            return call(QStringLiteral("lid_ctext"), {e.sql}, type);
        if (mode == Mode::Compare)
            return e;
        if (e.lit == Expr::NumLit && !isWholeLiteral(e.litText))
            return literal(sqlString(vb::Variant(e.litText.toDouble()).toString()), type);
        if (isFloatType(e.type))
            return call(QStringLiteral("cstr"), {e.sql}, type);
        return e;
    default:
        return e;
    }
}

Expr Compiler::compile(const Node &n, const Scope &sc)
{
    Expr e;
    switch (n.k) {
    case K::Num: {
        e.sql = n.text;
        e.lit = Expr::NumLit;
        e.litText = n.text;
        bool ok = false;
        const qint64 v = isWholeLiteral(n.text) ? n.text.toLongLong(&ok) : 0;
        e.type = ok && v <= 2147483647LL ? tLong : tDouble;
        return e;
    }
    case K::Str:
        e.sql = sqlString(n.text);
        e.lit = Expr::TextLit;
        e.litText = n.text;
        e.type = tText;
        return e;
    case K::Date:
        e.sql = sqlString(n.text);
        e.lit = Expr::DateLit;
        e.litText = n.text;
        e.type = tDate;
        return e;
    case K::Bool:
        e.sql = n.text;
        e.level = n.text.startsWith(u'-') ? 10 : 11;
        e.lit = Expr::BoolLit;
        e.litText = n.text;
        e.type = tBoolean;
        return e;
    case K::Null:
        e.sql = QStringLiteral("NULL");
        e.lit = Expr::NullLit;
        e.type = tNull;
        return e;
    case K::Param:
        e.sql = QStringLiteral(":p%1").arg(n.param);
        e.param = n.param;
        return e;
    case K::Column:
        return column(n, sc);
    case K::Star: {
        QStringList q;
        for (const QString &p : n.parts)
            q << quoteIdentifier(p);
        e.sql = q.isEmpty() ? QStringLiteral("*") : q.join(u'.') + QStringLiteral(".*");
        return e;
    }
    case K::Func:
        return n.aggregate ? aggregate(n, sc) : function(n, sc);
    case K::Neg: {
        Expr a = value(*n.a[0], sc);
        if (a.lit == Expr::NumLit) {
            // A negative number stays a literal, converted exactly like a positive one.
            a.litText = a.litText.startsWith(u'-') ? a.litText.mid(1) : u'-' + a.litText;
            a.sql = a.litText;
            a.level = a.litText.startsWith(u'-') ? 10 : 11;
            return a;
        }
        if (a.param)
            a = convert(a, tDouble, Mode::Compare);
        if (a.type == tDate)
            a = numberArg(a);
        QString o = wrap(a, 10);
        if (o.startsWith(u'-'))
            o = u'(' + o + u')';
        return plain(u'-' + o, a.type == tBoolean ? tUnknown : (a.type == tNull ? tNull : a.type), 10);
    }
    case K::Not:
        e = plain(QStringLiteral("NOT ") + wrap(compile(*n.a[0], sc), 3), tBoolean, 3);
        e.condition = true;
        return e;
    case K::And:
    case K::Or: {
        const int level = n.k == K::And ? 2 : 1;
        e = plain(wrap(compile(*n.a[0], sc), level) + (n.k == K::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
                      wrap(compile(*n.a[1], sc), level + 1),
                  tBoolean, level);
        e.condition = true;
        return e;
    }
    case K::Cmp:
        return comparison(n, sc);
    case K::Bin:
        return arithmetic(n, sc);
    case K::Concat: {
        QStringList parts;
        for (const NodeP &x : n.a) {
            Expr a = value(*x, sc);
            if (a.param)
                a = convert(a, tText, Mode::Assign);
            parts << textArg(a).sql;
        }
        return call(QStringLiteral("jet_concat"), parts, tText);
    }
    case K::Like: {
        Expr l = textArg(value(*n.a[0], sc));
        Expr r = value(*n.a[1], sc);
        if (l.param)
            l = convert(l, tText, Mode::Compare);
        if (r.param)
            r = convert(r, tText, Mode::Compare);
        e = plain(wrap(l, 6) + (n.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + wrap(textArg(r), 6),
                  tBoolean, 4);
        e.condition = true;
        return e;
    }
    case K::Between: {
        Expr l = value(*n.a[0], sc), lo = value(*n.a[1], sc), hi = value(*n.a[2], sc);
        Expr l2 = l;
        balance(l, lo);
        balance(l2, hi);
        collate(l, lo);
        collate(l, hi);
        e = plain(wrap(l, 6) + (n.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) + wrap(lo, 6) +
                      QStringLiteral(" AND ") + wrap(hi, 6),
                  tBoolean, 4);
        e.condition = true;
        return e;
    }
    case K::InList: {
        Expr l = value(*n.a[0], sc);
        QStringList items;
        bool text = false;
        for (size_t i = 1; i < n.a.size(); ++i) {
            Expr left = l, item = value(*n.a[i], sc);
            balance(left, item);
            Expr probe = item;
            collate(l, probe);
            text = text || probe.sql != item.sql;
            items << item.sql;
        }
        if (l.param)
            l = convert(l, tUnknown, Mode::Compare);
        // IN compares by the collation of its left side.
        const QString left = text ? wrap(l, 11) + collation() : wrap(l, 6);
        e = plain(left + (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + items.join(QStringLiteral(", ")) + u')',
                  tBoolean, 4);
        e.condition = true;
        return e;
    }
    case K::InSelect: {
        const Query q = select(*n.sub, &sc);
        Expr l = value(*n.a[0], sc);
        if (q.known && !q.columns.empty()) {
            // The left side meets the subquery's column in its type; a Currency and another
            // number meet as amounts.
            const int st = q.columns[0].type;
            if (l.param || (st == tCurrency && isNumberType(l.type)) || (st == tDate && !l.column))
                l = convert(l, st, Mode::Compare);
            else if (l.type == tCurrency && isNumberType(st))
                l = numberArg(l);
        }
        e = plain(wrap(l, 6) + (n.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + q.sql + u')', tBoolean, 4);
        e.condition = true;
        return e;
    }
    case K::IsNull:
        e = plain(wrap(value(*n.a[0], sc), 6) + (n.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
                  tBoolean, 4);
        e.condition = true;
        return e;
    case K::Exists:
        e = plain(QStringLiteral("EXISTS (") + select(*n.sub, &sc).sql + u')', tBoolean);
        e.condition = true;
        return e;
    case K::Subquery: {
        const Query q = select(*n.sub, &sc);
        return plain(u'(' + q.sql + u')', q.known && !q.columns.empty() ? q.columns[0].type : tUnknown);
    }
    case K::IIf:
    case K::Nz:
        return choice(n, sc);
    }
    return e;
}

Expr Compiler::column(const Node &n, const Scope &sc)
{
    QStringList q;
    for (const QString &p : n.parts)
        q << quoteIdentifier(p);
    Expr e = plain(q.join(u'.'), tUnknown);
    e.column = true;
    const QString &last = n.parts.last();
    for (const Scope *s = &sc; s; s = s->outer) {
        int hits = 0;
        bool unknown = false;
        const ColumnType *found = nullptr;
        for (const ScopeTable &t : s->tables) {
            if (n.parts.size() == 2 && t.alias.compare(n.parts[0], Qt::CaseInsensitive) != 0 &&
                t.name.compare(n.parts[0], Qt::CaseInsensitive) != 0)
                continue;
            if (!t.shape) {
                unknown = true;
                continue;
            }
            for (const ColumnType &c : *t.shape) {
                if (c.name.compare(last, Qt::CaseInsensitive) == 0) {
                    ++hits;
                    found = &c;
                    break;
                }
            }
        }
        if (hits == 1) {
            e.type = found->type;
            e.size = found->size;
            return e;
        }
        if (hits > 1 || unknown || n.parts.size() > 2)
            return e; // SQLite reports the ambiguity, or the table is out of sight
        if (n.parts.size() == 1 && s->resultColumns) {
            // ORDER BY a name of the result that no table has: an alias of an expression.
            for (const ColumnType &c : *s->resultColumns) {
                if (!c.name.isEmpty() && c.name.compare(last, Qt::CaseInsensitive) == 0) {
                    e.type = c.type;
                    e.size = c.size;
                    e.column = false;
                    return e;
                }
            }
        }
    }
    return e;
}

void Compiler::balance(Expr &l, Expr &r)
{
    if (l.lit == Expr::NullLit || r.lit == Expr::NullLit)
        return;
    if (l.param && r.param) {
        l = convert(l, tUnknown, Mode::Compare);
        r = convert(r, tUnknown, Mode::Compare);
        return;
    }
    if (l.param) {
        l = convert(l, r.type, Mode::Compare);
        return;
    }
    if (r.param) {
        r = convert(r, l.type, Mode::Compare);
        return;
    }
    if (l.type == tDate && r.type != tDate)
        r = convert(r, tDate, Mode::Compare);
    else if (r.type == tDate && l.type != tDate)
        l = convert(l, tDate, Mode::Compare);
    else if (l.type == tCurrency && r.type != tCurrency)
        r = convert(r, tCurrency, Mode::Compare);
    else if (r.type == tCurrency && l.type != tCurrency)
        l = convert(l, tCurrency, Mode::Compare);
    else if (isNumberType(l.type) && r.lit == Expr::TextLit)
        r = convert(r, l.type, Mode::Compare);
    else if (isNumberType(r.type) && l.lit == Expr::TextLit)
        l = convert(l, r.type, Mode::Compare);
}

// Jet compares text case-blind everywhere; a text column brings its collation, other text
// (function results, literals, parameters) needs it spelt out.
void Compiler::collate(const Expr &l, Expr &r)
{
    if (!mayBeText(l) || !mayBeText(r) || l.column || r.column)
        return;
    r.sql = wrap(r, 11) + collation();
    r.level = 11;
}

Expr Compiler::comparison(const Node &n, const Scope &sc)
{
    Expr l = value(*n.a[0], sc), r = value(*n.a[1], sc);
    balance(l, r);
    collate(l, r);
    const int level = (n.text == u"=" || n.text == u"<>") ? 4 : 5;
    Expr e = plain(wrap(l, level) + u' ' + n.text + u' ' + wrap(r, level + 1), tBoolean, level);
    e.condition = true;
    return e;
}

} // namespace dao::jet::ast

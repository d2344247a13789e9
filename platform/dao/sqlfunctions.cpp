#include "platform/dao/sqlfunctions.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"
#include "platform/vb/locale.h"
#include "platform/vb/variant.h"
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace dao::sqlfn {

namespace {

// VB's "type mismatch" inside a query is Jet's "data type mismatch in criteria expression".
constexpr int kJetTypeMismatch = 3464;
constexpr int kInvalidPattern = 93;

// ---------------------------------------------------------------------------------------------
// NOCASE: the order of VB's text compare (vb::CompareText), so that the database sorts and
// compares text as the programs' own "Option Compare Text" code does.

// Primary classes of ASCII characters in that order: other characters by code, then digits,
// then letters in Polish alphabetical order (which for ASCII letters is a..z), case-blind.
const std::uint32_t *asciiPrimary()
{
    static const auto table = [] {
        static std::uint32_t t[128];
        for (std::uint32_t c = 0; c < 128; ++c) {
            if (c >= '0' && c <= '9')
                t[c] = 1000 + (c - '0');
            else if (c >= 'a' && c <= 'z')
                t[c] = 2000 + (c - 'a');
            else if (c >= 'A' && c <= 'Z')
                t[c] = 2000 + (c - 'A');
            else
                t[c] = c;
        }
        return t;
    }();
    return table;
}

int compareUtf8(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    const std::uint32_t *ascii = asciiPrimary();
    int i = 0;
    // Fast path over plain ASCII, where both sides advance one byte per character. Equal
    // primaries of ASCII characters leave nothing for the tie-break, so the rest alone decides.
    while (i < na && i < nb && a[i] < 0x80 && b[i] < 0x80) {
        if (a[i] != b[i]) {
            const std::uint32_t wa = ascii[a[i]], wb = ascii[b[i]];
            if (wa != wb)
                return wa < wb ? -1 : 1;
        }
        ++i;
    }
    if (i == na || i == nb)
        return na < nb ? -1 : (na > nb ? 1 : 0);
    return vb::CompareText(QString::fromUtf8(reinterpret_cast<const char *>(a + i), na - i),
                           QString::fromUtf8(reinterpret_cast<const char *>(b + i), nb - i));
}

int nocaseCollation(void *, int na, const void *a, int nb, const void *b)
{
    return compareUtf8(static_cast<const unsigned char *>(a), na, static_cast<const unsigned char *>(b), nb);
}

// ---------------------------------------------------------------------------------------------
// Jet LIKE patterns

inline char16_t fold(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

// Ranges such as [a-z] follow the text order: ą, ć, ł ... lie between a and z.
int textOrder(QChar a, QChar b) { return vb::CompareText(QStringView(&a, 1), QStringView(&b, 1)); }

struct PatternItem {
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set } kind;
    char16_t ch = 0;                                   // Literal, folded
    bool negated = false;                              // Set
    std::vector<std::pair<QChar, QChar>> ranges;      // Set: ranges in the text order
    std::vector<char16_t> chars;                       // Set: single characters, folded
};

using Pattern = std::vector<PatternItem>;

Pattern compilePattern(const QString &p)
{
    Pattern out;
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        PatternItem item{PatternItem::Literal};
        if (c == u'*') {
            if (!out.empty() && out.back().kind == PatternItem::AnyRun)
                continue;
            item.kind = PatternItem::AnyRun;
        } else if (c == u'?') {
            item.kind = PatternItem::AnyOne;
        } else if (c == u'#') {
            item.kind = PatternItem::Digit;
        } else if (c == u'[') {
            const int close = static_cast<int>(p.indexOf(u']', i + 1));
            if (close < 0)
                vb::raise(kInvalidPattern, QStringLiteral("Invalid pattern string"));
            QString body = p.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty())
                continue; // "[]" stands for nothing
            item.kind = PatternItem::Set;
            if (body.size() > 1 && body[0] == u'!') {
                item.negated = true;
                body.remove(0, 1);
            }
            for (int k = 0; k < body.size(); ++k) {
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    const QChar lo = body[k], hi = body[k + 2];
                    if (textOrder(lo, hi) > 0)
                        vb::raise(kInvalidPattern, QStringLiteral("Invalid pattern string"));
                    item.ranges.emplace_back(lo, hi);
                    k += 2;
                } else {
                    item.chars.push_back(fold(body[k].unicode()));
                }
            }
        } else {
            item.ch = fold(c);
        }
        out.push_back(std::move(item));
    }
    return out;
}

bool itemMatches(const PatternItem &it, char16_t c)
{
    switch (it.kind) {
    case PatternItem::Literal:
        return it.ch == fold(c);
    case PatternItem::AnyOne:
        return true;
    case PatternItem::Digit:
        return c >= u'0' && c <= u'9';
    case PatternItem::Set: {
        bool in = false;
        const char16_t f = fold(c);
        for (char16_t x : it.chars)
            if (x == f)
                in = true;
        for (const auto &r : it.ranges)
            if (!in && textOrder(r.first, QChar(c)) <= 0 && textOrder(QChar(c), r.second) <= 0)
                in = true;
        return in != it.negated;
    }
    case PatternItem::AnyRun:
        break;
    }
    return false;
}

bool matchPattern(const Pattern &p, const QString &s)
{
    const size_t m = p.size();
    const qsizetype n = s.size();
    size_t pi = 0;
    qsizetype si = 0;
    size_t starP = SIZE_MAX;
    qsizetype starS = 0;
    while (si < n) {
        if (pi < m && p[pi].kind == PatternItem::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < m && itemMatches(p[pi], s[si].unicode())) {
            ++pi;
            ++si;
        } else if (starP != SIZE_MAX) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < m && p[pi].kind == PatternItem::AnyRun)
        ++pi;
    return pi == m;
}

// ---------------------------------------------------------------------------------------------
// Values

[[noreturn]] void mismatch() { vb::raise(kJetTypeMismatch, QStringLiteral("Data type mismatch in criteria expression.")); }

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString textOf(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

vb::Variant variantOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return vb::Null;
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return vb::Variant(static_cast<int>(i));
        return vb::Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
        return vb::Variant(sqlite3_value_double(v));
    default:
        return vb::Variant(textOf(v));
    }
}

// A number from a value as VB converts it (text in the Polish or plain form).
double numberOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default: {
        double d;
        if (!vb::locale::parseNumber(textOf(v), d))
            mismatch();
        return d;
    }
    }
}

// A date from a value: ISO text as stored, typed text (dd-mm-yyyy, ...), or a VB date number.
vb::Date dateOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return vb::Date::fromSerial(sqlite3_value_double(v));
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default: {
        const QString t = textOf(v);
        vb::Date d;
        if (vb::Date::fromIsoString(t, d) || vb::locale::parseDate(t, d))
            return d;
        mismatch();
    }
    }
}

// CStr of a value; Null is the caller's business.
QString stringOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return vb::locale::numberToString(sqlite3_value_double(v), 15);
    case SQLITE_NULL:
        vb::raise(vb::err::InvalidUseOfNull);
    default:
        return textOf(v);
    }
}

sqlite3_int64 wholeOf(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    const double d = std::nearbyint(numberOf(v));
    if (!(d > -9.2e18 && d < 9.2e18))
        vb::raise(vb::err::Overflow);
    return static_cast<sqlite3_int64>(d);
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double d)
{
    if (!std::isfinite(d))
        vb::raise(vb::err::Overflow);
    sqlite3_result_double(ctx, d);
}

void resultDate(sqlite3_context *ctx, const vb::Date &d) { resultText(ctx, d.toIsoString()); }

void resultError(sqlite3_context *ctx, int number, const QString &text)
{
    const QByteArray m = QStringLiteral("[jet %1] %2").arg(number).arg(text).toUtf8();
    sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
}

using Body = void (*)(sqlite3_context *, int, sqlite3_value **);

template <Body F>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const vb::VbError &e) {
        const int number = e.Number() == vb::err::TypeMismatch ? kJetTypeMismatch : e.Number();
        resultError(ctx, number, number == kJetTypeMismatch ? QStringLiteral("Data type mismatch in criteria expression.")
                                                             : e.Description());
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---------------------------------------------------------------------------------------------
// Scalar functions

void fnLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern) {
        pattern = new Pattern(compilePattern(stringOf(argv[0])));
        sqlite3_set_auxdata(ctx, 0, pattern, [](void *p) { delete static_cast<Pattern *>(p); });
        pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) { // SQLite may drop the cache at once; then compile per row
            const Pattern local = compilePattern(stringOf(argv[0]));
            sqlite3_result_int(ctx, matchPattern(local, stringOf(argv[1])) ? 1 : 0);
            return;
        }
    }
    sqlite3_result_int(ctx, matchPattern(*pattern, stringOf(argv[1])) ? 1 : 0);
}

template <int (vb::Date::*Part)() const>
void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, (dateOf(argv[0]).*Part)());
}

void fnDateValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultDate(ctx, dateOf(argv[0]).dateOnly());
}

void fnTimeValue(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const vb::Date d = dateOf(argv[0]);
    resultDate(ctx, vb::Date::fromYMDHMS(1899, 12, 30, d.hour(), d.minute(), d.second()));
}

void fnCDate(sqlite3_context *ctx, int, sqlite3_value **argv) { resultDate(ctx, dateOf(argv[0])); }

int intOf(sqlite3_value *v)
{
    const sqlite3_int64 i = wholeOf(v);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        vb::raise(vb::err::Overflow);
    return static_cast<int>(i);
}

void fnDateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultDate(ctx, vb::DateSerial(intOf(argv[0]), intOf(argv[1]), intOf(argv[2])));
}

// The clock of the VB layer, which tests set.
void fnToday(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Today()); }
void fnNow(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Now()); }
void fnTime(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Time()); }

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        vb::raise(vb::err::InvalidUseOfNull);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return sqlite3_result_value(ctx, argv[0]);
    default:
        resultNumber(ctx, vb::Val(textOf(argv[0])));
    }
}

template <double (*Op)(double)>
void fnIntFix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, Op(numberOf(argv[0])));
}

void fnCCur(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultNumber(ctx, variantOf(argv[0]).toCurrency().toDouble());
}
void fnCDbl(sqlite3_context *ctx, int, sqlite3_value **argv) { resultNumber(ctx, variantOf(argv[0]).toDouble()); }
void fnCLng(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int64(ctx, variantOf(argv[0]).toLong()); }
void fnCInt(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int64(ctx, variantOf(argv[0]).toInt()); }
void fnCBool(sqlite3_context *ctx, int, sqlite3_value **argv) { sqlite3_result_int(ctx, variantOf(argv[0]).toBool() ? -1 : 0); }
void fnCStr(sqlite3_context *ctx, int, sqlite3_value **argv) { resultText(ctx, stringOf(argv[0])); }

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int digits = argc > 1 ? intOf(argv[1]) : 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && digits >= 0)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, vb::Round(numberOf(argv[0]), digits));
}

void fnSgn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const double d = numberOf(argv[0]);
    sqlite3_result_int(ctx, d > 0 ? 1 : (d < 0 ? -1 : 0));
}

void fnStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const vb::Variant v = variantOf(argv[0]);
    resultText(ctx, vb::Str(v.holds<QString>() ? vb::Variant(numberOf(argv[0])) : v));
}

void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
    resultText(ctx, vb::Format(variantOf(argv[0]), pattern));
}

void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Left(stringOf(argv[0]), intOf(argv[1])));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Right(stringOf(argv[0]), intOf(argv[1])));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int length = argc > 2 ? intOf(argv[2]) : -1;
    if (length < 0 && argc > 2)
        vb::raise(vb::err::InvalidProcedureCall);
    resultText(ctx, vb::Mid(stringOf(argv[0]), intOf(argv[1]), length));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vb::Len(stringOf(argv[0])));
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::UCase(stringOf(argv[0])));
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::LCase(stringOf(argv[0])));
}

// InStr([start,] text, sought): 1-based, case-blind as Jet compares text; 0 when absent.
void fnInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    int start = 1;
    if (argc == 3) {
        start = intOf(argv[0]);
        ++argv;
    }
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vb::InStr(start, stringOf(argv[0]), stringOf(argv[1]), vb::CompareMethod::Text));
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::Space(intOf(argv[0])));
}

// Jet's '&': Null counts as "", numbers become text as CStr writes them; Null only when all are Null.
void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QString out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i]))
            continue;
        any = true;
        out += stringOf(argv[i]);
    }
    if (!any)
        return sqlite3_result_null(ctx);
    resultText(ctx, out);
}

void fnDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const double b = numberOf(argv[1]);
    if (b == 0)
        vb::raise(vb::err::DivisionByZero);
    resultNumber(ctx, numberOf(argv[0]) / b);
}

// '\' and Mod: both operands rounded half to even to whole numbers first, as VB does.
template <bool Modulo>
void fnIntDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 a = wholeOf(argv[0]), b = wholeOf(argv[1]);
    if (b == 0)
        vb::raise(vb::err::DivisionByZero);
    if (b == -1)
        return sqlite3_result_int64(ctx, Modulo ? 0 : (a == std::numeric_limits<sqlite3_int64>::min() ? a : -a));
    sqlite3_result_int64(ctx, Modulo ? a % b : a / b);
}

void fnPow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const double r = std::pow(numberOf(argv[0]), numberOf(argv[1]));
    if (std::isnan(r))
        vb::raise(vb::err::InvalidProcedureCall);
    resultNumber(ctx, r);
}

// ---------------------------------------------------------------------------------------------
// Aggregates

// Exact sums: integers add as integers; amounts with at most four decimals (Currency as it is
// stored) add as whole ten-thousandths; anything else joins a compensated (Neumaier) sum.
// SQLite aligns the state to 8 bytes only, so it holds no 128-bit members.
struct SumState {
    sqlite3_int64 ints;
    sqlite3_int64 scaled; // ten-thousandths
    double sum;
    double comp;
    sqlite3_int64 count;
    bool anyReal;
    bool intOverflow;
};

void neumaier(double &sum, double &comp, double x)
{
    const double t = sum + x;
    if (std::fabs(sum) >= std::fabs(x))
        comp += (sum - t) + x;
    else
        comp += (x - t) + sum;
    sum = t;
}

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    if (type == SQLITE_TEXT || type == SQLITE_BLOB)
        type = sqlite3_value_numeric_type(argv[0]);
    ++s->count;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        sqlite3_int64 t;
        if (__builtin_add_overflow(s->ints, v, &t)) {
            // beyond 64 bits: SQLite's sum fails on integers; with reals it goes on in floating point
            s->intOverflow = true;
            neumaier(s->sum, s->comp, static_cast<double>(v));
        } else {
            s->ints = t;
        }
        return;
    }
    if (type != SQLITE_FLOAT)
        return; // text that is no number counts as 0, as in SQLite
    s->anyReal = true;
    const double d = sqlite3_value_double(argv[0]);
    const double x = d * 10000.0;
    const double r = std::nearbyint(x);
    sqlite3_int64 t;
    if (std::fabs(x) < 4.5e15 && std::fabs(x - r) <= std::fabs(x) * 1e-15 &&
        !__builtin_add_overflow(s->scaled, static_cast<sqlite3_int64>(r), &t)) {
        s->scaled = t;
        return;
    }
    neumaier(s->sum, s->comp, d);
}

// The sum as a double: exact to the ten-thousandth where the inputs allow it.
double sumValue(const SumState &s)
{
    const __int128 exact = static_cast<__int128>(s.ints) * 10000 + s.scaled;
    const __int128 limit = static_cast<__int128>(1) << 53;
    double base;
    if (exact > -limit && exact < limit) {
        base = static_cast<double>(static_cast<sqlite3_int64>(exact)) / 10000.0;
    } else {
        const auto whole = static_cast<double>(exact / 10000);
        const auto part = static_cast<double>(static_cast<sqlite3_int64>(exact % 10000));
        base = whole + part / 10000.0;
    }
    if (s.sum == 0 && s.comp == 0)
        return base;
    double sum = 0, comp = 0;
    neumaier(sum, comp, base);
    neumaier(sum, comp, s.sum);
    neumaier(sum, comp, s.comp);
    return sum + comp;
}

void sumFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    if (!s->anyReal) {
        if (s->intOverflow)
            return sqlite3_result_error(ctx, "integer overflow", -1);
        return sqlite3_result_int64(ctx, s->ints);
    }
    sqlite3_result_double(ctx, sumValue(*s));
}

void totalFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, s && s->count ? sumValue(*s) : 0.0);
}

void avgFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<SumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->count == 0)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, sumValue(*s) / static_cast<double>(s->count));
}

// First and Last: the value of the first or the last row of the group, Null included.
struct PickState {
    sqlite3_value *value;
    bool seen;
};

template <bool Last>
void pickStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *s = static_cast<PickState *>(sqlite3_aggregate_context(ctx, sizeof(PickState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    if (s->seen && !Last)
        return;
    sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    s->seen = true;
}

void pickFinal(sqlite3_context *ctx)
{
    auto *s = static_cast<PickState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) {
        sqlite3_result_null(ctx);
    } else {
        sqlite3_result_value(ctx, s->value);
        sqlite3_value_free(s->value);
        s->value = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------

void add(sqlite3 *db, const char *name, int nArg, Body fn, bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

void addAggregate(sqlite3 *db, const char *name, Body step, void (*final)(sqlite3_context *))
{
    sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr, step,
                               final, nullptr);
}

} // namespace

void registerAll(sqlite3 *db)
{
    // The translator quotes names with double quotes; an unknown name must be an error, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));

    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, nocaseCollation, nullptr);

    add(db, "like", 2, guarded<fnLike>);

    add(db, "year", 1, guarded<fnDatePart<&vb::Date::year>>);
    add(db, "month", 1, guarded<fnDatePart<&vb::Date::month>>);
    add(db, "day", 1, guarded<fnDatePart<&vb::Date::day>>);
    add(db, "hour", 1, guarded<fnDatePart<&vb::Date::hour>>);
    add(db, "minute", 1, guarded<fnDatePart<&vb::Date::minute>>);
    add(db, "second", 1, guarded<fnDatePart<&vb::Date::second>>);
    add(db, "weekday", 1, guarded<fnDatePart<&vb::Date::weekday>>);
    add(db, "datevalue", 1, guarded<fnDateValue>);
    add(db, "timevalue", 1, guarded<fnTimeValue>);
    add(db, "cdate", 1, guarded<fnCDate>);
    add(db, "dateserial", 3, guarded<fnDateSerial>);
    add(db, "jet_date", 0, guarded<fnToday>, false);
    add(db, "jet_now", 0, guarded<fnNow>, false);
    add(db, "jet_time", 0, guarded<fnTime>, false);

    add(db, "val", 1, guarded<fnVal>);
    add(db, "int", 1, guarded<fnIntFix<static_cast<double (*)(double)>(std::floor)>>);
    add(db, "fix", 1, guarded<fnIntFix<static_cast<double (*)(double)>(std::trunc)>>);
    add(db, "ccur", 1, guarded<fnCCur>);
    add(db, "cdbl", 1, guarded<fnCDbl>);
    add(db, "clng", 1, guarded<fnCLng>);
    add(db, "cint", 1, guarded<fnCInt>);
    add(db, "cbool", 1, guarded<fnCBool>);
    add(db, "cstr", 1, guarded<fnCStr>);
    add(db, "round", 1, guarded<fnRound>);
    add(db, "round", 2, guarded<fnRound>);
    add(db, "sgn", 1, guarded<fnSgn>);
    add(db, "str", 1, guarded<fnStr>);
    add(db, "jet_format", 1, guarded<fnFormat>);
    add(db, "jet_format", 2, guarded<fnFormat>);

    add(db, "jet_left", 2, guarded<fnLeft>);
    add(db, "jet_right", 2, guarded<fnRight>);
    add(db, "mid", 2, guarded<fnMid>);
    add(db, "mid", 3, guarded<fnMid>);
    add(db, "len", 1, guarded<fnLen>);
    add(db, "ucase", 1, guarded<fnUCase>);
    add(db, "lcase", 1, guarded<fnLCase>);
    add(db, "jet_instr", 2, guarded<fnInStr>);
    add(db, "jet_instr", 3, guarded<fnInStr>);
    add(db, "space", 1, guarded<fnSpace>);

    add(db, "jet_concat", -1, guarded<fnConcat>);
    add(db, "jet_div", 2, guarded<fnDiv>);
    add(db, "jet_idiv", 2, guarded<fnIntDiv<false>>);
    add(db, "jet_mod", 2, guarded<fnIntDiv<true>>);
    add(db, "jet_pow", 2, guarded<fnPow>);

    addAggregate(db, "sum", sumStep, sumFinal);
    addAggregate(db, "total", sumStep, totalFinal);
    addAggregate(db, "avg", sumStep, avgFinal);
    addAggregate(db, "jet_first", pickStep<false>, pickFinal);
    addAggregate(db, "jet_last", pickStep<true>, pickFinal);
}

bool parseError(const QString &sqliteMessage, int &number, QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\[jet (\d+)\] (.*)$)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(sqliteMessage);
    if (!m.hasMatch())
        return false;
    number = m.captured(1).toInt();
    text = m.captured(2);
    return true;
}

bool likeMatch(const QString &pattern, const QString &value) { return matchPattern(compilePattern(pattern), value); }

} // namespace dao::sqlfn

#include "platform/dao/sqlfunctions.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "platform/vb/variant.h"
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace dao::sqlfn {

namespace {

// VB's "type mismatch" inside a query is Jet's "data type mismatch in criteria expression".
constexpr int kJetTypeMismatch = 3464;
constexpr int kInvalidPattern = 93;

// ---------------------------------------------------------------------------------------------
// Collation weights

// Primary weight ranges: punctuation and spaces by code point, then digits, then the letters
// of the Latin alphabet in Polish order, then all other letters by their lower-case code point.
constexpr std::uint32_t kDigitBase = 0x00200000;
constexpr std::uint32_t kLatinBase = 0x00300000;
constexpr std::uint32_t kOtherLetterBase = 0x00400000;

struct Weight {
    std::uint32_t primary;
    std::uint32_t secondary; // accents of letters outside the Polish alphabet (é after e)
};

const char16_t kPolishOrder[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

Weight computeWeight(char32_t cp)
{
    if (cp < 0x80) {
        if (cp >= '0' && cp <= '9')
            return {kDigitBase + (cp - '0'), 0};
        char32_t c = cp;
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c >= 'a' && c <= 'z') {
            for (int i = 0; kPolishOrder[i]; ++i)
                if (kPolishOrder[i] == c)
                    return {kLatinBase + static_cast<std::uint32_t>(i) * 4, 0};
        }
        return {cp, 0};
    }
    const char32_t lower = QChar::toLower(cp);
    if (QChar::isDigit(cp))
        return {kDigitBase + static_cast<std::uint32_t>(std::max(0, QChar::digitValue(cp))), 0};
    if (!QChar::isLetter(cp))
        return {cp, 0};
    for (int i = 0; kPolishOrder[i]; ++i)
        if (kPolishOrder[i] == lower)
            return {kLatinBase + static_cast<std::uint32_t>(i) * 4, 0};
    // Other accented Latin letters sort with their base letter; the accent decides only a tie.
    if (lower <= 0xFFFF) {
        const QString dec = QChar(static_cast<char16_t>(lower)).decomposition();
        if (!dec.isEmpty() && dec[0].unicode() < 0x80 && dec[0].isLetter()) {
            const Weight base = computeWeight(dec[0].toLower().unicode());
            return {base.primary, lower};
        }
    }
    return {kOtherLetterBase + lower, 0};
}

constexpr char32_t kTableSize = 0x2000;

const std::vector<Weight> &weightTable()
{
    static const std::vector<Weight> table = [] {
        std::vector<Weight> t(kTableSize);
        for (char32_t c = 0; c < kTableSize; ++c)
            t[c] = computeWeight(c);
        return t;
    }();
    return table;
}

inline Weight weightOf(char32_t cp)
{
    if (cp < kTableSize)
        return weightTable()[cp];
    if (cp >= 0xD800 && cp <= 0xDFFF) // bytes that were no UTF-8
        return {cp, 0};
    return computeWeight(cp);
}

// Decodes one code point; malformed bytes come back one by one as 0xDC80 + byte.
inline char32_t decodeUtf8(const unsigned char *s, int n, int &i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    }
    if (len == 0 || i + len > n) {
        ++i;
        return 0xDC00 + c;
    }
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            ++i;
            return 0xDC00 + c;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += len;
    return cp;
}

const std::uint32_t *asciiPrimary()
{
    static const auto table = [] {
        static std::uint32_t t[128];
        for (char32_t c = 0; c < 128; ++c)
            t[c] = computeWeight(c).primary;
        return t;
    }();
    return table;
}

int compareUtf8(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    const std::uint32_t *ascii = asciiPrimary();
    int i = 0;
    // Fast path over plain ASCII: both sides advance one byte per character.
    while (i < na && i < nb && a[i] < 0x80 && b[i] < 0x80) {
        if (a[i] != b[i]) {
            const std::uint32_t wa = ascii[a[i]], wb = ascii[b[i]];
            if (wa != wb)
                return wa < wb ? -1 : 1;
        }
        ++i;
    }
    int j = i;
    int tie = 0;
    while (i < na && j < nb) {
        const Weight wa = weightOf(decodeUtf8(a, na, i));
        const Weight wb = weightOf(decodeUtf8(b, nb, j));
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (tie == 0 && wa.secondary != wb.secondary)
            tie = wa.secondary < wb.secondary ? -1 : 1;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return tie;
}

int nocaseCollation(void *, int na, const void *a, int nb, const void *b)
{
    return compareUtf8(static_cast<const unsigned char *>(a), na, static_cast<const unsigned char *>(b), nb);
}

// ---------------------------------------------------------------------------------------------
// Jet LIKE patterns

inline char16_t fold(char16_t c) { return QChar(c).toCaseFolded().unicode(); }

struct PatternItem {
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set } kind;
    char16_t ch = 0;                                   // Literal, folded
    bool negated = false;                              // Set
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges; // Set: primary weight ranges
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
                    std::uint32_t lo = weightOf(body[k].unicode()).primary, hi = weightOf(body[k + 2].unicode()).primary;
                    if (lo > hi)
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
        if (!in && !it.ranges.empty()) {
            const std::uint32_t w = weightOf(c).primary;
            for (const auto &r : it.ranges)
                if (w >= r.first && w <= r.second)
                    in = true;
        }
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

// Rounds a double at `digits` decimals, half to even or half away from zero, on the shortest
// decimal text of the double: that text is the number the user wrote (2.675 is not 2.67499...).
double roundDecimal(double x, int digits, bool halfEven)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    const QString e = QString::number(std::fabs(x), 'e', QLocale::FloatingPointShortest);
    const int ePos = static_cast<int>(e.indexOf(u'e'));
    QString mant = e.left(ePos);
    const int exp10 = e.mid(ePos + 1).toInt();
    mant.remove(u'.');
    // value = 0.mant * 10^(exp10 + 1)
    const int keep = exp10 + 1 + digits;
    if (keep >= mant.size())
        return x;
    bool up = false;
    if (keep >= 0) {
        const QChar first = mant[keep];
        bool restNonZero = false;
        for (int k = keep + 1; k < mant.size(); ++k)
            restNonZero = restNonZero || mant[k] != u'0';
        if (first > u'5' || (first == u'5' && restNonZero))
            up = true;
        else if (first == u'5')
            up = !halfEven || (keep > 0 && (mant[keep - 1].digitValue() % 2) == 1);
    }
    QString kept = keep > 0 ? mant.left(keep) : QString();
    // kept digits as an integer, plus one when rounding up, times 10^-(digits)
    if (kept.isEmpty())
        kept = QStringLiteral("0");
    QString text = kept;
    if (up) {
        int k = static_cast<int>(text.size()) - 1;
        while (k >= 0 && text[k] == u'9') {
            text[k] = u'0';
            --k;
        }
        if (k < 0)
            text.prepend(u'1');
        else
            text[k] = QChar(text[k].unicode() + 1);
    }
    const double r = QLocale::c().toDouble(text + QStringLiteral("e") + QString::number(-digits));
    return x < 0 ? -r : r;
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

void fnDateSerial(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_int64 y = wholeOf(argv[0]);
    const sqlite3_int64 m = wholeOf(argv[1]), d = wholeOf(argv[2]);
    if (y >= 0 && y < 100)
        y += y < 30 ? 2000 : 1900;
    if (y < 100 || y > 9999 || std::llabs(m) > 120000 || std::llabs(d) > 4000000)
        vb::raise(vb::err::InvalidProcedureCall);
    // Months and days out of range roll over as in VB: month 13 is January of the next year,
    // day 0 the last day of the month before.
    const QDate date = QDate(static_cast<int>(y), 1, 1).addMonths(static_cast<int>(m - 1)).addDays(d - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        vb::raise(vb::err::InvalidProcedureCall);
    resultDate(ctx, vb::Date::fromQDate(date));
}

void fnToday(sqlite3_context *ctx, int, sqlite3_value **) { resultDate(ctx, vb::Date::fromQDate(QDate::currentDate())); }
void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultDate(ctx, vb::Date::fromQDateTime(QDateTime::currentDateTime()));
}
void fnTime(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QTime t = QTime::currentTime();
    resultDate(ctx, vb::Date::fromYMDHMS(1899, 12, 30, t.hour(), t.minute(), t.second()));
}

// VB's Val: the leading number of a text, blanks ignored, '.' as the decimal point.
double valOf(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;
    if (s.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive) || s.startsWith(QStringLiteral("&O"), Qt::CaseInsensitive)) {
        const int base = s[1].toUpper() == u'H' ? 16 : 8;
        int k = 2;
        while (k < s.size() && QStringLiteral("0123456789ABCDEFabcdef").left(base == 16 ? 22 : 8).contains(s[k]))
            ++k;
        bool ok = false;
        const qlonglong v = s.mid(2, k - 2).toLongLong(&ok, base);
        return ok ? static_cast<double>(v) : 0.0;
    }
    static const QRegularExpression num(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?)"));
    const QRegularExpressionMatch m = num.match(s);
    if (!m.hasMatch())
        return 0.0;
    QString t = m.captured(0);
    t.replace(u'D', u'E').replace(u'd', u'e');
    return QLocale::c().toDouble(t);
}

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        vb::raise(vb::err::InvalidUseOfNull);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: case SQLITE_FLOAT:
        return sqlite3_result_value(ctx, argv[0]);
    default:
        resultNumber(ctx, valOf(textOf(argv[0])));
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
    const sqlite3_int64 digits = argc > 1 ? wholeOf(argv[1]) : 0;
    if (digits < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, roundDecimal(numberOf(argv[0]), static_cast<int>(std::min<sqlite3_int64>(digits, 30)), true));
}

void fnSgn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const double d = numberOf(argv[0]);
    sqlite3_result_int(ctx, d > 0 ? 1 : (d < 0 ? -1 : 0));
}

// VB's Str: '.' as the decimal point, a leading blank for a number that is not negative.
void fnStr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        s = QString::number(sqlite3_value_int64(argv[0]));
    } else {
        const double d = numberOf(argv[0]);
        s = QLocale::c().toString(d, 'g', 15).replace(u'e', u'E');
        if (s.startsWith(QStringLiteral("0.")))
            s.remove(0, 1);
        else if (s.startsWith(QStringLiteral("-0.")))
            s.remove(1, 1);
    }
    if (!s.startsWith(u'-'))
        s.prepend(u' ');
    resultText(ctx, s);
}

// Format(value[, pattern]): the patterns the programs give to queries.
QString formatNumber(double d, const QString &pattern)
{
    const int dot = static_cast<int>(pattern.indexOf(u'.'));
    const QString intPat = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPat = dot < 0 ? QString() : pattern.mid(dot + 1);
    int decimals = 0;
    for (QChar c : fracPat)
        if (c == u'0' || c == u'#')
            ++decimals;
    const double r = roundDecimal(d, decimals, false);
    QString digits = QLocale::c().toString(std::fabs(r), 'f', decimals);
    QString intDigits = digits.section(u'.', 0, 0), fracDigits = digits.section(u'.', 1);
    if (intDigits == u"0" && !intPat.contains(u'0'))
        intDigits.clear();
    // Integer part: placeholders filled from the right; literals show only between digits.
    QString out;
    int k = static_cast<int>(intDigits.size()) - 1;
    for (int i = static_cast<int>(intPat.size()) - 1; i >= 0; --i) {
        const QChar c = intPat[i];
        if (c == u'0' || c == u'#') {
            if (k >= 0)
                out.prepend(intDigits[k--]);
            else if (c == u'0')
                out.prepend(u'0');
        } else if (c == u',') {
            continue;
        } else if (k >= 0) {
            out.prepend(c);
        }
    }
    if (k >= 0)
        out.prepend(intDigits.left(k + 1));
    if (intPat.contains(u',')) { // ',' asks for digit groups
        QString grouped;
        QString plain = out;
        plain.remove(vb::locale::regional().groupSeparator);
        for (int i = 0; i < plain.size(); ++i) {
            if (i > 0 && (plain.size() - i) % 3 == 0)
                grouped += vb::locale::regional().groupSeparator;
            grouped += plain[i];
        }
        out = grouped;
    }
    // Fraction: '0' always, '#' only while digits are not trailing zeros.
    QString frac;
    for (int i = 0, j = 0; i < fracPat.size(); ++i) {
        const QChar c = fracPat[i];
        if (c == u'0' || c == u'#')
            frac += fracDigits[j++];
        else
            frac += c;
    }
    int optional = 0;
    for (QChar c : fracPat)
        if (c == u'#')
            ++optional;
    while (optional-- > 0 && frac.endsWith(u'0'))
        frac.chop(1);
    if (!fracPat.isEmpty() && !frac.isEmpty())
        out += vb::locale::regional().decimalSeparator + frac;
    if (r < 0 && (out.contains(QRegularExpression(QStringLiteral("[1-9]")))))
        out.prepend(u'-');
    return out;
}

QString formatDate(const vb::Date &d, const QString &pattern)
{
    QString out;
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n;) {
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == c)
            ++run;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == u'y') {
            out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100);
        } else if (c == u'm') {
            // "mm" right after hours is minutes, as in VB
            const bool minutes = out.endsWith(u':') && i > 0;
            const int v = minutes ? d.minute() : d.month();
            out += run >= 2 ? two(v) : QString::number(v);
        } else if (c == u'd') {
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (c == u'h') {
            out += run >= 2 ? two(d.hour()) : QString::number(d.hour());
        } else if (c == u'n') {
            out += run >= 2 ? two(d.minute()) : QString::number(d.minute());
        } else if (c == u's') {
            out += run >= 2 ? two(d.second()) : QString::number(d.second());
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

void fnFormat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : QString();
    if (pattern.isEmpty())
        return resultText(ctx, stringOf(argv[0]));
    static const QRegularExpression datePattern(QStringLiteral("^[ymdhns/:\\-. ]+$"), QRegularExpression::CaseInsensitiveOption);
    if (datePattern.match(pattern).hasMatch())
        return resultText(ctx, formatDate(dateOf(argv[0]), pattern));
    resultText(ctx, formatNumber(numberOf(argv[0]), pattern));
}

void fnLeftRight(sqlite3_context *ctx, sqlite3_value **argv, bool left)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 n = wholeOf(argv[1]);
    if (n < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    const QString s = stringOf(argv[0]);
    resultText(ctx, left ? s.left(n) : s.right(n));
}
void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv) { fnLeftRight(ctx, argv, true); }
void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv) { fnLeftRight(ctx, argv, false); }

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 start = wholeOf(argv[1]);
    const sqlite3_int64 len = argc > 2 ? wholeOf(argv[2]) : -1;
    if (start < 1 || (argc > 2 && len < 0))
        vb::raise(vb::err::InvalidProcedureCall);
    const QString s = stringOf(argv[0]);
    resultText(ctx, s.mid(start - 1, len));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, stringOf(argv[0]).size());
}

void fnUCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, stringOf(argv[0]).toUpper());
}

void fnLCase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, stringOf(argv[0]).toLower());
}

// InStr([start,] text, sought): 1-based position, case-blind as Jet compares text; 0 when absent.
void fnInStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_int64 start = 1;
    if (argc == 3) {
        start = wholeOf(argv[0]);
        if (start < 1)
            vb::raise(vb::err::InvalidProcedureCall);
        ++argv;
    }
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const QString s = stringOf(argv[0]), sought = stringOf(argv[1]);
    if (start > s.size())
        return sqlite3_result_int(ctx, 0);
    if (sought.isEmpty())
        return sqlite3_result_int64(ctx, start);
    sqlite3_result_int64(ctx, s.indexOf(sought, start - 1, Qt::CaseInsensitive) + 1);
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const sqlite3_int64 n = wholeOf(argv[0]);
    if (n < 0 || n > 1000000)
        vb::raise(vb::err::InvalidProcedureCall);
    resultText(ctx, QString(static_cast<int>(n), u' '));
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

int compareText(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return compareUtf8(reinterpret_cast<const unsigned char *>(ua.constData()), static_cast<int>(ua.size()),
                       reinterpret_cast<const unsigned char *>(ub.constData()), static_cast<int>(ub.size()));
}

bool likeMatch(const QString &pattern, const QString &value) { return matchPattern(compilePattern(pattern), value); }

} // namespace dao::sqlfn

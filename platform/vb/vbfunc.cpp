/*
 * Implements VB's built-in functions for conversion, numbers, text and dates on top of Variant,
 * Currency and Date. The Variant versions choose by the held type and mostly hand over to a typed
 * version or to a Variant conversion. Date arithmetic takes one of two routes: calendar steps move
 * a QDate, while hours, minutes and seconds work on a linear count of seconds; both build their
 * result in fromTotalSeconds, which checks the range. String positions count from 1, and arguments
 * outside a function's domain raise an invalid procedure call. The current time is read through
 * one replaceable clock that Now, Today and Time share.
 */
#include "platform/vb/vbfunc.h"
#include "platform/vb/decimal.h"
#include "platform/vb/locale.h"
#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vb {

namespace {

Qt::CaseSensitivity sensitivity(CompareMethod m)
{
    return m == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Division rounded towards minus infinity, where C++ rounds towards zero: floorDiv(-1, 86400) is
// -1, not 0. Moments before day zero need this to land in the right day or hour. The divisor must
// not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A date as whole seconds counted from day zero, and back. VB keeps the time of a date
// before day zero as a positive fraction behind a negative day (-1.75 is 29-12-1899 18:00),
// so the calendar arithmetic goes through this linear count.
std::int64_t totalSeconds(Date d)
{
    // Truncation gives the day itself on both sides of zero, and the time is then added forwards.
    // For -1.75 the day is -1 and the time 18:00, so the count is -86400 + 64800 = -21600.
    const auto day = static_cast<std::int64_t>(std::trunc(d.serial()));
    return day * 86400 + d.hour() * 3600 + d.minute() * 60 + d.second();
}

// Reverses totalSeconds. For -21600 the floor gives day -1 with 64800 seconds left, a fraction of
// 0.75; as the day is negative the fraction is subtracted, giving -1.75 again. Adding it would
// give -0.25, which is a different moment.
Date fromTotalSeconds(std::int64_t t)
{
    const std::int64_t day = floorDiv(t, 86400);
    const double frac = static_cast<double>(t - day * 86400) / 86400.0;
    const Date d = Date::fromSerial(day < 0 ? static_cast<double>(day) - frac : static_cast<double>(day) + frac);
    if (!d.isInRange())
        raise(err::InvalidProcedureCall);
    return d;
}

int secondsOfDay(Date d) { return d.hour() * 3600 + d.minute() * 60 + d.second(); }

// Joins a calendar day with a time of day in seconds. The year is checked before the day is
// converted, and the result goes through fromTotalSeconds so that a time on a day before day zero
// gets its fraction on the proper side.
Date withTime(const QDate &date, int secs)
{
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        raise(err::InvalidProcedureCall);
    const std::int64_t day = static_cast<std::int64_t>(Date::fromQDate(date).serial());
    return fromTotalSeconds(day * 86400 + secs);
}

// The one clock setting shared by the date functions. An empty function means the system clock.
// Being a local static, it is built on first use and does not depend on the order in which other
// statics are set up.
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}

} // namespace

// ---- Conversions

bool CBool(const Variant &v) { return v.toBool(); }
std::uint8_t CByte(const Variant &v) { return v.toByte(); }
std::int16_t CInt(const Variant &v) { return v.toInt(); }
std::int32_t CLng(const Variant &v) { return v.toLong(); }
Currency CCur(const Variant &v) { return v.toCurrency(); }
double CDbl(const Variant &v) { return v.toDouble(); }
QString CStr(const Variant &v) { return v.toString(); }
Date CDate(const Variant &v) { return v.toDate(); }

// Reads the number at the start of the text and ignores whatever follows. The point is the decimal
// sign here whatever the regional settings, so "12,5" gives 12. Blanks are skipped even between
// digits: "1 2 zł" gives 12.
double Val(const QString &text)
{
    auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    // Collects the sign, digits, point and exponent without the blanks, because strtod would stop
    // at the first blank between digits.
    QByteArray num;
    int i = 0;
    const int n = text.size();
    auto skip = [&] { while (i < n && isBlank(text[i])) ++i; };
    skip();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            num += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (c >= u'0' && c <= u'9') {
            num += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    // Text without a digit, such as "", "-", "." or "abc", counts as 0 and is not an error.
    if (!digits)
        return 0;
    // An exponent (E or D, as VB reads it) counts only when digits follow.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // Looks ahead with a second index and collects the exponent apart, so a letter that merely
        // follows the number adds nothing: "5 euro" stays 5. D is written as e because strtod does
        // not take D as an exponent: "2d3" is passed on as 2e3, which is 2000.
        int j = i + 1;
        QByteArray exp = "e";
        while (j < n && isBlank(text[j])) ++j;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exp += static_cast<char>(text[j++].unicode());
        bool expDigits = false;
        for (; j < n; ++j) {
            if (isBlank(text[j]))
                continue;
            if (text[j] < u'0' || text[j] > u'9')
                break;
            exp += static_cast<char>(text[j].unicode());
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    const double d = std::strtod(num.constData(), nullptr);
    // strtod answers a number too large for a double, such as 1e999, with infinity, which becomes
    // VB's overflow here.
    if (!std::isfinite(d))
        raise(err::Overflow);
    return d;
}

double Val(const Variant &v)
{
    if (v.isNull())
        raise(err::InvalidUseOfNull);
    if (v.holds<QString>())
        return Val(v.get<QString>());
    if (v.isEmpty())
        return 0;
    // Other types are first turned into text by Str, not CStr, because Str writes a point and Val
    // would stop at the regional comma. The result follows that text: True has no digits and gives
    // 0, and a date such as 15-03-2024 gives 15.
    return Val(Str(v));
}

// ---- Numbers

double Int(double x) { return std::floor(x); }
// Works on the raw ten-thousandths, where a whole unit is 10000. For -2.5 the raw -25000 goes down
// to -30000, so Int gives -3, while Fix below cuts it to -20000, which is -2.
Currency Int(Currency x) { return Currency::fromRaw(detail::roundToMultiple(x.raw(), Currency::Scale, detail::RoundMode::Floor)); }
double Fix(double x) { return std::trunc(x); }
Currency Fix(Currency x) { return Currency::fromRaw(detail::roundToMultiple(x.raw(), Currency::Scale, detail::RoundMode::Truncate)); }

// The common body of Int and Fix, which differ only in how negative fractions go. The result keeps
// the type of the argument, except that Empty and Boolean become an Integer and text becomes a
// Double. Null passes through without an error.
static Variant wholePart(const Variant &v, bool floor)
{
    auto whole = [floor](double d) { return floor ? std::floor(d) : std::trunc(d); };
    switch (v.type()) {
    case VarType::Null: return v;
    case VarType::Empty: return Variant(std::int16_t(0));
    case VarType::Boolean: return Variant(static_cast<std::int16_t>(v.get<bool>() ? -1 : 0));
    case VarType::Integer: case VarType::Long: case VarType::Byte: return v;
    case VarType::Single: return Variant(static_cast<float>(whole(v.get<float>())));
    case VarType::Currency: return Variant(floor ? Int(v.get<Currency>()) : Fix(v.get<Currency>()));
    // The cut is made on the serial, so before day zero the two functions part: for -1.75 Int
    // gives -2, the day before, and Fix gives -1, the same day.
    case VarType::Date: return Variant(Date::fromSerial(whole(v.get<Date>().serial())));
    case VarType::Double: return Variant(whole(v.get<double>()));
    case VarType::String: return Variant(whole(v.toDouble()));
    }
    // Every VarType has its case above, so this return only gives the compiler a value for the
    // path after the switch.
    return v;
}

Variant Int(const Variant &v) { return wholePart(v, true); }
Variant Fix(const Variant &v) { return wholePart(v, false); }

// Rounds halves to the even digit, unlike the named roundings of the bookkeeping: 2.5 gives 2 and
// 3.5 gives 4. The work is done on decimal digits, so a tie is judged on the number as it is shown
// and not on its binary neighbour.
double Round(double x, int decimals)
{
    if (decimals < 0 || decimals > 22)
        raise(err::InvalidProcedureCall);
    if (!std::isfinite(x))
        raise(err::Overflow);
    detail::Decimal d = detail::Decimal::fromDouble(x);
    d.round(decimals, detail::RoundMode::HalfEven);
    return d.toDouble();
}

Currency Round(Currency x, int decimals)
{
    if (decimals < 0 || decimals > 22)
        raise(err::InvalidProcedureCall);
    if (decimals >= 4)
        return x;
    // The size of one step of the last kept decimal in ten-thousandths. With 1 decimal it is 1000:
    // 0.25 is raw 2500, halfway between 2000 and 3000, and the even multiple 2000 gives 0.2.
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    return Currency::fromRaw(detail::roundToMultiple(x.raw(), unit, detail::RoundMode::HalfEven));
}

// Values that are already whole come back before `decimals` is looked at, so a negative count
// raises only for the types that are really rounded. Single, Date and text come back as a Double.
Variant Round(const Variant &v, int decimals)
{
    switch (v.type()) {
    case VarType::Null: return v;
    case VarType::Empty: return Variant(std::int16_t(0));
    case VarType::Integer: case VarType::Long: case VarType::Byte: return v;
    case VarType::Boolean: return Variant(static_cast<std::int16_t>(v.get<bool>() ? -1 : 0));
    case VarType::Currency: return Variant(Round(v.get<Currency>(), decimals));
    default: return Variant(Round(v.toDouble(), decimals));
    }
}

double Abs(double x) { return std::fabs(x); }
Currency Abs(Currency x) { return x.raw() < 0 ? -x : x; }

// Keeps the type of the argument where it can. Empty and Boolean become an Integer, True giving 1
// because its number is -1, and text becomes a Double.
Variant Abs(const Variant &v)
{
    switch (v.type()) {
    case VarType::Null: return v;
    case VarType::Empty: return Variant(std::int16_t(0));
    case VarType::Boolean: return Variant(static_cast<std::int16_t>(v.get<bool>() ? 1 : 0));
    case VarType::Integer: {
        const std::int16_t i = v.get<std::int16_t>();
        // -32768 has no positive counterpart in 16 bits, so it raises instead of widening to a
        // Long.
        if (i == std::numeric_limits<std::int16_t>::min())
            raise(err::Overflow);
        return Variant(static_cast<std::int16_t>(i < 0 ? -i : i));
    }
    case VarType::Long: {
        const std::int32_t i = v.get<std::int32_t>();
        // Must come before the negation below, which is undefined in C++ for the smallest 32-bit
        // value.
        if (i == std::numeric_limits<std::int32_t>::min())
            raise(err::Overflow);
        return Variant(i < 0 ? -i : i);
    }
    case VarType::Byte: return v;
    case VarType::Single: return Variant(std::fabs(v.get<float>()));
    case VarType::Currency: return Variant(Abs(v.get<Currency>()));
    case VarType::Date: return Variant(Date::fromSerial(std::fabs(v.get<Date>().serial())));
    default: return Variant(std::fabs(v.toDouble()));
    }
}

int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
int Sgn(Currency x) { return x.raw() > 0 ? 1 : (x.raw() < 0 ? -1 : 0); }
int Sgn(const Variant &v)
{
    if (v.holds<Currency>())
        return Sgn(v.get<Currency>());
    return Sgn(v.toDouble());
}

// ---- Tests

bool IsNumeric(const Variant &v)
{
    // Wider than Variant::isNumeric: text that parses under the regional rules counts, and so does
    // Empty. A Date does not, although it can be converted to a number.
    switch (v.type()) {
    case VarType::Null: case VarType::Date: return false;
    case VarType::String: {
        double d;
        return locale::parseNumber(v.get<QString>(), d);
    }
    default: return true;
    }
}

bool IsDate(const Variant &v)
{
    if (v.holds<Date>())
        return true;
    // Numbers answer false even though CDate would accept many of them as serials; only a Date or
    // text that reads as one counts.
    if (!v.holds<QString>())
        return false;
    Date d;
    return locale::parseDate(v.get<QString>(), d);
}

// Only Null is replaced; Empty and an empty string come back as they are.
Variant Nz(const Variant &v, const Variant &valueIfNull) { return v.isNull() ? valueIfNull : v; }

// ---- Strings

QString Left(const QString &s, int length)
{
    if (length < 0)
        raise(err::InvalidProcedureCall);
    return s.left(length);
}

QString Right(const QString &s, int length)
{
    if (length < 0)
        raise(err::InvalidProcedureCall);
    return s.right(length);
}

// Positions count from 1, and a length of -1 means up to the end: Mid("abcdef", 2, 3) gives "bcd".
// A start past the end gives an empty string, not an error, and a length that reaches too far is
// cut at the end.
QString Mid(const QString &s, int start, int length)
{
    if (start < 1 || length < -1)
        raise(err::InvalidProcedureCall);
    if (start > s.size())
        return QString();
    return length == -1 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int Len(const QString &s) { return static_cast<int>(s.size()); }

// Strips only the blank character, as RTrim does; tabs and line ends stay, so QString::trimmed
// would not be a replacement.
QString LTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString &s) { return LTrim(RTrim(s)); }
QString UCase(const QString &s) { return s.toUpper(); }
QString LCase(const QString &s) { return s.toLower(); }

int InStr(const QString &s, const QString &find, CompareMethod compare) { return InStr(1, s, find, compare); }

// Gives the position counted from 1, or 0 when nothing is found. The order of the tests matters:
// an empty s gives 0 even when `find` is empty too, while an empty `find` in other text is found
// at `start`.
int InStr(int start, const QString &s, const QString &find, CompareMethod compare)
{
    if (start < 1)
        raise(err::InvalidProcedureCall);
    if (s.isEmpty() || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // Qt counts from 0 and answers -1 for no match, so adding 1 gives both the VB position and the
    // 0 for not found.
    return static_cast<int>(s.indexOf(find, start - 1, sensitivity(compare))) + 1;
}

// Finds the last match that lies wholly within the first `start` characters; -1 means the whole
// text. The result still counts from the front.
int InStrRev(const QString &s, const QString &find, int start, CompareMethod compare)
{
    if (start == 0 || start < -1)
        raise(err::InvalidProcedureCall);
    if (s.isEmpty())
        return 0;
    if (start == -1)
        start = static_cast<int>(s.size());
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The last index at which a match can begin and still end by `start`. In "abcabc" with "bc"
    // and start 5 this is 3, so the match at index 4 is passed over and the result is 2. A
    // negative value must be caught below, since Qt would count it from the end.
    const qsizetype from = start - find.size();
    if (from < 0)
        return 0;
    return static_cast<int>(s.lastIndexOf(find, from, sensitivity(compare))) + 1;
}

// The result begins at `start`: the characters before it are dropped, not copied. Replace("aabb",
// "b", "x", 3) gives "xx". A count of -1 replaces every match.
QString Replace(const QString &s, const QString &find, const QString &with, int start, int count, CompareMethod compare)
{
    if (start < 1 || count < -1)
        raise(err::InvalidProcedureCall);
    const QString tail = start > s.size() ? QString() : s.mid(start - 1);
    // An empty `find` would match at the same place again and again without moving on, so it must
    // not reach the loop.
    if (find.isEmpty() || count == 0)
        return tail;
    QString out;
    qsizetype pos = 0;
    int done = 0;
    while (count == -1 || done < count) {
        const qsizetype at = tail.indexOf(find, pos, sensitivity(compare));
        if (at < 0)
            break;
        out += QStringView(tail).mid(pos, at - pos);
        out += with;
        // The search goes on behind the match in the source text, so inserted text is not searched
        // again and replacing "a" with "aa" comes to an end.
        pos = at + find.size();
        ++done;
    }
    out += QStringView(tail).mid(pos);
    return out;
}

QString Space(int n)
{
    if (n < 0)
        raise(err::InvalidProcedureCall);
    return QString(n, u' ');
}

QString String(int n, QChar ch)
{
    if (n < 0)
        raise(err::InvalidProcedureCall);
    return QString(n, ch);
}

QString String(int n, const QString &ch)
{
    if (ch.isEmpty())
        raise(err::InvalidProcedureCall);
    // Only the first character is repeated, whatever the length of `ch`.
    return String(n, ch[0]);
}

// Windows code page 1250 (Central European), bytes 128..255. The five bytes the code page
// leaves undefined map to the control characters of the same number, as Windows maps them.
static const char16_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

QString Chr(int code)
{
    if (code < 0 || code > 255)
        raise(err::InvalidProcedureCall);
    // Codes below 128 are the same in the code page and in Unicode; the upper half is looked up,
    // with code 128 at index 0.
    return QString(QChar(code < 128 ? static_cast<char16_t>(code) : kCp1250[code - 128]));
}

int Asc(const QString &s)
{
    if (s.isEmpty())
        raise(err::InvalidProcedureCall);
    const char16_t c = s[0].unicode();
    if (c < 128)
        return c;
    // Searches the table that Chr reads; the index found plus 128 is the code.
    for (int i = 0; i < 128; ++i)
        if (kCp1250[i] == c)
            return 128 + i;
    return u'?'; // not in the code page: Windows gives a question mark
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        raise(err::InvalidProcedureCall);
    // Negative codes are the upper half of the 16-bit range seen as a signed VB Integer: -1 stands
    // for 65535.
    return QString(QChar(static_cast<char16_t>(code < 0 ? code + 65536 : code)));
}

int AscW(const QString &s)
{
    if (s.isEmpty())
        raise(err::InvalidProcedureCall);
    // The result runs from 0 to 65535 and is not folded to a negative Integer. A character stored
    // as a surrogate pair gives only its first half.
    return s[0].unicode();
}

// Writes a number with a decimal point whatever the regional settings, and with a blank where a
// plus sign would stand. Boolean and Date keep their ordinary text without that blank.
QString Str(const Variant &number)
{
    auto withSign = [](QString s) {
        // Brings Qt's form into VB's: 0.5 becomes " .5", -0.5 becomes "-.5" and 1e+20 becomes "
        // 1E+20".
        s.replace(u'e', u'E');
        if (s.startsWith(u"0."))
            s.remove(0, 1);
        else if (s.startsWith(u"-0."))
            s.remove(1, 1);
        return s.startsWith(u'-') ? s : u' ' + s;
    };
    switch (number.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Empty: return QStringLiteral(" 0");
    case VarType::Boolean: return number.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Date: return locale::dateToString(number.get<Date>());
    case VarType::Integer: case VarType::Long: case VarType::Byte: return withSign(QString::number(number.toLong()));
    case VarType::Currency: return withSign(number.get<Currency>().toPlainString());
    case VarType::Single: return withSign(QString::number(static_cast<double>(number.get<float>()), 'g', 7));
    case VarType::Double: case VarType::String: break;
    }
    // Text arrives here as well and is converted first, so text that is not a number raises a type
    // mismatch.
    return withSign(QString::number(number.toDouble(), 'g', 15));
}

int StrComp(const QString &a, const QString &b, CompareMethod compare)
{
    const int c = compare == CompareMethod::Text ? CompareText(a, b) : a.compare(b);
    // The comparison promises only a sign, so its result is reduced to the -1, 0 or 1 that VB code
    // may compare with.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- Dates

int Year(Date d) { return d.year(); }
int Month(Date d) { return d.month(); }
int Day(Date d) { return d.day(); }
int Hour(Date d) { return d.hour(); }
int Minute(Date d) { return d.minute(); }
int Second(Date d) { return d.second(); }

int Weekday(Date d, int firstDayOfWeek)
{
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        raise(err::InvalidProcedureCall);
    // Renumbers the day so that firstDayOfWeek becomes 1. Day 1 in a week that begins with day 2
    // gives (1 - 2 + 7) % 7 + 1 = 7; the added 7 keeps the left side of % from going negative.
    return (d.weekday() - firstDayOfWeek + 7) % 7 + 1;
}

int Year(const Variant &v) { return Year(v.toDate()); }
int Month(const Variant &v) { return Month(v.toDate()); }
int Day(const Variant &v) { return Day(v.toDate()); }
int Hour(const Variant &v) { return Hour(v.toDate()); }
int Minute(const Variant &v) { return Minute(v.toDate()); }
int Second(const Variant &v) { return Second(v.toDate()); }
int Weekday(const Variant &v, int firstDayOfWeek) { return Weekday(v.toDate(), firstDayOfWeek); }

// Years 0 to 29 mean 2000 to 2029 and years 30 to 99 mean 1930 to 1999. Month and day may lie
// outside their usual ranges and carry over into the neighbouring years and months.
Date DateSerial(int year, int month, int day)
{
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Counts months from year 0, so the carry is a single floored division. Year 2024 with month 0
    // gives 24287, which splits into year 2023 and month 12.
    const std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    const std::int64_t y = floorDiv(months, 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        raise(err::InvalidProcedureCall);
    // Starting from the first of the month and adding days lets the day carry over: day 0 is the
    // last day of the month before, and 31 April becomes 1 May.
    return withTime(QDate(static_cast<int>(y), m, 1).addDays(static_cast<qint64>(day) - 1), 0);
}

Date TimeSerial(int hour, int minute, int second)
{
    // Parts beyond their range carry over: 25 hours are 90000 seconds, which is day 1 at 01:00.
    // The sum is 64-bit so that large arguments do not overflow before the range check.
    return fromTotalSeconds(static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second);
}

// Steps of a day or longer move the calendar date and put the time of day back unchanged. Shorter
// steps are added to the linear count of seconds. The interval's letter case does not matter.
Date DateAdd(const QString &interval, int number, Date d)
{
    const QString iv = interval.toLower();
    const QDate date = d.toQDate();
    const int secs = secondsOfDay(d);
    if (!date.isValid())
        raise(err::InvalidProcedureCall);
    if (iv == u"yyyy")
        return withTime(date.addMonths(static_cast<qint64>(number) * 12), secs);
    if (iv == u"q")
        return withTime(date.addMonths(static_cast<qint64>(number) * 3), secs);
    if (iv == u"m")
        return withTime(date.addMonths(number), secs); // Qt clamps the day to the month's end, as VB
    // All three intervals add plain days; "w" does not skip weekends.
    if (iv == u"d" || iv == u"y" || iv == u"w")
        return withTime(date.addDays(number), secs);
    if (iv == u"ww")
        return withTime(date.addDays(static_cast<qint64>(number) * 7), secs);
    std::int64_t unit = 0;
    if (iv == u"h")
        unit = 3600;
    else if (iv == u"n")
        unit = 60;
    else if (iv == u"s")
        unit = 1;
    else
        raise(err::InvalidProcedureCall);
    // On the linear count a step may cross midnight or day zero. Adding 12 hours to -1.75 gives
    // -21600 + 43200 = 21600, which is day zero at 06:00.
    return fromTotalSeconds(totalSeconds(d) + unit * number);
}

// Except for "w", this counts the boundaries crossed between the two dates and not the full
// intervals elapsed: from 31-12-2023 to 01-01-2024 is one year, one quarter and one month. The
// result is negative when d2 is the earlier.
std::int64_t DateDiff(const QString &interval, Date d1, Date d2, int firstDayOfWeek)
{
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        raise(err::InvalidProcedureCall);
    const QString iv = interval.toLower();
    const QDate a = d1.toQDate(), b = d2.toQDate();
    if (!a.isValid() || !b.isValid())
        raise(err::InvalidProcedureCall);
    if (iv == u"yyyy")
        return b.year() - a.year();
    // Quarters are numbered from 0 within the year. From November to the next February gives 4 +
    // (0 - 3) = 1.
    if (iv == u"q")
        return (b.year() - a.year()) * 4 + ((b.month() - 1) / 3 - (a.month() - 1) / 3);
    if (iv == u"m")
        return (b.year() - a.year()) * 12 + (b.month() - a.month());
    const std::int64_t days = b.toJulianDay() - a.toJulianDay();
    if (iv == u"d" || iv == u"y")
        return days;
    // Full weeks elapsed, cut towards zero: 13 days give 1 and -13 days give -1. The weekday plays
    // no part, unlike in "ww".
    if (iv == u"w")
        return days / 7;
    if (iv == u"ww") {
        // Count the first days of the week after d1 up to and including d2.
        auto weekStart = [firstDayOfWeek](const QDate &q) {
            // Qt numbers Monday 1 to Sunday 7; the remainder turns that into Sunday 1 to Saturday
            // 7, the numbering firstDayOfWeek uses.
            const int wd = q.dayOfWeek() % 7 + 1; // 1 = Sunday
            return q.toJulianDay() - (wd - firstDayOfWeek + 7) % 7;
        };
        // Both starts fall on the same weekday, so the division is exact. From a Saturday to the
        // next day with weeks starting on Sunday, the starts are 7 days apart and the result is 1.
        return (weekStart(b) - weekStart(a)) / 7;
    }
    const std::int64_t t1 = totalSeconds(d1), t2 = totalSeconds(d2);
    // Each moment is floored to its hour before subtracting, so 10:59 to 11:01 counts as 1. The
    // floor keeps this true for the negative counts before day zero.
    if (iv == u"h")
        return floorDiv(t2, 3600) - floorDiv(t1, 3600);
    if (iv == u"n")
        return floorDiv(t2, 60) - floorDiv(t1, 60);
    if (iv == u"s")
        return t2 - t1;
    raise(err::InvalidProcedureCall);
}

int DatePart(const QString &interval, Date d, int firstDayOfWeek, int firstWeekOfYear)
{
    // VB uses 0 for the system's setting, fixed here as a week that starts on Monday; the 0 below
    // likewise means a first week with at least four days in the year. Both must be replaced
    // before the range check, which rejects 0.
    if (firstDayOfWeek == 0)
        firstDayOfWeek = 2;
    if (firstWeekOfYear == 0)
        firstWeekOfYear = 2;
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7 || firstWeekOfYear < 1 || firstWeekOfYear > 3)
        raise(err::InvalidProcedureCall);
    const QString iv = interval.toLower();
    const QDate q = d.toQDate();
    if (!q.isValid())
        raise(err::InvalidProcedureCall);
    if (iv == u"yyyy")
        return q.year();
    if (iv == u"q")
        return (q.month() - 1) / 3 + 1;
    if (iv == u"m")
        return q.month();
    if (iv == u"y")
        return q.dayOfYear();
    if (iv == u"d")
        return q.day();
    const int sundayBased = q.dayOfWeek() % 7 + 1; // 1 = Sunday
    if (iv == u"w")
        return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
    if (iv == u"ww") {
        auto weekStart = [firstDayOfWeek](const QDate &day) {
            const int wd = day.dayOfWeek() % 7 + 1;
            return day.toJulianDay() - (wd - firstDayOfWeek + 7) % 7;
        };
        // Gives the Julian day on which week 1 of the year starts. The week holding 1 January may
        // begin in December; rule 1 takes it as it is, rule 2 wants at least four of its days in
        // the new year and rule 3 all seven, or else week 1 starts a week later. In 2023, with
        // Monday weeks, only one day counts, so under rule 2 week 1 starts on 2 January.
        auto firstWeek = [&](int year) {
            const QDate jan1(year, 1, 1);
            const qint64 start = weekStart(jan1);
            const qint64 daysInYear = 7 - (jan1.toJulianDay() - start);
            if ((firstWeekOfYear == 2 && daysInYear < 4) || (firstWeekOfYear == 3 && daysInYear < 7))
                return start + 7;
            return start;
        };
        qint64 start = firstWeek(q.year());
        // A day before week 1 belongs to the last week of the year before. With Monday weeks and
        // rule 2, 01-01-2023 is counted from 03-01-2022: 363 / 7 + 1 gives week 52.
        if (q.toJulianDay() < start)
            start = firstWeek(q.year() - 1);
        return static_cast<int>((q.toJulianDay() - start) / 7 + 1);
    }
    if (iv == u"h")
        return d.hour();
    if (iv == u"n")
        return d.minute();
    if (iv == u"s")
        return d.second();
    raise(err::InvalidProcedureCall);
}

// The text may carry a time as well; it must still parse, but only the day is kept.
Date DateValue(const QString &text)
{
    Date d;
    if (!locale::parseDate(text, d))
        raise(err::TypeMismatch);
    return d.dateOnly();
}

Date DateValue(const Variant &v)
{
    if (v.holds<QString>())
        return DateValue(v.get<QString>());
    return v.toDate().dateOnly();
}

Date TimeValue(const QString &text)
{
    Date d;
    if (!locale::parseDate(text, d))
        raise(err::TypeMismatch);
    // Rebuilding the value from the seconds drops the day and leaves a fraction from 0 up to 1 on
    // day zero, also for dates whose serial is negative.
    return Date::fromSerial(secondsOfDay(d) / 86400.0);
}

Date TimeValue(const Variant &v)
{
    if (v.holds<QString>())
        return TimeValue(v.get<QString>());
    return Date::fromSerial(secondsOfDay(v.toDate()) / 86400.0);
}

Date Now()
{
    // The clock set through SetClock is asked first; without one, the local system time is used.
    const QDateTime now = clock() ? clock()() : QDateTime::currentDateTime();
    return Date::fromQDateTime(now);
}

// Today and Time below both read Now, so a replaced clock governs them too. Two separate calls may
// fall on either side of midnight; code that needs a matching pair should split one Now.
Date Today() { return Now().dateOnly(); }
Date Time() { return Date::fromSerial(secondsOfDay(Now()) / 86400.0); }
// Passing an empty function has the same effect as ResetClock: the system clock is back in use.
void SetClock(std::function<QDateTime()> c) { clock() = std::move(c); }
void ResetClock() { clock() = nullptr; }

} // namespace vb

#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace vb {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        raise(err::Overflow);
    return r;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        raise(err::Overflow);
    return r;
}
} // namespace

Currency Currency::fromUnits(std::int64_t units) { return fromRaw(checkedMul(units, Scale)); }

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        raise(err::Overflow);
    const double scaled = value * Scale;
    if (scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        raise(err::Overflow);
    // The product of a decimal amount and 10000 carries binary noise (0.285 * 10000 =
    // 2849.9999999999995); the shortest decimal text of the double is what the user typed,
    // so round from that text rather than from the noisy product.
    Currency c;
    if (parse(QString::number(value, 'g', QLocale::FloatingPointShortest), c))
        return c;
    return fromRaw(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

bool Currency::parse(const QString &text, Currency &out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool neg = false;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        i = 1;
    }
    // Mantissa digits and an optional exponent ("1.5e-05" from double text).
    QString intDigits, fracDigits;
    bool seenSep = false, any = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            (seenSep ? fracDigits : intDigits) += ch;
            any = true;
        } else if ((ch == u'.' || ch == u',') && !seenSep) {
            seenSep = true;
        } else {
            break;
        }
    }
    if (!any)
        return false;
    int exponent = 0;
    if (i < t.size()) {
        if (t[i] != u'e' && t[i] != u'E')
            return false;
        bool ok = false;
        exponent = t.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 40 || exponent < -40)
            return false;
    }
    // Shift the decimal point by the exponent.
    QString digits = intDigits + fracDigits;
    int pointPos = intDigits.size() + exponent;
    if (pointPos < 0) {
        digits = QString(-pointPos, u'0') + digits;
        pointPos = 0;
    }
    if (pointPos > digits.size())
        digits += QString(pointPos - digits.size(), u'0');
    QString whole = digits.left(pointPos);
    QString frac = digits.mid(pointPos);
    // Round half to even at the fourth decimal. The magnitude is gathered unsigned so that
    // both ends of the range (…5807 and -…5808) read back.
    QString kept = frac.left(4).leftJustified(4, u'0');
    QString rest = frac.mid(4);
    std::uint64_t mag = 0;
    for (QChar ch : whole + kept) {
        if (__builtin_mul_overflow(mag, std::uint64_t(10), &mag) || __builtin_add_overflow(mag, std::uint64_t(ch.unicode() - u'0'), &mag))
            return false;
    }
    if (!rest.isEmpty()) {
        const int first = rest[0].unicode() - u'0';
        bool moreThanHalf = first > 5;
        if (first == 5) {
            for (int k = 1; k < rest.size(); ++k)
                if (rest[k] != u'0') { moreThanHalf = true; break; }
            if (!moreThanHalf && (mag % 2) == 1)
                moreThanHalf = true; // tie: to even
        }
        if (moreThanHalf && __builtin_add_overflow(mag, std::uint64_t(1), &mag))
            return false;
    }
    const std::uint64_t limit = neg ? static_cast<std::uint64_t>(kMax) + 1 : static_cast<std::uint64_t>(kMax);
    if (mag > limit)
        return false;
    const std::int64_t raw = neg ? static_cast<std::int64_t>(~mag + 1) : static_cast<std::int64_t>(mag);
    out = fromRaw(raw);
    return true;
}

QString Currency::toPlainString() const
{
    // Written from the end of a buffer: the JPK files write an amount in every field.
    const bool neg = raw_ < 0;
    // Work in unsigned to keep the minimum value printable.
    const std::uint64_t mag = neg ? (~static_cast<std::uint64_t>(raw_) + 1) : static_cast<std::uint64_t>(raw_);
    char text[32];
    char *const end = text + sizeof text;
    char *p = end;
    std::uint64_t frac = mag % Scale;
    if (frac) {
        int digits = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (; digits > 0; --digits, frac /= 10)
            *--p = static_cast<char>('0' + frac % 10);
        *--p = '.';
    }
    std::uint64_t whole = mag / Scale;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (neg)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

Currency Currency::operator-() const
{
    if (raw_ == kMin)
        raise(err::Overflow);
    return fromRaw(-raw_);
}

Currency Currency::operator+(Currency o) const { return fromRaw(checkedAdd(raw_, o.raw_)); }
Currency Currency::operator-(Currency o) const
{
    std::int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r))
        raise(err::Overflow);
    return fromRaw(r);
}

double Currency::operator/(Currency o) const
{
    // VB: x / 0 is "Division by zero", 0 / 0 is "Overflow"; never a silent infinity.
    if (o.raw_ == 0)
        raise(raw_ == 0 ? err::Overflow : err::DivisionByZero);
    return static_cast<double>(raw_) / static_cast<double>(o.raw_);
}
Currency Currency::operator*(std::int64_t n) const { return fromRaw(checkedMul(raw_, n)); }

Currency Currency::operator*(Currency o) const
{
    __int128 p = static_cast<__int128>(raw_) * o.raw_;
    __int128 q = p / Scale;
    __int128 r = p % Scale;
    if (r < 0)
        r = -r;
    if (r * 2 > Scale || (r * 2 == Scale && (q % 2) != 0))
        q += (p < 0) ? -1 : 1;
    if (q > kMax || q < kMin)
        raise(err::Overflow);
    return fromRaw(static_cast<std::int64_t>(q));
}

} // namespace vb

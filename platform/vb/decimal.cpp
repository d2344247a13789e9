#include "platform/vb/decimal.h"
#include "platform/vb/error.h"
#include <QString>
#include <cmath>
#include <cstdlib>

namespace vb::detail {

namespace {

void normalise(Decimal &d)
{
    int lead = 0;
    while (lead < d.whole.size() && d.whole[lead] == '0')
        ++lead;
    d.whole.remove(0, lead);
    while (!d.frac.isEmpty() && d.frac.endsWith('0'))
        d.frac.chop(1);
    if (d.isZero())
        d.negative = false;
}

QByteArray unsignedDigits(std::uint64_t v)
{
    return v == 0 ? QByteArray() : QByteArray::number(static_cast<qulonglong>(v));
}

std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
}

} // namespace

Decimal Decimal::fromInteger(std::int64_t v)
{
    Decimal d;
    d.negative = v < 0;
    d.whole = unsignedDigits(magnitude(v));
    return d;
}

Decimal Decimal::fromCurrency(Currency c)
{
    Decimal d;
    d.negative = c.raw() < 0;
    const std::uint64_t mag = magnitude(c.raw());
    d.whole = unsignedDigits(mag / Currency::Scale);
    d.frac = QByteArray::number(static_cast<qulonglong>(mag % Currency::Scale)).rightJustified(4, '0');
    normalise(d);
    return d;
}

Decimal Decimal::fromDouble(double value, int significant)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // "d.dddde+XX": the mantissa digits and the power of ten of the first one.
    const QByteArray text = QByteArray::number(std::fabs(value), 'e', significant - 1);
    const int ePos = text.indexOf('e');
    QByteArray digits = text.left(ePos);
    digits.remove(1, 1); // the point after the first digit
    const int exponent = text.mid(ePos + 1).toInt();
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        d.frac = QByteArray(-point, '0') + digits;
    } else if (point >= digits.size()) {
        d.whole = digits + QByteArray(point - digits.size(), '0');
    } else {
        d.whole = digits.left(point);
        d.frac = digits.mid(point);
    }
    normalise(d);
    return d;
}

void Decimal::round(int decimals, RoundMode mode)
{
    if (decimals < 0)
        decimals = 0;
    if (frac.size() <= decimals)
        return; // nothing beyond the kept digits (frac has no trailing zeros)
    const QByteArray rest = frac.mid(decimals);
    QByteArray kept = whole + frac.left(decimals);
    // rest is non-zero here: frac carries no trailing zeros.
    const char first = rest[0];
    bool tie = first == '5';
    for (int i = 1; tie && i < rest.size(); ++i)
        tie = rest[i] == '0';
    const bool aboveHalf = first > '5' || (first == '5' && !tie);
    const bool lastOdd = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
    bool up = false; // away from zero, in magnitude
    switch (mode) {
    case RoundMode::HalfEven: up = aboveHalf || (tie && lastOdd); break;
    case RoundMode::HalfAwayFromZero: up = first >= '5'; break;
    case RoundMode::HalfUp: up = negative ? aboveHalf : first >= '5'; break;
    case RoundMode::Floor: up = negative; break;
    case RoundMode::Truncate: up = false; break;
    }
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0)
            kept[i] = static_cast<char>(kept[i] + 1);
        else
            kept.prepend('1');
    }
    whole = kept.left(kept.size() - decimals);
    frac = kept.right(decimals);
    normalise(*this);
}

void Decimal::shift(int places)
{
    if (isZero())
        return;
    QByteArray all = whole + frac;
    int point = whole.size() + places;
    if (point < 0) {
        all.prepend(QByteArray(-point, '0'));
        point = 0;
    }
    if (point > all.size())
        all.append(QByteArray(point - all.size(), '0'));
    whole = all.left(point);
    frac = all.mid(point);
    normalise(*this);
}

double Decimal::toDouble() const
{
    QByteArray text = (negative ? "-" : "") + (whole.isEmpty() ? QByteArray("0") : whole);
    if (!frac.isEmpty())
        text += '.' + frac;
    return std::strtod(text.constData(), nullptr);
}

bool Decimal::toCurrency(Currency &out) const
{
    QString text = QString::fromLatin1((negative ? "-" : "") + (whole.isEmpty() ? QByteArray("0") : whole));
    if (!frac.isEmpty())
        text += u'.' + QString::fromLatin1(frac);
    return Currency::parse(text, out);
}

std::int64_t roundToMultiple(std::int64_t raw, std::int64_t unit, RoundMode mode)
{
    std::int64_t q = raw / unit;
    std::int64_t r = raw % unit; // sign of raw
    if (r == 0)
        return raw;
    const std::int64_t absR = r < 0 ? -r : r;
    const bool negative = raw < 0;
    const bool tie = absR * 2 == unit; // unit is a power of ten: no overflow below 10^18
    const bool aboveHalf = absR * 2 > unit;
    bool up = false;
    switch (mode) {
    case RoundMode::HalfEven: up = aboveHalf || (tie && q % 2 != 0); break;
    case RoundMode::HalfAwayFromZero: up = aboveHalf || tie; break;
    case RoundMode::HalfUp: up = negative ? aboveHalf : (aboveHalf || tie); break;
    case RoundMode::Floor: up = negative; break;
    case RoundMode::Truncate: up = false; break;
    }
    if (up)
        q += negative ? -1 : 1;
    std::int64_t result;
    if (__builtin_mul_overflow(q, unit, &result))
        raise(err::Overflow);
    return result;
}

} // namespace vb::detail

#include "platform/vb/variant.h"
#include "platform/vb/locale.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// Merges several lambdas into one callable, so that std::visit picks the lambda by the type of the
// held alternative.
template <class... Ts> struct Overload : Ts... { using Ts::operator()...; };
template <class... Ts> Overload(Ts...) -> Overload<Ts...>;

// VB rounds to an integer half to even (banker's rounding) in CInt, CLng and CByte.
double roundHalfEven(double d) { return std::nearbyint(d); }

std::int64_t toWhole(const Variant &v, std::int64_t lo, std::int64_t hi)
{
    if (v.isNull())
        raise(err::InvalidUseOfNull);
    if (v.holds<Currency>()) {
        const Currency c = v.get<Currency>();
        std::int64_t q = c.raw() / Currency::Scale;
        std::int64_t r = c.raw() % Currency::Scale;
        if (r < 0) r = -r;
        // Twice the remainder is compared with a whole unit to find a half without dividing. 2.5
        // is raw 25000, so q is 2 and r is 5000: a tie, and the even 2 stays. 3.5 is a tie on an
        // odd q and becomes 4. The direction comes from the raw sign because q is 0 for -0.6 and
        // has lost it.
        if (r * 2 > Currency::Scale || (r * 2 == Currency::Scale && (q % 2) != 0))
            q += c.raw() < 0 ? -1 : 1;
        if (q < lo || q > hi)
            raise(err::Overflow);
        return q;
    }
    const double d = roundHalfEven(v.toDouble());
    // The range is tested after rounding, so for a Byte 255.4 passes as 255 while 255.5 becomes
    // 256 and raises. The condition is written negated because NaN fails both comparisons and must
    // raise too. It has to come before the cast, which is undefined for a double that does not
    // fit.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)))
        raise(err::Overflow);
    return static_cast<std::int64_t>(d);
}

} // namespace

Variant::Variant(long i)
{
    // Where long has 64 bits the value may not fit VB's 32-bit Long, so it is checked before it is
    // narrowed.
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        raise(err::Overflow);
    v_ = static_cast<std::int32_t>(i);
}

Variant::Variant(long long i)
{
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        raise(err::Overflow);
    v_ = static_cast<std::int32_t>(i);
}

VarType Variant::type() const
{
    return std::visit(Overload{
                          [](std::monostate) { return VarType::Empty; },
                          [](NullValue) { return VarType::Null; },
                          [](bool) { return VarType::Boolean; },
                          [](std::int16_t) { return VarType::Integer; },
                          [](std::int32_t) { return VarType::Long; },
                          [](std::uint8_t) { return VarType::Byte; },
                          [](float) { return VarType::Single; },
                          [](double) { return VarType::Double; },
                          [](Currency) { return VarType::Currency; },
                          [](Date) { return VarType::Date; },
                          [](const QString &) { return VarType::String; },
                      },
                      v_);
}

// Boolean counts as a number here; Empty, Date and text do not, even when the text would parse as
// a number.
bool Variant::isNumeric() const
{
    switch (type()) {
    case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::Byte: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

bool Variant::toBool() const
{
    return std::visit(Overload{
                          [](std::monostate) { return false; },
                          [](NullValue) -> bool { raise(err::InvalidUseOfNull); },
                          [](bool b) { return b; },
                          [](std::int16_t i) { return i != 0; },
                          [](std::int32_t i) { return i != 0; },
                          [](std::uint8_t i) { return i != 0; },
                          [](float f) { return f != 0; },
                          [](double d) { return d != 0; },
                          [](Currency c) { return c.raw() != 0; },
                          [](Date d) { return d.serial() != 0; },
                          [](const QString &s) -> bool {
                              // The words are tried before the number, in English and Polish and
                              // in any letter case. Other text must parse as a number, so "0" is
                              // false, "2" is true and "yes" raises a type mismatch.
                              const QString t = s.trimmed();
                              if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t.compare(u"Prawda", Qt::CaseInsensitive) == 0)
                                  return true;
                              if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t.compare(u"Fałsz", Qt::CaseInsensitive) == 0)
                                  return false;
                              double d;
                              if (!locale::parseNumber(t, d))
                                  raise(err::TypeMismatch);
                              return d != 0;
                          },
                      },
                      v_);
}

// toWhole has already bounded the result, so the narrowing casts here and in the next two methods
// lose nothing.
std::uint8_t Variant::toByte() const { return static_cast<std::uint8_t>(toWhole(*this, 0, 255)); }
std::int16_t Variant::toInt() const { return static_cast<std::int16_t>(toWhole(*this, -32768, 32767)); }
std::int32_t Variant::toLong() const
{
    return static_cast<std::int32_t>(toWhole(*this, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// True becomes -1, as in VB, and a Date becomes its serial number. Text follows the regional
// rules, unlike Val, which stops at a comma.
double Variant::toDouble() const
{
    return std::visit(Overload{
                          [](std::monostate) { return 0.0; },
                          [](NullValue) -> double { raise(err::InvalidUseOfNull); },
                          [](bool b) { return b ? -1.0 : 0.0; },
                          [](std::int16_t i) { return static_cast<double>(i); },
                          [](std::int32_t i) { return static_cast<double>(i); },
                          [](std::uint8_t i) { return static_cast<double>(i); },
                          [](float f) { return static_cast<double>(f); },
                          [](double d) { return d; },
                          [](Currency c) { return c.toDouble(); },
                          [](Date d) { return d.serial(); },
                          [](const QString &s) -> double {
                              double d;
                              if (!locale::parseNumber(s, d))
                                  raise(err::TypeMismatch);
                              return d;
                          },
                      },
                      v_);
}

// Whole numbers and text reach Currency without passing through a double; Single, Double and Date
// go through Currency::fromDouble.
Currency Variant::toCurrency() const
{
    return std::visit(Overload{
                          [](std::monostate) { return Currency(); },
                          [](NullValue) -> Currency { raise(err::InvalidUseOfNull); },
                          [](bool b) { return Currency::fromUnits(b ? -1 : 0); },
                          [](std::int16_t i) { return Currency::fromUnits(i); },
                          [](std::int32_t i) { return Currency::fromUnits(i); },
                          [](std::uint8_t i) { return Currency::fromUnits(i); },
                          [](float f) { return Currency::fromDouble(static_cast<double>(f)); },
                          [](double d) { return Currency::fromDouble(d); },
                          [](Currency c) { return c; },
                          [](Date d) { return Currency::fromDouble(d.serial()); },
                          [](const QString &s) -> Currency {
                              Currency c;
                              if (locale::parseCurrency(s, c))
                                  return c;
                              // Only the answer of this second parse matters, not the number it
                              // stores in d.
                              double d;
                              // A number too large for Currency is an overflow, not a type mismatch.
                              raise(locale::parseNumber(s, d) ? err::Overflow : err::TypeMismatch);
                          },
                      },
                      v_);
}

Date Variant::toDate() const
{
    return std::visit(Overload{
                          [](std::monostate) { return Date(); },
                          [](NullValue) -> Date { raise(err::InvalidUseOfNull); },
                          [](Date d) { return d; },
                          [](const QString &s) -> Date {
                              Date d;
                              if (!locale::parseDate(s, d))
                                  raise(err::TypeMismatch);
                              return d;
                          },
                          [this](const auto &) {
                              const Date d = Date::fromSerial(toDouble());
                              if (!d.isInRange())
                                  raise(err::Overflow);
                              return d;
                          },
                      },
                      v_);
}

// A Single is shown with 7 significant digits and a Double with 15, so the noise of their binary
// form does not appear: a Double of 0.1 + 0.2 reads 0,3. Empty gives an empty string, but Null
// raises.
QString Variant::toString() const
{
    return std::visit(Overload{
                          [](std::monostate) { return QString(); },
                          [](NullValue) -> QString { raise(err::InvalidUseOfNull); },
                          [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](std::int16_t i) { return QString::number(i); },
                          [](std::int32_t i) { return QString::number(i); },
                          [](std::uint8_t i) { return QString::number(i); },
                          [](float f) { return locale::numberToString(static_cast<double>(f), 7); },
                          [](double d) { return locale::numberToString(d, 15); },
                          [](Currency c) { return locale::currencyToString(c); },
                          [](Date d) { return locale::dateToString(d); },
                          [](const QString &s) { return s; },
                      },
                      v_);
}

} // namespace vb

#include "common/print/amounts.h"
#include "common/formhelpers.h"
#include "common/print/session.h"
#include "common/settings.h"
#include "platform/registry/registry.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <cmath>

namespace common::print {

namespace {

int readDrukZer()
{
    const QString text = vb::GetSetting(CurrentProgram().registryApp, QString::fromLatin1(LoadSection),
                                        QStringLiteral("DrukZer"), QStringLiteral("1"));
    return vb::CInt(vb::Variant(text));
}

int drukZer()
{
    PrintSession &s = Session();
    if (!s.running)
        return readDrukZer();
    if (!s.drukZer)
        s.drukZer = readDrukZer();
    return *s.drukZer;
}

// Whole digits laid into `groups` groups of three digit places with a literal blank between
// groups, as the patterns "### ### ##0" and "### ### ### ###" lay them: digits beyond the
// places all stand before the first group, the blanks of groups no digit reached stay in front,
// the minus sign stands right before the first digit.
QString layDigits(const QString &digits, int groups, bool negative)
{
    const int places = groups * 3;
    const int n = static_cast<int>(digits.size());
    QString out;
    if (n > places) {
        if (negative)
            out += u'-';
        out += digits.left(n - places);
    }
    for (int p = 0; p < places; ++p) {
        if (p > 0 && p % 3 == 0)
            out += u' ';
        const int d = p - (places - n);
        if (d < 0)
            continue;
        if (d == 0 && negative && n <= places)
            out += u'-';
        out += digits[d];
    }
    return out;
}

} // namespace

QString FormatKwota(vb::Currency amount)
{
    const vb::Currency rounded = vb::RoundHalfAwayFromZero(amount, 2);
    const std::int64_t raw = rounded.raw() < 0 ? -rounded.raw() : rounded.raw();
    const std::int64_t cents = raw / 100;
    const QString whole = QString::number(cents / 100);
    const QString text = layDigits(whole, 3, rounded.raw() < 0) + u',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return vb::Trim(text);
}

QString FormatKwotaDruk(vb::Currency amount)
{
    if (drukZer() != 1 && amount == vb::Currency())
        return QString();
    return FormatKwota(amount);
}

QString FormatKwotaJPK(vb::Currency &amount)
{
    amount = vb::RoundHalfAwayFromZero(amount, 2);
    return amount.toPlainString();
}

QString FormatPole(const QString &text, int code)
{
    const vb::Variant value(text);
    switch (code) {
    case 0: return FormatCurrency(value);
    case 1: return FormatDate(value);
    case 2: return FormatNumber(value);
    case 3: {
        if (!vb::IsNumeric(value))
            return text;
        const double number = vb::RoundHalfAwayFromZero(vb::CDbl(value), 0);
        const QString digits = number == 0 ? QString() : QString::number(std::abs(number), 'f', 0);
        return layDigits(digits, 4, number < 0);
    }
    case 10: return text;
    default: return QString();
    }
}

} // namespace common::print

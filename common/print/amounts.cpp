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
    // "### ### ##0.00" trimmed, written digit by digit (grids and print-outs format every amount
    // they show): the whole złoty in three groups of three, any digits beyond them before the
    // first group without a blank (as layDigits lays them), the minus sign before the first digit.
    const vb::Currency rounded = vb::RoundHalfAwayFromZero(amount, 2);
    const bool negative = rounded.raw() < 0;
    const std::uint64_t cents = (negative ? 0 - static_cast<std::uint64_t>(rounded.raw()) : static_cast<std::uint64_t>(rounded.raw())) / 100;
    char16_t digits[24];
    int n = 0;
    for (std::uint64_t whole = cents / 100; n == 0 || whole != 0; whole /= 10)
        digits[n++] = static_cast<char16_t>(u'0' + whole % 10);
    char16_t text[48];
    int at = 0;
    if (negative)
        text[at++] = u'-';
    const int ungrouped = n > 9 ? n - 9 : 0;
    for (int i = 0; i < n; ++i) {
        if (i > ungrouped && (n - i) % 3 == 0)
            text[at++] = u' ';
        text[at++] = digits[n - 1 - i];
    }
    text[at++] = u',';
    text[at++] = static_cast<char16_t>(u'0' + cents % 100 / 10);
    text[at++] = static_cast<char16_t>(u'0' + cents % 10);
    return QString(reinterpret_cast<const QChar *>(text), at);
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

// VB's comparisons: Compare of two Variants and the Polish case-blind text order.
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <array>
#include <cmath>

namespace vb {

namespace {

// The Polish alphabet in its order; a letter's place here is its primary weight.
constexpr char16_t kAlphabet[] = u"a\u0105bc\u0107de\u0119fghijkl\u0142mn\u0144o\u00f3pqrs\u015btuvwxyz\u017a\u017c";
constexpr int kLetterCount = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;

// Primary classes: other characters (by code; all non-ASCII ones together) < digits < letters
// of the Latin alphabet in Polish order < letters of other scripts (by code).
constexpr std::uint32_t kOther = 0, kOtherNonAscii = 200, kDigit = 1000, kLetter = 2000, kForeign = 100000;

struct Weight {
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0; // tells apart letters that share a primary (e and é), never case
};

int alphabetIndex(char16_t c)
{
    for (int i = 0; i < kLetterCount; ++i)
        if (kAlphabet[i] == c)
            return i;
    return -1;
}

Weight computeWeight(char16_t unit)
{
    const QChar lower = QChar(unit).toLower();
    const char16_t c = lower.unicode();
    if (const int i = alphabetIndex(c); i >= 0)
        return {kLetter + static_cast<std::uint32_t>(i), 0};
    if (c >= u'0' && c <= u'9')
        return {kDigit + (c - u'0'), 0};
    if (lower.isLetter()) {
        // A Latin letter with a mark that the Polish alphabet lacks (é, ü, č) sorts with its base letter.
        const QString dec = lower.decomposition();
        if (!dec.isEmpty()) {
            if (const int i = alphabetIndex(dec[0].toLower().unicode()); i >= 0)
                return {kLetter + static_cast<std::uint32_t>(i), c};
        }
        return {kForeign + c, 0};
    }
    return {c < 128 ? kOther + c : kOtherNonAscii, c};
}

Weight weightOf(QChar ch)
{
    // Latin-1, Latin Extended-A and -B from a table; the rest as computed.
    static const auto table = [] {
        std::array<Weight, 0x250> t{};
        for (char16_t u = 0; u < t.size(); ++u)
            t[u] = computeWeight(u);
        return t;
    }();
    const char16_t u = ch.unicode();
    return u < table.size() ? table[u] : computeWeight(u);
}

template <class T> int sign(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool isExactNumber(VarType t)
{
    return t == VarType::Integer || t == VarType::Long || t == VarType::Byte || t == VarType::Boolean
        || t == VarType::Currency || t == VarType::Empty;
}

bool isNumber(VarType t)
{
    return isExactNumber(t) || t == VarType::Single || t == VarType::Double;
}

int compareNumbers(const Variant &a, const Variant &b)
{
    if (isExactNumber(a.type()) && isExactNumber(b.type()))
        return sign(a.toCurrency().raw(), b.toCurrency().raw());
    return sign(a.toDouble(), b.toDouble());
}

// A text against a number: the text must read as a number.
int compareTextWithNumber(const QString &text, const Variant &number, bool textFirst)
{
    int r;
    Currency c;
    double d;
    if (isExactNumber(number.type()) && locale::parseCurrency(text, c))
        r = sign(c.raw(), number.toCurrency().raw());
    else if (locale::parseNumber(text, d))
        r = sign(d, number.toDouble());
    else
        raise(err::TypeMismatch);
    return textFirst ? r : -r;
}

} // namespace

int CompareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint32_t pa = weightOf(a[i]).primary, pb = weightOf(b[i]).primary;
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const std::uint32_t sa = weightOf(a[i]).secondary, sb = weightOf(b[i]).secondary;
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
    return 0;
}

int CompareText(const QString &a, const QString &b) { return CompareText(QStringView(a), QStringView(b)); }

int Compare(const Variant &a, const Variant &b, CompareMethod compare)
{
    if (a.isNull() || b.isNull())
        raise(err::InvalidUseOfNull);
    const VarType ta = a.type(), tb = b.type();
    const bool sa = ta == VarType::String, sb = tb == VarType::String;
    if ((sa || ta == VarType::Empty) && (sb || tb == VarType::Empty) && (sa || sb))
        return StrComp(a.toString(), b.toString(), compare);
    if (sa && isNumber(tb) && tb != VarType::Empty)
        return compareTextWithNumber(a.get<QString>(), b, true);
    if (sb && isNumber(ta) && ta != VarType::Empty)
        return compareTextWithNumber(b.get<QString>(), a, false);
    if (ta == VarType::Date || tb == VarType::Date)
        return sign(a.toDate().serial(), b.toDate().serial()); // a text beside a date reads as a date
    return compareNumbers(a, b);
}

} // namespace vb

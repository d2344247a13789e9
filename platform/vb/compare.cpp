// VB's comparisons: Compare of two Variants and the Polish case-blind text order.
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <array>
#include <cmath>
#include <cstring>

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

namespace {

// The UTF-16 units of UTF-8 text, one after another; false at the end or at a byte sequence
// that is not UTF-8 (then `bad` is set).
struct Utf8Units {
    const unsigned char *p, *end;
    char16_t low = 0;   // the second half of a surrogate pair, when one is due
    bool bad = false;

    bool next(char16_t &u)
    {
        if (low) {
            u = low;
            low = 0;
            return true;
        }
        if (p == end)
            return false;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            u = c;
            return true;
        }
        int more;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            bad = true;
            return false;
        }
        if (end - p <= more) {
            bad = true;
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80) {
                bad = true;
                return false;
            }
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            bad = true;   // overlong, out of range or a lone surrogate
            return false;
        }
        p += more + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            u = char16_t(0xD800 + (cp >> 10));
            low = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            u = char16_t(cp);
        }
        return true;
    }
};

} // namespace

int CompareTextUtf8(const char *a, qsizetype na, const char *b, qsizetype nb)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    // Unit by unit as CompareText goes over the UTF-16 of both: primary weights, then the
    // length, then secondary weights. A text that is not UTF-8 is compared as QString reads it.
    const auto slow = [a, na, b, nb] { return CompareText(QString::fromUtf8(a, na), QString::fromUtf8(b, nb)); };
    // Equal bytes are equal characters with equal weights: the comparison starts at the first
    // character in which the two differ (a byte that goes on a character goes back to its start).
    qsizetype same = 0;
    const qsizetype shorter = std::min(na, nb);
    bool plain = true;
    for (; same < shorter && ua[same] == ub[same]; ++same)
        plain = plain && ua[same] < 0x80;
    while (same > 0 && same < shorter && (ua[same] & 0xC0) == 0x80)
        --same;
    if (same == na && same == nb)
        return 0;
    if (!plain) {
        // The characters passed over must be UTF-8 for their end to be a character's start.
        Utf8Units prefix{ua, ua + same};
        char16_t u;
        while (prefix.next(u)) {
        }
        if (prefix.bad)
            return slow();
    }
    ua += same;
    ub += same;
    na -= same;
    nb -= same;
    Utf8Units x{ua, ua + na}, y{ub, ub + nb};
    // QString drops a leading byte order mark: such a text is compared as QString reads it.
    if ((na >= 3 && std::memcmp(a, "\xEF\xBB\xBF", 3) == 0) || (nb >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0))
        return slow();
    for (;;) {
        char16_t cx = 0, cy = 0;
        const bool hx = x.next(cx), hy = y.next(cy);
        if (x.bad || y.bad)
            return slow();
        // What follows a difference cannot change it (a byte sequence that is not UTF-8 further
        // on still reads as at least one unit), so the answer stands without reading on.
        if (!hx || !hy) {
            if (hx || hy)
                return hx ? 1 : -1;
            break;
        }
        const std::uint32_t px = weightOf(QChar(cx)).primary, py = weightOf(QChar(cy)).primary;
        if (px != py)
            return px < py ? -1 : 1;
    }
    Utf8Units x2{ua, ua + na}, y2{ub, ub + nb};
    char16_t cx = 0, cy = 0;
    while (x2.next(cx) && y2.next(cy)) {
        const std::uint32_t sx = weightOf(QChar(cx)).secondary, sy = weightOf(QChar(cy)).secondary;
        if (sx != sy)
            return sx < sy ? -1 : 1;
    }
    return 0;
}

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

qsizetype TextSortKeyUtf8(const char *utf8, qsizetype n, unsigned char *out, qsizetype room)
{
    // Primary weights shifted by one (two bytes, or 255 and three bytes for the few that do
    // not fit), a separator of two zero bytes, then secondary weights (two bytes each).
    // Primaries decide first; when one text's run out first, its separator meets the other's
    // next primary, which is greater: the shorter text sorts first, as CompareText has it; equal
    // primaries and lengths leave the secondaries.
    thread_local std::u16string units;
    units.clear();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    Utf8Units reader{p, p + n};
    // QString drops a leading byte order mark: such a text is read as QString reads it.
    reader.bad = n >= 3 && std::memcmp(utf8, "\xEF\xBB\xBF", 3) == 0;
    char16_t u;
    while (!reader.bad && static_cast<qsizetype>(units.size()) * 2 < room && reader.next(u))
        units.push_back(u);
    if (reader.bad) {
        const QString text = QString::fromUtf8(utf8, n);
        units.assign(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<size_t>(text.size()));
    }
    const bool whole = reader.bad || (reader.p == reader.end && !reader.low);
    qsizetype at = 0;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int b = bytes - 1; b >= 0 && at < room; --b)
            out[at++] = static_cast<unsigned char>(v >> (8 * b));
    };
    for (char16_t c : units) {
        if (at >= room)
            return at;
        const std::uint32_t w = weightOf(QChar(c)).primary + 1;
        if (w < 0xFF00) {
            put(w, 2);
        } else {
            put(0xFF, 1);
            put(w, 3);
        }
    }
    if (!whole)
        return at;   // cut short within the primaries
    put(0, 2);
    for (char16_t c : units) {
        if (at >= room)
            return at;
        put(weightOf(QChar(c)).secondary, 2);
    }
    return at;
}

} // namespace vb

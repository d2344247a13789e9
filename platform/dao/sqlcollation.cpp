// The Polish case-blind collation and Jet's LIKE patterns.
//
// Text columns are declared with the collation of the program's own name (kTextCollation). An
// outside tool such as the sqlite3 shell does not know it: it reads the rows, but cannot search
// those columns, write to their tables, REINDEX or VACUUM, so it can never rebuild our indexes
// in another order and leave a unique index that takes duplicates. The layer rebuilds the
// indexes itself (Database::RebuildIndexes, run by the company repair).
//
// Files made by earlier test versions of the layer declared the same columns COLLATE NOCASE;
// the same order is registered under that name too, so that such files keep working here. No
// such file was ever given to a user.
#include "platform/dao/sqlfunctions.h"
#include "platform/dao/sqlvalues.h"
#include "platform/vb/vbfunc.h"
#include <cstdint>
#include <vector>

namespace dao::sqlfn {

namespace {

using namespace detail;

constexpr int kInvalidPattern = 93;

// ---------------------------------------------------------------------------------------------
// The Polish case-blind order of VB's text compare (vb::CompareText), so that the database sorts
// and compares text as the programs' own "Option Compare Text" code does.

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
    return vb::CompareTextUtf8(reinterpret_cast<const char *>(a + i), na - i, reinterpret_cast<const char *>(b + i), nb - i);
}

int polishCollation(void *, int na, const void *a, int nb, const void *b)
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

} // namespace

namespace detail {

void registerCollation(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, polishCollation, nullptr);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, polishCollation, nullptr);
    addFunction(db, "like", 2, guarded<fnLike>);
}

} // namespace detail

bool likeMatch(const QString &pattern, const QString &value) { return matchPattern(compilePattern(pattern), value); }

int compareText(const char *a, int na, const char *b, int nb)
{
    return compareUtf8(reinterpret_cast<const unsigned char *>(a), na, reinterpret_cast<const unsigned char *>(b), nb);
}

} // namespace dao::sqlfn

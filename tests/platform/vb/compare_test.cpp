// Polish case-blind text order and VB's comparison of Variants.
#include "platform/vb/vbfunc.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

using namespace vb;

TEST(CompareText, PolishLettersFollowTheirBaseLetters)
{
    struct Case { const char *a, *b; int sign; };
    const Case cases[] = {
        {"a", "ą", -1}, {"ą", "b", -1}, {"c", "ć", -1}, {"ć", "d", -1}, {"e", "ę", -1}, {"ę", "f", -1},
        {"l", "ł", -1}, {"ł", "m", -1}, {"n", "ń", -1}, {"ń", "o", -1}, {"o", "ó", -1}, {"ó", "p", -1},
        {"s", "ś", -1}, {"ś", "t", -1}, {"z", "ź", -1}, {"ź", "ż", -1}, {"z", "ż", -1},
        // case-blind
        {"ABC", "abc", 0}, {"Łódź", "łÓDŹ", 0}, {"Ą", "ą", 0}, {"ŻÓŁW", "żółw", 0},
        // whole words: the first differing letter decides
        {"Ćma", "Cyrk", 1}, {"Zając", "Żaba", -1}, {"łąka", "Łódź", -1}, {"Sowa", "Śliwa", -1},
        {"ab", "abc", -1}, {"", "a", -1}, {"zz", "ą", 1},
        // other characters before digits before letters
        {" ", "1", -1}, {"1", "a", -1}, {"9", "A", -1}, {"-", "0", -1},
        // letters foreign to Polish sort with their base letter, apart from it
        {"e", "é", -1}, {"é", "f", -1}, {"Müller", "Muller", 1}, {"Müller", "Mv", -1},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        const int r = CompareText(a, b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = CompareText(b, a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(CompareText, SortsAListOfNamesInPolishOrder)
{
    QStringList names = {QStringLiteral("Żaba"),  QStringLiteral("zebra"),  QStringLiteral("Źródło"), QStringLiteral("Łódź"),
                         QStringLiteral("Lublin"), QStringLiteral("łąka"),  QStringLiteral("Ala"),    QStringLiteral("Ąb"),
                         QStringLiteral("Ćma"),   QStringLiteral("Cyrk"),   QStringLiteral("ósemka"), QStringLiteral("Opole"),
                         QStringLiteral("Pole"),  QStringLiteral("ALA")};
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return CompareText(a, b) < 0; });
    const QStringList expected = {QStringLiteral("Ala"),    QStringLiteral("ALA"),   QStringLiteral("Ąb"),     QStringLiteral("Cyrk"),
                                  QStringLiteral("Ćma"),    QStringLiteral("Lublin"), QStringLiteral("łąka"),  QStringLiteral("Łódź"),
                                  QStringLiteral("Opole"),  QStringLiteral("ósemka"), QStringLiteral("Pole"),  QStringLiteral("zebra"),
                                  QStringLiteral("Źródło"), QStringLiteral("Żaba")};
    EXPECT_EQ(names, expected);
}

TEST(CompareText, Utf8BytesCompareAsTheirText)
{
    // Every pair of a mixed list: the order over UTF-8 bytes, and that of their sort keys, is
    // CompareText's over the strings QString reads from them, bytes that are not UTF-8 included.
    const QByteArray texts[] = {
        "", "a", "A", "ab", "abc", "ą", "Ą", "b", "Ćma", "Cyrk", "Łódź", "łÓDŹ", "łąka", "é", "e", "f", "Müller", "Muller",
        "Mv", "1", "9", " ", "-", "zz", "Żaba", "Zając", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81" "a",
        "ab\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80x", "x\xF4\x90\x80\x80", "\xEF\xBB\xBF" "a", "a\xEF\xBB\xBF", "\xCE\xB1\xCE\xB2",
        "\xD0\x96\xD0\xB0", "Ab\xC3\xA9", "AB\xC3\x89", "abe\xCC\x81",
    };
    for (const QByteArray &a : texts)
        for (const QByteArray &b : texts) {
            const int want = CompareText(QString::fromUtf8(a), QString::fromUtf8(b));
            const int got = CompareTextUtf8(a.constData(), a.size(), b.constData(), b.size());
            EXPECT_EQ((got > 0) - (got < 0), (want > 0) - (want < 0)) << a.toHex().constData() << " vs " << b.toHex().constData();
            // Sort keys compare as bytes in the same order; keys cut short never contradict it.
            for (const qsizetype room : {qsizetype(512), qsizetype(7), qsizetype(3)}) {
                unsigned char ka[512], kb[512];
                const qsizetype la = TextSortKeyUtf8(a.constData(), a.size(), ka, room);
                const qsizetype lb = TextSortKeyUtf8(b.constData(), b.size(), kb, room);
                int byKey = std::memcmp(ka, kb, static_cast<size_t>(std::min(la, lb)));
                if (byKey == 0 && room == 512)
                    byKey = (la > lb) - (la < lb);
                if (byKey != 0 || room == 512) {
                    EXPECT_EQ((byKey > 0) - (byKey < 0), (want > 0) - (want < 0))
                        << a.toHex().constData() << " vs " << b.toHex().constData() << " in " << room << " bytes";
                }
            }
        }
}

TEST(CompareVariants, FollowsVbRules)
{
    struct Case { Variant a, b; int out; };
    const Case cases[] = {
        {1, 2, -1},
        {cur("0.1"), 0.1, 0},
        {cur("100000000000.0001"), cur("100000000000"), 1},   // exact, no Double rounding
        {Variant(std::int16_t(5)), cur("5"), 0},
        {true, -1, 0},
        {5, "5", 0},
        {"10", 9, 1},
        {cur("1234.56"), "1 234,56", 0},
        {"abc", "abd", -1},
        {"abc", "ABC", 1},                                     // binary: 'a' after 'A'
        {Variant(), 0, 0},
        {Variant(), "", 0},
        {Variant(), Variant(), 0},
        {Date::fromYMD(2023, 3, 5), "05-03-2023", 0},
        {Date::fromYMD(2023, 3, 5), Date::fromYMD(2023, 3, 6), -1},
        {Date::fromYMD(2023, 3, 5), 44990, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Compare(c.a, c.b), c.out) << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
    EXPECT_EQ(Compare("abc", "ABC", CompareMethod::Text), 0);
    EXPECT_EQ(Compare("ćma", "Cyrk", CompareMethod::Text), 1);
    EXPECT_EQ(StrComp(QStringLiteral("ćma"), QStringLiteral("Cyrk"), CompareMethod::Text), 1);
    EXPECT_EQ(StrComp(QStringLiteral("b"), QStringLiteral("a")), 1);
    EXPECT_EQ(vbErrorOf([] { Compare(5, "abc"); }), 13);
    EXPECT_EQ(vbErrorOf([] { Compare(Null, 1); }), 94);
    EXPECT_EQ(vbErrorOf([] { Compare("a", Null); }), 94);
}

// The form helpers on a canvas that records what they draw and measures every character as
// 100 twips: cells, columns, heavy rules, labels, wrapped text and the cut at an edge.
#include "vostira/printing/helpers.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The defaulted comparison lets a whole recorded vector be checked with one EXPECT_EQ, so a wrong
// count, order or position all fail the same way.
struct HelperText {
    QString text;
    std::int32_t x, y;
    bool operator==(const HelperText &) const = default;
};

struct HelperLine {
    std::int32_t x1, y1, x2, y2;
    bool box;
    bool operator==(const HelperLine &) const = default;
};

struct HelperFill {
    std::int32_t x1, y1, x2, y2;
    std::uint32_t colour;
    bool operator==(const HelperFill &) const = default;
};

// Each draw call is appended to a vector in call order and nothing is drawn. The fixed metrics
// make every expected position computable by hand.
class HelperCanvas : public vostira::FormCanvas {
public:
    // The font is ignored, so no font choice can change the widths or the line height that the
    // helpers work with.
    void SetFont(double, std::optional<bool>, std::optional<bool>, std::optional<bool>, std::optional<QString>) override {}
    void Text(const QString &t, double x, std::optional<double> y) override
    {
        // Without a y the text goes one line (200 twips) below the previous one.
        const std::int32_t at = y ? vostira::Twips(*y) : (texts.empty() ? 0 : texts.back().y + 200);
        texts.push_back({t, vostira::Twips(x), at});
    }
    // The line's width and colour are not recorded, so a comparison of lines says nothing about
    // them.
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box, int,
              std::optional<std::uint32_t>) override
    {
        lines.push_back({x1, y1, x2, y2, box});
    }
    void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) override
    {
        fills.push_back({x1, y1, x2, y2, colour});
    }
    // Six characters measure 600 twips, spaces and punctuation counting like letters.
    std::int32_t TextWidth(const QString &t) const override { return std::int32_t(t.size()) * 100; }
    std::int32_t LineHeight() const override { return 200; }
    std::vector<HelperText> texts;
    std::vector<HelperLine> lines;
    std::vector<HelperFill> fills;
};

// The order of the result is the order of printing, not a sorted one, so cells printed out of
// sequence fail the comparison.
std::vector<std::int32_t> xs(const HelperCanvas &c)
{
    std::vector<std::int32_t> out;
    for (const HelperText &t : c.texts)
        out.push_back(t.x);
    return out;
}

// The first character stands 40 twips inside its cell, hence 1040 for a start at 1000. With a 5 mm
// pitch of 283.5 twips the second falls on 1323.5 and goes up to 1324, while the fourth falls on
// 1890.5 and goes down to 1890. The pitch is multiplied before rounding: at 4.5 mm, four steps of
// 255.15 give 2060.6 and so 2061, where four rounded steps of 255 would end at 2060.
TEST(FormHelpers, CellsStandOnePitchApartRoundedHalvesToEven)
{
    struct Case {
        const char *what;
        double pitch;
        std::vector<std::int32_t> x;
    } const cases[] = {
        {"5 mm", vostira::Pitch5mm, {1040, 1324, 1607, 1890, 2174}},
        {"284 twips", vostira::Pitch284, {1040, 1324, 1608, 1892, 2176}},
        {"4.5 mm", vostira::Pitch45mm, {1040, 1295, 1550, 1805, 2061}},
        {"2.8 mm", vostira::Pitch28mm, {1040, 1199, 1358, 1516, 1675}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HelperCanvas canvas;
        vostira::PrintCharCellsAt(canvas, QStringLiteral("abcde"), 1000, 500, c.pitch);
        EXPECT_EQ(xs(canvas), c.x);
        // The count is asserted because the next check indexes the fourth text.
        ASSERT_EQ(canvas.texts.size(), 5u);
        EXPECT_EQ(canvas.texts[3].text, QStringLiteral("d"));
        for (const HelperText &t : canvas.texts)
            EXPECT_EQ(t.y, 500);
    }
    // An empty string records no text at all, not even an empty one.
    HelperCanvas empty;
    vostira::PrintCharCells(empty, QString(), 0, 0);
    EXPECT_TRUE(empty.texts.empty());
}

TEST(FormHelpers, ColumnsRulesAndLabels)
{
    HelperCanvas c;
    // A column steps 140 twips down for each character and keeps x as given, without the 40 twips
    // inset of the cells.
    vostira::PrintCharColumn(c, QStringLiteral("abc"), 0, 0);
    EXPECT_EQ(c.texts, (std::vector<HelperText>{{QStringLiteral("a"), 0, 0}, {QStringLiteral("b"), 0, 140},
                                                {QStringLiteral("c"), 0, 280}}));
    // The given line is the first of the three. The other two follow 10 and 20 twips further on,
    // downwards for the horizontal rule and to the right for the vertical one.
    vostira::PrintTripleLineH(c, 0, 0, 100, 0);
    vostira::PrintTripleLineV(c, 5, 10, 5, 90);
    EXPECT_EQ(c.lines, (std::vector<HelperLine>{{0, 0, 100, 0, false},
                                                {0, 10, 100, 10, false},
                                                {0, 20, 100, 20, false},
                                                {5, 10, 5, 90, false},
                                                {15, 10, 15, 90, false},
                                                {25, 10, 25, 90, false}}));
    // A fresh canvas is needed, since the rules drawn above would break the check that the label
    // draws no line.
    HelperCanvas l;
    vostira::PrintBoxedLabel(l, QStringLiteral("kwota"), 4655, 1580);
    // The label's small rectangle is a patch of the window's colour, not a black outline, and the
    // text starts where it ends.
    EXPECT_TRUE(l.lines.empty());
    // The patch starts 50 right of and 40 below the given point: 4655 + 50 = 4705 and 1580 + 40 =
    // 1620. It is 50 wide and 100 high, so the text begins at 4755.
    EXPECT_EQ(l.fills, (std::vector<HelperFill>{{4705, 1620, 4755, 1720, vostira::ColourWindow}}));
    EXPECT_EQ(l.texts, (std::vector<HelperText>{{QStringLiteral("kwota"), 4755, 1620}}));
}

// At 100 twips a character "aaa bbb" takes 700 and fits in 800, but adding " ccc" makes 1100, so
// the break falls at the second space. A word is never split, even when it alone exceeds the
// width. Outer blanks are trimmed, and an empty text still prints one empty piece, which uses up a
// line.
TEST(FormHelpers, WrappedTextBreaksAtTheLastSeparatorThatFits)
{
    struct Case {
        const char *what;
        QString text;
        std::int32_t width;
        std::vector<QString> lines;
    } const cases[] = {
        {"fits", QStringLiteral("  Bank Polski "), 2000, {QStringLiteral("Bank Polski")}},
        {"empty", QString(), 500, {QString()}},
        {"five words, two to a line", QStringLiteral("aaa bbb ccc ddd eee"), 800,
         {QStringLiteral("aaa bbb"), QStringLiteral("ccc ddd"), QStringLiteral("eee")}},
        {"comma and semicolon break and are dropped", QStringLiteral("aaaa,bbbb;cccc"), 500,
         {QStringLiteral("aaaa"), QStringLiteral("bbbb"), QStringLiteral("cccc")}},
        {"a word wider than the width stands alone", QStringLiteral("aaaaaaaaaa bb cc"), 600,
         {QStringLiteral("aaaaaaaaaa"), QStringLiteral("bb cc")}},
        {"one long word", QStringLiteral("aaaaaaaaaa"), 300, {QStringLiteral("aaaaaaaaaa")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HelperCanvas canvas;
        // The seeded text gives the pieces a previous line to follow: the first lands at 1200, the
        // next at 1400. The loop below starts at 1 to skip it.
        canvas.texts.push_back({QStringLiteral("start"), 0, 1000});
        vostira::PrintWrapped(canvas, c.text, c.width, 300);
        std::vector<QString> got;
        for (size_t i = 1; i < canvas.texts.size(); ++i) {
            got.push_back(canvas.texts[i].text);
            EXPECT_EQ(canvas.texts[i].x, 300);
            EXPECT_EQ(canvas.texts[i].y, 1000 + 200 * std::int32_t(i)) << "each piece one line lower";
        }
        // The whole list is compared, so a missing or surplus piece fails as well as a wrong one.
        EXPECT_EQ(got, c.lines);
    }
    HelperCanvas sameLine;
    // "aaa bbb" would need 700 of the 500 available, so each word becomes a piece of its own.
    vostira::PrintWrapped(sameLine, QStringLiteral("aaa bbb ccc"), 500, 10, 700);
    ASSERT_EQ(sameLine.texts.size(), 3u);
    for (const HelperText &t : sameLine.texts)
        EXPECT_EQ(t.y, 700) << "with y given every piece prints at that y";
}

// The limit is inclusive: six characters of 100 fit exactly in 600. In 450 only four whole
// characters fit, and in 50 not even one, which leaves an empty string.
TEST(FormHelpers, FitToWidthCutsOnlyWhatRunsOver)
{
    HelperCanvas c;
    EXPECT_EQ(vostira::FitToWidth(c, QStringLiteral("abcdef"), 600), QStringLiteral("abcdef"));
    EXPECT_EQ(vostira::FitToWidth(c, QStringLiteral("abcdef"), 450), QStringLiteral("abcd"));
    EXPECT_EQ(vostira::FitToWidth(c, QStringLiteral("abcdef"), 50), QString());
}

} // namespace

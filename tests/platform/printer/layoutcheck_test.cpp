// The reading of recorded pages that the print-out tests rely on: what counts as a text crossed
// by a line, two texts on top of each other, and a text outside its cell.
#include "platform/printer/layoutcheck.h"
#include <QPointF>
#include <gtest/gtest.h>

namespace {

using layoutcheck::LayoutFaults;

// A landscape page with a one-row grid: verticals at 1000, 3000 and 5000 twips from 1000 to
// 2000, horizontal lines at 1000 and 2000, and the texts given (8-point Arial).
printer::RecordedPage grid(std::initializer_list<std::pair<QPointF, QString>> texts, int style = 0)
{
    printer::RecordedPage page;
    page.width = 16838;
    page.height = 11906;
    page.left = page.top = 240;
    for (double x : {1000.0, 3000.0, 5000.0})
        page.ops.push_back(printer::LineOp{x, 1000, x, 2000, 1, 0, Qt::black});
    for (double y : {1000.0, 2000.0})
        page.ops.push_back(printer::LineOp{1000, y, 5000, y, 1, style, Qt::black});
    for (const auto &[at, text] : texts) {
        printer::TextOp t;
        t.x = at.x();
        t.y = at.y();
        t.text = text;
        t.font.name = QStringLiteral("Arial CE");
        t.font.size = 8;
        page.ops.push_back(t);
    }
    return page;
}

double width(const QString &text)
{
    printer::TextOp t;
    t.text = text;
    t.font.name = QStringLiteral("Arial CE");
    t.font.size = 8;
    const layoutcheck::Box b = layoutcheck::TextBox(t);
    return b.right - b.left;
}

TEST(LayoutCheck, TextsWellInsideTheirCellsAreFitToFile)
{
    // Right-aligned 30 twips short of the line, left-aligned 85 twips after it; a blank text and
    // titles outside the grid do not count against it.
    const QString amount = QStringLiteral("1 234,56");
    EXPECT_TRUE(LayoutFaults(grid({{{1085, 1100}, QStringLiteral("FV 1/2023")},
                                   {{3000 - 30 - width(amount), 1100}, amount},
                                   {{3085, 1500}, QStringLiteral(" ")},
                                   {{2000, 300}, QStringLiteral("Tytuł")}}))
                    .isEmpty());
}

TEST(LayoutCheck, ALineThroughOrAgainstATextIsAFault)
{
    const QString amount = QStringLiteral("1 234,56");
    const struct {
        const char *what;
        QPointF at;
        QString text;
        int style;
    } cases[] = {
        {"digits touching the column line", {3000 - width(amount), 1100}, amount, 0},
        {"digits 10 twips from it", {3000 - 10 - width(amount), 1100}, amount, 0},
        {"a text across the column line", {2500, 1100}, QStringLiteral("Przedsiębiorstwo Handlowe"), 0},
        {"a dotted line along the text's top", {1085, 1000}, QStringLiteral("Żółw"), 2},
        {"the bottom line through the descenders", {1085, 2000 - 150}, QStringLiteral("(7)"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = LayoutFaults(grid({{c.at, c.text}}, c.style));
        ASSERT_FALSE(faults.isEmpty());
        EXPECT_TRUE(faults.front().contains(QStringLiteral("crossed or touched by the line"))) << faults.front().toStdString();
    }
}

TEST(LayoutCheck, TextsOnTopOfEachOtherAndTextsOffTheirCellAreFaults)
{
    const QStringList overlap =
        LayoutFaults(grid({{{1085, 1100}, QStringLiteral("Sprzedaż")}, {{1300, 1150}, QStringLiteral("towarów")}}));
    ASSERT_EQ(overlap.size(), 1);
    EXPECT_TRUE(overlap.front().contains(QStringLiteral("\"Sprzedaż\" at (1085, 1100) overlaps \"towarów\"")));
    // Two lines of a cell 227 twips apart do not overlap.
    EXPECT_TRUE(
        LayoutFaults(grid({{{1085, 1100}, QStringLiteral("Sprzedaż")}, {{1085, 1327}, QStringLiteral("towarów")}})).isEmpty());

    // Past the edge of the paper's printable area.
    const QStringList off = LayoutFaults(grid({{{16000, 300}, QStringLiteral("Strona 1")}}));
    ASSERT_EQ(off.size(), 1);
    EXPECT_TRUE(off.front().contains(QStringLiteral("does not lie inside its cell")));
}

} // namespace

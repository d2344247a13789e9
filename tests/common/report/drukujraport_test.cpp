// The report print-out from the recorded pages: header lines, column titles and cells by their
// edges and alignment, page breaks with the titles repeated, the totals block, every page
// numbered, columns that do not fit across the page printed on following pages, orientation.
#include "common/print/print_support.h"
#include "common/print/printout.h"
#include "common/report/drukujraport.h"
#include <QSet>

namespace {

using common::print::CelDrukarka;
using common::print::Printout;
using namespace common::report;
using namespace printtest;

constexpr double OriginX = 250, OriginY = 500;
constexpr int PortraitWidth = 11906 - 480 - 250 - 100;    // printable width right of the origin
constexpr int PortraitLimit = 16838 - 480 - 500 - 100 - 1000;

class Raport : public Print {
protected:
    std::vector<printer::RecordedPage> print(const ReportPrint &r, const vb::Variant &param = vb::Variant(std::int16_t(0)))
    {
        Session().WydrukCel = CelDrukarka;
        Session().WydrukParametr = param;
        Printout p(Session(), Printer());
        DrukujRaport(p, r);
        return Printer().Jobs().back().pages;
    }
    double width(const QString &text, bool bold = false)
    {
        Printer().SetFontName(QStringLiteral("Arial CE"));
        Printer().SetFontSize(10);
        Printer().SetFontBold(bold);
        return Printer().TextWidth(text);
    }
};

ReportPrint small(int rows)
{
    ReportPrint r;
    r.lista.columns = {{QStringLiteral("LP"), 800, AlignLeft}, {QStringLiteral("Data"), 1200, AlignLeft},
                       {QStringLiteral("Kwota"), 1400, AlignRight}};
    for (int i = 1; i <= rows; ++i)
        r.lista.rows.push_back({QStringLiteral("r%1").arg(i), {QStringLiteral("d%1").arg(i), QStringLiteral("%1,00").arg(i)}});
    r.podsumowania.columns = TotalsColumns();
    r.podsumowania.rows = {{QStringLiteral("Razem"), {QStringLiteral("1 234,50 zł")}}};
    return r;
}

std::vector<printer::TextOp> numbers(const printer::RecordedPage &page)
{
    std::vector<printer::TextOp> out;
    for (const printer::TextOp &t : page.Texts())
        if (t.text.startsWith(QStringLiteral("strona nr: ")))
            out.push_back(t);
    return out;
}

QStringList rowTexts(const printer::RecordedPage &page)
{
    QStringList out;
    for (const printer::TextOp &t : page.Texts())
        if (t.text.startsWith(u'r') && t.x == OriginX)
            out << t.text;
    return out;
}

TEST_F(Raport, AOnePageReportPlacesHeaderTitlesCellsAndTotalsByTheColumnEdges)
{
    ReportPrint r = small(2);
    r.header = QStringLiteral("Firma\r\nulica\r\n\r\nRaport\r\nKRYTERIA: \r\n");
    const std::vector<printer::RecordedPage> pages = print(r);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<printer::TextOp> t = pages[0].Texts();
    const double line = t[1].y - t[0].y;
    ASSERT_GT(line, 0);
    // The header from the top of the printable area, a line per CR LF, no empty line at its end.
    const char *header[] = {"Firma", "ulica", "", "Raport", "KRYTERIA: "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t[i].text, QString::fromUtf8(header[i]));
        EXPECT_DOUBLE_EQ(t[i].x, OriginX);
        EXPECT_DOUBLE_EQ(t[i].y, i * line);
    }
    // Titles 500 below the line after the header; edges 0, 915, 2230, 3745 (widths + 115).
    const double titles = 5 * line + 500;
    const std::optional<printer::TextOp> lp = FindText(pages[0], QStringLiteral("LP"));
    ASSERT_TRUE(lp);
    EXPECT_DOUBLE_EQ(lp->y, titles);
    EXPECT_DOUBLE_EQ(lp->x, OriginX);
    EXPECT_TRUE(lp->font.bold);
    EXPECT_DOUBLE_EQ(FindText(pages[0], QStringLiteral("Data"))->x, OriginX + 915);
    EXPECT_NEAR(FindText(pages[0], QStringLiteral("Kwota"))->x + width(QStringLiteral("Kwota"), true), OriginX + 3745, 0.5);
    // Rows 400 below the titles, a step of 250; cells inset by 20 from their edge.
    const std::optional<printer::TextOp> r2 = FindText(pages[0], QStringLiteral("r2"));
    ASSERT_TRUE(r2);
    EXPECT_DOUBLE_EQ(r2->y, titles + 400 + 250);
    EXPECT_FALSE(r2->font.bold);
    EXPECT_DOUBLE_EQ(FindText(pages[0], QStringLiteral("d1"))->x, OriginX + 915 + 20);
    EXPECT_NEAR(FindText(pages[0], QStringLiteral("1,00"))->x + width(QStringLiteral("1,00")), OriginX + 3745 - 20, 0.5);
    // The rule under the titles and the one above the totals, across the printable width.
    const std::vector<printer::LineOp> lines = pages[0].Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].y1, titles + 300);
    EXPECT_DOUBLE_EQ(lines[0].x2 - lines[0].x1, PortraitWidth);
    const double totalsRule = titles + 400 + 2 * 250 + 100;
    EXPECT_DOUBLE_EQ(lines[1].y1, totalsRule);
    // Totals by their own edges (4115, 5670), right-aligned cells without the inset.
    const std::optional<printer::TextOp> razem = FindText(pages[0], QStringLiteral("Razem"));
    ASSERT_TRUE(razem);
    EXPECT_DOUBLE_EQ(razem->y, totalsRule + 100);
    EXPECT_NEAR(FindText(pages[0], QStringLiteral("1 234,50 zł"))->x + width(QStringLiteral("1 234,50 zł")), OriginX + 5670, 0.5);
    // Even a report of one page carries its number.
    ASSERT_EQ(numbers(pages[0]).size(), 1u);
    EXPECT_EQ(numbers(pages[0])[0].text, QStringLiteral("strona nr: 1"));
}

TEST_F(Raport, LongReportsRepeatTheTitlesAndNumberEveryPageTheLastIncluded)
{
    const std::vector<printer::RecordedPage> pages = print(small(150));
    ASSERT_EQ(pages.size(), 3u);
    QStringList all;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::vector<printer::TextOp> n = numbers(pages[i]);
        ASSERT_EQ(n.size(), 1u) << i;
        EXPECT_EQ(n[0].text, QStringLiteral("strona nr: %1").arg(i + 1));
        // Below the last row a page can hold, inside the page.
        EXPECT_GT(n[0].y, OriginY + PortraitLimit + 250);
        EXPECT_LT(n[0].y + 300, 16838 - 480);
        const std::optional<printer::TextOp> lp = FindText(pages[i], QStringLiteral("LP"));
        ASSERT_TRUE(lp) << i;
        EXPECT_DOUBLE_EQ(lp->y, OriginY) << "an empty header: the titles at the origin";
        all << rowTexts(pages[i]);
        for (const printer::TextOp &t : pages[i].Texts()) {
            if (t.text.startsWith(u'r')) {
                EXPECT_LE(t.y, OriginY + PortraitLimit + 250) << t.text.toStdString();
            }
        }
    }
    EXPECT_EQ(all.size(), 150);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 150) << "each row once";
    EXPECT_TRUE(FindText(pages[2], QStringLiteral("Razem")));
}

TEST_F(Raport, TotalsThatDoNotFitGoToAPageOfTheirOwn)
{
    // With an empty header a page holds 59 rows (the 59th stands lower than the limit).
    const struct {
        int rows;
        size_t pages;
        bool titlesOnLast;
    } cases[] = {{50, 1, true}, {58, 2, false}, {59, 2, true}};
    for (const auto &c : cases) {
        Printer().ClearJobs();
        const std::vector<printer::RecordedPage> pages = print(small(c.rows));
        ASSERT_EQ(pages.size(), c.pages) << c.rows;
        const printer::RecordedPage &last = pages.back();
        EXPECT_EQ(FindText(last, QStringLiteral("LP")).has_value(), c.titlesOnLast) << c.rows;
        const std::optional<printer::TextOp> razem = FindText(last, QStringLiteral("Razem"));
        ASSERT_TRUE(razem) << c.rows;
        if (c.rows == 58) {
            ASSERT_EQ(last.Lines().size(), 1u);
            EXPECT_DOUBLE_EQ(last.Lines()[0].y1, OriginY) << "the rule at the top of the new page";
            EXPECT_DOUBLE_EQ(razem->y, OriginY + 100);
        }
        if (c.rows == 59) {
            EXPECT_DOUBLE_EQ(razem->y, OriginY + 400 + 100 + 100) << "titles, then the totals";
        }
        EXPECT_EQ(numbers(last).size(), 1u);
    }
}

TEST_F(Raport, ColumnsBeyondThePageWidthFollowOnPagesOfTheirOwnWithTheFirstColumn)
{
    ReportPrint r;
    r.header = QStringLiteral("Nagłówek");
    r.lista.columns.push_back({QStringLiteral("Miesiąc"), 800, AlignLeft});
    for (int j = 1; j <= 14; ++j)
        r.lista.columns.push_back({QStringLiteral("k%1").arg(j), 830, AlignRight});
    for (int i = 1; i <= 100; ++i) {
        Line l{QStringLiteral("r%1").arg(i), {}};
        for (int j = 1; j <= 14; ++j)
            l.cells << QStringLiteral("c%1_%2").arg(i).arg(j);
        r.lista.rows.push_back(l);
    }
    r.podsumowania.columns = TotalsColumns();
    r.podsumowania.rows = {{QStringLiteral("Razem"), {QStringLiteral("5,00")}}};

    // Edges 915 + 945 k: eleven columns fit a portrait width of 11076, four follow.
    const std::vector<Band> bands = ColumnBands(r.lista.columns, 115, PortraitWidth);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].size(), 11u);
    EXPECT_EQ(bands[1].size(), 5u);
    EXPECT_EQ(bands[1][0].column, 0);
    EXPECT_EQ(bands[1][1].column, 11);
    EXPECT_EQ(bands[1][1].left, 915);

    const std::vector<printer::RecordedPage> pages = print(r);
    ASSERT_EQ(pages.size() % 2, 0u);
    const size_t half = pages.size() / 2;
    QSet<QString> cells;
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool first = i < half;
        EXPECT_EQ(numbers(pages[i]).at(0).text, QStringLiteral("strona nr: %1").arg(i + 1));
        EXPECT_EQ(FindText(pages[i], QStringLiteral("k1")).has_value(), first) << i;
        EXPECT_EQ(FindText(pages[i], QStringLiteral("k14")).has_value(), !first) << i;
        EXPECT_TRUE(FindText(pages[i], QStringLiteral("Miesiąc"))) << "the first column on every page";
        EXPECT_EQ(FindText(pages[i], QStringLiteral("Razem")).has_value(), i == half - 1) << i;
        if (!first) {
            EXPECT_EQ(rowTexts(pages[i]), rowTexts(pages[i - half])) << "the same rows as the first columns' page";
        }
        for (const printer::TextOp &t : pages[i].Texts()) {
            if (t.text.startsWith(u'c'))
                cells.insert(t.text);
            EXPECT_LE(t.x + width(t.text, t.font.bold), 11906 - 480 + 0.5) << t.text.toStdString() << " runs off the page";
        }
    }
    EXPECT_EQ(cells.size(), 100 * 14) << "no cell is lost";
}

TEST_F(Raport, TheParameterChoosesTheOrientation)
{
    EXPECT_FALSE(print(small(1), vb::Variant(std::int16_t(0))).at(0).IsLandscape());
    EXPECT_TRUE(print(small(1), vb::Variant(std::int16_t(1))).at(0).IsLandscape());
    EXPECT_TRUE(print(small(1), vb::Variant(std::int16_t(7))).at(0).IsLandscape()) << "another value leaves it";
}

TEST_F(Raport, OnlyCrLfPairsSplitTheHeader)
{
    ReportPrint r = small(0);
    r.header = QStringLiteral("a\r\n\r\nb\nc\r\n");
    const std::vector<printer::TextOp> t = print(r).at(0).Texts();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral("a"));
    EXPECT_EQ(t[1].text, QString());
    EXPECT_EQ(t[2].text, QStringLiteral("b\nc"));
    EXPECT_EQ(t[3].text, QStringLiteral("LP"));
}

} // namespace

// The collective statement from the recorded pages, printed from the collective transfer window
// as a user would: the heading and company block of both copies, each amount once in its
// column, the total and count, a long list over two sheets with the sums carried between them.
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "vostira/reports/instalacja.h"
#include "vostira/reports/zestawienie.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/okna.h"
#include "vostira/transfers/transfers_support.h"

namespace {

using printtest::ExpectCopies;
using printtest::FindText;

constexpr double ZbOriginX = 400, ZbOriginY = 400;
constexpr double ZbCopyD = 5670;
constexpr double ZbAmountsEnd = 3969;
// The printable height below the origin, as the simulated A4 printer gives it, less 100.
constexpr double ZbLimit = 16838 - 480 - ZbOriginY - 100;

vb::Currency zbRaw(std::int64_t raw) { return vb::Currency::fromRaw(raw); }
QString zbMoney(std::int64_t raw) { return common::FormatCurrency(vb::Variant(zbRaw(raw))); }

class Zestawienie : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        db().Execute(QStringLiteral("UPDATE FIRMA SET NAZWA1 = 'Oddział Północ', ULICA = 'Polna', NR_DOMU = '5', "
                                    "NR_LOKALU = '7', KOD = '00-950', MIASTO = 'Warszawa'"),
                     dao::dbFailOnError);
        common::WorkDate = vb::Date::fromYMD(2024, 3, 5);
        vostira::InstallTransferWindows();
        vostira::InstallReports();
        printtest::Printer().SetKeepJobs(true);
    }
    void TearDown() override
    {
        if (vostira::frmZbiorowka::IsLoadedNow())
            vostira::frmZbiorowka::Instance().Unload();
        Transfers::TearDown();
    }
    // Issues `n` bank transfers of 10,01 zł, 20,02 zł ... from slot 1 on 5 March 2024, prints
    // the window's statement on the printer and gives its pages.
    std::vector<printer::RecordedPage> printStatement(int n)
    {
        for (int i = 1; i <= n; ++i)
            vostira::IssueTransfer(db(), transfer(1, i * 100100), today());
        EXPECT_TRUE(vostira::OpenWindow(QStringLiteral("frmZbiorowka"), QStringLiteral("Zbiorówka do przelewów")));
        vostira::frmZbiorowka &w = vostira::frmZbiorowka::Instance();
        EXPECT_EQ(n, w.lstkwoty->ListCount());
        const std::size_t before = printtest::Printer().Jobs().size();
        ExpectCopies(1, false);
        w.cmdwystaw->Click();
        EXPECT_EQ(0, forms::DialogScript::pending());
        EXPECT_EQ(before + 1, printtest::Printer().Jobs().size()) << "one job, nothing reported";
        if (printtest::Printer().Jobs().size() == before)
            return {};
        return printtest::Printer().Jobs().back().pages;
    }
    static double width(const printer::TextOp &t)
    {
        printer::Printer &p = printtest::Printer();
        p.SetFontName(t.font.name);
        p.SetFontSize(t.font.size);
        p.SetFontBold(t.font.bold);
        p.SetFontItalic(t.font.italic);
        return p.TextWidth(t.text);
    }
    // The texts of one copy (0 "A", 1 "D") that end on the amounts' right edge, top to bottom.
    static QStringList column(const printer::RecordedPage &page, int copy)
    {
        QStringList out;
        const double end = ZbOriginX + copy * ZbCopyD + ZbAmountsEnd;
        for (const printer::TextOp &t : page.Texts())
            if (std::abs(t.x + width(t) - end) < 0.6)
                out << t.text;
        return out;
    }
    static int occurrences(const printer::RecordedPage &page, const QString &text)
    {
        int n = 0;
        for (const printer::TextOp &t : page.Texts())
            n += t.text == text;
        return n;
    }
};

TEST_F(Zestawienie, OneSheetPlacesBothCopiesTheCompanyTheAmountsAndTheTotal)
{
    const std::vector<printer::RecordedPage> pages = printStatement(3);
    ASSERT_EQ(1u, pages.size());
    const printer::RecordedPage &page = pages[0];
    EXPECT_FALSE(page.IsLandscape());
    // Each copy: the amounts in the window's order, then the total, all ending on one edge.
    for (int copy : {0, 1}) {
        SCOPED_TRACE(copy);
        EXPECT_EQ((QStringList{zbMoney(100100), zbMoney(200200), zbMoney(300300),
                               QStringLiteral("Razem:  ") + zbMoney(600600)}),
                  column(page, copy));
    }
    struct Expected {
        const char *text;
        double x, y;   // from the origin, copy "A"
        double size;
        bool bold;
    };
    // 284 + 850,5 = 1134,5 stands on 1134 (halves to even); h is the 8 pt line.
    printer::Printer &device = printtest::Printer();
    device.SetFontName(QStringLiteral("Arial CE"));
    device.SetFontSize(8);
    device.SetFontBold(false);
    device.SetFontItalic(false);
    const double h = double(vb::CLng(vb::Variant(device.TextHeight(QStringLiteral("Wy")))));
    ASSERT_GT(h, 100);
    const Expected expected[] = {
        {"Oddział Północ", 100, 1134 + h, 8, false},
        {"W CIĘŻAR RACHUNKU FIRMY:", 100, 908, 6, true},
        {"w (Banku): ", 100, 1985, 6, true},
        {"Nr r-ku: ", 100, 2439, 6, true},
        {"Zestawienie kwot: ", 100, 2892, 6, true},
        {"Firma", 100, 1134, 8, false},
        {"ul. Polna 5 / 7", 100, 1134 + 2 * h, 8, false},
        {"00-950 Warszawa", 100, 1134 + 3 * h, 8, false},
        {"PKO", 100, 2155, 8, false},
        {"11 1111", 100, 2609, 8, false},
        {"Data: 05-03-2024", 3856, 908, 8, false},
        {"Ilość przelewów: 3", 100, 3005 + 3 * h + 170 + h + 150, 8, true},
    };
    for (const Expected &e : expected) {
        const QString text = QString::fromUtf8(e.text);
        SCOPED_TRACE(e.text);
        EXPECT_EQ(2, occurrences(page, text)) << "once in each copy";
        const std::optional<printer::TextOp> t = FindText(page, text);
        ASSERT_TRUE(t);
        EXPECT_DOUBLE_EQ(ZbOriginX + e.x, t->x);
        EXPECT_NEAR(ZbOriginY + e.y, t->y, 1.0) << "within the rounding of a line height";
        EXPECT_DOUBLE_EQ(e.size, t->font.size);
        EXPECT_EQ(e.bold, t->font.bold);
    }
    for (const char *letter : {"A", "D"}) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(1, occurrences(page, QString::fromLatin1(letter)));
        const std::optional<printer::TextOp> t = FindText(page, QString::fromLatin1(letter));
        ASSERT_TRUE(t);
        EXPECT_DOUBLE_EQ(ZbOriginX + (letter[0] == 'D' ? ZbCopyD : 0) + 200, t->x);
        EXPECT_DOUBLE_EQ(ZbOriginY + 384, t->y);
        EXPECT_DOUBLE_EQ(18, t->font.size);
    }
    const std::optional<printer::TextOp> first = FindText(page, zbMoney(100100));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(ZbOriginY + 3005, first->y);
    // The rule 70 below the last amount's line, the title box and the dashed cut lines.
    bool rule = false;
    int dashed = 0;
    for (const printer::LineOp &l : page.Lines()) {
        if (l.x1 == ZbOriginX + 1814 && l.x2 == ZbOriginX + 4026)
            rule = std::abs(l.y1 - (ZbOriginY + 3005 + 3 * h + 70)) < 1.5;
        dashed += l.style == 1;
    }
    EXPECT_TRUE(rule);
    EXPECT_EQ(6, dashed) << "top, vertical and bottom cut line of each copy";
    EXPECT_EQ(2, occurrences(page, QStringLiteral("(pieczęć zleceniodawcy i podpis)")));
    EXPECT_EQ(0, occurrences(page, QStringLiteral("Do przeniesienia:  ") + zbMoney(600600)));
}

TEST_F(Zestawienie, SixtyTransfersGoOnTwoSheetsWithTheirHeadingsAndCarriedSums)
{
    const std::vector<printer::RecordedPage> pages = printStatement(60);
    ASSERT_EQ(2u, pages.size());
    // 10,01 + 20,02 + ... + 600,60 = 10,01 x 1830.
    const std::int64_t total = 100100LL * 1830;
    for (int copy : {0, 1}) {
        SCOPED_TRACE(copy);
        const QStringList first = column(pages[0], copy), second = column(pages[1], copy);
        ASSERT_GE(first.size(), 2);
        ASSERT_GE(second.size(), 3);
        // Sheet 1: amounts 1..k and the sum carried; sheet 2: that sum, amounts k+1..60, the total.
        const int k = int(first.size()) - 1;
        const std::int64_t carried = 100100LL * k * (k + 1) / 2;
        QStringList expectedFirst, expectedSecond{QStringLiteral("Z przeniesienia:  ") + zbMoney(carried)};
        for (int i = 1; i <= 60; ++i)
            (i <= k ? expectedFirst : expectedSecond) << zbMoney(i * 100100LL);
        expectedFirst << QStringLiteral("Do przeniesienia:  ") + zbMoney(carried);
        expectedSecond << QStringLiteral("Razem:  ") + zbMoney(total);
        EXPECT_EQ(expectedFirst, first);
        EXPECT_EQ(expectedSecond, second);
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The heading of both copies on every sheet.
        for (const char *text : {"ZBIORCZE ZESTAWIENIE PRZELEWÓW", "W CIĘŻAR RACHUNKU FIRMY:", "Firma",
                                 "Oddział Północ", "PKO", "11 1111", "Data: 05-03-2024"})
            EXPECT_EQ(2, occurrences(pages[p], QString::fromUtf8(text))) << text;
        // ... where it stands on the first sheet.
        for (const char *text : {"ZBIORCZE ZESTAWIENIE PRZELEWÓW", "ul. Polna 5 / 7", "Data: 05-03-2024", "D"}) {
            const std::optional<printer::TextOp> here = FindText(pages[p], QString::fromUtf8(text)),
                                                 there = FindText(pages[0], QString::fromUtf8(text));
            ASSERT_TRUE(here && there) << text;
            EXPECT_DOUBLE_EQ(there->x, here->x) << text;
            EXPECT_DOUBLE_EQ(there->y, here->y) << text;
        }
        EXPECT_EQ(1, occurrences(pages[p], QStringLiteral("A")));
        EXPECT_EQ(1, occurrences(pages[p], QStringLiteral("D")));
        // Nothing runs past the sheet's printable bottom.
        for (const printer::TextOp &t : pages[p].Texts())
            EXPECT_LE(t.y, ZbOriginY + ZbLimit) << t.text.toStdString();
        for (const printer::LineOp &l : pages[p].Lines())
            EXPECT_LE(std::max(l.y1, l.y2), ZbOriginY + ZbLimit);
    }
    // The carried sum opens the second sheet where the first amount stood on the first.
    const std::optional<printer::TextOp> opening = FindText(pages[1], column(pages[1], 0).front());
    ASSERT_TRUE(opening);
    EXPECT_DOUBLE_EQ(ZbOriginY + 3005, opening->y);
    EXPECT_EQ(0, occurrences(pages[0], QStringLiteral("Ilość przelewów: 60")));
    EXPECT_EQ(2, occurrences(pages[1], QStringLiteral("Ilość przelewów: 60")));
    EXPECT_EQ(0, occurrences(pages[0], QStringLiteral("(pieczęć zleceniodawcy i podpis)")));
    EXPECT_EQ(2, occurrences(pages[1], QStringLiteral("(pieczęć zleceniodawcy i podpis)")));
}

TEST_F(Zestawienie, WithoutASecondNameTheStreetAndTownMoveUpALine)
{
    db().Execute(QStringLiteral("UPDATE FIRMA SET NAZWA1 = Null, NR_LOKALU = Null"), dao::dbFailOnError);
    const std::vector<printer::RecordedPage> pages = printStatement(1);
    ASSERT_EQ(1u, pages.size());
    const std::optional<printer::TextOp> name = FindText(pages[0], QStringLiteral("Firma")),
                                         street = FindText(pages[0], QStringLiteral("ul. Polna 5")),
                                         town = FindText(pages[0], QStringLiteral("00-950 Warszawa"));
    ASSERT_TRUE(name && street && town);
    const double h = town->y - street->y;
    EXPECT_GT(h, 100);
    EXPECT_NEAR(name->y + h, street->y, 1.0) << "the line under the name";
    EXPECT_EQ(2, occurrences(pages[0], QStringLiteral("Ilość przelewów: 1")));
    EXPECT_EQ(2, occurrences(pages[0], QStringLiteral("Razem:  ") + zbMoney(100100)));
}

TEST(ZestawienieSheets, SplitKeepsEveryAmountOnceAndTheLastSheetNotEmpty)
{
    // line 200, caption 150: closing block 70+100+200+150+200+1984,5+300+283,5 = 3288; carry 653,5.
    const struct {
        int amounts;
        double limit;
        std::vector<int> counts;
    } cases[] = {
        {3, 3005 + 3 * 200 + 3288, {3}},             // fits exactly
        {3, 3005 + 3 * 200 + 3287, {2, 1}},          // one twip short: the carry block takes two
        {6, 3005 + 5 * 200 + 3288, {5, 1}},          // five fit with the closing lines, six do not
        {10, 3005 + 5 * 200 + 654, {5, 4, 1}},       // after the first sheet the carried sum takes a line
        {1, 1000, {1}},                              // a single amount stays even when it cannot fit
        {2, 1000, {1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amounts);
        std::vector<vb::Currency> amounts;
        for (int i = 1; i <= c.amounts; ++i)
            amounts.push_back(zbRaw(i * 10000));
        const std::vector<vostira::ZestawienieArkusz> sheets = vostira::ZestawienieArkusze(amounts, 200, 150, c.limit);
        std::vector<int> counts;
        int next = 0;
        std::int64_t carried = 0;
        for (std::size_t s = 0; s < sheets.size(); ++s) {
            counts.push_back(sheets[s].count);
            EXPECT_EQ(next, sheets[s].first);
            EXPECT_EQ(carried, sheets[s].carriedIn.raw());
            for (int i = next; i < next + sheets[s].count; ++i)
                carried += (i + 1) * 10000;
            EXPECT_EQ(carried, sheets[s].carriedOut.raw());
            EXPECT_EQ(s + 1 == sheets.size(), sheets[s].last);
            next += sheets[s].count;
        }
        EXPECT_EQ(c.counts, counts);
    }
    // Without a measure (no target) everything stays on one sheet.
    EXPECT_EQ(1u, vostira::ZestawienieArkusze(std::vector<vb::Currency>(200, zbRaw(10000)), 0, 0, 100).size());
}

TEST(ZestawieniePayer, StreetAndTownAsTheCompanyRowGivesThem)
{
    const struct {
        const char *ulica, *nrLokalu;
        const char *street;
    } cases[] = {
        {"Polna", "", "Polna 5"},
        {"Polna", "7", "Polna 5 / 7"},
        {"", "", " 5"},   // nothing trimmed: an empty street leaves its blank
    };
    for (const auto &c : cases) {
        vostira::FirmaRow f;
        f.nazwa = QStringLiteral("Firma");
        f.ulica = QString::fromUtf8(c.ulica);
        f.nrDomu = QStringLiteral("5");
        f.nrLokalu = QString::fromUtf8(c.nrLokalu);
        f.kod = QStringLiteral("00-950");
        f.miasto = QStringLiteral("Warszawa");
        const vostira::ZestawieniePlatnik p = vostira::PlatnikZFirmy(f);
        EXPECT_EQ(QString::fromUtf8(c.street), p.street);
        EXPECT_EQ(QStringLiteral("00-950 Warszawa"), p.city);
    }
    EXPECT_TRUE(vostira::PlatnikZFirmy(std::nullopt).name.isEmpty());
}

} // namespace

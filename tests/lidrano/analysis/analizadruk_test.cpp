// The ledger analysis print-out read from the recorded pages: only the entries of every filter
// (the kind of turnover included), 15 a page, the head and the sums of each page carried on,
// the columns and sums of each tax year's layout, and nothing at all when nothing matches.
#include "analysis_support.h"
#include "common/session.h"
#include "lidrano/analysis/analizadruk.h"
#include "platform/printer/layoutcheck.h"

namespace {

using namespace analysistest;

constexpr double FirstRow = 2525;

class AnalizaDruk : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        lidrano::RegisterAnalizaPrintout();
        common::print::Session().WydrukCel = common::print::CelDrukarka;
    }
    // The pages of the print-out of the filter on the printer.
    std::vector<printer::RecordedPage> Print(const lidrano::AnalizaFilter &f)
    {
        printer::CurrentPrinter().ClearJobs();
        EXPECT_TRUE(lidrano::DrukujAnalizeFiltru(f));
        EXPECT_EQ(printer::CurrentPrinter().OpenDocument(), nullptr) << "every print path ends its job";
        const std::vector<printer::Document> &jobs = printer::CurrentPrinter().Jobs();
        return jobs.empty() ? std::vector<printer::RecordedPage>() : jobs.back().pages;
    }
    // Entry i of ABC in the kind of turnover 1: column 7 = 100 i + i/100, 13 = 1000 + i.
    void AddEntry(int i, const QString &nazwa = QStringLiteral("ABC"), int grupa = 1, int rok = 2023, int lp = 0)
    {
        Ksiega k;
        k.lp = lp ? lp : i;
        k.rok = rok;
        k.nr = QStringLiteral("FV %1/03").arg(i);
        k.nazwa = nazwa;
        k.grupa = grupa;
        k.kol[7] = vb::Currency::fromRaw(i * 1000000LL + i * 100LL);
        k.kol[13] = Zl(1000 + i);
        AddKsiega(k);
    }
};

TEST_F(AnalizaDruk, PrintsTheEntriesOfEveryFilterKindOfTurnoverIncludedWithTheSumsCarriedFromPageToPage)
{
    for (int i = 1; i <= 16; ++i)
        AddEntry(i);
    AddEntry(17, QStringLiteral("ABD"));                        // another partner
    AddEntry(18, QStringLiteral("ABC"), 0);                     // another kind of turnover
    AddEntry(19, QStringLiteral("ABC"), 1, 2022);               // another year
    AddEntry(20, QStringLiteral("ABC"), 1, 2023, 50);           // beyond the numbers asked
    lidrano::AnalizaFilter f = Defaults(40);
    f.kontrahent = QStringLiteral("abc");
    f.grupa = 1;
    f.grupaNazwa = QStringLiteral("Usługi");

    const std::vector<printer::RecordedPage> pages = Print(f);
    ASSERT_EQ(pages.size(), 2u);
    for (const printer::RecordedPage &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
        EXPECT_EQ(Count(page, QStringLiteral("Analiza - Podatkowa księga przychodów i rozchodów: 2023")), 1);
        EXPECT_EQ(Count(page, QStringLiteral("Obroty: Usługi")), 1);
        EXPECT_EQ(Count(page, QStringLiteral("Opis kosztu działalności")), 1) << "the headings of 2023";
        for (int other : {17, 18, 19, 20})
            EXPECT_EQ(Count(page, QStringLiteral("FV %1/03").arg(other)), 0) << other;
    }
    const printer::RecordedPage &p1 = pages[0], &p2 = pages[1];
    const printer::TextOp cols = One(p1, QStringLiteral("(kol.1-16)"));
    EXPECT_TRUE(cols.font.bold);
    EXPECT_NEAR(Right(cols), 14232, 0.01);
    EXPECT_NEAR(Top(cols), 400, 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("Strona 1"))), 14232, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Strona 1"))), 712, 0.01);
    EXPECT_EQ(Count(p2, QStringLiteral("Strona 2")), 1);

    // Rows 1 to 15 on page 1, row 16 alone on page 2.
    EXPECT_NEAR(Left(One(p1, QStringLiteral("FV 1/03"))), 1729, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 1/03"))), FirstRow - 83, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 15/03"))), FirstRow + 14 * 454 - 83, 0.01);
    EXPECT_EQ(Count(p2, QStringLiteral("FV 16/03")), 1);
    EXPECT_EQ(Count(p2, QStringLiteral("FV 1/03")), 0);
    ExpectAmountAt(p1, QStringLiteral("100,01"), InCell(Mm(98)), FirstRow);
    ExpectAmountAt(p1, QStringLiteral("1 001,00"), InCell(Mm(183)), FirstRow);

    // Page 1: the sums of rows 1 to 15, nothing carried; page 2: row 16, page 1 carried.
    const double s1 = 9307, s2 = 2951;   // 2525 + 15 x 454 - 28; 2525 + 454 - 28
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Suma folio"))), 2920, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), s1, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Przeniesienie z folio"))), s1 + 454, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), s1 + 907, 0.01);
    EXPECT_EQ(TextsAt(p1, s1).mid(0, 3), (QStringList{"Suma folio", "12 001,20", "0,00"}));
    EXPECT_EQ(TextsAt(p1, s1 + 454).mid(0, 2), (QStringList{"Przeniesienie z folio", "0,00"}));
    ExpectAmountOnLine(p1, QStringLiteral("15 120,00"), InCell(Mm(183)), s1);
    ExpectAmountOnLine(p1, QStringLiteral("15 120,00"), InCell(Mm(183)), s1 + 907);
    ExpectAmountOnLine(p2, QStringLiteral("1 600,16"), InCell(Mm(98)), s2);
    ExpectAmountOnLine(p2, QStringLiteral("12 001,20"), InCell(Mm(98)), s2 + 454);
    ExpectAmountOnLine(p2, QStringLiteral("13 601,36"), InCell(Mm(98)), s2 + 907);
    ExpectAmountOnLine(p2, QStringLiteral("16 136,00"), InCell(Mm(183)), s2 + 907);

    // Without the kind of turnover the other kind's entry is printed too, and the label goes.
    f.grupa = -1;
    f.grupaNazwa.clear();
    const std::vector<printer::RecordedPage> all = Print(f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(Count(all[1], QStringLiteral("FV 18/03")), 1);
    EXPECT_EQ(Count(all[0], QStringLiteral("Obroty: Usługi")), 0);
}

TEST_F(AnalizaDruk, FifteenEntriesMakeOneUnnumberedPageAndNoEntryNoPage)
{
    for (int i = 1; i <= 15; ++i)
        AddEntry(i);
    lidrano::AnalizaFilter f = Defaults(40);
    const std::vector<printer::RecordedPage> one = Print(f);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Count(one[0], QStringLiteral("Strona 1")), 0);
    EXPECT_NEAR(Top(One(one[0], QStringLiteral("Suma folio"))), 9307, 0.01);
    EXPECT_EQ(Count(one[0], QStringLiteral("Obroty: ")), 0);

    f.nrDowodu = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(Print(f).empty()) << "nothing matches: no page is started";
}

TEST_F(AnalizaDruk, EachTaxYearPrintsAndSumsTheColumnsOfItsLayout)
{
    struct Case {
        int year;
        std::array<double, 17> column;   // right edge (mm) of slots 7 to 16; 0 not printed
        int kol16Times;                  // the row alone, or the row, the page's sums and the total
        const char *lastNumber;          // the last column number of the headings
        bool research;                   // the research costs printed
    } cases[] = {
        {2006, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 183, 200, 217, 234, 251}, 1, "(17)", false},
        {2015, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 0, 183, 200, 217, 234}, 1, "(16)", false},
        {2016, {0, 0, 0, 0, 0, 0, 0, 98, 115, 132, 149, 166, 0, 183, 200, 217, 234}, 3, "(16)", true},
    };
    CopyTable(QStringLiteral("KSIEGA15"), QStringLiteral("KSIEGA06"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        common::Session().TaxYear = static_cast<std::int16_t>(c.year);
        AddSlotRow(QStringLiteral("uwaga do zapisu"));
        lidrano::AnalizaFilter f = Defaults(40);
        f.rok = c.year;
        const std::vector<printer::RecordedPage> pages = Print(f);
        ASSERT_EQ(pages.size(), 1u);
        const printer::RecordedPage &p = pages[0];
        ExpectInsidePage(p);
        layoutcheck::ExpectFitToFile(p, QStringLiteral("analysis"));
        EXPECT_EQ(Count(p, QStringLiteral("Analiza - Podatkowa księga przychodów i rozchodów: %1").arg(c.year)), 1);
        for (int slot = 7; slot <= 16; ++slot) {
            const std::vector<printer::TextOp> found = All(p, SlotAmount(slot));
            const double x = c.column[static_cast<size_t>(slot)];
            const std::size_t times = x == 0 ? 0u : (slot == 16 ? static_cast<std::size_t>(c.kol16Times) : 3u);
            ASSERT_EQ(found.size(), times) << "slot " << slot;
            for (const printer::TextOp &t : found)
                EXPECT_NEAR(Right(t), Tw(InCell(Mm(x))), 0.01) << slot;
        }
        EXPECT_EQ(Count(p, QString::fromLatin1(c.lastNumber)), 1);
        EXPECT_EQ(Count(p, QStringLiteral("(17)")), c.year < 2007 ? 1 : 0);
        EXPECT_EQ(Count(p, QStringLiteral("uwaga do zapisu")) + Count(p, QStringLiteral("uwaga do")), 0) << "no remarks";
        EXPECT_EQ(Count(p, QStringLiteral("B+R")), c.research ? 1 : 0);
        EXPECT_EQ(Count(p, QStringLiteral("17,17")), c.research ? 1 : 0);
        if (c.research) {
            // The research value on the row's line of amounts, its description above it.
            EXPECT_NEAR(Left(One(p, QStringLiteral("B+R"))), 13368, 0.01);
            EXPECT_NEAR(Right(One(p, QStringLiteral("17,17"))), InCell(15082), 0.01);
            EXPECT_NEAR(Top(One(p, QStringLiteral("17,17"))), Top(All(p, QStringLiteral("16,16")).front()), 0.01);
        }
        Exec(QStringLiteral("DELETE FROM ") + YearTable());
    }
}

} // namespace

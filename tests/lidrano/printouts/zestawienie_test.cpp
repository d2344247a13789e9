// The monthly turnover summary: the sums of the earlier months, the month and the year so far
// by event date, the costs total and the difference of each year variant, the stock-take
// correction, and the page.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/zestawienie.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;
using lidrano::printouts::ZestawienieObrotow;

double LineY(int k) { return 1500 + k * 227; }

class Zestawienie : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        lidrano::Books().DocumentDate = vb::DateSerial(2023, 4, 3);
    }
    // January: revenue 120 (100 + 20), costs 10 + 11 + 15 = 30 + 5 + 50; March: revenue 200 and
    // a purchase corrected down by 30; a row of April and one dated in 2024 count nowhere.
    void AddYear(const QString &table, int year)
    {
        Ksiega jan;
        jan.rok = year;
        jan.month = 1;
        jan.kol[7] = Zl(100);
        jan.kol[8] = Zl(20);
        jan.kol[9] = Zl(120);
        jan.kol[10] = Zl(30);
        jan.kol[11] = Zl(5);
        jan.kol[12] = Zl(2);
        jan.kol[13] = Zl(40);
        jan.kol[14] = Zl(10);
        jan.kol[15] = Zl(50);
        jan.kol[16] = Zl(7);
        AddKsiega(jan, table);
        Ksiega mar;
        mar.rok = year;
        mar.kol[7] = Zl(200);
        mar.kol[9] = Zl(200);
        mar.kol[10] = Zl(-30);
        AddKsiega(mar, table);
        Ksiega apr = mar;
        apr.month = 4;
        AddKsiega(apr, table);
        Ksiega next = mar;
        next.rok = year + 1;
        AddKsiega(next, table);
    }
};

TEST_F(Zestawienie, TheFiguresOfBothYearVariants)
{
    AddYear(QStringLiteral("KSIEGA23"), 2023);
    ZestawienieObrotow z = lidrano::printouts::ComputeZestawienieObrotow(3, 2023);
    EXPECT_EQ(z.E[9], Zl(120));
    EXPECT_EQ(z.M[9], Zl(200));
    EXPECT_EQ(z.C[9], Zl(320));
    EXPECT_EQ(z.C[10], Zl(0));
    EXPECT_EQ(z.KE, Zl(85));
    EXPECT_EQ(z.KM, Zl(-30));
    EXPECT_EQ(z.KC, Zl(55));
    EXPECT_EQ(z.RE, Zl(35));
    EXPECT_EQ(z.RM, Zl(170)) << "from 2008 the costs are taken as absolute values";
    EXPECT_EQ(z.RC, Zl(205));
    lidrano::printouts::ApplyStockTakes(z, Zl(1000), Zl(400));
    EXPECT_EQ(z.KR, Zl(655)) << "the signed costs total";
    EXPECT_EQ(z.RR, Zl(-335));

    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA07"));
    common::Session().TaxYear = 2007;
    AddYear(QStringLiteral("KSIEGA07"), 2007);
    z = lidrano::printouts::ComputeZestawienieObrotow(3, 2007);
    EXPECT_EQ(z.RM, Zl(230)) << "before 2008 with their signs";

    z = lidrano::printouts::ComputeZestawienieObrotow(1, 2007);
    EXPECT_EQ(z.E[9], Zl(0)) << "January has no earlier months";
    EXPECT_EQ(z.C[9], z.M[9]);
}

TEST_F(Zestawienie, ThePageWithTheStockTakesOfTheYearUpToTheMonth)
{
    AddYear(QStringLiteral("KSIEGA23"), 2023);
    AddRemanent(2022, 12, 31, 9999);   // another year
    AddRemanent(2023, 1, 1, 1000);
    AddRemanent(2023, 3, 31, 400);
    AddRemanent(2023, 6, 30, 300);     // after the month
    DialogScript::expectMsgBox(forms::vbYes);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("zestawienieobrotow"), 3);
    EXPECT_EQ(DialogScript::shown()[0].prompt, QStringLiteral("Czy uwzględnić remanenty ?"));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &p = pages[0];
    EXPECT_FALSE(p.IsLandscape());
    ExpectInsidePage(p);
    layoutcheck::ExpectFitToFile(p, QStringLiteral("turnover summary"));
    EXPECT_NEAR(Top(One(p, QStringLiteral("Zestawienie obrotów z miesiąca: 3/2023"))), LineY(0), 0.01);
    EXPECT_EQ(Count(p, QStringLiteral("Data: 03-04-2023")), 1);
    EXPECT_TRUE(One(p, QStringLiteral("WYDATKI")).font.bold);
    EXPECT_EQ(TextsAt(p, LineY(14)), (QStringList{"towarów i usług (kol. 7)", "100,00", "200,00", "300,00"}));
    ExpectAmountAt(p, QStringLiteral("300,00"), Mm(175), LineY(14));
    EXPECT_EQ(TextsAt(p, LineY(26)), QStringList()) << "no representation column from 2008";
    EXPECT_EQ(TextsAt(p, LineY(27)), (QStringList{"wynagrodzenia w gotówce (kol. 12)", "40,00", "0,00", "40,00"}));
    EXPECT_EQ(TextsAt(p, LineY(35)), (QStringList{"(kol.10)+(kol.11)+(kol.14)", "85,00", "-30,00", "55,00"}));
    EXPECT_EQ(TextsAt(p, LineY(38)), (QStringList{"(przychód i koszty ogółem)", "35,00", "170,00", "205,00"}));
    EXPECT_EQ(TextsAt(p, LineY(40)), (QStringList{"(Remanent początkowy)", "1 000,00"}));
    EXPECT_EQ(TextsAt(p, LineY(41)), (QStringList{"(Remanent końcowy)", "400,00"}));
    EXPECT_EQ(TextsAt(p, LineY(44)), (QStringList{"(z uwzględnieniem remanentów)", "655,00"}));
    EXPECT_EQ(TextsAt(p, LineY(47)), (QStringList{"(przychód i koszty ogółem z uwzgl. remanentów)", "-335,00"}));
    ExpectAmountAt(p, QStringLiteral("-335,00"), Mm(175), LineY(47));
    EXPECT_NEAR(Left(One(p, QStringLiteral("sporządził: ") + QString(28, u'.'))), Tw(Mm(105)), 0.01);
    EXPECT_NEAR(Top(One(p, QStringLiteral("(pieczątka i podpis)"))), LineY(55), 0.01);
    EXPECT_TRUE(HasLine(p, Tw(Mm(5)), Tw(LineY(16) + 113.5), Tw(Mm(175)), Tw(LineY(16) + 113.5)));
}

TEST_F(Zestawienie, BeforeTwoThousandEightAndWithoutStockTakes)
{
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA07"));
    common::Session().TaxYear = 2007;
    AddYear(QStringLiteral("KSIEGA07"), 2007);
    AddRemanent(2007, 6, 30, 300);   // after the month: none up to March, no question
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("zestawienieobrotow"), 3);
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &p = pages[0];
    EXPECT_EQ(TextsAt(p, LineY(26)), (QStringList{"reprezentacji i reklamy (kol. 12)", "2,00", "0,00", "2,00"}));
    EXPECT_EQ(TextsAt(p, LineY(35)), (QStringList{"(kol.10)+(kol.11)+(kol.15)", "85,00", "-30,00", "55,00"}));
    EXPECT_EQ(TextsAt(p, LineY(38)), (QStringList{"(przychód i koszty ogółem)", "35,00", "230,00", "265,00"}));
    EXPECT_EQ(Count(p, QStringLiteral("(Remanent początkowy)")), 0);
    EXPECT_NEAR(Top(One(p, QStringLiteral("sporządził: ") + QString(28, u'.'))), LineY(42), 0.01);
}

} // namespace

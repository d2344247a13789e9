// lidrano's reports computed from a small set of books, each total checked against a hand
// computation: the ledger reports 0-5, the VAT register reports 10-19, the payment reports 20
// and 21, with the period and turnover criteria; the monthly sums the window rebuilds.
#include "common/print/amounts.h"
#include "reports_support.h"

namespace {

using namespace reporttest;
using common::report::Rows;
using Okres = common::report::ReportCriteria::Okres;

class Reports : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        EnterBooks();
        lidrano::reports::RebuildSums(common::CompanyDb, 2023);
    }
};

TEST_F(Reports, LedgerEntriesLeaveCorrectionsOutAndTotalTheAmountsAsShown)
{
    const struct {
        int nr;
        common::report::ReportCriteria k;
        QStringList lps;
        QStringList totals;
    } cases[] = {
        // Income: entries with column 9; lp 7 has income only in column 8, lp 5 is a correction.
        {0, Rok(), {"1", "4", "8"}, {"Ogółem przychody = 1 420,00 zł"}},
        {0, Miesiac(2), {"4"}, {"Ogółem przychody = 300,00 zł"}},
        {1, Rok(), {"2", "6"}, {"Ogółem zakupy = 50,00 zł", "Ogółem koszty uboczne = 17,34 zł"}},
        // 30.005 and 240.005 are shown and added as 30,01 and 240,01.
        {2, Rok(), {"3"}, {"Koszty razem = 240,01 zł"}},
        {0, Rok(2022), {}, {"Ogółem przychody = 0,00 zł"}},
    };
    for (const auto &c : cases) {
        const Rows r = Raport(c.nr, c.k);
        EXPECT_EQ(FirstColumn(r), c.lps) << c.nr;
        EXPECT_EQ(TotalsText(r), c.totals) << c.nr;
    }
    common::report::ReportCriteria grupa = Rok();
    grupa.obroty = 1;
    EXPECT_EQ(FirstColumn(Raport(0, grupa)), QStringList{"4"});

    const Rows zakupy = Raport(1, Rok());
    EXPECT_EQ(zakupy.rows[1].cells, (QStringList{"01-03-2023", "Delta", "ul. Delta", "Miasto", "0,00", "12,34"}));
    const Rows koszty = Raport(2, Rok());
    EXPECT_EQ(koszty.rows[0].cells.mid(4), (QStringList{"10,00", "200,00", "30,01", "240,01"}));
}

TEST_F(Reports, TheYearByMonthsComesFromTheRebuiltMonthlySums)
{
    const Rows r = Raport(3, Rok());
    ASSERT_EQ(r.rows.size(), 12u);
    EXPECT_EQ(r.rows[0].text, QStringLiteral("1"));
    EXPECT_EQ(r.rows[0].cells, (QStringList{"120,00", "55,00", "0,00", "65,00"}));
    // February: income 300 less the correction of 50, costs 240.005.
    EXPECT_EQ(r.rows[1].cells, (QStringList{"250,00", "0,00", "240,01", "10,00"}));
    EXPECT_EQ(r.rows[2].cells, (QStringList{"0,00", "12,34", "0,00", "-12,34"})) << "a loss keeps its sign";
    EXPECT_EQ(r.rows[11].cells, (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    // 65 + 10,00 (9.995 as shown) - 12,34
    EXPECT_EQ(TotalsText(r), QStringList{"Zysk/strata razem = 62,66 zł"});
}

TEST_F(Reports, ColumnSumsOfThePeriodAndOfEachMonth)
{
    const Rows okres = Raport(4, Rok());
    ASSERT_EQ(okres.rows.size(), 1u);
    EXPECT_EQ(okres.rows[0].text, QString());
    EXPECT_EQ(okres.rows[0].cells, (QStringList{"1 350,00", "60,00", "1 370,00", "50,00", "17,34", "10,00", "200,00",
                                                "30,01", "240,01", "7,50"}));
    // Income = columns 7 + 8, purchases = 10 + 11, costs = 12 to 14 (not 9 and 15).
    EXPECT_EQ(TotalsText(okres), (QStringList{"Przychody razem = 1 410,00 zł", "Zakupy razem = 67,34 zł",
                                              "Koszty razem = 240,01 zł", "Wynik miesięczny = 1 102,65 zł"}));
    EXPECT_EQ(TotalsText(Raport(4, Miesiac(2))).last(), QStringLiteral("Wynik miesięczny = 9,99 zł"));
    EXPECT_EQ(Raport(4, Rok(2022)).rows[0].cells, QStringList(10, QStringLiteral("0,00")));

    const Rows miesiace = Raport(5, Rok(2020));   // ignores the criteria
    ASSERT_EQ(miesiace.rows.size(), 13u);
    EXPECT_EQ(miesiace.rows[1].text, QStringLiteral("2"));
    EXPECT_EQ(miesiace.rows[1].cells.mid(0, 3), (QStringList{"250,00", "0,00", "250,00"}));
    EXPECT_EQ(miesiace.rows[12].text, QStringLiteral("suma"));
    EXPECT_EQ(miesiace.rows[12].cells[0], QStringLiteral("1 350,00")) << "the year also holds the entry without a month";
    // The totals come from the twelve months: 120 + 250 + 40 of income, without the 1000 of month 0.
    EXPECT_EQ(TotalsText(miesiace), (QStringList{"Przychody razem  = 410,00 zł", "Zakupy razem     = 67,34 zł",
                                                 "Koszty razem     = 240,01 zł", "Wynik miesięczny = 102,65 zł"}));
}

TEST_F(Reports, RegisterReportsSelectTheirEntriesAndTotalTheirColumn)
{
    const struct {
        int nr;
        QStringList lps;
        const char *total;
    } cases[] = {
        {10, {"1", "2", "5", "6"}, "Sprzedaż brutto = 404,50 zł"},   // no correction, no fiscal-till entry
        {11, {"1", "2", "4"}, "Zakup brutto = 1 599,00 zł"},
        {13, {"1", "3"}, "Zakupy brutto = 110,70 zł"},               // corrections count here
        {14, {"2"}, "Zakupy brutto = 246,00 zł"},
        {15, {"4"}, "Zakupy brutto = 1 230,00 zł"},
        {16, {"1", "4"}, "Zakupy brutto = 1 353,00 zł"},
        {17, {"2"}, "Zakupy brutto = 246,00 zł"},
        {18, {"3"}, "Zakupy brutto = -12,30 zł"},
        {19, {"1", "2", "5", "6"}, "Razem VAT = 44,50 zł"},          // VAT of 0 or more, no fiscal-till entry
        {20, {"1", "2", "3", "4", "5", "6"}, "Sprzedaż - razem płatności = 191,50 zł"},   // overpaid lowers it
        {21, {"1", "2", "3", "4"}, "Zakup - razem płatności = 1 363,70 zł"},
        {7, {}, nullptr},
    };
    for (const auto &c : cases) {
        const Rows r = Raport(c.nr, Rok());
        EXPECT_EQ(FirstColumn(r), c.lps) << c.nr;
        EXPECT_EQ(TotalsText(r), c.total ? QStringList{QString::fromUtf8(c.total)} : QStringList()) << c.nr;
    }
    EXPECT_EQ(Raport(10, Miesiac(1)).rows.size(), 2u);
    EXPECT_EQ(Raport(10, Miesiac(2)).rows.size(), 0u) << "FV/4 is of March by its date";
    common::report::ReportCriteria grupa = Rok();
    grupa.obroty = 1;
    EXPECT_EQ(TotalsText(Raport(20, grupa)), QStringList{"Sprzedaż - razem płatności = 214,00 zł"});
    EXPECT_TRUE(Raport(11, Rok(2022)).rows.empty());
}

TEST_F(Reports, CellsOfEachKindOfRegisterReport)
{
    EXPECT_EQ(Raport(10, Rok()).rows[0].cells,
              (QStringList{"15-01-2023", "FV/1", "Alfa", "", "", "100,00", "22,00", "122,00"}));
    EXPECT_EQ(Raport(11, Rok()).rows[0].cells.mid(5), (QStringList{"100,00 zł", "23,00 zł", "123,00 zł"}));
    EXPECT_EQ(Raport(19, Rok()).rows[2].cells, (QStringList{"05-03-2023", "FV/3", "10,00", "0,00"}));
    const Rows platnosci = Raport(20, Rok());
    EXPECT_EQ(platnosci.rows[0].cells.mid(5), (QStringList{"122,00", "122,00", "0,00"})) << "fully paid";
    EXPECT_EQ(platnosci.rows[1].cells.mid(5), (QStringList{"214,00", "0,00", "214,00"})) << "unpaid";
    EXPECT_EQ(platnosci.rows[4].cells.mid(5), (QStringList{"10,00", "20,00", "-10,00"})) << "overpaid";
}

TEST_F(Reports, SalesByRateSlotGroupByTheRegisterMonthInPlainNumbers)
{
    const Rows r = Raport(12, Rok(2020));   // ignores the criteria
    ASSERT_EQ(r.rows.size(), 12u);
    EXPECT_EQ(r.rows[0].cells, (QStringList{"100", "22", "200", "14", "0", "0", "0", "0", "0", "0", "0", "300", "36", "336"}));
    // February: the correction and FV/4 (register month 2, dated March); the fiscal-till entry is out.
    EXPECT_EQ(r.rows[1].cells, (QStringList{"-50", "-11", "0", "0", "50", "8,5", "0", "0", "0", "0", "0", "0", "-2,5", "-2,5"}));
    EXPECT_EQ(r.rows[2].cells[8], QStringLiteral("10,004"));
    // 336 - 2,50 + 10,00
    EXPECT_EQ(TotalsText(r), QStringList{"Sprzedaż brutto = 343,50 zł"});
}

TEST_F(Reports, AmountsAsShownRoundHalvesAwayFromZero)
{
    const struct {
        const char *amount, *shown;
    } cases[] = {{"0.004", "0"}, {"0.005", "0.01"}, {"-0.005", "-0.01"}, {"-0.0049", "0"}, {"12.3449", "12.34"},
                 {"-12.345", "-12.35"}, {"922337203685477.5807", "922337203685477.58"}};
    for (const auto &c : cases) {
        EXPECT_EQ(lidrano::reports::AsShown(Zl(c.amount)), Zl(c.shown)) << c.amount;
        EXPECT_EQ(common::print::FormatKwota(Zl(c.amount)), common::print::FormatKwota(Zl(c.shown))) << c.amount;
    }
}

TEST_F(Reports, ThePeriodIncludesBothDaysOfARangeAndATimeOnTheLastDay)
{
    Insert({9, 4, vb::Variant(vb::Date::fromYMDHMS(2023, 4, 30, 18, 30, 0)), "Wieczor",
            {"5", "0", "5", "0", "0", "0", "0", "0", "0", "0"}});
    common::report::ReportCriteria k;
    k.okres = Okres::Dzien;
    k.dataOd = QStringLiteral("28-02-2023");
    k.dataDo = QStringLiteral("30-04-2023");
    EXPECT_EQ(FirstColumn(Raport(0, k)), (QStringList{"4", "9"}));
    k.dataOd = k.dataDo = QStringLiteral("10-01-2023");
    EXPECT_EQ(FirstColumn(Raport(0, k)), QStringList{"1"});
    k.dataOd = QStringLiteral("11-01-2023");
    EXPECT_TRUE(Raport(0, k).rows.empty()) << "a first day after the last";
    EXPECT_EQ(FirstColumn(Raport(0, Miesiac(4))), QStringList{"9"});
}

TEST_F(Reports, AMissingYearTableStopsTheReportWithTheDatabasesError)
{
    Exec(QStringLiteral("DROP TABLE ewidzak_vat23"));
    Rows r;
    EXPECT_THROW(lidrano::reports::ObliczRaport(11, lidrano::reports::ReportContext{common::CompanyDb, Rok(), 2023}, r),
                 vb::VbError);
    EXPECT_TRUE(r.totals.empty());
}

class Sums : public Company {};

TEST_F(Sums, TheInstalledRebuildsMakeTwelveMonthsOfTheYearAndLeaveOtherYears)
{
    EnterBooks();
    Exec(QStringLiteral("INSERT INTO ksiega_sumy (rok, miesiac, przychody) VALUES (2022, 1, 99)"));
    Exec(QStringLiteral("INSERT INTO ksiega_sumy (rok, miesiac, przychody) VALUES (2023, 1, 99)"));
    for (int pass = 0; pass < 2; ++pass)
        lidrano::reports::RebuildSums(common::CompanyDb, 2023);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT COUNT(*) FROM ksiega_sumy WHERE rok=2023"))), 12);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT COUNT(*) FROM ewidsprz_vatsumy WHERE rok=2023"))), 12);
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT przychody FROM ksiega_sumy WHERE rok=2022"))), Zl("99"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT zysk FROM ksiega_sumy WHERE rok=2023 AND miesiac=2"))), Zl("9.995"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT sprz_zw FROM ewidsprz_vatsumy WHERE rok=2023 AND miesiac=2"))), Zl("0"))
        << "the fiscal-till entry is left out";
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT netto_razem FROM ewidsprz_vatsumy WHERE rok=2023 AND miesiac=12"))),
              Zl("0"));
}

TEST_F(Sums, TheRebuildsRunLedgerFirstAndAMissingOneLeavesItsTable)
{
    QStringList calls;
    lidrano::reports::SetSumsServices({[&](dao::Database &, int year) { calls << QStringLiteral("ksiega %1").arg(year); },
                                       [&](dao::Database &, int year) { calls << QStringLiteral("sprzedaz %1").arg(year); }});
    lidrano::reports::RebuildSums(common::CompanyDb, 2023);
    EXPECT_EQ(calls, (QStringList{"ksiega 2023", "sprzedaz 2023"}));
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT COUNT(*) FROM ksiega_sumy"))), 0);
    lidrano::reports::SetSumsServices({});
    lidrano::reports::RebuildSums(common::CompanyDb, 2023);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT COUNT(*) FROM ksiega_sumy"))), 0);
}

} // namespace

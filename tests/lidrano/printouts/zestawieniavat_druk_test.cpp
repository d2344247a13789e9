// The monthly VAT and excise summaries on paper: the month's rows read from the company file
// (its year and month only), each sum once on its label's line at its column's right edge, the
// headings over the values they name, a month too long for one page going on with its heading,
// every page fit to file, and nothing stored changed by printing.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/zestawieniavat.h"
#include "lidrano/printouts/zestawieniavat_wydruki.h"
#include "platform/printer/layoutcheck.h"
#include "common/dbhelpers.h"
#include "platform/registry/registry.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

constexpr double L = 227;

class Zestawienia : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        common::Session().TaxYear = 2023;
        lidrano::Books().DocumentDate = vb::DateSerial(2023, 4, 10);
        common::SummaryCorrections = false;
        Gross(QStringLiteral("0"));   // as the main window writes it when missing: no gross-up
    }
    static void Gross(const QString &value)
    {
        vb::SaveSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                        QStringLiteral("UbruttowienieZ"), value);
    }
    // olderFile: the columns not given stay Null, as in an older file.
    void AddZakup(const Pola &pola, int rok = 2023, int miesiac = 3, bool olderFile = false)
    {
        static int lp = 0;
        const Pola defaults = {{"ROK", rok},        {"MIESIAC", miesiac}, {"LP", ++lp},
                               {"KOREKTA", 0},      {"OPIS_ZAKUPU", 0},   {"PRZEZNACZENIE_ZAKUPU", 0},
                               {"AKCYZA", 0},       {"STAWKA4", Zl(0)}};
        if (olderFile)
            InsertAsOlder(QStringLiteral("EWIDZAK_VAT23"), defaults, pola);
        else
            Insert(QStringLiteral("EWIDZAK_VAT23"), defaults, pola);
    }
    void AddSprzedaz(const Pola &pola)
    {
        static int lp = 0;
        Insert(QStringLiteral("EWIDSPRZ_VAT23"),
               {{"ROK", 2023}, {"MIESIAC", 3}, {"LP", ++lp}, {"KOREKTA", 0}, {"RAPORT_FISK", 0}, {"AKCYZA", 0}}, pola);
    }
    // A month of trade goods: 23 %, a free rate of 7 and one left at 0 with its VAT, 0 %, and a
    // purchase without deduction; a row of April and one of 2022 that must not count. The rows
    // are an older file's: a rate no row uses is Null, and its line stays empty.
    void TradeGoods()
    {
        AddZakup({{"NETTO_23", Zl(100)}, {"VAT_23", Zl(23)}, {"BRUTTO_23", Zl(123)}, {"NETTO4", Zl(50)}, {"VAT4", Zl(3.5)},
                  {"BRUTTO4", Zl(53.5)}, {"STAWKA4", Zl(7)}, {"NETTO0", Zl(10)}}, 2023, 3, true);
        AddZakup({{"NETTO4", Zl(30)}, {"VAT4", Zl(4)}, {"BRUTTO4", Zl(34)}}, 2023, 3, true);
        // Without deduction: 100,00 net at 22 % (VAT 22,00, gross 122,00) and 5,00 exempt.
        AddZakup({{"PRZEZNACZENIE_ZAKUPU", 2}, {"NETTO1S", Zl(100)}, {"VAT1S", Zl(22)}, {"BRUTTO1S", Zl(122)}, {"NETTOZWS", Zl(5)}},
                 2023, 3, true);
        AddZakup({{"NETTO_23", Zl(9000)}, {"VAT_23", Zl(2070)}}, 2023, 4, true);
        AddZakup({{"NETTO_23", Zl(8000)}, {"VAT_23", Zl(1840)}}, 2022, 3, true);
    }
    std::vector<printer::RecordedPage> Print(const QString &key)
    {
        const std::vector<printer::RecordedPage> pages = Paper(key, 3);
        for (size_t i = 0; i < pages.size(); ++i) {
            const QString what = QStringLiteral("%1, page %2").arg(key).arg(i + 1);
            ExpectInsidePage(pages[i], what);
            layoutcheck::ExpectFitToFile(pages[i], what);
        }
        return pages;
    }
    static QStringList Row(const printer::RecordedPage &page, double y) { return TextsAt(page, y, 10); }
    // Everything the company file holds that a print-out could touch.
    QString Stored()
    {
        QString all;
        for (const char *table : {"EWIDZAK_VAT23", "EWIDSPRZ_VAT23", "KONTRAHENCI", "FIRMA"}) {
            dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table),
                                                                dao::dbOpenSnapshot, dao::dbReadOnly);
            for (; !rs.EOF(); rs.MoveNext())
                for (int i = 0; i < rs.Fields().Count(); ++i)
                    all += common::NullToEmpty(rs.Fields()[i].Value()) + u'|';
            rs.Close();
        }
        return all;
    }
};

TEST_F(Zestawienia, EachSummaryHasItsKey)
{
    for (const char *key : {"zestawienieTowaryhandlowe", "zestawieniesprzedazyBR", "zestawienieVAT", "zestawienieakcyzy",
                            "zestawieniezakupow"})
        EXPECT_TRUE(common::print::HasPrintBody(QString::fromLatin1(key))) << key;
}

TEST_F(Zestawienia, OnlyTheChosenMonthOfTheWorkingYearIsRead)
{
    TradeGoods();
    const lidrano::printouts::MiesiacRejestrow m = lidrano::printouts::WczytajMiesiac(2023, 3);
    EXPECT_EQ(m.zakupy.size(), 3u);
    EXPECT_EQ(lidrano::printouts::WczytajMiesiac(2023, 4).zakupy.size(), 1u);
    EXPECT_TRUE(lidrano::printouts::WczytajMiesiac(2019, 3).zakupy.empty()) << "a year without its table reads as nothing";
}

TEST_F(Zestawienia, TradeGoodsPageShowsEachSumOnceOnItsLabelsLine)
{
    TradeGoods();
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("zestawienieTowaryhandlowe"));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    EXPECT_EQ(Top(One(page, QStringLiteral("Zestawienie VAT - towary handlowe za miesiąc: 3/2023"))), 1500);
    EXPECT_EQ(Top(One(page, QStringLiteral("Zakupy opodatkowane służące sprzedaży opodatkowanej"))), 2635);
    EXPECT_EQ(Row(page, 3089), (QStringList{"Stawka VAT", "Netto", "VAT"}));
    EXPECT_EQ(Row(page, 3316), (QStringList{"23", "100,00", "23,00"}));
    EXPECT_EQ(Row(page, 3543), QStringList()) << "no row holds a value at 8 %: its line stays empty";
    // The free rate left at 0 is counted on a line of its own, then 7, then the 0 % line.
    EXPECT_EQ(Row(page, 4678), (QStringList{"0", "30,00", "4,00"}));
    EXPECT_EQ(Row(page, 4905), (QStringList{"7", "50,00", "3,50"}));
    EXPECT_EQ(Row(page, 5132), (QStringList{"0", "10,00"}));
    ExpectAmountAt(page, QStringLiteral("4,00"), 9072, 4678);
    ExpectAmountAt(page, QStringLiteral("190,00"), 6237, 5586);
    EXPECT_EQ(Row(page, 5586), (QStringList{"RAZEM", "190,00", "30,50"}));
    // Without deduction, under "Netto" (no gross-up): the net amounts.
    EXPECT_EQ(Row(page, 10240), (QStringList{"Stawka VAT", "Netto"}));
    EXPECT_EQ(Row(page, 10467), (QStringList{"22", "100,00"}));
    EXPECT_EQ(Row(page, 11829), (QStringList{"Razem", "105,00"}));
    EXPECT_EQ(Row(page, 12283), (QStringList{"Podatek naliczony od zakupów", "30,50"}));
    ExpectAmountOnLine(page, QStringLiteral("30,50"), 9072, 12283);
    EXPECT_EQ(Count(page, QStringLiteral("2 070,00")) + Count(page, QStringLiteral("1 840,00")), 0);
}

// The purchases without deduction as the settlement of the non-invoice sales reads the setting
// "Ubruttawiać zakupy nie odliczone": a whole number other than 0 grosses them up, and the
// summaries show them gross under "Brutto" (the purchase of 100,00 net at 22 %: 122,00, with
// the 5,00 exempt 127,00); 0, nothing or no whole number: net under "Netto" (100,00 and 105,00).
TEST_F(Zestawienia, TheHeadingOverPurchasesWithoutDeductionNamesWhatStandsUnderIt)
{
    TradeGoods();
    struct Case {
        const char *setting, *heading, *rate1, *total;
    } cases[] = {{"1", "Brutto", "122,00", "127,00"}, {"2", "Brutto", "122,00", "127,00"}, {"0", "Netto", "100,00", "105,00"},
                 {"", "Netto", "100,00", "105,00"},     {"tak", "Netto", "100,00", "105,00"}};
    for (const Case &c : cases) {
        Gross(QString::fromLatin1(c.setting));
        const printer::RecordedPage page = Print(QStringLiteral("zestawienieTowaryhandlowe")).at(0);
        EXPECT_EQ(Row(page, 10240), (QStringList{"Stawka VAT", QString::fromLatin1(c.heading)})) << c.setting;
        EXPECT_EQ(Row(page, 10467), (QStringList{"22", QString::fromLatin1(c.rate1)})) << c.setting;
        EXPECT_EQ(Row(page, 11829), (QStringList{"Razem", QString::fromLatin1(c.total)})) << c.setting;
        const printer::RecordedPage vat = Print(QStringLiteral("zestawienieVAT")).at(0);
        // The block without deduction of the monthly summary: its heading, then "Pozostałe".
        EXPECT_EQ(Row(vat, 10580), (QStringList{QString::fromLatin1(c.heading)})) << c.setting;
        EXPECT_EQ(Row(vat, 11034), (QStringList{"Pozostałe", QString::fromLatin1(c.total)})) << c.setting;
    }
}

TEST_F(Zestawienia, MonthlyVatSummaryCountsTheFreeRateWithoutARateAndLeavesFiscalTillRowsOut)
{
    AddSprzedaz({{"NETTO_23", Zl(1000)}, {"VAT_23", Zl(230)}});
    AddSprzedaz({{"NETTO_23", Zl(500)}, {"VAT_23", Zl(115)}, {"RAPORT_FISK", 1}});
    AddSprzedaz({{"NETTO4", Zl(100)}, {"VAT4", Zl(7)}, {"STAWKA4", QStringLiteral("7")}});
    AddSprzedaz({{"NETTO4", Zl(50)}, {"VAT4", Zl(2)}, {"STAWKA4", QStringLiteral("")}});
    AddSprzedaz({{"NETTO0_EXP", Zl(300)}, {"SPRZ_ZW", Zl(40)}});
    AddZakup({{"OPIS_ZAKUPU", 2}, {"NETTO_23", Zl(500)}, {"VAT_23", Zl(115)}});
    AddZakup({{"NETTO_8", Zl(10)}, {"VAT_8", Zl(0.8)}, {"VAT_ODLICZONY", Zl(0.8)}});
    AddZakup({{"PRZEZNACZENIE_ZAKUPU", 2}, {"NETTO1S", Zl(100)}, {"BRUTTO1S", Zl(122)}});
    const printer::RecordedPage page = Print(QStringLiteral("zestawienieVAT")).at(0);
    EXPECT_EQ(Row(page, 3316), (QStringList{"23", "1 000,00", "230,00"}));
    // Two groups: the one without a rate (its VAT is output tax too) and 7.
    EXPECT_EQ(Row(page, 4678), (QStringList{"0", "50,00", "2,00"}));
    EXPECT_EQ(Row(page, 4905), (QStringList{"7", "100,00", "7,00"}));
    EXPECT_EQ(Row(page, 5359), (QStringList{"0-eksport", "300,00"}));
    const double k = 2 * L;
    EXPECT_EQ(Row(page, 5586 + k), (QStringList{"Podatek należny od sprzedaży", "239,00"}));
    EXPECT_EQ(Top(One(page, QStringLiteral("Zestawienie zakupów"))), 6040 + k);
    EXPECT_EQ(Row(page, 7175 + k), (QStringList{"Inwestycyjne", "500,00", "115,00"}));
    EXPECT_EQ(Row(page, 7402 + k), (QStringList{"Pozostałe", "10,00", "0,80"}));
    EXPECT_EQ(Row(page, 7629 + k), (QStringList{"w tym VAT odliczony", "0,80"}));
    EXPECT_EQ(Row(page, 11034 + k), (QStringList{"Pozostałe", "100,00"}));
    EXPECT_EQ(Row(page, 11488 + k), (QStringList{"Podatek naliczony od zakupów", "115,80"}));
    ExpectAmountOnLine(page, QStringLiteral("115,80"), 9072, 11488 + k);
}

TEST_F(Zestawienia, CorrectionsVariantCountsOnlyCorrections)
{
    TradeGoods();
    AddZakup({{"KOREKTA", 1}, {"NETTO_23", Zl(-40)}, {"VAT_23", Zl(-9.2)}});
    common::SummaryCorrections = true;
    const printer::RecordedPage page = Print(QStringLiteral("zestawienieTowaryhandlowe")).at(0);
    EXPECT_EQ(Count(page, QStringLiteral("Zestawienie VAT - towary handlowe za miesiąc: 3/2023 - korekty")), 1);
    EXPECT_EQ(Row(page, 3316), (QStringList{"23", "-40,00", "-9,20"}));
    EXPECT_EQ(Count(page, QStringLiteral("100,00")), 0);
}

TEST_F(Zestawienia, SalesByPurchaseStructureHasTwoTitleLines)
{
    TradeGoods();
    const printer::RecordedPage page = Print(QStringLiteral("zestawieniesprzedazyBR")).at(0);
    EXPECT_EQ(Top(One(page, QStringLiteral("Zestawienie sprzedaży VAT"))), 1500);
    EXPECT_EQ(Top(One(page, QStringLiteral("rozliczonej wg struktury zakupów za miesiąc: 3/2023"))), 1954);
    EXPECT_EQ(Top(One(page, QStringLiteral("Zakupy opodatkowane służące sprzedaży opodatkowanej"))), 3089);
    EXPECT_EQ(Row(page, 3770), (QStringList{"23", "100,00", "23,00"}));
    EXPECT_EQ(Row(page, 5132), (QStringList{"0", "30,00", "4,00"}));
}

TEST_F(Zestawienia, ExciseSummaryByRateWithTotalsUnderTheLastRate)
{
    AddZakup({{"AKCYZA", 1}, {"AKCYZA_STAWKA_N", Zl(65)}, {"AKCYZA_PODST", Zl(100)}, {"AKCYZA_PODATEK", Zl(65)}});
    AddZakup({{"AKCYZA", 1}, {"AKCYZA_STAWKA_N", Zl(65)}, {"AKCYZA_PODST", Zl(20)}, {"AKCYZA_PODATEK", Zl(13)}});
    AddZakup({{"AKCYZA", 1}, {"AKCYZA_STAWKA_N", Zl(0)}, {"AKCYZA_PODST", Zl(50)}, {"AKCYZA_PODATEK", Zl(12)}});
    AddZakup({{"AKCYZA", 0}, {"AKCYZA_STAWKA_N", Zl(10)}, {"AKCYZA_PODST", Zl(999)}, {"AKCYZA_PODATEK", Zl(99.9)}});
    const printer::RecordedPage page = Print(QStringLiteral("zestawienieakcyzy")).at(0);
    EXPECT_EQ(Row(page, 3089), (QStringList{"Stawka [%]", "Podstawa [zł]", "Podatek [zł]"}));
    EXPECT_EQ(Row(page, 3316), (QStringList{"0,00", "50,00", "12,00"}));
    EXPECT_EQ(Row(page, 3543), (QStringList{"65,00", "120,00", "78,00"}));
    EXPECT_EQ(Row(page, 3770), (QStringList{"RAZEM", "170,00", "90,00"}));
    EXPECT_EQ(Top(One(page, QStringLiteral("SPRZEDAŻ"))), 3770 + 3 * L);
    EXPECT_EQ(Row(page, 3770 + 6 * L), (QStringList{"RAZEM", "0,00", "0,00"}));
}

TEST_F(Zestawienia, PurchaseSummaryClosesWithARuleAndTheGrandTotals)
{
    TradeGoods();
    AddZakup({{"OPIS_ZAKUPU", 2}, {"NETTO_23", Zl(500)}, {"VAT_23", Zl(115)}, {"BRUTTO_23", Zl(615)}});
    const printer::RecordedPage page = Print(QStringLiteral("zestawieniezakupow")).at(0);
    EXPECT_EQ(Row(page, 3089), (QStringList{"Stawka VAT", "Netto", "VAT", "Brutto"}));
    EXPECT_EQ(Row(page, 3316), (QStringList{"23", "100,00", "23,00", "123,00"}));
    ExpectAmountOnLine(page, QStringLiteral("123,00"), 9355.5, 3316);
    const printer::TextOp ogolem = One(page, QStringLiteral("OGÓŁEM"));
    EXPECT_EQ(Row(page, Top(ogolem)), (QStringList{"OGÓŁEM", "690,00", "145,50", "835,50"}));
    EXPECT_TRUE(HasLine(page, 1134, Top(ogolem) - L, Tw(9355.5), Top(ogolem) - L));
}

TEST_F(Zestawienia, AMonthWithNothingPrintsZeroTotals)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"zestawienieTowaryhandlowe", {"Podatek naliczony od zakupów", "0,00"}},
        {"zestawieniesprzedazyBR", {"Podatek naliczony od zakupów", "0,00"}},
        {"zestawienieVAT", {"Podatek naliczony od zakupów", "0,00"}},
        {"zestawienieakcyzy", {"RAZEM", "0,00", "0,00"}},
        {"zestawieniezakupow", {"OGÓŁEM", "0,00", "0,00", "0,00"}},
    };
    for (const auto &[key, last] : cases) {
        const std::vector<printer::RecordedPage> pages = Print(QString::fromLatin1(key));
        ASSERT_EQ(pages.size(), 1u) << key;
        double bottom = 0;
        for (const printer::TextOp &t : pages[0].Texts())
            if (t.font.size >= 8)   // not the printer's footer
                bottom = std::max(bottom, Top(t));
        EXPECT_EQ(Row(pages[0], bottom), last) << key;
    }
}

TEST_F(Zestawienia, ALongMonthGoesOnOnANewPageWithItsHeadingAndWholeTotals)
{
    // 60 free rates of 1 zł each: far more lines than a page holds.
    for (int i = 1; i <= 60; ++i)
        AddZakup({{"NETTO4", Zl(1)}, {"VAT4", Zl(0.01 * i)}, {"STAWKA4", Zl(i)}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("zestawienieTowaryhandlowe"));
    ASSERT_GE(pages.size(), 2u);
    const printer::RecordedPage &next = pages[1];
    EXPECT_EQ(Count(next, QStringLiteral("Zestawienie VAT - towary handlowe za miesiąc: 3/2023")), 1);
    EXPECT_EQ(Top(One(next, QStringLiteral("Zakupy opodatkowane służące sprzedaży opodatkowanej"))), 2635);
    EXPECT_EQ(Row(next, 3089), (QStringList{"Stawka VAT", "Netto", "VAT"}));
    EXPECT_EQ(Row(next, 3316).size(), 3) << "the rates go on right under the headings";
    int groups = 0;
    for (const printer::RecordedPage &page : pages)
        for (int i = 1; i <= 60; ++i)
            groups += Count(page, QString::number(i)) > 0 ? 1 : 0;
    EXPECT_GE(groups, 60);
    // 60 zł net, 0.01 × (1 + … + 60) = 18.30 VAT, wherever "RAZEM" stands.
    int razem = 0;
    for (const printer::RecordedPage &page : pages)
        for (const printer::TextOp &t : All(page, QStringLiteral("RAZEM")))
            if (Row(page, Top(t)) == QStringList{"RAZEM", "60,00", "18,30"})
                ++razem;
    EXPECT_EQ(razem, 1);
}

TEST_F(Zestawienia, PrintingChangesNothingStored)
{
    TradeGoods();
    AddSprzedaz({{"NETTO_23", Zl(1000)}, {"VAT_23", Zl(230)}});
    Exec(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, WYBRANY) VALUES ('Dostawca', 1)"));
    const QString before = Stored();
    for (const char *key : {"zestawienieTowaryhandlowe", "zestawieniesprzedazyBR", "zestawienieVAT", "zestawienieakcyzy",
                            "zestawieniezakupow"})
        Print(QString::fromLatin1(key));
    EXPECT_EQ(Stored(), before);
}

} // namespace

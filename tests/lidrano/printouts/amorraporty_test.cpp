// The depreciation reports of the asset menu, read from the recorded pages of a working year
// after 2025: every amount against the stored plan, once, at its column's place; the chosen
// month; page breaks with totals over all pages; nothing off the paper; Cancel of the month
// question; a failed read reported as the database's error.
#include "common/print/amounts.h"
#include "common/session.h"
#include "lidrano/assets/karta.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/printouts/amordane.h"
#include "lidrano/printouts/amorraporty.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;
using common::print::FormatKwota;
using lidrano::printouts::Obroty;
using lidrano::printouts::PozycjaSrodka;

constexpr double Row1 = 2353;                 // the first row's top under the 40 mm box
// Expected amounts go through the same formatter as the print-outs, so the comparisons are of
// whole texts, separators included.
QString K(double amount) { return FormatKwota(Zl(amount)); }
// Where an amount of a column ending at `mm` ends.
double Col(double mm) { return Mm(mm) - Mm(1.5); }

// Most tests save one or more cards, which also stores their depreciation plans, then print a
// report by its item number and compare each line's texts with sums worked out from the cards.
// Items 0 and 6 ask for a month, so their answer has to be queued before the report runs; an
// unqueued or leftover dialog would upset the script. Two tests skip the paper and check the
// figures underneath directly.
class AssetReports : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); });
        common::Session().TaxYear = 2026;
        common::WorkDate = vb::DateSerial(2026, 12, 17);
        lidrano::UpgradeDb(common::CompanyDb);
    }
    // A straight-line asset above the one-off limit (no question asked on save).
    void Asset(const QString &nr, double value, int stawka, int rok, int miesiac, const QString &nazwa = QString())
    {
        lidrano::assets::Karta k;
        // Without a name the card is called after its number, which is how the expected lines come
        // to read Środek 1 and Środek 2.
        k.nazwa = nazwa.isEmpty() ? QStringLiteral("Środek ") + nr : nazwa;
        k.nrEwid = nr;
        k.nrKrst = QStringLiteral("491");
        k.dataWprowadzenia = vb::Date::fromYMD(rok, miesiac, 10);
        k.stawka = stawka;
        k.wspolczynnik = 100;
        k.wartosc = k.wartoscPodat = Zl(value);
        // This ends only the helper when the save is refused; the test itself runs on without the
        // asset.
        ASSERT_EQ(lidrano::assets::ZapiszKarte(common::CompanyDb, k).wynik, lidrano::assets::KartaWynik::Zapisany);
    }
    // Two assets: "1" 120 000 at 10 % from April 2025 (1 000 a month; 9 000 written off before
    // 2026), "2" 24 000 at 20 % from June 2026 (400 a month, 2 800 in 2026).
    void TwoAssets()
    {
        // Depreciation starts in the month after entry: March gives nine months of 2025 at 1 000,
        // and the May entry below gives June to December, seven months at 400.
        Asset(QStringLiteral("1"), 120000, 1000, 2025, 3);
        Asset(QStringLiteral("2"), 24000, 2000, 2026, 5);
    }
    // The item number travels as a 16-bit integer inside the Variant; the test of the failed read,
    // which calls the print function itself, passes it the same way.
    std::vector<printer::RecordedPage> Report(int item) { return Paper(QStringLiteral("amor_raport"), vb::Variant(std::int16_t(item))); }
};

TEST_F(AssetReports, TheStoredPlanGivesTheYearsAmounts)
{
    TwoAssets();
    const std::vector<PozycjaSrodka> rows = lidrano::printouts::WczytajPozycje(common::CompanyDb, 2026);
    ASSERT_EQ(rows.size(), 2u);
    // The amounts are the stored plan's, read through the register's reader.
    const lidrano::assets::Plan plan = lidrano::assets::WczytajPlan(common::CompanyDb, rows[0].srodek.id);
    // A missing year comes back as a null pointer, so this stops the test before the next line
    // reads through it.
    ASSERT_NE(plan.Rok(2026), nullptr);
    EXPECT_EQ(rows[0].odpisy, plan.Rok(2026)->miesiace);
    EXPECT_EQ(rows[0].umorzenieBO, Zl(9000));
    EXPECT_EQ(rows[0].Roczne(), Zl(12000));
    // Months count from 1 and the month named is included: up to May the second asset has nothing,
    // up to June its first 400.
    EXPECT_EQ(rows[1].OdpisyDo(5), Zl(0));
    EXPECT_EQ(rows[1].OdpisyDo(6), Zl(400));
    EXPECT_EQ(rows[1].UmorzenieNa(12), Zl(2800));
    // An asset entered after the year is not among the year's.
    EXPECT_EQ(lidrano::printouts::WczytajPozycje(common::CompanyDb, 2025).size(), 1u);
}

TEST_F(AssetReports, ValueLinesFollowEntryLiquidationAndThePlan)
{
    // Builds a position by hand, without a database, so entry, liquidation and the plan's months
    // can be combined freely. The fixed value of 1 000 keeps the expected sums easy to follow.
    const auto pos = [](int entered, std::optional<int> liquidated, double bo, std::array<double, 12> months) {
        PozycjaSrodka p;
        // The year the position is judged by: entry and liquidation count as before it or within
        // it.
        p.rok = 2026;
        p.srodek.wartosc = Zl(1000);
        p.srodek.dataWprowadzenia = vb::Date::fromYMD(entered, 3, 1);
        // A liquidated asset needs both the status and the date; without a year given, both stay
        // at their defaults.
        if (liquidated) {
            p.srodek.status = lidrano::assets::StatusKasacja;
            p.srodek.dataLikwidacji = vb::Date::fromYMD(*liquidated, 6, 30);
        }
        p.umorzenieBO = Zl(bo);
        for (size_t i = 0; i < 12; ++i)
            p.odpisy[i] = Zl(months[i]);
        return p;
    };
    struct Case {
        const char *what;
        PozycjaSrodka p;
        std::array<double, 4> wartosci;   // B.O., increases, decreases, B.Z.
        std::array<double, 5> umorzenia;  // B.O., increases, decreases, the year, B.Z.
    };
    const std::array<double, 12> ten{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    const std::array<double, 12> toJune{10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0};
    // In every row the opening amount plus increases less decreases gives the closing one.
    // Depreciation brought in with a new asset counts as an increase but not as the year's: 50 +
    // 60 = 110 against 60. Liquidation takes out all that was gathered, 200 + 60 = 260, and leaves
    // zero; an asset gone before the year shows zeros throughout.
    const Case cases[] = {
        {"entered before the year", pos(2024, std::nullopt, 200, ten), {1000, 0, 0, 1000}, {200, 120, 0, 120, 320}},
        {"entered in the year, with depreciation brought in", pos(2026, std::nullopt, 50, toJune), {0, 1000, 0, 1000},
         {0, 110, 0, 60, 110}},
        {"liquidated in the year", pos(2024, 2026, 200, toJune), {1000, 0, 1000, 0}, {200, 60, 260, 60, 0}},
        {"liquidated before the year", pos(2023, 2025, 200, {}), {0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const Obroty w = lidrano::printouts::WartosciInwentarzowe(c.p), u = lidrano::printouts::WartosciUmorzen(c.p);
        // Comparing arrays checks the four columns in one go. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::array{w.bo, w.zwiekszenia, w.zmniejszenia, w.bz}),
                  (std::array{Zl(c.wartosci[0]), Zl(c.wartosci[1]), Zl(c.wartosci[2]), Zl(c.wartosci[3])}))
            << c.what;
        EXPECT_EQ((std::array{u.bo, u.zwiekszenia, u.zmniejszenia, u.rocznie, u.bz}),
                  (std::array{Zl(c.umorzenia[0]), Zl(c.umorzenia[1]), Zl(c.umorzenia[2]), Zl(c.umorzenia[3]), Zl(c.umorzenia[4])}))
            << c.what;
    }
}

// Each report's rows and totals as printed: the texts of each line left to right, and the
// distinct amounts once at their column's right end.
TEST_F(AssetReports, EachReportPrintsThePlansAmountsInTheirColumns)
{
    TwoAssets();
    struct Amount {
        // rightMm is the column's right edge in millimetres; Col takes off the 1.5 mm left free
        // before an amount.
        double amount, rightMm, y;
    };
    struct Case {
        int item;
        // A null here means the report asks nothing, and then no answer may be queued.
        const char *month;   // the answer to the month question, or none
        const char *title;
        std::vector<std::pair<double, QStringList>> lines;   // top, texts left to right
        std::vector<Amount> amounts;
    };
    const double r2 = Row1 + 454, total = Row1 + 2 * 454;
    // In March asset 1 has 1 000 for the month, 3 000 for the year and 9 000 + 3 000 = 12 000 in
    // all. Asset 2, entered in May, is still listed, with its value in the total and zeros for
    // depreciation. By the end of the year the accumulated sums are 21 000 and 2 800, together 23
    // 800. For May, item 6 gives 9 000 + 5 000 = 14 000. Item 5 has a different layout and its own
    // test.
    const Case cases[] = {
        {0, "3", "Odpisy amortyzacyjne środków trwałych na koniec miesiąca: Marzec/2026",
         {{Row1, {"1", "1", "Środek 1", K(120000), "10,00", K(1000), K(3000), K(12000)}},
          {r2, {"2", "2", "Środek 2", K(24000), "20,00", K(0), K(0), K(0)}},
          {total, {"Razem:", K(144000), K(1000), K(3000), K(12000)}}},
         {{120000, 115, Row1}, {144000, 115, total}}},
        {1, nullptr, "Odpisy amortyzacyjne środków trwałych za rok: 2026",
         {{Row1, {"1", "1", "Środek 1", K(120000), "10,00", K(12000), "liniowa"}},
          {r2, {"2", "2", "Środek 2", K(24000), "20,00", K(2800), "liniowa"}},
          {total, {"Razem:", K(144000), K(14800)}}},
         {{12000, 165, Row1}, {2800, 165, r2}, {14800, 165, total}}},
        {2, nullptr, "Dane o środkach trwałych na rok: 2026",
         {{Row1, {"1", "1", "Środek 1", "10-03-2025", K(120000), "10,00", K(120000), K(9000), "1,00"}},
          {Row1 + 227, {"491", K(120000), K(21000)}},
          {r2 + 227, {"491", K(24000), K(2800)}}},
         {{9000, 215, Row1}, {21000, 215, Row1 + 227}}},
        {3, nullptr, "Tabela wartości inwentarzowych środków trwałych za rok: 2026",
         {{Row1, {"1", "1", "Środek 1", K(120000), K(0), K(0), K(120000)}},
          {r2, {"2", "2", "Środek 2", K(0), K(24000), K(0), K(24000)}},
          {total, {"Razem:", K(120000), K(24000), K(0), K(144000)}}},
         {{144000, 190, total}}},
        {4, nullptr, "Tabela wartości umorzeń środków trwałych za rok: 2026",
         {{Row1, {"1", "1", "Środek 1", K(9000), K(12000), K(0), K(12000), K(21000)}},
          {r2, {"2", "2", "Środek 2", K(0), K(2800), K(0), K(2800), K(2800)}},
          {total, {"Razem:", K(9000), K(14800), K(0), K(14800), K(23800)}}},
         {{9000, 115, Row1}, {21000, 215, Row1}, {23800, 215, total}}},
        {6, "5", "Zestawienie wartościowe środków trwałych na miesiąc: 5/2026",
         {{Row1, {"1", "1", "491", "Środek 1", "10-03-2025", K(120000), K(14000)}},
          {Row1 + 227, {"2", "2", "491", "Środek 2", "10-05-2026", K(24000), K(0)}},
          {Row1 + 454 + 113, {"Razem:", K(144000), K(14000)}}},   // half a row unit below, halves to even
         {{14000, 190, Row1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        if (c.month)
            DialogScript::expectInputBox(QString::fromLatin1(c.month));
        const std::vector<printer::RecordedPage> pages = Report(c.item);
        ASSERT_EQ(pages.size(), 1u);
        One(pages[0], QString::fromUtf8(c.title));
        // The whole line is compared, so a surplus text, a missing one or a changed order fails as
        // much as a wrong amount does.
        for (const auto &[top, texts] : c.lines)
            EXPECT_EQ(TextsAt(pages[0], top), texts) << top;
        // Only amounts that occur once on their line are placed this way; a repeated one, such as
        // K(120000) in item 2, could not be told from its twin.
        for (const Amount &a : c.amounts)
            ExpectAmountOnLine(pages[0], K(a.amount), Col(a.rightMm), a.y);
        ExpectInsidePage(pages[0], QString::number(c.item));
    }
}

TEST_F(AssetReports, ThePlanPrintsTheYearsTwelveMonthsUnderTheirRomanNumbers)
{
    TwoAssets();
    const std::vector<printer::RecordedPage> pages = Report(5);
    ASSERT_EQ(pages.size(), 1u);
    const double first = 2920;   // under the 50 mm box; a row takes four row units
    // The last amount is what is written off by the end of the year: 9 000 brought over plus
    // twelve times 1 000.
    EXPECT_EQ(TextsAt(pages[0], first), (QStringList{"1", "1", "491", "Środek 1", "10,00", K(120000), K(21000)}));
    const QStringList thousand(6, K(1000));
    // The months stand in two lines of six, January to June one row unit below the asset and July
    // to December two below, which is why both lines are compared with the same list.
    EXPECT_EQ(TextsAt(pages[0], first + 227), thousand);
    EXPECT_EQ(TextsAt(pages[0], first + 454), thousand);
    const double second = first + 908;
    // Months before the start print as zero amounts and not as blanks, so June keeps the sixth
    // place.
    EXPECT_EQ(TextsAt(pages[0], second + 227), (QStringList{K(0), K(0), K(0), K(0), K(0), K(400)}));
    // June stands in the sixth month cell, ending 1.5 mm left of 190 mm.
    ExpectAmountOnLine(pages[0], K(400), Col(190), second + 227);
    EXPECT_EQ(TextsAt(pages[0], second + 454), QStringList(6, K(400)));
    // The first and the last month of each half-year line stand for the whole heading.
    for (const char *m : {"I", "VI", "VII", "XII"})
        One(pages[0], QString::fromLatin1(m));
    ExpectInsidePage(pages[0]);
}

TEST_F(AssetReports, TheMonthChosenSelectsTheAmounts)
{
    TwoAssets();
    struct Case {
        const char *answer;
        double month, yearToDate, accumulated;   // asset 1
    };
    // The month's own amount is 1 000 each time; the other two grow with the month, so for July
    // they are 7 000 and 9 000 + 7 000 = 16 000.
    const Case cases[] = {{"1", 1000, 1000, 10000}, {"7", 1000, 7000, 16000}, {"12", 1000, 12000, 21000}};
    for (const Case &c : cases) {
        DialogScript::expectInputBox(QString::fromLatin1(c.answer));
        const std::vector<printer::RecordedPage> pages = Report(0);
        ASSERT_EQ(pages.size(), 1u) << c.answer;
        // Skips the running number, the asset's number, name, value and rate, which do not depend
        // on the month.
        EXPECT_EQ(TextsAt(pages[0], Row1).mid(5), (QStringList{K(c.month), K(c.yearToDate), K(c.accumulated)})) << c.answer;
        // Each report asks for itself, so the summary needs an answer of its own, queued after the
        // first report has used up the earlier one.
        DialogScript::expectInputBox(QString::fromLatin1(c.answer));
        const std::vector<printer::RecordedPage> summary = Report(6);
        ASSERT_EQ(summary.size(), 1u) << c.answer;
        EXPECT_EQ(TextsAt(summary[0], Row1).last(), K(c.accumulated)) << c.answer;
    }
}

TEST_F(AssetReports, TheMonthQuestionProposesTheWorkingMonthAndInsistsOnOneToTwelve)
{
    TwoAssets();
    // April differs from the pinned clock's December, so the proposed 4 can only come from the
    // working date.
    common::WorkDate = vb::DateSerial(2026, 4, 2);
    // The script follows the order of the dialogs: 13 is refused with a message, then the question
    // comes again and takes 2. The title for Luty below shows that the second answer was the one
    // used.
    DialogScript::expectInputBox(QStringLiteral("13"));
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectInputBox(QStringLiteral("2"));
    const std::vector<printer::RecordedPage> pages = Report(0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(DialogScript::shown()[0].defaultText, QStringLiteral("4"));
    EXPECT_EQ(DialogScript::shown()[0].prompt, QStringLiteral("Za który miesiąc?"));
    EXPECT_EQ(DialogScript::shown()[1].prompt, QStringLiteral("Podaj miesiąc od 1 do 12."));
    One(pages[0], QStringLiteral("Odpisy amortyzacyjne środków trwałych na koniec miesiąca: Luty/2026"));
}

TEST_F(AssetReports, CancelOfTheMonthQuestionPrintsNothingAndSaysNothing)
{
    TwoAssets();
    for (int item : {0, 6}) {
        // Clears what the previous item showed; otherwise the count below would include its
        // question too.
        DialogScript::reset();
        DialogScript::expectInputBox(QString());
        EXPECT_TRUE(Report(item).empty());
        ASSERT_EQ(DialogScript::shown().size(), 1u) << "only the question: " << item;
    }
}

TEST_F(AssetReports, PagesBreakWithTheRunningNumberAndTotalsOverAllPages)
{
    // The padded numbers A01 to A11 sort the same as text and as numbers, so the asset saved last
    // also stands last on paper.
    for (int i = 1; i <= 11; ++i)
        Asset(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), 120000, 1000, 2025, 3);
    struct Case {
        int item, perPage;
    };
    // Eleven assets overflow item 0 by one row, since it holds ten a page, and fit on a single
    // page of item 1, which holds fifteen.
    for (const Case c : {Case{0, 10}, Case{1, 15}}) {
        if (c.item == 0)
            DialogScript::expectInputBox(QStringLiteral("12"));
        const std::vector<printer::RecordedPage> pages = Report(c.item);
        ASSERT_EQ(pages.size(), c.perPage < 11 ? 2u : 1u) << c.item;
        const printer::RecordedPage &last = pages.back();
        One(last, QStringLiteral("Strona %1").arg(pages.size()));
        // Rows left for the last page: 11 - 10 x 1 = 1 for item 0 and 11 - 15 x 0 = 11 for item 1.
        // The total stands right below them, at 2353 + 454 = 2807 in the first case.
        const int onLast = 11 - c.perPage * (static_cast<int>(pages.size()) - 1);
        const double totals = Row1 + 454 * onLast;
        EXPECT_EQ(TextsAt(last, totals).first(), QStringLiteral("Razem:")) << c.item;
        // The total must cover all eleven assets, 1 320 000, even where the last page holds just
        // one of them.
        EXPECT_TRUE(TextsAt(last, totals).contains(K(11 * 120000))) << c.item;
        EXPECT_EQ(TextsAt(last, Row1 + 454 * (onLast - 1)).first(), QStringLiteral("11")) << c.item;
        if (pages.size() > 1) {
            EXPECT_EQ(Count(pages[0], QStringLiteral("Razem:")), 0);
        }
    }
}

TEST_F(AssetReports, LongTextsStayOnThePaperInEveryReport)
{
    // A hard case for the width of every column: a number of twenty characters, a name of fifty
    // wide letters and an amount just under 100 million.
    Asset(QStringLiteral("NR-2026/000000000001"), 99999999.99, 1000, 2026, 1, QString(50, u'W'));
    for (int item = 0; item <= 6; ++item) {
        if (item == 0 || item == 6)
            DialogScript::expectInputBox(QStringLiteral("12"));
        const std::vector<printer::RecordedPage> pages = Report(item);
        ASSERT_EQ(pages.size(), 1u) << item;
        ExpectInsidePage(pages[0], QString::number(item));
    }
}

TEST_F(AssetReports, HiddenItemsAndAnEmptyRegisterPrintNothing)
{
    // With assets in the register, the silence of items 7 to 11 is due to the items themselves;
    // only afterwards is the register emptied for the second half.
    TwoAssets();
    for (int item : {7, 8, 9, 10, 11})
        EXPECT_TRUE(Report(item).empty()) << item;
    Exec(QStringLiteral("DELETE FROM amortyzacja21"));
    EXPECT_TRUE(Report(1).empty());
    // Neither half may show a dialog: printing nothing is not told to the user here, unlike the
    // unknown number of the asset documents.
    EXPECT_TRUE(DialogScript::shown().empty());
}

TEST_F(AssetReports, AFailedReadIsReportedAsTheDatabasesErrorNotAsAPrinterFault)
{
    TwoAssets();
    // The register's own table stays, so there are assets to report on and it is the reading of
    // their plan that fails.
    Exec(QStringLiteral("DROP TABLE amortyzacja_plan"));
    DialogScript::expectMsgBox(forms::vbOK);
    printer::CurrentPrinter().ClearJobs();
    // Called directly instead of through Report, because the returned false matters here as well
    // as the message.
    EXPECT_FALSE(common::print::DrukujWydrukBezDialogu(QStringLiteral("amor_raport"), vb::Variant(std::int16_t(1)),
                                                       common::print::CelDrukarka, QStringLiteral("1")));
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::shown()[0].title, QStringLiteral("Błąd"));
    // A false result could easily be taken for a missing printer; the prompt must not be the one
    // that says so.
    EXPECT_NE(DialogScript::shown()[0].prompt, QStringLiteral("Nie ma zainstalowanej drukarki, lub jest uszkodzona."));
}

} // namespace

namespace {

// The asset windows and the menu print once the program has registered its print-outs.
TEST_F(AssetReports, TheAssetKeysPrintOnceRegistered)
{
    // The asset windows and the menu ask for print-outs by these strings, so a key renamed on one
    // side alone would leave them with nothing to print.
    for (const char *key : {"amor_raport", "amor_OT", "amor_kasacja", "amor_przeszac"})
        EXPECT_TRUE(common::print::HasPrintBody(QString::fromLatin1(key))) << key;
}

} // namespace

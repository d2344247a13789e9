// The lump-sum tax of a period: the shares of the deductions, the bases in whole złoty, the
// taxes (the rent threshold over the whole year where the law had it), the tax to the grosz and
// the amount payable rounded once to whole złoty and never below zero; the sums of a month, a quarter and the year; and
// the printed statement, each amount once at its place, nothing off the paper.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/ryczaltpodatek.h"
#include "common/print/amounts.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;
using lidrano::printouts::MiesiaceOkresu;
using lidrano::printouts::ObliczenieRyczaltu;
using lidrano::printouts::OdliczeniaRyczaltu;
using lidrano::printouts::OkresRyczaltu;
using lidrano::printouts::PrzychodyRyczaltu;

const lidrano::RyczaltRateTexts Rates2023{QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17", "2"};
const lidrano::RyczaltRateTexts Rates2021{QString(), "3", "8,5", "5,5", "20", "17", "10", "2", "15", "", ""};

vb::Currency C(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

TEST(RyczaltTax, SharesBasesTaxesAndThePayableAmount)
{
    struct Case {
        const char *what;
        int year;
        std::vector<std::pair<int, const char *>> revenue;   // rate, amount
        const char *earlierRate2;
        const char *fromBase, *fromTax;
        std::vector<std::pair<int, const char *>> d, b, t;   // expected non-zero values by rate
        const char *T, *payable;
        lidrano::RyczaltRateTexts rates = Rates2023;
    };
    const Case cases[] = {
        {"deductions by the rates' shares", 2023, {{1, "1000"}, {3, "3000"}}, "0", "100", "0",
         {{1, "25"}, {3, "75"}}, {{1, "975"}, {3, "2925"}}, {{1, "29.25"}, {3, "248.63"}}, "277.88", "278"},
        {"a base's half złoty goes up", 2023, {{1, "1234.50"}}, "0", "0", "0", {}, {{1, "1235"}}, {{1, "37.05"}}, "37.05", "37"},
        {"less than half goes down", 2023, {{1, "1234.49"}}, "0", "0", "0", {}, {{1, "1234"}}, {{1, "37.02"}}, "37.02", "37"},
        {"shares to the grosz", 2023, {{1, "1"}, {2, "2"}}, "0", "1", "0", {{1, "0.33"}, {2, "0.67"}}, {{1, "1"}, {2, "1"}},
         {{1, "0.03"}, {2, "0.06"}}, "0.09", "0"},
        {"the payable half złoty goes up", 2023, {{3, "10000"}}, "0", "0", "100.50", {}, {{3, "10000"}}, {{3, "850"}}, "850",
         "750"},
        {"the payable less than half goes down", 2023, {{3, "10000"}}, "0", "0", "100.60", {}, {{3, "10000"}},
         {{3, "850"}}, "850", "749"},
        // The taxes 30 + 55,55 stay to the grosz; the amount payable is rounded once.
        {"the sum of the taxes to the grosz", 2023, {{1, "1000"}, {2, "1010"}}, "0", "0", "0", {}, {{1, "1000"}, {2, "1010"}},
         {{1, "30"}, {2, "55.55"}}, "85.55", "86"},
        // 12 346 at 17 %: a tax of 2 098,82; less a relief of 50,50 it is 2 048,32, so 2 048 zł
        // payable (rounding the tax to 2 099 first gave 2 048,50 and 2 049).
        {"the payable rounded once", 2023, {{9, "12346"}}, "0", "0", "50.50", {}, {{9, "12346"}}, {{9, "2098.82"}},
         "2098.82", "2048"},
        {"reliefs above the tax leave nothing", 2023, {{1, "100"}}, "0", "0", "10", {}, {{1, "100"}}, {{1, "3"}}, "3", "0"},
        {"deductions above the revenue", 2023, {{1, "100"}}, "0", "300", "0", {{1, "300"}}, {{1, "-200"}}, {{1, "-6"}},
         "-6", "0"},
        {"an empty period", 2023, {}, "0", "20", "50", {}, {}, {}, "0", "0"},
        {"a rate that is no number taxes nothing", 2023, {{1, "1000"}}, "0", "0", "0", {}, {{1, "1000"}}, {}, "0", "0",
         {QString(), "", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17", "2"}},
        {"rent over the year's threshold", 2021, {{2, "150000"}}, "0", "0", "0", {}, {{2, "150000"}}, {{2, "14750"}},
         "14750", "14750", Rates2021},
        {"a month crossing the threshold", 2021, {{2, "50000"}}, "60000", "0", "0", {}, {{2, "50000"}}, {{2, "4650"}},
         "4650", "4650", Rates2021},
        {"a month after the threshold", 2021, {{2, "50000"}}, "120000", "0", "0", {}, {{2, "50000"}}, {{2, "6250"}},
         "6250", "6250", Rates2021},
        // The 12,5 % over 100 000 zł of rent came in 2018.
        {"the threshold from 2018", 2018, {{2, "150000"}}, "0", "0", "0", {}, {{2, "150000"}}, {{2, "14750"}},
         "14750", "14750", Rates2021},
        {"before 2018 no such threshold", 2017, {{2, "150000"}}, "0", "0", "0", {}, {{2, "150000"}}, {{2, "12750"}},
         "12750", "12750", Rates2021},
        {"from 2022 the second rate is 5,5 %", 2023, {{2, "150000"}}, "0", "0", "0", {}, {{2, "150000"}}, {{2, "8250"}},
         "8250", "8250"},
        // 2021: 1 000 at 2 % (column 7) and 2 000 at 15 % (column 8); 2023: 1 000 at 2 % (column 10).
        {"the rates of 2 and 15 % of 2021", 2021, {{7, "1000"}, {8, "2000"}}, "0", "0", "0", {}, {{7, "1000"}, {8, "2000"}},
         {{7, "20"}, {8, "300"}}, "320", "320", Rates2021},
        {"the rate of 2 % from 2022", 2023, {{10, "1000"}}, "0", "0", "0", {}, {{10, "1000"}}, {{10, "20"}}, "20", "20"},
        {"rates past the year's columns do not count", 2021, {{1, "100"}, {9, "1000"}}, "0", "0", "0", {}, {{1, "100"}},
         {{1, "3"}}, "3", "3", Rates2021},
    };
    for (const Case &c : cases) {
        PrzychodyRyczaltu in;
        for (const auto &[k, amount] : c.revenue)
            in.P[static_cast<size_t>(k)] = C(amount);
        in.wczesniejStawka2 = C(c.earlierRate2);
        OdliczeniaRyczaltu odl;
        odl.odPodstawy = {C(c.fromBase), vb::Currency(), vb::Currency()};
        odl.odPodatku = {vb::Currency(), C(c.fromTax), vb::Currency()};
        const ObliczenieRyczaltu o = lidrano::printouts::ObliczRyczalt(c.year, in, odl, c.rates);
        const auto expected = [](const std::vector<std::pair<int, const char *>> &values) {
            std::array<vb::Currency, lidrano::RyczaltMaxRates + 1> a{};
            for (const auto &[k, amount] : values)
                a[static_cast<size_t>(k)] = C(amount);
            return a;
        };
        EXPECT_EQ(o.n, c.year >= 2022 ? 10 : c.year == 2021 ? 8 : c.year >= 2016 ? 7 : 6) << c.what;
        EXPECT_EQ(o.d, expected(c.d)) << c.what;
        EXPECT_EQ(o.b, expected(c.b)) << c.what;
        EXPECT_EQ(o.t, expected(c.t)) << c.what;
        EXPECT_EQ(o.T, C(c.T)) << c.what;
        EXPECT_EQ(o.doZaplaty, C(c.payable)) << c.what;
        EXPECT_EQ(o.ulgi, C(c.fromTax)) << c.what;
    }
}

TEST(RyczaltTax, PeriodsAreMonthsQuartersAndTheYear)
{
    struct Case {
        OkresRyczaltu kind;
        int number;
        std::optional<std::pair<int, int>> months;
    };
    const Case cases[] = {
        {OkresRyczaltu::Miesiac, 3, {{3, 3}}},   {OkresRyczaltu::Miesiac, 12, {{12, 12}}},
        {OkresRyczaltu::Miesiac, 0, {}},         {OkresRyczaltu::Miesiac, 13, {}},
        {OkresRyczaltu::Kwartal, 1, {{1, 3}}},   {OkresRyczaltu::Kwartal, 4, {{10, 12}}},
        {OkresRyczaltu::Kwartal, 0, {}},         {OkresRyczaltu::Kwartal, 5, {}},
        {OkresRyczaltu::Rok, 0, {{1, 12}}},      {OkresRyczaltu::Rok, 7, {{1, 12}}},
    };
    for (const Case &c : cases) {
        const std::optional<MiesiaceOkresu> m = lidrano::printouts::MiesiaceRyczaltu(c.kind, c.number);
        ASSERT_EQ(m.has_value(), c.months.has_value()) << c.number;
        if (m) {
            EXPECT_EQ(m->first, c.months->first);
            EXPECT_EQ(m->last, c.months->second);
        }
    }
}

class RyczaltTaxPrint : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        lidrano::Books().RyczaltRates = Rates2023;
        lidrano::Books().DocumentDate = vb::DateSerial(2023, 4, 3);
        OdliczeniaRyczaltu odl;
        odl.odPodstawy = {Zl(60), Zl(40), Zl(0)};
        odl.odPodatku = {Zl(10), Zl(5.5), Zl(0)};
        lidrano::printouts::SetOdliczeniaRyczaltu([odl] { return odl; });
    }
    void TearDown() override
    {
        lidrano::printouts::SetOdliczeniaRyczaltu({});
        Printouts::TearDown();
    }
    // The other rates stay Null, as in an older file: the sums tell a rate without rows.
    void AddRevenue(const QString &table, int month, int rate, double amount, int rok = 2023)
    {
        InsertAsOlder(table, {{"ROK", rok}, {"MIESIAC", month}, {"LP", ++lp_}, {QStringLiteral("SPRZEDAZ_%1").arg(rate), Zl(amount)},
                       {"SPRZEDAZ_RAZEM", Zl(amount)}},
               {});
    }
    int lp_ = 0;
};

// The page and the top of the only text reading so in the print-out.
struct Found {
    size_t page = 0;
    printer::TextOp text;
};
Found Find(const std::vector<printer::RecordedPage> &pages, const QString &text)
{
    std::vector<Found> found;
    for (size_t i = 0; i < pages.size(); ++i)
        for (const printer::TextOp &t : All(pages[i], text))
            found.push_back({i, t});
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? Found{} : found.front();
}
// The amount stands once on the page at (x, y), right-aligned.
void ExpectAt(const printer::RecordedPage &page, const QString &amount, double x, double y, bool bold = false)
{
    int found = 0;
    for (const printer::TextOp &t : All(page, amount))
        if (std::abs(Top(t) - Tw(y)) < 0.01 && std::abs(Right(t) - Tw(x)) < 0.01) {
            ++found;
            EXPECT_EQ(t.font.bold, bold) << amount.toStdString();
        }
    EXPECT_EQ(found, 1) << amount.toStdString() << " at " << x << ", " << y;
}

QString Kw(double amount) { return common::print::FormatKwota(Zl(amount)); }
// The ten rate columns of 2023: 26 mm apart, the last at 274 mm; "Razem: " under the ninth.
double Column(int k) { return Mm(40 + 26 * (k - 1)); }

TEST_F(RyczaltTaxPrint, TheMonthsStatementAgainstAHandComputation)
{
    AddRevenue(QStringLiteral("ryczalt23"), 3, 1, 600);
    AddRevenue(QStringLiteral("ryczalt23"), 3, 1, 400);
    AddRevenue(QStringLiteral("ryczalt23"), 3, 3, 3000);
    AddRevenue(QStringLiteral("ryczalt23"), 2, 1, 500);   // February counts nowhere
    AddRevenue(QStringLiteral("ryczalt23"), 3, 1, 700, 2022);   // nor a row of another year

    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("zestawienieRYCZALTU"), 3);
    ASSERT_FALSE(pages.empty());
    for (const printer::RecordedPage &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
    }
    const printer::RecordedPage &first = pages[0];
    EXPECT_EQ(Count(first, QStringLiteral("Obliczenie podatku zryczałtowanego za miesiąc: 3/2023")), 1);
    EXPECT_EQ(Count(first, QStringLiteral("Data: 03-04-2023")), 1);
    EXPECT_NEAR(Top(One(first, QStringLiteral("Odliczenia od podstawy opodatkowania:"))), 3200, 0.01);
    // The deductions: 60 + 40 from the base, 10 + 5,50 from the tax.
    ExpectAt(first, Kw(60), Mm(100), 3880);
    ExpectAt(first, Kw(40), Mm(100), 4220);
    ExpectAt(first, Kw(100), Mm(100), 4900, true);
    ExpectAt(first, Kw(10), Mm(100), 6260);
    ExpectAt(first, Kw(5.5), Mm(100), 6600);
    ExpectAt(first, Kw(15.5), Mm(100), 7280, true);
    EXPECT_EQ(Count(first, QStringLiteral("Odliczenie od podstawy opodatkowania:   100,00")), 1);

    // Each table: its title, then (the revenue's rate captions and) the amounts by rate, then
    // "Razem: " and the total; wherever the page breaks, a table stays on one page.
    struct Table {
        const char *title;
        bool captions;
        std::vector<std::pair<int, double>> amounts;   // the rates' non-zero amounts
        double total;
        bool bold;
    };
    // By hand: revenue 1 000 at 3 % and 3 000 at 8,5 %; the 100 of deductions falls 25 / 75;
    // bases 975 and 2 925; taxes 29,25 and 248,625 -> 248,63; the tax 277,88; less the reliefs
    // 15,50: 262,38 -> 262 zł payable (once rounded; the tax first rounded to 278 gave 263).
    const Table tables[] = {
        {"Przychód w poszczególnych stawkach:", true, {{1, 1000}, {3, 3000}}, 4000, false},
        {"Odliczenia od przychodu w/g procentowegu udziału stawek:", false, {{1, 25}, {3, 75}}, 100, true},
        {"Podstawa do opodatkowania po zaokrągleniu do 1 zł:", false, {{1, 975}, {3, 2925}}, 3900, true},
        {"Podatek w/g procentowego udziału stawek:", false, {{1, 29.25}, {3, 248.63}}, 277.88, true},
    };
    for (const Table &t : tables) {
        const Found title = Find(pages, QString::fromUtf8(t.title));
        const printer::RecordedPage &page = pages[title.page];
        EXPECT_NEAR(Left(title.text), Tw(Mm(10)), 0.01);
        double y = Top(title.text) + 340;
        if (t.captions) {
            for (int k = 1; k <= 10; ++k)
                EXPECT_NEAR(Top(One(page, QStringLiteral("Stawka ") + Rates2023[static_cast<size_t>(k)] + QStringLiteral(" %"))),
                            y, 0.01);
            y += 340;
        }
        for (int k = 1; k <= 10; ++k) {
            double amount = 0;
            for (const auto &[rate, value] : t.amounts)
                if (rate == k)
                    amount = value;
            if (amount != 0)
                ExpectAt(page, Kw(amount), Column(k), y);
        }
        EXPECT_EQ(TextsAt(page, y, 10).count(Kw(0)), 8) << t.title;
        ExpectAt(page, Kw(t.total), Column(10), y + 340, t.bold);
        ExpectAt(page, QStringLiteral("Razem: "), Column(9), y + 340);
    }
    const Found reliefs = Find(pages, QStringLiteral("Łączna ulga podatkowa:"));
    ExpectAt(pages[reliefs.page], Kw(15.5), Mm(190), Top(reliefs.text), true);
    const Found payable = Find(pages, QStringLiteral("Podatek podlegający wpłacie do Urzędu Skarbowego:"));
    ExpectAt(pages[payable.page], Kw(262), Mm(190), Top(payable.text), true);
    EXPECT_EQ(Count(pages.back(), Kw(263)), 0);
}

TEST_F(RyczaltTaxPrint, AQuarterAndTheYearSumTheirMonths)
{
    // Revenue at 3 % of 1 000 in each month m, plus m złoty: the quarter and the year differ.
    for (int m = 1; m <= 12; ++m)
        AddRevenue(QStringLiteral("ryczalt23"), m, 1, 1000 + m);
    struct Case {
        const char *key;
        int param;
        const char *title;
        double revenue;
    };
    const Case cases[] = {
        {"zestawienieRYCZALTUkwartal", 2, "Obliczenie podatku zryczałtowanego za kwartał: 2/2023", 3015},
        {"zestawienieRYCZALTUkwartal", 4, "Obliczenie podatku zryczałtowanego za kwartał: 4/2023", 3033},
        {"zestawienieRYCZALTUroczne", 5, "Obliczenie podatku zryczałtowanego za rok: 2023", 12078},
    };
    for (const Case &c : cases) {
        const std::vector<printer::RecordedPage> pages = Paper(QString::fromLatin1(c.key), c.param);
        ASSERT_FALSE(pages.empty()) << c.key;
        EXPECT_EQ(Count(pages[0], QString::fromUtf8(c.title)), 1) << c.title;
        const Found title = Find(pages, QStringLiteral("Przychód w poszczególnych stawkach:"));
        ExpectAt(pages[title.page], Kw(c.revenue), Column(1), Top(title.text) + 680);
        // The whole deduction of 100 falls on the one rate; 3 % of the rounded base.
        const double base = std::floor(c.revenue - 100 + 0.5);
        const Found taxes = Find(pages, QStringLiteral("Podatek w/g procentowego udziału stawek:"));
        const double tax = std::round(base * 3) / 100;
        ExpectAt(pages[taxes.page], Kw(tax), Column(1), Top(taxes.text) + 340);
        const Found payable = Find(pages, QStringLiteral("Podatek podlegający wpłacie do Urzędu Skarbowego:"));
        ExpectAt(pages[payable.page], Kw(std::max(0.0, std::floor(tax - 15.5 + 0.5))), Mm(190), Top(payable.text), true);
    }
}

TEST_F(RyczaltTaxPrint, AQuarterOutsideOneToFourPrintsNothing)
{
    AddRevenue(QStringLiteral("ryczalt23"), 3, 1, 1000);
    for (int quarter : {0, 5}) {
        DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_TRUE(Paper(QStringLiteral("zestawienieRYCZALTUkwartal"), quarter).empty()) << quarter;
        EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Kwartał musi być liczbą od 1 do 4."));
    }
}

TEST_F(RyczaltTaxPrint, AFailedQueryIsAnErrorNotAStatementOfZeros)
{
    common::Session().TaxYear = 2031;   // no table of the year
    printer::CurrentPrinter().ClearJobs();
    DialogScript::expectMsgBox(forms::vbOK);   // the error box
    EXPECT_FALSE(common::print::DrukujWydrukBezDialogu(QStringLiteral("zestawienieRYCZALTU"), 3, common::print::CelDrukarka,
                                                       QStringLiteral("1")));
    EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty());
}

TEST_F(RyczaltTaxPrint, TheRecordsSumsOfAPeriod)
{
    const QString table = WorkingYear(2021, QStringLiteral("ryczalt"));
    AddRevenue(table, 1, 2, 70000, 2021);
    AddRevenue(table, 2, 2, 20000, 2021);
    AddRevenue(table, 3, 2, 50000, 2021);
    AddRevenue(table, 3, 1, 10.5, 2021);
    AddRevenue(table, 4, 2, 1, 2021);
    PrzychodyRyczaltu p = lidrano::printouts::CzytajPrzychodyRyczaltu(2021, {3, 3});
    EXPECT_EQ(p.P[1], Zl(10.5));
    EXPECT_EQ(p.P[2], Zl(50000));
    EXPECT_FALSE(p.P[3].has_value()) << "no row at the rate";
    EXPECT_EQ(p.wczesniejStawka2, Zl(90000)) << "the rent of January and February";
    p = lidrano::printouts::CzytajPrzychodyRyczaltu(2021, {1, 3});
    EXPECT_EQ(p.P[2], Zl(140000));
    EXPECT_EQ(p.wczesniejStawka2, Zl(0));
    // March 2021: 10 000 of its 50 000 under the threshold: 850 + 5 000.
    const ObliczenieRyczaltu o = lidrano::printouts::ObliczRyczalt(
        2021, lidrano::printouts::CzytajPrzychodyRyczaltu(2021, {3, 3}), {}, Rates2021);
    EXPECT_EQ(o.t[2], Zl(5850));
}

} // namespace

// The mileage and trip-order print-outs on the printer: what each page holds, the questions
// each body asks (scripted), and the pages a long list takes.
#include "common/session.h"
#include "lidrano/printouts/printouts_support.h"
#include "fakerange.h"
#include "lidrano/mileage/delegacje.h"
#include "lidrano/mileage/kmewid.h"
#include "lidrano/mileage/kmryczalt.h"
#include "lidrano/mileage/kmwydruki.h"

namespace {

using namespace printoutstest;
using namespace lidrano::mileage;
using mileagetest::FakeRange;

class MileagePrints : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        RegisterMileagePrintouts();
        ctx_.db = common::CompanyDb;
        ctx_.taxYear = 2023;
    }
    void TearDown() override
    {
        common::SetDateRangeDialogFactory({});
        SetKmEwidSource({});
        SetRyczaltSource({});
        SetPolecenieSource({});
        Printouts::TearDown();
    }
    void Period(int option, int month = 1)
    {
        common::SetDateRangeDialogFactory([this, option, month] { return std::make_unique<FakeRange>(option, month, &rangeShown_); });
    }
    void ShowCar(const Samochod &car)
    {
        SetKmEwidSource([car] {
            KmEwidZrodlo s;
            s.marka = car.marka;
            s.rejestracja = car.rejestracja;
            s.pojemnosc = QStringLiteral("1600");
            s.wlasciciel = OwnerText(car.wlasciciel);
            s.rozliczenie = RozliczSamochod(common::CompanyDb, car, 2023);
            s.wybranyMiesiac = 2;
            return s;
        });
    }
    std::vector<QString> TextsOf(const printer::RecordedPage &page)
    {
        std::vector<QString> out;
        for (const printer::TextOp &t : page.Texts())
            out.push_back(t.text);
        return out;
    }
    lidrano::BooksContext ctx_;
    // An employee's car: the km limit.
    Samochod car_{QStringLiteral("Opel"), QStringLiteral("EL 1"), vb::Currency::fromUnits(1600), vb::Currency::fromRaw(10000), 1};
    bool rangeShown_ = false;
};

TEST_F(MileagePrints, TripsOfAMonthEndWithTheirTotals)
{
    ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 2, 1), QStringLiteral("Łódź - Kutno"), vb::Currency::fromUnits(55), QStringLiteral("Serwis")}).saved());
    ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 2, 2), QStringLiteral("Kutno - Łódź"), vb::Currency::fromUnits(55), QStringLiteral("Serwis")}).saved());
    ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 3, 2), QStringLiteral("Łódź - Łask"), vb::Currency::fromUnits(30), QStringLiteral("Klient")}).saved());
    ShowCar(car_);
    Period(2, 2);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("KM_ewidencja"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    EXPECT_EQ(Count(page, QStringLiteral("ZESTAWIENIE WYJAZDÓW ZA  MIESIĄC : Luty")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("dla samochodu: Opel EL 1 o pojemności 1600")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("Kutno - Łódź")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("Łódź - Łask")), 0);   // March is not February
    EXPECT_EQ(Count(page, QStringLiteral("RAZEM")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("110,00")), 1);        // km
    EXPECT_EQ(Count(page, QStringLiteral("110,00 zł")), 1);     // value
    EXPECT_EQ(Count(page, QStringLiteral("1,0000")), 2);        // the rate of each row
}

TEST_F(MileagePrints, CancelledPeriodPrintsNothing)
{
    ShowCar(car_);
    Period(0);
    printer::CurrentPrinter().ClearJobs();
    common::print::DrukujWydrukBezDialogu(QStringLiteral("KM_koszty"), vb::Variant(QString()), common::print::CelDrukarka, QStringLiteral("1"));
    EXPECT_TRUE(rangeShown_);
    EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty() || printer::CurrentPrinter().Jobs().back().pages.empty() ||
                printer::CurrentPrinter().Jobs().back().pages[0].Texts().empty());
}

TEST_F(MileagePrints, CostsRunningTotalsRestartEachMonthAndAYearStartsFromEarlierMonths)
{
    for (const auto &[m, d, zl] : std::vector<std::tuple<int, int, int>>{{1, 5, 100}, {2, 5, 40}, {2, 9, 60}, {3, 1, 25}})
        ASSERT_TRUE(SaveCost(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, m, d), QStringLiteral("F"), QStringLiteral("Paliwo"), vb::Currency::fromUnits(zl)}).saved());
    ShowCar(car_);
    Period(2, 2);
    std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("KM_koszty"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    // February: month totals 40 and 100; the year starts from January's 100.
    EXPECT_EQ(Count(pages[0], QStringLiteral("140,00 zł")), 1);   // year after the first row
    EXPECT_EQ(Count(pages[0], QStringLiteral("200,00 zł")), 2);   // year after the second row and in the totals
    EXPECT_EQ(Count(pages[0], QStringLiteral("100,00 zł")), 2);   // month after the second row and in the totals
    Period(1);
    pages = Paper(QStringLiteral("KM_koszty"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("ZESTAWIENIE KOSZTÓW ZA  ROK : 2023")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("25,00 zł")), 2);    // March restarts the month's total
    EXPECT_EQ(Count(pages[0], QStringLiteral("225,00 zł")), 2);   // the year's total after the last row and in the totals
}

TEST_F(MileagePrints, LongTripListsRepeatTheHeadingAndRunningTotalsOnEveryPage)
{
    for (int i = 1; i <= 60; ++i)
        ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 1 + i % 12, 1 + i % 28), QStringLiteral("Trasa %1").arg(i), vb::Currency::fromUnits(1), QStringLiteral("Cel")}).saved());
    ShowCar(car_);
    Period(1);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("KM_ewidencja"), vb::Variant(QString()));
    ASSERT_GE(pages.size(), 2u);
    int rows = 0;
    for (const printer::RecordedPage &page : pages) {
        EXPECT_EQ(Count(page, QStringLiteral("trasa")), 1);
        EXPECT_EQ(Count(page, QStringLiteral("RAZEM")), 1);
        for (int i = 1; i <= 60; ++i)
            rows += Count(page, QStringLiteral("Trasa %1").arg(i));
    }
    EXPECT_EQ(rows, 60);
    EXPECT_EQ(Count(pages.back(), QStringLiteral("60,00")), 1);   // the km total of all pages, on the last
}

TEST_F(MileagePrints, SettlementOfTheYearOrOfTheSelectedMonth)
{
    ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 1, 3), QStringLiteral("A"), vb::Currency::fromUnits(100), QStringLiteral("C")}).saved());
    ASSERT_TRUE(SaveCost(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 1, 3), QStringLiteral("F"), QStringLiteral("Z"), vb::Currency::fromUnits(300)}).saved());
    ASSERT_TRUE(SaveTrip(ctx_, car_, false, {}, {vb::Date::fromYMD(2023, 2, 3), QStringLiteral("A"), vb::Currency::fromUnits(400), QStringLiteral("C")}).saved());
    ShowCar(car_);
    DialogScript::expectMsgBox(forms::vbYes);
    std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("KM_rozliczenie"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy drukować cały rok?"));
    EXPECT_EQ(Count(pages[0], QStringLiteral("ZESTAWIENIE DOWODÓW WEWNĘTRZNYCH za rok2023")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("pracownik")), 12);
    EXPECT_EQ(Count(pages[0], QStringLiteral("200,00 zł")), 1);   // February's amount for the ledger
    DialogScript::expectMsgBox(forms::vbNo);
    pages = Paper(QStringLiteral("KM_rozliczenie"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("ZESTAWIENIE DOWODÓW WEWNĘTRZNYCH za miesiac: 2/2023")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("pracownik")), 1);
    // The same rows as a company car's of 2023: no amount for the ledger is printed.
    Samochod company = car_;
    company.wlasciciel = 0;
    ShowCar(company);
    DialogScript::expectMsgBox(forms::vbYes);
    pages = Paper(QStringLiteral("KM_rozliczenie"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("firma")), 12);
    EXPECT_EQ(Count(pages[0], QStringLiteral("400,00 zł")), 1);   // February's trips still shown
    EXPECT_EQ(Count(pages[0], QStringLiteral("200,00 zł")), 0);
    EXPECT_EQ(Count(pages[0], QStringLiteral("100,00 zł")), 1);   // January's trips, not a ledger amount
}

TEST_F(MileagePrints, LumpSumSettlementTruncatesTheReducedKm)
{
    Ryczalt r;
    r.data = vb::Date::fromYMD(2023, 5, 31);
    r.kierowca = {QStringLiteral("Jan Nowak"), QStringLiteral("handlowiec"), QString(), QStringLiteral("Fiat"), QStringLiteral("EL 7"),
                  vb::Currency::fromUnits(1200), vb::Currency::fromRaw(8358), vb::Currency::fromUnits(500)};
    r.absencja = vb::Currency::fromUnits(2);
    r.wartosc = vb::Currency::fromRaw(3799100);
    ASSERT_TRUE(SaveRyczalt(common::CompanyDb, r).isEmpty());
    SetRyczaltSource([] { return RyczaltZrodlo{QStringLiteral("Jan Nowak")}; });
    common::Session().TaxYear = 2023;
    Period(2, 5);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("KM_ryczalt"), vb::Variant(std::int16_t(0)));
    ASSERT_EQ(pages.size(), 1u);
    for (const char *text : {"Rozliczenie ryczałtu za miesiąc: Maj/2023", ": 500 km", ": 0,8358 zł", ": 2 dni", ": 454 km", ": 379,91 zł",
                             "Data: 31-05-2023"})
        EXPECT_EQ(Count(pages[0], QString::fromUtf8(text)), 1) << text;
    // A month without a row: a page without the settlement.
    Period(2, 6);
    const std::vector<printer::RecordedPage> empty = Paper(QStringLiteral("KM_ryczalt"), vb::Variant(std::int16_t(0)));
    for (const printer::RecordedPage &page : empty)
        EXPECT_EQ(Count(page, QStringLiteral("wartość")), 0);
}

TEST_F(MileagePrints, TripOrderOfThePersonShownOnTwoPages)
{
    Delegacja d;
    d.nazwisko = QStringLiteral("Anna O'Hara");
    d.stanowisko = QStringLiteral("kierownik");
    d.numer = QStringLiteral("7/2023");
    d.data = vb::Date::fromYMD(2023, 3, 5);
    d.dokad = QStringLiteral("Gdańsk");
    d.km = vb::Currency::fromUnits(340);
    d.od = vb::Date::fromYMD(2023, 3, 6);
    d.doDnia = vb::Date::fromYMD(2023, 3, 7);
    d.cel = QStringLiteral("Targi");
    ASSERT_TRUE(SaveOrder(common::CompanyDb, d).isEmpty());
    Delegacja other = d;
    other.nazwisko = QStringLiteral("Piotr Zieliński");
    other.dokad = QStringLiteral("Kraków");
    ASSERT_TRUE(SaveOrder(common::CompanyDb, other).isEmpty());
    SetPolecenieSource([] { return PolecenieZrodlo{QStringLiteral("7/2023"), QStringLiteral("Anna O'Hara")}; });
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("DEL_polecenie"), vb::Variant(QString()));
    ASSERT_EQ(pages.size(), 2u);
    for (const char *text : {"SŁUŻBOWEGO Nr: 7/2023", "z dnia: 05-03-2023", "dla: Anna O'Hara", "do: Gdańsk",
                             "na czas od: 06-03-2023 do 07-03-2023", "w celu: Targi", "STWIERDZENIE POBYTU SŁUŻBOWEGO"})
        EXPECT_EQ(Count(pages[0], QString::fromUtf8(text)), 1) << text;
    EXPECT_EQ(Count(pages[0], QStringLiteral("do: Kraków")), 0);
    EXPECT_EQ(Count(pages[1], QStringLiteral("RACHUNEK KOSZTÓW PODRÓŻY")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Gdańsk")), 0);   // the account carries nothing of the trip
    // The order's origin lies 200 twips right and 400 down (HasLine measures from 400, 200).
    EXPECT_TRUE(HasLine(pages[1], -200, Tw(Mm(15)) + 200, Tw(Mm(180)) - 200, Tw(Mm(15)) + 200));
}

TEST_F(MileagePrints, StoppedPrintOutDrawsNothingAndAsksNothing)
{
    ShowCar(car_);
    Period(2, 1);
    for (const auto body : {DrukujEwid, DrukujKoszty, DrukujRozliczenie, DrukujRyczalt, DrukujPolecenie}) {
        common::print::Session().WydrukStop = -1;
        common::print::Printout p(common::print::Session(), printer::CurrentPrinter());
        body(p);
    }
    common::print::Session().WydrukStop = 0;
    EXPECT_FALSE(rangeShown_);
    EXPECT_TRUE(DialogScript::shown().empty());
}

} // namespace

// The mileage record saves: a trip or cost is stored with its car and dictionaries, or nothing
// is; rows are numbered per car and renumbered per car, never a row of a closed month.
#include "mileage_support.h"
#include "common/settings.h"
#include "lidrano/mileage/kmewid.h"

namespace {

using namespace lidrano::mileage;
using mileagetest::Mileage;

class Record : public Mileage {};

TEST_F(Record, RefusedTripWritesNothingAnywhere)
{
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Opel", "EL 1"), false, {}, Trip(1, 10, 100)).saved());
    const QString before = Dump();
    struct Case {
        const char *name;
        lidrano::BooksContext ctx;
        Wyjazd trip;
    } const cases[] = {
        {"closed month", Ctx(2023, 3), Trip(3, 31, 50, QStringLiteral("Nowa trasa"))},
        {"another year", Ctx(), Wyjazd{vb::Date::fromYMD(2024, 1, 5), QStringLiteral("Nowa trasa"), vb::Currency::fromUnits(50),
                                       QStringLiteral("Nowy cel")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        // A new car, a new route and a new purpose: none of them is stored.
        const RecordOutcome out = SaveTrip(c.ctx, Car("Fiat", "EL 2"), true, [&] {
            asked = true;
            return CarChange::Rewrite;
        }, c.trip);
        EXPECT_EQ(out.status, RecordStatus::PeriodClosed);
        EXPECT_FALSE(asked);
        EXPECT_EQ(Dump(), before);
        // A listed car changed in its boxes: no question, nothing rewritten.
        EXPECT_EQ(SaveTrip(c.ctx, Car("Opel", "EL 1", 800, 8900), true, [&] {
                      asked = true;
                      return CarChange::Rewrite;
                  }, c.trip).status,
                  RecordStatus::PeriodClosed);
        EXPECT_FALSE(asked);
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(Record, TripStoresCarRouteAndPurposeWithTheRow)
{
    const RecordOutcome out = SaveTrip(Ctx(), Car("Skoda Octavia kombi 2.0 TDI", "EL 12345"), false, {}, Trip(2, 3, 37));
    ASSERT_TRUE(out.saved());
    EXPECT_EQ(out.lp, 1);
    // The make is stored as its first 20 characters; 37 km at 1,15 zł.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MARKA FROM KM_samochody")).toString(), QStringLiteral("Skoda Octavia kombi "));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WARTOSC FROM KM_ewid")).toCurrency(), vb::Currency::fromRaw(425500));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KM FROM KM_trasy WHERE TRASA = ?"), {QStringLiteral("Łódź - Warszawa")}).toCurrency(),
              vb::Currency::fromUnits(37));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_cele")).toLong(), 1);
    // The same route again with other km: the route remembers the last.
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Skoda Octavia kombi 2.0 TDI", "EL 12345"), false, {}, Trip(2, 4, 40)).saved());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KM FROM KM_trasy")).toCurrency(), vb::Currency::fromUnits(40));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_samochody")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT max(LP) FROM KM_ewid")).toLong(), 2);
}

TEST_F(Record, ChangedCarIsRewrittenOrRestoredAsTheUserAnswers)
{
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Opel", "EL 1", 1600, 11500), false, {}, Trip(1, 10, 10)).saved());
    const RecordOutcome restored = SaveTrip(Ctx(), Car("Opel", "EL 1", 800, 8900), true, [] { return CarChange::Restore; }, Trip(1, 11, 10));
    ASSERT_TRUE(restored.saved());
    EXPECT_EQ(restored.car, Car("Opel", "EL 1", 1600, 11500));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CenaKM FROM KM_samochody")).toCurrency(), vb::Currency::fromRaw(11500));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WARTOSC FROM KM_ewid WHERE LP = 2")).toCurrency(), vb::Currency::fromRaw(115000));
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Opel", "EL 1", 800, 8900), true, [] { return CarChange::Rewrite; }, Trip(1, 12, 10)).saved());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CenaKM FROM KM_samochody")).toCurrency(), vb::Currency::fromRaw(8900));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WARTOSC FROM KM_ewid WHERE LP = 3")).toCurrency(), vb::Currency::fromRaw(89000));
    // Another registration is another car, added without a question.
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Opel", "EL 2"), true, [] {
                    ADD_FAILURE() << "asked about a new car";
                    return CarChange::None;
                }, Trip(1, 12, 10)).saved());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_samochody")).toLong(), 2);
}

TEST_F(Record, NumbersArePerCarAndContinueAcrossYears)
{
    // A's only rows lie in 2022 with the highest number 40.
    Exec(QStringLiteral("INSERT INTO KM_ewid (LP, DATA, MARKA, REJESTRACJA, WARTOSC) VALUES (40, #06/01/2022#, 'A', 'A1', 0)"));
    const Samochod a = Car("A", "A1"), b = Car("B", "B1");
    EXPECT_EQ(NextLp(common::CompanyDb, Rejestr::Wyjazdy, a), 41);
    EXPECT_EQ(NextLp(common::CompanyDb, Rejestr::Wyjazdy, b), 1);
    EXPECT_EQ(SaveTrip(Ctx(), a, false, {}, Trip(1, 5, 1)).lp, 41);
    EXPECT_EQ(SaveTrip(Ctx(), b, false, {}, Trip(1, 5, 1)).lp, 1);
    EXPECT_EQ(SaveCost(Ctx(), a, false, {}, Cost(1, 5, 10)).lp, 1);
}

TEST_F(Record, DeletingRenumbersOnlyThatCarsRowsOfTheYear)
{
    const Samochod a = Car("A", "A1"), b = Car("B", "B1");
    Exec(QStringLiteral("INSERT INTO KM_ewid (LP, DATA, MARKA, REJESTRACJA, WARTOSC) VALUES (3, #06/01/2022#, 'A', 'A1', 0)"));
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(SaveTrip(Ctx(), a, false, {}, Trip(2, i, 1)).saved());
        ASSERT_TRUE(SaveTrip(Ctx(), b, false, {}, Trip(2, i, 1)).saved());
    }
    // A's rows of 2023 are 4 to 8 (after 3 of 2022); B's 1 to 5.
    struct Case {
        std::int32_t lp;
        QStringList a2023;
    } const cases[] = {
        {6, {"A/A1:4", "A/A1:5", "A/A1:6", "A/A1:7"}},   // 4 5 7 8 -> 4 5 6 7
        {4, {"A/A1:5", "A/A1:6", "A/A1:7"}},             // 5 6 7 start at their lowest
    };
    for (const Case &c : cases) {
        ASSERT_EQ(DeleteRow(common::CompanyDb, Rejestr::Wyjazdy, a, 2023, c.lp), DeleteStatus::Deleted);
        QStringList got = Numbers(QStringLiteral("KM_ewid"));
        EXPECT_EQ(got.takeFirst(), QStringLiteral("A/A1:3"));   // 2022 keeps its number
        EXPECT_EQ(got.mid(0, c.a2023.size()), c.a2023);
        EXPECT_EQ(got.mid(c.a2023.size()),
                  (QStringList{"B/B1:1", "B/B1:2", "B/B1:3", "B/B1:4", "B/B1:5"}));
    }
    EXPECT_EQ(DeleteRow(common::CompanyDb, Rejestr::Wyjazdy, a, 2023, 99), DeleteStatus::NoRow);
}

TEST_F(Record, DeletingNumberOneStartsAgainFromTheNext)
{
    const Samochod a = Car("A", "A1");
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(SaveTrip(Ctx(), a, false, {}, Trip(2, i, 1)).saved());
    ASSERT_EQ(DeleteRow(common::CompanyDb, Rejestr::Wyjazdy, a, 2023, 1), DeleteStatus::Deleted);
    EXPECT_EQ(Numbers(QStringLiteral("KM_ewid")), (QStringList{"A/A1:2", "A/A1:3", "A/A1:4", "A/A1:5"}));
}

// A's trips: March at 1 and 2, a February trip typed in later at 3, March at 4 and 5. Deleting 2
// would move February's 3: with February closed no number changes and the gap stays; with
// February open the rows close up as before. Deleting 4, after February's row, still closes up
// the rows after it. With March closed too (or the whole year, or by a later year's close) the
// March row is not deleted at all.
TEST_F(Record, DeletingRenumbersNoRowOfAClosedMonth)
{
    const QStringList asSaved{"A/A1:3", "A/A1:1", "A/A1:2", "A/A1:4", "A/A1:5"};
    struct Case {
        const char *name;
        int closedYear, closedMonth;
        std::int32_t deleted;
        DeleteStatus status;
        QStringList numbers;   // by date
    } const cases[] = {
        {"February open", 2023, 1, 2, DeleteStatus::Deleted, {"A/A1:2", "A/A1:1", "A/A1:3", "A/A1:4"}},
        {"February closed", 2023, 2, 2, DeleteStatus::Deleted, {"A/A1:3", "A/A1:1", "A/A1:4", "A/A1:5"}},
        {"February closed, the gap after its row", 2023, 2, 4, DeleteStatus::Deleted, {"A/A1:3", "A/A1:1", "A/A1:2", "A/A1:4"}},
        {"March closed", 2023, 3, 2, DeleteStatus::PeriodClosed, asSaved},
        {"the year closed", 2023, 12, 2, DeleteStatus::PeriodClosed, asSaved},
        {"a later year closed", 2024, 3, 2, DeleteStatus::PeriodClosed, asSaved},
    };
    const Samochod a = Car("A", "A1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM KM_ewid"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 0);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 0);
        for (const auto &[month, day] : {std::pair{3, 1}, {3, 2}, {2, 20}, {3, 3}, {3, 4}})
            ASSERT_TRUE(SaveTrip(Ctx(), a, false, {}, Trip(month, day, 1)).saved());
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), c.closedYear);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedMonth);
        ASSERT_EQ(DeleteRow(common::CompanyDb, Rejestr::Wyjazdy, a, 2023, c.deleted), c.status);
        EXPECT_EQ(Numbers(QStringLiteral("KM_ewid")), c.numbers);
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

// A trip and a cost of April, saved while April was open: deleted while it is open; refused,
// with nothing deleted, once the settings close April after the save (the deletion reads the
// period itself, inside its transaction).
TEST_F(Record, DeletingARowOfAClosedMonthIsRefused)
{
    const Samochod a = Car("A", "A1");
    struct Case {
        const char *name;
        int closedMonth;
        DeleteStatus status;
        std::int64_t left;
    } const cases[] = {
        {"April open", 3, DeleteStatus::Deleted, 0},
        {"April closed", 4, DeleteStatus::PeriodClosed, 1},
    };
    for (const Case &c : cases)
        for (const Rejestr r : {Rejestr::Wyjazdy, Rejestr::Koszty}) {
            SCOPED_TRACE(c.name);
            common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
            Exec(QStringLiteral("DELETE FROM ") + TableOf(r));
            const RecordOutcome saved = r == Rejestr::Wyjazdy ? SaveTrip(Ctx(2023, 3), a, false, {}, Trip(4, 28, 10))
                                                              : SaveCost(Ctx(2023, 3), a, false, {}, Cost(4, 28, 10));
            ASSERT_TRUE(saved.saved());
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedMonth);
            EXPECT_EQ(DeleteRow(common::CompanyDb, r, a, 2023, saved.lp), c.status);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + TableOf(r)).toLong(), c.left);
            EXPECT_FALSE(common::CompanyDb.InTransaction());
        }
}

TEST_F(Record, CostsTotalsAndCarDeletion)
{
    const Samochod a = Car("Opel", "EL 1");
    ASSERT_TRUE(SaveTrip(Ctx(), a, false, {}, Trip(3, 1, 100)).saved());
    ASSERT_TRUE(SaveCost(Ctx(), a, false, {}, Cost(3, 2, 250)).saved());
    ASSERT_TRUE(SaveCost(Ctx(), a, false, {}, Cost(4, 2, 50)).saved());
    const vb::Currency trips = SumOfMonth(common::CompanyDb, Rejestr::Wyjazdy, a.marka, a.rejestracja, 2023, 3);
    const vb::Currency costs = SumOfMonth(common::CompanyDb, Rejestr::Koszty, a.marka, a.rejestracja, 2023, 3);
    EXPECT_EQ(MonthTotalsText(3, trips, costs), QStringLiteral("Miesiąc: Marzec   Ewidencja: 115,00 zł   Koszty: 250,00 zł"));
    EXPECT_EQ(MonthTotalsText(5, vb::Currency(), vb::Currency()), QStringLiteral("Miesiąc: Maj   Ewidencja: 0,00 zł   Koszty: 0,00 zł"));
    DeleteCar(common::CompanyDb, a.marka, a.rejestracja);
    EXPECT_TRUE(ReadCars(common::CompanyDb).empty());
    EXPECT_EQ(ReadRows(common::CompanyDb, Rejestr::Koszty, a, 2023).size(), 2u);
}

} // namespace

// The drivers' lump-sum rows and the business-trip orders as stored.
#include "mileage_support.h"
#include "lidrano/mileage/delegacje.h"
#include "lidrano/mileage/kmryczalt.h"

namespace {

using namespace lidrano::mileage;
using mileagetest::Mileage;

class LumpSumRows : public Mileage {
protected:
    static Ryczalt Row(const QString &name, int month, std::int64_t absence = 2)
    {
        Ryczalt r;
        r.data = vb::Date::fromYMD(2023, month, 28);
        r.kierowca = {name, QStringLiteral("handlowiec"), QStringLiteral("Długa 1"), QStringLiteral("Opel"), QStringLiteral("EL 1"),
                      vb::Currency::fromUnits(1600), vb::Currency::fromRaw(8358), vb::Currency::fromUnits(500)};
        r.absencja = vb::Currency::fromUnits(absence);
        r.wartosc = vb::Currency::fromRaw(3799100);
        return r;
    }
};

TEST_F(LumpSumRows, SaveAddsOrUpdatesTheDriverWithTheRow)
{
    ASSERT_TRUE(SaveRyczalt(common::CompanyDb, Row(QStringLiteral("O'Brien"), 3)).isEmpty());
    Ryczalt changed = Row(QStringLiteral("O'Brien"), 4);
    changed.kierowca.cenaKm = vb::Currency::fromRaw(11500);
    ASSERT_TRUE(SaveRyczalt(common::CompanyDb, changed).isEmpty());
    const std::vector<Kierowca> drivers = ReadDrivers(common::CompanyDb);
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].cenaKm, vb::Currency::fromRaw(11500));
    const std::vector<Ryczalt> rows = ReadRyczalty(common::CompanyDb, QStringLiteral("O'Brien"), 2023);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kierowca.cenaKm, vb::Currency::fromRaw(8358));
    EXPECT_EQ(ReadRyczalty(common::CompanyDb, QStringLiteral("O'Brien"), 2023, 4).size(), 1u);
    EXPECT_EQ(ReadRyczalty(common::CompanyDb, QStringLiteral("O'Brien"), 2024).size(), 0u);
    // The driver removed, the rows stay.
    DeleteDriver(common::CompanyDb, QStringLiteral("O'Brien"));
    EXPECT_TRUE(ReadDrivers(common::CompanyDb).empty());
    DeleteRyczalt(common::CompanyDb, QStringLiteral("O'Brien"), vb::Date::fromYMD(2023, 3, 28));
    EXPECT_EQ(ReadRyczalty(common::CompanyDb, QStringLiteral("O'Brien"), 0).size(), 1u);
}

TEST_F(LumpSumRows, RowsThatCannotBeStoredAreRefused)
{
    struct Case {
        QString name, title;
        bool ok;
        std::int64_t absence = 2;
    } const cases[] = {
        {QStringLiteral("Kowalski"), QStringLiteral("kierowca"), true},
        {QString(), QStringLiteral("kierowca"), false},
        {QString(31, u'x'), QStringLiteral("kierowca"), false},
        {QStringLiteral("Kowalski"), QString(31, u'y'), false},
        // A negative absence would pay more than the month's lump sum.
        {QStringLiteral("Kowalski"), QStringLiteral("kierowca"), false, -1},
        {QStringLiteral("Kowalski"), QStringLiteral("kierowca"), true, 0},
    };
    for (const Case &c : cases) {
        Ryczalt r = Row(c.name, 3, c.absence);
        r.kierowca.stanowisko = c.title;
        EXPECT_EQ(RyczaltProblem(r).isEmpty(), c.ok) << c.name.size() << " " << c.title.size() << " " << c.absence;
    }
}

class TripOrders : public Mileage {
protected:
    static Delegacja Order(const QString &name, const QString &number, int day)
    {
        Delegacja d;
        d.nazwisko = name;
        d.stanowisko = QStringLiteral("kierownik");
        d.numer = number;
        d.data = vb::Date::fromYMD(2023, 3, day);
        d.dokad = QStringLiteral("Gdańsk");
        d.km = vb::Currency::fromUnits(120);
        d.od = vb::Date::fromYMD(2023, 3, day + 1);
        d.doDnia = vb::Date::fromYMD(2023, 3, day + 2);
        d.cel = QStringLiteral("Targi");
        d.srodek = QStringLiteral("samochód");
        return d;
    }
};

TEST_F(TripOrders, DatesAndRequiredFieldsAreChecked)
{
    struct Case {
        const char *name;
        std::function<void(Delegacja &)> change;
        bool ok;
    } const cases[] = {
        {"as typed", [](Delegacja &) {}, true},
        {"return the same day", [](Delegacja &d) { d.doDnia = d.od; }, true},
        {"return before departure", [](Delegacja &d) { d.doDnia = vb::Date::fromYMD(2023, 3, 1); }, false},
        {"no order date", [](Delegacja &d) { d.data.reset(); }, false},
        {"no departure", [](Delegacja &d) { d.od.reset(); }, false},
        {"no route", [](Delegacja &d) { d.dokad.clear(); }, false},
        {"no purpose", [](Delegacja &d) { d.cel = QStringLiteral(" "); }, false},
        {"number too long", [](Delegacja &d) { d.numer = QString(21, u'1'); }, false},
    };
    for (const Case &c : cases) {
        Delegacja d = Order(QStringLiteral("Kowalski"), QStringLiteral("1/2023"), 5);
        c.change(d);
        EXPECT_EQ(OrderProblem(d).isEmpty(), c.ok) << c.name;
    }
}

TEST_F(TripOrders, DeleteRemovesOneOrderNotEveryOrderWithItsNumber)
{
    const QString longName = QStringLiteral("Grzegorz Brzęczyszczykiewicz");
    ASSERT_TRUE(SaveOrder(common::CompanyDb, Order(longName, QStringLiteral("1/2023"), 5)).isEmpty());
    ASSERT_TRUE(SaveOrder(common::CompanyDb, Order(longName, QStringLiteral("1/2023"), 9)).isEmpty());
    ASSERT_TRUE(SaveOrder(common::CompanyDb, Order(QStringLiteral("O'Neil"), QStringLiteral("1/2023"), 5)).isEmpty());
    // The name is stored and found as its first 20 characters.
    std::vector<Delegacja> orders = ReadOrders(common::CompanyDb, longName);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].nazwisko, longName.left(20));
    ASSERT_TRUE(DeleteOrder(common::CompanyDb, orders[1]));
    orders = ReadOrders(common::CompanyDb, longName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].data, vb::Date::fromYMD(2023, 3, 5));
    EXPECT_EQ(ReadOrders(common::CompanyDb, QStringLiteral("O'Neil")).size(), 1u);
    EXPECT_FALSE(DeleteOrder(common::CompanyDb, Order(QStringLiteral("Nikt"), QStringLiteral("1/2023"), 5)));
}

TEST_F(TripOrders, DictionariesAreWrittenWithTheOrder)
{
    ASSERT_TRUE(SaveOrder(common::CompanyDb, Order(QStringLiteral("Kowalski"), QStringLiteral("1"), 5)).isEmpty());
    Delegacja second = Order(QStringLiteral("Kowalski"), QStringLiteral("2"), 6);
    second.km = vb::Currency::fromUnits(150);
    second.cel = QStringLiteral("Targi budowlane w Gdańsku 2023");   // 30 characters
    ASSERT_TRUE(SaveOrder(common::CompanyDb, second).isEmpty());
    EXPECT_EQ(ReadPersons(common::CompanyDb).size(), 1u);
    const std::vector<DelTrasa> routes = ReadDelRoutes(common::CompanyDb);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].km, vb::Currency::fromUnits(150));
    EXPECT_EQ(routes[0].cel, second.cel.left(20));
    EXPECT_EQ(ReadDelPurposes(common::CompanyDb).size(), 2);
    EXPECT_EQ(ReadMeans(common::CompanyDb), QStringList{QStringLiteral("samochód")});
    // A new job title is a second entry of the same name.
    Delegacja third = Order(QStringLiteral("Kowalski"), QStringLiteral("3"), 7);
    third.stanowisko = QStringLiteral("dyrektor");
    ASSERT_TRUE(SaveOrder(common::CompanyDb, third).isEmpty());
    EXPECT_EQ(ReadPersons(common::CompanyDb).size(), 2u);
    const std::optional<Delegacja> found = FindOrder(common::CompanyDb, QStringLiteral("2"), QStringLiteral("Kowalski"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->km, vb::Currency::fromUnits(150));
}

} // namespace

// The lists and rates the opening of a company preloads: kinds of sale and purchase, fixed
// partners, the year's VAT and lump-sum rates, and the owners chosen for a declaration.
#include "common/common_support.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"

namespace {

using commontest::FakeList;

class CompanyLists : public commontest::WithDatabase {
protected:
    void SetUp() override
    {
        WithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE rsprzedaz (ID COUNTER PRIMARY KEY, nazwa TEXT(50))"));
        Exec(QStringLiteral("CREATE TABLE rzakup (ID COUNTER PRIMARY KEY, nazwa TEXT(50))"));
        Exec(QStringLiteral("CREATE TABLE kontrahenci (ID COUNTER PRIMARY KEY, nazwa TEXT(100), staly BIT)"));
        Exec(QStringLiteral("CREATE TABLE wspolnicy (ID COUNTER PRIMARY KEY, nazwisko TEXT(50), wybrany BIT)"));
    }
    void AddPartner(const QString &name, bool fixed = false)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, staly) VALUES (?, ?)"), {name, fixed});
    }
    void MakeStale()
    {
        Exec(QStringLiteral("CREATE TABLE stale23 (ID LONG, WARTOSC CURRENCY, OPIS TEXT(50))"));
        const std::pair<int, const char *> rows[] = {{31, "23"}, {32, "8"},  {33, "5"},    {34, "0"},   {41, "17"},
                                                     {42, "15"}, {43, "14"}, {44, "12.5"}, {45, "12"},  {46, "10"},
                                                     {47, "8.5"}, {48, "5.5"}, {49, "3"}, {50, "2"}, {22, "30000"}};
        for (const auto &[id, value] : rows) {
            vb::Currency c;
            vb::Currency::parse(QString::fromLatin1(value), c);
            Exec(QStringLiteral("INSERT INTO stale23 (ID, WARTOSC) VALUES (?, ?)"), {id, c});
        }
    }
};

TEST_F(CompanyLists, KindsOfSaleAndPurchase)
{
    lidrano::LoadRzakup();
    FakeList box;
    box.items << QStringLiteral("x");
    lidrano::FillRodzajCombo(box, true);
    EXPECT_TRUE(box.items.isEmpty());
    EXPECT_EQ(-1, box.index);

    for (const char *n : {"Usługi", "Towary", "Eksport"})
        Exec(QStringLiteral("INSERT INTO rsprzedaz (nazwa) VALUES (?)"), {QString::fromUtf8(n)});
    lidrano::LoadRsprzedaz();
    ASSERT_EQ(3u, lidrano::Books().RsprzedazList.size());
    EXPECT_EQ(3, lidrano::Books().RsprzedazList[0].id);
    EXPECT_EQ(QStringLiteral("Eksport"), lidrano::Books().RsprzedazList[0].nazwa);
    lidrano::FillRodzajCombo(box, false);
    EXPECT_EQ((QStringList{"Eksport", "Towary", "Usługi"}), box.items);
    EXPECT_EQ(0, box.index);

    Exec(QStringLiteral("DELETE FROM rsprzedaz"));
    lidrano::LoadRsprzedaz();
    EXPECT_TRUE(lidrano::Books().RsprzedazList.empty());   // the former content is dropped
}

TEST_F(CompanyLists, FixedPartnersUpToTheirCount)
{
    lidrano::Books().FixedPartnerCount = 10;
    for (const char *n : {"Delta", "Alfa", "Gamma", "Beta"})
        AddPartner(QString::fromLatin1(n), true);
    AddPartner(QStringLiteral("Zwykły"));
    lidrano::LoadStaliKontrahenci();
    ASSERT_EQ(10u, lidrano::Books().FixedPartners.size());
    EXPECT_EQ(QStringLiteral("Alfa"), lidrano::Books().FixedPartners[0].nazwa);
    EXPECT_EQ(2, lidrano::Books().FixedPartners[0].id);
    EXPECT_EQ(0, lidrano::Books().FixedPartners[4].id);
    FakeList box;
    lidrano::FillStaliKontrahenciCombo(box);
    EXPECT_EQ((QStringList{"Alfa", "Beta", "Delta", "Gamma"}), box.items);
    EXPECT_EQ(-1, box.index);

    for (int i = 0; i < 8; ++i)
        AddPartner(QStringLiteral("Stały %1").arg(i, 2, 10, QChar(u'0')), true);
    lidrano::LoadStaliKontrahenci();
    lidrano::FillStaliKontrahenciCombo(box);
    EXPECT_EQ(10, box.ListCount());   // 12 fixed partners, the first 10 by name
    EXPECT_EQ(QStringLiteral("Stały 05"), box.items.last());

    // A count raised without a reload lists what was loaded and no more.
    lidrano::Books().FixedPartnerCount = 12;
    lidrano::FillStaliKontrahenciCombo(box);
    EXPECT_EQ(10, box.ListCount());
}

class ScriptedOwners : public common::OwnersDialog {
public:
    ScriptedOwners(bool ok, std::vector<int> rows) : ok_(ok), rows_(std::move(rows)) {}
    bool ShowModal() override { return ok_; }
    std::vector<int> SelectedRows() const override { return rows_; }

private:
    bool ok_;
    std::vector<int> rows_;
};

TEST_F(CompanyLists, ChoosingOwnersMarksExactlyTheChosen)
{
    const std::pair<const char *, bool> owners[] = {{"Nowak", true}, {"Adamski", false}, {"Zieliński", true}, {"Kowal", false}};
    for (const auto &[name, chosen] : owners)
        Exec(QStringLiteral("INSERT INTO wspolnicy (nazwisko, wybrany) VALUES (?, ?)"), {QString::fromUtf8(name), chosen});
    lidrano::Books().WspolnicyIds = {2, 4, 1, 3};   // the owners list by surname
    auto marked = [this] {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT nazwisko FROM wspolnicy WHERE wybrany=true ORDER BY nazwisko"), dao::dbOpenSnapshot);
        while (!rs.EOF()) {
            out << rs["nazwisko"].Value().toString();
            rs.MoveNext();
        }
        rs.Close();
        return out;
    };

    common::SetOwnersDialogFactory([] { return std::make_unique<ScriptedOwners>(false, std::vector<int>{0}); });
    EXPECT_FALSE(lidrano::SelectWspolnicy());
    EXPECT_EQ((QStringList{"Nowak", "Zieliński"}), marked());   // Anuluj changes nothing

    common::SetOwnersDialogFactory([] { return std::make_unique<ScriptedOwners>(true, std::vector<int>{0, 1}); });
    EXPECT_TRUE(lidrano::SelectWspolnicy());
    EXPECT_EQ((QStringList{"Adamski", "Kowal"}), marked());

    // A row the id list does not know: nothing changes and the error goes to the caller.
    common::SetOwnersDialogFactory([] { return std::make_unique<ScriptedOwners>(true, std::vector<int>{2, 9}); });
    EXPECT_THROW(lidrano::SelectWspolnicy(), vb::VbError);
    EXPECT_EQ((QStringList{"Adamski", "Kowal"}), marked());
    EXPECT_FALSE(common::CompanyDb.InTransaction());
}

TEST_F(CompanyLists, RatesOfTheWorkingYear)
{
    common::Session().TaxYear = 2023;
    MakeStale();
    lidrano::LoadVatRates();
    EXPECT_EQ((std::array<QString, 5>{"", "23", "8", "5", "0"}), lidrano::Books().VatRates);
    lidrano::LoadRyczaltRates();
    EXPECT_EQ((lidrano::RyczaltRateTexts{"", "17", "15", "14", "12,5", "12", "10", "8,5", "5,5", "3", "2"}),
              lidrano::Books().RyczaltRates);

    // Row 34 gone: the VAT rates cannot be loaded, and the call says so.
    Exec(QStringLiteral("DELETE FROM stale23 WHERE ID = 34"));
    EXPECT_THROW(lidrano::LoadVatRates(), vb::VbError);
}

// A year reads the lump-sum rates of its columns: up to 2015 six, from 2016 seven, in 2021 eight;
// the rates of columns it has not stay empty, whatever rows its table holds; a table lacking a
// rate of its year's columns is a fault.
TEST_F(CompanyLists, TheLumpSumRatesOfTheYearsColumns)
{
    for (const char *table : {"stale15", "stale16", "stale21", "stale22"}) {
        Exec(QStringLiteral("CREATE TABLE %1 (ID LONG, WARTOSC CURRENCY, OPIS TEXT(50))").arg(QLatin1String(table)));
        for (int id = 41; id <= 48; ++id)
            Exec(QStringLiteral("INSERT INTO %1 (ID, WARTOSC) VALUES (?, ?)").arg(QLatin1String(table)),
                 {id, vb::Currency::fromUnits(id - 40)});
    }
    const struct {
        int year;
        lidrano::RyczaltRateTexts rates;
    } cases[] = {{2015, {"", "1", "2", "3", "4", "5", "6", "", "", "", ""}},
                 {2016, {"", "1", "2", "3", "4", "5", "6", "7", "", "", ""}},
                 {2021, {"", "1", "2", "3", "4", "5", "6", "7", "8", "", ""}}};
    for (const auto &c : cases) {
        common::Session().TaxYear = std::int16_t(c.year);
        lidrano::Books().RyczaltRates[10] = QStringLiteral("stale");
        lidrano::LoadRyczaltRates();
        EXPECT_EQ(c.rates, lidrano::Books().RyczaltRates) << c.year;
    }
    common::Session().TaxYear = 2022;
    EXPECT_THROW(lidrano::LoadRyczaltRates(), vb::VbError) << "a table of 2022 must have ten";
    common::Session().TaxYear = 0;
}

TEST_F(CompanyLists, AMissingYearTableRaises)
{
    common::Session().TaxYear = 2019;
    EXPECT_THROW(lidrano::LoadVatRates(), vb::VbError);
}

} // namespace

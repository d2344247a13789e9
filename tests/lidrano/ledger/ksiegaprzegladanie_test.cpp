// What the ledger browse windows compute: the columns of each year, the query of the filters,
// the cells of a row, the renumbering of unnumbered rows, and the removal of one row with the
// closed-period test and the unlinking of the register rows posted to it.
#include "common/settings.h"
#include "ledger_support.h"
#include "lidrano/ledger/ksiegaprzegladanie.h"

namespace {

using forms::DialogScript;
using namespace lidrano;

class KsiegaPrzegladanie : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        common::WorkDate = vb::DateSerial(2023, 6, 30);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
    }
    // The rows of the filter as the browse grid lists them: "nr=lp".
    QStringList Listed(const KsiegaBrowseFilter &f)
    {
        const auto layout = KsiegaGridLayout(2023);
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, KsiegaBrowseQuery(QStringLiteral("KSIEGA23"), layout, f),
            [layout](const dao::Recordset &rs) { return KsiegaGridCells(layout, rs, common::WorkDate); }, 4);
        source->Open(false);
        QStringList out;
        for (int r = 0; r < source->RowCount(); ++r)
            out << source->CellText(r, 2) + u'=' + source->CellText(r, 0);
        return out;
    }
    std::int32_t AddSalesRegisterRow(const QString &nr, std::int32_t ledgerId)
    {
        lidrano::SprzedazRow r = testsupport::InMonth(testsupport::SaleRow(3, std::nullopt, nr), 2023, 5);
        r.idWKsiedze = ledgerId;
        return Books().Add(r);
    }
};

TEST_F(KsiegaPrzegladanie, TheColumnsOfEachYear)
{
    const struct {
        int year;
        std::size_t columns;
        const char *kol12;
        bool researchCosts;
    } cases[] = {{2008, 17, "reprezentacja", false}, {2009, 16, "wynagrodzenia", false}, {2015, 16, "wynagrodzenia", false},
                 {2016, 18, "wynagrodzenia", true},  {2023, 18, "wynagrodzenia", true}};
    for (const auto &c : cases) {
        const auto layout = KsiegaGridLayout(c.year);
        ASSERT_EQ(layout.size(), c.columns) << c.year;
        EXPECT_STREQ(layout[0].header, "Lp.");
        EXPECT_STREQ(layout[11].header, "Kol.12");
        EXPECT_EQ(QString::fromLatin1(layout[11].column).toLower(), QString::fromLatin1(c.kol12)) << c.year;
        EXPECT_STREQ(layout.back().header, "Uwagi");
        const bool opis = std::any_of(layout.begin(), layout.end(), [](const KsiegaGridColumn &g) {
            return QString::fromUtf8(g.header) == QStringLiteral("Opis");
        });
        EXPECT_EQ(opis, c.researchCosts) << c.year;
        EXPECT_EQ(QString::fromUtf8(layout[layout.size() - 2].header) == QStringLiteral("Kol.16"), c.year <= 2008 || c.researchCosts);
    }
    const QStringList columns = KsiegaLayoutColumns(KsiegaGridLayout(2016));
    // Column names are compared as the database compares them: letter case ignored.
    EXPECT_TRUE(columns.contains(QStringLiteral("kontrahent_miasto"), Qt::CaseInsensitive));
    EXPECT_TRUE(columns.contains(QStringLiteral("NOWA_KOL16"), Qt::CaseInsensitive));
    EXPECT_FALSE(columns.contains(QStringLiteral("reprezentacja"), Qt::CaseInsensitive));
}

TEST_F(KsiegaPrzegladanie, FiltersBecomeClausesInOrderWithTheirValuesBound)
{
    const struct {
        KsiegaBrowseFilter filter;
        const char *where;
        dao::Params params;
    } cases[] = {
        {{2023, 0, false, -1}, "rok = ?", {2023}},
        {{2023, 5, false, -1}, "rok = ? AND miesiac = ?", {2023, 5}},
        {{2023, 12, true, 2}, "rok = ? AND miesiac = ? AND korekta = 1 AND grupa = ?", {2023, 12, 2}},
        {{2023, 0, true, 0}, "rok = ? AND korekta = 1 AND grupa = ?", {2023, 0}},
    };
    for (const auto &c : cases) {
        const common::KeysetQuery q = KsiegaBrowseQuery(QStringLiteral("KSIEGA23"), KsiegaGridLayout(2023), c.filter);
        EXPECT_EQ(q.where.toLower(), QString::fromLatin1(c.where).toLower());
        ASSERT_EQ(q.params.size(), c.params.size()) << c.where;
        for (std::size_t i = 0; i < q.params.size(); ++i)
            EXPECT_EQ(q.params[i].toLong(), c.params[i].toLong()) << c.where;
        ASSERT_EQ(q.orderBy.size(), 1);
        EXPECT_EQ(q.orderBy[0].toLower(), QStringLiteral("lp"));
        EXPECT_EQ(q.key, QStringLiteral("id"));
    }

    AddWpis({.lp = 2, .month = 5, .nr = QStringLiteral("maj-0")});
    AddWpis({.lp = 1, .month = 5, .nr = QStringLiteral("maj-1-kor"), .grupa = 1, .korekta = 1});
    AddWpis({.lp = 3, .month = 6, .nr = QStringLiteral("cze-1"), .grupa = 1});
    AddWpis({.lp = 4, .month = 5, .nr = QStringLiteral("maj-2"), .grupa = 2});
    AddWpis({.lp = 5, .month = 12, .day = 31, .nr = QStringLiteral("zeszly"), .rok = 2022});   // another year's date
    EXPECT_EQ(Listed({2023, 5, false, -1}), (QStringList{"maj-1-kor=1", "maj-0=2", "maj-2=4"}));
    EXPECT_EQ(Listed({2023, 0, false, 1}), (QStringList{"maj-1-kor=1", "cze-1=3"}));
    EXPECT_EQ(Listed({2023, 0, true, -1}), (QStringList{"maj-1-kor=1"}));
    EXPECT_EQ(Listed({2023, 5, true, 2}), QStringList());
    EXPECT_EQ(Listed({2022, 0, false, -1}), (QStringList{"zeszly=5"}));
}

TEST_F(KsiegaPrzegladanie, CellsOfARow)
{
    // A row without a date and with Nulls, as older files hold them and the writer never stores.
    Exec(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, lp, nr_dowodu, kontrahent_nazwa, kontrahent_kod, "
                        "kontrahent_miasto, zakup_towarow, nowa_kol16opis, nowa_kol16, uwagi) "
                        "VALUES (4, 2023, 9, 'R/9', 'Hurt', '00-950', 'Łódź', 1234.5, 'Badania', 70, 'pilne')"));
    const auto layout = KsiegaGridLayout(2023);
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        common::KeysetSelect(KsiegaBrowseQuery(QStringLiteral("KSIEGA23"), layout, {2023, 0, false, -1})), dao::dbOpenSnapshot, 0,
        {2023});
    ASSERT_FALSE(rs.EOF());
    const QStringList cells = KsiegaGridCells(layout, rs, vb::DateSerial(2023, 6, 30));
    ASSERT_EQ(cells.size(), 18);
    EXPECT_EQ(cells[0], QStringLiteral("9"));
    EXPECT_EQ(cells[1], QStringLiteral("30-06-2023")) << "no date: the working date";
    EXPECT_EQ(cells[2], QStringLiteral("R/9"));
    EXPECT_EQ(cells[4], QStringLiteral(" 00-950 Łódź")) << "no street";
    EXPECT_EQ(cells[5], QString());
    EXPECT_EQ(cells[6], QStringLiteral("0,00")) << "an empty amount";
    EXPECT_EQ(cells[9], QStringLiteral("1 234,50"));
    EXPECT_EQ(cells[15], QStringLiteral("Badania"));
    EXPECT_EQ(cells[16], QStringLiteral("70,00"));
    EXPECT_EQ(cells[17], QStringLiteral("pilne"));
}

// A result whose lowest number is 0 renumbers the year from January by date, from the first
// number the user gives (Cancel: 1); a result without such a row renumbers nothing.
TEST_F(KsiegaPrzegladanie, RenumberingOfUnnumberedRows)
{
    struct Row {
        const char *nr;
        std::int32_t lp;
        int month, day;
    };
    const struct {
        const char *name;
        std::vector<Row> rows;
        int month;                   // the filter
        const char *answer;          // nullptr: not asked
        QStringList after;
    } cases[] = {
        {"numbered", {{"a", 1, 5, 1}, {"b", 2, 5, 2}}, 5, nullptr, {"a=1", "b=2"}},
        {"unnumbered, cancelled", {{"a", 1, 5, 10}, {"b", 0, 5, 1}, {"c", 2, 5, 20}}, 5, "", {"a=2", "b=1", "c=3"}},
        {"unnumbered, from 100", {{"a", 1, 5, 10}, {"b", 0, 5, 1}, {"c", 2, 5, 20}}, 5, "100", {"a=101", "b=100", "c=102"}},
        {"the whole year by date", {{"a", 7, 2, 1}, {"b", 0, 6, 1}, {"c", 5, 1, 3}}, 0, "", {"a=2", "b=3", "c=1"}},
        {"unnumbered in another month", {{"a", 4, 5, 1}, {"b", 0, 3, 1}}, 5, nullptr, {"a=4", "b=0"}},
        {"nothing listed", {{"b", 0, 3, 1}}, 5, nullptr, {"b=0"}},
    };
    for (const auto &c : cases) {
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        for (const Row &r : c.rows)
            AddWpis({.lp = r.lp, .month = r.month, .day = r.day, .nr = QString::fromLatin1(r.nr)});
        const auto layout = KsiegaGridLayout(2023);
        common::KeysetGridSource source(common::CompanyDb, KsiegaBrowseQuery(QStringLiteral("KSIEGA23"), layout, {2023, c.month}),
                                        [layout](const dao::Recordset &rs) { return KsiegaGridCells(layout, rs, {}); });
        source.Open(false);
        if (c.answer)
            DialogScript::expectInputBox(QString::fromLatin1(c.answer));
        EXPECT_EQ(RenumberWhenUnnumbered(source.RowCount(), source.CellText(0, 0)), c.answer != nullptr) << c.name;
        EXPECT_EQ(Numbers(), c.after) << c.name;
        if (c.answer) {
            EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Podaj numer pierwszego wpisu do KPiR")) << c.name;
        }
        EXPECT_EQ(DialogScript::pending(), 0) << c.name;
    }
}

// Two rows share number 7: removing one removes that one alone.
TEST_F(KsiegaPrzegladanie, DeleteRemovesTheRowByItsIdNotEveryRowOfItsNumber)
{
    AddWpis({.lp = 6, .nr = QStringLiteral("a")});
    const std::int32_t first = AddWpis({.lp = 7, .nr = QStringLiteral("b")});
    const std::int32_t second = AddWpis({.lp = 7, .nr = QStringLiteral("c")});
    const std::optional<KsiegaDeletePlan> plan = PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), second);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->periodOpen);
    EXPECT_TRUE(plan->links.empty());
    EXPECT_EQ(KsiegaDeleteQuestion(*plan), QStringLiteral("Czy usunąć wpis w Księdze ?"));
    EXPECT_TRUE(DeleteKsiega(common::CompanyDb, QStringLiteral("KSIEGA23"), *plan));
    EXPECT_EQ(Numbers(), (QStringList{"a=6", "b=7"}));
    EXPECT_EQ(KsiegaIdsWithLp(common::CompanyDb, QStringLiteral("KSIEGA23"), 7), std::vector<std::int32_t>{first});
    EXPECT_FALSE(PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), second)) << "gone";
    try {
        (void)DeleteKsiega(common::CompanyDb, QStringLiteral("KSIEGA23"), *plan);
        ADD_FAILURE() << "a row already gone";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::NoCurrentRecord);
    }
    EXPECT_EQ(Count(), 2);
}

// The period closed up to March 2023: its rows, and rows dated in another year, stay.
TEST_F(KsiegaPrzegladanie, DeleteIsRefusedInAClosedPeriodAndAnotherYear)
{
    const struct {
        const char *name;
        ledgertest::Ledger::Wpis row;
        bool open;
    } cases[] = {
        {"March", {.lp = 1, .month = 3, .day = 31}, false},
        {"April", {.lp = 2, .month = 4, .day = 1}, true},
        {"the year before", {.lp = 3, .month = 12, .day = 31, .rok = 2022}, false},
        {"March without a date", {.lp = 4, .month = 3, .day = 0}, false},
        {"June without a date", {.lp = 5, .month = 6, .day = 0}, true},
    };
    for (const auto &c : cases) {
        const std::int32_t id = AddWpis(c.row);
        const auto plan = PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), id);
        ASSERT_TRUE(plan) << c.name;
        EXPECT_EQ(plan->periodOpen, c.open) << c.name;
    }
    EXPECT_TRUE(KsiegaDeleteClosedText().startsWith(QStringLiteral("Nie można usunąć tego wpisu")));
}

// An April row with a sale posted to it, planned while March was the last closed month. With
// April still open it goes and the sale is unlinked; with April closed before the plan, or
// closed meanwhile (while the question was open), the removal refuses it: the row and the link
// stay.
TEST_F(KsiegaPrzegladanie, DeleteIsRefusedWhenTheMonthWasClosedMeanwhile)
{
    const struct {
        const char *name;
        int closedAtPlan, closedNow;
        bool deleted;
    } cases[] = {
        {"April open", 3, 3, true},
        {"April closed before", 4, 4, false},
        {"April closed meanwhile", 3, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        Exec(QStringLiteral("DELETE FROM ewidsprz_vat23"));
        const std::int32_t id = AddWpis({.lp = 1, .month = 4, .day = 20, .nr = QStringLiteral("FV/1")});
        const std::int32_t sale = AddSalesRegisterRow(QStringLiteral("FV/1"), id);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedAtPlan);
        const auto plan = PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), id);
        ASSERT_TRUE(plan);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedNow);
        EXPECT_EQ(DeleteKsiega(common::CompanyDb, QStringLiteral("KSIEGA23"), *plan), c.deleted);
        EXPECT_EQ(Count(), c.deleted ? 0 : 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ksiedze FROM ewidsprz_vat23 WHERE id = ?"), {sale}).toLong(), c.deleted ? 0 : id);
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

// A sales register row posted to the ledger row: the question says so, and the removal leaves
// the register row unposted (link 0) in the same transaction, which a failure undoes whole.
TEST_F(KsiegaPrzegladanie, DeleteUnlinksTheRegisterRowsPostedToTheRow)
{
    const std::int32_t posted = AddWpis({.lp = 3, .nr = QStringLiteral("FV/3")});
    const std::int32_t other = AddWpis({.lp = 4, .nr = QStringLiteral("FV/4")});
    const std::int32_t sale = AddSalesRegisterRow(QStringLiteral("FV/3"), posted);
    const std::int32_t otherSale = AddSalesRegisterRow(QStringLiteral("FV/4"), other);
    lidrano::ZakupRow purchase = testsupport::InMonth(testsupport::PurchaseRow(8, std::nullopt, QStringLiteral("Z/8")), 2023, 5);
    purchase.idWKsiedze = posted;
    Books().Add(purchase);

    auto plan = PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), posted);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->links.size(), 2u);
    EXPECT_EQ(plan->links[0].id, sale);
    EXPECT_EQ(plan->links[0].table, QStringLiteral("EWIDSPRZ_VAT23"));
    EXPECT_EQ(KsiegaDeleteQuestion(*plan),
              QStringLiteral("Czy usunąć wpis w Księdze ?\n\nDo tego wpisu zaksięgowano:\n"
                             "- z ewidencji sprzedaży VAT wiersz Lp. 3, dowód FV/3\n"
                             "- z ewidencji zakupów VAT wiersz Lp. 8, dowód Z/8\n"
                             "Wiersze ewidencji pozostaną, ale nie będą już zaksięgowane."));

    // A row gone meanwhile: the database's error, and its links stay as they were.
    const std::int32_t gone = AddWpis({.lp = 5, .nr = QStringLiteral("FV/5")});
    const std::int32_t goneSale = AddSalesRegisterRow(QStringLiteral("FV/5"), gone);
    const auto gonePlan = PlanKsiegaDelete(common::CompanyDb, QStringLiteral("KSIEGA23"), gone);
    ASSERT_TRUE(gonePlan);
    Exec(QStringLiteral("DELETE FROM ksiega23 WHERE id = ?"), {gone});
    EXPECT_THROW((void)DeleteKsiega(common::CompanyDb, QStringLiteral("KSIEGA23"), *gonePlan), vb::VbError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ksiedze FROM ewidsprz_vat23 WHERE id = ?"), {goneSale}).toLong(), gone);
    Exec(QStringLiteral("DELETE FROM ewidsprz_vat23 WHERE id = ?"), {goneSale});

    EXPECT_TRUE(DeleteKsiega(common::CompanyDb, QStringLiteral("KSIEGA23"), *plan));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")), 2) << "the register rows stay";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ksiedze FROM ewidsprz_vat23 WHERE id = ?"), {sale}).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ksiedze FROM ewidzak_vat23")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id_w_ksiedze FROM ewidsprz_vat23 WHERE id = ?"), {otherSale}).toLong(), other);
}

} // namespace

// What the lump-sum browse window computes: the columns of a year, the query of its filters,
// the cells of a row, and the removal of one row by ID with the closed-period test and the
// unlinking of the register rows posted to it.
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "ryczalt_support.h"
#include "lidrano/ledger/ryczaltprzegladanie.h"

namespace {

using namespace lidrano;

class RyczaltPrzegladanie : public ledgertest::Ryczalt {
protected:
    // The rows of the filter as the grid lists them: "nr=lp".
    QStringList Listed(const RyczaltBrowseFilter &f)
    {
        const auto layout = RyczaltGridLayout(2023);
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, RyczaltBrowseQuery(QStringLiteral("ryczalt23"), layout, f),
            [layout](const dao::Recordset &rs) { return RyczaltGridCells(layout, rs); }, 4);
        source->Open(false);
        QStringList out;
        for (int r = 0; r < source->RowCount(); ++r)
            out << source->CellText(r, 3) + u'=' + source->CellText(r, 0);
        return out;
    }
    BooksContext ContextNow() { return BooksContext::FromProgramState(); }
    vb::Variant Link(const QString &table, const QString &column, std::int32_t id)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(column, table), {id});
    }
};

TEST_F(RyczaltPrzegladanie, TheColumnsOfEachYear)
{
    lidrano::RyczaltRateTexts rates;
    for (int n = 1; n <= lidrano::RyczaltMaxRates; ++n)
        rates[std::size_t(n)] = QString::number(n);
    const struct {
        int year;
        int columns;
        const char *lastRate;   // the heading before "Prz. ogółem"
    } cases[] = {{2011, 16, "6 %"}, {2015, 16, "6 %"}, {2016, 17, "7 %"}, {2020, 17, "7 %"},
                 {2021, 18, "8 %"}, {2022, 20, "10 %"}, {2023, 20, "10 %"}};
    for (const auto &c : cases) {
        const QStringList h = RyczaltGridHeadings(RyczaltGridLayout(c.year), rates);
        ASSERT_EQ(h.size(), c.columns) << c.year;
        EXPECT_EQ(h[0], QStringLiteral("Lp."));
        EXPECT_EQ(h[7], QStringLiteral("1 %"));
        EXPECT_EQ(h[c.columns - 4], QString::fromLatin1(c.lastRate)) << c.year;
        EXPECT_EQ(h[c.columns - 3], QStringLiteral("Prz. ogółem"));
        EXPECT_EQ(h.last(), QStringLiteral("Uwagi"));
    }
}

// The month, the correction mark and the kind of turnover narrow the list; it is in the order
// of the numbers; only the working year's rows.
TEST_F(RyczaltPrzegladanie, FiltersListInNumberOrder)
{
    AddRow(2, 5, QStringLiteral("maj-b"));
    AddRow(1, 5, QStringLiteral("maj-a"));
    AddRow(3, 6, QStringLiteral("cze"), 0, 1);
    AddRow(4, 5, QStringLiteral("maj-kor"), 1, 1);
    Books().Add(testsupport::InMonth(testsupport::LumpSumRow(5, std::nullopt, QStringLiteral("obcy")), 2022, 5));
    const struct {
        RyczaltBrowseFilter filter;
        QStringList listed;
    } cases[] = {
        {{2023, 5, 0, -1}, {"maj-a=1", "maj-b=2"}},
        {{2023, 0, 0, -1}, {"maj-a=1", "maj-b=2", "cze=3"}},
        {{2023, 5, 1, -1}, {"maj-kor=4"}},
        {{2023, 0, 0, 1}, {"cze=3"}},
        {{2023, 6, 1, -1}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listed(c.filter), c.listed) << c.filter.miesiac << " " << c.filter.korekta << " " << c.filter.grupa;
}

TEST_F(RyczaltPrzegladanie, CellsOfARow)
{
    lidrano::RyczaltRow row = testsupport::InMonth(testsupport::LumpSumRow(9, std::nullopt, QStringLiteral("R/9")), 2023, 4);
    row.kontrahentNazwa = QStringLiteral("Hurt");
    row.sprzedaz9 = vb::Currency::fromRaw(12345000);
    row.sprzedazRazem = row.sprzedaz9;
    row.uwagi = QStringLiteral("pilne");
    Books().Add(row);
    const auto layout = RyczaltGridLayout(2023);
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        common::KeysetSelect(RyczaltBrowseQuery(QStringLiteral("ryczalt23"), layout, {2023, 4, 0, -1})), dao::dbOpenSnapshot, 0,
        {2023, 4, 0});
    ASSERT_FALSE(rs.EOF());
    const QStringList c = RyczaltGridCells(layout, rs);
    ASSERT_EQ(c.size(), 20);
    EXPECT_EQ(c[0], QStringLiteral("9"));
    EXPECT_EQ(c[1], QString()) << "no date: an empty cell";
    EXPECT_EQ(c[4], QStringLiteral("Hurt"));
    EXPECT_EQ(c[5], QStringLiteral(",  ")) << "no street, postal code or town";
    EXPECT_EQ(c[7], QStringLiteral("0,00")) << "an empty amount";
    EXPECT_EQ(c[15], QStringLiteral("1 234,50"));
    EXPECT_EQ(c[16], QStringLiteral("0,00")) << "the tenth rate";
    EXPECT_EQ(c[17], QStringLiteral("1 234,50"));
    EXPECT_EQ(c[18], QStringLiteral("0,00"));
    EXPECT_EQ(c[19], QStringLiteral("pilne"));
}

// Removing a row removes that one row, not the others sharing its number; the register rows
// posted to it (a purchase through ID_W_RYCZALCIE, a sale through ID_W_KSIEDZE) lose the link in
// the same transaction, and the question says which they are.
TEST_F(RyczaltPrzegladanie, DeleteRemovesOneRowAndUnlinksItsRegisterRows)
{
    const std::int32_t keep = AddRow(5, 5, QStringLiteral("zostaje"));
    const std::int32_t gone = AddRow(5, 5, QStringLiteral("usuwany"));
    const std::int32_t purchase = AddPurchaseLinkedTo(gone, QStringLiteral("FZ/7"));
    const std::int32_t sale = AddSaleLinkedTo(gone, QStringLiteral("FV/8"));
    const std::int32_t other = AddPurchaseLinkedTo(keep, QStringLiteral("FZ/9"));

    const std::optional<RyczaltDeletePlan> plan = PlanRyczaltDelete(ContextNow(), gone);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->periodOpen);
    ASSERT_EQ(plan->links.size(), 2u);
    const QString q = RyczaltDeleteQuestion(*plan);
    EXPECT_TRUE(q.startsWith(QStringLiteral("Czy usunąć wpis w Ryczałcie ?")));
    EXPECT_TRUE(q.contains(QStringLiteral("ewidencji zakupów VAT wiersz Lp. 4, dowód FZ/7")));
    EXPECT_TRUE(q.contains(QStringLiteral("ewidencji sprzedaży VAT wiersz Lp. 2, dowód FV/8")));

    EXPECT_TRUE(DeleteRyczalt(ContextNow(), *plan));
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT id FROM ryczalt23")).toLong(), keep);
    EXPECT_EQ(Link(QStringLiteral("ewidzak_vat23"), QStringLiteral("id_w_ryczalcie"), purchase).toLong(), 0);
    EXPECT_EQ(Link(QStringLiteral("ewidsprz_vat23"), QStringLiteral("id_w_ksiedze"), sale).toLong(), 0);
    EXPECT_EQ(Link(QStringLiteral("ewidzak_vat23"), QStringLiteral("id_w_ryczalcie"), other).toLong(), keep);
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")), 2);

    // A row without links asks the plain question.
    const std::int32_t plain = AddRow(6, 5, QStringLiteral("bez powiązań"));
    EXPECT_EQ(RyczaltDeleteQuestion(*PlanRyczaltDelete(ContextNow(), plain)), QStringLiteral("Czy usunąć wpis w Ryczałcie ?"));
    EXPECT_FALSE(PlanRyczaltDelete(ContextNow(), gone));
}

// A company keeping the KPiR keeps ledger IDs in ID_W_KSIEDZE: those are not lump-sum links.
TEST_F(RyczaltPrzegladanie, LedgerLinksOfAKpirCompanyAreNotTouched)
{
    const std::int32_t row = AddRow(1, 5, QStringLiteral("r"));
    const std::int32_t sale = AddSaleLinkedTo(row, QStringLiteral("FV/1"));
    lidrano::Books().KeepsKsiega = true;
    const std::optional<RyczaltDeletePlan> plan = PlanRyczaltDelete(ContextNow(), row);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->links.empty());
    EXPECT_TRUE(DeleteRyczalt(ContextNow(), *plan));
    EXPECT_EQ(Link(QStringLiteral("ewidsprz_vat23"), QStringLiteral("id_w_ksiedze"), sale).toLong(), row);
}

// A row of a closed month is planned as closed; a row gone between the question and the removal
// raises, and the links are left as they were: all or nothing.
TEST_F(RyczaltPrzegladanie, ClosedMonthAndVanishedRow)
{
    const std::int32_t closed = AddRow(1, 3, QStringLiteral("marzec"));
    EXPECT_FALSE(PlanRyczaltDelete(ContextNow(), closed)->periodOpen);
    Exec(QStringLiteral("UPDATE ryczalt23 SET data_zdarzenia = NULL WHERE id = ?"), {closed});
    EXPECT_FALSE(PlanRyczaltDelete(ContextNow(), closed)->periodOpen) << "judged by its month";

    const std::int32_t row = AddRow(2, 5, QStringLiteral("maj"));
    const std::int32_t purchase = AddPurchaseLinkedTo(row, QStringLiteral("FZ/1"));
    const RyczaltDeletePlan plan = *PlanRyczaltDelete(ContextNow(), row);
    Exec(QStringLiteral("DELETE FROM ryczalt23 WHERE id = ?"), {row});
    EXPECT_THROW((void)DeleteRyczalt(ContextNow(), plan), vb::VbError);
    EXPECT_EQ(Link(QStringLiteral("ewidzak_vat23"), QStringLiteral("id_w_ryczalcie"), purchase).toLong(), row);
}

// A May row with a purchase posted to it, planned with the context of that moment (April the
// last closed month). May still open: it goes and the purchase is unlinked. May closed before
// the plan, or closed meanwhile by another program while the question was open (the settings
// now, the context still April): the removal refuses it, the row and the link stay.
TEST_F(RyczaltPrzegladanie, DeleteIsRefusedWhenTheMonthWasClosedMeanwhile)
{
    const struct {
        const char *name;
        int closedAtPlan, closedNow;
        bool deleted;
    } cases[] = {
        {"May open", 4, 4, true},
        {"May closed before", 5, 5, false},
        {"May closed meanwhile", 4, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ryczalt23"));
        const std::int32_t row = AddRow(1, 5, QStringLiteral("maj"));
        const std::int32_t purchase = AddPurchaseLinkedTo(row, QStringLiteral("FZ/1"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedAtPlan);
        const BooksContext ctx = ContextNow();
        const RyczaltDeletePlan plan = *PlanRyczaltDelete(ctx, row);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedNow);
        EXPECT_EQ(DeleteRyczalt(ctx, plan), c.deleted);
        EXPECT_EQ(Count(QStringLiteral("ryczalt23")), c.deleted ? 0 : 1);
        EXPECT_EQ(Link(QStringLiteral("ewidzak_vat23"), QStringLiteral("id_w_ryczalcie"), purchase).toLong(), c.deleted ? 0 : row);
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

} // namespace

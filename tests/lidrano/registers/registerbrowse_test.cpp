// What the register browse window computes without a window: the query of its filters, the
// grid's columns per register and year, the texts of the purchase kinds, the print keys, and
// the payment completion and the removal of a row, both by the row's ID.
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/registers/registerbrowse.h"
#include "browse_support.h"
#include "common/settings.h"

namespace {

using namespace lidrano;
using browsetest::Cur;
using browsetest::D;

// ---- The query: every filter a bound condition, in a fixed order.
struct QueryCase {
    const char *name;
    RegisterBrowseFilter filter;
    const char *where;
    std::vector<int> params;
};

TEST(EwidQuery, FiltersBecomeBoundConditionsOverAFixedColumnList)
{
    const QueryCase cases[] = {
        {"purchases of March", {0, 2023, 3}, "rok = ? AND miesiac = ? AND korekta = ?", {2023, 3, 0}},
        {"the whole year", {0, 2023, 0}, "rok = ? AND korekta = ?", {2023, 0}},
        {"purchase corrections", {1, 2023, 5}, "rok = ? AND miesiac = ? AND korekta = ?", {2023, 5, 1}},
        {"sales", {2, 2023, 12}, "rok = ? AND miesiac = ? AND korekta = ?", {2023, 12, 0}},
        {"sales corrections", {3, 2023, 0}, "rok = ? AND korekta = ?", {2023, 1}},
        {"equipment and civil-law purchases",
         {0, 2023, 3, true, true},
         "rok = ? AND miesiac = ? AND korekta = ? AND wyposazenie = 1 AND czynnosc = 1",
         {2023, 3, 0}},
        {"marks count only where they show", {1, 2023, 3, true, true}, "rok = ? AND miesiac = ? AND korekta = ?", {2023, 3, 1}},
        {"marks never narrow sales", {2, 2023, 3, true, false}, "rok = ? AND miesiac = ? AND korekta = ?", {2023, 3, 0}},
        {"unsettled purchases", {4, 2023, 3}, "rok = ? AND miesiac = ? AND korekta = ? AND rozliczony = 1", {2023, 3, 0}},
        {"unsettled sales of a year", {5, 2023, 0}, "rok = ? AND korekta = ? AND rozliczony = 1", {2023, 0}},
        {"no unsettled mark before 2000", {5, 1999, 0}, "rok = ? AND korekta = ?", {1999, 0}},
        {"a kind of turnover", {2, 2023, 3, false, false, 0}, "rok = ? AND miesiac = ? AND korekta = ? AND grupa = ?", {2023, 3, 0, 0}},
        {"everything at once",
         {0, 2023, 7, true, false, 2},
         "rok = ? AND miesiac = ? AND korekta = ? AND wyposazenie = 1 AND grupa = ?",
         {2023, 7, 0, 2}},
    };
    const QStringList columns{QStringLiteral("LP"), QStringLiteral("NR_DOWODU")};
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.name);
        const common::KeysetQuery q = RegisterBrowseQuery(QStringLiteral("ewidzak_vat23"), columns, c.filter);
        // Column names are compared as SQL compares them: letter case ignored.
        EXPECT_EQ(q.where.toLower(), QString::fromLatin1(c.where).toLower());
        ASSERT_EQ(q.params.size(), c.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i)
            EXPECT_EQ(vb::CLng(q.params[i]), c.params[i]) << i;
        EXPECT_EQ(q.columns, columns);
        EXPECT_EQ(q.key, QStringLiteral("id"));
        ASSERT_EQ(q.orderBy.size(), 1);
        EXPECT_EQ(q.orderBy[0].toLower(), QStringLiteral("lp"));
    }
}

// ---- The columns of each register, with the rates of the year in their headers; the amounts
// at 23, 8 and 5 % are read only from the tables that have them (2011 on).
TEST(EwidLayout, ColumnsPerRegisterAndYear)
{
    const std::array<QString, 5> rates{QString(), QStringLiteral("23"), QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("0")};
    const std::vector<RegisterGridColumn> &zakupy = RegisterGridLayout(VatRegister::Purchases, 2023);
    const std::vector<RegisterGridColumn> &sprzedaz = RegisterGridLayout(VatRegister::Sales, 2023);
    ASSERT_EQ(zakupy.size(), 41u);
    ASSERT_EQ(sprzedaz.size(), 37u);
    EXPECT_EQ(RegisterColumnHeader(zakupy[8], rates), QStringLiteral("Netto 23%"));
    EXPECT_EQ(RegisterColumnHeader(zakupy[13], rates), QStringLiteral("VAT 5%"));
    EXPECT_EQ(RegisterColumnHeader(sprzedaz[9], rates), QStringLiteral("Netto 23%"));
    EXPECT_EQ(RegisterColumnHeader(zakupy[23], rates), QStringLiteral("Netto O%"));
    EXPECT_EQ(RegisterColumnHeader(zakupy[39], rates), QStringLiteral("Rodzaj/Kraj"));
    EXPECT_EQ(RegisterColumnHeader(sprzedaz[36], rates), QStringLiteral("Złom"));
    EXPECT_EQ(zakupy[0].width, 500);
    EXPECT_EQ(zakupy[4].width, 4500);

    const QStringList of2023 = RegisterLayoutColumns(zakupy);
    const QStringList of2010 = RegisterLayoutColumns(RegisterGridLayout(VatRegister::Purchases, 2010));
    EXPECT_TRUE(of2023.contains(QStringLiteral("NETTO_23")));
    EXPECT_FALSE(of2010.contains(QStringLiteral("NETTO_23")));
    EXPECT_FALSE(of2010.contains(QStringLiteral("VAT_5")));
    EXPECT_EQ(RegisterGridLayout(VatRegister::Purchases, 2010).size(), 41u) << "zero amounts stand in their place";
    EXPECT_EQ(of2023.count(QStringLiteral("NETTO0_EXP")), 0);
    EXPECT_EQ(RegisterLayoutColumns(sprzedaz).count(QStringLiteral("NETTO0_EXP")), 1) << "each column is read once";
}

TEST(EwidLayout, KindAndCountriesOfAPurchase)
{
    struct Case {
        int kind, fuel, reverseCharge, from, to;
        const char *text;
    } const cases[] = {
        {1, 0, 0, 16, 3, "Wewnątrzwspólnotowe nabycie towarów / DE - CZ"},
        {1, 0, 0, 16, -1, "Wewnątrzwspólnotowe nabycie towarów / DE"},
        {0, 1, 0, 0, 0, "Zakup paliwa"},
        {0, 1, 1, 0, 0, "Zakup paliwaOdwrotne obciążenie"},
        {4, 0, 0, 0, 1, "Nabycie towarów - podatnikiem jest nabywca / AT - BE"},
        {6, 0, 0, 17, -1, " / PL"},
        {3, 0, 0, 99, 28, "Import usług /  - "},
        {0, 0, 0, 5, 5, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KindAndCountriesText(vb::Currency::fromUnits(c.kind), c.fuel, c.reverseCharge, c.from, c.to), QString::fromUtf8(c.text))
            << c.text;
}

TEST(EwidPrint, KeysOfEachKind)
{
    struct Case {
        int kind;
        bool equipmentOnly;
        const char *key, *exciseKey;
    } const cases[] = {
        {0, false, "ewidzakup", "ewidakczak"},       {0, true, "ewidzakupWyposazenie", "ewidakczak"},
        {1, true, "ewidzakupkor", "ewidakczak"},     {2, false, "ewidsprzedaz", "ewidakcsprz"},
        {3, false, "ewidsprzedazkor", "ewidakcsprz"}, {4, false, "", ""},
        {5, true, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RegisterPrintKey(c.kind, c.equipmentOnly), QString::fromLatin1(c.key)) << c.kind;
        EXPECT_EQ(RegisterExcisePrintKey(c.kind), QString::fromLatin1(c.exciseKey)) << c.kind;
    }
}

TEST(EwidPayment, TheTypedAmount)
{
    EXPECT_EQ(ParsePaidAmount(QStringLiteral("300")), Cur("300"));
    EXPECT_EQ(ParsePaidAmount(QStringLiteral(" 1 234,56 ")), Cur("1234.56"));
    EXPECT_EQ(ParsePaidAmount(QStringLiteral("-50,5")), Cur("-50.5"));
    EXPECT_EQ(ParsePaidAmount(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(ParsePaidAmount(QStringLiteral("trzysta")), std::nullopt);
}

class RegisterRows : public browsetest::Browse {
protected:
    BooksContext Ctx() { return BooksContext::FromProgramState(); }
};

// Two purchases share number 5: the payment goes to the row chosen by its ID alone, rounded to
// the grosz, and the remaining amount may go below zero.
TEST_F(RegisterRows, PaymentCompletesTheRowOfItsIdWhenNumbersRepeat)
{
    const std::int32_t a = AddPurchase(5, QStringLiteral("A"), {{"BRUTTO_RAZEM", Cur("1000")}, {"ZAPLACONO", Cur("200")}});
    const std::int32_t b = AddPurchase(5, QStringLiteral("B"), {{"BRUTTO_RAZEM", Cur("1000")}, {"ZAPLACONO", Cur("200")},
                                                               {"ROZLICZONY", 1}});
    const QString t = QStringLiteral("ewidzak_vat23");
    std::optional<PaymentState> p = CompletePayment(common::CompanyDb, t, b, Cur("300"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->zaplacono, Cur("500"));
    EXPECT_EQ(p->pozostalo, Cur("500"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zaplacono FROM ewidzak_vat23 WHERE id = ?"), {a}).toCurrency(), Cur("200"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT pozostalo FROM ewidzak_vat23 WHERE id = ?"), {b}).toCurrency(), Cur("500"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT rozliczony FROM ewidzak_vat23 WHERE id = ?"), {b}).toLong(), 1) << "stays unsettled";

    p = CompletePayment(common::CompanyDb, t, b, Cur("600.005"));
    EXPECT_EQ(p->zaplacono, Cur("1100.01"));
    EXPECT_EQ(p->pozostalo, Cur("-100.01"));
    p = CompletePayment(common::CompanyDb, t, b, Cur("-100.01"));
    EXPECT_EQ(p->zaplacono, Cur("1000"));
    EXPECT_EQ(p->pozostalo, Cur("0"));
    EXPECT_EQ(CompletePayment(common::CompanyDb, t, b + 100, Cur("1")), std::nullopt);
    EXPECT_EQ(Numbers(t), (QStringList{"A=5", "B=5"}));
}

// Two purchases share number 7, each posted to a ledger row: removing one by its ID takes its
// own ledger row with it and leaves the other pair, and the numbers as they were.
TEST_F(RegisterRows, DeleteTakesTheRowOfItsIdWithItsLedgerPosting)
{
    const std::int32_t ka = AddLedgerRow(7, D(2023, 3, 10), QStringLiteral("A"));
    const std::int32_t kb = AddLedgerRow(8, D(2023, 3, 10), QStringLiteral("B"));
    AddPurchase(6, QStringLiteral("X"));
    const std::int32_t a = AddPurchase(7, QStringLiteral("A"), {{"ID_W_KSIEDZE", ka}});
    const std::int32_t b = AddPurchase(7, QStringLiteral("B"), {{"ID_W_KSIEDZE", kb}});
    AddPurchase(8, QStringLiteral("Y"));
    const BooksContext ctx = Ctx();
    const std::optional<RegisterDeletePlan> plan = PlanRegisterDelete(ctx, VatRegister::Purchases, b, *ledger);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->periodOpen);
    EXPECT_EQ(plan->ksiegaId, kb);
    EXPECT_EQ(plan->lp, 7);
    EXPECT_TRUE(DeleteRegisterRow(ctx, *plan, *ledger));
    EXPECT_EQ(Numbers(QStringLiteral("ewidzak_vat23")), (QStringList{"X=6", "A=7", "Y=8"}));
    EXPECT_TRUE(Has(QStringLiteral("ksiega23"), ka));
    EXPECT_FALSE(Has(QStringLiteral("ksiega23"), kb));
    EXPECT_TRUE(Has(QStringLiteral("ewidzak_vat23"), a));

    // A link to a ledger row that is gone, or none: the register row alone goes.
    const std::int32_t c = AddPurchase(9, QStringLiteral("C"), {{"ID_W_KSIEDZE", kb}});
    const std::optional<RegisterDeletePlan> gone = PlanRegisterDelete(ctx, VatRegister::Purchases, c, *ledger);
    EXPECT_EQ(gone->ksiegaId, 0);
    EXPECT_TRUE(DeleteRegisterRow(ctx, *gone, *ledger));
    EXPECT_FALSE(Has(QStringLiteral("ewidzak_vat23"), c));
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(PlanRegisterDelete(ctx, VatRegister::Purchases, c, *ledger), std::nullopt);
}

// The removal is one transaction: a failure after the postings went brings them back.
TEST_F(RegisterRows, AFailedDeleteChangesNothing)
{
    const std::int32_t k = AddLedgerRow(1, D(2023, 3, 10), QStringLiteral("A"));
    const std::int32_t r = AddLumpSumRow(1, D(2023, 3, 10), QStringLiteral("A"));
    const std::int32_t z = AddPurchase(1, QStringLiteral("A"), {{"ID_W_KSIEDZE", k}, {"ID_W_RYCZALCIE", r}});
    const BooksContext ctx = Ctx();
    browsetest::FailingRemoveLedger failing(*ledger);
    const std::optional<RegisterDeletePlan> plan = PlanRegisterDelete(ctx, VatRegister::Purchases, z, failing);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->ksiegaId, k);
    EXPECT_EQ(plan->ryczaltId, r);
    EXPECT_THROW((void)DeleteRegisterRow(ctx, *plan, failing), vb::VbError);
    EXPECT_TRUE(Has(QStringLiteral("ewidzak_vat23"), z));
    EXPECT_TRUE(Has(QStringLiteral("ksiega23"), k));
    EXPECT_TRUE(Has(QStringLiteral("ryczalt23"), r));
    EXPECT_FALSE(common::CompanyDb.InTransaction());

    EXPECT_TRUE(DeleteRegisterRow(ctx, *plan, *ledger));
    EXPECT_EQ(Count(QStringLiteral("ewidzak_vat23")) + Count(QStringLiteral("ksiega23")) + Count(QStringLiteral("ryczalt23")), 0);
}

// A row of the closed January, or one whose posting lies there, is not removed.
TEST_F(RegisterRows, ClosedPeriodRefusesTheDelete)
{
    const BooksContext ctx = Ctx();
    const std::int32_t january = AddSale(1, QStringLiteral("S1"), {{"MIESIAC", 1}, {"DATA_ZDARZENIA", D(2023, 1, 31)}});
    EXPECT_FALSE(PlanRegisterDelete(ctx, VatRegister::Sales, january, *ledger)->periodOpen);
    const std::int32_t undated = AddSale(2, QStringLiteral("S2"), {{"MIESIAC", 1}, {"DATA_ZDARZENIA", vb::Null}});
    EXPECT_FALSE(PlanRegisterDelete(ctx, VatRegister::Sales, undated, *ledger)->periodOpen) << "judged by its month";
    const std::int32_t k = AddLedgerRow(1, D(2023, 1, 20), QStringLiteral("Z1"));
    const std::int32_t postedInJanuary = AddPurchase(1, QStringLiteral("Z1"), {{"ID_W_KSIEDZE", k}});
    EXPECT_FALSE(PlanRegisterDelete(ctx, VatRegister::Purchases, postedInJanuary, *ledger)->periodOpen);
    const std::int32_t march = AddPurchase(2, QStringLiteral("Z2"));
    EXPECT_TRUE(PlanRegisterDelete(ctx, VatRegister::Purchases, march, *ledger)->periodOpen);
}

// A purchase of April posted to a ledger row of March, planned while January was the last
// closed month. Removed while March and April are open. Refused, with nothing removed, when
// March (the posting's month) or April is closed before the plan, or closed meanwhile while the
// question was open (the settings now, the context still January).
TEST_F(RegisterRows, AMonthClosedMeanwhileRefusesTheDelete)
{
    const struct {
        const char *name;
        int closedAtPlan, closedNow;
        bool deleted;
    } cases[] = {
        {"both open", 1, 1, true},
        {"April closed before", 4, 4, false},
        {"March closed meanwhile", 1, 3, false},
        {"April closed meanwhile", 1, 4, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ewidzak_vat23"));
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        const std::int32_t k = AddLedgerRow(1, D(2023, 3, 31), QStringLiteral("Z1"));
        const std::int32_t z = AddPurchase(1, QStringLiteral("Z1"), {{"MIESIAC", 4}, {"DATA_ZDARZENIA", D(2023, 4, 3)}, {"ID_W_KSIEDZE", k}});
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedAtPlan);
        const BooksContext ctx = Ctx();
        const std::optional<RegisterDeletePlan> plan = PlanRegisterDelete(ctx, VatRegister::Purchases, z, *ledger);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->ksiegaId, k);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedNow);
        EXPECT_EQ(DeleteRegisterRow(ctx, *plan, *ledger), c.deleted);
        EXPECT_EQ(Has(QStringLiteral("ewidzak_vat23"), z), !c.deleted);
        EXPECT_EQ(Has(QStringLiteral("ksiega23"), k), !c.deleted);
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

// A company keeping the lump-sum record: a sale's ID_W_KSIEDZE names its lump-sum row, which
// goes with it; no ledger row is looked up. A purchase's lump-sum row (ID_W_RYCZALCIE) goes too.
TEST_F(RegisterRows, LumpSumPostingsGoWithTheirRows)
{
    lidrano::Books().KeepsKsiega = false;
    const BooksContext ctx = Ctx();
    const std::int32_t k = AddLedgerRow(3, D(2023, 3, 10), QStringLiteral("other"));
    const std::int32_t r1 = AddLumpSumRow(3, D(2023, 3, 10), QStringLiteral("S"));
    const std::int32_t r2 = AddLumpSumRow(4, D(2023, 3, 12), QStringLiteral("Z"));
    ASSERT_EQ(r1, k) << "the lump-sum row and the ledger row share the ID, as in the file";
    const std::int32_t s = AddSale(1, QStringLiteral("S"), {{"ID_W_KSIEDZE", r1}});
    const std::int32_t z = AddPurchase(1, QStringLiteral("Z"), {{"ID_W_RYCZALCIE", r2}});
    const std::optional<RegisterDeletePlan> sale = PlanRegisterDelete(ctx, VatRegister::Sales, s, *ledger);
    EXPECT_EQ(sale->ryczaltId, r1);
    EXPECT_EQ(sale->ksiegaId, 0);
    EXPECT_TRUE(DeleteRegisterRow(ctx, *sale, *ledger));
    const std::optional<RegisterDeletePlan> purchase = PlanRegisterDelete(ctx, VatRegister::Purchases, z, *ledger);
    EXPECT_EQ(purchase->ryczaltId, r2);
    EXPECT_TRUE(DeleteRegisterRow(ctx, *purchase, *ledger));
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 0);
    EXPECT_TRUE(Has(QStringLiteral("ksiega23"), k));
    EXPECT_EQ(Count(QStringLiteral("ewidsprz_vat23")) + Count(QStringLiteral("ewidzak_vat23")), 0);
}

} // namespace

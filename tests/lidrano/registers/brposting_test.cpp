// The posting of a settlement: one register row with every rate and one ledger row linked to it,
// refused for a closed month, another year or no date; a month posted already is asked about and
// then replaced, never doubled; a failed write stores nothing and moves no counter.
#include "br_support.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"

namespace regtest {
namespace {

using lidrano::BrLine;
using lidrano::SaveStatus;

class BrPosting : public BrCompany {
protected:
    void SetUp() override
    {
        BrCompany::SetUp();
        lidrano::Books().EwidSprzNextLp = 5;
        lidrano::Books().KsiegaNextLp = 9;
        for (int month : {5, 5, 6})
            Books().Add(testsupport::NonInvoiceSaleRow(1, D(2023, month, 10), QStringLiteral("P"), Cur("50")));
        lidrano::BrSettlementInput in;
        in.brSum = Cur("100");
        in.purchases.total = Cur("1000");
        in.purchases.gross = {Cur("500"), Cur("200"), Cur("100"), Cur("100")};
        in.purchases.fourthRate = QStringLiteral("7");
        in.purchases.net0 = Cur("50");
        in.purchases.netZw = Cur("50");
        settlement = lidrano::ComputeBrSettlement(in).settlement;
        entry.data = QStringLiteral("31-05-2023");
        entry.nrDowodu = QStringLiteral("ROZL.5/2023");
        entry.opis = QStringLiteral("Rozliczenie BR-5");
        entry.month = 5;
        entry.group = 0;
        entry.workDate = D(2023, 6, 15);
    }
    lidrano::SaveOutcome Post() { return lidrano::PostBrSettlement(settlement, entry, ctx, *ledger, posting); }
    std::array<std::int32_t, 2> Counts() { return {Count("ewidsprz_vat23"), Count("ksiega23")}; }

    lidrano::BrSettlement settlement;
    lidrano::BrPostingEntry entry;
    ScriptedPostingDialog posting;
};

TEST_F(BrPosting, OneRegisterRowWithEveryRateAndItsLedgerRow)
{
    const lidrano::SaveOutcome out = Post();
    ASSERT_EQ(SaveStatus::Saved, out.status) << posting.shown.join(u'|').toStdString();
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
    const QString reg = QStringLiteral("ewidsprz_vat23");
    struct Want {
        const char *column;
        vb::Currency value;
    };
    const Want amounts[] = {
        {"netto_23", settlement[BrLine::R23].net}, {"vat_23", settlement[BrLine::R23].vat},
        {"brutto_8", settlement[BrLine::R8].gross}, {"netto_5", settlement[BrLine::R5].net},
        {"netto4", settlement[BrLine::R4].net},     {"vat4", settlement[BrLine::R4].vat},
        {"netto0_kraj", settlement[BrLine::R0].net}, {"sprz_zw", settlement[BrLine::Zw].net},
        {"netto1", Cur("0")},                       {"netto_razem", settlement.total.net},
        {"vat_razem", settlement.total.vat},        {"brutto_razem", Cur("100")},
        {"kwota_w_ksiedze", settlement.total.net},
    };
    for (const Want &w : amounts)
        EXPECT_EQ(w.value, vb::CCur(Cell(reg, out.id, w.column))) << w.column;
    EXPECT_EQ(QStringLiteral("7"), vb::CStr(Cell(reg, out.id, "stawka4")));
    EXPECT_EQ(5, vb::CLng(Cell(reg, out.id, "lp")));
    EXPECT_EQ(out.postingId, vb::CLng(Cell(reg, out.id, "id_w_ksiedze")));
    EXPECT_EQ(lidrano::BrPostingName(), vb::CStr(Cell(reg, out.id, "kontrahent_nazwa")));
    EXPECT_EQ(2, vb::CLng(Cell(QStringLiteral("ksiega23"), out.postingId, "skad_zapis")));
    EXPECT_EQ(9, vb::CLng(Cell(QStringLiteral("ksiega23"), out.postingId, "lp")));
    EXPECT_EQ(settlement.total.net, vb::CCur(Cell(QStringLiteral("ksiega23"), out.postingId, "sprzedaz_razem")));
    EXPECT_EQ(6, lidrano::Books().EwidSprzNextLp);
    EXPECT_EQ(10, lidrano::Books().KsiegaNextLp);
    // The posted mark: the month's sales of the group, not those of June.
    EXPECT_EQ(2, vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM br23 WHERE id_rozliczenia = ?"), {out.id})));
    EXPECT_TRUE(lidrano::IsBrPosted(ctx, 5, 0));
    EXPECT_FALSE(lidrano::IsBrPosted(ctx, 6, 0));
}

TEST_F(BrPosting, RefusedDatesAndFieldsWriteNothing)
{
    struct Case {
        const char *name;
        const char *data;
        const char *nr;
        QString shown;
    };
    const Case cases[] = {
        {"closed month", "31-03-2023", "R", QStringLiteral("period")},
        {"another year", "31-01-2024", "R", QStringLiteral("period")},
        {"no date", "31-02-2023", "R", QStringLiteral("refuse 'x' nie jest datą.")},
        {"empty date", " ", "R", QStringLiteral("required %1").arg(int(lidrano::EntryField::Data))},
        {"empty number", "31-05-2023", "", QStringLiteral("required %1").arg(int(lidrano::EntryField::NrDowodu))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posting.shown.clear();
        entry.data = QString::fromLatin1(c.data);
        entry.nrDowodu = QString::fromLatin1(c.nr);
        EXPECT_NE(SaveStatus::Saved, Post().status);
        QString want = c.shown;
        want.replace(QStringLiteral("'x'"), QStringLiteral("'%1'").arg(entry.data));
        EXPECT_EQ(QStringList{want}, posting.shown);
        EXPECT_EQ((std::array<std::int32_t, 2>{0, 0}), Counts());
        EXPECT_EQ(5, lidrano::Books().EwidSprzNextLp);
        EXPECT_EQ(9, lidrano::Books().KsiegaNextLp);
    }
}

TEST_F(BrPosting, APostedMonthIsAskedAboutAndReplacedNotDoubled)
{
    const lidrano::SaveOutcome first = Post();
    ASSERT_EQ(SaveStatus::Saved, first.status);
    EXPECT_TRUE(posting.shown.isEmpty());

    posting.repost = false;
    EXPECT_EQ(SaveStatus::DuplicateDeclined, Post().status);
    EXPECT_EQ(QStringList{QStringLiteral("repost 5")}, posting.shown);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());

    posting.repost = true;
    lidrano::CorrectBrLine(settlement, int(BrLine::R23), 3, Cur("60"));
    const lidrano::SaveOutcome second = Post();
    ASSERT_EQ(SaveStatus::Saved, second.status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
    EXPECT_EQ(settlement.total.gross, vb::CCur(Cell(QStringLiteral("ewidsprz_vat23"), second.id, "brutto_razem")));
    EXPECT_EQ(2, vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM br23 WHERE id_rozliczenia = ?"), {second.id})));
}

TEST_F(BrPosting, AnEarlierPostingInAClosedMonthIsNotReplaced)
{
    ASSERT_EQ(SaveStatus::Saved, Post().status);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 5);
    ctx = lidrano::BooksContext::FromProgramState();
    entry.data = QStringLiteral("30-06-2023");
    EXPECT_EQ(SaveStatus::PeriodClosed, Post().status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
}

TEST_F(BrPosting, AFailedWriteStoresNothingAndMovesNoCounter)
{
    ledger->failNextWrite = true;
    EXPECT_EQ(SaveStatus::Failed, Post().status);
    EXPECT_EQ((std::array<std::int32_t, 2>{0, 0}), Counts());
    EXPECT_EQ(5, lidrano::Books().EwidSprzNextLp);
    EXPECT_EQ(9, lidrano::Books().KsiegaNextLp);
    EXPECT_FALSE(lidrano::IsBrPosted(ctx, 5, 0));
}

TEST_F(BrPosting, ALumpSumCompanyPostsTheRegisterRowOnly)
{
    ctx.keepsKsiega = false;
    const lidrano::SaveOutcome out = Post();
    ASSERT_EQ(SaveStatus::Saved, out.status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 0}), Counts());
    EXPECT_EQ(0, vb::CLng(Cell(QStringLiteral("ewidsprz_vat23"), out.id, "id_w_ksiedze")));
    EXPECT_EQ(9, lidrano::Books().KsiegaNextLp);
}

} // namespace
} // namespace regtest

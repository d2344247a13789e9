// A non-invoice sale with its register and ledger rows: written together, found again by the IDs
// the sale keeps (a changed date or number keeps them), removed together, refused as a whole.
#include "br_support.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"

namespace regtest {
namespace {

using lidrano::SaveStatus;

// The tests save a sale through Save, change the same row and save it again, or delete it with
// UsunBr, and then compare the three tables. They rely on Save writing the row's ID, number and
// links back into r.
class BrSale : public BrCompany {
protected:
    // brNextLp is the counter of the sales themselves and is handed over by address, so a save can
    // move it. The counters of the register and the ledger are in lidrano::Books().
    lidrano::SaveOutcome Save(lidrano::BrRow &r) { return lidrano::ZapiszBr(r, ctx, &brNextLp, *ledger, dialog); }
    // In the order sales, register, ledger, so {1, 1, 0} is a sale without a ledger row.
    std::array<std::int32_t, 3> Counts() { return {Count("br23"), Count("ewidsprz_vat23"), Count("ksiega23")}; }
};

TEST_F(BrSale, ANewSaleWritesItsRowsAndKeepsTheirIds)
{
    // The three counters start at 1, 7 and 12, so a number taken from the wrong one would show.
    lidrano::Books().EwidSprzNextLp = 7;
    lidrano::Books().KsiegaNextLp = 12;
    lidrano::BrRow r = Sale(QStringLiteral("P/1"), 5, 10, "123.45", 1);
    ASSERT_EQ(SaveStatus::Saved, Save(r).status) << dialog.shown.join(u'|').toStdString();
    EXPECT_EQ((std::array<std::int32_t, 3>{1, 1, 1}), Counts());
    EXPECT_EQ(1, r.lp);
    EXPECT_EQ(2, brNextLp);
    EXPECT_EQ(8, lidrano::Books().EwidSprzNextLp);
    EXPECT_EQ(13, lidrano::Books().KsiegaNextLp);
    // The links are needed to read the other rows below, so the test stops here if one of them is
    // missing.
    ASSERT_NE(0, r.idWEwidencji);
    ASSERT_NE(0, r.idWKsiedze);
    EXPECT_EQ(r.idWEwidencji, vb::CLng(Cell("br23", r.id, "id_w_ewidencji")));
    EXPECT_EQ(Cur("123.45"), vb::CCur(Cell("ewidsprz_vat23", r.idWEwidencji, "sprz_br")));
    // The amount goes to sprz_br and the gross total stays 0, unlike the settlement's row, which
    // fills brutto_razem.
    EXPECT_EQ(Cur("0"), vb::CCur(Cell("ewidsprz_vat23", r.idWEwidencji, "brutto_razem")));
    EXPECT_EQ(QStringLiteral("sprz. bezrach."), vb::CStr(Cell("ewidsprz_vat23", r.idWEwidencji, "opis_zdarzenia")));
    EXPECT_EQ(7, vb::CLng(Cell("ewidsprz_vat23", r.idWEwidencji, "lp")));
    EXPECT_EQ(Cur("123.45"), vb::CCur(Cell("ksiega23", r.idWKsiedze, "kol_16")));
    EXPECT_EQ(12, vb::CLng(Cell("ksiega23", r.idWKsiedze, "lp")));
    EXPECT_EQ(1, vb::CLng(Cell("ksiega23", r.idWKsiedze, "grupa")));
}

TEST_F(BrSale, ALumpSumCompanyGetsNoLedgerRow)
{
    ctx.keepsKsiega = false;
    lidrano::BrRow r = Sale(QStringLiteral("P/1"), 5, 10, "10");
    ASSERT_EQ(SaveStatus::Saved, Save(r).status);
    EXPECT_EQ((std::array<std::int32_t, 3>{1, 1, 0}), Counts());
    EXPECT_EQ(0, r.idWKsiedze);
}

// The mend of finding the rows again by the new date and number: they are found by their IDs.
TEST_F(BrSale, AChangedNumberAndDateKeepTheLinkedRows)
{
    lidrano::BrRow r = Sale(QStringLiteral("P/1"), 5, 10, "100");
    ASSERT_EQ(SaveStatus::Saved, Save(r).status);
    // Kept before the second save, because Save may write other IDs into r.
    const std::int32_t regId = r.idWEwidencji, ksiegaId = r.idWKsiedze;
    r.nrDowodu = QStringLiteral("P/1a");
    r.dataBr = D(2023, 6, 2);
    r.kwota = Cur("150");
    ASSERT_EQ(SaveStatus::Saved, Save(r).status);
    EXPECT_EQ((std::array<std::int32_t, 3>{1, 1, 1}), Counts());
    EXPECT_EQ(regId, r.idWEwidencji);
    EXPECT_EQ(ksiegaId, r.idWKsiedze);
    EXPECT_EQ(QStringLiteral("P/1a"), vb::CStr(Cell("ewidsprz_vat23", regId, "nr_dowodu")));
    // The month column has to follow the new date from May to June, although the row itself stays
    // the same.
    EXPECT_EQ(6, vb::CLng(Cell("ewidsprz_vat23", regId, "miesiac")));
    EXPECT_EQ(Cur("150"), vb::CCur(Cell("ewidsprz_vat23", regId, "sprz_br")));
    EXPECT_EQ(QStringLiteral("P/1a"), vb::CStr(Cell("ksiega23", ksiegaId, "nr_dowodu")));
    EXPECT_EQ(Cur("150"), vb::CCur(Cell("ksiega23", ksiegaId, "kol_16")));
    EXPECT_EQ(1, vb::CLng(Cell("ksiega23", ksiegaId, "lp")));
}

// A sale stored before its rows' IDs were kept finds them once by its stored date and number.
TEST_F(BrSale, ASaleWithoutIdsFindsItsRowsByWhatWasStored)
{
    lidrano::BrRow r = Sale(QStringLiteral("P/1"), 5, 10, "100");
    ASSERT_EQ(SaveStatus::Saved, Save(r).status);
    // The links are cleared in the table, while the register and ledger rows still hold P/1 of 10
    // May.
    Exec(QStringLiteral("UPDATE br23 SET id_w_ewidencji = NULL, id_w_ksiedze = NULL"));
    const std::int32_t regId = r.idWEwidencji;
    // A search by the new number would match no stored row and add a second one, which the counts
    // would show.
    r.nrDowodu = QStringLiteral("P/2");
    ASSERT_EQ(SaveStatus::Saved, Save(r).status);
    EXPECT_EQ(regId, r.idWEwidencji);
    EXPECT_EQ((std::array<std::int32_t, 3>{1, 1, 1}), Counts());
    EXPECT_EQ(QStringLiteral("P/2"), vb::CStr(Cell("ewidsprz_vat23", regId, "nr_dowodu")));
}

TEST_F(BrSale, DeletingTakesTheLinkedRowsAndRenumbers)
{
    lidrano::BrRow a = Sale(QStringLiteral("P/1"), 5, 10, "100");
    lidrano::BrRow b = Sale(QStringLiteral("P/2"), 5, 11, "200");
    ASSERT_EQ(SaveStatus::Saved, Save(a).status);
    ASSERT_EQ(SaveStatus::Saved, Save(b).status);
    // Taking away number 1 moves the second sale from 2 to 1 and the counter from 3 back to 2.
    ASSERT_EQ(SaveStatus::Saved, lidrano::UsunBr(a.id, ctx, &brNextLp, *ledger, dialog).status);
    EXPECT_EQ((std::array<std::int32_t, 3>{1, 1, 1}), Counts());
    EXPECT_EQ(1, vb::CLng(Cell("br23", b.id, "lp")));
    EXPECT_EQ(2, brNextLp);
    // The counts alone would not tell which register row went, so the deleted sale's own row is
    // looked up.
    EXPECT_EQ(0, vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ewidsprz_vat23 WHERE id = ?"), {a.idWEwidencji})));
}

// Two April sales and two May sales (May's numbers with a gap, at 4), the context made while
// March was the last closed month. Deleting the first April sale: with April open it goes with
// its register and ledger rows and the rest close up; with April closed before the context was
// made, or closed since by another window or program (the settings now, the context still
// March), it is refused with the period message and nothing is deleted or renumbered.
TEST_F(BrSale, DeletingASaleOfAMonthClosedMeanwhileIsRefused)
{
    struct Case {
        const char *name;
        int closedInContext, closedNow;
        SaveStatus status;
        std::array<std::int32_t, 3> lps;   // of b, c, d
        std::array<std::int32_t, 3> counts;
    } const cases[] = {
        {"April open", 3, 3, SaveStatus::Saved, {1, 2, 3}, {3, 3, 3}},
        {"April closed before", 4, 4, SaveStatus::PeriodClosed, {2, 3, 5}, {4, 4, 4}},
        {"April closed meanwhile", 3, 4, SaveStatus::PeriodClosed, {2, 3, 5}, {4, 4, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"br23", "ewidsprz_vat23", "ksiega23"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        brNextLp = 1;
        dialog.shown.clear();
        // March has to be the closed month again while the sales are saved, or the two April sales
        // would be refused after a case that closed April.
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
        ctx = lidrano::BooksContext::FromProgramState();
        lidrano::BrRow a = Sale(QStringLiteral("P/1"), 4, 10, "100");
        lidrano::BrRow b = Sale(QStringLiteral("P/2"), 4, 12, "100");
        lidrano::BrRow cc = Sale(QStringLiteral("P/3"), 5, 10, "100");
        lidrano::BrRow d = Sale(QStringLiteral("P/4"), 5, 11, "100");
        for (lidrano::BrRow *r : {&a, &b, &cc, &d})
            ASSERT_EQ(SaveStatus::Saved, Save(*r).status);
        // The four saves give 1 to 4, and moving the last to 5 makes the gap. The counter already
        // stands at 5 and is not touched.
        Exec(QStringLiteral("UPDATE br23 SET lp = 5 WHERE id = ?"), {d.id});
        // The order matters: the first setting is the one ctx is made from, and the second is
        // saved after it, so ctx does not see it.
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedInContext);
        ctx = lidrano::BooksContext::FromProgramState();
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.closedNow);
        EXPECT_EQ(c.status, lidrano::UsunBr(a.id, ctx, &brNextLp, *ledger, dialog).status);
        EXPECT_EQ(c.counts, Counts());
        EXPECT_EQ(c.lps, (std::array<std::int32_t, 3>{vb::CLng(Cell("br23", b.id, "lp")), vb::CLng(Cell("br23", cc.id, "lp")),
                                                      vb::CLng(Cell("br23", d.id, "lp"))}));
        EXPECT_EQ(c.status == SaveStatus::Saved ? QStringList{} : QStringList{QStringLiteral("period")}, dialog.shown);
        // Three sales numbered 1 to 3 leave 4 as the next number, while a refusal leaves the
        // counter at 5.
        EXPECT_EQ(c.status == SaveStatus::Saved ? 4 : 5, brNextLp);
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

TEST_F(BrSale, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        std::optional<vb::Date> date;
        const char *nr;
        QString shown;
    };
    // 31 March is the last day of the closed period. A number of one space counts as not filled
    // in, just as a date without a value does.
    const Case cases[] = {
        {"closed month", D(2023, 3, 31), "P/1", QStringLiteral("period")},
        {"another year", D(2024, 5, 10), "P/1", QStringLiteral("period")},
        {"no date", std::nullopt, "P/1", QStringLiteral("required %1").arg(int(lidrano::EntryField::Data))},
        {"no number", D(2023, 5, 10), " ", QStringLiteral("required %1").arg(int(lidrano::EntryField::NrDowodu))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog.shown.clear();
        lidrano::BrRow r = Sale(QString::fromLatin1(c.nr), 5, 10, "100");
        // Replaces the date set by Sale, which cannot build a row without one.
        r.dataBr = c.date;
        EXPECT_NE(SaveStatus::Saved, Save(r).status);
        EXPECT_EQ(QStringList{c.shown}, dialog.shown);
        EXPECT_EQ((std::array<std::int32_t, 3>{0, 0, 0}), Counts());
        EXPECT_EQ(1, brNextLp);
    }
}

TEST_F(BrSale, AFailedLedgerWriteStoresNothing)
{
    // The ledger row fails, and the sale and its register row must go with it. The counters stay
    // at 1, so the next save leaves no gap.
    ledger->failNextWrite = true;
    lidrano::BrRow r = Sale(QStringLiteral("P/1"), 5, 10, "100");
    EXPECT_EQ(SaveStatus::Failed, Save(r).status);
    EXPECT_EQ((std::array<std::int32_t, 3>{0, 0, 0}), Counts());
    EXPECT_EQ(1, brNextLp);
    EXPECT_EQ(1, lidrano::Books().EwidSprzNextLp);
}

TEST_F(BrSale, AChangeOutOfAClosedMonthIsRefused)
{
    // Stored directly, because Save would refuse a date in the closed March.
    const std::int32_t stored = Books().Add(testsupport::NonInvoiceSaleRow(1, D(2023, 3, 10), QStringLiteral("P"), Cur("5")));
    lidrano::BrRow r = Sale(QStringLiteral("P"), 5, 10, "100");
    // With this ID the save is a change of the March row. Its new date in May is open, so the
    // refusal has to come from the stored date.
    r.id = stored;
    EXPECT_EQ(SaveStatus::PeriodClosed, Save(r).status);
    // The stored 5 must not have become 100.
    EXPECT_EQ(Cur("5"), vb::CCur(Cell("br23", r.id, "kwota")));
}

} // namespace
} // namespace regtest

// The posting of a settlement: one register row with every rate and one ledger row linked to it,
// refused for a closed month, another year or no date; a month posted already is asked about and
// then replaced in its place, never doubled and with no gap in the numbers (but for a gap before a
// row of a closed month, which keeps its number), also when a second program posts it at the
// same time; a failed write stores nothing and moves no counter.
#include "br_support.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "support/secondprogram.h"

namespace regtest {
namespace {

using lidrano::BrLine;
using lidrano::SaveStatus;

// Each test starts from one settlement and one entry ready to post. Post hands them to
// PostBrSettlement in their present state, and Counts shows what reached the tables. A test makes
// its case by changing settlement, entry, ctx or posting before a call of Post.
class BrPosting : public BrCompany {
protected:
    void SetUp() override
    {
        // The base goes first because it saves March 2023 as closed and then makes ctx. A test
        // that saves another closed month later has to make ctx again, or leave it on purpose to
        // play a window with an old view.
        BrCompany::SetUp();
        // The two counters start at different numbers above 1, so a number taken from the wrong
        // counter, or a counter left unused, shows in the checks.
        lidrano::Books().EwidSprzNextLp = 5;
        lidrano::Books().KsiegaNextLp = 9;
        // The two May sales of 50 make the 100 given below as brSum. The June sale belongs to
        // another month and must stay unmarked when May is posted.
        for (int month : {5, 5, 6})
            Books().Add(testsupport::NonInvoiceSaleRow(1, D(2023, month, 10), QStringLiteral("P"), Cur("50")));
        lidrano::BrSettlementInput in;
        in.brSum = Cur("100");
        // The six amounts add up to the total: 500 + 200 + 100 + 100 + 50 + 50 = 1000, so no part
        // of the purchases is left without a line.
        in.purchases.total = Cur("1000");
        in.purchases.gross = {Cur("500"), Cur("200"), Cur("100"), Cur("100")};
        in.purchases.fourthRate = QStringLiteral("7");
        in.purchases.net0 = Cur("50");
        in.purchases.netZw = Cur("50");
        settlement = lidrano::ComputeBrSettlement(in).settlement;
        // The date is text, as typed, which lets a test give a blank or a day that does not exist.
        // It is separate from entry.month, which names the month being settled.
        entry.data = QStringLiteral("31-05-2023");
        entry.nrDowodu = QStringLiteral("ROZL.5/2023");
        entry.opis = QStringLiteral("Rozliczenie BR-5");
        entry.month = 5;
        entry.group = 0;
        entry.workDate = D(2023, 6, 15);
    }
    // Passes the members as they are at the time of the call, so a second call repeats the posting
    // with whatever the test changed since the first.
    lidrano::SaveOutcome Post() { return lidrano::PostBrSettlement(settlement, entry, ctx, *ledger, posting); }
    // Register rows come first, ledger rows second. After a repeat {1, 1} means the posting was
    // replaced, while {2, 2} with no other rows stored would mean it was doubled.
    std::array<std::int32_t, 2> Counts() { return {Count("ewidsprz_vat23"), Count("ksiega23")}; }

    lidrano::BrSettlement settlement;
    lidrano::BrPostingEntry entry;
    // Its list of messages grows from call to call, so a test that compares the whole list over
    // several cases clears it in between. The repost question is answered with yes unless a test
    // says otherwise.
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
    // Most columns are compared with the computed settlement, so the test covers where the amounts
    // go and not how they are worked out. Two are fixed: netto1 gets nothing, and brutto_razem
    // must be the full 100 of the May sales, with nothing lost in the split.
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
    // The row takes the counter's value and the counter then moves on by one: 5 and then 6 here, 9
    // and then 10 for the ledger.
    EXPECT_EQ(5, vb::CLng(Cell(reg, out.id, "lp")));
    // The register row keeps the ID of its ledger row, so the pair can be found from the
    // register's side.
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
    // January 2024 comes after the closed March 2023 but lies outside the working year, and it
    // gives the same period message. 31 February is refused with the typed text quoted, while a
    // blank counts as a field not filled in.
    const Case cases[] = {
        {"closed month", "31-03-2023", "R", QStringLiteral("period")},
        {"another year", "31-01-2024", "R", QStringLiteral("period")},
        {"no date", "31-02-2023", "R", QStringLiteral("refuse 'x' nie jest datą.")},
        {"empty date", " ", "R", QStringLiteral("required %1").arg(int(lidrano::EntryField::Data))},
        {"empty number", "31-05-2023", "", QStringLiteral("required %1").arg(int(lidrano::EntryField::NrDowodu))},
    };
    // entry.month stays 5 throughout, so the refusals come from the typed date and number. Both
    // fields are set again in each case, so nothing carries over from the one before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posting.shown.clear();
        entry.data = QString::fromLatin1(c.data);
        entry.nrDowodu = QString::fromLatin1(c.nr);
        EXPECT_NE(SaveStatus::Saved, Post().status);
        QString want = c.shown;
        // The message quotes the typed date, so 'x' becomes '31-02-2023'. The other expected texts
        // hold no quoted x and stay as they are.
        want.replace(QStringLiteral("'x'"), QStringLiteral("'%1'").arg(entry.data));
        // Comparing the whole list also proves that a refusal gives one message and not several.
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

    // The first posting left the list empty, so the one entry expected below comes from this
    // second call. Its 5 is the month handed to ConfirmRepost.
    posting.repost = false;
    EXPECT_EQ(SaveStatus::DuplicateDeclined, Post().status);
    EXPECT_EQ(QStringList{QStringLiteral("repost 5")}, posting.shown);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());

    posting.repost = true;
    // The correction changes the gross total, so the check of brutto_razem can tell the replaced
    // contents from those of the first posting.
    lidrano::CorrectBrLine(settlement, int(BrLine::R23), 3, Cur("60"));
    const lidrano::SaveOutcome second = Post();
    ASSERT_EQ(SaveStatus::Saved, second.status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
    EXPECT_EQ(settlement.total.gross, vb::CCur(Cell(QStringLiteral("ewidsprz_vat23"), second.id, "brutto_razem")));
    EXPECT_EQ(2, vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM br23 WHERE id_rozliczenia = ?"), {second.id})));
    // In the place of the first: the same rows with their numbers.
    EXPECT_EQ(first.id, second.id);
    EXPECT_EQ(first.postingId, second.postingId);
    EXPECT_EQ((std::array<std::int32_t, 2>{5, 9}), (std::array<std::int32_t, 2>{second.lp, second.postingLp}));
    // A repeat uses up no number: the counters stand where the first posting left them.
    EXPECT_EQ(6, lidrano::Books().EwidSprzNextLp);
    EXPECT_EQ(10, lidrano::Books().KsiegaNextLp);
}

// The books numbered from 1: a repeat keeps the posting at number 1 in both the register and the
// ledger, and the rows entered after it keep theirs.
TEST_F(BrPosting, ARepeatKeepsItsNumbersAndLeavesNoGap)
{
    lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
    const lidrano::SaveOutcome first = Post();
    ASSERT_EQ(SaveStatus::Saved, first.status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), (std::array<std::int32_t, 2>{first.lp, first.postingLp}));
    // FV/2 takes number 2 in both books, right after the posting. A repeat that deleted its rows
    // and added them again at the end would no longer stand at 1.
    Books().Add(testsupport::SaleRow(2, D(2023, 5, 31), QStringLiteral("FV/2")));
    Books().Add(testsupport::LedgerRow(2, D(2023, 5, 31), QStringLiteral("FV/2")));

    const lidrano::SaveOutcome again = Post();
    ASSERT_EQ(SaveStatus::Saved, again.status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), (std::array<std::int32_t, 2>{again.lp, again.postingLp}));
    EXPECT_EQ((std::array<std::int32_t, 2>{2, 2}), Counts());
    // Two rows, the posting at 1 and 2 as the highest number mean that there is no gap, so the
    // next free number is 3.
    for (const char *table : {"ewidsprz_vat23", "ksiega23"})
        EXPECT_EQ(2, vb::CLng(Scalar(QStringLiteral("SELECT max(lp) FROM %1").arg(QLatin1String(table))))) << table;
    EXPECT_EQ(3, lidrano::Books().EwidSprzNextLp);
    EXPECT_EQ(3, lidrano::Books().KsiegaNextLp);
}

// A month an older version posted twice (a second posting marked on one of its sales): a repeat
// keeps the first posting's place, takes the second away and moves the rows after it up.
TEST_F(BrPosting, ARepeatOfAMonthPostedTwiceLeavesNoGap)
{
    lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
    const lidrano::SaveOutcome first = Post();
    ASSERT_EQ(SaveStatus::Saved, first.status);
    // The ledger row is stored first because the register row below needs its ID for the link,
    // which ties the two together as one posting.
    lidrano::KsiegaRow secondLedger = testsupport::LedgerRow(2, D(2023, 5, 31), QStringLiteral("ROZL.5/2023"));
    const std::int32_t secondLedgerId = Books().Add(secondLedger);
    lidrano::SprzedazRow secondRow = testsupport::SaleRow(2, D(2023, 5, 31), QStringLiteral("ROZL.5/2023"));
    secondRow.idWKsiedze = secondLedgerId;
    const std::int32_t secondId = Books().Add(secondRow);
    // The May sale with the lower ID now points to the second posting and the other one still to
    // the first, so both postings can be reached from the month's sales.
    Exec(QStringLiteral("UPDATE br23 SET id_rozliczenia = ? WHERE id = (SELECT min(id) FROM br23 WHERE miesiac = 5)"), {secondId});
    Books().Add(testsupport::SaleRow(3, D(2023, 5, 31), QStringLiteral("FV/3")));
    Books().Add(testsupport::LedgerRow(3, D(2023, 5, 31), QStringLiteral("FV/3")));

    const lidrano::SaveOutcome again = Post();
    ASSERT_EQ(SaveStatus::Saved, again.status);
    EXPECT_EQ(first.id, again.id);
    EXPECT_EQ((std::array<std::int32_t, 2>{2, 2}), Counts());
    for (const char *table : {"ewidsprz_vat23", "ksiega23"})
        EXPECT_EQ(QStringLiteral("FV/3"), vb::CStr(Scalar(QStringLiteral("SELECT nr_dowodu FROM %1 WHERE lp = 2").arg(QLatin1String(table)))))
            << table;
    // The sale that pointed to the second posting must be marked with the first one again, or it
    // would refer to a row that is gone.
    EXPECT_EQ(2, vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM br23 WHERE id_rozliczenia = ?"), {first.id})));
}

// May posted twice by an older version (register and ledger rows at 1 and 2), then an April sale
// typed in at 3 in both: the repeat takes the second posting away. With April closed (as the
// context read it, or by another window since) the April rows keep their number 3 and the gap at
// 2 stays; with April open they move up to 2.
TEST_F(BrPosting, ARepeatNeverRenumbersARowOfAClosedMonth)
{
    struct Case {
        const char *name;
        // The first value goes into ctx and the second into the saved settings just before the
        // repeat. April counts as closed when either of them says 4.
        int ctxClosedMonth, savedClosedMonth;   // of 2023
        std::int32_t aprilLp;
    } const cases[] = {
        {"April open", 3, 3, 2},
        {"April closed", 4, 3, 3},
        {"April closed by another window meanwhile", 3, 4, 3},
    };
    // The cases overwrite ctx.closedMonth, so this copy is put back at the start of each one and
    // the first posting runs with March closed.
    const lidrano::BooksContext opened = ctx;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"ewidsprz_vat23", "ksiega23"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("UPDATE br23 SET id_rozliczenia = 0"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
        ctx = opened;
        lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
        const lidrano::SaveOutcome first = Post();
        ASSERT_EQ(SaveStatus::Saved, first.status);
        const std::int32_t secondLedgerId = Books().Add(testsupport::LedgerRow(2, D(2023, 5, 31), QStringLiteral("ROZL.5/2023")));
        lidrano::SprzedazRow secondRow = testsupport::SaleRow(2, D(2023, 5, 31), QStringLiteral("ROZL.5/2023"));
        secondRow.idWKsiedze = secondLedgerId;
        const std::int32_t secondId = Books().Add(secondRow);
        Exec(QStringLiteral("UPDATE br23 SET id_rozliczenia = ? WHERE id = (SELECT min(id) FROM br23 WHERE miesiac = 5)"), {secondId});
        // Numbers follow the order of entry and not the dates, so an April row can stand after the
        // May postings. That is how taking away a May row comes to touch a closed month.
        Books().Add(testsupport::SaleRow(3, D(2023, 4, 20), QStringLiteral("FV/4")));
        Books().Add(testsupport::LedgerRow(3, D(2023, 4, 20), QStringLiteral("FV/4")));

        // The two are set apart after the rows are in place. The repeat itself is for May, open in
        // all three cases, so it is saved each time and the cases differ in the number of FV/4.
        ctx.closedMonth = c.ctxClosedMonth;
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.savedClosedMonth);
        const lidrano::SaveOutcome again = Post();
        ASSERT_EQ(SaveStatus::Saved, again.status) << posting.shown.join(u'|').toStdString();
        EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), (std::array<std::int32_t, 2>{again.lp, again.postingLp}));
        // The second posting is gone in every case, which leaves the posting and FV/4: at 1 and 2
        // when April is open, at 1 and 3 when it is closed.
        EXPECT_EQ((std::array<std::int32_t, 2>{2, 2}), Counts());
        for (const char *table : {"ewidsprz_vat23", "ksiega23"})
            EXPECT_EQ(c.aprilLp, vb::CLng(Scalar(QStringLiteral("SELECT lp FROM %1 WHERE nr_dowodu = 'FV/4'").arg(QLatin1String(table)))))
                << table;
    }
}

// ---- Two programs posting the same month at once

// Posts May of group 0 in a program of its own on the file named.
TEST(BrPostingChild, PostsMay)
{
    // The first program names its database file here. In an ordinary run the variable is empty and
    // there is nothing to post to, so the test skips itself.
    const QString file = qEnvironmentVariable("BR_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the second program of TwoProgramsPostingAtOnceNeverDoubleARow";
    // There is no fixture here, so the program's state is built by hand. The clock, the database,
    // the tax year and the ledger flag have to be in place before FromProgramState makes the
    // context from them.
    lidrano::ResetProgramState();
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(file);
    common::Session().TaxYear = 2023;
    lidrano::Books().KeepsKsiega = true;
    // The same start as in the first program, so both would give out number 1.
    lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    lidrano::BrSettlementInput in;
    in.brSum = Cur("100");
    // One rate is enough here, as the first program checks the count of rows and their numbers and
    // not the amounts.
    in.purchases.total = in.purchases.gross[0] = Cur("1000");
    lidrano::BrPostingEntry e;
    e.data = QStringLiteral("31-05-2023");
    e.nrDowodu = QStringLiteral("ROZL.5/2023");
    e.opis = QStringLiteral("Rozliczenie BR-5");
    e.month = 5;
    e.group = 0;
    ScriptedPostingDialog dialog;
    lidrano::KsiegaPoster ledger(ctx);
    const lidrano::SaveOutcome out = lidrano::PostBrSettlement(lidrano::ComputeBrSettlement(in).settlement, e, ctx, ledger, dialog);
    common::CompanyDb.Close();
    EXPECT_EQ(SaveStatus::Saved, out.status) << dialog.shown.join(u'|').toStdString();
    // This program has to find May not yet posted. A question here would mean that the first
    // program had already written its rows.
    EXPECT_TRUE(dialog.shown.isEmpty());
}

namespace {

// The ledger of the first program, which lets the second program post the month after the
// first one has asked its questions and before it writes.
class SecondProgramMeanwhile final : public lidrano::LedgerPoster {
public:
    SecondProgramMeanwhile(const lidrano::BooksContext &ctx, QString file) : real_(ctx), file_(std::move(file)) {}
    void Prepare() override
    {
        // Waits for the second program to end, and 0 means that its own checks held. Its posting
        // is then in the file, while the counters in this program's memory do not know of it yet.
        EXPECT_EQ(0, testsupport::RunSecondProgram("BrPostingChild.PostsMay", "BR_CHILD_FILE", file_));
        real_.Prepare();
    }
    // From here on the calls go to the real writer unchanged, so the rows are written as usual and
    // just the moment of the second posting is arranged.
    QString FitProblem(const lidrano::KsiegaRow &row) const override { return real_.FitProblem(row); }
    std::optional<lidrano::KsiegaRow> Find(std::int32_t id) const override { return real_.Find(id); }
    void Lock() override { real_.Lock(); }
    std::int32_t NextLp(std::int32_t counter) const override { return real_.NextLp(counter); }
    std::int32_t Post(lidrano::KsiegaRow &row) override { return real_.Post(row); }
    void Replace(std::int32_t id, const lidrano::KsiegaRow &row) override { real_.Replace(id, row); }
    void Remove(std::int32_t id) override { real_.Remove(id); }

private:
    lidrano::KsiegaPoster real_;
    QString file_;
};

} // namespace

TEST_F(BrPosting, TwoProgramsPostingAtOnceNeverDoubleARow)
{
    struct Case {
        const char *name;
        bool repost;   // the answer to "posted already"
        SaveStatus status;
    };
    const Case cases[] = {
        {"posted again in place", true, SaveStatus::Saved},
        {"left as the other program posted it", false, SaveStatus::DuplicateDeclined},
    };
    lidrano::EnsureBrColumns(db, QStringLiteral("br23"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ewidsprz_vat23"));
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        Exec(QStringLiteral("UPDATE br23 SET id_rozliczenia = 0"));
        // Number 1 is also what the second program takes, so this counter is out of date by the
        // time of the write. The highest number must still be 1 at the end, whether the month is
        // posted again or left.
        lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
        posting.shown.clear();
        posting.repost = c.repost;
        // path_ leads the second program to the same tables. Post() would pass the fixture's own
        // ledger, so PostBrSettlement is called directly below.
        SecondProgramMeanwhile meanwhile(ctx, path_);
        EXPECT_EQ(c.status, lidrano::PostBrSettlement(settlement, entry, ctx, meanwhile, posting).status);
        // The month found posted under the lock is asked about once; nothing is doubled.
        EXPECT_EQ(QStringList{QStringLiteral("repost 5")}, posting.shown);
        EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
        EXPECT_EQ(1, vb::CLng(Scalar(QStringLiteral("SELECT max(lp) FROM ewidsprz_vat23"))));
        EXPECT_EQ(1, vb::CLng(Scalar(QStringLiteral("SELECT max(lp) FROM ksiega23"))));
    }
}

TEST_F(BrPosting, AnEarlierPostingInAClosedMonthIsNotReplaced)
{
    ASSERT_EQ(SaveStatus::Saved, Post().status);
    // May is closed after its posting, and the new date goes to June, which is open. The refusal
    // can therefore come from the month of the earlier posting alone.
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 5);
    ctx = lidrano::BooksContext::FromProgramState();
    entry.data = QStringLiteral("30-06-2023");
    EXPECT_EQ(SaveStatus::PeriodClosed, Post().status);
    EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
}

// May posted; posted again while another program closes May during the repeat question: the
// closed period is read again inside the transaction, the period message comes and the earlier
// posting stays as it was. With May still open the repeat replaces it.
TEST_F(BrPosting, AMonthClosedWhileTheRepeatQuestionIsOpenIsNotReplaced)
{
    struct Case {
        const char *name;
        bool closes;
        SaveStatus status;
        QStringList shown;
    } const cases[] = {
        {"May open", false, SaveStatus::Saved, {"repost 5"}},
        {"May closed meanwhile", true, SaveStatus::PeriodClosed, {"repost 5", "period"}},
    };
    // CorrectBrLine changes the settlement in place, so each case starts again from this copy.
    const lidrano::BrSettlement original = settlement;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"ewidsprz_vat23", "ksiega23"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("UPDATE br23 SET id_rozliczenia = 0"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
        ctx = lidrano::BooksContext::FromProgramState();
        lidrano::Books().EwidSprzNextLp = lidrano::Books().KsiegaNextLp = 1;
        settlement = original;
        const lidrano::SaveOutcome first = Post();
        ASSERT_EQ(SaveStatus::Saved, first.status);
        const vb::Currency postedGross = vb::CCur(Cell(QStringLiteral("ewidsprz_vat23"), first.id, "brutto_razem"));
        lidrano::CorrectBrLine(settlement, int(BrLine::R23), 3, Cur("60"));
        // With equal totals the last comparison could not tell a replaced row from one left alone.
        ASSERT_NE(postedGross, settlement.total.gross);
        posting.shown.clear();
        // Runs inside ConfirmRepost and changes the saved setting but not ctx, so a posting that
        // trusted ctx alone would still see May as open.
        posting.whileAsked = [&c] {
            if (c.closes)
                common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 5);
        };
        const lidrano::SaveOutcome again = Post();
        // The function refers to this case's c, so it is emptied before the loop moves on.
        posting.whileAsked = {};
        EXPECT_EQ(c.status, again.status);
        EXPECT_EQ(c.shown, posting.shown);
        EXPECT_EQ((std::array<std::int32_t, 2>{1, 1}), Counts());
        const vb::Currency gross = vb::CCur(Cell(QStringLiteral("ewidsprz_vat23"), first.id, "brutto_razem"));
        EXPECT_EQ(c.closes ? postedGross : settlement.total.gross, gross);
        EXPECT_EQ(2, lidrano::Books().EwidSprzNextLp);
        // The refusal comes after the transaction has begun, so it has to be ended on that path as
        // well.
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

TEST_F(BrPosting, AFailedWriteStoresNothingAndMovesNoCounter)
{
    // The failure is in the ledger, yet the register row and the mark on the sales must not stay
    // either: all of them stand or fall together.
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
    // A link of 0 means no ledger row, and the ledger's counter stays at 9 because no number was
    // taken from it.
    EXPECT_EQ(0, vb::CLng(Cell(QStringLiteral("ewidsprz_vat23"), out.id, "id_w_ksiedze")));
    EXPECT_EQ(9, lidrano::Books().KsiegaNextLp);
}

} // namespace
} // namespace regtest

// The posting of a month of the mileage settlement to the ledger, and the settings row.
#include "mileage_support.h"
#include "common/settings.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include "lidrano/mileage/kmustawienia.h"
#include "support/booksseed.h"
#include "support/childprocess.h"

namespace {

using namespace lidrano::mileage;
using mileagetest::Mileage;

// An employee's car: its costs enter up to the value of its trips in every year.
const Samochod kPostedCar{QStringLiteral("Opel"), QStringLiteral("EL 1"), vb::Currency::fromUnits(1600), vb::Currency::fromRaw(10000),
                          1};

class Posting : public Mileage {
protected:
    void SetUp() override
    {
        Mileage::SetUp();
        // January: trips 100, costs 300 -> 100; February: trips 400 -> 200.
        ASSERT_TRUE(SaveTrip(Ctx(), car_, false, {}, Trip(1, 10, 100)).saved());   // 100 km × 1,00
        ASSERT_TRUE(SaveCost(Ctx(), car_, false, {}, Cost(1, 11, 300)).saved());
        ASSERT_TRUE(SaveTrip(Ctx(), car_, false, {}, Trip(2, 10, 400)).saved());
        // Another car's rows take no part.
        ASSERT_TRUE(SaveCost(Ctx(), Car("Fiat", "X"), false, {}, Cost(2, 1, 999)).saved());
    }
    static KsiegowanieKM Request(int month, vb::Date date)
    {
        return {month, date, ProposedNumber(month, 2023), ProposedDescription(month), QStringLiteral("uwagi"), 1};
    }
    // The confirmation answered `confirm` (whileAsked runs while it is open), the question
    // before a month posted already answered `repost`.
    PostingQuestions Answers(bool confirm, std::function<void()> whileAsked = {}, bool repost = false)
    {
        return {[this, confirm, whileAsked](const QString &t) {
                    asked << t;
                    if (whileAsked)
                        whileAsked();
                    return confirm;
                },
                [this, repost](const QString &t) {
                    asked << t;
                    return repost;
                }};
    }
    // "month:ledger row ID:amount" of the postings the record links to the ledger.
    QStringList Links()
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT MIESIAC, KSIEGA_ID, KWOTA FROM KM_ksiegowania ORDER BY MIESIAC"), dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << rs[QStringLiteral("MIESIAC")].Value().toString() + u':' + rs[QStringLiteral("KSIEGA_ID")].Value().toString() + u':' +
                       rs[QStringLiteral("KWOTA")].Value().toString();
        rs.Close();
        return out;
    }
    // A cost row of the ledger as another save leaves it; returns its ID.
    std::int32_t AddCost(std::int32_t lp, vb::Date date, std::int64_t zloty)
    {
        lidrano::KsiegaRow r = testsupport::LedgerRow(lp, date, QStringLiteral("FV %1").arg(lp));
        r.pozostaleWydatki = vb::Currency::fromUnits(zloty);
        r.ComputeTotals();
        return testsupport::Books(common::CompanyDb).Add(r);
    }
    PostOutcome PostJanuary(const PostingQuestions &answers)
    {
        return KsiegujKM(Ctx(), car_, Request(1, vb::Date::fromYMD(2023, 1, 31)), answers);
    }
    std::int32_t LedgerRows() { return Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(); }
    QStringList LedgerNumbers()
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT LP, KOSZTY_RAZEM FROM ksiega23 ORDER BY LP"),
                                                            dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << rs[QStringLiteral("LP")].Value().toString() + u':' + rs[QStringLiteral("KOSZTY_RAZEM")].Value().toString();
        rs.Close();
        return out;
    }
    Samochod car_ = kPostedCar;
    QStringList asked;
};

TEST_F(Posting, SettlementOfTheCarsStoredRows)
{
    const Rozliczenie r = RozliczSamochod(common::CompanyDb, car_, 2023);
    EXPECT_EQ(r.zasada, ZasadaKosztow::LimitPrzebiegu);
    EXPECT_EQ(r[0].doKsiegi, vb::Currency::fromUnits(100));
    EXPECT_EQ(r[1].doKsiegi, vb::Currency::fromUnits(200));
    EXPECT_EQ(r[2].doKsiegi, vb::Currency());
    EXPECT_EQ(r[1].ewidencja, vb::Currency::fromUnits(400));
    EXPECT_EQ(r[1].koszty, vb::Currency());
}

TEST_F(Posting, WritesTheExpenseRowAndMovesTheCounterAfterTheCommit)
{
    nextLp_ = 7;
    const PostOutcome out = KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true));
    ASSERT_EQ(out.status, PostStatus::Posted);
    EXPECT_EQ(out.kwota, vb::Currency::fromUnits(200));
    EXPECT_EQ(out.lp, 7);   // the empty ledger starts at the counter
    EXPECT_EQ(nextLp_, 8);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Mam zaksięgować miesiąc: Luty\rKwota: 200,00 zł")});
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ksiega23"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs[QStringLiteral("MIESIAC")].Value().toLong(), 2);
    EXPECT_EQ(rs[QStringLiteral("ROK")].Value().toLong(), 2023);
    EXPECT_TRUE(rs[QStringLiteral("ZAKUP")].Value().toBool());
    EXPECT_EQ(rs[QStringLiteral("NR_DOWODU")].Value().toString(), QStringLiteral("KILOM. 2/2023"));
    EXPECT_EQ(rs[QStringLiteral("OPIS_ZDARZENIA")].Value().toString(), QStringLiteral("Kilom./ 2"));
    EXPECT_EQ(rs[QStringLiteral("KONTRAHENT_NAZWA")].Value().toString(), QStringLiteral(" "));
    EXPECT_EQ(rs[QStringLiteral("POZOSTALE_WYDATKI")].Value().toCurrency(), vb::Currency::fromUnits(200));
    EXPECT_EQ(rs[QStringLiteral("KOSZTY_RAZEM")].Value().toCurrency(), vb::Currency::fromUnits(200));
    EXPECT_EQ(rs[QStringLiteral("UWAGI")].Value().toString(), QStringLiteral("uwagi"));
    EXPECT_EQ(rs[QStringLiteral("GRUPA")].Value().toLong(), 1);
    EXPECT_EQ(rs[QStringLiteral("SKAD_ZAPIS")].Value().toLong(), 0);
    rs.Close();
}

TEST_F(Posting, RefusedOutsideTheOpenPeriodWithoutAQuestion)
{
    const QString before = Dump();
    struct Case {
        const char *name;
        lidrano::BooksContext ctx;
        vb::Date date;
    } const cases[] = {
        {"closed month", Ctx(2023, 2), vb::Date::fromYMD(2023, 2, 28)},
        {"another year", Ctx(), vb::Date::fromYMD(2024, 2, 29)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KsiegujKM(c.ctx, car_, Request(2, c.date), Answers(true)).status, PostStatus::PeriodClosed);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(nextLp_, 1);
        EXPECT_EQ(Dump(), before);
    }
}

// January posted (100,00 at number 1) and February (200,00 at 2); then 50 km more in January at
// 1,00 make January's limit 150,00 (trips 150,00, costs 300,00). Posted again and answered
// "Tak", January's row takes 150,00 in its place: number 1 and its ID stay, nothing is added,
// and the next posting takes number 3.
TEST_F(Posting, ARepeatAnsweredTakTakesThePlaceOfTheEarlierRow)
{
    const PostOutcome first = PostJanuary(Answers(true));
    ASSERT_EQ(first.status, PostStatus::Posted);
    ASSERT_EQ(KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true)).lp, 2);
    EXPECT_EQ(Links(), (QStringList{QStringLiteral("1:%1:100").arg(first.id), QStringLiteral("2:%1:200").arg(first.id + 1)}));
    ASSERT_TRUE(SaveTrip(Ctx(), car_, false, {}, Trip(1, 20, 50)).saved());
    asked.clear();

    const PostOutcome again = PostJanuary(Answers(true, {}, true));
    ASSERT_EQ(again.status, PostStatus::Posted) << again.message.toStdString();
    EXPECT_TRUE(again.replaced);
    EXPECT_EQ(again.kwota, vb::Currency::fromUnits(150));
    EXPECT_EQ(again.lp, 1);
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(asked, (QStringList{RepostText(1), QStringLiteral("Mam zaksięgować miesiąc: Styczeń\rKwota: 150,00 zł")}));
    EXPECT_EQ(LedgerNumbers(), (QStringList{QStringLiteral("1:150"), QStringLiteral("2:200")}));
    EXPECT_EQ(Links(), (QStringList{QStringLiteral("1:%1:150").arg(first.id), QStringLiteral("2:%1:200").arg(first.id + 1)}));
    EXPECT_EQ(nextLp_, 3);
    EXPECT_EQ(KsiegujKM(Ctx(), car_, Request(3, vb::Date::fromYMD(2023, 3, 31)), Answers(true)).lp, 3);
}

// Answered "Nie", to the repeat or to the amount, the month stays as it was posted.
TEST_F(Posting, ARepeatAnsweredNieLeavesTheMonth)
{
    ASSERT_EQ(PostJanuary(Answers(true)).status, PostStatus::Posted);
    ASSERT_TRUE(SaveTrip(Ctx(), car_, false, {}, Trip(1, 20, 50)).saved());
    const QString before = Dump();
    struct Case {
        const char *name;
        bool repost, confirm;
        int questions;
    } const cases[] = {{"repeat refused", false, true, 1}, {"amount refused", true, false, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        EXPECT_EQ(PostJanuary(Answers(c.confirm, {}, c.repost)).status, PostStatus::Declined);
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(asked.value(0), RepostText(1));
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(nextLp_, 2);
    }
    EXPECT_EQ(LedgerNumbers(), QStringList{QStringLiteral("1:100")});
}

// A month whose record links two ledger rows (10,00 at number 2 written by hand besides the
// posting's at 1, an entry of 40,00 typed in at 3): posted again, the first row takes the month,
// the second goes and the entry after it moves up to number 2.
TEST_F(Posting, ARepeatRemovesASecondLinkedRowWithoutAGap)
{
    const PostOutcome first = PostJanuary(Answers(true));
    ASSERT_EQ(first.status, PostStatus::Posted);
    const std::int32_t second = AddCost(2, testsupport::Day(2023, 1, 31), 10);
    AddCost(3, testsupport::Day(2023, 2, 10), 40);
    Exec(QStringLiteral("INSERT INTO KM_ksiegowania (ROK, MIESIAC, MARKA, REJESTRACJA, KSIEGA_ID, KWOTA) VALUES (2023, 1, 'Opel', 'EL 1', ?, 10)"),
         {second});
    nextLp_ = 4;
    const PostOutcome again = PostJanuary(Answers(true, {}, true));
    ASSERT_EQ(again.status, PostStatus::Posted) << again.message.toStdString();
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(LedgerNumbers(), (QStringList{QStringLiteral("1:100"), QStringLiteral("2:40")}));
    EXPECT_EQ(Links(), QStringList{QStringLiteral("1:%1:100").arg(first.id)});
    EXPECT_EQ(nextLp_, 3);
}

// February posted at 1 with a second linked row at 2, then a January cost typed in at 3: posted
// again, the second row goes. With January closed (as the context read it, or by another window
// since) the January row keeps its number 3 and the gap at 2 stays; with January open it moves
// up to 2.
TEST_F(Posting, ARepeatNeverRenumbersARowOfAClosedMonth)
{
    struct Case {
        const char *name;
        int ctxClosedMonth, savedClosedMonth;   // of 2023; 0: nothing closed
        QStringList ledger;
        std::int32_t nextLp;
    } const cases[] = {
        {"January open", 0, 0, {"1:200", "2:40"}, 3},
        {"January closed", 1, 0, {"1:200", "3:40"}, 4},
        {"January closed by another window meanwhile", 0, 1, {"1:200", "3:40"}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *sql : {"DELETE FROM ksiega23", "DELETE FROM KM_ksiegowania", "UPDATE KM_ewid SET KSIEGOWANE = False",
                                "UPDATE KM_koszty SET KSIEGOWANE = False"})
            Exec(QString::fromLatin1(sql));
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 0);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 0);
        nextLp_ = 1;
        const PostOutcome first = KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true));
        ASSERT_EQ(first.status, PostStatus::Posted);
        const std::int32_t second = AddCost(2, testsupport::Day(2023, 2, 28), 10);
        Exec(QStringLiteral("INSERT INTO KM_ksiegowania (ROK, MIESIAC, MARKA, REJESTRACJA, KSIEGA_ID, KWOTA) VALUES (2023, 2, 'Opel', 'EL 1', ?, 10)"),
             {second});
        AddCost(3, testsupport::Day(2023, 1, 20), 40);
        nextLp_ = 4;
        if (c.savedClosedMonth) {
            common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.savedClosedMonth);
        }
        const PostOutcome again = KsiegujKM(Ctx(c.ctxClosedMonth ? 2023 : 0, c.ctxClosedMonth), car_,
                                            Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true, {}, true));
        ASSERT_EQ(again.status, PostStatus::Posted) << again.message.toStdString();
        EXPECT_EQ(again.lp, 1);
        EXPECT_EQ(LedgerNumbers(), c.ledger);
        EXPECT_EQ(nextLp_, c.nextLp);
    }
}

// January closed by another program while the confirmation is open: the closed period is read
// again inside the transaction, so a first posting writes nothing, and a repeat (a second linked
// row to go) leaves the earlier rows and links as they were. With January still open both are
// posted.
TEST_F(Posting, AMonthClosedWhileTheConfirmationIsOpenIsNotPosted)
{
    struct Case {
        const char *name;
        bool repeat, closes;
        PostStatus status;
        QStringList ledger;
    } const cases[] = {
        {"first posting, open", false, false, PostStatus::Posted, {"1:100"}},
        {"first posting, closed meanwhile", false, true, PostStatus::PeriodClosed, {}},
        {"repeat, open", true, false, PostStatus::Posted, {"1:100", "2:40"}},
        {"repeat, closed meanwhile", true, true, PostStatus::PeriodClosed, {"1:100", "2:10", "3:40"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *sql : {"DELETE FROM ksiega23", "DELETE FROM KM_ksiegowania", "UPDATE KM_ewid SET KSIEGOWANE = False",
                                "UPDATE KM_koszty SET KSIEGOWANE = False"})
            Exec(QString::fromLatin1(sql));
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 0);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 0);
        nextLp_ = 1;
        if (c.repeat) {
            ASSERT_EQ(PostJanuary(Answers(true)).status, PostStatus::Posted);
            const std::int32_t second = AddCost(2, testsupport::Day(2023, 1, 31), 10);
            AddCost(3, testsupport::Day(2023, 2, 10), 40);
            Exec(QStringLiteral("INSERT INTO KM_ksiegowania (ROK, MIESIAC, MARKA, REJESTRACJA, KSIEGA_ID, KWOTA) VALUES (2023, 1, 'Opel', 'EL 1', ?, 10)"),
                 {second});
            nextLp_ = 4;
        }
        const QStringList links = Links();
        const std::int32_t nextLp = nextLp_;
        const auto close = [] {
            common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 1);
        };
        const PostOutcome out = PostJanuary(Answers(true, c.closes ? std::function<void()>(close) : std::function<void()>(), true));
        EXPECT_EQ(out.status, c.status) << out.message.toStdString();
        EXPECT_EQ(LedgerNumbers(), c.ledger);
        if (c.status == PostStatus::PeriodClosed) {
            EXPECT_EQ(Links(), links);
            EXPECT_EQ(nextLp_, nextLp);
        }
        EXPECT_FALSE(common::CompanyDb.InTransaction());
    }
}

// A month an earlier version posted is marked as posted with no link to its ledger row: which
// row to replace is not known, so the posting is refused without a question and writes nothing.
// A linked row the user has deleted since leaves the month unposted: it is posted anew.
TEST_F(Posting, AMonthPostedWithoutALinkIsRefusedNeverPostedTwice)
{
    AddCost(1, testsupport::Day(2023, 1, 31), 100);
    Exec(QStringLiteral("UPDATE KM_ewid SET KSIEGOWANE = True WHERE DATA < ?"), {testsupport::Day(2023, 2, 1)});
    nextLp_ = 2;
    const QString before = Dump();
    const PostOutcome refused = PostJanuary(Answers(true, {}, true));
    EXPECT_EQ(refused.status, PostStatus::AlreadyPosted);
    EXPECT_EQ(refused.message, UnlinkedPostingText(1, vb::Currency::fromUnits(100)));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(nextLp_, 2);
    // February, never posted, is posted as usual at the next number.
    EXPECT_EQ(KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true)).lp, 2);

    Exec(QStringLiteral("DELETE FROM ksiega23 WHERE LP = 2"));
    asked.clear();
    const PostOutcome anew = KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(true));
    EXPECT_EQ(anew.status, PostStatus::Posted);
    EXPECT_FALSE(anew.replaced);
    EXPECT_EQ(anew.lp, 2);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(LedgerNumbers(), (QStringList{QStringLiteral("1:100"), QStringLiteral("2:200")}));
}

// What the PIT act lets in from 2019 depends on the car's owner: January's trips of 100,00 and
// costs of 300,00 give an employee's car 100,00 (the km limit), the owner's own car 60,00 (20 %
// of the costs) and a company car nothing the record can tell.
TEST_F(Posting, TheAmountFollowsTheRuleOfTheOwnerFrom2019)
{
    struct Case {
        std::int16_t owner;
        PostStatus status;
        std::int64_t amount;   // złoty
    } const cases[] = {
        {1, PostStatus::Posted, 100},
        {2, PostStatus::Posted, 60},
        {0, PostStatus::Refused, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner);
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        Exec(QStringLiteral("UPDATE KM_ewid SET KSIEGOWANE = False"));
        Exec(QStringLiteral("UPDATE KM_koszty SET KSIEGOWANE = False"));
        asked.clear();
        Samochod car = car_;
        car.wlasciciel = c.owner;
        const PostOutcome out = KsiegujKM(Ctx(), car, Request(1, vb::Date::fromYMD(2023, 1, 31)), Answers(true));
        EXPECT_EQ(out.status, c.status);
        if (c.status == PostStatus::Refused) {
            EXPECT_EQ(out.message, NieustalonaText());
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_EQ(LedgerRows(), 0);
            continue;
        }
        EXPECT_EQ(out.kwota, vb::Currency::fromUnits(c.amount));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT KOSZTY_RAZEM FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(c.amount));
    }
}

// Runs MileageChild.PostOrChange, the other program, on this test's company file.
void runMileageChild(const QString &file, const char *what)
{
    const testsupport::ChildRun run = testsupport::RunTestInChild(
        QStringLiteral("MileageChild.PostOrChange"),
        {{QStringLiteral("MILEAGE_CHILD_FILE"), file}, {QStringLiteral("MILEAGE_CHILD_DOES"), QString::fromLatin1(what)}});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
}

// Two programs at the same month: the other one acts while this one's confirmation is open,
// after this one read the month's posting. A month the other posted first is refused as posted
// meanwhile, a month whose trips changed with the new amount: nothing is written. A month
// posted before that both post again ("Tak") keeps its one row, written by each in turn.
TEST_F(Posting, TwoProgramsPostingTheSameMonthWriteOneRow)
{
    struct Case {
        const char *does;
        bool postedBefore;
        PostStatus status;
        QStringList ledger;   // "LP:amount"
        std::int32_t next;
    } const cases[] = {
        {"post", false, PostStatus::AlreadyPosted, {QStringLiteral("1:100")}, 1},
        // 10 km more in January: the limit is 110,00 where 100,00 was confirmed.
        {"trip", false, PostStatus::Refused, {}, 1},
        {"post", true, PostStatus::Posted, {QStringLiteral("1:100")}, 2},
    };
    const QString start = path_ + QStringLiteral(".start");
    common::CompanyDb.Close();
    ASSERT_TRUE(QFile::copy(path_, start));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.does << (c.postedBefore ? " again" : ""));
        QFile::remove(path_);
        ASSERT_TRUE(QFile::copy(start, path_));
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        nextLp_ = 1;
        if (c.postedBefore) {
            ASSERT_EQ(PostJanuary(Answers(true)).status, PostStatus::Posted);
            nextLp_ = 1;   // as the other program's posting leaves this one's counter
        }
        const PostOutcome out = PostJanuary(Answers(true, [&] { runMileageChild(path_, c.does); }, true));
        EXPECT_EQ(out.status, c.status) << out.message.toStdString();
        if (c.status == PostStatus::AlreadyPosted) {
            EXPECT_EQ(out.message, PostedMeanwhileText(1));
        }
        EXPECT_EQ(LedgerNumbers(), c.ledger);
        EXPECT_EQ(Links().size(), c.ledger.size());
        EXPECT_EQ(nextLp_, c.next);
        common::CompanyDb.Close();
    }
    QFile::remove(start);
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
}

TEST(MileageChild, PostOrChange)
{
    const QString file = qEnvironmentVariable("MILEAGE_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the other program of TwoProgramsPostingTheSameMonthWriteOneRow";
    lidrano::BooksContext ctx;
    ctx.db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
    ctx.taxYear = 2023;
    std::int32_t next = 1;
    ctx.ksiegaNextLp = &next;
    if (qEnvironmentVariable("MILEAGE_CHILD_DOES") == u"post") {
        const PostOutcome out =
            KsiegujKM(ctx, kPostedCar, {1, vb::Date::fromYMD(2023, 1, 31), QStringLiteral("KILOM. 1/2023"), QStringLiteral("Kilom./ 1"),
                                        QString(), 1},
                      {[](const QString &) { return true; }, [](const QString &) { return true; }});
        EXPECT_EQ(out.status, PostStatus::Posted) << out.message.toStdString();
    } else {
        const Wyjazd trip{vb::Date::fromYMD(2023, 1, 20), QStringLiteral("Łódź - Zgierz"), vb::Currency::fromUnits(10),
                          QStringLiteral("Klient")};
        EXPECT_TRUE(SaveTrip(ctx, kPostedCar, false, {}, trip).saved());
    }
    ctx.db.Close();
}

TEST_F(Posting, DeclinedOrIncompleteWritesNothing)
{
    const QString before = Dump();
    EXPECT_EQ(KsiegujKM(Ctx(), car_, Request(2, vb::Date::fromYMD(2023, 2, 28)), Answers(false)).status, PostStatus::Declined);
    KsiegowanieKM noNumber = Request(2, vb::Date::fromYMD(2023, 2, 28));
    noNumber.numer = QStringLiteral("  ");
    EXPECT_EQ(KsiegujKM(Ctx(), car_, noNumber, Answers(true)).status, PostStatus::Refused);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(nextLp_, 1);
}

TEST_F(Posting, AZeroMonthIsPostedWithZero)
{
    const PostOutcome out = KsiegujKM(Ctx(), car_, Request(4, vb::Date::fromYMD(2023, 4, 30)), Answers(true));
    ASSERT_EQ(out.status, PostStatus::Posted);
    EXPECT_EQ(out.kwota, vb::Currency());
    EXPECT_EQ(LedgerRows(), 1);
}

class Settings : public Mileage {};

TEST_F(Settings, SaveAndPushRatesByCapacity)
{
    Exec(QStringLiteral("INSERT INTO KM_samochody (MARKA, REJESTRACJA, POJEMNOSC, CenaKM) VALUES ('a', '1', 900, 1)"));
    Exec(QStringLiteral("INSERT INTO KM_samochody (MARKA, REJESTRACJA, POJEMNOSC, CenaKM) VALUES ('b', '2', 900.01, 1)"));
    Exec(QStringLiteral("INSERT INTO KM_samochody (MARKA, REJESTRACJA, CenaKM) VALUES ('c', '3', 1)"));
    Exec(QStringLiteral("INSERT INTO KM_kierowcy (NAZWISKO, POJEMNOSC, CenaKM) VALUES ('Nowak', 650, 1)"));
    const ParsedUstawienia p = ParseUstawienia({"0,5214", "0,9000", "14-11-2007", "21", "400"});
    ASSERT_TRUE(p.value);
    SaveUstawienia(common::CompanyDb, *p.value);
    EXPECT_EQ(ReadUstawienia(common::CompanyDb), *p.value);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_ustawienia")).toLong(), 1);
    PushRates(common::CompanyDb, p.value->stawka1, p.value->stawka2);
    std::vector<vb::Currency> rates;
    for (const Samochod &c : ReadCars(common::CompanyDb))
        rates.push_back(c.cenaKm);
    EXPECT_EQ(rates, (std::vector<vb::Currency>{vb::Currency::fromRaw(5214), vb::Currency::fromRaw(9000), vb::Currency::fromRaw(9000)}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CenaKM FROM KM_kierowcy")).toCurrency(), vb::Currency::fromRaw(5214));
}

TEST_F(Settings, ClearingEmptiesOnlyItsTables)
{
    ASSERT_TRUE(SaveTrip(Ctx(), Car("Opel", "EL 1"), false, {}, Trip(1, 10, 100)).saved());
    ASSERT_TRUE(SaveCost(Ctx(), Car("Opel", "EL 1"), false, {}, Cost(1, 10, 100)).saved());
    ClearRecords(common::CompanyDb);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_ewid")).toLong() + Scalar(QStringLiteral("SELECT count(*) FROM KM_koszty")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_samochody")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_ustawienia")).toLong(), 1);
    ClearDictionaries(common::CompanyDb);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_samochody")).toLong() + Scalar(QStringLiteral("SELECT count(*) FROM KM_trasy")).toLong() +
                  Scalar(QStringLiteral("SELECT count(*) FROM KM_ZaCo")).toLong(),
              0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_ustawienia")).toLong(), 1);
}

} // namespace

// The browse rows of a year and the posting of a month: the amounts per kind of turnover, a
// liquidated asset not posted after its month, the question before a second posting, which then
// takes the earlier rows' places (never adds rows, leaves no gap unless a row of a closed month
// after it would be renumbered, also when a second program posts the month at the same time), the refusals that write nothing, the counter after the commit.
#include "assets_support.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/assets/przeglad.h"
#include "lidrano/books/bookssession.h"
#include "support/secondprogram.h"

using namespace assetstest;
using namespace lidrano::assets;
using forms::DialogScript;

namespace {

class Posting : public Assets {
protected:
    void SetUp() override
    {
        Assets::SetUp();
        // Three assets of 2026: straight-line (kind 0), reducing-balance with coefficient 2
        // (kind 1) and a one-off write-off (kind 0).
        Karta a = Card("ST/1", "48000", 1000, 2026, 1);
        a.grupa = 0;
        Karta b = Card("ST/2", "60000", 2000, 2026, 3, true, 200);
        b.grupa = 1;
        Karta c = Card("ST/3", "5000", 3000, 2026, 12);
        c.grupa = 0;
        ASSERT_TRUE(Save(a).ok());
        ASSERT_TRUE(Save(b).ok());
        DialogScript::expectMsgBox(forms::vbYes);   // "Czy odpis jednorazowy"
        ASSERT_TRUE(Save(c).ok());
        ctx_ = lidrano::BooksContext::FromProgramState();
        ctx_.closedYear = 0;
        ctx_.closedMonth = 0;
    }
    Ksiegowanie December(int grupa = -1)
    {
        Ksiegowanie k;
        k.miesiac = 12;
        k.data = vb::Date::fromYMD(2026, 12, 31);
        k.nrDowodu = QStringLiteral("AMORT. 12/2026");
        k.opis = QStringLiteral("Amort./ 12");
        k.grupa = grupa;
        return k;
    }
    std::vector<WierszPrzegladu> Rows(int rok = 2026, Filtr f = {}) { return WczytajPrzeglad(Db(), rok, f); }
    QString Ledger()
    {
        QStringList out;
        dao::Recordset rs = Db().OpenRecordset(
            QStringLiteral("SELECT LP, GRUPA, POZOSTALE_WYDATKI, KOSZTY_RAZEM, ZAKUP, KONTRAHENT_NAZWA, MIESIAC FROM ksiega26 ORDER BY LP"),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        while (!rs.EOF()) {
            out << QStringLiteral("%1:%2:%3:%4:%5:'%6':%7")
                       .arg(rs["LP"].Value().toLong())
                       .arg(rs["GRUPA"].Value().toLong())
                       .arg(KwotaBezZer(rs["POZOSTALE_WYDATKI"].Value().toCurrency()))
                       .arg(KwotaBezZer(rs["KOSZTY_RAZEM"].Value().toCurrency()))
                       .arg(rs["ZAKUP"].Value().toBool())
                       .arg(rs["KONTRAHENT_NAZWA"].Value().toString())
                       .arg(rs["MIESIAC"].Value().toLong());
            rs.MoveNext();
        }
        rs.Close();
        return out.join(u' ');
    }
    lidrano::BooksContext ctx_;
};

} // namespace

TEST_F(Posting, TheBrowseRowsShowTheMonthsOfTheWorkingYear)
{
    const std::vector<WierszPrzegladu> rows = Rows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(C("0"), rows[0].odpisy[0]);
    EXPECT_EQ(C("400"), rows[0].odpisy[1]);
    EXPECT_EQ(C("4400"), rows[0].Roczny());
    EXPECT_EQ(C("2000"), rows[1].odpisy[3]);
    EXPECT_EQ(C("18000"), rows[1].Roczny());
    EXPECT_EQ(C("5000"), rows[2].odpisy[11]);
    const SumyPrzegladu sums = Sumuj(rows);
    EXPECT_EQ(C("7400"), sums.miesiace[11]);
    EXPECT_EQ(C("27400"), sums.rok);

    // 2027: the reducing balance on what is left (42000 x 40 %), the straight-line on the value.
    common::Session().TaxYear = 2027;
    const std::vector<WierszPrzegladu> next = Rows(2027);
    EXPECT_EQ(C("4800"), next[0].Roczny());
    EXPECT_EQ(C("48000") - C("43600"), next[0].umorzenie);
    EXPECT_EQ(C("16800"), next[1].Roczny());
    EXPECT_EQ(C("0"), next[2].Roczny());
    // The one-off write-off of 2026 has no plan year after it: its depreciation in 2028 is what
    // its last plan year left, the whole value.
    EXPECT_EQ(C("5000"), Rows(2028)[2].umorzenie);
    // Only the assets that write off something in the year.
    EXPECT_EQ(2u, Rows(2027, Filtr{-1, true}).size());
    EXPECT_EQ(1u, Rows(2027, Filtr{1, false}).size());
}

TEST_F(Posting, DecemberIsPostedOnceAndASecondPostingAsks)
{
    DialogScript::expectMsgBox(forms::vbYes);
    const KsiegowanieWynik first = ZaksiegujMiesiac(ctx_, Rows(), December());
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(QStringLiteral("Mam zaksięgować miesiąc: Grudzień\rKwota: 7400"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Księgowanie"), DialogScript::last().title);
    EXPECT_EQ("1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12", Ledger().toStdString());
    EXPECT_EQ(3, lidrano::Books().KsiegaNextLp);

    // Again: the question, No, and nothing more.
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_EQ(KsiegowanieStatus::Rezygnacja, ZaksiegujMiesiac(ctx_, Rows(), December()).status);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("zostały już zaksięgowane")));
    EXPECT_EQ(3, lidrano::Books().KsiegaNextLp);
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM ksiega26")));

    // Only kind 1, confirmed twice: its row again, in its own place.
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(ZaksiegujMiesiac(ctx_, Rows(2026, Filtr{1, false}), December(1)).ok());
    EXPECT_EQ("1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12", Ledger().toStdString());
    EXPECT_EQ(3, lidrano::Books().KsiegaNextLp);

    // A posted row removed from the ledger: the month counts as not posted for its kind.
    Exec(QStringLiteral("DELETE FROM ksiega26 WHERE GRUPA = 1"));
    EXPECT_FALSE(MiesiacZaksiegowany(ctx_, 12, {1}));
    EXPECT_TRUE(MiesiacZaksiegowany(ctx_, 12, {0}));
    EXPECT_FALSE(MiesiacZaksiegowany(ctx_, 11, {0}));
}

// A repeat answered "Tak" puts the month in the place of the earlier posting: the rows keep their
// numbers and the rows typed after them theirs; the amounts are the month's as it stands now.
TEST_F(Posting, ARepeatReplacesTheRowsInTheirPlaces)
{
    DialogScript::expectMsgBox(forms::vbYes);
    ASSERT_TRUE(ZaksiegujMiesiac(ctx_, Rows(), December()).ok());
    Books(2026).Add(testsupport::LedgerRow(3, testsupport::Day(2026, 12, 20), QStringLiteral("FV/1")));
    lidrano::Books().KsiegaNextLp = 4;
    // The one-off write-off of December (ST/3, kind 0) liquidated in November: kind 0 now writes
    // off 400.00 only.
    ASSERT_TRUE(LikwidujSrodek(Db(), QStringLiteral("ST/3"), vb::Date::fromYMD(2026, 11, 30)));

    DialogScript::expectMsgBox(forms::vbYes);   // posted already: again, in place
    DialogScript::expectMsgBox(forms::vbYes);   // "Mam zaksięgować miesiąc"
    const KsiegowanieWynik again = ZaksiegujMiesiac(ctx_, Rows(), December());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), again.lp);
    EXPECT_EQ("1:0:400:400:1:' ':12 2:1:2000:2000:1:' ':12 3:0:0:0:0:'':12", Ledger().toStdString());
    EXPECT_EQ(4, lidrano::Books().KsiegaNextLp);
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
    EXPECT_EQ(C("2400"), Scalar(QStringLiteral("SELECT sum(KWOTA) FROM amortyzacja_ksiegowania")).toCurrency());

    // Kind 1 liquidated in November writes nothing off in December: its row goes, and the typed
    // row moves up into its number.
    ASSERT_TRUE(LikwidujSrodek(Db(), QStringLiteral("ST/2"), vb::Date::fromYMD(2026, 11, 30)));
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    ASSERT_TRUE(ZaksiegujMiesiac(ctx_, Rows(), December()).ok());
    EXPECT_EQ("1:0:400:400:1:' ':12 2:0:0:0:0:'':12", Ledger().toStdString());
    EXPECT_EQ(3, lidrano::Books().KsiegaNextLp);
    EXPECT_EQ(1, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
}

// A month that an older version posted twice (two rows of kind 1) is mended by a repeat: the
// second row goes and the rows after it move up, so the ledger keeps no gap.
TEST_F(Posting, ARepeatOfAMonthPostedTwiceLeavesNoGap)
{
    DialogScript::expectMsgBox(forms::vbYes);
    ASSERT_TRUE(ZaksiegujMiesiac(ctx_, Rows(), December()).ok());
    testsupport::Books ledger = Books(2026);
    ledger.Add(testsupport::LedgerRow(3, testsupport::Day(2026, 12, 20), QStringLiteral("FV/1")));
    lidrano::KsiegaRow doubled = testsupport::LedgerRow(4, testsupport::Day(2026, 12, 31), QStringLiteral("AMORT. 12/2026"));
    doubled.grupa = 1;
    doubled.zakup = true;
    doubled.pozostaleWydatki = doubled.kosztyRazem = C("2000");
    const std::int32_t doubledId = ledger.Add(doubled);
    Exec(QStringLiteral("INSERT INTO amortyzacja_ksiegowania (ROK, MIESIAC, GRUPA, KSIEGA_ID, KWOTA) VALUES (2026, 12, 1, ?, 2000)"),
         {doubledId});
    ledger.Add(testsupport::LedgerRow(5, testsupport::Day(2026, 12, 21), QStringLiteral("FV/2")));
    lidrano::Books().KsiegaNextLp = 6;

    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    ASSERT_TRUE(ZaksiegujMiesiac(ctx_, Rows(), December()).ok());
    EXPECT_EQ("1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12 3:0:0:0:0:'':12 4:0:0:0:0:'':12", Ledger().toStdString());
    EXPECT_EQ(QStringLiteral("FV/2"), Scalar(QStringLiteral("SELECT NR_DOWODU FROM ksiega26 WHERE LP = 4")).toString());
    EXPECT_EQ(5, lidrano::Books().KsiegaNextLp);
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
}

// December posted (kind 0 at 1, kind 1 at 2), then a November invoice typed in at 3, then kind 1
// liquidated in November: December posted again drops kind 1's row. With November closed (as
// the context read it, or by another window since) the invoice keeps its number 3 and the gap at
// 2 stays; with November open it moves up to 2.
TEST_F(Posting, ARepeatNeverRenumbersARowOfAClosedMonth)
{
    struct Case {
        const char *name;
        int ctxClosedMonth, savedClosedMonth;   // of 2026; 0: nothing closed
        const char *ledger;
        std::int32_t nextLp;
    } const cases[] = {
        {"November open", 0, 0, "1:0:5400:5400:1:' ':12 2:0:0:0:0:'':11", 3},
        {"November closed", 11, 0, "1:0:5400:5400:1:' ':12 3:0:0:0:0:'':11", 4},
        {"November closed by another window meanwhile", 0, 11, "1:0:5400:5400:1:' ':12 3:0:0:0:0:'':11", 4},
    };
    const std::vector<WierszPrzegladu> before = Rows();
    ASSERT_TRUE(LikwidujSrodek(Db(), QStringLiteral("ST/2"), vb::Date::fromYMD(2026, 11, 30)));
    const std::vector<WierszPrzegladu> after = Rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega26"));
        Exec(QStringLiteral("DELETE FROM amortyzacja_ksiegowania"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 0);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 0);
        lidrano::Books().KsiegaNextLp = 1;
        DialogScript::expectMsgBox(forms::vbYes);
        ASSERT_TRUE(ZaksiegujMiesiac(ctx_, before, December()).ok());
        Books(2026).Add(testsupport::LedgerRow(3, testsupport::Day(2026, 11, 20), QStringLiteral("FV/11")));
        lidrano::Books().KsiegaNextLp = 4;

        lidrano::BooksContext ctx = ctx_;
        ctx.closedYear = c.ctxClosedMonth ? 2026 : 0;
        ctx.closedMonth = c.ctxClosedMonth;
        if (c.savedClosedMonth) {
            common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2026);
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), c.savedClosedMonth);
        }
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(forms::vbYes);
        const KsiegowanieWynik again = ZaksiegujMiesiac(ctx, after, December());
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(std::vector<std::int32_t>{1}, again.lp);
        EXPECT_EQ(std::string(c.ledger), Ledger().toStdString());
        EXPECT_EQ(QStringLiteral("FV/11"), Scalar(QStringLiteral("SELECT NR_DOWODU FROM ksiega26 WHERE MIESIAC = 11")).toString());
        EXPECT_EQ(c.nextLp, lidrano::Books().KsiegaNextLp);
        EXPECT_EQ(1, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
    }
}

namespace {

// Answers Yes to every question; at the one named it first closes the year up to December, as
// another program would while the question is open.
class ClosesWhileAsked final : public PytaniaKsiegowania {
public:
    enum Question { Never, Repeat, Confirm };
    explicit ClosesWhileAsked(Question at) : at_(at) {}
    bool Ponownie(int) override { return answer(Repeat); }
    bool Potwierdz(int, vb::Currency) override { return answer(Confirm); }

private:
    bool answer(Question q)
    {
        if (q == at_) {
            common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2026);
            common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        }
        return true;
    }
    Question at_;
};

} // namespace

// December closed while a question of its posting is open: the closed period is read again
// inside the transaction, so a first posting writes nothing, and a repeat (kind 1 liquidated in
// November, its December row to go) leaves the earlier rows as they were; the period message
// follows. With December still open both are posted.
TEST_F(Posting, AMonthClosedWhileAQuestionIsOpenIsNotPosted)
{
    struct Case {
        const char *name;
        bool repeat;
        ClosesWhileAsked::Question closedAt;
        KsiegowanieStatus status;
        const char *ledger;
    } const cases[] = {
        {"first posting, open", false, ClosesWhileAsked::Never, KsiegowanieStatus::Zaksiegowano,
         "1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12"},
        {"first posting, closed at the confirmation", false, ClosesWhileAsked::Confirm, KsiegowanieStatus::OkresZamkniety, ""},
        {"repeat, open", true, ClosesWhileAsked::Never, KsiegowanieStatus::Zaksiegowano, "1:0:5400:5400:1:' ':12"},
        {"repeat, closed at the repeat question", true, ClosesWhileAsked::Repeat, KsiegowanieStatus::OkresZamkniety,
         "1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12"},
        {"repeat, closed at the confirmation", true, ClosesWhileAsked::Confirm, KsiegowanieStatus::OkresZamkniety,
         "1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12"},
    };
    const std::vector<WierszPrzegladu> before = Rows();
    ASSERT_TRUE(LikwidujSrodek(Db(), QStringLiteral("ST/2"), vb::Date::fromYMD(2026, 11, 30)));
    const std::vector<WierszPrzegladu> after = Rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega26"));
        Exec(QStringLiteral("DELETE FROM amortyzacja_ksiegowania"));
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 0);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 0);
        lidrano::Books().KsiegaNextLp = 1;
        if (c.repeat) {
            DialogScript::expectMsgBox(forms::vbYes);
            ASSERT_TRUE(ZaksiegujMiesiac(ctx_, before, December()).ok());
        }
        const std::int32_t nextLp = lidrano::Books().KsiegaNextLp;
        const int postings = Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania"));
        if (c.status == KsiegowanieStatus::OkresZamkniety)
            DialogScript::expectMsgBox(forms::vbOK);
        ClosesWhileAsked questions(c.closedAt);
        EXPECT_EQ(c.status, ZaksiegujMiesiac(ctx_, c.repeat ? after : before, December(), questions).status);
        EXPECT_EQ(0, DialogScript::pending());
        EXPECT_EQ(std::string(c.ledger), Ledger().toStdString());
        if (c.status == KsiegowanieStatus::OkresZamkniety) {
            EXPECT_EQ(QStringLiteral("Zamknięty okres"), DialogScript::last().title);
            EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("2026 włącznie"))) << DialogScript::last().prompt.toStdString();
            EXPECT_EQ(nextLp, lidrano::Books().KsiegaNextLp);
            EXPECT_EQ(postings, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
        }
        EXPECT_FALSE(Db().InTransaction());
    }
}

// ---- Two programs posting the same month at once

// Posts December of every kind in a program of its own on the file named, answering Yes.
TEST(PostingChild, PostsDecember)
{
    const QString file = qEnvironmentVariable("ASSETS_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the second program of TwoProgramsPostingAtOnceNeverDoubleARow";
    lidrano::ResetProgramState();
    forms::DialogScript::enable();
    vb::SetClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); });
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(file);
    common::Session().TaxYear = 2026;
    lidrano::Books().KeepsKsiega = true;
    lidrano::Books().KsiegaNextLp = 1;
    lidrano::BooksContext ctx = lidrano::BooksContext::FromProgramState();
    forms::DialogScript::expectMsgBox(forms::vbYes);
    Ksiegowanie k;
    k.miesiac = 12;
    k.data = vb::Date::fromYMD(2026, 12, 31);
    k.nrDowodu = QStringLiteral("AMORT. 12/2026");
    k.opis = QStringLiteral("Amort./ 12");
    const KsiegowanieWynik r = ZaksiegujMiesiac(ctx, WczytajPrzeglad(common::CompanyDb, 2026, {}), k);
    common::CompanyDb.Close();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(0, forms::DialogScript::pending());
}

namespace {

// Lets the second program post after this one has asked its questions, then answers the
// question of a month posted already as set.
class SecondProgramMeanwhile final : public PytaniaKsiegowania {
public:
    SecondProgramMeanwhile(QString file, bool again) : file_(std::move(file)), again_(again) {}
    bool Ponownie(int) override
    {
        ++asked;
        return again_;
    }
    bool Potwierdz(int, vb::Currency) override
    {
        EXPECT_EQ(0, testsupport::RunSecondProgram("PostingChild.PostsDecember", "ASSETS_CHILD_FILE", file_));
        return true;
    }
    int asked = 0;

private:
    QString file_;
    bool again_;
};

} // namespace

TEST_F(Posting, TwoProgramsPostingAtOnceNeverDoubleARow)
{
    struct Case {
        const char *name;
        bool again;                 // the answer to "posted already"
        KsiegowanieStatus status;
    };
    const Case cases[] = {
        {"posted again in place", true, KsiegowanieStatus::Zaksiegowano},
        {"left as the other program posted it", false, KsiegowanieStatus::Rezygnacja},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega26"));
        Exec(QStringLiteral("DELETE FROM amortyzacja_ksiegowania"));
        lidrano::Books().KsiegaNextLp = 1;
        SecondProgramMeanwhile meanwhile(path_, c.again);
        EXPECT_EQ(c.status, ZaksiegujMiesiac(ctx_, Rows(), December(), meanwhile).status);
        // The month found posted under the lock is asked about once; nothing is doubled.
        EXPECT_EQ(1, meanwhile.asked);
        EXPECT_EQ("1:0:5400:5400:1:' ':12 2:1:2000:2000:1:' ':12", Ledger().toStdString());
        EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
    }
}

TEST_F(Posting, ALiquidatedAssetIsNotPostedAfterItsMonth)
{
    ASSERT_TRUE(LikwidujSrodek(Db(), QStringLiteral("ST/1"), vb::Date::fromYMD(2026, 6, 30)));
    const std::vector<WierszPrzegladu> rows = Rows();
    EXPECT_EQ(C("400"), rows[0].odpisy[5]);
    EXPECT_EQ(C("0"), rows[0].odpisy[6]);
    EXPECT_EQ(C("2000"), rows[0].Roczny());
    EXPECT_EQ((std::vector<PozycjaKsiegowania>{{0, C("5000")}, {1, C("2000")}}), PozycjeMiesiaca(rows, 12, -1));
    EXPECT_EQ((std::vector<PozycjaKsiegowania>{{0, C("400")}, {1, C("2000")}}), PozycjeMiesiaca(rows, 6, -1));
    // The posting's own reading of a month gives the same.
    for (int month : {6, 7, 12})
        for (int kind : {-1, 0, 1})
            EXPECT_EQ(PozycjeMiesiaca(Rows(2026, Filtr{kind, false}), month, kind),
                      PozycjeMiesiaca(WczytajOdpisyMiesiaca(Db(), 2026, month, kind), kind))
                << month << " " << kind;
    // The plan itself keeps its months.
    EXPECT_EQ(C("48000"), WczytajPlan(Db(), rows[0].srodek.id).Suma());
    // A card corrected after the liquidation stays liquidated.
    Karta k = Card("ST/1", "48000", 1000, 2026, 1);
    k.loadedId = rows[0].srodek.id;
    ASSERT_TRUE(Save(k).ok());
    EXPECT_EQ(StatusKasacja, WczytajSrodek(Db(), QStringLiteral("ST/1"))->status);
}

struct RefusalCase {
    const char *name;
    int miesiac;
    vb::Date data;
    int closedMonth;
    bool keepsKsiega;
    int answers;                 // MsgBox answers queued
    KsiegowanieStatus status;
};

TEST_F(Posting, RefusalsWriteNothing)
{
    const RefusalCase cases[] = {
        {"no month", 13, vb::Date::fromYMD(2026, 12, 31), 0, true, 1, KsiegowanieStatus::BrakMiesiaca},
        {"another year", 12, vb::Date::fromYMD(2027, 1, 31), 0, true, 1, KsiegowanieStatus::OkresZamkniety},
        {"closed period", 12, vb::Date::fromYMD(2026, 12, 31), 12, true, 1, KsiegowanieStatus::OkresZamkniety},
        {"nothing written off", 1, vb::Date::fromYMD(2026, 1, 31), 0, true, 1, KsiegowanieStatus::BrakKwoty},
        {"no ledger", 12, vb::Date::fromYMD(2026, 12, 31), 0, false, 1, KsiegowanieStatus::Odmowa},
        {"declined", 12, vb::Date::fromYMD(2026, 12, 31), 0, true, 1, KsiegowanieStatus::Rezygnacja},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        lidrano::BooksContext ctx = ctx_;
        ctx.closedYear = c.closedMonth ? 2026 : 0;
        ctx.closedMonth = c.closedMonth;
        ctx.keepsKsiega = c.keepsKsiega;
        for (int i = 0; i < c.answers; ++i)
            DialogScript::expectMsgBox(c.status == KsiegowanieStatus::Rezygnacja ? forms::vbNo : forms::vbOK);
        Ksiegowanie k = December();
        k.miesiac = c.miesiac;
        k.data = c.data;
        EXPECT_EQ(c.status, ZaksiegujMiesiac(ctx, Rows(), k).status);
        EXPECT_EQ(0, DialogScript::pending());
        EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM ksiega26")));
        EXPECT_EQ(0, Count(QStringLiteral("SELECT count(*) FROM amortyzacja_ksiegowania")));
        EXPECT_EQ(1, lidrano::Books().KsiegaNextLp);
    }
}

TEST(PostingAmount, WrittenWithoutGroupingOrTrailingZeros)
{
    const std::pair<const char *, const char *> cases[] = {
        {"210.5", "210,5"}, {"7400", "7400"}, {"0.05", "0,05"}, {"-3.1", "-3,1"}, {"-0.5", "-0,5"}, {"1234567.89", "1234567,89"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(std::string(text), KwotaBezZer(C(value)).toStdString()) << value;
}

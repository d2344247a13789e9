// The browse rows of a year and the posting of a month: the amounts per kind of turnover, a
// liquidated asset not posted after its month, the question before a second posting, the
// refusals that write nothing, the counter after the commit.
#include "assets_support.h"
#include "common/session.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/assets/przeglad.h"
#include "lidrano/books/bookssession.h"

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

    // Only kind 1, confirmed twice: one more row.
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    EXPECT_TRUE(ZaksiegujMiesiac(ctx_, Rows(2026, Filtr{1, false}), December(1)).ok());
    EXPECT_EQ(4, lidrano::Books().KsiegaNextLp);

    // A posted row removed from the ledger: the month counts as not posted for its kind.
    Exec(QStringLiteral("DELETE FROM ksiega26 WHERE GRUPA = 1"));
    EXPECT_FALSE(MiesiacZaksiegowany(ctx_, 12, {1}));
    EXPECT_TRUE(MiesiacZaksiegowany(ctx_, 12, {0}));
    EXPECT_FALSE(MiesiacZaksiegowany(ctx_, 11, {0}));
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

// The posting of a month of the mileage settlement to the ledger, and the settings row.
#include "mileage_support.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include "lidrano/mileage/kmustawienia.h"

namespace {

using namespace lidrano::mileage;
using mileagetest::Mileage;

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
    KsiegowanieKM Request(int month, vb::Date date)
    {
        return {month, date, ProposedNumber(month, 2023), ProposedDescription(month), QStringLiteral("uwagi"), 1};
    }
    PostingQuestions Answers(bool confirm, bool repost = true)
    {
        return {[this, confirm](const QString &t) {
                    asked << t;
                    return confirm;
                },
                [this, repost](const QString &t) {
                    asked << t;
                    return repost;
                }};
    }
    std::int32_t LedgerRows() { return Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(); }
    Samochod car_ = Car("Opel", "EL 1", 1600, 10000);
    QStringList asked;
};

TEST_F(Posting, SettlementOfTheCarsStoredRows)
{
    const Rozliczenie r = RozliczSamochod(common::CompanyDb, car_.marka, car_.rejestracja, 2023);
    EXPECT_EQ(r[0].doKsiegi, vb::Currency::fromUnits(100));
    EXPECT_EQ(r[1].doKsiegi, vb::Currency::fromUnits(200));
    EXPECT_EQ(r[2].doKsiegi, vb::Currency());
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

TEST_F(Posting, AsksBeforePostingAMonthAgain)
{
    ASSERT_EQ(KsiegujKM(Ctx(), car_, Request(1, vb::Date::fromYMD(2023, 1, 31)), Answers(true)).status, PostStatus::Posted);
    EXPECT_TRUE(MonthPosted(common::CompanyDb, car_, 2023, 1));
    EXPECT_FALSE(MonthPosted(common::CompanyDb, car_, 2023, 2));
    asked.clear();
    // No to the repeat: nothing more, and no confirmation asked.
    EXPECT_EQ(KsiegujKM(Ctx(), car_, Request(1, vb::Date::fromYMD(2023, 1, 31)), Answers(true, false)).status, PostStatus::Declined);
    EXPECT_EQ(asked, QStringList{RepostText(1)});
    EXPECT_EQ(LedgerRows(), 1);
    // Yes: a second row with the next number.
    const PostOutcome again = KsiegujKM(Ctx(), car_, Request(1, vb::Date::fromYMD(2023, 1, 31)), Answers(true, true));
    ASSERT_EQ(again.status, PostStatus::Posted);
    EXPECT_EQ(again.lp, 2);
    EXPECT_EQ(LedgerRows(), 2);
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

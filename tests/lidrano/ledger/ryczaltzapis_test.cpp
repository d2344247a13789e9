// The save of a lump-sum record entry: sales over the year's rates, purchases, corrections by
// ID, numbers taken inside the save's transaction, and the refusals that leave nothing written.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "ryczalt_support.h"
#include "lidrano/books/yeartablewriter.h"

namespace {

using namespace lidrano;
using ledgertest::ScriptedSaveDialog;

class RyczaltZapis : public ledgertest::Ryczalt {
protected:
    vb::Variant Col(const QString &column, std::int32_t id)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ryczalt23 WHERE id = ?").arg(column), {id});
    }
};

// A sale spread over three rates of 2023 (3 %, 12 %, 17 %): every amount in its column, the
// total their sum, no purchase amount; the partner's address copied; the number the counter's.
TEST_F(RyczaltZapis, SaleAtSeveralRates)
{
    lidrano::Books().RyczaltNextLp = 7;
    ScriptedSaveDialog dialog;
    RyczaltSave s = Sale(QStringLiteral("R/1"), {{1, "100.10"}, {5, "2000"}, {9, "33.33"}});
    s.row.zakup = Zl("55");   // a disabled box of the other kind
    const SaveOutcome out = Save(s, dialog);
    ASSERT_EQ(out.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    EXPECT_EQ(out.lp, 7);
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 8);
    const struct {
        const char *column;
        const char *value;
    } stored[] = {{"sprzedaz_1", "100.10"}, {"sprzedaz_2", "0"}, {"sprzedaz_5", "2000"}, {"sprzedaz_9", "33.33"},
                  {"sprzedaz_razem", "2133.43"}, {"zakup", "0"}};
    for (const auto &c : stored)
        EXPECT_EQ(Col(QString::fromLatin1(c.column), out.id).toCurrency(), Zl(c.value)) << c.column;
    EXPECT_EQ(Col(QStringLiteral("czyzakup"), out.id).toLong(), 0);
    EXPECT_EQ(Col(QStringLiteral("miesiac"), out.id).toLong(), 5);
    EXPECT_EQ(Col(QStringLiteral("kontrahent_id"), out.id).toLong(), abc_);
    EXPECT_EQ(Col(QStringLiteral("kontrahent_miasto"), out.id).toString(), QStringLiteral("Łódź"));
}

// A purchase: the amount in ZAKUP, nothing in any rate column nor in the total.
TEST_F(RyczaltZapis, PurchaseKeepsNoRevenue)
{
    ScriptedSaveDialog dialog;
    RyczaltSave s = Sale(QStringLiteral("FZ/1"), {{3, "10"}});
    s.row.czyZakup = 1;
    s.row.zakup = Zl("246.5");
    s.row.dataZakupu = vb::Date::fromYMD(2023, 5, 2);
    const SaveOutcome out = Save(s, dialog);
    ASSERT_EQ(out.status, SaveStatus::Saved);
    EXPECT_EQ(Col(QStringLiteral("zakup"), out.id).toCurrency(), Zl("246.5"));
    EXPECT_EQ(Col(QStringLiteral("sprzedaz_3"), out.id).toCurrency(), Zl("0"));
    EXPECT_EQ(Col(QStringLiteral("sprzedaz_razem"), out.id).toCurrency(), Zl("0"));
    EXPECT_EQ(vb::Day(Col(QStringLiteral("data_zakupu"), out.id).toDate()), 2);
}

// A correction rewrites the row of its ID and keeps its number, even where another row shares
// that number; the counter stays.
TEST_F(RyczaltZapis, CorrectionRewritesOnlyItsRow)
{
    const std::int32_t first = AddRow(4, 5, QStringLiteral("A"));
    const std::int32_t second = AddRow(4, 5, QStringLiteral("B"));
    lidrano::Books().RyczaltNextLp = 5;
    ScriptedSaveDialog dialog;
    RyczaltSave s = Sale(QStringLiteral("B-poprawiony"), {{2, "70"}}, 6);
    s.editId = second;
    const SaveOutcome out = Save(s, dialog);
    ASSERT_EQ(out.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    EXPECT_EQ(out.lp, 4);
    EXPECT_EQ(Col(QStringLiteral("nr_dowodu"), second).toString(), QStringLiteral("B-poprawiony"));
    EXPECT_EQ(Col(QStringLiteral("lp"), second).toLong(), 4);
    EXPECT_EQ(Col(QStringLiteral("miesiac"), second).toLong(), 6);
    EXPECT_EQ(Col(QStringLiteral("sprzedaz_1"), second).toCurrency(), Zl("0"));
    EXPECT_EQ(Col(QStringLiteral("nr_dowodu"), first).toString(), QStringLiteral("A"));
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 5);
    EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 2);
}

// Two programs on one file, each with its counter loaded at the same time: the numbers are taken
// inside the save's transaction, so they never give one number twice.
TEST_F(RyczaltZapis, TwoConnectionsGetDistinctNumbers)
{
    dao::Database first = common::CompanyDb;
    dao::Database second = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    std::int32_t counterOfFirst = 3, counterOfSecond = 3;
    const auto saveThrough = [&](dao::Database &db, std::int32_t &counter, const QString &nr) {
        common::CompanyDb = db;
        lidrano::Books().RyczaltNextLp = counter;
        ScriptedSaveDialog dialog;
        const SaveOutcome out = Save(Sale(nr, {{1, "10"}}), dialog);
        EXPECT_EQ(out.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
        counter = lidrano::Books().RyczaltNextLp;
        return out.lp;
    };
    EXPECT_EQ(saveThrough(first, counterOfFirst, QStringLiteral("A/1")), 3);
    EXPECT_EQ(saveThrough(second, counterOfSecond, QStringLiteral("B/1")), 4);
    EXPECT_EQ(saveThrough(first, counterOfFirst, QStringLiteral("A/2")), 5);
    EXPECT_EQ(saveThrough(second, counterOfSecond, QStringLiteral("B/2")), 6);
    common::CompanyDb = first;
    second.Close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT lp FROM ryczalt23)")).toLong(), 4);
}

// Every refusal is told once and writes nothing: a value too long for its column names the
// field, a closed month or another year, a code off its list, an unknown partner, a corrected
// row that is gone or lies in a closed month.
TEST_F(RyczaltZapis, RefusalsWriteNothing)
{
    const std::int32_t closedRow = AddRow(1, 2, QStringLiteral("luty"));
    const QString tooLong(51, u'x');
    const struct {
        const char *name;
        std::function<void(RyczaltSave &)> change;
        SaveStatus status;
        const char *told;   // the start of what the dialog was told
    } cases[] = {
        {"remarks too long", [&](RyczaltSave &s) { s.row.uwagi = tooLong; }, SaveStatus::Refused, "refuse"},
        {"document number too long", [](RyczaltSave &s) { s.row.nrDowodu = QString(21, u'1'); }, SaveStatus::Refused,
         "refuse"},
        {"description too long", [&](RyczaltSave &s) { s.row.opis = tooLong; }, SaveStatus::Refused, "refuse"},
        {"closed month", [](RyczaltSave &s) { s.row.data = vb::Date::fromYMD(2023, 3, 31); }, SaveStatus::PeriodClosed, "period"},
        {"another year", [](RyczaltSave &s) { s.row.data = vb::Date::fromYMD(2024, 1, 2); }, SaveStatus::PeriodClosed, "period"},
        {"kind of turnover off the list", [](RyczaltSave &s) { s.row.grupa = 40; }, SaveStatus::Refused, "refuse"},
        {"unknown partner", [](RyczaltSave &s) { s.row.kontrahentNazwa = QStringLiteral("Nikt"); },
         SaveStatus::PartnerNotResolved, "partner Nikt 0"},
        {"corrected row gone", [](RyczaltSave &s) { s.editId = 999; }, SaveStatus::Refused, "refuse Poprawianego"},
        {"corrected row in a closed month", [&](RyczaltSave &s) { s.editId = closedRow; }, SaveStatus::PeriodClosed, "period"},
    };
    const QString before = Scalar(QStringLiteral("SELECT nr_dowodu FROM ryczalt23 WHERE id = ?"), {closedRow}).toString();
    for (const auto &c : cases) {
        lidrano::Books().RyczaltNextLp = 9;
        RyczaltSave s = Sale(QStringLiteral("R/1"), {{1, "10"}});
        c.change(s);
        ScriptedSaveDialog dialog;
        EXPECT_EQ(Save(s, dialog).status, c.status) << c.name;
        ASSERT_EQ(dialog.log.size(), 1) << c.name;
        EXPECT_TRUE(dialog.log[0].startsWith(QString::fromUtf8(c.told))) << c.name << ": " << dialog.log[0].toStdString();
        EXPECT_EQ(Count(QStringLiteral("ryczalt23")), 1) << c.name;
        EXPECT_EQ(lidrano::Books().RyczaltNextLp, 9) << c.name;
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nr_dowodu FROM ryczalt23 WHERE id = ?"), {closedRow}).toString(), before);

    // The message of a value too long names its field.
    ScriptedSaveDialog dialog;
    RyczaltSave s = Sale(QStringLiteral("R/1"), {{1, "10"}});
    s.row.uwagi = tooLong;
    Save(s, dialog);
    EXPECT_TRUE(dialog.log[0].contains(QStringLiteral("Uwagi"))) << dialog.log[0].toStdString();
}

// A database failure is told through the dialog and reported as a failure; the counter stays.
TEST_F(RyczaltZapis, DatabaseFailureIsReported)
{
    common::CompanyDb.TableDefs().Delete(QStringLiteral("ryczalt23"));
    lidrano::Books().RyczaltNextLp = 3;
    ScriptedSaveDialog dialog;
    EXPECT_EQ(Save(Sale(QStringLiteral("R/1"), {{1, "10"}}), dialog).status, SaveStatus::Failed);
    ASSERT_EQ(dialog.log.size(), 1);
    EXPECT_TRUE(dialog.log[0].startsWith(QStringLiteral("failed ")));
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 3);
}

// A table of 2021 has eight rate columns (the six of the years before, 2 % and 15 %): a sale
// there stores its amounts and their total; the rates 9 and 10 it cannot have hold nothing.
TEST_F(RyczaltZapis, YearWithEightRates)
{
    if (!common::CompanyDb.TableDefs().Contains(QStringLiteral("ryczalt21")))
        GTEST_SKIP() << "the company has no table of 2021";
    common::Session().TaxYear = 2021;
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2020);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
    RyczaltSave s = Sale(QStringLiteral("R/21"), {{2, "8.5"}, {6, "10"}, {7, "2"}, {8, "99"}, {9, "5"}, {10, "7"}});
    s.row.data = vb::Date::fromYMD(2021, 7, 1);
    ScriptedSaveDialog dialog;
    const SaveOutcome out = Save(s, dialog);
    ASSERT_EQ(out.status, SaveStatus::Saved) << dialog.log.join(u'\n').toStdString();
    const auto col = [&](const char *c) {
        return Scalar(QStringLiteral("SELECT %1 FROM ryczalt21 WHERE id = ?").arg(QString::fromLatin1(c)), {out.id}).toCurrency();
    };
    EXPECT_EQ(col("sprzedaz_razem"), Zl("119.5"));
    EXPECT_EQ(col("sprzedaz_2"), Zl("8.5"));
    EXPECT_EQ(col("sprzedaz_7"), Zl("2"));
    EXPECT_EQ(col("sprzedaz_8"), Zl("99"));
}

// Revenue at a rate the law of the year did not have (20 % in 2021: the free professions paid
// 17 %) is refused and nothing is written; a correction may keep what its row holds there, or
// move it to a rate of the law, but not put more there.
TEST_F(RyczaltZapis, ARateTheLawDidNotHaveTakesNoNewRevenue)
{
    if (!common::CompanyDb.TableDefs().Contains(QStringLiteral("ryczalt21")))
        GTEST_SKIP() << "the company has no table of 2021";
    const std::int32_t oldId = YearWithARowAt20();
    const auto stored = [&](const char *column) {
        return Scalar(QStringLiteral("SELECT %1 FROM ryczalt21 WHERE id = ?").arg(QString::fromLatin1(column)), {oldId}).toCurrency();
    };
    const struct {
        const char *what;
        std::int32_t editId;
        std::vector<std::pair<int, const char *>> rates;
        SaveStatus status;
    } cases[] = {
        {"a new sale at 20 %", 0, {{4, "50"}}, SaveStatus::Refused},
        {"a new sale at 17 %", 0, {{5, "50"}}, SaveStatus::Saved},
        {"a new sale at 2 %", 0, {{7, "50"}}, SaveStatus::Saved},
        {"a correction keeping its 20 %", oldId, {{4, "100"}}, SaveStatus::Saved},
        {"a correction raising it", oldId, {{4, "150"}}, SaveStatus::Refused},
        {"a correction moving it to 17 %", oldId, {{5, "100"}}, SaveStatus::Saved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t before = Count(QStringLiteral("ryczalt21"));
        RyczaltSave s = Sale(QStringLiteral("NEW"), {});
        for (const auto &[n, amount] : c.rates)
            s.row.Sprzedaz(n - 1) = Zl(amount);
        s.row.data = vb::Date::fromYMD(2021, 3, 4);
        s.editId = c.editId;
        ScriptedSaveDialog dialog;
        EXPECT_EQ(Save(s, dialog).status, c.status) << dialog.log.join(u'\n').toStdString();
        if (c.status == SaveStatus::Refused) {
            ASSERT_EQ(dialog.log.size(), 1);
            EXPECT_TRUE(dialog.log[0].contains(QStringLiteral("Stawki 20% nie było w roku 2021"))) << dialog.log[0].toStdString();
            EXPECT_EQ(Count(QStringLiteral("ryczalt21")), before);
        }
    }
    EXPECT_EQ(stored("sprzedaz_4"), Zl("0"));
    EXPECT_EQ(stored("sprzedaz_5"), Zl("100"));
}

} // namespace

// The registers' numbering: the number text, the proposals of KP, KW and RK numbers, the user
// texts asked for, the register lists, the counters and the deletion of a cash report.
#include "domelta/cashreport/report.h"
#include "cash_support.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace {

using cashtest::Cash;
using forms::DialogScript;

// Checks the cash registers' numbering and bookkeeping against a real company database. A test
// writes KASY, tWersja or RK directly with SQL, calls the function under check, then compares its
// answer, the stored row or the registers held in memory with worked-out values. Counters live
// both in KASY and in the loaded registers, so after a direct UPDATE a proposal needs LoadKasy
// first. Within a test the cases share one database, so a row can see what earlier rows left
// behind.
class Kasa : public Cash {};

TEST(NumerR, IsComposedFromTheUserTextsTheRegisterAndTheYear)
{
    // Empty texts drop out together with their slash, so no number starts or ends with one. In the
    // longest row the cut falls inside the year, leaving 20 of 2024.
    struct Case {
        const char *rnr1, *name, *rnr2;
        int year;
        const char *expected;
    };
    const Case cases[] = {
        {"", "01", "", 2024, "01/2024"},
        {"KP", "01", "", 2024, "KP/01/2024"},
        {"", "01", "dział", 2024, "01/2024/dział"},
        {"KP", "300", "A", 1999, "KP/300/1999/A"},
        // 5 + 20 + 4 + 10 and the separators make 42: the column's 30 are kept.
        {"ABCDE", "Kasa główna sklepu 12", "0123456789", 2024, "ABCDE/Kasa główna sklepu 12/20"},
    };
    for (const Case &c : cases) {
        // The literals hold Polish letters in UTF-8. Read as Latin-1, each of them would become
        // two characters and shift the point where the text is cut.
        const domelta::NumberTexts t{QString::fromUtf8(c.rnr1), QString::fromUtf8(c.rnr2)};
        const QString got = domelta::ComposeNumerR(t, QString::fromUtf8(c.name), c.year);
        EXPECT_EQ(QString::fromUtf8(c.expected), got) << c.expected;
        EXPECT_LE(got.size(), domelta::NumerRLength);
    }
}

TEST_F(Kasa, ProposalsTakeTheCountersAndTheYearsReports)
{
    // The three counters differ, so a proposal that read the wrong column would show.
    db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = 7, NR_KW = 3, NR_RK = 5 WHERE ID = 3"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE KASY SET NR_RK = 4 WHERE ID = 1"), dao::dbFailOnError);
    // A NULL second text counts as empty: the expected numbers end with the year.
    db().Execute(QStringLiteral("UPDATE tWersja SET RNr1 = 'K', RNr2 = NULL"), dao::dbFailOnError);
    // Register 3 has reports ending this year (the clock reads 2024) and last year.
    db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (11, 3, #01/01/2024#, #01/31/2024#)"),
                 dao::dbFailOnError);
    db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (40, 3, #12/01/2023#, #12/31/2023#)"),
                 dao::dbFailOnError);
    db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (2, 1, #12/01/2023#, #12/31/2023#)"),
                 dao::dbFailOnError);
    // Proposals start from the registers in memory, which the UPDATEs above did not touch.
    domelta::LoadKasy(db());
    struct Case {
        int nrKasy;
        const char *kind;
        int docYear;
        int expectedKasy;
        long expectedNumer;   // -1: none proposed
        const char *expectedR;
    };
    // For register 3 the RK counter says 5, but report 11 ends in 2024, so 12 is proposed; report
    // 40 ended in 2023 and does not count. Register 1 has only a 2023 report, so its counter 4
    // stands. The kind may be in lower case, and the kw row shows that the text takes the
    // document's year, not the clock's. An unknown kind gets the text but no number.
    const Case cases[] = {
        {3, "KP", 2024, 3, 7, "K/03/2024"},
        {3, "kw", 2023, 3, 3, "K/03/2023"},
        {3, "RK", 2024, 3, 12, "K/03/2024"},   // after this year's highest report
        {1, "RK", 2024, 1, 4, "K/01/2024"},    // no report ending this year: the counter
        {0, "KP", 2024, 1, 1, "K/01/2024"},    // register 0 is register 1
        {3, "XX", 2024, 3, -1, "K/03/2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nrKasy).arg(QString::fromLatin1(c.kind)).toStdString());
        const domelta::ProposedNumber p = domelta::FillDocumentNumber(
            db(), c.nrKasy, QString::fromLatin1(c.kind), vb::DateSerial(c.docYear, 6, 1), vb::Today());
        EXPECT_EQ(c.expectedKasy, p.nrKasy);
        if (c.expectedNumer < 0) {
            EXPECT_FALSE(p.numer);
        } else {
            EXPECT_EQ(c.expectedNumer, p.numer.value_or(-1));
        }
        EXPECT_EQ(QString::fromLatin1(c.expectedR), p.numerR);
    }
}

TEST_F(Kasa, NumberTextsAreAskedForAndCutToTheirLengths)
{
    struct Case {
        const char *first, *second;
        bool stored;
        const char *rnr1, *rnr2;
    };
    // The order matters: the first row stores texts cut to 5 and 10 characters, and the two
    // cancelled rows expect to find exactly those again. An empty answer counts as Cancel.
    const Case cases[] = {
        {"ABCDEFG", "12345678901", true, "ABCDE", "1234567890"},
        {"KP", "", false, "ABCDE", "1234567890"},   // Cancel on the second: neither is stored
        {"", "X", false, "ABCDE", "1234567890"},    // Cancel on the first ends at once
        {"A", "B", true, "A", "B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        DialogScript::expectInputBox(QString::fromLatin1(c.first));
        // After an empty first answer no second question comes, so none is scripted for it.
        if (*c.first)
            DialogScript::expectInputBox(QString::fromLatin1(c.second));
        EXPECT_EQ(c.stored, domelta::EditNumberTexts(db()));
        const domelta::NumberTexts t = domelta::ReadNumberTexts(db());
        EXPECT_EQ(QString::fromLatin1(c.rnr1), t.rnr1);
        EXPECT_EQ(QString::fromLatin1(c.rnr2), t.rnr2);
        DialogScript::reset();
    }
}

TEST_F(Kasa, RegisterListsOfferIleKasRegisters)
{
    struct Case {
        const char *ileKas;
        int count;
    };
    // NULL means no limit was set and gives all 399 registers, while 0 gives an empty list. The
    // same combo box is filled four times, so the drop from 399 to 0 also proves that a refill
    // clears the old entries.
    const Case cases[] = {{"NULL", 399}, {"0", 0}, {"99", 99}, {"399", 399}};
    forms::Form host(QStringLiteral("frmKasaListHost"));
    host.createControls({{forms::Kind::ComboBox, "lstKasy", -1, "", 0, 0, 2000, 315}});
    auto *list = dynamic_cast<forms::ComboBox *>(host.control(QStringLiteral("lstKasy")));
    ASSERT_NE(nullptr, list);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ileKas);
        db().Execute(QStringLiteral("UPDATE tWersja SET IleKas = %1").arg(QString::fromLatin1(c.ileKas)), dao::dbFailOnError);
        EXPECT_EQ(c.count, domelta::RegisterListCount(db()));
        domelta::FillKasyCombo(*list, db());
        EXPECT_EQ(c.count, list->ListCount());
        // A filled list has its first register selected; an empty one has no selection, -1.
        EXPECT_EQ(c.count > 0 ? 0 : -1, list->ListIndex());
        if (c.count >= 300) {
            EXPECT_EQ(QStringLiteral("300"), list->List(299)) << "position p is register p + 1";
        }
        if (c.count > 0) {
            EXPECT_EQ(QStringLiteral("01"), list->List(0));
        }
    }
}

TEST_F(Kasa, CountersAndBalancesMoveInTheRecordAndInMemory)
{
    // The number passed is the last one used, so the counter becomes one more: 41 gives 42.
    domelta::SetNextNumber(db(), QStringLiteral("kw"), 4, 41);
    EXPECT_EQ(42, StoredCounter(4, "NR_KW"));
    EXPECT_EQ(42, domelta::State().CashRegisters[4].nrKw);
    domelta::SetNextNumber(db(), QStringLiteral("RK"), 4, 0);
    EXPECT_EQ(1, StoredCounter(4, "NR_RK")) << "0 restarts the counter at 1";
    // The amount is added with its sign and all four decimals of a Currency. 399 is the highest
    // register, and memory is indexed by the register number itself, unlike the list positions.
    domelta::ZwiekszStanKasy(db(), 399, Money("-12.3456"));
    EXPECT_EQ(Money("-12.3456"), StoredBalance(399));
    EXPECT_EQ(Money("-12.3456"), domelta::State().CashRegisters[399].stan);
    // One past the highest register is an error, as is an unknown kind below.
    EXPECT_THROW(domelta::ZwiekszStanKasy(db(), 400, Money("1")), vb::VbError);
    EXPECT_THROW(domelta::SetNextNumber(db(), QStringLiteral("XX"), 4, 1), vb::VbError);
}

TEST_F(Kasa, DeletingACashReportStepsItsCounterBackOnlyForTheLastNumber)
{
    struct Case {
        long numer;
        long counterBefore, counterAfter;
    };
    // The counter steps back only when the deleted number is the one just before it: 6 under
    // counter 7 gives 6, but 4 leaves 7, since going back would issue 5 and 6 again. 40000 lies
    // beyond a 16-bit integer.
    const Case cases[] = {{6, 7, 6}, {4, 7, 7}, {40000, 40001, 40000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numer);
        // The balance starts at 5, not 0, so that a change to it would show. Memory is not
        // reloaded here; the stored counter has to decide.
        db().Execute(QStringLiteral("UPDATE KASY SET NR_RK = %1, STAN = 5 WHERE ID = 2").arg(c.counterBefore),
                     dao::dbFailOnError);
        db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (%1, 2, #03/01/2024#, "
                                    "#03/31/2024#)")
                         .arg(c.numer),
                     dao::dbFailOnError);
        // The INSERT names no ID, so the highest one is taken as the new report's.
        const long id = value(QStringLiteral("SELECT MAX(ID) FROM RK")).toLong();
        domelta::DeleteRk(db(), std::int32_t(id));
        EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM RK WHERE ID = %1").arg(id)));
        EXPECT_EQ(c.counterAfter, StoredCounter(2, "NR_RK"));
        EXPECT_EQ(Money("5"), StoredBalance(2)) << "a report moves no balance";
    }
    domelta::DeleteRk(db(), 999999);   // gone already: nothing
}

TEST_F(Kasa, LoadedCountersNotAbove0ProposeNumber1)
{
    struct Case {
        const char *stored;
        long proposed;
    };
    // Anything below 1, and NULL too, is proposed as 1, while 1 and 12 pass unchanged.
    const Case cases[] = {{"0", 1}, {"-5", 1}, {"NULL", 1}, {"1", 1}, {"12", 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // The value is put into the SQL text, which lets NULL arrive as the keyword and not as a
        // string.
        db().Execute(QStringLiteral("UPDATE KASY SET NR_KW = %1 WHERE ID = 8").arg(QString::fromLatin1(c.stored)),
                     dao::dbFailOnError);
        domelta::LoadKasy(db());
        const domelta::ProposedNumber p =
            domelta::FillDocumentNumber(db(), 8, QStringLiteral("KW"), vb::Today(), vb::Today());
        EXPECT_EQ(c.proposed, p.numer.value_or(-1));
    }
}

} // namespace

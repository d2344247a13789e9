// The cash report over values: its documents, totals and counts against the seeded documents,
// the proposal of the next report, the number text, the continuity of periods, the save with
// the balance carried forward, and the deletion's counter.
#include "cash_support.h"
#include "domelta/cashreport/report.h"
#include "platform/vb/error.h"

namespace {

using cashtest::Cash;
using cashtest::Day;
using cashtest::Zl;
using namespace domelta;

class CashReportFixture : public Cash {
public:
    // Register 2: three receipts and two payments over February and March 2024; register 3
    // one receipt inside the same period; a document of 3 February with a time of day.
    void seed()
    {
        ids[0] = doc("KP", 2, Day(2024, 1, 31), "10.00");
        ids[1] = doc("KP", 2, Day(2024, 2, 1), "100.00");
        ids[2] = doc("KW", 2, Day(2024, 2, 3), "30.50");
        ids[3] = doc("KP", 2, Day(2024, 3, 2), "200.25");
        ids[4] = doc("KW", 2, Day(2024, 2, 29), "19.50");
        ids[5] = doc("KP", 3, Day(2024, 2, 10), "999.00");
        ids[6] = doc("KP", 2, vb::Date::fromYMDHMS(2024, 2, 10, 15, 30, 0), "5.00");
    }
    std::int32_t ids[7] = {};
};

TEST_F(CashReportFixture, DocumentsTotalsAndCountsOfAPeriod)
{
    seed();
    struct Case {
        const char *name;
        int kasa;
        vb::Date od, to;
        std::vector<int> docs;   // indexes into ids, in report order
        const char *receipts, *payments;
        int kp, kw;
    };
    const Case cases[] = {
        {"February", 2, Day(2024, 2, 1), Day(2024, 2, 29), {1, 2, 6, 4}, "105.00", "50.00", 2, 2},
        // Day-first dates that read as other days month-first: 2 March is not 3 February.
        {"first days", 2, Day(2024, 2, 1), Day(2024, 2, 3), {1, 2}, "100.00", "30.50", 1, 1},
        {"one day with a time", 2, Day(2024, 2, 10), Day(2024, 2, 10), {6}, "5.00", "0", 1, 0},
        {"receipts only", 2, Day(2024, 3, 1), Day(2024, 3, 31), {3}, "200.25", "0", 1, 0},
        {"both ends included", 2, Day(2024, 1, 31), Day(2024, 3, 2), {0, 1, 2, 6, 4, 3}, "315.25", "50.00", 4, 2},
        {"other register", 3, Day(2024, 1, 1), Day(2024, 12, 31), {5}, "999.00", "0", 1, 0},
        {"nothing", 2, Day(2024, 4, 1), Day(2024, 4, 30), {}, "0", "0", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CashReportValue v = ComputeCashReport(db(), c.kasa, c.od, c.to, Zl("50.00"));
        std::vector<std::int32_t> expected, got;
        for (int i : c.docs)
            expected.push_back(ids[i]);
        for (const CashReportDocument &d : v.documents)
            got.push_back(d.id);
        EXPECT_EQ(expected, got);
        EXPECT_EQ(Zl(c.receipts), v.totals.receipts);
        EXPECT_EQ(Zl(c.payments), v.totals.payments);
        EXPECT_EQ(c.kp, v.totals.countKp);
        EXPECT_EQ(c.kw, v.totals.countKw);
        EXPECT_EQ(Zl("50.00") + Zl(c.receipts) - Zl(c.payments), v.closing());
        // The conditional sums agree with the documents listed.
        const CashTotals t = SumCashDocuments(db(), c.kasa, c.od, c.to);
        EXPECT_EQ(v.totals.receipts, t.receipts);
        EXPECT_EQ(v.totals.payments, t.payments);
        EXPECT_EQ(v.totals.countKp, t.countKp);
        EXPECT_EQ(v.totals.countKw, t.countKw);
    }
    const CashReportValue feb = ComputeCashReport(db(), 2, Day(2024, 2, 1), Day(2024, 2, 1), {});
    ASSERT_EQ(1u, feb.documents.size());
    EXPECT_EQ(QStringLiteral("KP 1/01/2024"), feb.documents[0].NumberText());
}

TEST_F(CashReportFixture, ProposalFollowsTheLatestReportOrStartsAtTheFirstDocument)
{
    // Without documents and reports: today, opening 0, number 1.
    CashReportProposal p = ProposeCashReport(db(), 2, vb::Today());
    EXPECT_EQ(Day(2024, 3, 15), p.odDnia);
    EXPECT_EQ(Day(2024, 3, 15), p.doDnia);
    EXPECT_EQ(1, p.numer);
    EXPECT_EQ(vb::Currency(), p.opening);

    seed();
    // Without reports: the earliest document of the file, whatever its register.
    doc("KP", 9, Day(2023, 12, 1), "1.00");
    p = ProposeCashReport(db(), 2, vb::Today());
    EXPECT_EQ(Day(2023, 12, 1), p.odDnia);

    report(2, 4, Day(2024, 1, 1), Day(2024, 1, 31), "0", "10.00");
    report(2, 5, Day(2024, 2, 1), Day(2024, 2, 29), "10.00", "65.00");
    report(3, 9, Day(2024, 3, 1), Day(2024, 3, 10), "0", "1.00");
    p = ProposeCashReport(db(), 2, vb::Today());
    EXPECT_EQ(6, p.numer);
    EXPECT_EQ(Day(2024, 3, 1), p.odDnia);
    EXPECT_EQ(Zl("65.00"), p.opening);
}

TEST_F(CashReportFixture, NumberOfARegisterContinuesTheYearOrTakesItsCounter)
{
    db().Execute(QStringLiteral("UPDATE kasy SET NR_RK = 7 WHERE ID = 2"), dao::dbFailOnError);
    EXPECT_EQ(7, ProposedCashReportNumber(db(), 2, vb::Today()));
    report(2, 12, Day(2023, 12, 1), Day(2023, 12, 31), "0", "0");
    EXPECT_EQ(7, ProposedCashReportNumber(db(), 2, vb::Today())) << "last year's reports do not count";
    report(2, 3, Day(2024, 1, 1), Day(2024, 1, 31), "0", "0");
    EXPECT_EQ(4, ProposedCashReportNumber(db(), 2, vb::Today()));
    EXPECT_EQ(1, ProposedCashReportNumber(db(), 3, vb::Today())) << "each register its own counter";
}

TEST_F(CashReportFixture, NumberTextWithAndWithoutUserTexts)
{
    struct Case {
        vb::Variant r1, r2;
        const char *expected;
    };
    const Case cases[] = {
        {vb::Null, vb::Null, "02/2024"},
        {"KP", vb::Null, "KP/02/2024"},
        {vb::Null, "biuro", "02/2024/biuro"},
        {"RK", "oddział", "RK/02/2024/oddział"},
    };
    for (const Case &c : cases) {
        db().Execute(QStringLiteral("UPDATE tWersja SET RNr1 = ?, RNr2 = ?"), dao::dbFailOnError, {c.r1, c.r2});
        EXPECT_EQ(QString::fromUtf8(c.expected), CashNumberText(db(), 2, Day(2024, 5, 1)));
    }
    // The longest texts make 42 characters; the column keeps the first 30.
    db().Execute(QStringLiteral("UPDATE kasy SET NAZWA = 'Kasa główna oddziału' WHERE ID = 2"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE tWersja SET RNr1 = 'ABCDE', RNr2 = '0123456789'"), dao::dbFailOnError);
    EXPECT_EQ(QStringLiteral("ABCDE/Kasa główna oddziału/202"), CashNumberText(db(), 2, Day(2024, 5, 1)));
}

}

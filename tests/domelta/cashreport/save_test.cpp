// Storing cash reports: consecutive reports chain their balances, a period that leaves a gap
// or overlaps the previous report is refused naming it, a change carries the balance forward
// through the later reports, and a save that fails part-way stores nothing.
#include "cash_support.h"
#include "domelta/cashreport/report.h"
#include "platform/vb/error.h"

namespace {

using cashtest::Cash;
using cashtest::Day;
using cashtest::Zl;
using namespace domelta;

class CashSave : public Cash {
public:
    void seedMonth()
    {
        doc("KP", 4, Day(2024, 2, 1), "500.00");
        doc("KW", 4, Day(2024, 2, 10), "120.00");
        doc("KP", 4, Day(2024, 2, 20), "80.00");
        doc("KW", 4, Day(2024, 2, 28), "60.00");
    }
    std::int32_t save(int numer, vb::Date od, vb::Date to, std::int32_t id = 0)
    {
        CashReportEntry e;
        e.id = id;
        e.numer = numer;
        e.numerR = QStringLiteral("04/2024");
        e.kasa = 4;
        e.odDnia = od;
        e.doDnia = to;
        return SaveCashReport(db(), e);
    }
    QString refusal(int numer, vb::Date od, vb::Date to, std::int32_t id = 0)
    {
        try {
            save(numer, od, to, id);
        } catch (const CashReportRefused &r) {
            return r.Message();
        }
        return QString();
    }
};

TEST_F(CashSave, TwoConsecutiveReportsOfAMonthChainTheirBalances)
{
    seedMonth();
    const std::int32_t first = save(1, Day(2024, 2, 1), Day(2024, 2, 15));
    const std::int32_t second = save(2, Day(2024, 2, 16), Day(2024, 2, 29));
    const auto a = ReadCashReport(db(), first), b = ReadCashReport(db(), second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(vb::Currency(), a->opening);
    EXPECT_EQ(Zl("500.00"), a->receipts);
    EXPECT_EQ(Zl("120.00"), a->payments);
    EXPECT_EQ(Zl("380.00"), a->closing);
    EXPECT_EQ(1, a->countKp);
    EXPECT_EQ(1, a->countKw);
    EXPECT_EQ(Day(2024, 2, 1), a->odDnia);
    EXPECT_EQ(Day(2024, 2, 15), a->doDnia);
    EXPECT_EQ(4, a->kasa);
    EXPECT_EQ(QStringLiteral("04/2024"), a->numerR);
    EXPECT_EQ(Zl("380.00"), b->opening);
    EXPECT_EQ(Zl("400.00"), b->closing);
    EXPECT_EQ(2, b->numer);
    // The register's counter and balance are not the report's to move.
    EXPECT_EQ(1, count(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = 4")));
    EXPECT_EQ(0, count(QStringLiteral("SELECT STAN FROM kasy WHERE ID = 4")));
}

TEST_F(CashSave, APeriodThatDoesNotFollowThePreviousReportIsRefusedNamingIt)
{
    seedMonth();
    save(1, Day(2024, 2, 1), Day(2024, 2, 15));
    const QString before = dump();
    struct Case {
        const char *name;
        vb::Date od, to;
        const char *message;
    };
    const Case cases[] = {
        {"gap", Day(2024, 2, 17), Day(2024, 2, 29),
         "Raport kasowy musi zaczynać się dnia 16-02-2024, po poprzednim raporcie nr 1 za okres od 01-02-2024 do "
         "15-02-2024."},
        {"overlap", Day(2024, 2, 15), Day(2024, 2, 29),
         "Raport kasowy musi zaczynać się dnia 16-02-2024, po poprzednim raporcie nr 1 za okres od 01-02-2024 do "
         "15-02-2024."},
        {"end before start", Day(2024, 2, 16), Day(2024, 2, 14), CashReportEndBeforeStart},
        {"nothing in the period", Day(2024, 2, 16), Day(2024, 2, 16), CashReportNothingToSave},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QString::fromUtf8(c.message), refusal(2, c.od, c.to));
    }
    EXPECT_EQ(before, dump()) << "a refused report stores nothing";

    // A change may not move its start off the previous report's end either.
    const std::int32_t second = save(2, Day(2024, 2, 16), Day(2024, 2, 29));
    EXPECT_TRUE(refusal(2, Day(2024, 2, 17), Day(2024, 2, 29), second).startsWith(QStringLiteral("Raport kasowy musi")));
    EXPECT_EQ(Day(2024, 2, 16), ReadCashReport(db(), second)->odDnia);
    // A report stored with a gap before the check existed is corrected as it stands.
    const std::int32_t legacy = report(4, 3, Day(2024, 3, 5), Day(2024, 3, 31), "0", "0");
    doc("KP", 4, Day(2024, 3, 6), "1.00");
    EXPECT_EQ(QString(), refusal(3, Day(2024, 3, 5), Day(2024, 3, 31), legacy));
}

TEST_F(CashSave, AChangeCarriesTheClosingBalanceThroughTheLaterReports)
{
    seedMonth();
    doc("KP", 4, Day(2024, 3, 5), "10.00");
    doc("KP", 4, Day(2024, 4, 5), "1.00");
    const std::int32_t first = save(1, Day(2024, 2, 1), Day(2024, 2, 15));
    const std::int32_t second = save(2, Day(2024, 2, 16), Day(2024, 2, 29));
    const std::int32_t third = save(3, Day(2024, 3, 1), Day(2024, 3, 31));
    const std::int32_t fourth = save(4, Day(2024, 4, 1), Day(2024, 4, 30));
    // A receipt entered afterwards inside the second report's period, then the second changed.
    doc("KP", 4, Day(2024, 2, 20), "1000.00");
    EXPECT_EQ(second, save(2, Day(2024, 2, 16), Day(2024, 2, 29), second));

    struct Expect {
        std::int32_t id;
        const char *opening, *closing, *receipts;
    };
    const Expect expected[] = {
        {first, "0", "380.00", "500.00"},
        {second, "380.00", "1400.00", "1080.00"},
        {third, "1400.00", "1410.00", "10.00"},
        {fourth, "1410.00", "1411.00", "1.00"},
    };
    for (const Expect &e : expected) {
        const auto r = ReadCashReport(db(), e.id);
        ASSERT_TRUE(r);
        EXPECT_EQ(Zl(e.opening), r->opening) << r->numer;
        EXPECT_EQ(Zl(e.closing), r->closing) << r->numer;
        EXPECT_EQ(Zl(e.receipts), r->receipts) << r->numer << ": later reports keep their stored totals";
    }
    // Changing a report that is gone writes into no other report.
    db().Execute(QStringLiteral("DELETE FROM rk WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(third)});
    const QString before = dump();
    EXPECT_FALSE(refusal(3, Day(2024, 3, 1), Day(2024, 3, 31), third).isEmpty());
    EXPECT_EQ(before, dump());
}

TEST_F(CashSave, AChangeThatFailsPartWayStoresNothing)
{
    seedMonth();
    const std::int32_t first = save(1, Day(2024, 2, 1), Day(2024, 2, 15));
    const std::int32_t second = save(2, Day(2024, 2, 16), Day(2024, 2, 29));
    doc("KP", 4, Day(2024, 2, 5), "1000.00");
    plantFailure(qPrintable(QStringLiteral("CREATE TRIGGER rk_refused BEFORE UPDATE ON RK WHEN NEW.ID = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                .arg(second)));
    const QString before = dump();
    EXPECT_THROW(save(1, Day(2024, 2, 1), Day(2024, 2, 15), first), vb::VbError);
    EXPECT_EQ(before, dump()) << "the changed report rolled back with the carrying forward";
    EXPECT_EQ(Zl("380.00"), ReadCashReport(db(), first)->closing);
}

TEST_F(CashSave, DeletingTheLastReportStepsTheCounterBack)
{
    seedMonth();
    db().Execute(QStringLiteral("UPDATE kasy SET NR_RK = 6 WHERE ID = 4"), dao::dbFailOnError);
    const std::int32_t older = report(4, 3, Day(2024, 1, 1), Day(2024, 1, 31), "0", "0");
    const std::int32_t last = report(4, 5, Day(2024, 2, 1), Day(2024, 2, 29), "0", "0");
    DeleteRk(db(), older);
    EXPECT_EQ(6, count(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = 4"))) << "an older number stays a gap";
    DeleteRk(db(), last);
    EXPECT_EQ(5, count(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = 4")));
    EXPECT_EQ(5, domelta::State().CashRegisters[4].nrRk);
    EXPECT_EQ(0, count(QStringLiteral("SELECT COUNT(*) FROM rk")));
    EXPECT_EQ(4, count(QStringLiteral("SELECT COUNT(*) FROM kpkw WHERE NR_KASY = 4"))) << "documents stay";
}

}

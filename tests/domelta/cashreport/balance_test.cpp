// The cash balance over values: the documents and reports it replaces, the opening document it
// writes, the numbering restarted only when asked, and a run that fails part-way changing
// nothing.
#include "cash_support.h"
#include "domelta/cashreport/balance.h"
#include "domelta/cashreport/report.h"
#include "domelta/cash/kasa.h"
#include "domelta/cash/kpkw.h"
#include "platform/vb/error.h"

namespace {

using cashtest::Cash;
using cashtest::Day;
using cashtest::Zl;
using namespace domelta;

class CashBalance : public Cash {
public:
    void SetUp() override
    {
        Cash::SetUp();
        db().Execute(QStringLiteral("UPDATE kasy SET NR_KP = 8, NR_KW = 5, NR_RK = 3, STAN = 77 WHERE ID = 6"),
                     dao::dbFailOnError);
        domelta::LoadKasy(db());
    }
};

TEST_F(CashBalance, ReplacesTheDocumentsUpToTheDateByTheirNetAmount)
{
    struct Doc {
        const char *kind;
        vb::Date date;
        const char *amount;
    };
    struct Case {
        const char *name;
        std::vector<Doc> docs;
        vb::Date date;
        const char *kind, *amount;
        int remaining;   // documents of the register after the run, the opening one included
        long numer;      // of the opening document
    };
    const Case cases[] = {
        {"receipts exceed payments",
         {{"KP", Day(2024, 1, 5), "300.00"}, {"KW", Day(2024, 1, 20), "120.50"}, {"KP", Day(2024, 2, 1), "9.00"}},
         Day(2024, 1, 31), "KP", "179.50", 2, 8},   // KP 1 of 2024 stays: the register's next KP number, 8
        {"payments exceed receipts",
         {{"KP", Day(2024, 1, 5), "100.00"}, {"KW", Day(2024, 1, 6), "250.00"}}, Day(2024, 1, 6), "KW", "150.00", 1, 1},
        {"before every document", {{"KP", Day(2024, 1, 5), "100.00"}}, Day(2023, 12, 31), "KP", "0", 2, 1},
        {"equal sides", {{"KP", Day(2024, 1, 5), "40.00"}, {"KW", Day(2024, 1, 5), "40.00"}}, Day(2024, 1, 5), "KP", "0", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM kpkw"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM kpkw_lista"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE kasy SET NR_KP = 8, NR_KW = 5 WHERE ID = 6"), dao::dbFailOnError);
        for (const Doc &d : c.docs)
            doc(d.kind, 6, d.date, d.amount);
        const std::int32_t other = doc("KW", 7, Day(2024, 1, 1), "5.00");
        const CashBalanceResult r = RunCashBalance(db(), 6, c.date, false);
        EXPECT_EQ(QString::fromLatin1(c.kind), r.rodzaj);
        EXPECT_EQ(Zl(c.amount), r.wartosc);
        EXPECT_EQ(c.remaining, count(QStringLiteral("SELECT COUNT(*) FROM kpkw WHERE NR_KASY = 6")));
        EXPECT_EQ(0, count(QStringLiteral("SELECT COUNT(*) FROM kpkw_lista WHERE KPKW_ID NOT IN (SELECT ID FROM kpkw)")))
            << "no line outlives its document";
        dao::Recordset o = db().OpenRecordset(QStringLiteral("SELECT * FROM kpkw WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                              {vb::Variant(r.documentId)});
        ASSERT_FALSE(o.EOF());
        EXPECT_EQ(c.date, o["DATA_DOKUMENTU"].Value().toDate());
        EXPECT_EQ(QStringLiteral("06/%1").arg(c.date.year()), o["NUMER_R"].Value().toString());
        EXPECT_EQ(c.numer, o["NUMER"].Value().toLong());
        EXPECT_EQ(c.numer, r.numer);
        EXPECT_EQ(QStringLiteral("Bilans kasy"), o["KLIENT_NAZWA"].Value().toString());
        EXPECT_EQ(QStringLiteral("bilans kasy"), o["OPERACJA"].Value().toString());
        EXPECT_EQ(Zl(c.amount), value(QStringLiteral("SELECT WARTOSC FROM kpkw_lista WHERE KPKW_ID = %1").arg(r.documentId))
                                    .toCurrency());
        EXPECT_EQ(1, count(QStringLiteral("SELECT COUNT(*) FROM kpkw WHERE ID = %1").arg(other))) << "register 7 untouched";
    }
    EXPECT_EQ(1, count(QStringLiteral("SELECT COUNT(*) FROM kontrahenci WHERE NAZWA = 'Bilans kasy'")))
        << "the contractor is reused";
    EXPECT_EQ(77, count(QStringLiteral("SELECT STAN FROM kasy WHERE ID = 6")));
}

TEST_F(CashBalance, ReportsBeginningByTheDateGoAndTheLaterOnesStay)
{
    doc("KP", 6, Day(2024, 1, 10), "10.00");
    const std::int32_t january = report(6, 1, Day(2024, 1, 1), Day(2024, 1, 31), "0", "10.00");
    const std::int32_t february = report(6, 2, Day(2024, 2, 1), Day(2024, 2, 29), "10.00", "10.00");
    const std::int32_t elsewhere = report(7, 1, Day(2024, 1, 1), Day(2024, 1, 31), "0", "0");
    RunCashBalance(db(), 6, Day(2024, 1, 15), false);
    EXPECT_FALSE(ReadCashReport(db(), january)) << "a report spanning the date goes";
    EXPECT_TRUE(ReadCashReport(db(), february));
    EXPECT_TRUE(ReadCashReport(db(), elsewhere));
    EXPECT_EQ(Day(2024, 1, 15), value(QStringLiteral("SELECT DATA_BILANSU FROM kasy WHERE ID = 6")).toDate());
}

TEST_F(CashBalance, NumberingStartsAgainOnlyWhenAsked)
{
    struct Case {
        bool reset;
        long kp, kw, rk;
    };
    // The opening document is a KP (no documents): KP 1, so a restarted KP counter stands at 2.
    for (const Case c : {Case{false, 8, 5, 3}, Case{true, 2, 1, 1}}) {
        SCOPED_TRACE(c.reset);
        db().Execute(QStringLiteral("UPDATE kasy SET NR_KP = 8, NR_KW = 5, NR_RK = 3 WHERE ID = 6"), dao::dbFailOnError);
        domelta::LoadKasy(db());
        RunCashBalance(db(), 6, Day(2024, 1, 15), c.reset);
        EXPECT_EQ(c.kp, count(QStringLiteral("SELECT NR_KP FROM kasy WHERE ID = 6")));
        EXPECT_EQ(c.kw, count(QStringLiteral("SELECT NR_KW FROM kasy WHERE ID = 6")));
        EXPECT_EQ(c.rk, count(QStringLiteral("SELECT NR_RK FROM kasy WHERE ID = 6")));
        const CashRegister &m = domelta::State().CashRegisters[6];
        EXPECT_EQ(c.kp, m.nrKp);
        EXPECT_EQ(c.kw, m.nrKw);
        EXPECT_EQ(c.rk, m.nrRk);
    }
}

// The opening document is numbered as a document of its kind: the next document of that kind
// in the register, proposed and stored as the document window does it, never gets its number.
TEST_F(CashBalance, OpeningDocumentAndTheNextOfItsKindNeverShareANumber)
{
    struct Doc {
        const char *kind;
        vb::Date date;
        const char *amount;
        int numer;
    };
    struct Case {
        const char *name;
        std::vector<Doc> docs;
        bool reset;
        const char *kind;       // of the opening document
        long opening, next;     // the numbers of the opening document and of the next one of its kind
    };
    const Case cases[] = {
        {"a restart where payments exceed receipts",
         {{"KP", Day(2024, 1, 5), "100.00", 1}, {"KW", Day(2024, 1, 6), "250.00", 1}}, true, "KW", 1, 2},
        {"a restart while later documents of the year keep numbers 1 to 3",
         {{"KP", Day(2024, 1, 10), "10.00", 4}, {"KP", Day(2024, 2, 1), "1.00", 1}, {"KP", Day(2024, 2, 2), "1.00", 2},
          {"KP", Day(2024, 2, 3), "1.00", 3}},
         true, "KP", 4, 5},
        {"no restart", {{"KP", Day(2024, 1, 10), "10.00", 7}}, false, "KP", 1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM kpkw"), dao::dbFailOnError);
        db().Execute(QStringLiteral("DELETE FROM kpkw_lista"), dao::dbFailOnError);
        db().Execute(QStringLiteral("UPDATE kasy SET NR_KP = 8, NR_KW = 5 WHERE ID = 6"), dao::dbFailOnError);
        domelta::LoadKasy(db());
        for (const Doc &d : c.docs)
            doc(d.kind, 6, d.date, d.amount, d.numer);
        const CashBalanceResult r = RunCashBalance(db(), 6, Day(2024, 1, 31), c.reset);
        EXPECT_EQ(QString::fromLatin1(c.kind), r.rodzaj);
        EXPECT_EQ(c.opening, r.numer);

        const QString kind = QString::fromLatin1(c.kind);
        const ProposedNumber p = FillDocumentNumber(db(), 6, kind, Day(2024, 2, 10), Day(2024, 2, 10));
        KpKwDocument next;
        next.rodzaj = kind;
        next.nrKasy = 6;
        next.numer = *p.numer;
        next.numerR = p.numerR;
        next.klientNazwa = QStringLiteral("Jan Kowalski");
        next.data = Day(2024, 2, 10);
        next.lines = {{QStringLiteral("wpłata"), Zl("1.00"), QString()}};
        EXPECT_EQ(c.next, SaveKpKw(db(), next).numer);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kpkw WHERE NR_KASY = 6 AND RODZAJ = '%1'").arg(kind)),
                  count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT NUMER FROM kpkw WHERE NR_KASY = 6 AND "
                                       "RODZAJ = '%1')")
                            .arg(kind)))
            << "no two documents of the kind share a number";
    }
}

TEST_F(CashBalance, ARunThatFailsPartWayChangesNothing)
{
    doc("KP", 6, Day(2024, 1, 10), "10.00");
    report(6, 1, Day(2024, 1, 1), Day(2024, 1, 31), "0", "10.00");
    plantFailure("CREATE TRIGGER lista_refused BEFORE INSERT ON KPKW_LISTA BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QString before = dump();
    EXPECT_THROW(RunCashBalance(db(), 6, Day(2024, 1, 31), true), vb::VbError);
    EXPECT_EQ(before, dump());
    EXPECT_EQ(8, domelta::State().CashRegisters[6].nrKp);
    // A register the file lacks changes nothing either.
    EXPECT_THROW(RunCashBalance(db(), 450, Day(2024, 1, 31), true), vb::VbError);
    EXPECT_EQ(before, dump());
}

}

// The kinds' names and print-outs, the due test of the scheduled payments and the amounts of a
// day's transfers for the collective statement.
#include "transfers_support.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/zaplaty.h"

namespace {

using vostiratest::Transfers;

TEST(Kinds, NamesAndPrintOuts)
{
    struct Case {
        int kind;
        const char *name;
        const char *key;
        int orientation;
        int groupOrientation;
    };
    const Case cases[] = {
        {0, "", "dprzelew", 1, 1},
        {1, "Przelew bankowy", "dprzelew", 2, 2},
        {2, "Bankowy dowod wpłaty", "dprzelew", 1, 1},
        {3, "Przekaz pocztowy na konto", "dprzelew", 2, 2},
        {4, "Przekaz imienny", "dprzelew", 1, 1},
        {5, "Przelew na konto ZUS", "dprzelewZus", 1, 1},
        {6, "Przelew na podatki", "dprzelew", 2, 1},
        {7, "", "dprzelew", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(QString::fromUtf8(c.name), vostira::TransferKindName(c.kind));
        EXPECT_EQ(QString::fromLatin1(c.key), vostira::TransferPrintChoice(c.kind).key);
        EXPECT_EQ(c.orientation, vostira::TransferPrintChoice(c.kind).orientation);
        EXPECT_EQ(QString::fromLatin1(c.key), vostira::GroupPrintChoice(c.kind).key);
        EXPECT_EQ(c.groupOrientation, vostira::GroupPrintChoice(c.kind).orientation);
    }
}

class DuePayments : public Transfers {
protected:
    void add(const char *name, int month, int payDay, int alarmDay, int lastIssued)
    {
        db().Execute(QStringLiteral("INSERT INTO cykliczne (NAZWA, RODZAJ, M%1, DZIEN_PLATNOSCI, DZIEN_ALARMU, "
                                    "LASTWYSTAWM) VALUES (?, 1, True, ?, ?, ?)")
                         .arg(month),
                     dao::dbFailOnError,
                     {vb::Variant(QString::fromUtf8(name)), vb::Variant(std::int16_t(payDay)),
                      vb::Variant(std::int16_t(alarmDay)), vb::Variant(std::int16_t(lastIssued))});
    }
    QStringList due(vb::Date day)
    {
        QStringList out;
        for (const vostira::DuePayment &p : vostira::FindDuePayments(db(), day))
            out << vostira::DueLine(p);
        return out;
    }
};

TEST_F(DuePayments, OfferedFromTheAlarmDayUntilIssuedInThatMonthOfThatYear)
{
    const vb::Date march15 = vb::Date::fromYMD(2024, 3, 15);
    const std::int16_t feb2024 = vostira::IssuedMonthKey(vb::Date::fromYMD(2024, 2, 1));
    const std::int16_t mar2024 = vostira::IssuedMonthKey(vb::Date::fromYMD(2024, 3, 31));
    const std::int16_t mar2023 = vostira::IssuedMonthKey(vb::Date::fromYMD(2023, 3, 1));
    struct Case {
        const char *name;
        int month, alarm, last;
        vb::Date day;
        bool due;
    };
    const Case cases[] = {
        {"alarm 10, issued in February", 3, 10, feb2024, march15, true},
        {"alarm 20 not reached", 3, 20, feb2024, march15, false},
        {"issued this March", 3, 10, mar2024, march15, false},
        {"issued last March: due again", 3, 10, mar2023, march15, true},
        {"never issued", 3, 10, 0, march15, true},
        // Files of the earlier layout hold the month alone.
        {"a month number alone: issued this month", 3, 10, 3, march15, false},
        {"a month number alone: issued last month", 3, 10, 2, march15, true},
        {"a month number alone: issued in December", 3, 10, 12, march15, true},
        {"another month's payment", 4, 1, 0, march15, false},
        {"alarm 0 from the first day", 3, 0, 0, vb::Date::fromYMD(2024, 3, 1), true},
        {"alarm 31 in April never", 4, 31, 0, vb::Date::fromYMD(2024, 4, 30), false},
        {"alarm 31 on the 31st", 3, 31, 0, vb::Date::fromYMD(2024, 3, 31), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("DELETE FROM cykliczne"), dao::dbFailOnError);
        add("Czynsz", c.month, 10, c.alarm, c.last);
        EXPECT_EQ(c.due ? QStringList{QStringLiteral("10 - Czynsz")} : QStringList{}, due(c.day));
    }
}

// A month number alone (a file of the earlier layout) is given the year it must have had as
// soon as the due test runs in another month: a payment due only in March and issued in March
// is offered again the next March, and never twice in one March.
TEST_F(DuePayments, MonthNumbersAloneAreDatedInAnotherMonth)
{
    add("Podatek", 3, 20, 10, 3);   // issued in March, year not recorded
    add("Woda", 3, 20, 10, 5);      // issued in May, year not recorded
    auto stored = [this](const char *name) {
        return value(QStringLiteral("SELECT LASTWYSTAWM FROM cykliczne WHERE NAZWA = '%1'").arg(QString::fromLatin1(name)))
            .toLong();
    };
    EXPECT_EQ(QStringList{QStringLiteral("20 - Woda")}, due(vb::Date::fromYMD(2024, 3, 15)));
    EXPECT_EQ(3, stored("Podatek")) << "this month's number may be this month's: it stays";
    EXPECT_EQ(vostira::IssuedMonthKey(vb::Date::fromYMD(2023, 5, 1)), stored("Woda")) << "May before March 2024";
    EXPECT_TRUE(due(vb::Date::fromYMD(2024, 3, 31)).contains(QStringLiteral("20 - Woda")));
    EXPECT_FALSE(due(vb::Date::fromYMD(2024, 3, 31)).contains(QStringLiteral("20 - Podatek")));

    EXPECT_TRUE(due(vb::Date::fromYMD(2024, 4, 2)).isEmpty());
    EXPECT_EQ(vostira::IssuedMonthKey(vb::Date::fromYMD(2024, 3, 1)), stored("Podatek"));
    EXPECT_EQ(QStringList({QStringLiteral("20 - Podatek"), QStringLiteral("20 - Woda")}), due(vb::Date::fromYMD(2025, 3, 15)))
        << "the next March";
}

TEST_F(DuePayments, ListedByPaymentDayAndFoundByTheirWholeName)
{
    add("Alfa", 3, 25, 1, 0);
    add("Opłata - czynsz", 3, 5, 1, 0);
    const QStringList lines = due(today());
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ(QStringLiteral("5 - Opłata - czynsz"), lines[0]);
    EXPECT_EQ(QStringLiteral("Opłata - czynsz"), vostira::NameFromDueLine(lines[0]));
    EXPECT_EQ(QStringLiteral("Alfa"), vostira::NameFromDueLine(lines[1]));
}

TEST_F(DuePayments, MarkedIssuedOnlyWithTheStoredTransfer)
{
    add("Czynsz", 3, 10, 1, 0);
    // A refused transfer leaves the payment due.
    vostira::TransferValue bad = transfer(1, 100000);
    bad.dataDokumentu.reset();
    EXPECT_THROW(vostira::IssueTransfer(db(), bad, today(), QStringLiteral("Czynsz")), vostira::TransferRefused);
    EXPECT_EQ(1, due(today()).size());

    vostira::IssueTransfer(db(), transfer(1, 100000), today(), QStringLiteral("Czynsz"));
    EXPECT_TRUE(due(today()).isEmpty());
    EXPECT_TRUE(due(vb::Date::fromYMD(2024, 3, 31)).isEmpty()) << "not again this month";
    add("Woda", 4, 10, 1, 0);
    db().Execute(QStringLiteral("UPDATE cykliczne SET M4 = True"), dao::dbFailOnError);
    EXPECT_EQ(QStringList({QStringLiteral("10 - Czynsz"), QStringLiteral("10 - Woda")}),
              due(vb::Date::fromYMD(2024, 4, 2)))
        << "next month";
    EXPECT_EQ(1, due(vb::Date::fromYMD(2025, 3, 15)).size()) << "the next March";
}

TEST_F(Transfers, DayAmountsAreTheBankTransfersOfThatDayAndAccount)
{
    auto issue = [this](int kind, int slot, std::int64_t raw, vb::Date day) {
        vostira::TransferValue t = transfer(slot, raw);
        t.rodzaj = std::int16_t(kind);
        t.dataDokumentu = day;
        vostira::IssueTransfer(db(), t, today());
    };
    const vb::Date march5 = vb::Date::fromYMD(2024, 3, 5);
    issue(1, 1, 1000000, march5);
    issue(1, 1, 505000, march5);
    issue(1, 2, 70000, march5);                          // another account
    issue(2, 1, 80000, march5);                          // a bank deposit
    issue(6, 1, 90000, march5);                          // a tax transfer
    issue(1, 1, 30000, vb::Date::fromYMD(2024, 5, 3));   // 3 May, not 5 March
    issue(1, 1, 40000, vb::Date::fromYMD(2024, 3, 4));
    const std::vector<vb::Currency> amounts = vostira::DayTransferAmounts(db(), 1, march5);
    ASSERT_EQ(2u, amounts.size());
    EXPECT_EQ(1000000, amounts[0].raw());
    EXPECT_EQ(505000, amounts[1].raw());
    EXPECT_EQ(1505000, vostira::Total(amounts).raw());
    EXPECT_TRUE(vostira::DayTransferAmounts(db(), 3, march5).empty());
    EXPECT_EQ(0, vostira::Total({}).raw());
}

} // namespace

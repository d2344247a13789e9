// The documents the browse criteria select.
#include "transfers_support.h"
#include "vostira/transfers/przegladanie.h"

namespace {

using vostiratest::Transfers;

TEST_F(Transfers, BrowseCriteriaSelectTheDocuments)
{
    struct Doc {
        int kind, slot, y, m, d;
        const char *name;
    };
    const Doc docs[] = {
        {1, 1, 2023, 3, 1, "A"},  {1, 2, 2023, 3, 31, "B"}, {5, 1, 2024, 3, 15, "A"},
        {6, 3, 2023, 4, 1, "C"},  {1, 1, 2023, 2, 28, "A"},
    };
    std::vector<std::int32_t> ids;
    for (const Doc &d : docs) {
        vostira::TransferValue t = transfer(d.slot, 10000 * (std::int64_t(ids.size()) + 1), d.name);
        t.rodzaj = std::int16_t(d.kind);
        t.dataDokumentu = vb::Date::fromYMD(d.y, d.m, d.d);
        ids.push_back(vostira::IssueTransfer(db(), t, today()).id);
    }
    // Two slots with the same bank name.
    db().Execute(QStringLiteral("UPDATE przelewy SET BANK_FIRMY = 'PKO' WHERE BANKNR = 2"), dao::dbFailOnError);
    const std::int32_t klientA = std::int32_t(value(QStringLiteral("SELECT ID FROM kontrahenci WHERE NAZWA = 'A'")).toLong());
    using C = vostira::BrowseCriteria;
    struct Case {
        const char *name;
        C c;
        std::vector<int> docs;   // indexes into docs
    };
    auto days = [](int y1, int m1, int d1, int y2, int m2, int d2) {
        C c;
        c.period = C::ByDays;
        c.from = vb::Date::fromYMD(y1, m1, d1);
        c.to = vb::Date::fromYMD(y2, m2, d2);
        return c;
    };
    auto byYear = [](int y) { C c; c.year = y; return c; };
    auto byMonth = [](int m) { C c; c.period = C::ByMonth; c.month = m; return c; };
    C kind1 = byYear(2023);
    kind1.kind = 1;
    C ofA = byYear(2023);
    ofA.klientId = klientA;
    C pko = byYear(2023);
    pko.bankName = QStringLiteral("PKO");
    const Case cases[] = {
        {"the year 2023", byYear(2023), {0, 1, 3, 4}},
        {"March of every year", byMonth(3), {0, 1, 2}},
        {"1 to 31 March 2023, both days included", days(2023, 3, 1, 2023, 3, 31), {0, 1}},
        {"one day", days(2023, 3, 31, 2023, 3, 31), {1}},
        {"bank transfers only", kind1, {0, 1, 4}},
        {"one contractor", ofA, {0, 4}},
        {"one bank name, on two slots", pko, {0, 1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int32_t> expected;
        for (int i : c.docs)
            expected.push_back(ids[std::size_t(i)]);
        std::vector<std::int32_t> got;
        for (const vostira::BrowseLine &l : vostira::FindTransfers(db(), c.c))
            got.push_back(l.id);
        EXPECT_EQ(expected, got);
    }
    vostira::BrowseLine l;
    l.rodzaj = 6;
    l.data = vb::Date::fromYMD(2023, 1, 15);
    EXPECT_EQ(QStringLiteral("15-01-2023 Przelew na podatki - 12"), vostira::BrowseLineText(l, true, QStringLiteral("12")));
    EXPECT_EQ(QStringLiteral("15-01-2023 - 12"), vostira::BrowseLineText(l, false, QStringLiteral("12")));
}

} // namespace

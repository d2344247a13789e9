// The settlement of non-invoice sales over the VAT rates: the lines add up to the amount settled
// to the grosz, a fourth-rate purchase keeps its own line, export leaves the amount once, every
// registered rate is taken off with all sales (the fourth ones each at its own rate); the
// sums read from the tables, and a query that fails stops the settlement.
#include "lidrano/registers/brsettlement.h"
#include "br_support.h"

namespace regtest {
namespace {

using lidrano::BrLine;
using lidrano::BrNote;
using lidrano::BrSettlementInput;

struct LineWant {
    const char *share, *net, *vat, *gross;
};

struct Case {
    const char *name;
    BrSettlementInput in;
    std::vector<std::pair<BrLine, LineWant>> lines;   // lines not named are 0
    LineWant total;
    BrNote note = BrNote::None;
    const char *rate4 = nullptr;   // the fourth-rate line's label, when checked
};

BrSettlementInput Input(const char *br, std::optional<const char *> total, std::array<const char *, 4> gross = {"0", "0", "0", "0"},
                        const char *net0 = "0", const char *zw = "0")
{
    BrSettlementInput in;
    in.brSum = Cur(br);
    if (total)
        in.purchases.total = Cur(*total);
    for (std::size_t k = 0; k < 4; ++k)
        in.purchases.gross[k] = Cur(gross[k]);
    in.purchases.net0 = Cur(net0);
    in.purchases.netZw = Cur(zw);
    return in;
}

std::vector<Case> Cases()
{
    std::vector<Case> c;
    c.push_back({"one rate", Input("1230", "2460", {"2460", "0", "0", "0"}), {{BrLine::R23, {"1", "1000", "230", "1230"}}},
                 {"1", "1000", "230", "1230"}});
    // Three equal thirds: the grosz and the hundredth of a per cent that rounding leaves go to
    // the first of the largest lines.
    c.push_back({"thirds", Input("100", "900", {"300", "300", "300", "0"}),
                 {{BrLine::R23, {"0.3334", "27.11", "6.23", "33.34"}},
                  {BrLine::R8, {"0.3333", "30.86", "2.47", "33.33"}},
                  {BrLine::R5, {"0.3333", "31.74", "1.59", "33.33"}}},
                 {"1", "89.71", "10.29", "100"}});
    // Sevenths at five lines: 14.28 + 28.57 + 14.28 + 14.28 + 28.57 = 99.98, one grosz to the 8 % line,
    // which also gives back the ten-thousandth the shares have too much (1.0001).
    c.push_back({"sevenths", Input("99.99", "700", {"100", "200", "100", "0"}, "100", "200"),
                 {{BrLine::R23, {"0.1429", "11.61", "2.67", "14.28"}},
                  {BrLine::R8, {"0.2856", "26.46", "2.12", "28.58"}},
                  {BrLine::R5, {"0.1429", "13.60", "0.68", "14.28"}},
                  {BrLine::R0, {"0.1429", "14.28", "0", "14.28"}},
                  {BrLine::Zw, {"0.2857", "28.57", "0", "28.57"}}},
                 {"1", "94.52", "5.47", "99.99"}});
    {
        // A purchase at the fourth rate counts at its rate and takes nothing from the others.
        Case k{"fourth rate", Input("100", "1000", {"600", "0", "0", "400"}),
               {{BrLine::R23, {"0.6", "48.78", "11.22", "60"}}, {BrLine::R4, {"0.4", "37.38", "2.62", "40"}}},
               {"1", "86.16", "13.84", "100"}};
        k.in.purchases.fourthRate = QStringLiteral("7");
        c.push_back(k);
    }
    {
        // All sales: 800 at 23 % and 200 of export registered; the export leaves the amount once,
        // so the lines still add up to the non-invoice sales.
        Case k{"export once", Input("100", "1000", {"1000", "0", "0", "0"}), {{BrLine::R23, {"1", "81.30", "18.70", "100"}}},
               {"1", "81.30", "18.70", "100"}};
        k.in.allSales = true;
        k.in.sales.total = Cur("1000");
        k.in.sales.gross[0] = Cur("800");
        k.in.sales.net0Export = Cur("200");
        c.push_back(k);
    }
    {
        // The gross-up: the VAT of the purchases without deduction enters both sides.
        Case k{"gross-up", Input("100", "900", {"800", "0", "0", "0"}, "0", "100"),
               {{BrLine::R23, {"0.8889", "72.27", "16.62", "88.89"}}, {BrLine::Zw, {"0.1111", "11.11", "0", "11.11"}}},
               {"1", "83.38", "16.62", "100"}};
        k.in.grossUp = true;
        k.in.purchases.total = Cur("877");   // 100 net at 23 % without deduction, stored without its VAT
        k.in.purchases.gross[0] = Cur("677");
        k.in.purchases.netNonDeductible[0] = Cur("100");
        k.in.purchases.vatNonDeductible[0] = Cur("23");
        c.push_back(k);
    }
    {
        // All sales: 107.00 registered at 7 % (100.00 net, 7.00 VAT), purchases only at 23 %.
        // Base 100 + 107 = 207, all of it at 23 % by the structure (VAT 207 x 23/123 = 38.71);
        // the fourth-rate line takes the 107.00 off again at 7 %, so 100.00 is settled, not 207.00.
        Case k{"all sales, a sale at the fourth rate", Input("100", "1000", {"1000", "0", "0", "0"}),
               {{BrLine::R23, {"1", "168.29", "38.71", "207"}}, {BrLine::R4, {"0", "-100", "-7", "-107"}}},
               {"1", "68.29", "31.71", "100"}, BrNote::None, "7"};
        k.in.allSales = true;
        k.in.sales.total = Cur("107");
        k.in.sales.fourth = {{QStringLiteral("7"), Cur("107"), Cur("7")}};
        c.push_back(k);
    }
    {
        // All sales at two fourth rates, one of them the purchases' (60 % at 23 %, 40 % at 7 %):
        // base 100 + 104 + 107 = 311; 23 %: 186.60 (VAT 34.89); the fourth-rate line: 124.40 at
        // 7 % less 107.00 = 17.40 (VAT 17.40 x 7/107 = 1.14) and -104.00 at 4 % (VAT -4.00):
        // -86.60, VAT -2.86. Settled: 100.00.
        Case k{"all sales at two fourth rates", Input("100", "1000", {"600", "0", "0", "400"}),
               {{BrLine::R23, {"0.6", "151.71", "34.89", "186.60"}}, {BrLine::R4, {"0.4", "-83.74", "-2.86", "-86.60"}}},
               {"1", "67.97", "32.03", "100"}, BrNote::None, "7"};
        k.in.allSales = true;
        k.in.purchases.fourthRate = QStringLiteral("7");
        k.in.sales.total = Cur("211");
        k.in.sales.fourth = {{QStringLiteral("4"), Cur("104"), Cur("4")}, {QStringLiteral("7"), Cur("107"), Cur("7")}};
        c.push_back(k);
    }
    {
        // A fourth-rate sale stored without its rate: taken off with the VAT stored with it.
        // Base 150 at 23 % (VAT 150 x 23/123 = 28.05); less 50.00 with its 5.00.
        Case k{"all sales, a fourth rate without a number", Input("100", "1000", {"1000", "0", "0", "0"}),
               {{BrLine::R23, {"1", "121.95", "28.05", "150"}}, {BrLine::R4, {"0", "-45", "-5", "-50"}}},
               {"1", "76.95", "23.05", "100"}, BrNote::None, ""};
        k.in.allSales = true;
        k.in.sales.total = Cur("50");
        k.in.sales.fourth = {{QString(), Cur("50"), Cur("5")}};
        c.push_back(k);
    }
    c.push_back({"no sales", Input("0", "900", {"900", "0", "0", "0"}), {}, {"0", "0", "0", "0"}, BrNote::NoSales});
    c.push_back({"no purchases", Input("100", std::nullopt), {}, {"0", "0", "0", "0"}, BrNote::NoPurchases});
    c.push_back({"purchases corrected to nothing", Input("100", "-50", {"-50", "0", "0", "0"}), {}, {"0", "0", "0", "0"}});
    c.push_back({"negative share", Input("100", "1000", {"-100", "1100", "0", "0"}),
                 {{BrLine::R23, {"-0.1", "-8.13", "-1.87", "-10"}}, {BrLine::R8, {"1.1", "101.85", "8.15", "110"}}},
                 {"1", "93.72", "6.28", "100"}, BrNote::Negative});
    return c;
}

void ExpectLine(const lidrano::BrRateLine &got, const LineWant &want, const std::string &what)
{
    EXPECT_EQ(Cur(want.share), got.share) << what << " share";
    EXPECT_EQ(Cur(want.net), got.net) << what << " net";
    EXPECT_EQ(Cur(want.vat), got.vat) << what << " vat";
    EXPECT_EQ(Cur(want.gross), got.gross) << what << " gross";
}

TEST(BrSettlementCompute, LinesOfEachCase)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        const lidrano::BrComputed out = lidrano::ComputeBrSettlement(c.in);
        EXPECT_EQ(c.note, out.note);
        for (int k = 0; k < lidrano::BrLineCount; ++k) {
            LineWant want{"0", "0", "0", "0"};
            for (const auto &[line, w] : c.lines)
                if (int(line) == k)
                    want = w;
            ExpectLine(out.settlement.lines[std::size_t(k)], want, "line " + std::to_string(k));
        }
        ExpectLine(out.settlement.total, c.total, "total");
        if (c.rate4) {
            EXPECT_EQ(QString::fromLatin1(c.rate4), out.settlement.rates[std::size_t(BrLine::R4)]);
        }
    }
}

// Whatever the structure, when every purchase is at a rate of a line the lines take the whole
// non-invoice amount, to the grosz, and the shares make 100 %.
TEST(BrSettlementCompute, LinesAddUpToTheAmountToTheGrosz)
{
    const char *amounts[] = {"0.01", "0.05", "1", "99.99", "100", "1234.57", "99999.99"};
    const std::array<std::array<const char *, 6>, 5> structures{{
        {"1", "1", "1", "0", "0", "0"},
        {"1", "1", "1", "1", "1", "1"},
        {"3", "7", "11", "13", "17", "19"},
        {"0.01", "0.01", "999.98", "0", "0", "0"},
        {"2", "0", "0", "0", "1", "0"},
    }};
    for (const char *amount : amounts)
        for (const auto &st : structures) {
            BrSettlementInput in = Input(amount, "0", {st[0], st[1], st[2], st[3]}, st[4], st[5]);
            in.purchases.fourthRate = QStringLiteral("7");
            vb::Currency total;
            for (const char *v : st)
                total += Cur(v);
            in.purchases.total = total;
            const lidrano::BrSettlement s = lidrano::ComputeBrSettlement(in).settlement;
            EXPECT_EQ(Cur(amount), s.total.gross) << amount << " " << st[0] << "/" << st[1] << "/" << st[2];
            EXPECT_EQ(Cur("1"), s.total.share) << amount << " " << st[0] << "/" << st[1] << "/" << st[2];
            EXPECT_EQ(s.total.gross, s.total.net + s.total.vat);
        }
}

TEST(BrSettlementCompute, CorrectionKeepsTheLineAndTheTotal)
{
    lidrano::BrSettlement s = lidrano::ComputeBrSettlement(Input("100", "900", {"300", "300", "300", "0"})).settlement;
    lidrano::CorrectBrLine(s, int(BrLine::R23), 1, Cur("30"));   // net
    EXPECT_EQ(Cur("36.23"), s[BrLine::R23].gross);
    EXPECT_EQ(Cur("102.89"), s.total.gross);
    lidrano::CorrectBrLine(s, int(BrLine::R8), 3, Cur("40"));    // gross
    EXPECT_EQ(Cur("37.53"), s[BrLine::R8].net);
    EXPECT_EQ(s[BrLine::R23].gross + s[BrLine::R8].gross + s[BrLine::R5].gross, s.total.gross);
    EXPECT_EQ(s.total.net + s.total.vat, s.total.gross);
}

// ---- The sums of the tables

class BrSettlementRead : public Registers {
protected:
    void Br(int month, int group, const char *amount)
    {
        Books().Add(testsupport::NonInvoiceSaleRow(1, D(2023, month, 10), QStringLiteral("P"), Cur(amount), group));
    }
    void Purchase(int month, int group, int kind, const char *b23, const char *b8, const char *b4 = "0", const char *rate4 = "0")
    {
        lidrano::ZakupRow r = testsupport::InMonth(testsupport::PurchaseRow(1, std::nullopt, QStringLiteral("Z")), 2023, month);
        r.grupa = std::int16_t(group);
        r.opisZakupu = std::int16_t(kind);
        r.brutto23 = Cur(b23);
        r.brutto8 = Cur(b8);
        r.brutto4 = Cur(b4);
        r.stawka4 = Cur(rate4);
        r.bruttoRazem = Cur(b23) + Cur(b8) + Cur(b4);
        Books().Add(r);
    }
    lidrano::BrSettlementInput Read(int month, int group, bool answer, int *asked = nullptr)
    {
        return lidrano::ReadBrSettlementInput(db, 2023, month, group, false, false, [&] {
            if (asked)
                ++*asked;
            return answer;
        });
    }
};

TEST_F(BrSettlementRead, SumsOfTheMonthAndGroup)
{
    Br(5, 0, "60");
    Br(5, 0, "40.004");
    Br(5, 1, "500");
    Br(6, 0, "700");
    Purchase(5, 0, 0, "300", "100", "100", "7");
    Purchase(5, 0, 1, "999", "0");   // not goods: left out while there are goods
    Purchase(5, 1, 0, "50", "0");
    int asked = 0;
    const lidrano::BrSettlementInput in = Read(5, 0, true, &asked);
    EXPECT_EQ(0, asked);
    EXPECT_EQ(Cur("100.004"), in.brSum);
    ASSERT_TRUE(in.purchases.total);
    EXPECT_EQ(Cur("500"), *in.purchases.total);
    EXPECT_EQ(Cur("300"), in.purchases.gross[0]);
    EXPECT_EQ(Cur("100"), in.purchases.gross[1]);
    EXPECT_EQ(Cur("100"), in.purchases.gross[3]);
    EXPECT_EQ(QStringLiteral("7"), in.purchases.fourthRate);
    const lidrano::BrSettlement s = lidrano::ComputeBrSettlement(in).settlement;
    EXPECT_EQ(Cur("100"), s.brAmount);
    EXPECT_EQ(Cur("100"), s.total.gross);
}

TEST_F(BrSettlementRead, OtherPurchasesOnlyWhenTheUserTakesThem)
{
    Br(5, 0, "100");
    Purchase(5, 0, 1, "200", "0");
    for (bool answer : {true, false}) {
        int asked = 0;
        const lidrano::BrSettlementInput in = Read(5, 0, answer, &asked);
        EXPECT_EQ(1, asked);
        EXPECT_EQ(answer, in.purchases.total.has_value());
        EXPECT_EQ(answer ? BrNote::None : BrNote::NoPurchases, lidrano::ComputeBrSettlement(in).note);
    }
}

// All sales: the register's own sales count, the rows of an earlier settlement of the month do
// not, so that settling and posting the month again gives the same lines.
TEST_F(BrSettlementRead, AllSalesLeaveEarlierSettlementsOut)
{
    Br(5, 0, "100");
    Purchase(5, 0, 0, "500", "500");
    lidrano::SprzedazRow sale = testsupport::InMonth(testsupport::SaleRow(1, std::nullopt, QStringLiteral("FV")), 2023, 5);
    sale.brutto23 = sale.bruttoRazem = Cur("200");
    Books().Add(sale);
    auto settle = [&] {
        return lidrano::ComputeBrSettlement(lidrano::ReadBrSettlementInput(db, 2023, 5, 0, false, true, {})).settlement;
    };
    const lidrano::BrSettlement first = settle();
    EXPECT_EQ(Cur("-50"), first[lidrano::BrLine::R23].gross);
    EXPECT_EQ(Cur("150"), first[lidrano::BrLine::R8].gross);
    lidrano::BrPostingEntry e;
    e.data = QStringLiteral("31-05-2023");
    e.nrDowodu = QStringLiteral("ROZL.5/2023");
    e.opis = QStringLiteral("Rozliczenie BR-5");
    e.month = 5;
    e.group = 0;
    ScriptedPostingDialog posting;
    ASSERT_TRUE(lidrano::PostBrSettlement(first, e, ctx, *ledger, posting).saved());
    EXPECT_EQ(first, settle());
}

// All sales: a sale registered at the fourth rate (107.00 at 7 %: 100.00 net, 7.00 VAT) is taken
// off, not settled again: with purchases only at 23 % the lines settle the 100.00 of the
// non-invoice sales, not 207.00.
TEST_F(BrSettlementRead, AllSalesTakeTheFourthRateOff)
{
    Br(5, 0, "100");
    Purchase(5, 0, 0, "1000", "0");
    lidrano::SprzedazRow sale = testsupport::InMonth(testsupport::SaleRow(1, std::nullopt, QStringLiteral("FV")), 2023, 5);
    sale.netto4 = Cur("100");
    sale.vat4 = Cur("7");
    sale.brutto4 = sale.bruttoRazem = Cur("107");
    sale.stawka4 = QStringLiteral("7");
    Books().Add(sale);
    const lidrano::BrSettlementInput in = lidrano::ReadBrSettlementInput(db, 2023, 5, 0, false, true, {});
    EXPECT_EQ((std::vector<lidrano::BrFourthRateSales>{{QStringLiteral("7"), Cur("107"), Cur("7")}}), in.sales.fourth);
    const lidrano::BrSettlement s = lidrano::ComputeBrSettlement(in).settlement;
    EXPECT_EQ(Cur("207"), s[BrLine::R23].gross);
    EXPECT_EQ(Cur("-107"), s[BrLine::R4].gross);
    EXPECT_EQ(Cur("-7"), s[BrLine::R4].vat);
    EXPECT_EQ(Cur("100"), s.total.gross);
    EXPECT_EQ(Cur("31.71"), s.total.vat);
}

TEST_F(BrSettlementRead, AQueryThatFailsStopsTheSettlement)
{
    Br(5, 0, "100");
    Exec(QStringLiteral("DROP TABLE ewidzak_vat23"));
    EXPECT_THROW(Read(5, 0, true), vb::VbError);
}

} // namespace
} // namespace regtest

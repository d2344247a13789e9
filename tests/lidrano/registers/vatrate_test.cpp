#include "lidrano/registers/vatgrid.h"
#include "lidrano/registers/vatrate.h"
#include "registers_support.h"

namespace {

using regtest::Cur;

// The grid takes a rate that is no number as 0; the VAT itself is common::ObliczVat's.
TEST(VatOfRow, RatesTheGridCannotReadGiveNoVat)
{
    const struct {
        const char *rate, *amount;
        bool odBrutto;
        const char *vat;
    } cases[] = {
        {"23", "100", false, "23"}, {"23", "123", true, "23"}, {" 8 ", "100", false, "8"}, {" zw ", "100", true, "0"},
        {"", "100", false, "0"},    {"abc", "100", false, "0"}, {"ZW", "100", false, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lidrano::VatOfRow(QString::fromUtf8(c.rate), Cur(c.amount), c.odBrutto), Cur(c.vat)) << c.rate;
}

TEST(PercentOf, RoundsToTheGroszHalvesAwayFromZero)
{
    const struct {
        const char *amount, *rate, *result;
    } cases[] = {
        {"1000", "3.1", "31"},        // excise
        {"200", "1.5", "3"},
        {"1234.57", "5", "61.73"},    // 61.7285
        {"12345.67", "2", "246.91"},  // civil-law tax
        {"1234.56", "2", "24.69"},
        {"1000", "23", "230"},        // reverse charge
        {"0.1", "5", "0.01"},         // 0.005
        {"-0.1", "5", "-0.01"},       // -0.005 away from zero
        {"100", "0", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lidrano::PercentOf(Cur(c.amount), Cur(c.rate)), Cur(c.result)) << c.rate << "% of " << c.amount;
}

TEST(FractionOf, HalfAndSharesToTheGrosz)
{
    EXPECT_EQ(lidrano::FractionOf(Cur("23.01"), 1, 2), Cur("11.51"));   // 11.505
    EXPECT_EQ(lidrano::FractionOf(Cur("111.50"), 3, 4), Cur("83.63"));  // 83.625
    EXPECT_EQ(lidrano::FractionOf(Cur("111.50"), 1, 5), Cur("22.30"));
    EXPECT_EQ(lidrano::FractionOf(Cur("-23.01"), 1, 2), Cur("-11.51"));
}

} // namespace

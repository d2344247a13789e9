#include "lidrano/registers/vatrate.h"
#include "registers_support.h"

namespace {

using lidrano::VatFrom;
using regtest::Cur;

struct VatCase {
    const char *rate;
    const char *amount;
    VatFrom from;
    const char *vat;
};

TEST(VatOfRate, TableOfCases)
{
    const VatCase cases[] = {
        // every rate of the grid, from net
        {"23", "100", VatFrom::Net, "23"},
        {"23", "100.05", VatFrom::Net, "23.01"},    // 23.0115
        {"23", "0.50", VatFrom::Net, "0.12"},       // 0.115: halves up
        {"23", "0.05", VatFrom::Net, "0.01"},       // 0.0115
        {"23", "0.02", VatFrom::Net, "0"},          // 0.0046
        {"8", "100", VatFrom::Net, "8"},
        {"5", "19.99", VatFrom::Net, "1"},          // 0.9995
        {"22", "10", VatFrom::Net, "2.2"},
        {"7", "100", VatFrom::Net, "7"},
        {"17", "33.33", VatFrom::Net, "5.67"},      // 5.6661
        {"3", "0.5", VatFrom::Net, "0.02"},         // 0.015
        {"7,5", "100", VatFrom::Net, "7.5"},        // a rate with decimals, typed with a comma
        // from gross
        {"23", "123", VatFrom::Gross, "23"},
        {"23", "100", VatFrom::Gross, "18.7"},      // 18.6992
        {"8", "100", VatFrom::Gross, "7.41"},       // 7.4074
        {"5", "105", VatFrom::Gross, "5"},
        {"22", "122", VatFrom::Gross, "22"},
        {"7", "10.7", VatFrom::Gross, "0.7"},
        // no VAT
        {"zw", "100", VatFrom::Net, "0"},
        {" zw ", "100", VatFrom::Gross, "0"},
        {"0", "100", VatFrom::Net, "0"},
        {"no", "100", VatFrom::Net, "0"},
        {"", "100", VatFrom::Net, "0"},
        {"abc", "100", VatFrom::Net, "0"},
        // corrections: negative amounts, halves up (towards plus infinity)
        {"23", "-100", VatFrom::Net, "-23"},
        {"23", "-123", VatFrom::Gross, "-23"},
        {"23", "-0.50", VatFrom::Net, "-0.11"},     // -0.115 goes up to -0.11
        {"10", "-0.05", VatFrom::Net, "0"},         // -0.005 goes up to 0.00
        {"10", "0.05", VatFrom::Net, "0.01"},       // 0.005 goes up to 0.01
        {"8", "-100", VatFrom::Gross, "-7.41"},
    };
    for (const VatCase &c : cases)
        EXPECT_EQ(lidrano::VatOfRate(QString::fromUtf8(c.rate), Cur(c.amount), c.from), Cur(c.vat))
            << c.rate << " of " << c.amount << (c.from == VatFrom::Net ? " net" : " gross");
}

TEST(VatOfRate, LargeAmountsStayExact)
{
    // 92 233 720 368 547.75 is near the top of Currency; the product passes it and must not overflow.
    EXPECT_EQ(lidrano::VatOfRate(QStringLiteral("23"), Cur("900000000000"), VatFrom::Net), Cur("207000000000"));
    EXPECT_EQ(lidrano::VatOfRate(QStringLiteral("23"), Cur("1230000000000"), VatFrom::Gross), Cur("230000000000"));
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

// The declaration part computed from the registers: the pure computation against a hand
// computation, and the figures the registers give for a month.
#include "jpk_support.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/vat7.h"
#include "lidrano/jpk/v7computation.h"
#include "lidrano/jpk/declarationstore.h"
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace lidrano::jpk;
using jpktest::Cur;

void expectFields(const DeclarationFields &p, const std::map<int, const char *> &expected)
{
    for (const auto &[n, v] : expected)
        EXPECT_EQ(p[n], QString::fromUtf8(v)) << "P_" << n;
}

TEST(ComputeV7Declaration, FieldsAsTheHandComputationGivesThem)
{
    lidrano::declarations::VatPeriodFigures s;
    s.exempt = Cur("1000.40");
    s.outsideCountry = Cur("500.50");
    s.art100 = Cur("100.40");
    s.nonTaxableOutside = Cur("100.40");
    s.domestic0 = Cur("200");
    s.art129 = Cur("50");
    s.rate5 = {Cur("100"), Cur("5")};
    s.rate8 = {Cur("100.30"), Cur("8.02")};
    s.rate23 = {Cur("1000"), Cur("230")};
    // The free rate goes to the fields of its rate; a rate with no fields of its own to 5 %.
    s.freeRates = {{QStringLiteral("8"), Cur("100.30"), Cur("8.03")}, {QStringLiteral("23"), Cur("10"), Cur("2.30")},
                   {QStringLiteral("5"), Cur("10"), Cur("0.50")}, {QStringLiteral("3"), Cur("20"), Cur("0.60")}};
    s.intraSupply = Cur("300");
    s.exportOfGoods = Cur("400");
    s.acquisitions = Cur("100.50");
    s.acquisitionsFixed = Cur("40.25");
    s.acquisitionsOther = Cur("60.25");
    s.acquisitionsArt103 = Cur("100.50");
    s.import33a = {{Cur("1000"), Cur("230")}};
    s.importOfServices = {{Cur("500"), Cur("115")}};
    s.importOfServices28b = {{Cur("200"), Cur("46")}};
    s.reverseChargePurchases = {{Cur("300"), Cur("69")}};
    s.fixedAssets = {{Cur("1000.40"), Cur("230.10")}};
    s.otherPurchases = {{Cur("800"), Cur("0")}};
    s.deductedTaxed = Cur("10.50");
    s.deductedMixed = Cur("10.50");
    s.basicRate = Cur("23");

    DeclarationFields p;
    WyczyscPola(p);
    p[33] = QStringLiteral("7");   // typed by the user: the computation leaves it
    ComputeV7Declaration(p, s, Cur("1234.50"));
    expectFields(p, {{10, "1000"}, {11, "501"}, {12, "200"}, {13, "200"}, {14, "50"}, {15, "130"}, {16, "6"}, {17, "201"},
                     {18, "16"}, {19, "1010"}, {20, "232"}, {21, "300"}, {22, "400"},
                     // 101 + 101; 23 % of 202 = 46.46; 23 % of 100.50 = 23.115
                     {23, "202"}, {24, "46"}, {35, "23"}, {25, "1000"}, {26, "230"}, {27, "500"}, {28, "115"}, {29, "200"},
                     {30, "46"}, {31, "300"}, {32, "69"}, {33, "7"}, {36, "0"}, {39, "1235"}, {40, "1000"},
                     // 230.10 + 9 (23 % of 40.25); 11 + 11 + 14 (23 % of 60.25)
                     {41, "239"}, {42, "800"}, {43, "36"},
                     {37, "5944"}, {38, "744"}, {48, "1510"}, {51, "0"}, {53, "766"}, {62, "766"}});
}

// A period of corrections: negative sums rounded by their magnitude, as positive ones are.
TEST(ComputeV7Declaration, NegativeSumsRoundByTheirMagnitude)
{
    lidrano::declarations::VatPeriodFigures f;
    f.exempt = Cur("-1000.50");
    f.rate23 = {{Cur("-200.50"), Cur("-46.12")}};
    f.intraSupply = Cur("-0.50");
    f.exportOfGoods = Cur("-0.49");
    DeclarationFields p;
    WyczyscPola(p);
    ComputeV7Declaration(p, f, std::nullopt);
    expectFields(p, {{10, "-1001"}, {19, "-201"}, {20, "-46"}, {21, "-1"}, {22, "0"}, {37, "-1203"}, {38, "-46"}});
}

// The VAT-7 of the declarations window and the declaration of the JPK file round the same
// figures to the same whole złoty.
TEST(ComputeV7Declaration, TheVat7WindowRoundsAsTheFileDoes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"-1000.50", "-1001"}, {"-0.50", "-1"}, {"0.49", "0"}, {"1000.50", "1001"}};
    for (const auto &[amount, zloty] : cases) {
        lidrano::declarations::VatPeriodFigures f;
        f.exempt = Cur(amount);
        f.rate23 = {{Cur(amount), Cur(amount)}};
        DeclarationFields p;
        WyczyscPola(p);
        ComputeV7Declaration(p, f, std::nullopt);
        lidrano::declarations::VatFields v;
        lidrano::declarations::ClearVatFields(v);
        lidrano::declarations::ComputeVat7Fields(f, {}, v);
        for (const auto &[jpkField, vat7Field] : {std::pair{10, 10}, {19, 19}, {20, 20}}) {
            EXPECT_EQ(p[jpkField], QString::fromLatin1(zloty)) << amount << " P_" << jpkField;
            EXPECT_EQ(v[vat7Field], QString::fromLatin1(zloty)) << amount << " [" << vat7Field << "]";
        }
    }
}

TEST(ComputeV7Declaration, TheBuyersTaxFollowsThePeriodsRate)
{
    lidrano::declarations::VatPeriodFigures f;
    f.acquisitions = f.acquisitionsOther = Cur("1000");
    f.acquisitionsArt103 = Cur("0");
    f.deductedTaxed = f.deductedMixed = Cur("0");
    f.basicRate = Cur("22");
    DeclarationFields p;
    WyczyscPola(p);
    ComputeV7Declaration(p, f, std::nullopt);
    EXPECT_EQ(p[24], "220");
    EXPECT_EQ(p[43], "220");
    using lidrano::declarations::ReverseChargeTax;
    using lidrano::declarations::TaxAtRate;
    EXPECT_EQ(TaxAtRate(Cur("10.05"), Cur("23")), Cur("2.3115"));
    EXPECT_EQ(ReverseChargeTax(Cur("10.05"), vb::Currency(), Cur("23")), Cur("2.31"));
    EXPECT_EQ(ReverseChargeTax(Cur("100"), Cur("8"), Cur("23")), Cur("8"));
    EXPECT_EQ(RateClass(QStringLiteral("7")), 8);
    EXPECT_EQ(RateClass(QStringLiteral("22")), 23);
    EXPECT_EQ(RateClass(QStringLiteral("zw")), 5);
}

class RegisterFigures : public jpktest::Jpk {
protected:
    static void Store(int year, int month, std::vector<std::pair<std::int16_t, vb::Currency>> fields)
    {
        lidrano::declarations::SaveVatDeclaration(common::CompanyDb, {month, year, std::move(fields), ComputationCoefficient});
    }
};

TEST_F(RegisterFigures, AMonthOfRegistersGivesTheHandComputedDeclaration)
{
    jpktest::AddMonth(*this, 2023, 3);
    // April's rows and another year's carry-over change nothing of March.
    Add(Sale(vb::Date::fromYMD(2023, 4, 1), QStringLiteral("FV/9"), QStringLiteral("X"), QString()));
    Store(2023, 2, {{62, Cur("1000.40")}});
    Store(2022, 2, {{62, Cur("5000")}});

    V7Choice w;
    w.year = 2023;
    w.month = 3;
    DeclarationFields p;
    WyczyscPola(p);
    ComputeV7Declaration(p, lidrano::declarations::ReadVatPeriodFigures(common::CompanyDb, V7Query(w, 2023, {3})),
                         ReadCarryOver(common::CompanyDb, 2023, PreviousPeriod(w)));
    expectFields(p, {{10, "300"}, {13, "0"}, {15, "100"}, {16, "5"},
                     {17, "0"}, {18, "0"},   // an invoice to a receipt is in the till's reports
                     {19, "1000"}, {20, "230"}, {21, "700"}, {23, "1000"}, {24, "230"}, {27, "300"}, {28, "0"}, {31, "500"},
                     {32, "115"}, {39, "1000"}, {40, "2000"}, {41, "460"},
                     // 400 + 1000 + 500 + 300; 92 + 115 deducted + 230 of the acquisition
                     {42, "2200"}, {43, "437"}, {37, "3900"}, {38, "580"}, {48, "1897"}, {51, "0"}, {53, "1317"}, {62, "1317"}});
}

TEST_F(RegisterFigures, CarryOverOfJanuaryIsDecembersOfTheYearBefore)
{
    Store(2022, 12, {{10, Cur("77")}, {62, Cur("150.49")}});
    Store(2023, 3, {{62, Cur("80")}});
    V7Choice w;
    w.year = 2023;
    w.month = 1;
    EXPECT_EQ(ReadCarryOver(common::CompanyDb, 2023, PreviousPeriod(w)), Cur("150.49"));
    // A quarterly declaration reads the quarter before, stored under its last month.
    w.kind = V7Kind::V7K;
    w.quarter = 2;
    EXPECT_EQ(ReadCarryOver(common::CompanyDb, 2023, PreviousPeriod(w)), Cur("80"));
    EXPECT_EQ(ReadCarryOver(common::CompanyDb, 2015, PreviousPeriod(w)), std::nullopt);
}

TEST_F(RegisterFigures, StoringReplacesThePeriodsRowsInOneGo)
{
    DeclarationFields p;
    WyczyscPola(p);
    p[55] = QStringLiteral("1");
    p[20] = QStringLiteral("abc");
    p[62] = QStringLiteral("12,50");
    V7Choice w;
    w.kind = V7Kind::V7K;
    w.year = 2023;
    w.quarter = 2;
    w.month = 1;
    ZapiszDeklaracje(common::CompanyDb, w, p, ComputationCoefficient);
    ZapiszDeklaracje(common::CompanyDb, w, p, ComputationCoefficient);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE typ=7 AND miesiac=6 AND rok=2023"))), 53);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE miesiac=1"))), 0);
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=55"))), Cur("1"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=20"))), Cur("0"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=6 AND nr_pola=62"))), Cur("12.5"));
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT wspvat FROM deklaracje WHERE miesiac=6 AND nr_pola=99"))), Cur("1"));
}

} // namespace

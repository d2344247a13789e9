// The totals of the declaration part and the clearing of the boxes.
#include "lidrano/jpk/declarationfields.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

using lidrano::jpk::DeclarationFields;

DeclarationFields fields(std::initializer_list<std::pair<int, const char *>> values)
{
    DeclarationFields p;
    for (const auto &[n, w] : values)
        p[n] = QString::fromUtf8(w);
    return p;
}

struct TotalsCase {
    const char *name;
    DeclarationFields input;
    const char *p37, *p38, *p48, *p51, *p53, *p62;
};

TEST(PrzeliczSumy, TotalsFollowTheFieldsAsTheDeclarationDefinesThem)
{
    const TotalsCase cases[] = {
        {"all empty", {}, "0", "0", "0", "0", "0", "0"},
        {"each total rounded once, with grosze", fields({{16, "10,40"}, {18, "10,40"}}), "0", "21", "0", "21", "0", "0"},
        {"P_38 equal to P_48: no tax, P_53 is P_52", fields({{20, "300"}, {43, "300"}, {52, "7"}}), "0", "300", "300", "0", "7", "7"},
        {"P_51 not held at zero once P_38 exceeds P_48", fields({{20, "1000"}, {43, "400"}, {49, "700"}}), "0", "1000", "400",
         "-100", "0", "0"},
        {"excess carried on", fields({{20, "200"}, {39, "500"}, {52, "50"}, {54, "600"}}), "0", "200", "500", "0", "350", "-250"},
        // By magnitude, as the Tax Ordinance rounds: -99,50 is -100, not -99.
        {"halves away from zero, also below zero", fields({{20, "99,50"}, {35, "199,00"}}), "0", "-100", "0", "0", "100", "100"},
        {"less than a half below zero goes towards zero", fields({{20, "99,51"}, {35, "199,00"}}), "0", "-99", "0", "0", "99", "99"},
        {"a box that is no number counts as 0", fields({{19, "abc"}, {10, "100"}, {12, "55"}, {14, "66"}}), "100", "0", "0", "0",
         "0", "0"},
        {"bases and outputs", fields({{10, "1"}, {11, "2"}, {13, "3"}, {15, "4"}, {17, "5"}, {19, "6"}, {21, "7"}, {22, "8"},
                                    {23, "9"}, {25, "10"}, {27, "11"}, {29, "12"}, {31, "13"}, {16, "1"}, {24, "2"}, {26, "3"},
                                    {28, "4"}, {30, "5"}, {32, "6"}, {33, "7"}, {34, "8"}, {36, "1"}, {41, "3"}, {44, "1"},
                                    {45, "1"}, {46, "-1"}, {47, "1"}, {40, "99"}, {42, "99"}, {50, "2"}}),
         "91", "35", "5", "28", "0", "0"},
    };
    for (const TotalsCase &c : cases) {
        DeclarationFields p = c.input;
        lidrano::jpk::PrzeliczSumy(p);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p[37], QString::fromUtf8(c.p37));
        EXPECT_EQ(p[38], QString::fromUtf8(c.p38));
        EXPECT_EQ(p[48], QString::fromUtf8(c.p48));
        EXPECT_EQ(p[51], QString::fromUtf8(c.p51));
        EXPECT_EQ(p[53], QString::fromUtf8(c.p53));
        EXPECT_EQ(p[62], QString::fromUtf8(c.p62));
        EXPECT_EQ(p[19], c.input[19]);   // the addends keep their texts
    }
}

TEST(WyczyscPola, ZeroesTheComputedBoxesEmptiesTheYesFieldsKeepsTheRest)
{
    DeclarationFields p;
    for (int n = 10; n <= 70; ++n)
        p[n] = QStringLiteral("5");
    p.futureLiability = QStringLiteral("PIT");
    p.ordzu = QStringLiteral("powód");
    lidrano::jpk::WyczyscPola(p);
    for (int n = 10; n <= 51; ++n)
        EXPECT_EQ(p[n], "0") << n;
    for (int n : {52, 53, 54, 68, 69, 70})
        EXPECT_EQ(p[n], "5") << n;
    for (int n : {55, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66, 67})
        EXPECT_EQ(p[n], "") << n;
    EXPECT_EQ(p.futureLiability, "");
    EXPECT_EQ(p.ordzu, "powód");
}

} // namespace

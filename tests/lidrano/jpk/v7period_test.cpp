// The period of a JPK_V7 file: its month, its parts, its layout and its name.
#include "lidrano/jpk/v7period.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

V7Choice monthly(int year, int month)
{
    V7Choice w;
    w.year = year;
    w.month = month;
    return w;
}

V7Choice quarterly(int year, int quarter, int monthOfQuarter, bool declaration = false)
{
    V7Choice w;
    w.kind = V7Kind::V7K;
    w.year = year;
    w.quarter = quarter;
    w.monthOfQuarter = monthOfQuarter;
    w.declarationAndRegisters = declaration;
    w.month = 1;   // the hidden month list never decides a quarterly file
    return w;
}

TEST(JpkPeriod, NamesMonthsAndLayoutFollowTheFilesPeriod)
{
    const vb::Date d = vb::Date::fromYMD(2023, 4, 20);
    EXPECT_EQ(V7FileName(monthly(2023, 3), QStringLiteral("1112223344"), d), "JPK_V7M_v2_1112223344_3_2023-04-20.xml");
    EXPECT_EQ(V7FileName(quarterly(2021, 2, 1), QStringLiteral("1112223344"), vb::Date::fromYMD(2021, 7, 15)),
              "JPK_V7K_1112223344_02_5_2021-07-15.xml");
    EXPECT_EQ(FileMonth(quarterly(2021, 3, 1)), 8);
    EXPECT_EQ(FileMonth(monthly(2023, 12)), 12);
    // A quarterly declaration belongs to its quarter, whatever the hidden month list holds.
    EXPECT_EQ(DeclarationMonth(quarterly(2022, 2, 2)), 6);
    EXPECT_EQ(DeclarationMonth(monthly(2022, 5)), 5);

    EXPECT_EQ(FileLayout(monthly(2021, 12)), Layout::First);
    EXPECT_EQ(FileLayout(monthly(2022, 1)), Layout::Second);
    EXPECT_EQ(FileLayout(monthly(2025, 6)), Layout::Second);   // by the period, not by a list of years
    EXPECT_FALSE(NeedsLayout3(monthly(2026, 1)));
    EXPECT_TRUE(NeedsLayout3(monthly(2026, 2)));
    EXPECT_FALSE(NeedsLayout3(quarterly(2026, 1, 0)));
    EXPECT_TRUE(NeedsLayout3(quarterly(2026, 1, 1)));
    EXPECT_TRUE(NeedsLayout3(monthly(2027, 1)));

    const V7Schema &s = FileSchema(V7Kind::V7K, Layout::Second);
    EXPECT_EQ(s.systemCode, "JPK_V7K (2)");
    EXPECT_EQ(s.declSystemCode, "VAT-7K (16)");
    EXPECT_EQ(FileSchema(V7Kind::V7M, Layout::First).declSystemCode, "VAT-7 (21)");
}

TEST(JpkPeriod, EachPeriodAndFilingHasANameOfItsOwn)
{
    const vb::Date day = vb::Date::fromYMD(2023, 7, 20);
    QStringList names;
    for (V7Choice w : {monthly(2023, 4), monthly(2023, 5), monthly(2023, 6), quarterly(2023, 2, 0), quarterly(2023, 2, 1),
                       quarterly(2023, 2, 2, true)})
        for (int purpose : {0, 1}) {
            w.purpose = purpose;
            names << V7FileName(w, QStringLiteral("1112223344"), day);
        }
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 12) << names.join(u' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("JPK_V7K_v2_1112223344_02_6_2023-07-20_korekta.xml")));
    EXPECT_TRUE(names.contains(QStringLiteral("JPK_V7M_v2_1112223344_4_2023-07-20.xml")));
}

TEST(JpkPeriod, PeriodBeforeIsTheMonthOrQuarterBefore)
{
    EXPECT_EQ(PreviousPeriod(monthly(2024, 1)).year, 2023);
    EXPECT_EQ(PreviousPeriod(monthly(2024, 1)).month, 12);
    EXPECT_EQ(PreviousPeriod(monthly(2022, 3)).month, 2);
    EXPECT_EQ(PreviousPeriod(quarterly(2022, 2, 0)).month, 3);
    EXPECT_EQ(PreviousPeriod(quarterly(2022, 1, 2)).year, 2021);
    EXPECT_EQ(PreviousPeriod(quarterly(2022, 1, 2)).month, 12);
}

TEST(JpkPeriod, PartsOfTheFileByPurposeAndKind)
{
    struct Case {
        V7Choice w;
        int purpose, part;
        bool declaration, registers;
    };
    const Case cases[] = {
        {monthly(2023, 3), 0, -1, true, true},
        {monthly(2023, 3), 1, 0, true, true},
        {monthly(2023, 3), 1, 1, true, false},    // a correction of the declaration alone
        {monthly(2023, 3), 1, 2, false, true},    // a correction of the registers alone
        {quarterly(2023, 1, 0), 0, -1, false, true}, // first months of a quarter: registers only
        {quarterly(2023, 1, 2, true), 0, 2, true, true},
        {quarterly(2023, 1, 2, true), 1, 2, false, true},
        {quarterly(2023, 1, 2, true), 1, 1, true, false},
    };
    for (const Case &c : cases) {
        V7Choice w = c.w;
        w.purpose = c.purpose;
        w.correctionPart = c.part;
        EXPECT_EQ(HasDeclaration(w), c.declaration) << c.purpose << " " << c.part;
        EXPECT_EQ(HasRegisters(w), c.registers) << c.purpose << " " << c.part;
    }
}

TEST(JpkPeriod, MonthsOfTheComputation)
{
    EXPECT_EQ(PurchaseMonths(quarterly(2023, 3, 1)), (std::vector<int>{7, 8}));
    EXPECT_EQ(PurchaseMonths(monthly(2023, 12)), (std::vector<int>{12}));
    // The sales follow the window's action, the purchases the lists; the rate columns of 2020 on.
    const lidrano::declarations::VatFigureQuery q = V7Query(quarterly(2023, 3, 1), 2023, {8});
    EXPECT_EQ(q.salesMonths, (std::vector<int>{8}));
    EXPECT_EQ(q.purchaseMonths, (std::vector<int>{7, 8}));
    EXPECT_EQ(q.inputMonths, (std::vector<int>{7, 8}));
    EXPECT_TRUE(q.rateSetB && q.withoutReceiptInvoices && q.strict);
    EXPECT_FALSE(V7Query(monthly(2019, 12), 2019, {12}).rateSetB);
}

} // namespace

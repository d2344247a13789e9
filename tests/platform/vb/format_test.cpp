// VB's Format under the Polish regional rules, one table per family of patterns.
#include "platform/vb/format.h"
#include "platform/vb/locale.h"
#include "vb_test_util.h"
#include <gtest/gtest.h>

using namespace vb;

namespace {
struct FormatCase { Variant value; const char *pattern; const char *out; };

void checkFormats(const std::initializer_list<FormatCase> &cases)
{
    for (const FormatCase &c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.out))
            << (c.value.isNull() ? std::string("Null") : c.value.toString().toStdString()) << " with " << c.pattern;
}
} // namespace

TEST(Format, AmountPatternGroupsDigitsWithBlanks)
{
    checkFormats({
        {1234567.891, "### ### ##0.00", "1 234 567,89"},
        {0.5, "### ### ##0.00", "0,50"},
        {0, "### ### ##0.00", "0,00"},
        {1234.5, "### ### ##0.00", "1 234,50"},
        {-1234.5, "### ### ##0.00", "-1 234,50"},
        {1234567890.12, "### ### ##0.00", "1 234 567 890,12"},
        {999.995, "### ### ##0.00", "1 000,00"},
        {0.005, "### ### ##0.00", "0,01"},
        {2.675, "### ### ##0.00", "2,68"},
        {cur("0.005"), "### ### ##0.00", "0,01"},
        {cur("-0.005"), "### ### ##0.00", "-0,01"},
        {cur("-0.0049"), "### ### ##0.00", "0,00"},
        {cur("922337203685477.5807"), "### ### ##0.00", "922 337 203 685 477,58"},
        {100, "### ### ##0.00", "100,00"},
        {1000, "### ### ##0.00", "1 000,00"},
        {"1234,5", "### ### ##0.00", "1 234,50"},
        {"1 234,567", "### ### ##0.00", "1 234,57"},
        {true, "### ### ##0.00", "-1,00"},
        {5, "### ### ### ##0.", "5,"},
        {1234, "### ### ### ##0.", "1 234,"},
        {0, "### ### ### ##0.0000", "0,0000"},
        {1.23456, "### ### ### ##0.0000", "1,2346"},
        {12345.6, "### ### ### ##0.0000", "12 345,6000"},
        {0, "### ### ### ###", ""},
        {1234567, "### ### ### ###", "1 234 567"},
        {12, "### ### ### ###", "12"},
        {1234.6, "### ### ### ###", "1 235"},
        {-1234, "### ### ### ###", "-1 234"},
    });
}

TEST(Format, DigitPlaceholders)
{
    checkFormats({
        {1234567.891, "########0.00", "1234567,89"},
        {0.5, "########0.00", "0,50"},
        {-3, "########0.00", "-3,00"},
        {3.14159, "0.00", "3,14"},
        {-0.001, "0.00", "0,00"},
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        {42, "0000", "0042"},
        {1234567.8, "#,##0.00", "1 234 567,80"},
        {5, "#.##", "5,"},
        {0.5, "#.##", ",5"},
        {1.5, "0.0#", "1,5"},
        {1.567, "0.0#", "1,57"},
        {5, "#0#", "05"},
        {1234567, "#,##0,", "1 235"},
        {12, "\"Nr \"000", "Nr 012"},
        {12, "0\\%", "12%"},
        {12345, "0\" \"000", "12 345"},
        {5, "0\" \"0", "0 5"},
    });
}

TEST(Format, PercentAndSections)
{
    checkFormats({
        {0.23, "0%", "23%"},
        {0.1234, "0.00%", "12,34%"},
        {cur("0.125"), "0%", "13%"},
        {5, "0.00;(0.00);\"zero\"", "5,00"},
        {-5, "0.00;(0.00);\"zero\"", "(5,00)"},
        {0, "0.00;(0.00);\"zero\"", "zero"},
        {-5, "0.00;;\"zero\"", "-5,00"},
        {-5, "0.00;0.00-", "5,00-"},
        {0, "0.00;(0.00)", "0,00"},
    });
}

TEST(Format, NamedNumberFormats)
{
    checkFormats({
        {1234.567, "Currency", "1 234,57 zł"},
        {-1234.567, "Currency", "-1 234,57 zł"},
        {0, "Currency", "0,00 zł"},
        {cur("1234.5"), "Currency", "1 234,50 zł"},
        {cur("1234567.891"), "currency", "1 234 567,89 zł"},
        {"1234,5", "Currency", "1 234,50 zł"},
        {1234.567, "Standard", "1 234,57"},
        {1234.567, "STANDARD", "1 234,57"},
        {0.5, "Standard", "0,50"},
        {-1234567.891, "Standard", "-1 234 567,89"},
        {1234.567, "Fixed", "1234,57"},
        {-0.5, "Fixed", "-0,50"},
        {1234.5, "General Number", "1234,5"},
        {cur("1234.5"), "General Number", "1234,5"},
        {70000, "General Number", "70000"},
        {0.12345, "Percent", "12,35%"},
        {"abc", "Currency", "abc"},
    });
}

TEST(Format, DatePatterns)
{
    const Date d = Date::fromYMDHMS(2023, 3, 5, 14, 7, 9); // a Sunday
    checkFormats({
        {d, "dd-mm-yyyy", "05-03-2023"},
        {d, "d-m-yy", "5-3-23"},
        {d, "yyyy-mm-dd", "2023-03-05"},
        {d, "DD-MM-YYYY", "05-03-2023"},
        {d, "dd/mm/yyyy", "05-03-2023"},
        {d, "dd.mm.yyyy", "05.03.2023"},
        {d, "mmmm", "marzec"},
        {d, "mmm", "mar"},
        {d, "d mmmm yyyy", "5 marzec 2023"},
        {d, "dddd", "niedziela"},
        {d, "ddd", "N"},
        {d, "mm", "03"},
        {d, "yyyy", "2023"},
        {d, "q", "1"},
        {d, "hh:nn:ss", "14:07:09"},
        {d, "h:n:s", "14:7:9"},
        {d, "hh:mm", "14:07"},
        {d, "dd-mm-yyyy hh:nn", "05-03-2023 14:07"},
        {d, "\"dnia \"dd", "dnia 05"},
        {d, "dd\\-mm\\-yyyy", "05-03-2023"},
        {d, "Short Date", "05-03-2023"},
        {d, "Long Date", "5 marca 2023"},
        {d, "Short Time", "14:07"},
        {d, "Long Time", "14:07:09"},
        {d, "General Date", "05-03-2023 14:07:09"},
        {Date::fromYMD(2024, 12, 31), "mmmm", "grudzień"},
        {Date::fromYMD(2024, 9, 1), "mmmm", "wrzesień"},
        {Date::fromYMD(2024, 2, 29), "Long Date", "29 lutego 2024"},
        {"2023-03-05", "dd-mm-yyyy", "05-03-2023"},
        {"5-3-2023", "yyyy-mm-dd", "2023-03-05"},
        {45000, "dd-mm-yyyy", "15-03-2023"},
        {"not a date", "dd-mm-yyyy", "not a date"},
    });
}

TEST(Format, TextNullEmptyAndNoPattern)
{
    checkFormats({
        {"ab", "@@@@", "  ab"},
        {"ab", "!@@@@", "ab  "},
        {"ab", "&&&&", "ab"},
        {"abcdef", "@@@", "abcdef"},
        {"12345", "@@-@@@", "12-345"},
        {"abc", ">", "ABC"},
        {"ABC", "<", "abc"},
        {"abc", "0.00", "abc"},
        {Null, "### ### ##0.00", ""},
        {Null, "dd-mm-yyyy", ""},
        {Variant(), "0.00", ""},
        {1234.5, "", "1234,5"},
        {Date::fromYMD(2023, 3, 5), "", "05-03-2023"},
    });
}

TEST(Format, FollowsTheRegionalSettings)
{
    locale::regional().decimalSeparator = u'.';
    locale::regional().groupSeparator = u',';
    const QString grouped = Format(1234.5, QStringLiteral("### ### ##0.00"));
    const QString named = Format(1234.5, QStringLiteral("Standard"));
    locale::resetRegional();
    EXPECT_EQ(grouped, QStringLiteral("1,234.50"));
    EXPECT_EQ(named, QStringLiteral("1,234.50"));
    EXPECT_EQ(Format(1234.5, QStringLiteral("Standard")), QStringLiteral("1 234,50"));
}

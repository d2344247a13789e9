// Amounts for print-outs and JPK files and the format codes of PrintText.
#include "common/common_support.h"
#include "common/print/amounts.h"
#include "common/print/session.h"
#include "platform/vb/vbfunc.h"

namespace {

using namespace common::print;
using commontest::Foundation;
using forms::DialogScript;

vb::Currency cur(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

class Amounts : public Foundation {
protected:
    void SetUp() override
    {
        Foundation::SetUp();
        ResetSession();
    }
    void setDrukZer(const char *value)
    {
        vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("DrukZer"), QString::fromLatin1(value));
    }
};

TEST_F(Amounts, FormatKwotaGroupsByThreesWithTwoDecimalsRoundedHalfAwayFromZero)
{
    const struct {
        const char *amount, *text;
    } cases[] = {
        {"1234.5", "1 234,50"}, {"0", "0,00"}, {"-7", "-7,00"}, {"1234567.8", "1 234 567,80"}, {"0.005", "0,01"},
        {"-0.005", "-0,01"}, {"-1234.565", "-1 234,57"}, {"999.995", "1 000,00"}, {"123456789", "123 456 789,00"},
        {"1234567890.12", "1234 567 890,12"}, {"-1234567890.12", "-1234 567 890,12"}, {"-0.004", "0,00"},
        {"100", "100,00"}, {"1000", "1 000,00"}, {"-100000", "-100 000,00"}, {"999999999.994", "999 999 999,99"},
        {"92233720368547.75", "92233720 368 547,75"}, {"-92233720368547.75", "-92233720 368 547,75"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatKwota(cur(c.amount)), QString::fromUtf8(c.text)) << c.amount;
}

TEST_F(Amounts, FormatKwotaDrukBlanksZeroOnlyWhenDrukZerIsNotOne)
{
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QStringLiteral("0,00")) << "no setting: zero is printed";
    setDrukZer("0");
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QString());
    EXPECT_EQ(FormatKwotaDruk(cur("0.001")), QStringLiteral("0,00")) << "only an amount of exactly 0 is left blank";
    EXPECT_EQ(FormatKwotaDruk(cur("-12.5")), QStringLiteral("-12,50"));
    setDrukZer("1");
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QStringLiteral("0,00"));
    setDrukZer("tak");
    EXPECT_THROW(FormatKwotaDruk(vb::Currency()), vb::VbError);
}

TEST_F(Amounts, FormatKwotaDrukReadsTheSettingOncePerPrintOut)
{
    setDrukZer("0");
    Session().running = true;
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QString());
    setDrukZer("1");
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QString()) << "the print-out keeps the value it started with";
    Session().running = false;
    Session().drukZer.reset();
    EXPECT_EQ(FormatKwotaDruk(vb::Currency()), QStringLiteral("0,00"));
}

TEST_F(Amounts, FormatKwotaJpkRoundsTheCallersAmountAndWritesAPlainNumber)
{
    const struct {
        const char *amount, *text, *rounded;
    } cases[] = {
        {"1234.5", "1234.5", "1234.5"}, {"1000", "1000", "1000"}, {"-12.345", "-12.35", "-12.35"},
        {"0.005", "0.01", "0.01"}, {"0", "0", "0"}, {"1234567.891", "1234567.89", "1234567.89"},
        {"-0.004", "0", "0"},
    };
    for (const auto &c : cases) {
        vb::Currency amount = cur(c.amount);
        EXPECT_EQ(FormatKwotaJPK(amount), QString::fromLatin1(c.text)) << c.amount;
        EXPECT_EQ(amount, cur(c.rounded)) << c.amount;
    }
}

TEST_F(Amounts, FormatCodesOfPrintText)
{
    const struct {
        const char *text;
        int code;
        const char *out;
    } cases[] = {
        {"1234,5", 0, "1 234,50 zł"},
        {"2024-03-05", 1, "05-03-2024"},
        {"05.03.2024", 1, "05-03-2024"},
        {"1234,567", 2, "1 234,57"},
        {"12345", 3, "  12 345"},
        {"1234567", 3, " 1 234 567"},
        {"-12345", 3, "  -12 345"},
        {"0", 3, "   "},
        {"Tekst ", 10, "Tekst "},
        {"Tekst", 4, ""},
        {"Tekst", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPole(QString::fromUtf8(c.text), c.code), QString::fromUtf8(c.out)) << c.text << " / " << c.code;
}

} // namespace

// Amounts for print-outs and JPK files, the format codes of PrintText, and the VAT of a rate.
#include "common/common_support.h"
#include "common/print/amounts.h"
#include "common/print/session.h"
#include "common/print/vat.h"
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
        {"1234567890.12", "1234 567 890,12"},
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

TEST_F(Amounts, VatOfARateFromNetOrGross)
{
    const struct {
        const char *rate, *amount, *basis, *vat;
    } cases[] = {
        {"23", "100", nullptr, "23"},
        {"23", "123", "zbrutto", "23"},
        {"23", "100", "znetto", "23"},
        {"5", "0.50", nullptr, "0.03"},          // 0.025 rounds up
        {"5", "-0.50", nullptr, "-0.03"},        // the correction mirrors the sale
        {"23", "10", "zbrutto", "1.87"},         // 1.869918... held as 1.8699
        {"23", "-10", "zbrutto", "-1.87"},
        {"8,5", "200", nullptr, "17"},
        {"8", "0.06", nullptr, "0"},             // 0.0048
        {"0", "100", "zbrutto", "0"},
        {"zw", "100", nullptr, "0"},
        {"no", "100", nullptr, "0"},
    };
    for (const auto &c : cases) {
        QString rate = QString::fromLatin1(c.rate);
        const std::optional<QString> basis = c.basis ? std::optional<QString>(QString::fromLatin1(c.basis)) : std::nullopt;
        EXPECT_EQ(ObliczVat(rate, cur(c.amount), basis), cur(c.vat)) << c.rate << " " << c.amount;
    }
}

TEST_F(Amounts, VatTrimsTheRateInPlaceAndRefusesWhatItCannotRead)
{
    QString rate = QStringLiteral("  8 ");
    EXPECT_EQ(ObliczVat(rate, cur("100")), cur("8"));
    EXPECT_EQ(rate, QStringLiteral("8"));

    QString special = QStringLiteral(" zw ");
    EXPECT_EQ(ObliczVat(special, cur("100"), QStringLiteral("brutto")), vb::Currency()) << "no message for a special rate";
    EXPECT_EQ(special, QStringLiteral("zw"));

    QString upper = QStringLiteral("ZW");
    EXPECT_THROW(ObliczVat(upper, cur("100")), vb::VbError);

    DialogScript::expectMsgBox(forms::vbOK);
    QString rate23 = QStringLiteral("23");
    EXPECT_EQ(ObliczVat(rate23, cur("100"), QStringLiteral("ZNETTO")), vb::Currency());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Błąd"));
}

} // namespace

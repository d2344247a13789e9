// The VAT of an amount at a rate given as text: one table for every caller (the register entry
// windows and saves, the settlement of non-invoice sales).
#include "common/common_support.h"
#include "common/vat.h"
#include "platform/vb/vbfunc.h"

namespace {

using commontest::Foundation;
using forms::DialogScript;

vb::Currency cur(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

class Vat : public Foundation {};

TEST_F(Vat, OfARateFromNetOrGross)
{
    const struct {
        const char *rate, *amount, *basis, *vat;
    } cases[] = {
        {"23", "100", nullptr, "23"},
        {"23", "100", "znetto", "23"},
        {"23", "100.05", nullptr, "23.01"},       // 23.0115
        {"23", "0.50", nullptr, "0.12"},          // 0.115: halves up
        {"23", "0.05", nullptr, "0.01"},          // 0.0115
        {"23", "0.02", nullptr, "0"},             // 0.0046
        {"5", "0.50", nullptr, "0.03"},           // 0.025 rounds up
        {"5", "19.99", nullptr, "1"},             // 0.9995
        {"8", "0.06", nullptr, "0"},              // 0.0048
        {"17", "33.33", nullptr, "5.67"},         // 5.6661
        {"3", "0.5", nullptr, "0.02"},            // 0.015
        {"22", "10", nullptr, "2.2"},
        {"8,5", "200", nullptr, "17"},            // a rate with decimals, typed with a comma
        {"7,5", "100", nullptr, "7.5"},
        {"23", "123", "zbrutto", "23"},
        {"23", "10", "zbrutto", "1.87"},          // 1.869918... held as 1.8699
        {"23", "100", "zbrutto", "18.7"},         // 18.6992
        {"8", "100", "zbrutto", "7.41"},          // 7.4074
        {"5", "105", "zbrutto", "5"},
        {"7", "10.7", "zbrutto", "0.7"},
        // Negative amounts (corrections) round their halves away from zero as well.
        {"5", "-0.50", nullptr, "-0.03"},         // -0.025
        {"23", "-0.50", nullptr, "-0.12"},        // -0.115
        {"10", "-0.05", nullptr, "-0.01"},        // -0.005
        {"10", "0.05", nullptr, "0.01"},          // 0.005
        {"23", "-100", nullptr, "-23"},
        {"23", "-123", "zbrutto", "-23"},
        {"23", "-10", "zbrutto", "-1.87"},
        {"8", "-100", "zbrutto", "-7.41"},
        // Near the top of Currency the product still fits and stays exact.
        {"23", "900000000000", nullptr, "207000000000"},
        {"23", "1230000000000", "zbrutto", "230000000000"},
        // The special rates.
        {"0", "100", "zbrutto", "0"},
        {"zw", "100", nullptr, "0"},
        {"no", "100", nullptr, "0"},
    };
    for (const auto &c : cases) {
        QString rate = QString::fromLatin1(c.rate);
        const std::optional<QString> basis = c.basis ? std::optional<QString>(QString::fromLatin1(c.basis)) : std::nullopt;
        EXPECT_EQ(common::ObliczVat(rate, cur(c.amount), basis), cur(c.vat)) << c.rate << " " << c.amount << " "
                                                                             << (c.basis ? c.basis : "");
        // A full correction takes back exactly the VAT of what it corrects.
        QString again = QString::fromLatin1(c.rate);
        EXPECT_EQ(common::ObliczVat(again, -cur(c.amount), basis), -cur(c.vat)) << "mirror of " << c.rate << " " << c.amount;
    }
}

TEST_F(Vat, TrimsTheRateInPlaceAndRefusesWhatItCannotRead)
{
    QString rate = QStringLiteral("  8 ");
    EXPECT_EQ(common::ObliczVat(rate, cur("100")), cur("8"));
    EXPECT_EQ(rate, QStringLiteral("8"));

    QString special = QStringLiteral(" zw ");
    EXPECT_EQ(common::ObliczVat(special, cur("100"), QStringLiteral("brutto")), vb::Currency()) << "no message for a special rate";
    EXPECT_EQ(special, QStringLiteral("zw"));

    for (const char *text : {"ZW", "", "abc"}) {
        QString bad = QString::fromLatin1(text);
        EXPECT_THROW(common::ObliczVat(bad, cur("100")), vb::VbError) << text;
    }

    DialogScript::expectMsgBox(forms::vbOK);
    QString rate23 = QStringLiteral("23");
    EXPECT_EQ(common::ObliczVat(rate23, cur("100"), QStringLiteral("ZNETTO")), vb::Currency());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Błąd"));
}

} // namespace

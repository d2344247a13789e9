// The check digit of a Polish NIP, and the question before a wrong one is stored.
#include "common/nip.h"
#include "windows_support.h"

namespace commontest {

using common::NipDigit;
using forms::DialogScript;

TEST(NipCheckDigit, PolishForeignAndMistyped)
{
    const struct {
        const char *text;
        NipDigit expected;
    } cases[] = {
        {"5213019078", NipDigit::Valid},
        {"521-301-90-78", NipDigit::Valid},
        {"521-30-19-078", NipDigit::Valid},
        {" PL 526 025 09 95 ", NipDigit::Valid},
        {"pl5260250995", NipDigit::Valid},
        {"5213019079", NipDigit::WrongCheckDigit},
        {"525-000-00-01", NipDigit::WrongCheckDigit},
        {"PL5213019077", NipDigit::WrongCheckDigit},
        // The sum leaves 10: no digit can check it.
        {"9000000000", NipDigit::WrongCheckDigit},
        {"0000000000", NipDigit::Valid},
        // Foreign numbers and texts that are no ten digits are not this check's business.
        {"DE123456789", NipDigit::NotPolish},
        {"CZ5213019079", NipDigit::NotPolish},
        {"521301907", NipDigit::NotPolish},
        {"52130190781", NipDigit::NotPolish},
        {"521301907a", NipDigit::NotPolish},
        {"", NipDigit::NotPolish},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::CheckNipDigit(QString::fromUtf8(c.text)), c.expected) << c.text;
}

class NipQuestion : public Windows {};

TEST_F(NipQuestion, AskedOnlyForAWrongCheckDigit)
{
    EXPECT_TRUE(common::ConfirmNipCheckDigit(QStringLiteral("521-301-90-78"), QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(common::ConfirmNipCheckDigit(QStringLiteral("DE123456789"), QStringLiteral("Kontrahenci")));
    EXPECT_TRUE(DialogScript::shown().empty());

    for (int answer : {forms::vbYes, forms::vbNo}) {
        DialogScript::reset();
        DialogScript::expectMsgBox(answer);
        EXPECT_EQ(common::ConfirmNipCheckDigit(QStringLiteral(" 521-301-90-79 "), QStringLiteral("Kontrahenci")),
                  answer == forms::vbYes);
        EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Numer NIP 521-301-90-79 ma błędną cyfrę kontrolną: sprawdź, "
                                                              "czy został dobrze przepisany. Czy mimo to go zapisać?"));
        EXPECT_EQ(DialogScript::last().title, QStringLiteral("Kontrahenci"));
        EXPECT_EQ(DialogScript::last().buttonSet(), forms::vbYesNo);
        EXPECT_EQ(DialogScript::last().defaultButton(), forms::vbDefaultButton2);
    }
}

} // namespace commontest

// The check digits of a bank account number, and the question before a failing one is stored.
#include "common/nrb.h"
#include "windows_support.h"

namespace commontest {

using common::NrbCheck;
using forms::DialogScript;

TEST(NrbCheckDigits, PolishForeignMistypedAndNoNumber)
{
    const struct {
        const char *text;
        NrbCheck expected;
    } cases[] = {
        {"60102010260000042270201111", NrbCheck::Valid},
        {"60 1020 1026 0000 0422 7020 1111", NrbCheck::Valid},
        {"PL60 1020 1026 0000 0422 7020 1111", NrbCheck::Valid},
        {"pl60-1020-1026-0000-0422-7020-1111", NrbCheck::Valid},
        {" 27 1140 2004 0000 3002 4535 5266 ", NrbCheck::Valid},
        {"37249000050000400053035386", NrbCheck::Valid},
        {"61102010260000042270201111", NrbCheck::WrongCheckDigits},   // a check digit changed
        {"60102010260000042270201112", NrbCheck::WrongCheckDigits},   // an account digit changed
        {"60102010260000042270211111", NrbCheck::WrongCheckDigits},
        {"PL28 1140 2004 0000 3002 4535 5266", NrbCheck::WrongCheckDigits},
        // Another country's IBAN is checked as an IBAN.
        {"DE89 3704 0044 0532 0130 00", NrbCheck::Valid},
        {"GB82 WEST 1234 5698 7654 32", NrbCheck::Valid},
        {"DE88 3704 0044 0532 0130 00", NrbCheck::WrongCheckDigits},
        // Digits that make no account number.
        {"6010201026000004227020111", NrbCheck::Malformed},     // 25 digits
        {"601020102600000422702011110", NrbCheck::Malformed},   // 27 digits
        {"6010201026000004227020111A", NrbCheck::Malformed},
        {"12 3456", NrbCheck::Malformed},
        {"DE12", NrbCheck::Malformed},
        // A field left empty holds no number to check.
        {"", NrbCheck::Empty},
        {"   ", NrbCheck::Empty},
        {" \t\u00a0 ", NrbCheck::Empty},
        // A text without any digit typed in its place is a number written wrong.
        {"brak", NrbCheck::Malformed},
        {"abc", NrbCheck::Malformed},
        {"PL", NrbCheck::Malformed},
        {" numer konta ", NrbCheck::Malformed},
        {"- -", NrbCheck::Malformed},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(common::CheckNrb(QString::fromUtf8(c.text)), c.expected) << c.text;
        EXPECT_EQ(common::NrbProblem(QString::fromUtf8(c.text)).isEmpty(),
                  c.expected == NrbCheck::Valid || c.expected == NrbCheck::Empty)
            << c.text;
    }
}

class NrbQuestion : public Windows {};

TEST_F(NrbQuestion, AskedOnlyForANumberThatFails)
{
    for (const char *text : {"27 1140 2004 0000 3002 4535 5266", "", "   ", "DE89 3704 0044 0532 0130 00"})
        EXPECT_TRUE(common::ConfirmNrb(QString::fromUtf8(text), QStringLiteral("Dane firmy"))) << text;
    EXPECT_TRUE(DialogScript::shown().empty());

    struct Case {
        const char *text;
        const char *problem;
    };
    const Case cases[] = {
        {" 28 1140 2004 0000 3002 4535 5266 ",
         "Numer rachunku 28 1140 2004 0000 3002 4535 5266 ma błędne cyfry kontrolne: sprawdź, czy został dobrze "
         "przepisany."},
        {"12 3456",
         "12 3456 nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr, a numer zagraniczny (IBAN) "
         "zaczyna się od kodu kraju i dwóch cyfr kontrolnych."},
        {" abc ",
         "abc nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr, a numer zagraniczny (IBAN) "
         "zaczyna się od kodu kraju i dwóch cyfr kontrolnych."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QString::fromUtf8(c.problem), common::NrbProblem(QString::fromUtf8(c.text)));
        for (int answer : {forms::vbYes, forms::vbNo}) {
            DialogScript::reset();
            DialogScript::expectMsgBox(answer);
            EXPECT_EQ(common::ConfirmNrb(QString::fromUtf8(c.text), QStringLiteral("Dane firmy")), answer == forms::vbYes);
            EXPECT_EQ(DialogScript::last().prompt, QString::fromUtf8(c.problem) + QStringLiteral("\r\nCzy mimo to go zapisać?"));
            EXPECT_EQ(DialogScript::last().title, QStringLiteral("Dane firmy"));
            EXPECT_EQ(DialogScript::last().buttonSet(), forms::vbYesNo);
            EXPECT_EQ(DialogScript::last().defaultButton(), forms::vbDefaultButton2);
        }
    }
}

} // namespace commontest

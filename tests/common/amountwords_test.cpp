/*
 * Checks how amounts are spelled in Polish words, from whole sentences down to the single words
 * they are built of. One table runs each amount through AmountInWords twice, with grosze as a
 * fraction and as words, and expects no message box. A second test takes amounts beyond the range,
 * where the call shows a message and returns figures instead. The last one asks NumberWord
 * directly, including selectors and kinds that have no word. The message checks go through the
 * shared DialogScript, so its state must be cleared and the reply queued before a call that shows
 * a box.
 */
#include "common/amountwords.h"
#include "common_support.h"
#include "platform/vb/currency.h"

using common::AmountInWords;
using common::GroszeForm;

namespace {

vb::Currency Amount(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

struct WordsCase {
    const char *amount;
    const char *figures;   // lidrano and domelta: grosze as NN/100
    const char *words;     // vostira: grosze in words
};

// Units, teens, tens, hundreds, every group and its noun forms, and the grosze.
const WordsCase kCases[] = {
    {"1234.56", "jeden tysiąc dwieście trzydzieści cztery złote 56/100",
     "jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt sześć groszy"},
    {"1", "jeden złoty", "jeden złoty"},
    {"2", "dwa złote", "dwa złote"},
    {"5", "pięć złotych", "pięć złotych"},
    {"10", "dziesięć złotych", "dziesięć złotych"},
    {"11", "jedenaście złotych", "jedenaście złotych"},
    {"14", "czternaście złotych", "czternaście złotych"},
    {"19", "dziewiętnaście złotych", "dziewiętnaście złotych"},
    {"20", "dwadzieścia złotych", "dwadzieścia złotych"},
    {"21.05", "dwadzieścia jeden złotych 5/100", "dwadzieścia jeden złotych pięć groszy"},
    {"22", "dwadzieścia dwa złote", "dwadzieścia dwa złote"},
    {"56", "pięćdziesiąt sześć złotych", "pięćdziesiąt sześć złotych"},
    {"99", "dziewięćdziesiąt dziewięć złotych", "dziewięćdziesiąt dziewięć złotych"},
    {"101", "sto jeden złotych", "sto jeden złotych"},
    {"113", "sto trzynaście złotych", "sto trzynaście złotych"},
    {"340", "trzysta czterdzieści złotych", "trzysta czterdzieści złotych"},
    {"999", "dziewięćset dziewięćdziesiąt dziewięć złotych", "dziewięćset dziewięćdziesiąt dziewięć złotych"},
    {"1000", "jeden tysiąc złotych", "jeden tysiąc złotych"},
    {"1001", "jeden tysiąc jeden złotych", "jeden tysiąc jeden złotych"},
    {"2001", "dwa tysiące jeden złotych", "dwa tysiące jeden złotych"},
    {"12000", "dwanaście tysięcy złotych", "dwanaście tysięcy złotych"},
    {"22000", "dwadzieścia dwa tysiące złotych", "dwadzieścia dwa tysiące złotych"},
    {"112000", "sto dwanaście tysięcy złotych", "sto dwanaście tysięcy złotych"},
    {"1000000", "jeden milion złotych", "jeden milion złotych"},
    {"1000001", "jeden milion jeden złotych", "jeden milion jeden złotych"},
    {"1000002", "jeden milion dwa złote", "jeden milion dwa złote"},
    {"2000000", "dwa miliony złotych", "dwa miliony złotych"},
    {"5000000", "pięć milionów złotych", "pięć milionów złotych"},
    {"1000005000", "jeden miliard pięć tysięcy złotych", "jeden miliard pięć tysięcy złotych"},
    {"5000000000", "pięć miliardów złotych", "pięć miliardów złotych"},
    {"0.01", "1/100", "jeden grosz"},
    {"0.02", "2/100", "dwa grosze"},
    {"0.12", "12/100", "dwanaście groszy"},
    {"0.22", "22/100", "dwadzieścia dwa grosze"},
    {"0.50", "50/100", "pięćdziesiąt groszy"},
    {"15.50", "piętnaście złotych 50/100", "piętnaście złotych pięćdziesiąt groszy"},
    {"-15.50", "piętnaście złotych 50/100", "piętnaście złotych pięćdziesiąt groszy"},
    {"10.999", "jedenaście złotych", "jedenaście złotych"},
    {"0.005", "1/100", "jeden grosz"},
    {"0.0049", "", ""},
    {"0", "", ""},
    {"999999999999.99",
     "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
     "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych 99/100",
     "dziewięćset dziewięćdziesiąt dziewięć miliardów dziewięćset dziewięćdziesiąt dziewięć milionów "
     "dziewięćset dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych "
     "dziewięćdziesiąt dziewięć groszy"},
};

class AmountWords : public commontest::Foundation {};

TEST_F(AmountWords, TableOfAmounts)
{
    for (const WordsCase &c : kCases) {
        EXPECT_EQ(QString::fromUtf8(c.figures), AmountInWords(Amount(c.amount))) << c.amount;
        EXPECT_EQ(QString::fromUtf8(c.words), AmountInWords(Amount(c.amount), GroszeForm::Words)) << c.amount;
    }
    // 999999999999.99, the largest amount in the table, must still be spelled without a message.
    EXPECT_TRUE(forms::DialogScript::shown().empty());
}

// The first amount lies half a grosz above the largest one in the table and is already refused.
// The figures come back unrounded and without the minus, with a leading blank and a decimal point,
// while the message writes the same amount with a comma.
TEST_F(AmountWords, OutOfRangeShowsMessageAndReturnsFigures)
{
    struct Case {
        const char *amount, *shownAmount, *figures;
    } cases[] = {
        {"999999999999.995", "999999999999,995", " 999999999999.995"},
        {"-1000000000000.5", "1000000000000,5", " 1000000000000.5"},
        {"5000000000000", "5000000000000", " 5000000000000"},
    };
    for (const Case &c : cases) {
        // Without the reset, the count of one below would include messages of earlier rows.
        forms::DialogScript::reset();
        forms::DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_EQ(QString::fromLatin1(c.figures), AmountInWords(Amount(c.amount))) << c.amount;
        // ASSERT, since last() is read next and needs a message to exist; a failure here ends the
        // test and skips the remaining rows.
        ASSERT_EQ(1u, forms::DialogScript::shown().size());
        const auto &shown = forms::DialogScript::last();
        EXPECT_EQ(QStringLiteral("Kwota - ") + QString::fromLatin1(c.shownAmount) +
                      QStringLiteral(" - jest za duża. Nie potrafię przedstawić jej słownie"),
                  shown.prompt);
        EXPECT_EQ(QStringLiteral("Przekroczony zakres"), shown.title);
        EXPECT_EQ(forms::vbInformation, shown.icon());
        EXPECT_EQ(forms::vbOKOnly, shown.buttonSet());
    }
}

// The first argument picks the kind of word and the second selects within it: tens are selected by
// their digit, so (1, 7) is 70, while 17 is a single word of kind 0.
TEST_F(AmountWords, NumberWordTable)
{
    EXPECT_EQ(QString(), common::NumberWord(0, 0));
    EXPECT_EQ(QStringLiteral("siedemnaście"), common::NumberWord(0, 17));
    EXPECT_EQ(QStringLiteral("siedemdziesiąt"), common::NumberWord(1, 7));
    EXPECT_EQ(QStringLiteral("dwieście"), common::NumberWord(2, 2));
    EXPECT_EQ(QStringLiteral("tysiące"), common::NumberWord(5, 3));
    EXPECT_EQ(QString(), common::NumberWord(5, 20));       // a group of zero has no noun
    // Unlike the thousands, the currency noun stays when its group is zero: 1000 is "jeden tysiąc
    // złotych".
    EXPECT_EQ(QStringLiteral("złotych"), common::NumberWord(4, 20));
    EXPECT_EQ(QString(), common::NumberWord(4, 22));       // selector out of range
    EXPECT_EQ(QString(), common::NumberWord(8, 1));        // kind out of range
    // Kind 0 has no word for 20, which belongs to the tens.
    EXPECT_EQ(QString(), common::NumberWord(0, 20));
}

} // namespace

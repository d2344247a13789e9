// The column formula language: what each formula computes from the cells to its left and the
// previous month, the clear refusal of what the language does not know, and the renumbering of
// references when a column is inserted or deleted.
#include "lidrano/payroll/formuly.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::payroll;

vb::Currency Cur(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

// Same month: K1 1000, K2 500, K3 3; previous month: P1 10, P2 20, P3 30, every other column 0.
ZrodloWartosci FormulaSource()
{
    ZrodloWartosci z;
    z.biezacy = [](int n) { return n == 1 ? Cur("1000") : n == 2 ? Cur("500") : n == 3 ? Cur("3") : vb::Currency(); };
    z.poprzedni = [](int n) { return n <= 3 ? Cur("10") * std::int64_t(n) : vb::Currency(); };
    return z;
}

WynikObliczenia Compute(const QString &text, int column)
{
    const WynikParsowania p = ParsujFormule(text);
    if (p.blad) {
        WynikObliczenia w;
        w.blad = p.blad;
        return w;
    }
    return ObliczFormule(p.formula, column, FormulaSource());
}

TEST(FormulaLanguage, ComputesFromLeftToRightWithoutPrecedence)
{
    struct Case {
        const char *formula;
        int column;
        const char *expected;
    } cases[] = {
        {"1000", 4, "1000"},
        {" 12,5 ", 4, "12.5"},
        {"-5", 4, "-5"},
        {"0.25", 4, "0.25"},
        {"", 4, "0"},
        {"   ", 4, "0"},
        {"K1 + K2", 4, "1500"},
        {"k1 + p2", 4, "1020"},
        {"K1 - K2 * 0,20", 4, "100"},                // ((K1 - K2) * 0,20)
        {"K1 - K2 * 0,20 - K3", 4, "97"},
        {"+ K1", 4, "1000"},
        {"K1 K2", 4, "500"},                         // no operator yet: the operand replaces the amount
        {"K1 + K2 K3", 4, "1503"},                   // the operator stays for the next operand
        {"K1  +   K2", 4, "1500"},                   // blanks in a row are one separator
        {"K1 / K3", 4, "333.3333"},
        {"2 / 3", 4, "0.6667"},
        {"1 / 8", 4, "0.125"},
        {"1,005 Z:0,01", 4, "1.01"},                 // a half step rounds up
        {"1,0049 Z:0,01", 4, "1"},
        {"0 - 1,005 Z:0,01", 4, "-1"},               // up, also below zero
        {"1234,56 Z:10", 4, "1230"},
        {"K1 + K2 Z:0,01 * K3", 4, "4500"},          // rounding keeps the pending operator
        {"0,333 Z:0,01 * 3", 4, "0.99"},             // rounded before the multiplication
        {"120 {kwota}", 4, "120"},
        {"{kwota} 120", 4, "0"},
        {"1 2 3 {K99 abc}", 4, "3"},                 // nothing after the brace is read
        {"P3", 3, "30"},                             // the previous month may be read in any column
        {"P40", 1, "0"},
        {"K2", 3, "500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        const WynikObliczenia w = Compute(QString::fromUtf8(c.formula), c.column);
        ASSERT_FALSE(w.blad) << w.blad->komunikat.toStdString();
        EXPECT_EQ(w.wartosc, Cur(c.expected));
    }
}

TEST(FormulaLanguage, RefusesWhatItCannotComputeWithAMessageNamingTheElement)
{
    struct Case {
        const char *formula;
        int column;
        const char *message;
        bool fromTheRight;
    } cases[] = {
        {"K4", 4, "Nie można pobierać wartości z prawej strony obliczanej komórki", true},
        {"K1 + K5", 4, "Nie można pobierać wartości z prawej strony obliczanej komórki", true},
        {"K1", 1, "Nie można pobierać wartości z prawej strony obliczanej komórki", true},
        {"K0", 4, "Formuła odwołuje się do kolumny 'K0', której nie ma (są kolumny 1 do 40).", false},
        {"K1 + K41", 44, "Formuła odwołuje się do kolumny 'K41', której nie ma (są kolumny 1 do 40).", false},
        {"P41", 4, "Formuła odwołuje się do kolumny 'P41', której nie ma (są kolumny 1 do 40).", false},
        {"K1a", 4, "Nie rozumiem elementu formuły 'K1a': po literze K ma stać numer kolumny.", false},
        {"p", 4, "Nie rozumiem elementu formuły 'p': po literze P ma stać numer kolumny.", false},
        {"K1 +- K2", 4, "Znak działania w '+-' musi stać osobno, oddzielony spacjami.", false},
        {"K1 -5", 4, "Znak działania w '-5' musi stać osobno, oddzielony spacjami.", false},
        {"K1 abc", 4, "Nie rozumiem elementu formuły 'abc'.", false},
        {"1e3", 4, "Nie rozumiem elementu formuły '1e3'.", false},
        {"K1 Zaokr:0.01", 4, "Nie rozumiem elementu formuły 'Zaokr:0.01': zaokrąglenie zapisuje się Z:krok, np. Z:0,01.", false},
        {"K1 Z:abc", 4, "Krok zaokrąglenia w 'Z:abc' nie jest liczbą.", false},
        {"K1 Z:0", 4, "Krok zaokrąglenia w 'Z:0' nie może być zerem.", false},
        {"K1 / 0", 4, "Dzielenie przez zero: '0' ma wartość 0.", false},
        {"K1 / P4", 5, "Dzielenie przez zero: 'P4' ma wartość 0.", false},
        {"900000000000000 * 1000", 4, "Kwota poza zakresem przy '1000'.", false},
        {"900000000000000 + 900000000000000", 4, "Kwota poza zakresem przy '900000000000000'.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        const WynikObliczenia w = Compute(QString::fromUtf8(c.formula), c.column);
        ASSERT_TRUE(w.blad);
        EXPECT_EQ(w.blad->komunikat, QString::fromUtf8(c.message));
        EXPECT_EQ(w.zPrawej, c.fromTheRight);
    }
}

TEST(FormulaLanguage, ReadsANumberOnlyInTheSheetsOwnNotation)
{
    struct Case {
        const char *text;
        const char *expected;  // null: no number
    } cases[] = {
        {"1000", "1000"}, {" 0,5 ", "0.5"}, {"-0,20", "-0.2"}, {"+3", "3"}, {",5", "0.5"}, {"7.", "7"},
        {"1 000", nullptr}, {"1e3", nullptr}, {"0x10", nullptr}, {"1,2,3", nullptr}, {"", nullptr}, {"-", nullptr},
        {"1000000000000000", nullptr},  // beyond the range of an amount
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto n = CzytajLiczbe(QString::fromLatin1(c.text));
        if (c.expected) {
            ASSERT_TRUE(n);
            EXPECT_EQ(*n, Cur(c.expected));
        } else {
            EXPECT_FALSE(n);
        }
    }
}

TEST(FormulaLanguage, RenumbersReferencesFromTheChangedColumnOn)
{
    struct Case {
        const char *formula;
        int column;
        int direction;
        const char *expected;
    } cases[] = {
        {"K12 + P12", 1, 1, "K13 + P13"},
        {"K1 + K12", 1, 1, "K2 + K13"},
        {"K4 - P5", 3, -1, "K3 - P4"},
        {"k3 + p4", 4, 1, "K3 + P5"},               // references left of the column stay
        {"K1 + K2 {suma}", 4, 1, "K1 + K2 {SUMA}"},  // the text is stored in upper case
        {"K4 {K4}", 4, 1, "K5 {K5}"},               // comments too
        {"K1", 1, -1, "K0"},                        // the deleted column's own reference goes left
        {"K40 + P40", 1, 1, "K41 + P41"},
        {"K41", 1, -1, "K41"},                      // above the sheet: no reference it renumbers
        {"K03", 1, 1, "K03"},
        {"K1 Z:0,1 ZAOKR:0.01", 1, 1, "K2 Z:0,1 ZAOKR:0.01"},
        {"K9 + K10 + K19", 9, 1, "K10 + K11 + K20"},  // each reference moves once
        {"K10 + K9", 9, -1, "K9 + K8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(PrzenumerujFormule(QString::fromLatin1(c.formula), c.column, c.direction), QString::fromLatin1(c.expected));
    }
}

} // namespace

// The payroll sheet as values: the sample sheet against a hand computation, a month row that
// stops at a failing formula, the column sums, the display formats, and inserting and deleting
// columns with the references following the moved columns.
#include "lidrano/payroll/arkusz.h"
#include "common/formhelpers.h"
#include "platform/vb/variant.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::payroll;

vb::Currency Amount(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

std::vector<vb::Currency> Row(const Arkusz &a, int month, int columns = 11)
{
    std::vector<vb::Currency> out;
    for (int c = 1; c <= columns; ++c)
        out.push_back(a.Wartosci[c][month]);
    return out;
}

std::vector<vb::Currency> Amounts(std::initializer_list<const char *> texts)
{
    std::vector<vb::Currency> out;
    for (const char *t : texts)
        out.push_back(Amount(t));
    return out;
}

// By hand: K4, K5, K6 grow each month by K3, 100 and 10; K7 = (K4 - K5) * 0,20 - K6 rounded to
// 0,1; K8 is this month's part of it.
TEST(PayrollSheet, TheSampleComputesTheHandFiguresOfEveryMonth)
{
    Arkusz a;
    WstawPrzyklad(a);
    const WynikArkusza w = ObliczArkusz(a);
    EXPECT_TRUE(w.bledy.empty());
    EXPECT_EQ(Row(a, 1), Amounts({"1000", "500", "1500", "1500", "100", "10", "270", "270", "1230", "200", "1430"}));
    EXPECT_EQ(Row(a, 2), Amounts({"1000", "500", "1500", "3000", "200", "20", "540", "270", "1230", "200", "1430"}));
    EXPECT_EQ(Row(a, 3), Amounts({"1000", "500", "1500", "4500", "300", "30", "810", "270", "1230", "200", "1430"}));
    EXPECT_EQ(Row(a, 12), Amounts({"1000", "500", "1500", "18000", "1200", "120", "3240", "270", "1230", "200", "1430"}));
    EXPECT_EQ(a.Kolumny[3].Nazwa, QStringLiteral("Razem"));
    EXPECT_EQ(a.Kolumny[11].Nazwa, QStringLiteral("DO wypłaty"));
    for (int c = 1; c <= LiczbaKolumn; ++c)
        EXPECT_EQ(a.Kolumny[c].ListaPlac, c == 1 || c == 2 || (c >= 8 && c <= 11)) << c;
}

TEST(PayrollSheet, AFailingFormulaStopsItsMonthOnlyAndIsReportedWithItsPlace)
{
    Arkusz a;
    WstawPrzyklad(a);
    ObliczArkusz(a);  // every amount computed once
    a.Formuly[5][3] = QStringLiteral("K5");
    a.Formuly[2][7] = QStringLiteral("K1 / 0");
    a.Formuly[1][3] = QStringLiteral("2000");
    const WynikArkusza w = ObliczArkusz(a);
    ASSERT_EQ(w.bledy.size(), 2u);
    EXPECT_EQ(TekstBledu(w.bledy[0]),
              QStringLiteral("Wiersz:3 Kolumna:5\nNie można pobierać wartości z prawej strony obliczanej komórki"));
    EXPECT_EQ(TekstBledu(w.bledy[1]), QStringLiteral("Wiersz:7 Kolumna:2\nDzielenie przez zero: '0' ma wartość 0."));
    // Month 3: the columns left of the failure are new, the others keep the earlier amounts.
    EXPECT_EQ(Row(a, 3), Amounts({"2000", "1000", "3000", "6000", "300", "30", "810", "270", "1230", "200", "1430"}));
    // Month 4 goes on from what month 3 holds.
    EXPECT_EQ(a.Wartosci[4][4], Amount("7500"));
    EXPECT_EQ(a.Wartosci[5][4], Amount("400"));
}

TEST(PayrollSheet, AFormulaRepeatedInEveryMonthFailsOncePerMonth)
{
    Arkusz a;
    for (int r = 1; r <= LiczbaMiesiecy; ++r)
        a.Formuly[3][r] = QStringLiteral("K3");
    const WynikArkusza w = ObliczArkusz(a);
    ASSERT_EQ(w.bledy.size(), size_t(LiczbaMiesiecy));
    for (int r = 1; r <= LiczbaMiesiecy; ++r)
        EXPECT_EQ(w.bledy[r - 1].miesiac, r);
}

TEST(PayrollSheet, SumsTheMarkedColumnsOverTheTwelveMonths)
{
    Arkusz a;
    WstawPrzyklad(a);
    a.Kolumny[1].Sumowanie = true;
    a.Kolumny[7].Sumowanie = true;
    const WynikArkusza w = ObliczArkusz(a);
    ASSERT_TRUE(w.sumy[1] && w.sumy[7]);
    EXPECT_EQ(*w.sumy[1], Amount("12000"));
    EXPECT_EQ(*w.sumy[7], Amount("21060"));  // 270 * (1 + 2 + ... + 12)
    EXPECT_FALSE(w.sumy[2]);
}

TEST(PayrollSheet, ShowsAmountsInTheColumnsFormat)
{
    struct Case {
        const char *formula;
        int format;
        QString expected;
    } cases[] = {
        {"1000", FormatKwota, QStringLiteral("1000")},  // a number keeps the text typed
        {"1000 {x}", FormatKwota, common::FormatCurrency(vb::Variant(Amount("1000")))},
        {"1500 + 0,5", FormatLiczba, common::FormatNumber(vb::Variant(Amount("1500.5")))},
        {"1500 + 0,5", FormatTekst, QStringLiteral("1500,5")},
        {"0 + 0,5", FormatTekst, QStringLiteral("0,5")},
        {"45000 + 0", FormatData, QStringLiteral("15-03-2023")},
        {"", FormatKwota, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.formula);
        Arkusz a;
        a.Formuly[1][1] = QString::fromUtf8(c.formula);
        a.Kolumny[1].Format = c.format;
        ObliczArkusz(a);
        EXPECT_EQ(TekstKomorki(a, 1, 1), c.expected);
    }
    EXPECT_EQ(FormatujKwote(Amount("1500"), FormatKwota), common::FormatCurrency(vb::Variant(Amount("1500"))));
}

TEST(PayrollSheet, InsertingAColumnKeepsEveryAmountInItsMovedColumn)
{
    Arkusz a;
    WstawPrzyklad(a);
    a.Kolumny[4].Sumowanie = true;
    WstawKolumne(a, 4);
    EXPECT_EQ(a.Kolumny[4].Nazwa, QString());
    EXPECT_TRUE(a.Kolumny[4].Sumowanie);  // the other fields are those of the definition that was there
    EXPECT_EQ(a.Kolumny[5].Nazwa, QStringLiteral("Podstawa narast"));
    for (int r = 1; r <= LiczbaMiesiecy; ++r)
        EXPECT_TRUE(a.Formuly[4][r].isEmpty());
    // The moved column follows itself: its running total reads its own previous month.
    EXPECT_EQ(a.Formuly[5][1], QStringLiteral("K3 + P5"));
    EXPECT_EQ(a.Formuly[8][1], QStringLiteral("K5 - K6 * 0,20 - K7 Z:0,1"));
    EXPECT_EQ(a.Formuly[12][1], QStringLiteral("K10 + K11"));
    EXPECT_EQ(a.Formuly[3][1], QStringLiteral("K1 + K2"));  // left of the insert: as typed
    ObliczArkusz(a);
    EXPECT_EQ(Row(a, 2, 12), Amounts({"1000", "500", "1500", "0", "3000", "200", "20", "540", "270", "1230", "200", "1430"}));
}

TEST(PayrollSheet, DeletingAColumnMovesTheRestLeft)
{
    Arkusz a;
    WstawPrzyklad(a);
    a.Formuly[40][1] = QStringLiteral("1");
    a.Kolumny[40].Nazwa = QStringLiteral("Ostatnia");
    WstawKolumne(a, 4);
    UsunKolumne(a, 4);
    EXPECT_EQ(a.Formuly[4][1], QStringLiteral("K3 + P4"));
    EXPECT_EQ(a.Formuly[11][6], QStringLiteral("K9 + K10"));
    EXPECT_EQ(a.Kolumny[4].Nazwa, QStringLiteral("Podstawa narast"));
    EXPECT_EQ(a.Kolumny[40].Nazwa, QString());  // inserting pushed the last column out
    EXPECT_TRUE(a.Formuly[40][1].isEmpty());
    ObliczArkusz(a);
    EXPECT_EQ(Row(a, 2), Amounts({"1000", "500", "1500", "3000", "200", "20", "540", "270", "1230", "200", "1430"}));

    // Deleting the first column leaves K0 behind, which the computation then refuses by name.
    UsunKolumne(a, 1);
    EXPECT_EQ(a.Formuly[1][1], QStringLiteral("0,5 * K0"));
    const WynikArkusza w = ObliczArkusz(a);
    ASSERT_FALSE(w.bledy.empty());
    EXPECT_EQ(w.bledy[0].kolumna, 1);
    EXPECT_TRUE(w.bledy[0].komunikat.contains(QStringLiteral("'K0'")));
}

} // namespace

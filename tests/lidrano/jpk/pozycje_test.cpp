// The declaration part's positions as the schema takes them.
#include "lidrano/jpk/pozycje.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using namespace lidrano::jpk;

DeklaracjaPola obliczone()
{
    DeklaracjaPola p;
    WyczyscPola(p);
    return p;
}

QStringList nazwy(const std::vector<ElementXml> &e)
{
    QStringList n;
    for (const ElementXml &x : e)
        n << x.nazwa;
    return n;
}

QString wartosc(const std::vector<ElementXml> &e, const QString &nazwa)
{
    for (const ElementXml &x : e)
        if (x.nazwa == nazwa)
            return x.wartosc;
    return QStringLiteral("<none>");
}

TEST(PozycjeDeklaracji, AmountsAreWholeZlotyInTheSchemasOrder)
{
    DeklaracjaPola p = obliczone();
    p[20] = QStringLiteral("1234,56");   // typed with grosze
    p[52] = QStringLiteral("0");
    p[62] = QStringLiteral("15");
    p[63] = QStringLiteral("1");
    p[64] = QStringLiteral("0");
    p[69] = QStringLiteral("-3");
    QStringList bledy;
    const std::vector<ElementXml> e = PozycjeDeklaracji(p, bledy);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    QStringList expected;
    for (int n = 10; n <= 52; ++n)
        expected << QStringLiteral("P_%1").arg(n);
    expected << QStringLiteral("P_62") << QStringLiteral("P_63") << QStringLiteral("P_68") << QStringLiteral("P_69")
             << QStringLiteral("P_ORDZU");
    EXPECT_EQ(nazwy(e), expected);
    EXPECT_EQ(wartosc(e, QStringLiteral("P_20")), "1235");
    EXPECT_EQ(wartosc(e, QStringLiteral("P_68")), "0");   // P_68 comes with P_69
    EXPECT_EQ(wartosc(e, QStringLiteral("P_ORDZU")), "0");
}

TEST(PozycjeDeklaracji, TheRefundIsTheSchemasChoice)
{
    DeklaracjaPola p = obliczone();
    p[54] = QStringLiteral("500");
    p[56] = QStringLiteral("1");
    p[59] = QStringLiteral("1");
    p[60] = QStringLiteral("200");
    p.rodzajPrzyszlego = QStringLiteral("  PIT-5  ");
    QStringList bledy;
    const std::vector<ElementXml> e = PozycjeDeklaracji(p, bledy);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'\n').toStdString();
    const QStringList n = nazwy(e);
    const qsizetype i = n.indexOf(QStringLiteral("P_54"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(n.mid(i, 5), (QStringList{"P_54", "P_56", "P_59", "P_60", "P_61"}));
    EXPECT_EQ(wartosc(e, QStringLiteral("P_61")), "PIT-5");
}

TEST(PozycjeDeklaracji, FieldsTheSchemaWouldRefuseAreNamed)
{
    struct Case {
        const char *opis;
        std::initializer_list<std::pair<int, const char *>> pola;
        const char *blad;
    };
    const Case cases[] = {
        {"text that is no amount", {{20, "abc"}}, "Pole P_20 nie zawiera kwoty: 'abc'."},
        {"negative tax payable", {{51, "-100"}}, "Pole P_51 nie może być ujemne (-100)."},
        {"negative carry-over", {{62, "-250"}}, "Pole P_62 nie może być ujemne (-250)."},
        {"positive correction", {{46, "5"}}, "Pole P_46 nie może być dodatnie (5)."},
        {"refund without its term", {{54, "100"}}, "Przy zwrocie nadwyżki (P_54) wpisz 1 w jednym z pól P_55, P_56, P_57 albo P_58."},
        {"two terms", {{54, "100"}, {55, "1"}, {57, "1"}}, "Przy zwrocie nadwyżki (P_54) wpisz 1 w jednym z pól P_55, P_56, P_57 albo P_58."},
        {"term without refund", {{55, "1"}}, "Pola P_55 do P_61 wypełnia się tylko przy zwrocie nadwyżki (P_54)."},
        {"P_59 without P_60", {{54, "100"}, {55, "1"}, {59, "1"}},
         "Zaliczenie zwrotu na poczet przyszłych zobowiązań wymaga wypełnienia pól P_59, P_60 i P_61."},
        {"a yes-field holding 2", {{63, "2"}}, "Pole P_63 przyjmuje tylko wartość 1 (tak) albo pozostaje puste."},
    };
    for (const Case &c : cases) {
        DeklaracjaPola p = obliczone();
        for (const auto &[n, w] : c.pola)
            p[n] = QString::fromUtf8(w);
        QStringList bledy;
        PozycjeDeklaracji(p, bledy);
        EXPECT_EQ(bledy, QStringList{QString::fromUtf8(c.blad)}) << c.opis;
    }
}

} // namespace

// The declaration part's positions as the schema takes them.
#include "lidrano/jpk/declarationpositions.h"
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using namespace lidrano::jpk;

DeclarationFields computed()
{
    DeclarationFields p;
    WyczyscPola(p);
    return p;
}

QStringList names(const std::vector<XmlElement> &e)
{
    QStringList n;
    for (const XmlElement &x : e)
        n << x.name;
    return n;
}

QString value(const std::vector<XmlElement> &e, const QString &name)
{
    for (const XmlElement &x : e)
        if (x.name == name)
            return x.value;
    return QStringLiteral("<none>");
}

TEST(DeclarationPositions, AmountsAreWholeZlotyInTheSchemasOrder)
{
    DeclarationFields p = computed();
    p[20] = QStringLiteral("1234,56");   // typed with grosze
    p[52] = QStringLiteral("0");
    p[62] = QStringLiteral("15");
    p[63] = QStringLiteral("1");
    p[64] = QStringLiteral("0");
    p[69] = QStringLiteral("-3");
    QStringList errors;
    const std::vector<XmlElement> e = DeclarationPositions(p, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QStringList expected;
    for (int n = 10; n <= 52; ++n)
        expected << QStringLiteral("P_%1").arg(n);
    expected << QStringLiteral("P_62") << QStringLiteral("P_63") << QStringLiteral("P_68") << QStringLiteral("P_69")
             << QStringLiteral("P_ORDZU");
    EXPECT_EQ(names(e), expected);
    EXPECT_EQ(value(e, QStringLiteral("P_20")), "1235");
    // Whole złoty by magnitude, below zero too (a correction's negative amounts).
    for (const auto &[typed, written] : {std::pair{"-1000,50", "-1001"}, {"-1000,49", "-1000"}, {"-0,50", "-1"}, {"1000,50", "1001"}}) {
        DeclarationFields q = computed();
        q[19] = QString::fromLatin1(typed);
        QStringList refused;
        EXPECT_EQ(value(DeclarationPositions(q, refused), QStringLiteral("P_19")), QString::fromLatin1(written)) << typed;
        EXPECT_TRUE(refused.isEmpty());
    }
    EXPECT_EQ(value(e, QStringLiteral("P_68")), "0");   // P_68 comes with P_69
    EXPECT_EQ(value(e, QStringLiteral("P_ORDZU")), "0");
}

TEST(DeclarationPositions, TheRefundIsTheSchemasChoice)
{
    DeclarationFields p = computed();
    p[54] = QStringLiteral("500");
    p[56] = QStringLiteral("1");
    p[59] = QStringLiteral("1");
    p[60] = QStringLiteral("200");
    p.futureLiability = QStringLiteral("  PIT-5  ");
    QStringList errors;
    const std::vector<XmlElement> e = DeclarationPositions(p, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QStringList n = names(e);
    const qsizetype i = n.indexOf(QStringLiteral("P_54"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(n.mid(i, 5), (QStringList{"P_54", "P_56", "P_59", "P_60", "P_61"}));
    EXPECT_EQ(value(e, QStringLiteral("P_61")), "PIT-5");
}

TEST(DeclarationPositions, FieldsTheSchemaWouldRefuseAreNamed)
{
    struct Case {
        const char *name;
        std::initializer_list<std::pair<int, const char *>> fields;
        const char *error;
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
        DeclarationFields p = computed();
        for (const auto &[n, w] : c.fields)
            p[n] = QString::fromUtf8(w);
        QStringList errors;
        DeclarationPositions(p, errors);
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.error)}) << c.name;
    }
}

} // namespace

// The exchange file: blocks listed in order, malformed ones named and kept, values as they
// stand, the code page, and a removal that leaves every other line as it was.
#include "shell_support.h"
#include "vostira/shell/plikvs.h"
#include "platform/vb/vbfunc.h"

namespace {

using vostiratest::Vostira;

QByteArray ansi(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        out.append(static_cast<char>(c.unicode() < 128 ? c.unicode() : vb::Asc(QString(c))));
    return out;
}

// A block of 16 lines (and `extra` further ones) with the name, title and amount given.
QString blok(const QString &nazwa, const QString &tytul, const QString &kwota, int extra = 0)
{
    QStringList l = {QStringLiteral("*** przelew"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                     QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("NAZWA=") + nazwa, QStringLiteral("NAZWA1="),
                     QStringLiteral("ULICA=Długa 5"), QStringLiteral("KOD=90-001"), QStringLiteral("MIASTO=Łódź"),
                     QStringLiteral("BANK=NBP"), QStringLiteral("KONTO=12 1010"), QStringLiteral("TYTUL=") + tytul,
                     QStringLiteral("KWOTA=") + kwota, QStringLiteral("DATA=15-03-2024")};
    for (int i = 0; i < extra; ++i)
        l << QStringLiteral("dodatkowa %1").arg(i);
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

class PlikVs : public Vostira {
protected:
    QString write(const QString &text)
    {
        const QString path = common::DatabaseFolder + QStringLiteral("VS.EXP");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ansi(text));
        f.close();
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    std::vector<QString> names(const QString &path)
    {
        std::vector<QString> out;
        for (const vostira::BlokVs &b : vostira::CzytajPlikVs(path).bloki)
            out.push_back(b.nazwa);
        return out;
    }
};

TEST_F(PlikVs, SoundBlocksAreListedAndMalformedOnesNamedAndKept)
{
    const QString head = QStringLiteral("nagłówek\r\n");
    const QString path = write(head + blok(QStringLiteral("Ząb"), QStringLiteral("T1"), QStringLiteral("12,50")) +
                               blok(QStringLiteral("B"), QStringLiteral("T2"), QStringLiteral("dużo")) +
                               blok(QStringLiteral("C"), QStringLiteral("T3"), QStringLiteral("3"), 2) +
                               QStringLiteral("*** krótki\r\nx\r\n") +
                               blok(QStringLiteral("E"), QStringLiteral("T5"), QStringLiteral("5")));
    const vostira::PlikVs p = vostira::CzytajPlikVs(path);
    ASSERT_EQ(p.bloki.size(), 3u);
    EXPECT_EQ(p.bloki[0].nazwa, QStringLiteral("Ząb")) << "read in the Windows code page";
    EXPECT_TRUE(p.bloki[0].wartosc == vb::Currency::fromRaw(125000));
    EXPECT_EQ(p.bloki[0].miasto, QStringLiteral("Łódź"));
    EXPECT_EQ(p.bloki[1].numer, 2);
    EXPECT_EQ(p.bloki[2].numer, 4) << "the short block does not swallow the next one";
    EXPECT_EQ(p.wadliwe, (std::vector<int>{2, 4}));

    // Taking the first block leaves the malformed ones and the lines before the blocks.
    vostira::UsunBlokVs(path, p.bloki[0].numer);
    EXPECT_EQ(names(path), (std::vector<QString>{QStringLiteral("C"), QStringLiteral("E")}));
    EXPECT_EQ(vostira::CzytajPlikVs(path).wadliwe, (std::vector<int>{1, 3}));
    EXPECT_TRUE(read(path).startsWith(ansi(head)));
}

TEST_F(PlikVs, RemovingABlockKeepsTheOthersByteForByte)
{
    QString all;
    for (const char *n : {"A", "B", "C", "D", "E"})
        all += blok(QString::fromLatin1(n), QStringLiteral("tytuł"), QStringLiteral("1"));
    const QString path = write(all);
    struct Case {
        int numer;
        std::vector<QString> left;
    } const cases[] = {
        {0, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}},
        {2, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")}},
        {7, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")}},   // no such block: unchanged
    };
    for (const Case &c : cases) {
        vostira::UsunBlokVs(path, c.numer);
        EXPECT_EQ(names(path), c.left) << c.numer;
    }
    QString expected;
    for (const char *n : {"B", "C", "E"})
        expected += blok(QString::fromLatin1(n), QStringLiteral("tytuł"), QStringLiteral("1"));
    EXPECT_EQ(read(path), ansi(expected));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

TEST_F(PlikVs, TakingTheOnlyBlockDeletesTheFile)
{
    const QString path = write(blok(QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("1")));
    vostira::UsunBlokVs(path, 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PlikVs, ValuesAreTakenAfterTheFirstEqualsSign)
{
    struct Case {
        const char *line, *value;
    } const cases[] = {{"KEY=value", "value"}, {"no equals", "no equals"}, {"a=b=c", "b=c"}, {"=rest", "rest"}, {" K = v ", " v "}};
    for (const Case &c : cases)
        EXPECT_EQ(vostira::WartoscLiniiVs(QString::fromLatin1(c.line)), QString::fromLatin1(c.value)) << c.line;
}

TEST_F(PlikVs, TheTransferWindowGetsValuesCutToItsFieldsAndTheListTheWholeTitle)
{
    const QString path = write(blok(QStringLiteral("N"), QString(80, u't'), QStringLiteral("1234,5")));
    const vostira::BlokVs b = vostira::CzytajPlikVs(path).bloki.at(0);
    EXPECT_EQ(vostira::DoOknaPrzelewu(b).tytul.size(), 60);
    EXPECT_TRUE(vostira::WpisListyVs(b).startsWith(QStringLiteral("N; ") + QString(80, u't') + QStringLiteral("; ")));
}

TEST_F(PlikVs, AMissingFileIsNamed)
{
    try {
        vostira::CzytajPlikVs(common::DatabaseFolder + QStringLiteral("brak.exp"));
        FAIL();
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

} // namespace

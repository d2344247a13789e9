// The exchange file: blocks listed in order up to an unreadable one, which is named and kept,
// values as they stand, the code page, and a removal that leaves every other line as it was.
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

// The blocks are listed in order up to the first that cannot be read, which is named; it and
// the blocks after it stay in the file.
TEST_F(PlikVs, BlocksAreListedUpToTheFirstUnreadableOne)
{
    const QString head = QStringLiteral("nagłówek\r\n");
    const QString a = blok(QStringLiteral("Ząb"), QStringLiteral("T1"), QStringLiteral("12,50"));
    const QString c = blok(QStringLiteral("C"), QStringLiteral("T3"), QStringLiteral("3"), 2);
    struct Case {
        const char *name;
        QString text;
        std::vector<QString> listed;
        int stopsAt;
        const char *why;
    };
    const Case cases[] = {
        {"an amount that is no number", head + a + blok(QStringLiteral("B"), QStringLiteral("T2"), QStringLiteral("dużo")) + c,
         {QStringLiteral("Ząb")}, 2, "'dużo' nie jest liczbą"},
        {"a block cut short", head + a + c + QStringLiteral("*** krótki\r\nx\r\n") + blok(QStringLiteral("E"), QStringLiteral("T5"), QStringLiteral("5")),
         {QStringLiteral("Ząb"), QStringLiteral("C")}, 3, "ma 2 z 16 wierszy"},
        {"the first block unreadable", blok(QStringLiteral("B"), QStringLiteral("T2"), QString()) + a, {}, 1, "nie jest liczbą"},
        {"every block read", head + a + c, {QStringLiteral("Ząb"), QStringLiteral("C")}, 0, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString path = write(k.text);
        const vostira::PlikVs p = vostira::CzytajPlikVs(path);
        std::vector<QString> listed;
        for (const vostira::BlokVs &b : p.bloki)
            listed.push_back(b.nazwa);
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(p.nieczytelny, k.stopsAt);
        EXPECT_TRUE(p.powod.contains(QString::fromUtf8(k.why))) << p.powod.toStdString();
        if (k.stopsAt) {
            EXPECT_TRUE(vostira::KomunikatNieczytelnegoVs(p).contains(QStringLiteral("nr %1").arg(k.stopsAt)));
        } else {
            EXPECT_TRUE(vostira::KomunikatNieczytelnegoVs(p).isEmpty());
        }
    }
    const QString path = write(cases[0].text);
    const vostira::PlikVs p = vostira::CzytajPlikVs(path);
    EXPECT_EQ(p.bloki[0].nazwa, QStringLiteral("Ząb")) << "read in the Windows code page";
    EXPECT_TRUE(p.bloki[0].wartosc == vb::Currency::fromRaw(125000));
    EXPECT_EQ(p.bloki[0].miasto, QStringLiteral("Łódź"));

    // Taking the first block leaves the unreadable one, the one after it and the lines before the blocks.
    vostira::UsunBlokVs(path, p.bloki[0].numer);
    EXPECT_EQ(vostira::CzytajPlikVs(path).nieczytelny, 1);
    EXPECT_TRUE(read(path).startsWith(ansi(head)));
    EXPECT_TRUE(read(path).endsWith(ansi(c)));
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

// The text exchange files: blocks found by their "***" lines, values after the first "=", text
// in the Windows code page, and one block removed through a temporary file with the other lines
// kept byte for byte.
#include "common/plikwymiany.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace common;

QByteArray wymianaCzytaj(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void wymianaZapisz(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(PlikWymiany, BlocksStartAtLinesBeginningWithThreeAsterisks)
{
    const PlikWymiany p = RozbierzPlikWymiany("naglowek\r\n ***nie blok\r\n*** pierwszy\r\na=1\n***\r\nb\r\n**\r\n***x\r\nostatni");
    ASSERT_EQ(p.Przed(), QByteArray("naglowek\n ***nie blok"));
    ASSERT_EQ(p.LiczbaBlokow(), 3);
    EXPECT_EQ(p.Wiersze(0, 10), (QStringList{"*** pierwszy", "a=1"}));
    EXPECT_EQ(p.PierwszyWiersz(0), 3);
    EXPECT_EQ(p.Wiersze(1, 10), (QStringList{"***", "b", "**"}));
    EXPECT_EQ(p.Wiersze(1, 2), (QStringList{"***", "b"})) << "no more lines than asked for";
    EXPECT_EQ(p.PierwszyWiersz(1), 5);
    EXPECT_EQ(p.Wiersze(2, 10), (QStringList{"***x", "ostatni"})) << "a last line without its end is a line";
    EXPECT_EQ(p.Tresc(0), QByteArray("*** pierwszy\na=1")) << "line ends of either kind";
    EXPECT_EQ(RozbierzPlikWymiany("bez blokow\r\n").LiczbaBlokow(), 0);
    EXPECT_EQ(RozbierzPlikWymiany(QByteArray()).LiczbaBlokow(), 0);
}

TEST(PlikWymiany, ValuesFollowTheFirstEqualsSign)
{
    const struct {
        const char *line, *value;
    } cases[] = {
        {"Opis=Wynagrodzenie", "Wynagrodzenie"},
        {"Bez znaku", "Bez znaku"},
        {"a=b=c", "b=c"},
        {"=od poczatku", "od poczatku"},
        {"klucz= z odstepem ", " z odstepem "},
        {"klucz=", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WartoscWiersza(QString::fromUtf8(c.line)), QString::fromUtf8(c.value)) << c.line;
}

TEST(PlikWymiany, TextIsInTheWindowsCodePage)
{
    // "Płace" and "Żółć" as the Polish Windows code page writes them.
    const PlikWymiany p = RozbierzPlikWymiany("***\r\nOpis=P\xb3" "ace \xaf\xf3\xb3\xe6\r\n");
    ASSERT_EQ(p.LiczbaBlokow(), 1);
    EXPECT_EQ(WartoscWiersza(p.Wiersze(0, 2).at(1)), QStringLiteral("Płace Żółć"));
    EXPECT_EQ(ZapiszWiersze({QStringLiteral("Za dokument=Żółć")}), QByteArray("Za dokument=\xaf\xf3\xb3\xe6\r\n"));
}

TEST(PlikWymiany, DatesAreDayMonthYear)
{
    const struct {
        const char *text;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"15-03-2024", true, 2024, 3, 15}, {" 29-02-2024 ", true, 2024, 2, 29}, {"29-02-2023", false, 0, 0, 0},
        {"2024-03-15", false, 0, 0, 0},    {"15.03.2024", false, 0, 0, 0},      {"1-3-2024", false, 0, 0, 0},
        {"", false, 0, 0, 0},              {"31-04-2024", false, 0, 0, 0},      {"15-03-2024x", false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        vb::Date d;
        ASSERT_EQ(DataWymiany(QString::fromUtf8(c.text), d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d.toQDate(), QDate(c.y, c.m, c.d)) << c.text;
        }
    }
}

class UsuwanieBloku : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("LD.EXP")); }
    static QByteArray blok(char n) { return QByteArray("***") + n + "\r\nA=" + n + "\r\nB=\x81\x98" + n + "\r\n"; }
};

TEST_F(UsuwanieBloku, OneBlockLeavesAndTheOtherLinesStayByteForByte)
{
    // Bytes the code page has no letter for must come back as they were.
    const QByteArray before = "poczatek\r\n";
    wymianaZapisz(path(), before + blok('0') + blok('1') + blok('2') + blok('3'));
    const PlikWymiany p = CzytajPlikWymiany(path());
    ASSERT_TRUE(UsunBlokWymiany(path(), 1, p.Tresc(1)));
    EXPECT_EQ(wymianaCzytaj(path()), before + blok('0') + blok('2') + blok('3'));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("LD.EXP")}) << "no temporary file left";
}

TEST_F(UsuwanieBloku, TheBlockIsFoundByItsLinesWhenTheFileChanged)
{
    wymianaZapisz(path(), blok('0') + blok('1') + blok('2'));
    const QByteArray drugi = CzytajPlikWymiany(path()).Tresc(2);
    // Another program took block 0 meanwhile: block 2 now stands at place 1.
    wymianaZapisz(path(), blok('1') + blok('2'));
    ASSERT_TRUE(UsunBlokWymiany(path(), 2, drugi));
    EXPECT_EQ(wymianaCzytaj(path()), blok('1'));
    // A block no longer there leaves the file as it is.
    EXPECT_FALSE(UsunBlokWymiany(path(), 0, drugi));
    EXPECT_EQ(wymianaCzytaj(path()), blok('1'));
}

TEST_F(UsuwanieBloku, TheLastBlockTakesTheFileWithIt)
{
    wymianaZapisz(path(), "przed\r\n" + blok('0'));
    ASSERT_TRUE(UsunBlokWymiany(path(), 0, CzytajPlikWymiany(path()).Tresc(0)));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(UsuwanieBloku, UnreadableFilesAreRefusedByNumber)
{
    try {
        CzytajPlikWymiany(dir.filePath(QStringLiteral("BRAK.EXP")));
        FAIL() << "a missing file must be refused";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("BRAK.EXP")));
    }
    try {
        CzytajPlikWymiany(dir.path());
        FAIL() << "a folder must be refused";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

} // namespace

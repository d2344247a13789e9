// The XML file writer: the rows handed to other threads come out in order and exactly as the
// file's own writer would have written them; a file not completed leaves nothing behind.
#include "lidrano/jpk/xmlpisarz.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

// A head, many rows of every kind of value, a control, more rows, the end.
void write(PlikXml &plik, bool potokiem)
{
    // Every call here is made in both modes with the same values, so the two files may differ in
    // nothing but the route the rows took.
    plik.start(QStringLiteral("JPK"));
    plik.atrybut(QStringLiteral("xmlns"), QStringLiteral("urn:test"));
    plik.element(QStringLiteral("Naglowek"), QStringLiteral("a & b"));
    // Two rounds, so that a second PotokXml has to pick up after an element written straight to
    // the file.
    for (int czesc = 0; czesc < 2; ++czesc) {
        PotokXml potok(plik);
        // The cast gives both branches the common base type. With potokiem false the rows go to
        // plik, and potok is still made and ended without holding one.
        PisarzXml &x = potokiem ? static_cast<PisarzXml &>(potok) : plik;
        for (int i = 0; i < 3000; ++i) {
            x.start(QStringLiteral("Wiersz"));
            x.element(QStringLiteral("Lp"), WartoscXml::Numer(i + 1));
            // The outer blanks and the \x01 must vanish and the markup characters be escaped: i =
            // 0 is expected as "Firma &lt;0&gt; &amp; &quot;syn&quot;".
            x.element(QStringLiteral("Nazwa"), WartoscXml::Jpk(QStringLiteral("  Firma\x01 <%1> & \"syn\"  ").arg(i)));
            // The day stays within 1 to 28, so it exists in whichever month it meets, February
            // included.
            x.element(QStringLiteral("Data"), WartoscXml::Dzien(vb::Date::fromYMD(2023, 1 + i % 12, 1 + i % 28)));
            // The raw value counts ten-thousandths: i = 0 gives -500000, written -50, and i = 2999
            // gives 3200766, written 320.0766.
            x.element(QStringLiteral("K"), WartoscXml::Zlote(vb::Currency::fromRaw(std::int64_t(i) * 1234 - 500000)));
            x.koniec();
        }
        // Ended before the control goes straight to plik, which has to land behind the last row.
        potok.zakoncz();
        plik.element(QStringLiteral("Ctrl"), QString::number(czesc));
    }
    plik.koniec();
    plik.zatwierdz();
}

QByteArray read(const QString &path)
{
    // A file that cannot be opened reads as empty. Two missing files would therefore compare
    // equal, and it is the checks on content in the test that rule this out.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PotokXml, RowsWrittenByOtherThreadsAreTheFilesOwnRowsInOrder)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml");
    QDir().mkpath(dir);
    {
        // The block destroys the writer before its file is read.
        PlikXml plik(dir + QStringLiteral("/wprost.xml"));
        write(plik, false);
    }
    {
        PlikXml plik(dir + QStringLiteral("/potokiem.xml"));
        write(plik, true);
    }
    const QByteArray wprost = read(dir + QStringLiteral("/wprost.xml"));
    EXPECT_EQ(read(dir + QStringLiteral("/potokiem.xml")), wprost);
    EXPECT_TRUE(wprost.contains("<Naglowek>a &amp; b</Naglowek>\r\n<Wiersz>\r\n<Lp>1</Lp>\r\n"
                                "<Nazwa>Firma &lt;0&gt; &amp; &quot;syn&quot;</Nazwa>\r\n<Data>2023-01-01</Data>\r\n"
                                "<K>-50</K>\r\n</Wiersz>\r\n"));
    EXPECT_TRUE(wprost.contains("</Wiersz>\r\n<Ctrl>0</Ctrl>\r\n<Wiersz>\r\n"));
    EXPECT_TRUE(wprost.endsWith("<K>320.0766</K>\r\n</Wiersz>\r\n<Ctrl>1</Ctrl>\r\n</JPK>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(wprost.count("\n"), wprost.count("\r\n"));
}

TEST(PotokXml, AFileLeftUnfinishedLeavesNothing)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml2");
    QDir().mkpath(dir);
    {
        PlikXml plik(dir + QStringLiteral("/plik.xml"));
        plik.start(QStringLiteral("JPK"));
        // Declared after plik and so destroyed before it, while the file it refers to still
        // exists.
        PotokXml potok(plik);
        for (int i = 0; i < 20000; ++i)
            potok.element(QStringLiteral("E"), WartoscXml::Numer(i));
        // Neither ended nor committed: dropped.
    }
    // Hidden files are listed too, so a leftover under a dot name would also fail the test.
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace

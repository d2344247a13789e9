// The payroll program's wage entries: the event text made of a description, the list entries,
// and malformed blocks named by their line, never listed.
#include "lidrano/exchange/importkadr.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::exchange;

QByteArray wpisKadr(const char *opis, const char *kwota, const char *data)
{
    return QByteArray("*** wpis\r\nx\r\ny\r\nz\r\nOpis=") + opis + "\r\nKwota=" + kwota + "\r\nData=" + data + "\r\nreszta\r\n";
}

TEST(ImportKadr, EventTextOfADescription)
{
    const struct {
        const char *opis, *zdarzenie;
    } cases[] = {
        {"Lista płac 03/2024", " Lista płac 03/2024"},                    // three words: all kept
        {"Lista płac nr 5 marzec,", " Lista płac 5 marzec"},             // the third word dropped, one comma
        {"Wynagrodzenia za marzec 2024", " Wynagrodzenia za 2024"},
        {"a b c d,,", " a b d,"},                                        // only one comma goes
        {"a  c d", " a  d"},                                             // two blanks: an empty word
        {"Płace marzec", " Płace marzec"},                               // fewer words: all of it
        {"Płace,", " Płace"},
        {"", " "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZdarzenieZOpisuKadr(QString::fromUtf8(c.opis)), QString::fromUtf8(c.zdarzenie)) << c.opis;
}

TEST(ImportKadr, SoundBlocksAreListedAndMalformedOnesNamedByTheirLine)
{
    const QByteArray bytes = "naglowek\r\n" + wpisKadr("Lista plac nr 1", "1234,50", "31-03-2024") +   // lines 2-9
                             wpisKadr("Zla kwota", "12x", "31-03-2024") +                           // 10-17, amount 15
                             wpisKadr("Zla data", "5", "2024-03-31") +                              // 18-25, date 24
                             wpisKadr("Bez kwoty", "", "31-03-2024") +                              // 26-33, amount 31
                             wpisKadr("Druga", "1 000", "01-04-2024") +                             // 34-41
                             "***\r\n1\r\n2\r\n3\r\nOpis=urwany\r\n";                              // 42-46
    const WpisyKadr w = WpisyKadrZPliku(common::RozbierzPlikWymiany(bytes));
    ASSERT_EQ(w.wpisy.size(), 2u);
    EXPECT_EQ(w.wpisy[0].numer, 0);
    EXPECT_EQ(w.wpisy[0].kwota, vb::Currency::fromRaw(12345000));
    EXPECT_EQ(WpisListyKadr(w.wpisy[0]), QStringLiteral("31-03-2024;  Lista plac nr 1;  1234,50"));
    EXPECT_EQ(w.wpisy[1].numer, 4);
    EXPECT_EQ(w.wpisy[1].kwota, vb::Currency::fromUnits(1000));
    EXPECT_EQ(WpisListyKadr(w.wpisy[1]), QStringLiteral("01-04-2024;  Druga;  1 000"));
    ASSERT_EQ(w.wadliwe.size(), 4);
    EXPECT_EQ(w.wadliwe[0], QStringLiteral("Wpis 2, wiersz 15: '12x' nie jest kwotą."));
    EXPECT_EQ(w.wadliwe[1], QStringLiteral("Wpis 3, wiersz 24: '2024-03-31' nie jest datą dd-mm-rrrr."));
    EXPECT_EQ(w.wadliwe[2], QStringLiteral("Wpis 4, wiersz 31: '' nie jest kwotą."));
    EXPECT_EQ(w.wadliwe[3], QStringLiteral("Wpis 6, wiersz 46: wpis kończy się przed wierszem daty."));
    EXPECT_TRUE(KomunikatWadliwych(w.wadliwe).contains(QStringLiteral("wiersz 24")));
}

TEST(ImportKadr, AShortBlockNeverTakesTheLinesOfTheNext)
{
    const QByteArray bytes = QByteArray("***\r\n1\r\n2\r\n") + wpisKadr("Ca\xb3y", "10", "01-02-2024");
    const WpisyKadr w = WpisyKadrZPliku(common::RozbierzPlikWymiany(bytes));
    ASSERT_EQ(w.wpisy.size(), 1u);
    EXPECT_EQ(w.wpisy[0].numer, 1);
    EXPECT_EQ(w.wpisy[0].opis, QStringLiteral("Cały"));
    EXPECT_EQ(w.wadliwe, QStringList{QStringLiteral("Wpis 1, wiersz 3: wpis kończy się przed wierszem daty.")});
}

} // namespace

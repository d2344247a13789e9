// The warehouse program's sales documents: twenty values per block, the amounts shown as plain
// number text, malformed and short blocks named by their line, and what a document puts into
// the sales entry checked whole before anything is filled.
#include "lidrano/exchange/importmag.h"
#include <gtest/gtest.h>

namespace {

using namespace lidrano::exchange;

// A block of 24 lines: "***", two lines not read, values 1 to 20, one more line.
QByteArray dokumentMag(const char *nr, const char *data, const char *kwota, const char *amount6 = "12,50",
                       const char *amount20 = "100,00")
{
    QByteArray b = QByteArray("***\r\nnaglowek\r\nnaglowek\r\nRodzaj=FV\r\nNr=") + nr + "\r\nData=" + data + "\r\nKwota=" + kwota +
                   "\r\nKlient=Sklep \xa3\xf3" "d\x9f\r\n";
    b += QByteArray("K6=") + amount6 + "\r\n";
    for (int v = 7; v <= 19; ++v)
        b += "K=" + QByteArray::number(v) + "\r\n";
    b += QByteArray("K20=") + amount20 + "\r\nkoniec\r\n";
    return b;
}

TEST(ImportMag, ListEntriesShowTheTextsAndThePlainAmounts)
{
    const DokumentyMag d = DokumentyMagZPliku(common::RozbierzPlikWymiany(dokumentMag("FV 1/2024", "15-03-2024", "123,40")));
    ASSERT_EQ(d.dokumenty.size(), 1u);
    EXPECT_TRUE(d.wadliwe.isEmpty());
    EXPECT_EQ(WpisListyMag(d.dokumenty[0]), QStringLiteral("FV 1/2024; 15-03-2024; 123,40; Sklep Łódź; 12,5; 7; 8; 9; 10; 11; 12; 13; "
                                                           "14; 15; 16; 17; 18; 19; 100"));
    EXPECT_EQ(d.dokumenty[0].teksty[0], QStringLiteral("FV"));
}

TEST(ImportMag, MalformedAndShortBlocksAreNamedNotListed)
{
    QByteArray bytes = dokumentMag("A", "01-03-2024", "1");                         // lines 1-24
    bytes += dokumentMag("B", "01-03-2024", "1", "abc");                           // 25-48, value 6 on line 33
    bytes += dokumentMag("C", "01-03-2024", "1", "1", "");                         // 49-72, value 20 on line 71
    bytes += dokumentMag("D", "01-03-2024", "1");                                  // 73-96
    bytes += "***\r\n1\r\n2\r\nFV\r\nE\r\n";                                       // 97-101: cut short
    const DokumentyMag d = DokumentyMagZPliku(common::RozbierzPlikWymiany(bytes));
    ASSERT_EQ(d.dokumenty.size(), 2u);
    EXPECT_EQ(d.dokumenty[0].teksty[1], QStringLiteral("A"));
    EXPECT_EQ(d.dokumenty[1].teksty[1], QStringLiteral("D"));
    EXPECT_EQ(d.dokumenty[1].numer, 3);
    EXPECT_EQ(d.wadliwe, (QStringList{QStringLiteral("Dokument 2, wiersz 33: 'abc' nie jest kwotą."),
                                       QStringLiteral("Dokument 3, wiersz 71: '' nie jest kwotą."),
                                       QStringLiteral("Dokument 5, wiersz 101: dokument kończy się przed swoją ostatnią kwotą.")}));
}

TEST(ImportMag, TheSalesEntryIsTakenWholeOrNotAtAll)
{
    const struct {
        const char *data, *kwota;
        bool ok;
        const char *blad;
    } cases[] = {
        {"15-03-2024", "1 234,56", true, ""},
        {"2024-03-15", "10", false, "wiersz 6: '2024-03-15' nie jest datą dd-mm-rrrr."},
        {"15-03-2024", "dziesi\xea\xe6", false, "wiersz 7: 'dziesięć' nie jest kwotą."},   // in the Windows code page
        {"15-03-2024", "", false, "wiersz 7: '' nie jest kwotą."},
    };
    for (const auto &c : cases) {
        const DokumentyMag d = DokumentyMagZPliku(common::RozbierzPlikWymiany(dokumentMag("FV 9", c.data, c.kwota)));
        ASSERT_EQ(d.dokumenty.size(), 1u) << c.data;
        WpisMag w;
        QString blad;
        ASSERT_EQ(WpisZDokumentuMag(d.dokumenty[0], w, blad), c.ok) << c.data << c.kwota;
        if (c.ok) {
            EXPECT_EQ(w.nrDowodu, QStringLiteral("FV 9"));
            EXPECT_EQ(w.data, QStringLiteral("15-03-2024"));
            EXPECT_EQ(w.kwota, vb::Currency::fromRaw(12345600));
        } else {
            EXPECT_EQ(blad, QString::fromUtf8(c.blad));
        }
    }
}

} // namespace

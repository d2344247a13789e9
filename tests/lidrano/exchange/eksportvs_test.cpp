// The payments written for vostira: the title, amount and date of each declaration, the block
// in the layout vostira's import reads (read back here by that very reader), appending and
// replacing, and the declarations that can be paid.
#include "lidrano/exchange/bladzapisu.h"
#include "lidrano/exchange/eksportvs.h"
#include "lidrano/registers/registers_support.h"
#include "support/fulldisk.h"
#include "vostira/shell/plikvs.h"
#include <QTemporaryDir>
#include <cerrno>

namespace {

using namespace lidrano::exchange;

TEST(EksportVs, AmountsArePlainNumberText)
{
    const struct {
        std::int64_t raw;
        const char *text;
    } cases[] = {
        {12345000, "1234,5"}, {2000000, "200"}, {500, "0,05"}, {12345678900, "1234567,89"}, {-1500000, "-150"}, {0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KwotaVs(vb::Currency::fromRaw(c.raw)), QString::fromUtf8(c.text)) << c.raw;
}

TEST(EksportVs, TitleAndPaymentDateOfEachKind)
{
    const struct {
        RodzajPlatnosciVs rodzaj;
        int miesiac, rok;
        const char *numer, *tytul, *termin;
    } cases[] = {
        {RodzajPlatnosciVs::Pit5, 3, 2024, "Żak Jan", "Deklaracja PIT-5 3/2024 Żak Jan,", "20-04-2024 "},
        {RodzajPlatnosciVs::Pit5, 12, 2023, "", "Deklaracja PIT-5 12/2023", "20-01-2024 "},
        {RodzajPlatnosciVs::Vat7, 12, 2023, "", "Deklaracja VAT-7 12/2023", "01-01-2024"},
        {RodzajPlatnosciVs::Vat7, 2, 2024, "ignored", "Deklaracja VAT-7 2/2024", "01-03-2024"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TytulPlatnosciVs(c.rodzaj, c.miesiac, c.rok, QString::fromUtf8(c.numer)), QString::fromUtf8(c.tytul));
        EXPECT_EQ(TerminPlatnosciVs(c.rodzaj, c.miesiac, c.rok), QString::fromUtf8(c.termin));
    }
}

class PlikVs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("VS.EXP")); }
    static QStringList pit()
    {
        return RekordVs(PlatnoscDeklaracjiVs(RodzajPlatnosciVs::Pit5, 3, 2024, {{}, vb::Currency::fromRaw(12345000), QStringLiteral("Żak Jan")}),
                        vb::Date::fromYMD(2024, 4, 2));
    }
    static QStringList vat()
    {
        return RekordVs(PlatnoscDeklaracjiVs(RodzajPlatnosciVs::Vat7, 12, 2023, {{}, vb::Currency::fromUnits(200), {}}),
                        vb::Date::fromYMD(2024, 1, 5));
    }
};

TEST_F(PlikVs, VostirasReaderTakesEveryValueOfTheBlocks)
{
    ZapiszEksportVs(path(), false, pit());
    ZapiszEksportVs(path(), true, vat());
    const vostira::PlikVs read = vostira::CzytajPlikVs(path());
    EXPECT_EQ(read.nieczytelny, 0);
    ASSERT_EQ(read.bloki.size(), 2u);
    const vostira::BlokVs &p = read.bloki[0];
    EXPECT_EQ(p.tytul, QStringLiteral("Deklaracja PIT-5 3/2024 Żak Jan,"));
    EXPECT_EQ(p.kwota, QStringLiteral("1234,5"));
    EXPECT_EQ(p.wartosc, vb::Currency::fromRaw(12345000));
    EXPECT_EQ(p.data, QStringLiteral("20-04-2024 "));
    EXPECT_EQ(vostira::DoOknaPrzelewu(p).data, QStringLiteral("20-04-2024"));
    for (const QString &empty : {p.nazwa, p.nazwa1, p.ulica, p.kod, p.miasto, p.bank, p.konto})
        EXPECT_TRUE(empty.isEmpty());
    const vostira::BlokVs &v = read.bloki[1];
    EXPECT_EQ(v.tytul, QStringLiteral("Deklaracja VAT-7 12/2023"));
    EXPECT_EQ(v.kwota, QStringLiteral("200"));
    EXPECT_EQ(v.data, QStringLiteral("01-01-2024"));
}

TEST_F(PlikVs, TheBlocksLinesAsWritten)
{
    ZapiszEksportVs(path(), false, pit());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, QByteArray("***\r\nFROM:Lidrano\r\nDATE:02-04-2024\r\n*\r\n\r\n\r\nNazwa=\r\nNazwa1=\r\nUlica=\r\nKod=\r\n"
                                "Miasto=\r\nBank=\r\nKonto=\r\nZa dokument=Deklaracja PIT-5 3/2024 \xaf" "ak Jan,\r\n"
                                "Wartosc=1234,5\r\nData=20-04-2024 \r\n"));
}

TEST_F(PlikVs, ReplacingAndAppending)
{
    ZapiszEksportVs(path(), false, pit());
    ZapiszEksportVs(path(), false, vat());
    ASSERT_EQ(vostira::CzytajPlikVs(path()).bloki.size(), 1u) << "not appending replaces the file";
    // A file whose last line lacks its end: the next block still begins on a line of its own.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("uwaga");
    }
    ZapiszEksportVs(path(), true, pit());
    const vostira::PlikVs read = vostira::CzytajPlikVs(path());
    ASSERT_EQ(read.bloki.size(), 2u);
    EXPECT_EQ(read.bloki[1].kwota, QStringLiteral("1234,5"));
}

TEST_F(PlikVs, AFileThatCannotBeWrittenIsRefusedAndLeftAsItWas)
{
    try {
        ZapiszEksportVs(dir.filePath(QStringLiteral("brak/VS.EXP")), false, pit());
        FAIL() << "a missing folder must be refused";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("VS.EXP")));
    }
}

// On a full disk the export says so, names the file and leaves the file as it was, however
// little of it the disk takes.
TEST_F(PlikVs, AFullDiskIsSaidAndLeavesTheFileAsItWas)
{
    ZapiszEksportVs(path(), false, pit());
    const QByteArray before = [&] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const rlim_t room : {rlim_t(0), rlim_t(before.size() + 10)}) {
        SCOPED_TRACE(room);
        QString told;
        {
            testsupport::FullDisk disk(room);
            try {
                ZapiszEksportVs(path(), true, vat());
            } catch (const vb::VbError &e) {
                EXPECT_EQ(e.Number(), 75);
                told = e.Description();
            }
        }
        EXPECT_EQ(told, QStringLiteral("Nie można zapisać pliku '%1': za mało miejsca na dysku.").arg(QDir::toNativeSeparators(path())))
            << told.toStdString();
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// A failed write of an exchange file in the user's words: a disk without room (full, a quota
// spent, the largest file it allows) as such, naming the file the error names; anything else
// in the system's or the error's own words.
TEST(BladZapisu, ADiskWithoutRoomIsSaidSoAndOtherFailuresInTheirOwnWords)
{
    const QString brak = QStringLiteral("za mało miejsca na dysku");
    EXPECT_EQ(PowodBleduZapisu(qt_error_string(ENOSPC)), brak);
    EXPECT_EQ(PowodBleduZapisu(qt_error_string(EDQUOT)), brak);
    EXPECT_EQ(PowodBleduZapisu(qt_error_string(EFBIG)), brak);
    EXPECT_EQ(PowodBleduZapisu(qt_error_string(EIO)), qt_error_string(EIO));
    EXPECT_EQ(PowodBleduZapisu(qt_error_string(EACCES)), qt_error_string(EACCES));
    EXPECT_EQ(PowodBleduZapisu(QString()), QString());

    const struct {
        int number;
        const char *description, *told;
    } cases[] = {
        {dao::err::DiskFull, "The records could not be written into '/mnt/Import/DANE_ZAK.DBF': not enough space on disk.",
         "Nie można zapisać pliku '/mnt/Import/DANE_ZAK.DBF': za mało miejsca na dysku."},
        {dao::err::DiskFull, "Could not write the dBASE table '/mnt/O'Brien/DANE_ZAK.DBF': not enough space on disk.",
         "Nie można zapisać pliku '/mnt/O'Brien/DANE_ZAK.DBF': za mało miejsca na dysku."},
        // The company file's own full disk names no file.
        {dao::err::DiskFull, "Not enough space on disk.", "Za mało miejsca na dysku."},
        {dao::err::DiskFull, "Dysk jest pełny.", "Dysk jest pełny."},
        {dao::err::DiskIO, "The records could not be written into '/mnt/DANE_ZAK.DBF': Input/output error.",
         "The records could not be written into '/mnt/DANE_ZAK.DBF': Input/output error."},
        {dao::err::Damaged, "The dBASE table '/mnt/DANE_ZAK.DBF' is damaged: it defines no field.",
         "The dBASE table '/mnt/DANE_ZAK.DBF' is damaged: it defines no field."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpisBleduWymiany(vb::VbError(c.number, QString::fromUtf8(c.description))), QString::fromUtf8(c.told)) << c.description;
}

class DeklaracjeVs : public regtest::Registers {
protected:
    void Add(int typ, int miesiac, int rok, int pole, const char *kwota, const char *nazwisko = "", const char *imie = "")
    {
        Exec(QStringLiteral("INSERT INTO DEKLARACJE (TYP, MIESIAC, ROK, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {typ, miesiac, rok, pole, regtest::Cur(kwota), QString::fromUtf8(nazwisko), QString::fromUtf8(imie)});
    }
};

TEST_F(DeklaracjeVs, TheDeclarationsOfTheKindAndPeriodWithTheirAmountsToPay)
{
    Add(5, 3, 2024, 61, "999");
    Add(5, 3, 2024, 62, "1200", "Nowak", "Anna");
    Add(5, 3, 2024, 62, "300,50", "Żak", "Jan");
    Add(5, 4, 2024, 62, "77", "Nowak", "Anna");
    Add(7, 3, 2024, 54, "4100");
    Add(7, 3, 2024, 62, "5");
    Add(7, 3, 2023, 54, "1");

    const std::vector<DeklaracjaVs> pit = DeklaracjeDoZaplaty(db, RodzajPlatnosciVs::Pit5, 3, 2024);
    ASSERT_EQ(pit.size(), 2u);
    EXPECT_EQ(pit[0].numer, QStringLiteral("Nowak Anna"));
    EXPECT_EQ(pit[0].kwota, vb::Currency::fromUnits(1200));
    EXPECT_EQ(pit[1].numer, QStringLiteral("Żak Jan"));
    EXPECT_EQ(pit[1].kwota, vb::Currency::fromRaw(3005000));
    EXPECT_TRUE(pit[1].opis.startsWith(QStringLiteral("PIT-5 3/2024 Żak Jan; ")));

    const std::vector<DeklaracjaVs> vat = DeklaracjeDoZaplaty(db, RodzajPlatnosciVs::Vat7, 3, 2024);
    ASSERT_EQ(vat.size(), 1u);
    EXPECT_EQ(vat[0].kwota, vb::Currency::fromUnits(4100));
    EXPECT_TRUE(vat[0].numer.isEmpty());
    EXPECT_TRUE(DeklaracjeDoZaplaty(db, RodzajPlatnosciVs::Vat7, 5, 2024).empty());
}

} // namespace

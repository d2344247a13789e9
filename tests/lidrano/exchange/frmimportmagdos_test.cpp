// The window of the DOS exchange folder: what it lists, the moves between its lists, the
// booking of the chosen documents and the dates and folder it is given.
#include "lidrano/exchange/dosimport.h"
#include "lidrano/exchange/frmimportmagdos.h"
#include "lidrano/registers/registers_support.h"
#include "platform/forms/dialogs.h"
#include "support/fulldisk.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using forms::DialogScript;
using regtest::Cur;
using regtest::D;

namespace {

TEST(MagDosRows, RowsAreFixedFieldsAndProgramsMapBothWays)
{
    struct Case {
        const char *nr;
        const char *kwota;
        const char *numberField;   // the first 16 characters of the row
    };
    const Case cases[] = {
        {"WZ 2", "90.9", "            WZ 2"},
        {"FA/2023/000123/KOR", "1", "FA/2023/000123/K"},   // a longer number keeps its first 16
        {"", "0", "                "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nr);
        const QString row = lidrano::WierszDokumentuDos(QString::fromUtf8(c.nr), Cur(c.kwota));
        EXPECT_EQ(row.size(), 41);
        EXPECT_EQ(row.left(16), QString::fromUtf8(c.numberField));
        EXPECT_EQ(row.at(16), QLatin1Char(' '));
        EXPECT_NE(row.at(40), QLatin1Char(' '));   // the amount ends the row
    }
    for (const char *kod : {"MM", "KS", "PR", "AM"}) {
        const QString nazwa = lidrano::SystemDosNazwa(QString::fromLatin1(kod).toLower());
        EXPECT_NE(nazwa, QStringLiteral("Nieznany"));
        EXPECT_EQ(lidrano::SystemDosKod(nazwa), QLatin1String(kod));
    }
    EXPECT_EQ(lidrano::SystemDosNazwa(QStringLiteral("XY")), QStringLiteral("Nieznany"));
    EXPECT_EQ(lidrano::SystemDosKod(QStringLiteral("Nieznany")), QString());
}

struct LiniaMagDos {
    const char *system, *nr;
    int poz;
    vb::Date data;
    const char *typ, *netto, *vat;
};

class MagDosWindow : public regtest::Registers {
protected:
    QTemporaryDir dir;
    std::optional<dao::DbfFolder> folder;

    void SetUp() override
    {
        Registers::SetUp();
        folder.emplace(dir.path());
        folder->Create(QStringLiteral("DANE_FIK.DBF"),
                       {{"SYSTEM", dao::dbText, 2}, {"NR_DOK", dao::dbText, 20}, {"NR_POZ", dao::dbLong, 0},
                        {"DATA", dao::dbDate, 0}, {"KWOTA", dao::dbCurrency, 0}, {"OPERACJA", dao::dbText, 40},
                        {"VATDATAWYS", dao::dbDate, 0}, {"VATNETTO", dao::dbCurrency, 0}, {"VATSTAWKA", dao::dbText, 4},
                        {"VATKWOTA", dao::dbCurrency, 0}, {"VATBRUTTO", dao::dbCurrency, 0}, {"KONTRAHENT", dao::dbText, 40},
                        {"KONADRES", dao::dbText, 40}, {"KONNIPESEL", dao::dbText, 15}, {"TYP_DOK", dao::dbText, 2}});
        const LiniaMagDos linie[] = {
            {"MM", "WZ 1", 1, D(2023, 3, 1), "WZ", "100", "23"},
            {"MM", "WZ 2", 1, D(2023, 3, 2), "WZ", "10", "2.3"},
            {"MM", "WZ 2", 2, D(2023, 3, 2), "WZ", "20", "4.6"},
            {"MM", "WZ/2023/000001234", 1, D(2023, 3, 10), "WZ", "50", "11.5"},   // longer than a row's field
            {"MM", "PZ 3", 1, D(2023, 4, 3), "PZ", "200", "46"},
            {"KS", "KP 9", 1, D(2023, 3, 4), "WZ", "5", "1.15"},
        };
        std::vector<std::vector<vb::Variant>> rows;
        for (const LiniaMagDos &l : linie)
            rows.push_back({l.system, l.nr, l.poz, l.data, Cur(l.netto) + Cur(l.vat), QStringLiteral("sprzedaż"), l.data, Cur(l.netto),
                            QStringLiteral("23"), Cur(l.vat), Cur(l.netto) + Cur(l.vat), QStringLiteral("Hurtownia"), vb::Null,
                            QStringLiteral("1234567890"), l.typ});
        folder->Append(QStringLiteral("DANE_FIK"), rows);
    }
    void TearDown() override
    {
        lidrano::FrmImportMagDos::Instance().Unload();
        Registers::TearDown();
    }
    static QStringList numbers(const std::vector<lidrano::DokumentDos> &docs)
    {
        QStringList out;
        for (const lidrano::DokumentDos &d : docs)
            out << d.nr;
        return out;
    }
    lidrano::FrmImportMagDos &open()
    {
        lidrano::FrmImportMagDos &f = lidrano::FrmImportMagDos::Instance();
        f.Show();
        f.InitImportData(dir.filePath(QStringLiteral("DANE_FIK.DBF")));
        return f;
    }
    // The window open on the warehouse program's documents, all of them moved to be booked.
    lidrano::FrmImportMagDos &openWithTheWarehousesDocumentsChosen()
    {
        lidrano::FrmImportMagDos &f = open();
        const QString mm = lidrano::SystemDosNazwa(QStringLiteral("MM"));
        f.ComboSystem->SetListIndex(f.ComboSystem->List(0) == mm ? 0 : 1);
        f.CommandAllIn->Click();
        EXPECT_EQ(f.DoKsiegowania().size(), 4u);
        return f;
    }
};

TEST_F(MagDosWindow, ListsTheProgramsDocumentsInTheDatesAndMovesThem)
{
    lidrano::FrmImportMagDos &f = open();
    EXPECT_TRUE(folder->Contains(QStringLiteral("DANE_ZAK")));   // made when missing
    EXPECT_EQ(f.ComboSystem->ListCount(), 2);
    EXPECT_TRUE(f.ComboSystem->Enabled());
    EXPECT_EQ(f.TextDateFrom->Text(), QStringLiteral("01-03-2023"));
    EXPECT_EQ(f.TextDateTill->Text(), QStringLiteral("03-04-2023"));
    const QString mm = lidrano::SystemDosNazwa(QStringLiteral("MM"));
    ASSERT_EQ(f.ComboSystem->Text(), lidrano::SystemDosNazwa(QStringLiteral("KS")));   // the first in order
    EXPECT_EQ(numbers(f.Wszystkie()), QStringList{QStringLiteral("KP 9")});
    f.ComboSystem->SetListIndex(f.ComboSystem->List(0) == mm ? 0 : 1);
    EXPECT_EQ(numbers(f.Wszystkie()), (QStringList{"PZ 3", "WZ 1", "WZ 2", "WZ/2023/000001234"}));
    EXPECT_EQ(f.DataGrid->TextMatrix(3, 0).trimmed().left(4), QStringLiteral("WZ 2"));

    // The last day of the range is inside it; a day earlier leaves PZ 3 out.
    f.TextDateTill->SetText(QStringLiteral("2-4-2023"));
    f.TextDateTill->onLostFocus();
    EXPECT_EQ(f.TextDateTill->Text(), QStringLiteral("02-04-2023"));
    EXPECT_EQ(numbers(f.Wszystkie()), (QStringList{"WZ 1", "WZ 2", "WZ/2023/000001234"}));

    // A date that is no date is refused and keeps the list.
    DialogScript::expectMsgBox(forms::vbOK);
    f.TextDateFrom->SetText(QStringLiteral("31-02-2023"));
    f.TextDateFrom->onLostFocus();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Błąd daty\n\n31-02-2023\n\nPoprawny format to DD-MM-RRRR")));
    EXPECT_EQ(f.Wszystkie().size(), 3u);

    // ">" moves the current row; ">>" the rest; the filter is closed while documents wait.
    f.DataGrid->SetRow(2);
    f.CommandOneIn->Click();
    EXPECT_EQ(numbers(f.DoKsiegowania()), QStringList{QStringLiteral("WZ 2")});
    EXPECT_FALSE(f.FrameFilter->Enabled());
    f.CommandAllIn->Click();
    EXPECT_TRUE(f.Wszystkie().empty());
    EXPECT_EQ(f.DataGrid->Rows(), 2);   // the heading and the placeholder row
    EXPECT_EQ(f.DataGrid->TextMatrix(1, 0), QString());
    DialogScript::expectMsgBox(forms::vbOK);
    f.CommandOneIn->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Lista wszystkich dokumentów jest pusta"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.RefreshFIKGrid();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Lista dokumentów do księgowania nie jest pusta"));

    f.DataGridBook->SetRow(1);
    f.CommandOneOut->Click();
    EXPECT_EQ(numbers(f.Wszystkie()), QStringList{QStringLiteral("WZ 2")});
    f.CommandAllOut->Click();
    EXPECT_TRUE(f.DoKsiegowania().empty());
    EXPECT_TRUE(f.FrameFilter->Enabled());
}

// A number longer than the row's field is booked as it stands, and what is booked is never
// listed again.
TEST_F(MagDosWindow, BooksTheChosenDocumentsAndListsThemNoMore)
{
    lidrano::FrmImportMagDos &f = openWithTheWarehousesDocumentsChosen();
    DialogScript::expectMsgBox(forms::vbOK);
    f.CommandBook->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Zaksięgowano dokumentów: 4."))) << DialogScript::last().prompt.toStdString();
    EXPECT_TRUE(f.DoKsiegowania().empty());
    EXPECT_TRUE(f.FrameFilter->Enabled());
    EXPECT_EQ(Count(QStringLiteral("EWIDSPRZ_VAT23")), 3);
    EXPECT_EQ(Count(QStringLiteral("EWIDZAK_VAT23")), 1);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM EWIDSPRZ_VAT23 WHERE NR_DOWODU = 'WZ/2023/000001234'"))), 1);
    f.RefreshFIKGrid();
    EXPECT_TRUE(f.Wszystkie().empty());

    // An empty list has nothing to book.
    DialogScript::expectMsgBox(forms::vbOK);
    f.CommandBook->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Brak danych do księgowania"));
}

// A booking the disk cannot take: the message says so once, with the database's own reason, and
// the documents stay on the list to be booked once there is room.
TEST_F(MagDosWindow, AFailedBookingIsToldOnceAndKeepsTheDocuments)
{
    lidrano::FrmImportMagDos &f = openWithTheWarehousesDocumentsChosen();
    DialogScript::expectMsgBox(forms::vbOK);
    {
        testsupport::FullDisk disk(0);
        f.CommandBook->Click();
    }
    const QString told = DialogScript::last().prompt;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Błąd podczas księgowania: "))) << told.toStdString();
    EXPECT_EQ(told.count(QStringLiteral("Błąd podczas księgowania")), 1) << told.toStdString();
    EXPECT_GT(told.size(), QStringLiteral("Błąd podczas księgowania: ").size()) << "the reason follows";
    EXPECT_EQ(f.DoKsiegowania().size(), 4u);
    EXPECT_EQ(Count(QStringLiteral("KSIEGA23")), 0);
    EXPECT_TRUE(lidrano::CzytajDaneZak(*folder).zawiera(QStringLiteral("MM"), QStringLiteral("WZ 1")) == false);

    DialogScript::expectMsgBox(forms::vbOK);
    f.CommandBook->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Zaksięgowano dokumentów: 4."))) << DialogScript::last().prompt.toStdString();
}

// A full disk is told naming the exchange table, whether the folder is opened (DANE_ZAK made)
// or a document dropped (recorded in it); the document stays listed.
TEST_F(MagDosWindow, AFullDiskIsToldNamingTheExchangeTable)
{
    const QString daneZak = QDir::toNativeSeparators(dir.filePath(QStringLiteral("DANE_ZAK.DBF")));
    const QString full = QStringLiteral("Nie można zapisać pliku '%1': za mało miejsca na dysku.").arg(daneZak);
    lidrano::FrmImportMagDos &f = lidrano::FrmImportMagDos::Instance();
    f.Show();
    DialogScript::expectMsgBox(forms::vbOK);
    {
        testsupport::FullDisk disk(0);
        f.InitImportData(dir.filePath(QStringLiteral("DANE_FIK.DBF")));
    }
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Nie można otworzyć bazy %1:\n").arg(dir.filePath(QStringLiteral("DANE_FIK.DBF"))) + full);
    EXPECT_FALSE(folder->Contains(QStringLiteral("DANE_ZAK")));

    f.InitImportData(dir.filePath(QStringLiteral("DANE_FIK.DBF")));
    const std::size_t listed = f.Wszystkie().size();
    ASSERT_GT(listed, 0u);
    DialogScript::expectMsgBox(forms::vbOK);
    {
        testsupport::FullDisk disk(rlim_t(QFileInfo(daneZak).size()));
        f.CommandRemove->Click();
    }
    EXPECT_EQ(DialogScript::last().prompt, full);
    EXPECT_EQ(f.Wszystkie().size(), listed);
    EXPECT_EQ(folder->Read(QStringLiteral("DANE_ZAK")).rows.size(), 0u);
}

TEST_F(MagDosWindow, TheFolderIsChosenByItsDaneFikFile)
{
    lidrano::FrmImportMagDos &f = lidrano::FrmImportMagDos::Instance();
    f.Show();
    EXPECT_EQ(f.LabelDataDir->Caption(), QStringLiteral("C:\\Import"));   // no exchange folder by default
    // Another name asks again; cancelling then changes nothing.
    DialogScript::expectOpenFile(dir.filePath(QStringLiteral("DANE_ZAK.DBF")));
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectOpenFile(QString());
    f.CommandFolder->Click();
    EXPECT_EQ(f.LabelDataDir->Caption(), QStringLiteral("C:\\Import"));
    // The file named in small letters opens its folder.
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("DANE_FIK.DBF")), dir.filePath(QStringLiteral("dane_fik.dbf"))));
    DialogScript::expectOpenFile(dir.filePath(QStringLiteral("dane_fik.dbf")));
    f.CommandFolder->Click();
    EXPECT_EQ(f.PathImport(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_FALSE(f.Wszystkie().empty());
}

} // namespace

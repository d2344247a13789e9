// The exchange-file windows driven as a user would: the file opened through the scripted dialog,
// a wage entry taken into the ledger entry window and its block removed only once that entry is
// saved, a warehouse document taken into the sales entry window with the file left alone, and
// payments of declarations written for vostira.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "lidrano/exchange/exchangeokna.h"
#include "lidrano/exchange/frmeksport.h"
#include "lidrano/exchange/frmimport.h"
#include "lidrano/exchange/frmimportzkadr.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/registers_support.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/textfit.h"
#include "vostira/shell/plikvs.h"
#include <QTemporaryDir>

namespace {

using forms::DialogScript;

QByteArray oknaWpisKadr(const char *opis, const char *kwota, const char *data)
{
    return QByteArray("*** wpis\r\nx\r\ny\r\nz\r\nOpis=") + opis + "\r\nKwota=" + kwota + "\r\nData=" + data + "\r\n";
}

QByteArray oknaDokumentMag(const char *nr, const char *data, const char *kwota)
{
    QByteArray b = QByteArray("***\r\na\r\nb\r\nFV\r\n") + nr + "\r\n" + data + "\r\n" + kwota + "\r\nSklep\r\n";
    for (int v = 6; v <= 20; ++v)
        b += "K=1,50\r\n";
    return b;
}

class ExchangeWindows : public regtest::Registers {
protected:
    void SetUp() override
    {
        Registers::SetUp();
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::RegisterExchangeWindows();
        // The ledger entry names its contractor from the dictionary.
        AddPartner(QStringLiteral("Pracownicy"));
        // A folder of the test's own: tests run side by side.
        file_ = dir_.filePath(QStringLiteral("LD.EXP"));
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        Registers::TearDown();
    }
    void write(const QByteArray &bytes)
    {
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray bytes(const QString &path = QString()) const
    {
        QFile f(path.isEmpty() ? file_ : path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    lidrano::frmImportzKadr &openKadr(int malformedMessages = 0)
    {
        DialogScript::expectOpenFile(file_);
        for (int i = 0; i < malformedMessages; ++i)
            DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmImportzKadr"), QStringLiteral("Import")));
        return lidrano::frmImportzKadr::Instance();
    }
    static void expectFits(forms::Form &f)
    {
        const auto problems = forms::TextFitProblems(f);
        EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(f.Name(), problems).toStdString();
    }
    QTemporaryDir dir_;
    QString file_;
    const QByteArray preamble_ = "plik programu placowego\r\n";
};

TEST_F(ExchangeWindows, AWageEntryLeavesTheFileOnlyOnceItsLedgerEntryIsSaved)
{
    const QByteArray all = preamble_ + oknaWpisKadr("Lista plac nr 5 marzec,", "1234,50", "31-03-2023") +
                           oknaWpisKadr("Zla", "x", "31-03-2023") + oknaWpisKadr("Premie za marzec", "200", "31-03-2023");
    write(all);
    lidrano::frmImportzKadr &w = openKadr(1);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Wpis 2, wiersz 14")));
    EXPECT_FALSE(w.chkusun->Visible());
    EXPECT_TRUE(w.Label2->Caption() == QStringLiteral("Element w trakcie testowania"));
    expectFits(w);
    ASSERT_EQ(w.lstdok->ListCount(), 2);
    EXPECT_EQ(w.lstdok->List(0), QStringLiteral("31-03-2023;  Lista plac nr 5 marzec,;  1234,50"));
    EXPECT_EQ(w.lstdok->List(1), QStringLiteral("31-03-2023;  Premie za marzec;  200"));

    w.lstdok->SetListIndex(0);
    w.cmdpokaz_Click();
    lidrano::frmksiegawpis &k = lidrano::frmksiegawpis::Instance();
    ASSERT_TRUE(common::IsFormShown(k));
    EXPECT_EQ(k.Caption(), QStringLiteral("Ksiega - zakup"));
    EXPECT_EQ(k.lstzdarzenie->Text(), QStringLiteral(" Lista plac 5 marzec"));
    EXPECT_EQ(k.TxtNrDowodu->Text(), QStringLiteral(" Lista plac 5 marzec"));
    EXPECT_EQ(k.lstkontrahent->Text(), QStringLiteral("Pracownicy"));
    EXPECT_EQ(k.Data[0].Text(), QStringLiteral("31-03-2023"));
    EXPECT_EQ(k.txtKwota[5].Text(), QStringLiteral("1 234,50"));
    EXPECT_EQ(k.LblKosztyRazem->Caption(), QStringLiteral("1 234,50"));
    EXPECT_EQ(bytes(), all) << "nothing leaves the file before the ledger entry is saved";

    DialogScript::expectInputBox(QStringLiteral("1"));   // the ledger's first number
    k.cmdok_Click();
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WYNAGRODZENIA FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(12345000));
    EXPECT_EQ(bytes(), preamble_ + oknaWpisKadr("Zla", "x", "31-03-2023") + oknaWpisKadr("Premie za marzec", "200", "31-03-2023"));
    ASSERT_EQ(w.lstdok->ListCount(), 1);
    EXPECT_EQ(w.lstdok->List(0), QStringLiteral("31-03-2023;  Premie za marzec;  200"));
}

TEST_F(ExchangeWindows, AnEntryEmptiedBeforeItsSaveKeepsItsBlock)
{
    const QByteArray all = oknaWpisKadr("Lista plac nr 5", "100", "31-03-2023");
    write(all);
    lidrano::frmImportzKadr &w = openKadr();
    w.lstdok->SetListIndex(0);
    w.cmdpokaz_Click();
    lidrano::frmksiegawpis &k = lidrano::frmksiegawpis::Instance();
    k.cmdanuluj->Click();
    // Another entry typed and saved in the same window: not the one taken from the file.
    k.Data[0].SetText(QStringLiteral("01-04-2023"));
    k.TxtNrDowodu->SetText(QStringLiteral("R/1"));
    k.lstkontrahent->SetText(QStringLiteral("Pracownicy"));
    k.lstzdarzenie->SetText(QStringLiteral("Zakup"));
    k.txtKwota[6].SetText(QStringLiteral("10"));
    DialogScript::expectInputBox(QStringLiteral("1"));
    k.cmdok_Click();
    EXPECT_EQ(Count(QStringLiteral("ksiega23")), 1);
    EXPECT_EQ(bytes(), all);
    EXPECT_EQ(w.lstdok->ListCount(), 1);
}

TEST_F(ExchangeWindows, AnOpenLedgerEntryKeepsWhatTheImportDoesNotFill)
{
    write(oknaWpisKadr("Premie za marzec", "200", "31-03-2023"));
    lidrano::frmksiegawpis &k = lidrano::frmksiegawpis::Instance();
    k.Tryb(0, 1);
    k.TxtUwagi->SetText(QStringLiteral("sprawdzić"));
    k.txtKwota[0].SetText(QStringLiteral("5,00"));
    lidrano::frmImportzKadr &w = openKadr();
    w.lstdok->SetListIndex(0);
    w.cmdpokaz_Click();
    EXPECT_EQ(k.Caption(), QStringLiteral("Ksiega - sprzedaż"));
    EXPECT_EQ(k.TxtUwagi->Text(), QStringLiteral("sprawdzić"));
    EXPECT_EQ(k.txtKwota[0].Text(), QStringLiteral("5,00"));
    EXPECT_EQ(k.lstzdarzenie->Text(), QStringLiteral(" Premie za marzec"));
    EXPECT_EQ(k.txtKwota[5].Text(), QStringLiteral("200,00"));
}

TEST_F(ExchangeWindows, RemovingWithoutShowingAndTheRefusals)
{
    write(preamble_ + oknaWpisKadr("A b c", "1", "01-03-2023") + oknaWpisKadr("D e f", "2", "02-03-2023"));
    lidrano::frmImportzKadr &w = openKadr();
    const int beeps = DialogScript::beeps();
    w.lstdok->SetListIndex(-1);
    w.cmdpokaz_Click();
    w.cmdusun_Click();
    EXPECT_EQ(DialogScript::beeps(), beeps + 2);
    EXPECT_FALSE(lidrano::frmksiegawpis::IsLoadedNow());

    w.lstdok->SetListIndex(0);
    w.cmdusun_Click();
    EXPECT_EQ(bytes(), preamble_ + oknaWpisKadr("D e f", "2", "02-03-2023"));
    EXPECT_FALSE(lidrano::frmksiegawpis::IsLoadedNow()) << "removing fills nothing";
    w.lstdok->SetListIndex(0);
    w.cmdusun_Click();
    EXPECT_FALSE(QFile::exists(file_)) << "the last block takes the file with it";
    EXPECT_EQ(w.lstdok->ListCount(), 0);

    // A block the payroll program took away after the listing: said, nothing filled, the list
    // made again.
    write(oknaWpisKadr("G h i", "3", "03-03-2023") + oknaWpisKadr("J k l", "4", "04-03-2023"));
    w.FillLst(file_);
    write(oknaWpisKadr("J k l", "4", "04-03-2023"));
    w.lstdok->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdpokaz_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Tego wpisu nie ma już w pliku."));
    EXPECT_FALSE(lidrano::frmksiegawpis::IsLoadedNow());
    ASSERT_EQ(w.lstdok->ListCount(), 1);
    EXPECT_EQ(w.lstdok->List(0), QStringLiteral("04-03-2023;  J k l;  4"));

    // A missing file: said, and the list stays; a cancelled dialog: nothing.
    DialogScript::expectOpenFile(dir_.filePath(QStringLiteral("BRAK.EXP")));
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdImport_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie ma takiego pliku"));
    EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
    DialogScript::expectOpenFile(QString());
    w.cmdImport_Click();
    EXPECT_EQ(w.Plik(), file_);
}

TEST_F(ExchangeWindows, AWarehouseDocumentFillsANewSalesEntryAndTheFileStays)
{
    const QByteArray all = oknaDokumentMag("FV 7/2023", "14-03-2023", "1234,5") + oknaDokumentMag("FV 8/2023", "2023-03-15", "1");
    write(all);
    DialogScript::expectOpenFile(file_);
    lidrano::frmimport &w = lidrano::frmimport::Instance();
    w.Show();
    expectFits(w);
    ASSERT_EQ(w.lstdok->ListCount(), 2);
    EXPECT_TRUE(w.lstdok->List(0).startsWith(QStringLiteral("FV 7/2023; 14-03-2023; 1234,5; Sklep; 1,5; 1,5")));

    w.lstdok->SetListIndex(-1);
    w.cmdpokaz_Click();
    EXPECT_FALSE(lidrano::FrmEwidSprzWpis::IsLoadedNow()) << "nothing chosen: the entry window stays closed";

    // A document whose date is not a date: refused naming its line, nothing filled.
    w.lstdok->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdpokaz_Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("wiersz 29")));
    EXPECT_FALSE(lidrano::FrmEwidSprzWpis::IsLoadedNow());

    w.lstdok->SetListIndex(0);
    w.cmdpokaz_Click();
    lidrano::FrmEwidSprzWpis &s = lidrano::FrmEwidSprzWpis::Instance();
    ASSERT_TRUE(common::IsFormShown(s));
    EXPECT_EQ(s.RodzajSprzedazy(), 1);
    EXPECT_EQ(s.lstzdarzenie->Text(), QStringLiteral("Faktura sprzedaży"));
    EXPECT_EQ(s.txtnrdowodu->Text(), QStringLiteral("FV 7/2023"));
    EXPECT_EQ(s.Data[0].Text(), QStringLiteral("14-03-2023"));
    EXPECT_EQ(s.txtKwota[0].Text(), QStringLiteral("1 234,50"));

    w.cmdusun->Click();
    w.Command1->Click();
    EXPECT_EQ(bytes(), all) << "this window never changes the file";
}

class EksportWindow : public ExchangeWindows {
protected:
    void AddDeclaration(int typ, int miesiac, int pole, const char *kwota, const char *nazwisko = "")
    {
        Exec(QStringLiteral("INSERT INTO DEKLARACJE (TYP, MIESIAC, ROK, NR_POLA, KWOTA, PIT5_NAZWISKO, PIT5_IMIE) VALUES (?, ?, 2023, ?, ?, ?, '')"),
             {typ, miesiac, pole, regtest::Cur(kwota), QString::fromUtf8(nazwisko)});
    }
};

TEST_F(EksportWindow, PaymentsWrittenForVostiraAppendedOnlyWhenTheUserSaysSo)
{
    AddDeclaration(7, 12, 54, "2500");
    AddDeclaration(5, 12, 62, "310,40", "Nowak");
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmEksport"), QStringLiteral("Eksport")));
    lidrano::frmEksport &w = lidrano::frmEksport::Instance();
    expectFits(w);
    EXPECT_EQ(w.lblplik->Caption(), common::BaseFolder + QStringLiteral("VS.EXP"));
    const QString vs = dir_.filePath(QStringLiteral("VS.EXP"));
    DialogScript::expectSaveFile(vs);
    w.cmdzmien->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zapisz plik jako"));
    DialogScript::expectSaveFile(QString());
    w.cmdzmien->Click();
    EXPECT_EQ(w.lblplik->Caption(), vs) << "a cancelled dialog keeps the path";
    EXPECT_EQ(w.lstrok->Text(), QStringLiteral("2023"));
    EXPECT_EQ(w.lsttyp->ListIndex(), 0);

    const int beeps = DialogScript::beeps();
    w.cmdeksport_Click();
    EXPECT_EQ(DialogScript::beeps(), beeps + 1);
    w.lstmies->SetListIndex(10);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdpokaz_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Brak zapisanych deklaracji za ten miesiąc."));
    EXPECT_EQ(w.lstWybDok->ListCount(), 0);

    w.lsttyp->SetListIndex(1);
    w.lstmies->SetListIndex(11);
    w.cmdpokaz_Click();
    ASSERT_EQ(w.lstWybDok->ListCount(), 1);
    w.lstWybDok->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdeksport_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Operacja zakończona pomyślnie."));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Eksport"));

    w.lsttyp->SetListIndex(0);
    EXPECT_EQ(w.lstWybDok->ListCount(), 0) << "another kind empties the list";
    w.cmdpokaz_Click();
    ASSERT_EQ(w.lstWybDok->ListCount(), 1);
    w.lstWybDok->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdeksport_Click();
    const QByteArray two = bytes(vs);
    DialogScript::expectMsgBox(forms::vbNo);
    w.cmdeksport_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Taki plik już istnieje. Dopisać dane"));
    EXPECT_EQ(bytes(vs), two) << "No leaves the file as it was";

    const vostira::PlikVs read = vostira::CzytajPlikVs(vs);
    ASSERT_EQ(read.bloki.size(), 2u);
    EXPECT_EQ(read.bloki[0].tytul, QStringLiteral("Deklaracja VAT-7 12/2023"));
    EXPECT_EQ(read.bloki[0].kwota, QStringLiteral("2500"));
    EXPECT_EQ(read.bloki[0].data, QStringLiteral("01-01-2024"));
    EXPECT_EQ(read.bloki[1].tytul, QStringLiteral("Deklaracja PIT-5 12/2023 Nowak,"));
    EXPECT_EQ(read.bloki[1].kwota, QStringLiteral("310,4"));
    EXPECT_EQ(read.bloki[1].data, QStringLiteral("20-01-2024 "));
}

} // namespace

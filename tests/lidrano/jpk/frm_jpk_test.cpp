// The JPK window as a user drives it: it opens on the month's computed declaration, follows the
// picks of the period and the kind, checks typed amounts, writes a file that the schema takes
// and stores the declaration, and prints.
#include "common/fieldcheck.h"
#include "common/companydata.h"
#include "common/print/frmprintkopie.h"
#include "common/session.h"
#include "jpk_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/vatdeclprint.h"
#include "lidrano/jpk/creationtime.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/tabs.h"
#include "platform/forms/textfit.h"
#include "support/fulldisk.h"
#include "xsd_support.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;
using forms::DialogScript;

class JpkWindow : public jpktest::Jpk {
protected:
    void SetUp() override
    {
        Jpk::SetUp();
        jpktest::AddMonth(*this, 2023, 3);
        lidrano::ResetShellRegistry();
        RegisterJpkWindows();
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Jpk::TearDown();
    }
    frm_JPK &Open()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frm_JPK"), QStringLiteral("JPK_V7M")));
        return frm_JPK::Instance();
    }
    static void Leave(frm_JPK &f, int n, const QString &text)
    {
        f.txtKwota[n].SetText(text);
        f.txtKwota[n].fireLostFocus();
    }
    int Rows(const char *where)
    {
        return vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE typ=7 AND ") + QString::fromLatin1(where)));
    }
};

TEST_F(JpkWindow, OpensOnTheMonthsDeclarationAndItsPicks)
{
    frm_JPK &f = Open();
    EXPECT_EQ(f.Caption(), "JPK");
    EXPECT_EQ(f.lst_MIES_VAT->Text(), "Marzec");
    EXPECT_EQ(f.lst_ROK_VAT->Text(), "2023");   // the working year's registers
    EXPECT_EQ(f.lst_KWART_VAT->Text(), "01");
    EXPECT_EQ(f.lst_Kwart_Mies_VAT->Text(), "Styczeń");
    EXPECT_EQ(f.lst_cel->Text(), "1. złożenie deklaracji");
    EXPECT_TRUE(f.opt_typ[0].Value());
    EXPECT_TRUE(f.lst_MIES_VAT->Visible());
    EXPECT_FALSE(f.lst_KWART_VAT->Visible());
    EXPECT_FALSE(f.chkDeklaracjaEwidencja->Visible());
    EXPECT_FALSE(f.lstCzescKorekty->Visible());
    EXPECT_EQ(f.txtKwota[20].Text(), "230");
    EXPECT_EQ(f.txtKwota[32].Text(), "115");
    EXPECT_EQ(f.txtKwota[53].Text(), "317");
    EXPECT_EQ(f.WspolczynnikVAT, vb::Currency::fromUnits(1));
    f.cmdoblicz->Click();   // "Pokaż dane" changes nothing
    EXPECT_EQ(f.txtKwota[53].Text(), "317");

    const auto problems = forms::TextFitProblems(f);
    EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(f.Name(), problems).toStdString();
    // Both tabs as pictures, for review by eye.
    const QString env = qEnvironmentVariable("LIDRANO_ARTEFACTS");
    const QString dir = (env.isEmpty() ? vb::App::DataHome() + QStringLiteral("/artefacts") : env) + QStringLiteral("/windows");
    QDir().mkpath(dir);
    for (int tab : {0, 1}) {
        f.SSTab1->SetTab(tab);
        f.SaveImage(QStringLiteral("%1/frm_JPK_%2.png").arg(dir).arg(tab));
    }
}

// The user's working date, not the calendar (15 March 2024 here), picks the month the window
// opens on, and the declaration shown is that month's.
TEST_F(JpkWindow, OpensOnTheWorkingDatesMonth)
{
    jpktest::AddMonth(*this, 2023, 6);
    common::WorkDate = vb::DateSerial(2023, 6, 30);
    frm_JPK &f = Open();
    EXPECT_EQ(f.lst_MIES_VAT->Text(), "Czerwiec");
    EXPECT_EQ(f.lst_ROK_VAT->Text(), "2023");
    EXPECT_EQ(f.txtKwota[20].Text(), "230");
    f.Unload();
    common::WorkDate = vb::DateSerial(2023, 11, 2);
    frm_JPK &november = Open();
    EXPECT_EQ(november.lst_MIES_VAT->Text(), "Listopad");
    EXPECT_EQ(november.txtKwota[20].Text(), "0");
}

TEST_F(JpkWindow, PeriodAndKindPicksComputeAsTheWindowPromises)
{
    frm_JPK &f = Open();
    Leave(f, 33, QStringLiteral("7"));
    EXPECT_EQ(f.txtKwota[38].Text(), "587");
    // The kind switch computes the whole quarter without clearing: the typed P_33 stays.
    f.opt_typ[1].SetValue(true);
    EXPECT_TRUE(f.lst_KWART_VAT->Visible());
    EXPECT_TRUE(f.chkDeklaracjaEwidencja->Visible());
    EXPECT_EQ(f.chkDeklaracjaEwidencja->Value(), forms::vbUnchecked);
    EXPECT_EQ(f.txtKwota[33].Text(), "7");
    EXPECT_EQ(f.txtKwota[20].Text(), "230");   // March is in the first quarter
    // A quarter pick clears, lands on its first month and unticks.
    f.lst_KWART_VAT->SetListIndex(1);
    EXPECT_EQ(f.lst_Kwart_Mies_VAT->Text(), "Kwiecień");
    EXPECT_EQ(f.txtKwota[33].Text(), "0");
    EXPECT_EQ(f.txtKwota[20].Text(), "0");
    f.lst_KWART_VAT->SetListIndex(0);
    f.lst_Kwart_Mies_VAT->SetListIndex(2);
    EXPECT_EQ(f.chkDeklaracjaEwidencja->Value(), forms::vbChecked);
    EXPECT_EQ(f.txtKwota[20].Text(), "230");
    f.lst_Kwart_Mies_VAT->SetListIndex(1);
    EXPECT_EQ(f.chkDeklaracjaEwidencja->Value(), forms::vbUnchecked);
    EXPECT_EQ(f.txtKwota[20].Text(), "0");   // February alone
    // The purpose shows the correction's list, and keeps its pick when hidden.
    f.lst_cel->SetListIndex(1);
    EXPECT_TRUE(f.lstCzescKorekty->Visible());
    EXPECT_EQ(f.lstCzescKorekty->ListIndex(), 0);
    f.lstCzescKorekty->SetListIndex(2);
    f.lst_cel->SetListIndex(0);
    EXPECT_FALSE(f.lstCzescKorekty->Visible());
    EXPECT_EQ(f.Choice().correctionPart, 2);
}

TEST_F(JpkWindow, TypedAmountsAreCheckedCutToGroszeAndTotalled)
{
    frm_JPK &f = Open();
    Leave(f, 20, QStringLiteral("1234,567"));
    EXPECT_EQ(f.txtKwota[20].Text(), "1234,56");
    EXPECT_EQ(f.txtKwota[38].Text(), "1585");   // 5 + 1234,56 + 230 + 115
    Leave(f, 55, QStringLiteral("1,999"));
    EXPECT_EQ(f.txtKwota[55].Text(), "1,99");
    EXPECT_EQ(f.txtKwota[38].Text(), "1585");
    Leave(f, 56, QString());
    EXPECT_TRUE(DialogScript::shown().empty());
    DialogScript::expectMsgBox(forms::vbOK);
    Leave(f, 19, QStringLiteral("abc"));
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'abc' nie jest kwotą."), f.txtKwota[19]));
    EXPECT_EQ(DialogScript::last().title, "Błąd");
    EXPECT_EQ(f.txtKwota[37].Text(), "3900");
}

TEST_F(JpkWindow, TheFileIsWrittenValidatesAndTheDeclarationIsStored)
{
    JPK_REQUIRE_SCHEMAS();
    frm_JPK &f = Open();
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    const QString name = QStringLiteral("JPK_V7M_v2_5260001246_3_2024-03-15.xml");
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Plik ") + name + QStringLiteral(" został zapisany na dysku w katalogu - ") +
                                               QDir::toNativeSeparators(Folder()) +
                                               QStringLiteral(". Proszę wysłać plik za pomocą Klienta JPK Web"));
    const QStringList errors = jpktest::ValidateJpk(Folder() + u'/' + name);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(Rows("miesiac=3 AND rok=2023"), 53);
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE miesiac=3 AND nr_pola=62"))),
              vb::Currency::fromUnits(317));
    // The next month reads it back as its carry-over.
    f.lst_MIES_VAT->SetListIndex(3);
    EXPECT_EQ(f.txtKwota[39].Text(), "317");

    // A file of the registers alone stores no declaration.
    f.opt_typ[1].SetValue(true);
    f.lst_KWART_VAT->SetListIndex(3);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    EXPECT_EQ(Rows("miesiac=12"), 0);
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/JPK_V7K_v2_5260001246_04_10_2024-03-15.xml")));
}

// A disk that is full when the file is written: the window says the file is not written, no
// file of that name is left (an earlier one stays as it was) and no declaration is stored.
TEST_F(JpkWindow, AFullDiskWritesNoFileAndStoresNoDeclaration)
{
    frm_JPK &f = Open();
    const QString earlier = Earlier(QStringLiteral("JPK_V7M_v2_5260001246_3_2024-03-15.xml"));
    DialogScript::expectMsgBox(forms::vbYes);   // replace the earlier file
    DialogScript::expectMsgBox(forms::vbOK);
    {
        testsupport::FullDisk disk(0);
        f.cmdPlikJPK->Click();
    }
    ASSERT_EQ(DialogScript::shown().size(), 2u);
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Plik JPK nie został zapisany:\nNie można zapisać pliku ")))
        << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(Rows("1=1"), 0);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(earlier).fileName()});
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
}

// A second file of the same period and filing on the same day replaces the first only when
// the user says so; a correction has a name of its own.
TEST_F(JpkWindow, AFileOfTheSamePeriodAndDayIsReplacedOnlyWhenTheUserSaysSo)
{
    frm_JPK &f = Open();
    const QString earlier = Earlier(QStringLiteral("JPK_V7M_v2_5260001246_3_2024-03-15.xml"));
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdPlikJPK->Click();
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Plik JPK_V7M_v2_5260001246_3_2024-03-15.xml już jest w katalogu %1. Czy zastąpić go nowym plikiem?")
                  .arg(QDir::toNativeSeparators(Folder())));
    EXPECT_EQ(DialogScript::last().buttonSet(), forms::vbYesNo);
    EXPECT_EQ(Rows("1=1"), 0);
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    file.close();

    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Plik JPK_V7M_v2_5260001246_3_2024-03-15.xml został zapisany")));
    EXPECT_EQ(Rows("miesiac=3"), 53);

    // The correction of the same day: a file of its own, nothing asked.
    f.lst_cel->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    EXPECT_TRUE(
        DialogScript::last().prompt.startsWith(QStringLiteral("Plik JPK_V7M_v2_5260001246_3_2024-03-15_korekta.xml został zapisany")));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 2);
}

// Everything the file lacks comes in one message that says where each company value is entered,
// the telephone (which the file only asks for) with the rest; once mended, the file is written
// without a further question.
TEST_F(JpkWindow, MissingDataStopsTheFileWithOneMessageNamingWhereEachValueIsEntered)
{
    frm_JPK &f = Open();
    Exec(QStringLiteral("UPDATE firma SET email=?, telefon=?"), {QString(), QString()});
    common::LoadCompanyData();
    Leave(f, 50, QStringLiteral("-5"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "one message";
    EXPECT_EQ(DialogScript::last().prompt,
              "Plik JPK nie został zapisany:\n"
              "Proszę wypełnić adres e-mail - System/Firma/Dane Firmy, zakładka Rejestr\n"
              "Pole P_50 nie może być ujemne (-5).\n"
              "Proszę wypełnić numer telefonu - System/Firma/Dane Firmy, zakładka Adres");
    EXPECT_FALSE(QDir(Folder()).exists() && !QDir(Folder()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Rows("1=1"), 0);

    // The telephone alone does not stop the file: it is asked for once, and the file written.
    Exec(QStringLiteral("UPDATE firma SET email=?"), {QStringLiteral("a@b.pl")});
    common::LoadCompanyData();
    Leave(f, 50, QStringLiteral("0"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    ASSERT_EQ(DialogScript::shown().size(), 2u);
    EXPECT_EQ(DialogScript::shown().at(0).prompt, "Proszę wypełnić numer telefonu - System/Firma/Dane Firmy, zakładka Adres");
    EXPECT_TRUE(DialogScript::shown().at(1).prompt.startsWith(QStringLiteral("Plik JPK_V7M")));
    EXPECT_EQ(Rows("miesiac=3"), 53);
}

// The file names the moment it was made with the offset of that moment: summer time in July.
TEST_F(JpkWindow, TheFileCarriesTheMomentOfItsCreationWithItsOffset)
{
    struct ZoneGuard {
        ~ZoneGuard() { ResetCreationZone(); }
    } guard;
    const QTimeZone warsaw(QByteArrayLiteral("Europe/Warsaw"));
    SetCreationZone(warsaw.isValid() ? warsaw : QTimeZone(7200));
    frm_JPK &f = Open();
    vb::SetClock([] { return QDateTime(QDate(2024, 7, 15), QTime(9, 41, 7)); });
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    QFile file(Folder() + QStringLiteral("/JPK_V7M_v2_5260001246_3_2024-03-15.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<DataWytworzeniaJPK>2024-07-15T09:41:07+02:00</DataWytworzeniaJPK>"));
}

TEST_F(JpkWindow, FromFebruary2026TheWindowAsksBeforeTheOlderLayout)
{
    vb::SetClock([] { return QDateTime(QDate(2026, 4, 2), QTime(9, 0)); });
    common::WorkDate = vb::Date::fromYMD(2026, 4, 2);
    for (const char *base : {"ewidsprz_vat", "ewidzak_vat", "stale"})
        if (!common::CompanyDb.TableDefs().Contains(QStringLiteral("%1%2").arg(base).arg(26)))
            Exec(QStringLiteral("SELECT * INTO %1%2 FROM %1%3").arg(QString::fromLatin1(base)).arg(26).arg(23));
    common::Session().TaxYear = 2026;
    frm_JPK &f = Open();
    EXPECT_EQ(f.lst_ROK_VAT->Text(), "2026");
    f.lst_MIES_VAT->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdPlikJPK->Click();
    EXPECT_EQ(DialogScript::last().prompt, "Za okresy od lutego 2026 r. urząd skarbowy przyjmuje tylko plik JPK_V7M (3), "
                                           "którego ten program nie tworzy. Czy mimo to zapisać plik w układzie JPK_V7M (2)?");
    EXPECT_FALSE(QDir(Folder()).exists() && !QDir(Folder()).entryList(QDir::Files).isEmpty());
    // January is still a (2) period: no question.
    f.lst_MIES_VAT->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdPlikJPK->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Plik JPK_V7M_v2_5260001246_1_2026-04-02.xml")));
}

TEST_F(JpkWindow, PrintStoresTheDeclarationAndFillsTheHeader)
{
    frm_JPK &f = Open();
    f.opt_typ[1].SetValue(true);
    f.txtRodzajPrzyszlego->SetText(QStringLiteral("CIT"));
    // A value the declarations window left behind does not go into this window's print.
    lidrano::Books().VatDeclValues[70] = QStringLiteral("Jan");
    std::optional<lidrano::declarations::VatDeclarationPrint> received;
    lidrano::declarations::RegisterVatDeclarationBody(
        QStringLiteral("vat7_2021"),
        [&received](common::print::Printout &, const lidrano::declarations::VatDeclarationPrint &d) { received = d; });
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
        static_cast<common::print::frmPrintkopie &>(form).cmdok->Click();
    });
    f.cmdDrukujVAT7->Click();
    EXPECT_EQ(Rows("miesiac=3 AND rok=2023"), 53);   // the quarter's last month, not the hidden month list's
    ASSERT_TRUE(received.has_value());
    const lidrano::declarations::VatDeclarationPrint &printed = *received;
    EXPECT_EQ(printed.Value(1), "526-000-12-46");
    EXPECT_EQ(printed.Value(5), "2023");
    EXPECT_EQ(printed.Value(8), "0");
    EXPECT_EQ(printed.Value(9), "Firma testowa sp. z o.o., 012345678");
    EXPECT_EQ(printed.Value(61), "CIT");
    EXPECT_TRUE(printed.Value(70).isEmpty());
    EXPECT_TRUE(lidrano::Books().VatDeclValues[20].isEmpty()) << "the window hands its figures to the print alone";
    // The print takes the window's own declaration and kind, not another window's options.
    EXPECT_TRUE(printed.quarterly);
    EXPECT_TRUE(printed.full);
    EXPECT_FALSE(printed.correction);
    EXPECT_EQ(printed.Value(4), "1");
    EXPECT_EQ(printed.Value(20), "230");
    // Another year than the working one is refused before anything is stored.
    f.lst_ROK_VAT->SetText(QStringLiteral("2022"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdDrukujVAT7->Click();
    EXPECT_EQ(Rows("rok=2022"), 0);
}

} // namespace

// The main window's JPK_VAT commands as a user drives them: the month dialog (a cancel writes
// nothing), the file's number, the company's data, the file and the message that it is written.
#include "common/companydata.h"
#include "common/session.h"
#include "jpk_support.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/jpk/frmjpkmiesiac.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/shell/frmraportmiesiac.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/textfit.h"
#include "xsd_support.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;
using forms::DialogScript;

const QString File3 = QStringLiteral("JPK_5260001246_3_2024-03-15.xml");

class JpkVatCommands : public jpktest::Jpk {
protected:
    void SetUp() override
    {
        Jpk::SetUp();
        common::Session().TaxYear = 2020;
        jpktest::AddMonth(*this, 2020, 3);
        lidrano::ResetShellRegistry();
        RegisterJpkWindows();
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Jpk::TearDown();
    }
    static bool Jpk3() { return lidrano::OpenWindow(QStringLiteral("mnuJPK3"), QStringLiteral("JPK VAT (3) - do września 2020")); }
    // The dialog answered: the month's position, the first-file box, then OK or Anuluj.
    static void Pick(int index, bool first, bool ok = true)
    {
        DialogScript::expectForm(QStringLiteral("frmJPKmiesiac"), [=](forms::Form &f) {
            auto &d = static_cast<frmJPKmiesiac &>(f);
            d.lstmies->SetListIndex(index);
            d.chkNumerJPK->SetValue(first ? forms::vbChecked : forms::vbUnchecked);
            (ok ? d.cmdok : d.cmdanuluj)->Click();
        });
    }
    QStringList Files() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }
    QString Xml(const QString &file) const
    {
        QFile f(QDir(Folder()).filePath(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static int Shown(DialogScript::Kind kind)
    {
        int n = 0;
        for (const DialogScript::Shown &s : DialogScript::shown())
            n += s.kind == kind;
        return n;
    }
};

TEST_F(JpkVatCommands, TheMonthPickedWritesTheFileAndSaysWhere)
{
    JPK_REQUIRE_SCHEMAS();
    // The tax on an acquisition is 23 % of its net whatever basic rate the year's settings hold.
    Exec(QStringLiteral("UPDATE stale20 SET wartosc=22 WHERE id=31 OR id=35"), {});
    ASSERT_EQ(lidrano::ReadBasicVatRate(common::CompanyDb, 2020), vb::Currency::fromUnits(22));
    DialogScript::expectForm(QStringLiteral("frmJPKmiesiac"), [](forms::Form &f) {
        auto &d = static_cast<frmJPKmiesiac &>(f);
        EXPECT_EQ(d.Caption(), "JPK - wybór miesiąca");
        EXPECT_EQ(d.lstmies->Text(), "Marzec");   // the month of today
        EXPECT_EQ(d.lstmies->ListCount(), 12);
        EXPECT_EQ(d.chkNumerJPK->Value(), forms::vbChecked);
        EXPECT_EQ(d.cmdanuluj->Caption(), "&Anuluj");
        EXPECT_NEAR(d.ScaleWidth(), 6030, 15);
        EXPECT_NEAR(d.ScaleHeight(), 1395, 15);
        const auto problems = forms::TextFitProblems(d);
        EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(d.Name(), problems).toStdString();
        d.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Jpk3());
    EXPECT_EQ(common::SelectedMonth, 3);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Plik ") + File3 + QStringLiteral(" został zapisany na dysku w katalogu - ") +
                                               QDir::toNativeSeparators(Folder()));
    ASSERT_EQ(Files(), QStringList{File3});
    const QStringList errors = jpktest::ValidateJpk(QDir(Folder()).filePath(File3));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QString xml = Xml(File3);
    EXPECT_TRUE(xml.contains(QStringLiteral("<CelZlozenia>0</CelZlozenia>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<K_23>1000</K_23>\r\n<K_24>230</K_24>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DowodZakupu>WNT/2</DowodZakupu>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<K_45>1000</K_45>\r\n<K_46>230</K_46>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<K_34>500</K_34>\r\n<K_35>115</K_35>")));

    // The month's first file again the same day: asked before it replaces the one written.
    Pick(2, true);
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_TRUE(Jpk3());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Plik ") + File3 + QStringLiteral(" już jest w katalogu ") +
                                               QDir::toNativeSeparators(Folder()) +
                                               QStringLiteral(". Czy zastąpić go nowym plikiem?"));
    EXPECT_EQ(Xml(File3), xml);
}

TEST_F(JpkVatCommands, ACancelledDialogWritesNothing)
{
    Pick(2, true, false);
    EXPECT_TRUE(Jpk3());
    // The close box too.
    DialogScript::expectForm(QStringLiteral("frmJPKmiesiac"), [](forms::Form &f) { f.Unload(forms::vbFormControlMenu); });
    EXPECT_TRUE(Jpk3());
    EXPECT_EQ(Shown(DialogScript::Kind::MsgBox), 0);
    EXPECT_TRUE(Files().isEmpty());

    // The month dialog of the (2) layout.
    DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) {
        static_cast<lidrano::frmRaportMiesiac &>(f).cmdanuluj->Click();
    });
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("mnuJPK"), QStringLiteral("JPK VAT (2) 2017")));
    EXPECT_EQ(Shown(DialogScript::Kind::MsgBox), 0);
    EXPECT_TRUE(QDir(lidrano::declarations::KatalogProgramu()).entryList({QStringLiteral("JPK_*")}, QDir::Files).isEmpty());
}

TEST_F(JpkVatCommands, ANextFileOfTheMonthAsksItsNumberAndTheDialogKeepsTheChoice)
{
    Pick(2, false);
    DialogScript::expectInputBox(QStringLiteral("7"));
    DialogScript::expectMsgBox(forms::vbOK);
    Jpk3();
    const DialogScript::Shown &box = DialogScript::shown()[1];
    EXPECT_EQ(box.prompt, "Numer kolejnego pliku");
    EXPECT_EQ(box.title, "Numer kolejnego pliku XML");
    EXPECT_EQ(box.defaultText, "0");
    // The month's seventh file takes a name of its own.
    const QString file7 = QStringLiteral("JPK_5260001246_3_2024-03-15_7.xml");
    EXPECT_TRUE(Xml(file7).contains(QStringLiteral("<CelZlozenia>7</CelZlozenia>")));
    QFile::remove(QDir(Folder()).filePath(file7));

    // The next showing keeps the month and the box; a cancelled number writes nothing.
    DialogScript::expectForm(QStringLiteral("frmJPKmiesiac"), [](forms::Form &f) {
        auto &d = static_cast<frmJPKmiesiac &>(f);
        EXPECT_EQ(d.lstmies->Text(), "Marzec");
        EXPECT_EQ(d.chkNumerJPK->Value(), forms::vbUnchecked);
        d.lstmies->SetListIndex(10);
        d.cmdok->Click();
    });
    DialogScript::expectInputBox(QString());
    Jpk3();
    // A number the schema does not take is refused.
    Pick(10, false);
    DialogScript::expectInputBox(QStringLiteral("1000"));
    DialogScript::expectMsgBox(forms::vbOK);
    Jpk3();
    EXPECT_EQ(DialogScript::last().prompt, "Plik JPK_VAT nie został zapisany:\nNumer kolejnego pliku musi być liczbą od 0 do 999.");
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(JpkVatCommands, MissingCompanyDataIsNamedBeforeAnythingIsAsked)
{
    Exec(QStringLiteral("UPDATE firma SET nip=?"), {vb::Null});
    common::LoadCompanyData();
    Pick(2, false);
    DialogScript::expectMsgBox(forms::vbOK);
    Jpk3();
    EXPECT_EQ(DialogScript::last().prompt,
              "Plik JPK_VAT nie został zapisany:\nProszę wypełnić NIP firmy (10 cyfr) - System/Firma/Dane Firmy, zakładka VAT/Personalne");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
    EXPECT_EQ(Shown(DialogScript::Kind::InputBox), 0);
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(JpkVatCommands, TheLayout2IntoTheProgramsFolderAsAFilingOrACorrection)
{
    JPK_REQUIRE_SCHEMAS();
    Exec(QStringLiteral("UPDATE firma SET miasto=?"), {QStringLiteral("Warszawa")});
    common::LoadCompanyData();
    DialogScript::expectForm(QStringLiteral("frmRaportMiesiac"), [](forms::Form &f) {
        auto &m = static_cast<lidrano::frmRaportMiesiac &>(f);
        m.lstmies->SetListIndex(2);
        m.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("mnuJPK"), QStringLiteral("JPK VAT (2) 2017")));
    const DialogScript::Shown &question = DialogScript::shown()[1];
    EXPECT_EQ(question.prompt, "Tak-złożenie XML         Nie-korekta");
    EXPECT_EQ(question.title, "Złożenie czy korekta pliku XML");
    EXPECT_EQ(question.buttonSet(), forms::vbYesNo);
    const QString folder = lidrano::declarations::KatalogProgramu();
    const QString correction = QStringLiteral("JPK_5260001246_3_2024-03-15_korekta.xml");
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Plik ") + correction +
                                               QStringLiteral(" został zapisany na dysku w katalogu z programem - ") +
                                               QDir::toNativeSeparators(folder));
    const QString path = QDir(folder).filePath(correction);
    const QStringList errors = jpktest::ValidateJpk(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<CelZlozenia>2</CelZlozenia>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DataOd>2020-03-01</DataOd>")));
    f.close();
    QFile::remove(path);
}

} // namespace

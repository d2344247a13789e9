#include "common/partnerprograms.h"
#include "common/settings.h"
#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/ustawienia.h"
#include "platform/printer/printer.h"
#include <QDir>
#include <QFile>

namespace {

using companytest::Company;
using forms::DialogScript;
using lidrano::frmUstawienia;

class Ustawienia : public Company {
protected:
    void TearDown() override
    {
        Company::TearDown();
        printer::UseSystemPrinters();
    }
    static printer::DeviceInfo dev(const char *name)
    {
        printer::DeviceInfo d;
        d.DeviceName = QString::fromLatin1(name);
        return d;
    }
    QString load(const char *key) { return vb::GetSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QString::fromLatin1(key)); }
};

TEST_F(Ustawienia, SaveAndShowRoundTrip)
{
    printer::SimulatePrinters({dev("Alfa"), dev("Beta")}, 0);
    const QString jpk = vb::App::DataHome() + QStringLiteral("/jpk_nowy");
    QDir(jpk).removeRecursively();
    frmUstawienia &f = frmUstawienia::Instance();
    EXPECT_FALSE(f.cmdok->Enabled());
    EXPECT_EQ(f.SSTab1->Tab(), 1);
    EXPECT_EQ(f.lstDrukarki->Text(), QStringLiteral("Alfa"));
    f.cmdzmien->Click();
    f.chkObroty->SetValue(forms::vbChecked);
    f.txtKatalogJPK->SetText(jpk);
    f.txtMargin[0].SetText(QStringLiteral("5"));
    f.txtDataDzis->SetText(QStringLiteral("02-01-2024"));
    f.lstDrukarki->SetListIndex(1);
    f.chkNowaKsiega->SetValue(forms::vbUnchecked);
    f.cmdok->Click();
    EXPECT_FALSE(f.cmdok->Enabled());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT obroty FROM tParametry")).toLong(), 1);
    // Inside the data folder: stored relative to it, used and shown in full.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KatalogJPK FROM tParametry")).toString(), QStringLiteral("jpk_nowy"));
    EXPECT_TRUE(QDir(jpk).exists());
    EXPECT_EQ(lidrano::Books().JpkFolder, jpk);
    EXPECT_EQ(lidrano::Books().ObrotyFlag, 1);
    EXPECT_EQ(lidrano::NewKsiegaLayout, 0);
    EXPECT_EQ(common::WorkDate, vb::DateSerial(2024, 1, 2));
    EXPECT_EQ(load("DodLewyMarginesDruku"), QStringLiteral("5"));
    // The printer is kept by its name, so a new order of the printers finds it again.
    EXPECT_EQ(load("Drukarka"), QStringLiteral("Beta"));
    EXPECT_EQ(printer::CurrentPrinter().DeviceName(), QStringLiteral("Beta"));

    f.Unload();
    printer::SimulatePrinters({dev("Beta"), dev("Gamma"), dev("Alfa")}, 1);
    frmUstawienia &g = frmUstawienia::Instance();
    EXPECT_EQ(g.lstDrukarki->Text(), QStringLiteral("Beta"));
    EXPECT_EQ(g.chkObroty->Value(), forms::vbChecked);
    EXPECT_EQ(g.chkNowaKsiega->Value(), forms::vbChecked);
    EXPECT_EQ(g.txtMargin[0].Text(), QStringLiteral("5"));
    EXPECT_EQ(g.lstDrukarki->ListCount(), 3);
    EXPECT_EQ(g.txtKatalogJPK->Text(), jpk);
}

TEST_F(Ustawienia, BadInputStoresNothing)
{
    Exec(QStringLiteral("UPDATE tParametry SET akcyza=0"));
    frmUstawienia &f = frmUstawienia::Instance();
    f.cmdzmien->Click();
    f.chkAkcyza->SetValue(forms::vbChecked);
    f.txtMargin[1].SetText(QStringLiteral("x"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(f.cmdok->Enabled());
    EXPECT_NE(common::NullToEmpty(Scalar(QStringLiteral("SELECT akcyza FROM tParametry"))), QStringLiteral("1"));
    f.txtMargin[1].SetText(QStringLiteral("0"));
    f.txtDataDzis->SetText(QStringLiteral("jutro"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_NE(common::NullToEmpty(Scalar(QStringLiteral("SELECT akcyza FROM tParametry"))), QStringLiteral("1"));
    f.cmdanuluj->Click();
    EXPECT_EQ(f.chkAkcyza->Value(), forms::vbUnchecked);
}

// A partner program's path that is empty shows the company file the partner keeps for this
// company (never a default path that names no file); saved, it is stored relative to the data
// folder, and a path outside it as typed.
TEST_F(Ustawienia, AnEmptyPartnerPathShowsThePartnersCompany)
{
    Exec(QStringLiteral("UPDATE tParametry SET Baza_Domelta=Null, Baza_Vostira=Null"));
    const QString halvik = QString::fromLatin1(common::SharedApp);
    vb::SaveSetting(halvik, QString::fromLatin1(common::CompanyListSection), QStringLiteral("DmFirma testowa"), QStringLiteral("4"));
    vb::SaveSetting(halvik, QStringLiteral("ListaFirmPliki"), QStringLiteral("Dm4"), QStringLiteral("bazy/firma4.db"));
    QFile file(vb::App::DataHome() + QStringLiteral("/bazy/firma4.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    frmUstawienia &f = frmUstawienia::Instance();
    EXPECT_EQ(f.txtServerPath[0].Text(), QDir::cleanPath(vb::App::DataHome() + QStringLiteral("/bazy/firma4.db")));
    EXPECT_EQ(f.txtServerPath[1].Text(), QString()) << "vostira keeps no company yet";
    EXPECT_NE(f.txtServerPath[0].Text(), common::DefaultDomeltaDatabase());
    f.cmdzmien->Click();
    f.txtServerPath[1].SetText(QStringLiteral("/srv/vostira/firma.db"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Baza_Domelta FROM tParametry")).toString(), QStringLiteral("bazy/firma4.db"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Baza_Vostira FROM tParametry")).toString(), QStringLiteral("/srv/vostira/firma.db"));
}

} // namespace

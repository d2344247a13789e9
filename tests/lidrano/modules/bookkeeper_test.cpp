// A bookkeeper's month in the program as it starts: through the main window and the parts that
// InstallModules puts behind it, with the dialogs scripted. Log in, create a company, enter a
// sale and two purchases in the VAT registers, see them posted in the ledger, correct the sale
// and delete a purchase from the register browse window, compute the month's VAT-7 and preview
// the month's ledger.
#include "common/login.h"
#include "common/passwords.h"
#include "common/programstate.h"
#include "common/session.h"
#include "components/listafirm.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/ledger/frmkontrahenci.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/registers/frmewidprzegladanie.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/shell/start.h"
#include "modules_support.h"

namespace {

using namespace modtest;
using lidrano::frmMain;

class Bookkeeper : public Installed<::testing::Test> {
protected:
    void SetUp() override
    {
        lidrano::ResetProgramState();
        companytest::ClearProgramSettings();
        Installed::SetUp();
    }
    void TearDown() override
    {
        Installed::TearDown();
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
        lidrano::ResetProgramState();
    }

    static void leave(forms::TextBox &box, const QString &text)
    {
        box.SetText(text);
        box.fireLostFocus();
    }
    static vb::Variant scalar(const QString &sql, const dao::Params &params = {})
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
        rs.Close();
        return v;
    }
    // The ledger rows of the year as "document: column 7 / column 10", in the order of their
    // numbers, joined by "|".
    static std::string ledgerRows()
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(
            QStringLiteral("SELECT nr_dowodu, sprzedaz_towarow, zakup_towarow FROM ksiega24 ORDER BY lp"), dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << QStringLiteral("%1: %2 / %3")
                       .arg(vb::CStr(rs[0].Value()), vb::CStr(rs[1].Value()), vb::CStr(rs[2].Value()));
        return out.join(u'|').toStdString();
    }

    void logIn()
    {
        if (common::ScreenTooSmall(forms::Screen::Width()))
            DialogScript::expectMsgBox(forms::vbOK);
        DialogScript::expectForm(QStringLiteral("frmLogin"), [](forms::Form &f) {
            auto &form = static_cast<common::frmLogin &>(f);
            form.txtUser->SetText(QStringLiteral("Administrator"));
            form.txtPassword->SetText(QString::fromLatin1(common::DefaultAdminPassword));
            form.cmdok->Click();
            form.txtNewPassword->SetText(QStringLiteral("Księgowa-2024"));
            form.txtRepeat->SetText(QStringLiteral("Księgowa-2024"));
            form.cmdok->Click();
        });
        DialogScript::expectMsgBox(forms::vbOK);   // the default password must be changed
        ASSERT_EQ(common::Main(lidrano::MainWindowHooks()), common::StartResult::Started);
        ASSERT_TRUE(frmMain::IsLoadedNow());
    }

    // "Nowa firma": the standard kind, a VAT payer keeping the KPiR.
    void createCompany(frmMain &m)
    {
        DialogScript::expectForm(QStringLiteral("frmNowaFirma"), [](forms::Form &f) {
            auto &form = static_cast<components::frmNowaFirma &>(f);
            EXPECT_EQ(form.lstrodzaj->Text(), "Firma standardowa");
            form.txtnazwa->SetText(QStringLiteral("Piekarnia Kowalski"));
            form.cmdok->Click();
        });
        m.menu(QStringLiteral("mnufirmatram"), 0)->Click();
        ASSERT_TRUE(m.CompanyOpen());
    }

    // A purchase of flour at 23 %, the supplier typed by name. The first time the name names no
    // partner: the save says so and opens the contractors dictionary on a new partner of that
    // name, whose OK puts it into the purchase; OK again saves.
    void enterPurchase(frmMain &m, const QString &nr, const QString &net, bool first)
    {
        m.menu(QStringLiteral("mnuewidzakupow"), 0)->Click();
        lidrano::FrmEwidZakWpis &z = lidrano::FrmEwidZakWpis::Instance();
        ASSERT_TRUE(z.IsShown());
        leave(z.Data[0], QStringLiteral("14-03-2024"));
        z.TxtNrDowodu->SetText(nr);
        z.lstkontrahent->SetText(QStringLiteral("Młyn Zbożowy"));
        z.lstzdarzenie->SetText(QStringLiteral("Zakup mąki"));
        leave(z.TxtKwota[25], net);
        if (first) {
            DialogScript::expectMsgBox(forms::vbOK);
            z.cmdok->Click();
            EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie znalazłem kontrahenta - Młyn Zbożowy"));
            lidrano::frmKontrahenci &k = lidrano::frmKontrahenci::Instance();
            ASSERT_TRUE(k.IsShown());
            EXPECT_EQ(k.txtNazwa->Text(), QStringLiteral("Młyn Zbożowy"));
            k.txtmiasto->SetText(QStringLiteral("Kutno"));
            k.cmdok->Click();
            EXPECT_NE(z.lstkontrahent->Tag().toInt(), 0) << "the new supplier picked";
            DialogScript::expectInputBox(QStringLiteral("1"));   // the register's first number
        }
        z.cmdok->Click();
        EXPECT_EQ(z.TxtNrDowodu->Text(), QString()) << "saved: empty for the next document";
    }
};

TEST_F(Bookkeeper, AMonthFromTheRegistersToTheDeclarationAndTheLedgerPrintOut)
{
    logIn();
    frmMain &m = frmMain::Instance();
    createCompany(m);
    EXPECT_TRUE(lidrano::Books().KeepsKsiega);
    EXPECT_TRUE(lidrano::Books().IsVatPayer);
    EXPECT_EQ(common::Session().TaxYear, 2024);

    // ---- A sale at 23 %: the buyer added through "Lista", the net amount typed.
    m.menu(QStringLiteral("mnuewidsprzedazy"), 0)->Click();
    lidrano::FrmEwidSprzWpis &s = lidrano::FrmEwidSprzWpis::Instance();
    ASSERT_TRUE(s.IsShown());
    leave(s.Data[0], QStringLiteral("12-03-2024"));
    s.txtnrdowodu->SetText(QStringLiteral("FV/1/2024"));
    s.lstzdarzenie->SetText(QStringLiteral("Sprzedaż pieczywa"));
    s.cmdLista->Click();
    lidrano::frmKontrahenci &k = lidrano::frmKontrahenci::Instance();
    ASSERT_TRUE(k.IsShown());
    k.cmdnowy->Click();
    k.txtNazwa->SetText(QStringLiteral("Sklep Pod Lipą"));
    k.txtulica->SetText(QStringLiteral("Lipowa 3"));
    k.txtkod->SetText(QStringLiteral("00-950"));
    k.txtmiasto->SetText(QStringLiteral("Warszawa"));
    k.txtnip->SetText(QStringLiteral("525-000-00-09"));
    k.cmdok->Click();
    EXPECT_EQ(s.lstkontrahent->Text(), QStringLiteral("Sklep Pod Lipą")) << "the new buyer goes into the sale";
    leave(s.txtKwota[15], QStringLiteral("100"));
    EXPECT_EQ(s.LblRazemBrutto->Caption(), QStringLiteral("123,00"));
    DialogScript::expectInputBox(QStringLiteral("1"));   // the ledger's first number
    DialogScript::expectInputBox(QStringLiteral("1"));   // the sales register's first number
    s.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Sprzedaży VAT"));
    EXPECT_EQ(s.txtnrdowodu->Text(), QString()) << "saved: empty for the next document";

    // ---- Two purchases from the mill; the second is a mistake, to be deleted.
    enterPurchase(m, QStringLiteral("FZ/7/2024"), QStringLiteral("300"), true);
    enterPurchase(m, QStringLiteral("FZ/8/2024"), QStringLiteral("80"), false);
    EXPECT_EQ(ledgerRows(), "FV/1/2024: 100 / 0|FZ/7/2024: 0 / 300|FZ/8/2024: 0 / 80");

    // ---- The ledger browse window lists the three postings with their amounts.
    m.menu(QStringLiteral("mnuprzegladanie"))->Click();
    lidrano::frmksiegaprzegladanie &kp = lidrano::frmksiegaprzegladanie::Instance();
    ASSERT_TRUE(kp.IsShown());
    forms::MSFlexGrid &kg = *kp.Tabela;
    const int nrCol = ColumnHeaded(kg, QStringLiteral("Nr dowodu")), col7 = ColumnHeaded(kg, QStringLiteral("Kol.7")),
              col10 = ColumnHeaded(kg, QStringLiteral("Kol.10"));
    ASSERT_GE(nrCol, 0) << RowTexts(kg, 0).join(u'|').toStdString();
    ASSERT_GE(col7, 0);
    ASSERT_GE(col10, 0);
    ASSERT_EQ(kg.Rows() - kg.FixedRows(), 3);
    EXPECT_EQ(kg.TextMatrix(RowWith(kg, nrCol, QStringLiteral("FV/1/2024")), col7), QStringLiteral("100,00"));
    EXPECT_EQ(kg.TextMatrix(RowWith(kg, nrCol, QStringLiteral("FZ/7/2024")), col10), QStringLiteral("300,00"));
    EXPECT_EQ(kg.TextMatrix(RowWith(kg, nrCol, QStringLiteral("FZ/8/2024")), col10), QStringLiteral("80,00"));

    // ---- The register browse window: the sale corrected to 200 net; its posting follows.
    const std::int32_t postingId = scalar(QStringLiteral("SELECT id FROM ksiega24 WHERE nr_dowodu = 'FV/1/2024'")).toLong();
    m.menu(QStringLiteral("mnuewidencjaprzegladanie"))->Click();
    lidrano::frmEwidPrzegladanie &b = lidrano::frmEwidPrzegladanie::Instance();
    ASSERT_TRUE(b.IsShown());
    b.lsttyp->SetListIndex(2);   // "Sprzedaż"
    forms::MSFlexGrid &bg = *b.Tabela;
    int row = RowWith(bg, 2, QStringLiteral("FV/1/2024"));
    ASSERT_GT(row, 0);
    EXPECT_TRUE(RowTexts(bg, row).contains(QStringLiteral("123,00")));
    bg.SetRow(row);
    b.cmdzmien->Click();
    ASSERT_TRUE(s.IsShown());
    EXPECT_EQ(s.TrybWpisu(), lidrano::EntryMode::Correction);
    EXPECT_EQ(s.txtnrdowodu->Text(), QStringLiteral("FV/1/2024"));
    EXPECT_EQ(s.lstkontrahent->Text(), QStringLiteral("Sklep Pod Lipą"));
    EXPECT_EQ(s.lblLpwCzym->Caption(), QStringLiteral("1"));
    leave(s.txtKwota[15], QStringLiteral("200"));
    DialogScript::expectMsgBox(forms::vbYes);   // "Podwójny zapis": its own document number
    s.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Podwójny zapis"));
    EXPECT_EQ(s.TrybWpisu(), lidrano::EntryMode::New);
    EXPECT_EQ(ledgerRows(), "FV/1/2024: 200 / 0|FZ/7/2024: 0 / 300|FZ/8/2024: 0 / 80");
    EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM ksiega24 WHERE nr_dowodu = 'FV/1/2024'")).toLong(), postingId)
        << "the same ledger row, rewritten";
    b.ZOrder(0);   // back to the browse window: it shows the corrected row
    row = RowWith(bg, 2, QStringLiteral("FV/1/2024"));
    ASSERT_GT(row, 0);
    EXPECT_TRUE(RowTexts(bg, row).contains(QStringLiteral("246,00"))) << RowTexts(bg, row).join(u'|').toStdString();

    // ---- The mistaken purchase deleted there; its posting goes with it.
    b.lsttyp->SetListIndex(0);   // "Zakupy"
    row = RowWith(bg, 2, QStringLiteral("FZ/8/2024"));
    ASSERT_GT(row, 0);
    bg.SetRow(row);
    DialogScript::expectMsgBox(forms::vbYes);
    b.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy usunąć wskazany wpis ?"));
    EXPECT_EQ(RowWith(bg, 2, QStringLiteral("FZ/8/2024")), 0);
    EXPECT_GT(RowWith(bg, 2, QStringLiteral("FZ/7/2024")), 0);
    EXPECT_EQ(ledgerRows(), "FV/1/2024: 200 / 0|FZ/7/2024: 0 / 300");
    kp.ZOrder(0);
    EXPECT_EQ(kg.Rows() - kg.FixedRows(), 2);
    EXPECT_EQ(RowWith(kg, nrCol, QStringLiteral("FZ/8/2024")), 0);
    EXPECT_EQ(kg.TextMatrix(RowWith(kg, nrCol, QStringLiteral("FV/1/2024")), col7), QStringLiteral("200,00"));

    // ---- The VAT-7 of March: output tax of the corrected sale, input tax of the purchase left.
    m.menu(QStringLiteral("mnudeklaracjeVAT"))->Click();
    lidrano::declarations::frmDeklaracje &d = lidrano::declarations::frmDeklaracje::Instance();
    ASSERT_TRUE(d.IsShown());
    d.opttyp[3].SetValue(true);   // VAT-7
    EXPECT_EQ(d.Year(), 2024);
    d.lstmies->SetListIndex(2);
    for (const char *answer : {"23", "23", "0", "1"})   // the rates of acquisitions, reverse charge, the coefficient
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    d.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Deklaracja VAT"));
    EXPECT_EQ(d.lbldeklaracjavat7->Caption(), QStringLiteral("Deklaracja VAT-7 za: Marzec/2024"));
    EXPECT_EQ(d.txtKwota[19].Text(), QStringLiteral("200"));
    EXPECT_EQ(d.txtKwota[20].Text(), QStringLiteral("46"));
    EXPECT_EQ(d.txtKwota[45].Text(), QStringLiteral("300"));
    EXPECT_EQ(d.txtKwota[46].Text(), QStringLiteral("69"));
    d.cmdkoniecvat7->Click();

    // ---- The month's ledger in the preview: the two postings, the deleted one not.
    kp.ZOrder(0);
    ASSERT_EQ(kp.lstmiesiac->ListIndex(), 2);
    ExpectPreview();
    DialogScript::expectMsgBox(forms::vbYes);   // A4
    DialogScript::expectMsgBox(forms::vbNo);    // the month alone, not from the start of the year
    kp.cmddrukuj->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy drukować narastająco od początku roku?"));
    ASSERT_TRUE(common::print::frmDrukPreview::IsLoadedNow());
    EXPECT_TRUE(common::print::frmDrukPreview::Instance().IsShown());
    const QStringList texts = PreviewTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("FV/1/2024"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("FZ/7/2024")));
    EXPECT_FALSE(texts.contains(QStringLiteral("FZ/8/2024")));
    EXPECT_TRUE(texts.contains(QStringLiteral("200,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("300,00")));
    EXPECT_TRUE(DialogScript::failures().isEmpty()) << DialogScript::failures().join(u'\n').toStdString();
}

} // namespace

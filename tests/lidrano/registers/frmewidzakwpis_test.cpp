// The purchase register entry window driven as a bookkeeper drives it: opened from the purchase
// menus, typed box by box (each box left as the user leaves it), saved with OK or F10, loaded
// back for correction; what it stores is read from the register and the ledger.
#include "common/fieldcheck.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/windows_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "platform/forms/mdi.h"
#include "common/unsavedentry.h"
#include "common/unsaved_support.h"
#include "common/yeartables.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/zakupokna.h"
#include "support/company.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/tabs.h"
#include "test_ledger.h"
#include <QApplication>
#include <QTest>
#include <map>

namespace {

using forms::DialogScript;
using lidrano::FrmEwidZakWpis;

vb::Currency ZakupCur(const char *text) { return vb::CCur(QString::fromUtf8(text)); }

// A key as the user presses it, on the box that has the focus.
void pressKey(Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

// What the window shows: every box's text, label's caption, tick, choice and visible panel.
std::map<QString, QString> Snapshot(const forms::Form &f)
{
    std::map<QString, QString> s;
    for (const forms::Control *c : f.Controls()) {
        const QString key = c->Index() < 0 ? c->Name() : QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index());
        QString value;
        switch (c->kind()) {
        case forms::Kind::TextBox: value = c->Text(); break;
        case forms::Kind::Label: value = c->Caption(); break;
        case forms::Kind::CheckBox: value = QString::number(static_cast<const forms::CheckBox *>(c)->Value()); break;
        case forms::Kind::OptionButton: value = static_cast<const forms::OptionButton *>(c)->Value() ? "1" : "0"; break;
        case forms::Kind::ComboBox:
            value = QStringLiteral("%1 %2").arg(static_cast<const forms::ComboBox *>(c)->ListIndex()).arg(c->Text());
            break;
        default: break;
        }
        s[key] = value + (c->Visible() ? QString() : QStringLiteral(" [hidden]"));
    }
    return s;
}

class EwidZakWpis : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::LoadVatRates();
        lidrano::Books().FixedPartnerCount = 10;
        dostawca_ = AddPartner(QStringLiteral("Dostawca"));
        lidrano::LoadStaliKontrahenci();
        lidrano::Books().KsiegaNextLp = 5;
        lidrano::Books().RyczaltNextLp = 8;
        lidrano::Books().EwidZakNextLp = 3;
        lidrano::RegisterZakupWindows();
    }
    void TearDown() override
    {
        lidrano::SetRegisterLedgerPoster({});
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        DialogScript::setFailureHandler({});
        Company::TearDown();
    }

    std::int32_t AddPartner(const QString &name)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, nazwa1, ulica, kod, miasto, nip, staly) VALUES (?, ?, ?, ?, ?, ?, true)"),
             {name, QStringLiteral("sp. z o.o."), QStringLiteral("Polna 1"), QStringLiteral("00-950"), QStringLiteral("Warszawa"),
              QStringLiteral("525-000-00-01")});
        return Scalar(QStringLiteral("SELECT max(id) FROM kontrahenci")).toLong();
    }
    // The main window's purchase menus: 0 "Zakupy", 1 "Zakupy z akcyzą", 10 the intra-Community page.
    FrmEwidZakWpis &Open(int arg = 0)
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("FrmEwidZakWpis"), QStringLiteral("Ewidencja VAT - zakup"), arg));
        return FrmEwidZakWpis::Instance();
    }
    static void Head(FrmEwidZakWpis &f, const char *nr, const char *event = "Zakup towarów")
    {
        f.TxtNrDowodu->SetText(QString::fromUtf8(nr));
        f.lstkontrahent->SetText(QStringLiteral("Dostawca"));
        f.lstzdarzenie->SetText(QString::fromUtf8(event));
    }
    // Types the text into the box and leaves it.
    static void Leave(forms::TextBox &box, const char *text)
    {
        box.SetText(QString::fromUtf8(text));
        box.fireLostFocus();
    }
    vb::Variant Reg(const char *column, std::int32_t lp = 3)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ewidzak_vat23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    vb::Variant Ks(const char *column, std::int32_t lp = 5)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM ksiega23 WHERE lp = ?").arg(QString::fromLatin1(column)), {lp});
    }
    std::int32_t Count(const char *table) { return Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLong(); }

    std::int32_t dostawca_ = 0;
};

// An ordinary purchase at two rates: each amount completes its row as the box is left, the
// totals, the deduction, the posting and the payment follow; OK stores the register row and its
// ledger row and the window empties for the next document with the next numbers.
TEST_F(EwidZakWpis, OrdinaryPurchaseIsStoredWithItsLedgerPosting)
{
    FrmEwidZakWpis &f = Open(0);
    EXPECT_EQ(f.Caption(), QStringLiteral("Ewidencja VAT - zakup"));
    EXPECT_EQ(f.cmdok->Caption(), QStringLiteral("&OK - [F10]"));
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblwczym->Caption(), QStringLiteral("Lp. w Księdze"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("10-05-2023"));
    EXPECT_FALSE(f.Akcyza->Visible());
    EXPECT_TRUE(f.picksiega->Visible());
    EXPECT_FALSE(f.picryczalt->Visible());
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lstpozycje->Text(), QStringLiteral("Zakup towarow handlowych"));

    // A new entry takes the deduction date as typed as its issue and ledger date.
    Leave(f.Data[0], "12-05-2023");
    EXPECT_EQ(f.Data[1].Text(), QStringLiteral("12-05-2023"));
    EXPECT_EQ(f.txtDataDoKPiR->Text(), QStringLiteral("12-05-2023"));
    Head(f, "FZ/1/2023");
    Leave(f.TxtKwota[25], "1234,567");
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("1 234,56"));   // cut to the grosz
    EXPECT_EQ(f.TxtKwota[26].Text(), QStringLiteral("283,95"));
    EXPECT_EQ(f.TxtKwota[27].Text(), QStringLiteral("1 518,51"));
    Leave(f.TxtKwota[28], "100");
    EXPECT_EQ(f.TxtKwota[29].Text(), QStringLiteral("8,00"));
    EXPECT_EQ(f.LblRazemNetto->Caption(), QStringLiteral("1 334,56"));
    EXPECT_EQ(f.LblRazemVat->Caption(), QStringLiteral("291,95"));
    EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("1 626,51"));
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("291,95"));
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("1 334,56"));
    EXPECT_EQ(f.lblDoZaplaty->Caption(), QStringLiteral("1 626,51"));
    Leave(*f.txtZaplaconaKwota, "500");
    EXPECT_EQ(f.lblPozostalo->Caption(), QStringLiteral("1 126,51"));
    f.chkWyposazenie->SetValue(forms::vbChecked);
    f.lstTYP->SetListIndex(1);

    f.cmdok->Click();
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("1234.56"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), ZakupCur("283.95"));
    EXPECT_EQ(Reg("NETTO_8").toCurrency(), ZakupCur("100"));
    EXPECT_EQ(Reg("VAT_RAZEM").toCurrency(), ZakupCur("291.95"));
    EXPECT_EQ(Reg("BRUTTO_RAZEM").toCurrency(), ZakupCur("1626.51"));
    EXPECT_EQ(Reg("VAT_ODLICZONY").toCurrency(), ZakupCur("291.95"));
    EXPECT_EQ(Reg("ZAPLACONO").toCurrency(), ZakupCur("500"));
    EXPECT_EQ(Reg("POZOSTALO").toCurrency(), ZakupCur("1126.51"));
    EXPECT_EQ(Reg("WYPOSAZENIE").toInt(), 1);
    EXPECT_EQ(Reg("TYP").toInt(), 1);
    EXPECT_EQ(Reg("MIESIAC").toInt(), 5);
    EXPECT_EQ(Reg("DATA_TRANSAKCJI").toDate(), vb::DateSerial(2023, 5, 12));
    EXPECT_EQ(Reg("KONTRAHENT_ID").toLong(), dostawca_);
    EXPECT_EQ(Reg("KONTRAHENT_ULICA").toString(), QStringLiteral("Polna 1"));
    EXPECT_EQ(Reg("KWOTA_W_KSIEDZE").toCurrency(), ZakupCur("1334.56"));
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), Ks("ID").toLong());
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("1334.56"));
    EXPECT_EQ(Ks("DATA_ZDARZENIA").toDate(), vb::DateSerial(2023, 5, 12));
    EXPECT_EQ(Ks("SKAD_ZAPIS").toInt(), 1);
    EXPECT_EQ(Ks("NR_DOWODU").toString(), QStringLiteral("FZ/1/2023"));

    EXPECT_EQ(lidrano::Books().EwidZakNextLp, 4);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("4"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("6"));
    EXPECT_EQ(f.TxtNrDowodu->Text(), QString());
    EXPECT_EQ(f.lstkontrahent->Text(), QString());
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("0,00"));
    EXPECT_EQ(f.chkWyposazenie->Value(), forms::vbUnchecked);
    EXPECT_EQ(f.lstTYP->ListIndex(), 0);
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("12-05-2023"));   // the dates stay for the next document
}

// The running costs of a car: half the VAT is deducted and 75 % of the rest of the cost goes to
// the ledger, the other 25 % to its column 16; the kind halves the deduction as soon as it is chosen.
TEST_F(EwidZakWpis, CarRunningCostsAreDeductedInPart)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "FZ/2/2023", "Paliwo");
    f.lstopis->SetListIndex(1);   // "Towary pozostałe" proposes "Wydatki pozostale"
    EXPECT_EQ(f.lstpozycje->ListIndex(), lidrano::PozWydatkiPozostale);
    Leave(f.TxtKwota[25], "100");
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("23,00"));
    f.ComboRodzaj->SetListIndex(lidrano::Eksploatacja75);
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("11,50"));
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("83,63"));
    EXPECT_FALSE(f.frmKody->Visible());

    f.cmdok->Click();
    EXPECT_EQ(Reg("RODZAJ_WNT").toInt(), lidrano::Eksploatacja75);
    EXPECT_EQ(Reg("VAT_ODLICZONY").toCurrency(), ZakupCur("11.5"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), ZakupCur("23"));
    EXPECT_EQ(Reg("POZYCJA").toInt(), lidrano::PozWydatkiPozostale);
    EXPECT_EQ(Ks("POZOSTALE_WYDATKI").toCurrency(), ZakupCur("83.63"));
    EXPECT_EQ(Ks("KOSZTY_RAZEM").toCurrency(), ZakupCur("83.63"));
    EXPECT_EQ(Ks("KOL_16").toCurrency(), ZakupCur("27.87"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("0"));
}

// The intra-Community menu opens the page of kinds; "Dalej" chooses the acquisition, brings up
// the country of origin, and reverse charge deducts the VAT at the year's basic rate.
TEST_F(EwidZakWpis, IntraCommunityAcquisitionUnderReverseCharge)
{
    FrmEwidZakWpis &f = Open(10);
    EXPECT_TRUE(f.FrmWNT->Visible());
    EXPECT_EQ(f.OptWNT[0].Caption(), QStringLiteral("Wewnątrzwspólnotowe nabycie towarów"));
    EXPECT_EQ(f.ComboRodzaj->ListIndex(), 0);
    EXPECT_TRUE(f.OptWNT[0].Value());
    f.CmdDalej->Click();
    EXPECT_FALSE(f.FrmWNT->Visible());
    EXPECT_EQ(f.ComboRodzaj->Text(), QStringLiteral("Wewnątrzwsp. nabycie tow."));
    EXPECT_TRUE(f.frmKody->Visible());
    EXPECT_FALSE(f.lstKraj[1].Visible());
    EXPECT_EQ(f.Label37->Caption(), QStringLiteral("WNT"));

    Head(f, "WNT/1/2023");
    f.lstKraj[0].SetListIndex(26);   // the second "GB" is a value of its own
    Leave(f.TxtKwota[4], "1000");
    EXPECT_EQ(f.lblkwota[0].Caption(), QStringLiteral("1 000,00"));
    EXPECT_EQ(f.LblRazemBrutto->Caption(), QStringLiteral("1 000,00"));
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("0,00"));
    f.CHKOo->SetValue(forms::vbChecked);
    EXPECT_EQ(f.Label37->Caption(), QStringLiteral("Oo"));
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("230,00"));
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("1 000,00"));
    Leave(*f.txtVat_Odliczony, "229,99");   // typed over as the document says

    f.cmdok->Click();
    EXPECT_EQ(Reg("RODZAJ_WNT").toInt(), lidrano::Wnt);
    EXPECT_EQ(Reg("KRAJ_Z").toInt(), 26);
    EXPECT_EQ(Reg("Oo").toInt(), 1);
    EXPECT_EQ(Reg("NETTO0").toCurrency(), ZakupCur("1000"));
    EXPECT_EQ(Reg("VAT_ODLICZONY").toCurrency(), ZakupCur("229.99"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("1000"));
    // The next document of the same window keeps the country, and the kind goes back to "Zakup VAT".
    EXPECT_EQ(f.lstKraj[0].ListIndex(), 26);
    EXPECT_EQ(f.ComboRodzaj->ListIndex(), 0);
    EXPECT_FALSE(f.frmKody->Visible());

    // Loaded for correction: the stored deduction, not one worked out again.
    f.Tryb(2, 0);
    f.Pokaz(3);
    EXPECT_EQ(f.CHKOo->Value(), forms::vbChecked);
    EXPECT_EQ(f.Label37->Caption(), QStringLiteral("Oo"));
    EXPECT_EQ(f.txtVat_Odliczony->Text(), QStringLiteral("229,99"));
    EXPECT_TRUE(f.frmKody->Visible());
    EXPECT_EQ(f.lstKraj[0].Text(), QStringLiteral("GB"));
}

// A stored purchase opened for correction shows what was stored; saving it rewrites the same
// register row and replaces its ledger row under the same number; no counter moves.
TEST_F(EwidZakWpis, CorrectionRewritesTheRowAndItsPosting)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "FZ/3/2023");
    Leave(f.TxtKwota[25], "100");
    f.cmdok->Click();
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    const std::int32_t id = Reg("ID").toLong();

    f.Tryb(2, 0);
    f.Pokaz(3);
    EXPECT_EQ(f.TrybDok(), lidrano::EntryMode::Correction);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("3"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("FZ/3/2023"));
    EXPECT_EQ(f.lstkontrahent->Tag(), QString::number(dostawca_));
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.TxtKwota[26].Text(), QStringLiteral("23,00"));

    Leave(f.TxtKwota[25], "200");
    DialogScript::expectMsgBox(forms::vbYes);   // its own document number
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Podwójny zapis"));
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("ID").toLong(), id);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("200"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), ZakupCur("46"));
    EXPECT_EQ(Count("ksiega23"), 1);
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("200"));
    EXPECT_EQ(Reg("ID_W_KSIEDZE").toLong(), Ks("ID").toLong());
    EXPECT_EQ(lidrano::Books().EwidZakNextLp, 4);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);
    // Back to new entries.
    EXPECT_EQ(f.TrybDok(), lidrano::EntryMode::New);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("4"));
}

// Another user corrects the purchase while this window holds it for correction: the save says
// so, stores nothing and leaves the window as it was.
TEST_F(EwidZakWpis, ACorrectionOfAPurchaseChangedElsewhereIsRefused)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "FZ/3/2023");
    Leave(f.TxtKwota[25], "100");
    f.cmdok->Click();
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    f.Tryb(2, 0);
    f.Pokaz(3);

    dao::Database other = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    other.Execute(QStringLiteral("UPDATE ewidzak_vat23 SET uwagi = 'poprawione gdzie indziej'"), dao::dbFailOnError);
    other.Close();

    Leave(f.TxtKwota[25], "200");
    DialogScript::expectMsgBox(forms::vbYes);   // its own document number
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, lidrano::ChangedMeanwhileText());
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("100"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("100"));
    EXPECT_EQ(f.TrybDok(), lidrano::EntryMode::Correction);
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("200,00"));
}

// A purchase typed from gross with a free rate, a remark, marks and a payment, saved and loaded
// back: the window shows exactly what it showed before the save.
TEST_F(EwidZakWpis, LoadAfterSaveShowsTheSameForm)
{
    FrmEwidZakWpis &f = Open(0);
    Leave(f.Data[0], "10-05-2023");
    Leave(f.Data[1], "08-05-2023");
    f.TxtNrDowodu->SetText(QStringLiteral("FZ/4/2023"));
    f.ReceivePartner(QStringLiteral("Dostawca"), dostawca_);
    f.lstzdarzenie->SetText(QStringLiteral("Zakup usług"));
    f.txtuwagi->SetText(QStringLiteral("uwaga"));
    f.lstopis->SetListIndex(1);
    f.lstprzeznaczenie->SetListIndex(1);
    f.chkKierunek->SetValue(forms::vbChecked);
    EXPECT_EQ(f.lblNetto->Caption(), QStringLiteral("Brutto:"));
    Leave(f.TxtKwota[25], "123");
    EXPECT_EQ(f.TxtKwota[27].Text(), QStringLiteral("100,00"));   // net from gross
    Leave(f.TxtKwota[31], "105");
    Leave(f.TxtKwota[5], "50");
    f.txtvat4->SetText(QStringLiteral("7"));
    Leave(f.TxtKwota[3], "107");
    EXPECT_EQ(f.TxtKwota[9].Text(), QStringLiteral("7,00"));
    Leave(*f.txtZaplaconaKwota, "100");
    f.chkRozliczony->SetValue(forms::vbChecked);
    f.ChkKorekta->SetValue(forms::vbChecked);
    f.chkMPP->SetValue(forms::vbChecked);
    f.lstTYP->SetListIndex(3);
    const auto before = Snapshot(f);

    f.cmdok->Click();
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("BRUTTO_23").toCurrency(), ZakupCur("123"));
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("100"));
    EXPECT_EQ(Reg("STAWKA4").toCurrency(), ZakupCur("7"));
    f.Tryb(2, 0);
    f.Pokaz(3);
    const auto after = Snapshot(f);
    for (const auto &[control, value] : before)
        EXPECT_EQ(after.at(control), value) << control.toStdString();
}

// F10 saves what was typed in the box that has the focus, as if the box had been left; Enter
// moves from box to box.
TEST_F(EwidZakWpis, F10SavesWhatWasTypedInTheFocusedBox)
{
    FrmEwidZakWpis &f = Open(0);
    commontest::activateWindow(&f);
    Head(f, "FZ/5/2023");
    f.TxtNrDowodu->SetFocus();
    pressKey(Qt::Key_Return);
    EXPECT_EQ(f.ActiveControl(), f.lstkontrahent);   // the partner list's button is passed over

    f.TxtKwota[25].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100,5x"));
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("100,5"));   // the amount keys only
    // What was typed is no amount: refused as a whole, nothing saved.
    forms::DialogScript::expectMsgBox(forms::vbOK);
    pressKey(Qt::Key_F10);
    EXPECT_EQ(forms::DialogScript::last().prompt,
              common::NamingField(QStringLiteral("'100,5x' nie jest kwotą. Kwota składa się z cyfr, przecinka (lub kropki) i znaku minus."),
                                  f.TxtKwota[25]));
    EXPECT_EQ(Count("ewidzak_vat23"), 0);
    f.TxtKwota[25].SetText(QString());
    f.TxtKwota[25].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100,5"));
    pressKey(Qt::Key_F10);
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("100.5"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), ZakupCur("23.12"));
    EXPECT_EQ(Reg("VAT_ODLICZONY").toCurrency(), ZakupCur("23.12"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("100.5"));
    EXPECT_EQ(f.ActiveControl(), &f.Data[0]);   // ready for the next document
    EXPECT_EQ(f.TxtKwota[25].Text(), QStringLiteral("0,00"));

    // A wrong amount in the focused box stops F10 with the box's own message.
    Head(f, "FZ/6/2023");
    f.TxtKwota[28].SetFocus();
    f.TxtKwota[28].SetText(QStringLiteral("1-2"));
    DialogScript::expectMsgBox(forms::vbOK);
    pressKey(Qt::Key_F10);
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'1-2' nie jest kwotą."), f.TxtKwota[28]));
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
}

// Empty boxes read as empty: an amount box left empty says nothing and changes nothing, and a
// save with empty amount, payment and panel boxes stores zeros.
TEST_F(EwidZakWpis, EmptyBoxesReadAsEmpty)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "FZ/7/2023");
    Leave(f.TxtKwota[25], "100");
    Leave(f.TxtKwota[25], "");
    EXPECT_EQ(f.TxtKwota[25].Text(), QString());
    EXPECT_EQ(f.TxtKwota[26].Text(), QStringLiteral("23,00"));   // nothing recomputed
    Leave(*f.txtZaplaconaKwota, "");
    Leave(*f.txtVat_Odliczony, "");
    f.TxtKwota[1].SetText(QString());
    f.txtvat4->SetText(QString());
    f.txtCCPstawka->SetText(QString());
    f.txtCCPstawka->fireLostFocus();
    EXPECT_EQ(f.txtCCPpodatek->Text(), QStringLiteral("0"));
    Leave(f.TxtKwota[3], "50");   // an empty free rate taxes nothing
    EXPECT_EQ(f.TxtKwota[9].Text(), QStringLiteral("0,00"));
    f.txtkwotadoksiegi->SetText(QString());

    f.cmdok->Click();
    ASSERT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("NETTO_23").toCurrency(), ZakupCur("0"));
    EXPECT_EQ(Reg("VAT_23").toCurrency(), ZakupCur("23"));
    EXPECT_EQ(Reg("NETTO4").toCurrency(), ZakupCur("50"));
    EXPECT_EQ(Reg("STAWKA4").toCurrency(), ZakupCur("0"));
    EXPECT_EQ(Reg("ZAPLACONO").toCurrency(), ZakupCur("0"));
    EXPECT_EQ(Reg("STAWKA").toCurrency(), ZakupCur("0"));
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("0"));
}

// Excise: the base and the rate give the tax, base + tax go to the first other-rate row; a tax
// box left while the rate is empty says so and passes the amount all the same.
TEST_F(EwidZakWpis, PurchaseWithExcise)
{
    FrmEwidZakWpis &f = Open(1);
    EXPECT_TRUE(f.Akcyza->Visible());
    EXPECT_EQ(f.txtAkcyza[1].Text(), QStringLiteral("0,0000"));
    Head(f, "FZ/8/2023");
    Leave(f.txtAkcyza[0], "200");
    EXPECT_EQ(f.txtAkcyza[0].Text(), QStringLiteral("200,00"));
    f.txtAkcyza[1].SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    f.txtAkcyza[2].fireLostFocus();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Brak stawki akcyzy"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Akcyza"));
    EXPECT_EQ(f.TxtKwota[0].Text(), QStringLiteral("200,00"));
    Leave(f.txtAkcyza[1], "1,5");
    EXPECT_EQ(f.txtAkcyza[1].Text(), QStringLiteral("1,5"));   // the rate as typed
    EXPECT_EQ(f.txtAkcyza[2].Text(), QStringLiteral("3,0000"));
    f.txtAkcyza[2].fireLostFocus();
    EXPECT_EQ(f.TxtKwota[0].Text(), QStringLiteral("203,00"));
    f.TxtKwota[0].fireLostFocus();   // the row follows when its box is left

    f.cmdok->Click();
    EXPECT_EQ(Reg("RODZAJ").toInt(), 1);
    EXPECT_EQ(Reg("AKCYZA").toInt(), 1);
    EXPECT_EQ(Reg("AKCYZA_PODST").toCurrency(), ZakupCur("200"));
    EXPECT_EQ(Reg("AKCYZA_STAWKA_N").toCurrency(), ZakupCur("1.5"));
    EXPECT_EQ(Reg("AKCYZA_PODATEK").toCurrency(), ZakupCur("3"));
    EXPECT_EQ(Reg("NETTO1").toCurrency(), ZakupCur("203"));
    // A correction keeps the excise kind.
    f.Tryb(2, 0);
    f.Pokaz(3);
    EXPECT_EQ(f.RodzajZak(), 1);
    EXPECT_TRUE(f.Akcyza->Visible());
}

// A bill without deduction: its own view, the split of its amount by sales rates, the VAT paid
// on a vehicle; the ledger takes the whole amount.
TEST_F(EwidZakWpis, BillWithoutDeductionForAVehicle)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "R/1/2023", "Leasing");
    f.lstprzeznaczenie->SetListIndex(lidrano::PrzeznNieopodatkowana);
    EXPECT_FALSE(f.FrmFaktura->Visible());
    EXPECT_TRUE(f.FrmRachunek->Visible());
    EXPECT_TRUE(f.FrmRachunekStawki->Visible());
    Leave(*f.txtrachunekrazem, "1000");
    EXPECT_EQ(f.txtrachunekrazem->Text(), common::FormatCurrency(vb::Variant(ZakupCur("1000"))));
    EXPECT_EQ(f.TxtKwotaS[0].Text(), common::FormatCurrency(vb::Variant(ZakupCur("1000"))));
    EXPECT_EQ(f.txtkwotadoksiegi->Text(), QStringLiteral("1 000,00"));
    Leave(f.TxtKwotaS[0], "600");
    EXPECT_EQ(f.TxtKwotaS[1].Text(), common::FormatCurrency(vb::Variant(ZakupCur("400"))));
    EXPECT_FALSE(f.optPaliwa[1].Enabled());
    f.chkCzyPaliwa->SetValue(forms::vbChecked);
    EXPECT_TRUE(f.optPaliwa[1].Enabled());
    f.optPaliwa[1].SetValue(true);
    Leave(*f.txtVat_Nieodliczony, "50,019");
    EXPECT_EQ(f.txtVat_Nieodliczony->Text(), QStringLiteral("50,02"));   // rounded, not cut

    f.cmdok->Click();
    EXPECT_EQ(Reg("PRZEZNACZENIE_ZAKUPU").toInt(), 2);
    EXPECT_EQ(Reg("ZAKUP_NIEODL").toCurrency(), ZakupCur("1000"));
    EXPECT_EQ(Reg("NETTO1S").toCurrency(), ZakupCur("600"));
    EXPECT_EQ(Reg("NETTO2S").toCurrency(), ZakupCur("400"));
    EXPECT_EQ(Reg("CZY_VAT_NABYCIE").toInt(), 1);
    EXPECT_EQ(Reg("VAT_NABYCIE").toCurrency(), ZakupCur("50.02"));
    EXPECT_EQ(Reg("CZY_VAT_ODLICZONY").toInt(), 0);
    EXPECT_EQ(Ks("ZAKUP_TOWAROW").toCurrency(), ZakupCur("1000"));
    // The next document is an invoice again.
    EXPECT_TRUE(f.FrmFaktura->Visible());
    EXPECT_FALSE(f.FrmRachunek->Visible());
}

// The reactions of the special purchases on the screen: the triangular transaction's second
// country, scrap, the direction of entry, the other rates.
TEST_F(EwidZakWpis, SpecialPurchasesChangeWhatTheWindowShows)
{
    FrmEwidZakWpis &f = Open(10);
    commontest::activateWindow(&f);
    f.OptWNT[1].SetValue(true);
    f.CmdDalej->Click();
    EXPECT_EQ(f.ComboRodzaj->ListIndex(), lidrano::TransakcjaTrojstronna);
    EXPECT_TRUE(f.lstKraj[1].Visible());
    EXPECT_TRUE(f.lblkod1[1].Visible());
    EXPECT_EQ(f.Label37->Caption(), QStringLiteral("0%"));

    f.ChkZlom->SetValue(forms::vbChecked);
    EXPECT_EQ(f.ComboRodzaj->Text(), QStringLiteral("Zakup złomu"));
    EXPECT_EQ(f.Label38->Caption(), QStringLiteral("np"));
    EXPECT_EQ(f.ActiveControl(), &f.TxtKwota[5]);
    EXPECT_FALSE(f.frmKody->Visible());
    f.ChkZlom->SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.ComboRodzaj->ListIndex(), 0);
    EXPECT_EQ(f.Label38->Caption(), QStringLiteral("zw."));

    f.chkKierunek->SetValue(forms::vbChecked);
    EXPECT_EQ(f.lblNetto->Caption(), QStringLiteral("Brutto:"));
    EXPECT_EQ(f.lblBrutto->Caption(), QStringLiteral("Netto:"));
    EXPECT_EQ(f.TxtKwota[4].Left(), 9270);
    EXPECT_EQ(f.lblkwota[0].Left(), 6270);
    EXPECT_FALSE(f.frmInneStawki->Visible());
    f.chkInneStawki->SetValue(forms::vbChecked);
    EXPECT_TRUE(f.frmInneStawki->Visible());
    EXPECT_EQ(f.lblvat1->Caption(), lidrano::Books().VatRates[1] + u'%');

    // Anuluj empties the window; the direction stays, the other rates close.
    f.cmdanuluj->Click();
    EXPECT_EQ(f.chkKierunek->Value(), forms::vbChecked);
    EXPECT_FALSE(f.frmInneStawki->Visible());
    EXPECT_EQ(f.ComboRodzaj->ListIndex(), 0);
}

// "Czynność cyw.-prawna" ticked: OK opens the panel with the document and the 2 % tax of the
// amount; its "Zapisz" saves the purchase with the rate and the tax.
TEST_F(EwidZakWpis, CivilLawTransactionPanel)
{
    FrmEwidZakWpis &f = Open(0);
    Head(f, "PCC/1/2023", "Zakup samochodu");
    f.chkCzynnosc->SetValue(forms::vbChecked);
    Leave(f.TxtKwota[5], "10000");
    f.cmdok->Click();
    EXPECT_EQ(Count("ewidzak_vat23"), 0);
    EXPECT_TRUE(f.frmCzynnosc->Visible());
    EXPECT_EQ(f.txtCCPnumer->Text(), QStringLiteral("PCC/1/2023"));
    EXPECT_EQ(f.txtCCPkwota->Text(), QStringLiteral("10 000,00"));
    EXPECT_EQ(f.txtCCPstawka->Text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtCCPpodatek->Text(), QStringLiteral("200,00"));
    f.cmdCzynnoscZapisz->Click();
    EXPECT_FALSE(f.frmCzynnosc->Visible());
    EXPECT_EQ(Reg("CZYNNOSC").toInt(), 1);
    EXPECT_EQ(Reg("STAWKA").toCurrency(), ZakupCur("2"));
    EXPECT_EQ(Reg("PODATEK").toCurrency(), ZakupCur("200"));
    EXPECT_EQ(f.chkCzynnosc->Value(), forms::vbUnchecked);
}

// What the save asks and tells through the dialog service: an empty required box, the first
// numbers of an empty year, a ledger write that fails.
TEST_F(EwidZakWpis, SaveDialogs)
{
    lidrano::Books().KsiegaNextLp = 1;
    lidrano::Books().EwidZakNextLp = 1;
    FrmEwidZakWpis &f = Open(0);
    commontest::activateWindow(&f);
    Head(f, "");
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste\r\n\r\nPole: Nr dowodu księgowego"));
    EXPECT_EQ(f.ActiveControl(), f.TxtNrDowodu);

    Head(f, "FZ/9/2023");
    Leave(f.TxtKwota[25], "10");
    DialogScript::expectInputBox(QStringLiteral("101"));
    DialogScript::expectInputBox(QStringLiteral("7"));
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::shown()[DialogScript::shown().size() - 2].prompt,
              QStringLiteral("Podaj numer pierwszego wpisu do Księgi"));
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Zakupów VAT"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Pierwsze Lp."));
    EXPECT_EQ(DialogScript::last().defaultText, QStringLiteral("1"));
    EXPECT_EQ(Reg("LP", 7).toLong(), 7);
    EXPECT_EQ(Ks("LP", 101).toLong(), 101);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("8"));

    // A partner's name that names no partner: the dictionary is asked for one.
    Head(f, "FZ/10/2023");
    f.lstkontrahent->SetText(QStringLiteral("Nieznany"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie znalazłem kontrahenta - Nieznany"));
    EXPECT_EQ(common::PartnerListCaller, QStringLiteral("FrmEwidZakWpis"));
    f.ReceivePartner(QStringLiteral("Dostawca"), dostawca_);   // the dictionary's pick
    EXPECT_EQ(f.ActiveControl(), f.lstzdarzenie);

    // A remark longer than its column is refused, naming the field.
    f.txtuwagi->SetText(QString(60, u'x'));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Uwagi"))) << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
    f.txtuwagi->SetText(QString());

    // A ledger write that fails: the failure is shown and nothing of the purchase is stored.
    lidrano::SetRegisterLedgerPoster([](const lidrano::BooksContext &ctx) {
        auto ledger = std::make_unique<regtest::TestLedger>(ctx.db, ctx.Table(QStringLiteral("ksiega")));
        ledger->failNextWrite = true;
        return ledger;
    });
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Dysk jest pełny"))) << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Count("ksiega23"), 1);
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("FZ/10/2023"));   // kept for another try
}

// A company that keeps the lump-sum record posts its purchases there.
TEST_F(EwidZakWpis, LumpSumCompanyPostsToTheLumpSumRecord)
{
    lidrano::Books().KeepsKsiega = false;
    FrmEwidZakWpis &f = Open(0);
    EXPECT_FALSE(f.picksiega->Visible());
    EXPECT_TRUE(f.picryczalt->Visible());
    EXPECT_EQ(f.lblwczym->Caption(), QStringLiteral("Lp. w Ryczałcie"));
    EXPECT_EQ(f.lblLpwCzym->Caption(), QStringLiteral("8"));
    Head(f, "FZ/11/2023");
    Leave(f.TxtKwota[25], "100");
    EXPECT_EQ(f.txtkwotadoryczaltu->Text(), QStringLiteral("100,00"));
    f.cmdok->Click();
    EXPECT_EQ(Count("ksiega23"), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT zakup FROM ryczalt23 WHERE lp = 8")).toCurrency(), ZakupCur("100"));
    EXPECT_EQ(Reg("ID_W_RYCZALCIE").toLong(), Scalar(QStringLiteral("SELECT id FROM ryczalt23")).toLong());
    EXPECT_EQ(lidrano::Books().RyczaltNextLp, 9);
}

// A typed purchase is not lost by closing the window: an untouched window closes at once; a typed
// one asks, and "Tak" saves it and closes, as OK would.
TEST_F(EwidZakWpis, ClosingATypedPurchaseAsksFirst)
{
    using commontest::CloseBy;
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    for (CloseBy how : {CloseBy::Koniec, CloseBy::CtrlF4, CloseBy::CloseBox}) {
        SCOPED_TRACE(commontest::CloseByName(how));
        FrmEwidZakWpis &f = Open();
        commontest::activateWindow(&frame);
        f.ZOrder();
        f.TxtNrDowodu->SetFocus();
        commontest::CloseWindowBy(f, how);
        EXPECT_FALSE(FrmEwidZakWpis::IsLoadedNow());
        EXPECT_TRUE(DialogScript::shown().empty());
        commontest::flushEvents();
    }
    FrmEwidZakWpis &f = Open();
    commontest::activateWindow(&frame);
    f.ZOrder();
    Head(f, "FZ/1");
    Leave(f.TxtKwota[25], "100");
    f.TxtNrDowodu->SetFocus();
    DialogScript::expectMsgBox(forms::vbCancel);
    commontest::CloseWindowBy(f, CloseBy::CloseBox);
    ASSERT_TRUE(FrmEwidZakWpis::IsLoadedNow());
    EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
    EXPECT_EQ(f.TxtNrDowodu->Text(), QStringLiteral("FZ/1"));
    DialogScript::expectMsgBox(forms::vbYes);
    commontest::CloseWindowBy(f, CloseBy::Koniec);
    EXPECT_FALSE(FrmEwidZakWpis::IsLoadedNow());
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
    EXPECT_EQ(Reg("nr_dowodu").toString(), QStringLiteral("FZ/1"));
    commontest::flushEvents();
    frame.Unload(forms::vbAppWindows);
}

// The marks the emptying keeps for the next purchase stand out while ticked.
TEST_F(EwidZakWpis, KeptMarksStandOut)
{
    FrmEwidZakWpis &f = Open();
    for (forms::CheckBox *box : {f.ChkKorekta, f.chkKierunek}) {
        SCOPED_TRACE(box->Name().toStdString());
        const long designBack = box->BackColor();
        box->SetValue(forms::vbChecked);
        f.cmdanuluj->Click();
        EXPECT_EQ(box->Value(), forms::vbChecked);
        EXPECT_TRUE(box->FontBold());
        EXPECT_EQ(box->BackColor(), long(forms::vbYellow));
        box->SetValue(forms::vbUnchecked);
        EXPECT_FALSE(box->FontBold());
        EXPECT_EQ(box->BackColor(), designBack);
    }
}
// Right after a save the emptied window holds nothing of the user's: passing through its boxes
// (the kept deduction date left, which proposes itself as the ledger date) and "Koniec" close
// it without a question. Whatever is typed afterwards, the date included, is asked about.
TEST_F(EwidZakWpis, AfterASaveTheEmptiedWindowClosesWithoutAsking)
{
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    const auto saveOne = [&](const char *nr) -> FrmEwidZakWpis & {
        FrmEwidZakWpis &f = Open();
        commontest::activateWindow(&frame);
        f.ZOrder();
        f.Data[0].SetFocus();
        Leave(f.Data[0], "12-05-2023");
        Head(f, nr);
        Leave(f.TxtKwota[25], "100");
        f.cmdok->Click();
        EXPECT_EQ(f.TxtNrDowodu->Text(), QString());
        return f;
    };
    FrmEwidZakWpis &f = saveOne("FZ/1");
    EXPECT_GT(commontest::PassThroughEveryBox(f), 20);
    f.Data[0].SetFocus();
    commontest::ClickKoniec(f);
    EXPECT_TRUE(DialogScript::shown().empty());
    EXPECT_FALSE(FrmEwidZakWpis::IsLoadedNow());
    EXPECT_EQ(Count("ewidzak_vat23"), 1);
    commontest::flushEvents();

    struct Case {
        const char *nr;   // of the document saved first
        const char *what;
        std::function<void(FrmEwidZakWpis &)> type;
    } const cases[] = {
        {"FZ/2", "number", [](FrmEwidZakWpis &w) { w.TxtNrDowodu->SetText(QStringLiteral("FZ/9")); }},
        {"FZ/3", "deduction date", [](FrmEwidZakWpis &w) { w.Data[0].SetText(QStringLiteral("15-05-2023")); }},
        {"FZ/4", "ledger date", [](FrmEwidZakWpis &w) { w.txtDataDoKPiR->SetText(QStringLiteral("16-05-2023")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        FrmEwidZakWpis &w = saveOne(c.nr);
        DialogScript::reset();
        w.Data[0].SetFocus();
        c.type(w);
        DialogScript::expectMsgBox(forms::vbNo);
        commontest::ClickKoniec(w);
        ASSERT_EQ(DialogScript::shown().size(), 1u);
        EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
        EXPECT_FALSE(FrmEwidZakWpis::IsLoadedNow());
        commontest::flushEvents();
    }
    frame.Unload(forms::vbAppWindows);
}

} // namespace

// The transfer document window driven as a user would, every dialog scripted: the layout of
// each kind, a document issued and corrected through the window with the balances following,
// a stored document shown, and refusals that store nothing.
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "transfers_support.h"
#include "vostira/transfers/kinds.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/okna.h"

namespace {

using forms::DialogScript;

class PrzelewWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        vostira::InstallTransferWindows();
        // The forms' print-outs record what they were asked to print: key and document.
        for (const char *key : {"dprzelew", "dprzelewZus"})
            common::print::RegisterPrintBody(QString::fromLatin1(key), [this](common::print::Printout &) {
                printed.push_back(common::print::Session().WydrukKlucz + u':' +
                                  vb::CStr(common::print::Session().WydrukParametr));
            });
    }
    void TearDown() override
    {
        if (vostira::frmprzelew::IsLoadedNow()) {
            vostira::frmprzelew::Instance().setDeleteOnUnload(true);
            common::ReloadingKontrahenci = true;
            vostira::frmprzelew::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        Transfers::TearDown();
    }
    vostira::frmprzelew &start(int kind, int mode = 0)
    {
        vostira::State().CurrentDocumentMode = std::int16_t(mode);
        vostira::State().CurrentDocumentKind = std::int16_t(kind);
        EXPECT_TRUE(vostira::OpenWindow(QStringLiteral("frmprzelew"), QStringLiteral("Dokument")));
        return vostira::frmprzelew::Instance();
    }
    // Presses the main button: Yes to the amount question, one copy to the printer; the document
    // stored is the one printed, with its kind's print-out.
    void issue(vostira::frmprzelew &w)
    {
        DialogScript::expectMsgBox(forms::vbYes);
        printtest::ExpectCopies(1, false);
        w.cmdwystaw_Click();
        EXPECT_EQ(0, DialogScript::pending());
        const int kind = vostira::State().CurrentDocumentKind;
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(vostira::TransferPrintChoice(kind).key + u':' + QString::number(vostira::State().CurrentTransferId),
                  printed.back());
    }
    std::vector<QString> printed;
    long rows() { return value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong(); }
};

TEST_F(PrzelewWindow, EachKindShowsItsParts)
{
    struct Case {
        int kind;
        const char *name;
        bool bank, klient, konto, zaCo, zus, podatki;
    };
    const Case cases[] = {
        {1, "Przelew bankowy", true, true, true, true, false, false},
        {2, "Bankowy dowod wpłaty", false, true, true, true, false, false},
        {3, "Przekaz pocztowy na konto", false, true, true, true, false, false},
        {4, "Przekaz imienny", false, true, false, true, false, false},
        {5, "Przelew na konto ZUS", true, false, false, false, true, false},
        {6, "Przelew na podatki", true, true, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        vostira::frmprzelew &w = start(c.kind);
        EXPECT_EQ(QString::fromUtf8(c.name), w.lblrodzaj->Caption());
        EXPECT_EQ(c.bank, w.kartkaBank->Visible());
        EXPECT_EQ(c.klient, w.kartkaKlient->Visible());
        EXPECT_EQ(c.konto, w.txtkonto->Visible());
        EXPECT_EQ(c.konto, w.txtbank->Visible());
        EXPECT_EQ(c.zaCo, w.kartkaZaCo->Visible());
        EXPECT_EQ(c.zus, w.frmZus->Visible());
        EXPECT_EQ(c.podatki, w.frmPodatki->Visible());
        EXPECT_EQ(QStringLiteral("Dokument - [Wprowadzanie]"), w.Caption());
        EXPECT_EQ(QStringLiteral("&Wystaw"), w.cmdwystaw->Caption());
        EXPECT_EQ(QStringLiteral("15-03-2024"), w.txtdata->Text());
        EXPECT_EQ(40, w.lstbank->ListCount());
    }
    vostira::frmprzelew &w = start(5);
    EXPECT_EQ(0, w.lstNrZus->ListIndex());
    EXPECT_EQ(QStringLiteral("S - składka za 1 m-c"), w.lstTypWpl->Text());
    EXPECT_EQ(QStringLiteral("03"), w.lstMiesiac->Text());
    EXPECT_EQ(QStringLiteral("2024"), w.lstRok->Text()) << "the year list runs on to the current year";
    EXPECT_EQ(QStringLiteral("01"), w.txtNrDekl->Text());
    EXPECT_EQ(common::print::FormatKwota(vb::Currency()), w.txtWartoscZus->Text());
}

TEST_F(PrzelewWindow, IssuedCorrectedAndShownWithTheBalanceFollowing)
{
    vostira::frmprzelew &w = start(1);
    w.lstbank->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("22 2222"), w.lblbankkonto->Caption());
    w.txtnazwa->SetText(QStringLiteral("Dostawca"));
    w.txtbank->SetText(QStringLiteral("Pekao"));
    w.txtkonto->SetText(QString::fromLatin1(vostiratest::Nrb2));
    w.txtzadokument->SetText(QStringLiteral("FV 1"));
    w.txtwartosc->SetText(QStringLiteral("100"));
    w.txtdata->SetText(QStringLiteral("05-03-2024"));
    issue(w);
    EXPECT_EQ(1, rows());
    EXPECT_EQ(4000000, loaded(2));
    EXPECT_EQ(4000000, stored(2));
    EXPECT_EQ(0, vostira::WydrukBezKwoty());
    EXPECT_EQ(QString(), w.txtnazwa->Text()) << "cleared after the issue";
    const std::int32_t id = vostira::State().CurrentTransferId;

    // Correction to 80,00: 20,00 comes back.
    vostira::State().CurrentDocumentMode = 1;
    vostira::State().CurrentDocumentKind = 1;
    w.PokazDok(id);
    EXPECT_EQ(QStringLiteral("&Popraw"), w.cmdwystaw->Caption());
    EXPECT_EQ(QStringLiteral("05-03-2024"), w.txtdata->Text());
    EXPECT_EQ(QStringLiteral("mBank"), w.lstbank->Text());
    w.txtwartosc->SetText(QStringLiteral("80"));
    issue(w);
    EXPECT_EQ(1, rows());
    EXPECT_EQ(4200000, loaded(2));
    EXPECT_EQ(4200000, stored(2));
    EXPECT_EQ(id, vostira::State().CurrentTransferId);

    // Shown after its bank was renamed: the stored bank and number as an extra entry.
    db().Execute(QStringLiteral("UPDATE FIRMA SET BANK_NAZWA2 = 'Nowy bank'"), dao::dbFailOnError);
    vostira::LoadBankAccounts(db());
    vostira::State().CurrentDocumentMode = 2;
    w.PokazDok(id);
    EXPECT_EQ(QStringLiteral("Dokument [Przeglądanie]"), w.Caption());
    EXPECT_EQ(QStringLiteral("&Drukuj"), w.cmdwystaw->Caption());
    EXPECT_FALSE(w.kartkaKlient->Enabled());
    EXPECT_EQ(41, w.lstbank->ListCount());
    EXPECT_EQ(QStringLiteral("mBank"), w.lstbank->Text());
    EXPECT_EQ(QStringLiteral("22 2222"), w.lblbankkonto->Caption());
    w.lstbank->SetListIndex(0);
    w.lstbank->SetListIndex(40);
    EXPECT_EQ(QStringLiteral("22 2222"), w.lblbankkonto->Caption());
    DialogScript::expectMsgBox(forms::vbNo);
    printtest::ExpectCopies(1, false);
    w.cmdwystaw_Click();   // prints only
    EXPECT_EQ(QStringLiteral("dprzelew:%1").arg(id), printed.back());
    EXPECT_EQ(-1, vostira::WydrukBezKwoty());
    EXPECT_EQ(4200000, loaded(2));

    // Back to a new document: the mode-0 caption again.
    w.cmdanuluj->Click();
    EXPECT_EQ(QStringLiteral("Dokument - [Wprowadzanie]"), w.Caption());
    EXPECT_EQ(QStringLiteral("&Wystaw"), w.cmdwystaw->Caption());
}

TEST_F(PrzelewWindow, SocialInsuranceDocumentStoresItsCodes)
{
    vostira::frmprzelew &w = start(5);
    w.lstTypWpl->SetListIndex(2);
    w.txtWartoscZus->SetText(QStringLiteral("500"));
    issue(w);
    const std::int32_t id = vostira::State().CurrentTransferId;
    const std::optional<vostira::TransferValue> t = vostira::ReadTransfer(db(), id);
    ASSERT_TRUE(t);
    EXPECT_EQ(5000000, t->wartosc.raw());
    EXPECT_EQ(2, t->zusTypWplaty);
    EXPECT_EQ(25, t->zusRok) << "2024 less 1999";
    EXPECT_EQ(2, t->zusMiesiac);
    EXPECT_EQ(1, value(QStringLiteral("SELECT ZUS_CzyZus FROM przelewy")).toLong());
    EXPECT_EQ(5000000, loaded(1));

    vostira::State().CurrentDocumentMode = 1;
    w.PokazDok(id);
    EXPECT_EQ(QStringLiteral("2024"), w.lstRok->Text());
    EXPECT_EQ(2, w.lstTypWpl->ListIndex());
    EXPECT_EQ(25, w.Value().zusRok) << "stored again as it was";
}

TEST_F(PrzelewWindow, RefusalsStoreNothing)
{
    struct Case {
        const char *name;
        const char *konto;
        const char *date;
        const char *title;
        const char *message;
        int answer = forms::vbOK;   // to the second message: the account's question or the refusal
    };
    const Case cases[] = {
        // Asked about, and the user does not want it stored.
        {"a wrong check digit", "28 1140 2004 0000 3002 4535 5266", "05-03-2024", "FV", "ma błędne cyfry kontrolne",
         forms::vbNo},
        {"no NRB", "12 3456", "05-03-2024", "FV", "nie jest numerem rachunku", forms::vbNo},
        // What the document lacks is said before the account is asked about.
        {"no date", "28 1140 2004 0000 3002 4535 5266", "", "FV", "To pole nie może być puste\r\n\r\nPole: Data dokumentu"},
        {"no title", vostiratest::Nrb1, "05-03-2024", "", "To pole nie może być puste\r\n\r\nPole: Tytułem"},
    };
    vostira::frmprzelew &w = start(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.txtnazwa->SetText(QStringLiteral("Dostawca"));
        w.txtbank->SetText(QStringLiteral("Pekao"));
        w.txtkonto->SetText(QString::fromLatin1(c.konto));
        w.txtzadokument->SetText(QString::fromUtf8(c.title));
        w.txtwartosc->SetText(QStringLiteral("10"));
        w.txtdata->SetText(QString::fromLatin1(c.date));
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(c.answer);
        w.cmdwystaw_Click();
        EXPECT_EQ(0, DialogScript::pending());
        EXPECT_TRUE(DialogScript::last().prompt.contains(QString::fromUtf8(c.message))) << DialogScript::last().prompt.toStdString();
        EXPECT_EQ(0, rows());
        EXPECT_EQ(0, value(QStringLiteral("SELECT COUNT(*) FROM kontrahenci")).toLong());
        EXPECT_EQ(QStringLiteral("Dostawca"), w.txtnazwa->Text()) << "the boxes keep what was typed";
    }
    // A postal code with a letter is refused by its check.
    w.txtkonto->SetText(QString::fromLatin1(vostiratest::Nrb1));
    w.txtdata->SetText(QStringLiteral("05-03-2024"));
    w.txtzadokument->SetText(QStringLiteral("FV"));
    w.txtkod->SetText(QStringLiteral("31-0a0"));
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdwystaw_Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie jest kodem pocztowym")));
    EXPECT_EQ(0, rows());
    EXPECT_EQ(10000000, loaded(1));

    // "Tak" to the question stores the account as typed.
    w.txtkod->SetText(QStringLiteral("31-000"));
    w.txtkonto->SetText(QStringLiteral("28 1140 2004 0000 3002 4535 5266"));
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    printtest::ExpectCopies(1, false);
    w.cmdwystaw_Click();
    EXPECT_EQ(1, rows());
    EXPECT_EQ(1u, printed.size());
    EXPECT_EQ(QStringLiteral("28 1140 2004 0000 3002 4535 5266"), value(QStringLiteral("SELECT KLIENT_KONTO FROM przelewy")).toString());
}

// A word typed for the recipient's account is asked about as a malformed number, in each kind
// that has an account: "Nie" stores nothing and leaves the account selected, "Tak" stores it
// as typed. An account left blank is still refused as a required field.
TEST_F(PrzelewWindow, AWordForTheAccountIsAskedAboutInEachKindThatHasOne)
{
    const QString question = QStringLiteral(
        "abc nie jest numerem rachunku: numer rachunku w Polsce (NRB) ma 26 cyfr, a numer zagraniczny (IBAN) zaczyna "
        "się od kodu kraju i dwóch cyfr kontrolnych.\r\nCzy mimo to go zapisać?");
    for (const int kind : {1, 2, 3, 6}) {
        SCOPED_TRACE(kind);
        vostira::frmprzelew &w = start(kind);
        const auto fill = [&](const char *konto) {
            w.txtnazwa->SetText(QStringLiteral("Dostawca"));
            w.txtbank->SetText(QStringLiteral("Pekao"));
            w.txtkonto->SetText(QString::fromLatin1(konto));
            w.txtzadokument->SetText(QStringLiteral("FV"));
            w.txtwartosc->SetText(QStringLiteral("10"));
            w.txtWartoscPod->SetText(QStringLiteral("10"));
            w.txtdata->SetText(QStringLiteral("05-03-2024"));
        };
        fill("abc");
        DialogScript::reset();
        DialogScript::expectMsgBox(forms::vbYes);   // the amount printed
        DialogScript::expectMsgBox(forms::vbNo);
        w.cmdwystaw_Click();
        EXPECT_EQ(0, DialogScript::pending());
        ASSERT_EQ(2u, DialogScript::shown().size());
        EXPECT_EQ(question, DialogScript::last().prompt);
        EXPECT_EQ(w.Caption(), DialogScript::last().title);
        EXPECT_EQ(forms::vbYesNo, DialogScript::last().buttonSet());
        EXPECT_EQ(0, rows());
        EXPECT_EQ(QStringLiteral("abc"), w.txtkonto->SelText()) << "the account selected to mend";

        fill("   ");
        DialogScript::reset();
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(forms::vbOK);
        w.cmdwystaw_Click();
        EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("To pole nie może być puste")))
            << DialogScript::last().prompt.toStdString();
        EXPECT_EQ(0, rows());
    }
    vostira::frmprzelew &w = start(1);
    w.txtnazwa->SetText(QStringLiteral("Dostawca"));
    w.txtbank->SetText(QStringLiteral("Pekao"));
    w.txtkonto->SetText(QStringLiteral("abc"));
    w.txtzadokument->SetText(QStringLiteral("FV"));
    w.txtwartosc->SetText(QStringLiteral("10"));
    w.txtdata->SetText(QStringLiteral("05-03-2024"));
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    printtest::ExpectCopies(1, false);
    w.cmdwystaw_Click();
    EXPECT_EQ(0, DialogScript::pending());
    EXPECT_EQ(1, rows());
    EXPECT_EQ(QStringLiteral("abc"), value(QStringLiteral("SELECT KLIENT_KONTO FROM przelewy")).toString());
}

} // namespace

// The due payments window driven as a user would: offered at the company's opening only when
// a payment is due, filling the transfer window, and marked issued only with the stored
// transfer.
#include "common/print/amounts.h"
#include "common/print/dispatch.h"
#include "common/print/session.h"
#include "transfers_support.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/transfers/cykliczne.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/frmzap_term.h"
#include "vostira/transfers/okna.h"
#include "vostira/transfers/zaplaty.h"

namespace {

using forms::DialogScript;

class ZapTermWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        vostira::InstallTransferWindows();
        // The forms' print-outs record the documents they were asked to print.
        for (const char *key : {"dprzelew", "dprzelewZus"})
            common::print::RegisterPrintBody(QString::fromLatin1(key), [this](common::print::Printout &) {
                printed.push_back(common::print::Session().WydrukParametr.toLong());
            });
        vostira::ScheduledPayment p;
        p.nazwa = QStringLiteral("Opłata - czynsz");
        p.rodzaj = 4;
        p.miesiace[2] = true;
        p.dzienPlatnosci = 10;
        p.dzienAlarmu = 5;
        p.bankFirmy = QStringLiteral("Bank zamknięty");
        p.kontoFirmy = QStringLiteral("99 9999");
        p.klientNazwa = QStringLiteral("Wynajem");
        p.zaDokument = QStringLiteral("Czynsz");
        p.wartosc = vb::Currency::fromRaw(12345000);
        vostira::SaveScheduledPayment(db(), p, QString());
    }
    void TearDown() override
    {
        if (vostira::frmzap_term::IsLoadedNow())
            vostira::frmzap_term::Instance().Unload();
        if (vostira::frmprzelew::IsLoadedNow()) {
            vostira::frmprzelew::Instance().setDeleteOnUnload(true);
            common::ReloadingKontrahenci = true;
            vostira::frmprzelew::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        Transfers::TearDown();
    }
    long lastIssued() { return value(QStringLiteral("SELECT LASTWYSTAWM FROM cykliczne")).toLong(); }
    std::vector<long> printed;
};

TEST_F(ZapTermWindow, DuePaymentFillsATransferAndCountsAsIssuedOnceStored)
{
    vostira::FindDuePaymentsAtOpening();
    ASSERT_TRUE(vostira::frmzap_term::IsLoadedNow());
    vostira::frmzap_term &z = vostira::frmzap_term::Instance();
    ASSERT_EQ(1, z.lstzaplaty->ListCount());
    EXPECT_EQ(QStringLiteral("10 - Opłata - czynsz"), z.lstzaplaty->List(0));

    const int beeps = DialogScript::beeps();
    z.cmdwystaw_Click();
    EXPECT_EQ(beeps + 1, DialogScript::beeps()) << "no line selected";

    z.lstzaplaty->SetListIndex(0);
    z.cmdwystaw_Click();
    vostira::frmprzelew &w = vostira::frmprzelew::Instance();
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("Przekaz imienny"), w.lblrodzaj->Caption());
    EXPECT_EQ(QStringLiteral("&Wystaw"), w.cmdwystaw->Caption());
    EXPECT_EQ(QStringLiteral("Wynajem"), w.txtnazwa->Text());
    EXPECT_EQ(common::print::FormatKwota(vb::Currency::fromRaw(12345000)), w.txtwartosc->Text());
    EXPECT_EQ(QStringLiteral("Bank zamknięty"), w.lstbank->Text()) << "an extra entry";
    EXPECT_EQ(0, lastIssued()) << "nothing stored yet";

    // Closed without issuing: still due.
    w.cmdanuluj->Click();
    z.PokazZaplaty();
    EXPECT_EQ(1, z.lstzaplaty->ListCount());

    z.lstzaplaty->SetListIndex(0);
    z.cmdwystaw_Click();
    DialogScript::expectMsgBox(forms::vbYes);
    printtest::ExpectCopies(1, false);
    w.cmdwystaw_Click();
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    EXPECT_EQ(std::vector<long>{value(QStringLiteral("SELECT ID FROM przelewy")).toLong()}, printed);
    EXPECT_EQ(vostira::IssuedMonthKey(today()), lastIssued());
    z.PokazZaplaty();
    EXPECT_EQ(0, z.lstzaplaty->ListCount());
    EXPECT_EQ(1, value(QStringLiteral("SELECT BANKNR FROM przelewy")).toLong()) << "the hidden list's slot 1";
    EXPECT_EQ(QStringLiteral("Bank zamknięty"), value(QStringLiteral("SELECT BANK_FIRMY FROM przelewy")).toString());
    EXPECT_EQ(10000000 - 12345000, loaded(1));
}

// A file of the earlier layout holds the month alone in LASTWYSTAWM: the payment issued this
// March (3) is not offered again at the opening or from the menu; the one issued in February (2)
// is, once, and then counts as issued this month.
TEST_F(ZapTermWindow, FileOfTheEarlierLayoutOffersNoPaymentTwice)
{
    vostira::ScheduledPayment woda = *vostira::ReadScheduledPayment(db(), QStringLiteral("Opłata - czynsz"));
    woda.nazwa = QStringLiteral("Woda");
    woda.rodzaj = 1;
    woda.bankFirmy = QStringLiteral("PKO");
    woda.kontoFirmy = QStringLiteral("11 1111");
    woda.klientBank = QStringLiteral("Bank Wodny");
    woda.klientKonto = QStringLiteral("27 1140 2004 0000 3002 4535 5266");
    vostira::SaveScheduledPayment(db(), woda, QString());
    // The values as the earlier layout wrote them: no writer of today stores a month alone.
    db().Execute(QStringLiteral("UPDATE cykliczne SET LASTWYSTAWM = 3 WHERE NAZWA = 'Opłata - czynsz'"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE cykliczne SET LASTWYSTAWM = 2 WHERE NAZWA = 'Woda'"), dao::dbFailOnError);

    vostira::FindDuePaymentsAtOpening();
    ASSERT_TRUE(vostira::frmzap_term::IsLoadedNow());
    vostira::frmzap_term &z = vostira::frmzap_term::Instance();
    ASSERT_EQ(1, z.lstzaplaty->ListCount());
    EXPECT_EQ(QStringLiteral("10 - Woda"), z.lstzaplaty->List(0));

    z.lstzaplaty->SetListIndex(0);
    z.cmdwystaw_Click();
    vostira::frmprzelew &w = vostira::frmprzelew::Instance();
    DialogScript::expectMsgBox(forms::vbYes);
    printtest::ExpectCopies(1, false);
    w.cmdwystaw_Click();
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    z.PokazZaplaty();
    EXPECT_EQ(0, z.lstzaplaty->ListCount());
    z.Unload();
    vostira::FindDuePaymentsAtOpening();
    EXPECT_FALSE(vostira::frmzap_term::IsLoadedNow()) << "the next opening this month offers nothing";
}

TEST_F(ZapTermWindow, NothingDueOpensNothingAndAVanishedPaymentIsSaid)
{
    db().Execute(QStringLiteral("UPDATE cykliczne SET DZIEN_ALARMU = 20"), dao::dbFailOnError);
    vostira::FindDuePaymentsAtOpening();
    EXPECT_FALSE(vostira::frmzap_term::IsLoadedNow());

    db().Execute(QStringLiteral("UPDATE cykliczne SET DZIEN_ALARMU = 1"), dao::dbFailOnError);
    vostira::FindDuePaymentsAtOpening();
    vostira::frmzap_term &z = vostira::frmzap_term::Instance();
    vostira::DeleteScheduledPayment(db(), QStringLiteral("Opłata - czynsz"));
    z.lstzaplaty->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbOK);
    z.cmdwystaw_Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("'Opłata - czynsz'")));
    EXPECT_EQ(0, z.lstzaplaty->ListCount()) << "the list is built again";
}

} // namespace

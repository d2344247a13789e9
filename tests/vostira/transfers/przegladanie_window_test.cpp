// The browse window driven as a user would: the result list, a document shown in the transfer
// window with its own values, a deletion giving the amount back, printing with nothing chosen.
#include "common/print/dispatch.h"
#include "common/print/session.h"
#include "transfers_support.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/transfers/frmprzegladanie.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/okna.h"
#include <QTest>

namespace {

using forms::DialogScript;

class PrzegladanieWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        vostira::InstallTransferWindows();
        vostira::TransferValue tax = transfer(3, 1000000, "Urząd Skarbowy");
        tax.rodzaj = 6;
        tax.dataDokumentu = vb::Date::fromYMD(2024, 1, 15);
        tax.podSymbol = QStringLiteral("PIT-4R");
        taxId_ = vostira::IssueTransfer(db(), tax, today()).id;
        vostira::TransferValue t = transfer(2, 1000000);
        t.dataDokumentu = vb::Date::fromYMD(2024, 3, 5);
        vostira::IssueTransfer(db(), t, today());
        ASSERT_TRUE(vostira::OpenWindow(QStringLiteral("frmprzegladanie"), QStringLiteral("Przeglądanie/Korekta")));
        w_ = &vostira::frmprzegladanie::Instance();
    }
    void TearDown() override
    {
        if (vostira::frmprzegladanie::IsLoadedNow())
            vostira::frmprzegladanie::Instance().Unload();
        if (vostira::frmprzelew::IsLoadedNow()) {
            vostira::frmprzelew::Instance().setDeleteOnUnload(true);
            common::ReloadingKontrahenci = true;
            vostira::frmprzelew::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        Transfers::TearDown();
    }
    std::int32_t taxId_ = 0;
    vostira::frmprzegladanie *w_ = nullptr;
};

TEST_F(PrzegladanieWindow, ListShowDeleteAndPrintNothing)
{
    EXPECT_FALSE(w_->cmdusun->Enabled()) << "criteria showing";
    EXPECT_EQ(QStringLiteral("2024"), w_->lstrok->Text());
    EXPECT_EQ(41, w_->lstbank->ListCount());
    w_->zakladki->SetTab(1);
    EXPECT_TRUE(w_->cmdusun->Enabled());
    ASSERT_EQ(2, w_->lstwynik->ListCount());
    EXPECT_TRUE(w_->lstwynik->List(0).startsWith(QStringLiteral("15-01-2024 Przelew na podatki - ")));

    // Shown: the tax layout, its own date and bank.
    w_->lstwynik->SetListIndex(0);
    w_->cmdpokaz->Click();
    vostira::frmprzelew &p = vostira::frmprzelew::Instance();
    EXPECT_TRUE(p.frmPodatki->Visible());
    EXPECT_EQ(QStringLiteral("15-01-2024"), p.txtdata->Text());
    EXPECT_EQ(QStringLiteral("ING"), p.lstbank->Text());
    EXPECT_EQ(QStringLiteral("PIT-4R"), p.txtsymbol->Text());
    EXPECT_EQ(QStringLiteral("&Drukuj"), p.cmdwystaw->Caption());

    // Group print with nothing selected prints nothing.
    for (int i = 0; i < w_->lstwynik->ListCount(); ++i)
        w_->lstwynik->SetSelected(i, false);
    w_->cmddrukgrupe->Click();
    EXPECT_EQ(0, DialogScript::pending());

    // "No" deletes nothing; "Yes" gives the amount back to slot 3.
    w_->lstwynik->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbNo);
    w_->cmdusun->Click();
    EXPECT_EQ(2, w_->lstwynik->ListCount());
    w_->lstwynik->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbYes);
    w_->cmdusun->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Jesteś pewien że chcesz usunąć - 15-01-2024")));
    EXPECT_EQ(1, w_->lstwynik->ListCount());
    EXPECT_EQ(0, loaded(3));
    EXPECT_EQ(0, stored(3));
    EXPECT_FALSE(vostira::ReadTransfer(db(), taxId_));

    // Only bank transfers: no kind name in the line.
    w_->zakladki->SetTab(0);
    w_->lstrodzaj->SetListIndex(1);
    w_->zakladki->SetTab(1);
    ASSERT_EQ(1, w_->lstwynik->ListCount());
    EXPECT_TRUE(w_->lstwynik->List(0).startsWith(QStringLiteral("05-03-2024 - ")));
}

// A long list shows its first screen at once and the rest once control is back in the event
// loop; a line far down the list opens its own document, of its own kind.
TEST_F(PrzegladanieWindow, ALongListIsReadByScreensAndEachLineOpensItsOwnDocument)
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 100; ++i) {
        vostira::TransferValue t = transfer(1, 10000 * (i + 1));
        t.dataDokumentu = vb::Date::fromYMD(2024, 4, 1 + i % 28);
        if (i == 97) {
            t = transfer(3, 555500, "Urząd Skarbowy");
            t.rodzaj = 6;
            t.dataDokumentu = vb::Date::fromYMD(2024, 5, 20);
            t.podSymbol = QStringLiteral("VAT-7");
        }
        ids.push_back(vostira::IssueTransfer(db(), t, today()).id);
    }
    w_->zakladki->SetTab(1);
    ASSERT_NE(nullptr, w_->Source());
    EXPECT_LT(w_->Source()->CachedRows(), 60) << "the first screen only";
    // The window's activation, delivered in the loop, reads the list again (its first screen
    // once more): a few turns of the loop, as a user's idle moment gives, complete it.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(102, w_->lstwynik->ListCount()) << "every document once the event loop ran";
    EXPECT_EQ(QStringLiteral("20-05-2024 Przelew na podatki - 55,55 zł"), w_->lstwynik->List(99));
    EXPECT_EQ(ids[97], w_->LineId(99));
    EXPECT_EQ(6, w_->LineKind(99));

    w_->lstwynik->SetListIndex(99);
    w_->cmdpokaz->Click();
    vostira::frmprzelew &p = vostira::frmprzelew::Instance();
    EXPECT_TRUE(p.frmPodatki->Visible());
    EXPECT_EQ(QStringLiteral("20-05-2024"), p.txtdata->Text());
    EXPECT_EQ(QStringLiteral("VAT-7"), p.txtsymbol->Text());
}

// "Drukuj" is the window's cancel button: Esc prints the current line as it does, and does
// nothing on the criteria tab, where the button is disabled.
TEST_F(PrzegladanieWindow, EscPrintsTheCurrentLine)
{
    // On the criteria tab nothing prints: a message would fail the dialog script.
    QTest::keyClick(w_->lstrodzaj->keyWidget(), Qt::Key_Escape);
    w_->zakladki->SetTab(1);
    w_->lstwynik->SetListIndex(0);
    // The transfer's print-out (here a recorder) gets the line's document, through the copies dialog.
    std::vector<QString> printed;
    common::print::RegisterPrintBody(QStringLiteral("dprzelew"), [&printed](common::print::Printout &) {
        printed.push_back(vb::CStr(common::print::Session().WydrukParametr));
    });
    printtest::ExpectCopies(1, false);
    QTest::keyClick(w_->lstwynik->keyWidget(), Qt::Key_Escape);
    EXPECT_EQ(0, DialogScript::pending());
    EXPECT_EQ(std::vector<QString>{QString::number(taxId_)}, printed);
}

TEST_F(PrzegladanieWindow, AContractorPickedFillsTheCriterionAndGoesOnToTheBankList)
{
    vostira::Kontrahent k;
    k.nazwa = QStringLiteral("Hurtownia Wisła");
    const std::int32_t id = vostira::SaveKontrahent(db(), k);
    vostira::State().ContractorPickCaller = vostira::PickPrzegladanie;
    vostira::frmKontrahenci &c = vostira::frmKontrahenci::Instance();
    c.Show();
    c.PokazZnalezionego(id);
    const int beeps = DialogScript::beeps();
    c.cmdwybierz_Click();
    EXPECT_EQ(beeps, DialogScript::beeps()) << "the browse window is shown: no beep";
    EXPECT_EQ(QString::number(id), w_->lblkontrahentid->Caption());
    EXPECT_EQ(QStringLiteral("Hurtownia Wisła"), w_->txtkontrahent->Text());
    EXPECT_EQ(static_cast<forms::Control *>(w_->lstbank), w_->ActiveControl());
    c.Unload();
}

} // namespace

// The cash document window and the browse window driven as a user would, offscreen, every
// dialog scripted and the print entry recording its calls.
#include "domelta/cashreport/balance.h"
#include "domelta/cashreport/frmrk.h"
#include "common/print/frmdrukpreview.h"
#include "cash_support.h"
#include "domelta/cash/frmkpkw.h"
#include "domelta/cash/frmprzegladanie.h"
#include "domelta/cash/okna.h"
#include "domelta/shell/frmglowna.h"
#include "platform/forms/menus.h"
#include "support/secondprogram.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

using forms::DialogScript;

class CashWindows : public cashtest::Cash {
protected:
    void SetUp() override
    {
        Cash::SetUp();
        domelta::CloseCompany();
        domelta::InstallCashWindows();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        main_->Show();
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->CloseDB();
        main_->Unload(forms::vbFormCode);
        Cash::TearDown();
    }
    domelta::frmKpKw &openKpKw(int index)
    {
        main_->menu(QStringLiteral("mnudok"), index)->Click();
        domelta::frmKpKw &w = domelta::frmKpKw::Instance();
        EXPECT_TRUE(w.IsShown());
        return w;
    }
    static void typeLine(domelta::frmKpKw &w, const QString &text, const QString &amount, const QString &konto = {})
    {
        w.lstTresc->SetText(text);
        w.txtwartosc->SetText(amount);
        w.txtKonto->SetText(konto);
        w.AddLine();
    }
    domelta::frmglowna *main_ = nullptr;
};

TEST_F(CashWindows, KpFromTheMenuIsStoredPrintedAndTheNextNumberProposed)
{
    db().Execute(QStringLiteral("UPDATE KASY SET NR_KP = 7 WHERE ID = 3"), dao::dbFailOnError);
    domelta::LoadKasy(db());
    domelta::frmKpKw &w = openKpKw(0);
    EXPECT_EQ(QStringLiteral("KP"), w.lbldok->Caption());
    EXPECT_EQ(QStringLiteral("Od kogo"), w.lblkogo->Caption());
    EXPECT_EQ(QStringLiteral("15-03-2024"), w.txtdata->Text());
    w.lstKasy->SetListIndex(2);
    EXPECT_EQ(QStringLiteral("7"), w.txtnumer->Text());
    EXPECT_EQ(QStringLiteral("03/2024"), w.lblnumer->Caption());

    w.txtnazwa->SetText(QStringLiteral("Jan Kowalski"));
    typeLine(w, QStringLiteral("Wpłata"), QStringLiteral("12,5"), QStringLiteral("100"));
    typeLine(w, QStringLiteral("Zaliczka"), QStringLiteral("20"));
    ASSERT_EQ(2, w.lstLista->ListCount());
    EXPECT_EQ(domelta::KpKwListLine(QStringLiteral("Wpłata"), QStringLiteral("12,5"), QStringLiteral("100")),
              w.lstLista->List(0));
    EXPECT_EQ(QStringLiteral("32,50 zł"), w.lblSuma->Caption());
    EXPECT_TRUE(w.txtwartosc->Text().isEmpty());

    // Taking a line back lowers the total until it returns.
    w.lstLista->SetListIndex(1);
    w.TakeLineBack();
    EXPECT_EQ(QStringLiteral("12,50 zł"), w.lblSuma->Caption());
    EXPECT_EQ(QStringLiteral("Zaliczka"), w.lstTresc->Text());
    w.AddLine();

    ASSERT_TRUE(w.cmdok_Click());
    const long id = value(QStringLiteral("SELECT MAX(ID) FROM KPKW")).toLong();
    ASSERT_EQ(1u, prints.size());
    EXPECT_EQ(QStringLiteral("kpkw"), prints[0].key);
    EXPECT_EQ(id, prints[0].id);
    EXPECT_EQ(1, prints[0].orientation);
    EXPECT_EQ(2, prints[0].destination);
    EXPECT_EQ(7, value(QStringLiteral("SELECT NUMER FROM KPKW WHERE ID = %1").arg(id)).toLong());
    EXPECT_EQ(3, value(QStringLiteral("SELECT NR_KASY FROM KPKW WHERE ID = %1").arg(id)).toLong());
    EXPECT_EQ(Money("12.50"), value(QStringLiteral("SELECT WARTOSC FROM KPKW_LISTA WHERE TRESC = 'Wpłata'")).toCurrency());
    EXPECT_EQ(Money("32.50"), StoredBalance(3));
    EXPECT_EQ(QStringLiteral("8"), w.txtnumer->Text()) << "the next document of the same register";
    EXPECT_EQ(0, w.lstLista->ListCount());
    EXPECT_EQ(2, w.lstKasy->ListIndex());
}

// The number shown was issued at another desk while the document was typed: the document is
// stored under the next free number, the user is told which, and that is the number printed.
TEST_F(CashWindows, NumberIssuedMeanwhileElsewhereIsReplacedAndTheUserIsTold)
{
    domelta::frmKpKw &w = openKpKw(0);
    ASSERT_EQ(QStringLiteral("1"), w.txtnumer->Text());
    domelta::SaveKpKw(db(), Doc("KP", 1, 1, {"5.00"}, "Inna kasjerka"));
    w.txtnazwa->SetText(QStringLiteral("Jan Kowalski"));
    typeLine(w, QStringLiteral("Wpłata"), QStringLiteral("10"));
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(w.cmdok_Click());
    EXPECT_EQ(domelta::NumberChangedText(QStringLiteral("KP"), 1, 2), DialogScript::last().prompt);
    const long id = value(QStringLiteral("SELECT MAX(ID) FROM KPKW")).toLong();
    EXPECT_EQ(2, value(QStringLiteral("SELECT NUMER FROM KPKW WHERE ID = %1").arg(id)).toLong());
    ASSERT_EQ(1u, prints.size());
    EXPECT_EQ(id, prints[0].id);
    EXPECT_EQ(QStringLiteral("3"), w.txtnumer->Text()) << "the next proposal follows the file";
}

// Another program on the same file: it runs the cash balance of register 1 on 15-03-2024 with
// the numbering restarted.
constexpr const char *BalanceFile = "DOMELTA_BALANCE_FILE";

class OtherProgram : public cashtest::Cash {};

TEST_F(OtherProgram, RunsTheCashBalance)
{
    if (qEnvironmentVariableIsEmpty(BalanceFile))
        GTEST_SKIP() << "run by CashWindows.NumbersGoOnFromTheOpeningDocumentOfABalanceRunElsewhere";
    ASSERT_TRUE(domelta::OpenCompany(QString(), qEnvironmentVariable(BalanceFile)).opened);
    domelta::RunCashBalance(db(), 1, vb::DateSerial(2024, 3, 15), true);
}

// The window was loaded before another program's cash balance restarted the register's
// numbering, and proposes the old sequence: the first document is stored under the register's
// next number after the opening document, the user is told, and the window follows the file.
TEST_F(CashWindows, NumbersGoOnFromTheOpeningDocumentOfABalanceRunElsewhere)
{
    for (int n = 1; n <= 5; ++n)
        domelta::SaveKpKw(db(), Doc("KP", 1, n, {"10.00"}));
    domelta::frmKpKw &w = openKpKw(0);
    ASSERT_EQ(QStringLiteral("6"), w.txtnumer->Text());
    ASSERT_EQ(0, testsupport::RunSecondProgram("OtherProgram.RunsTheCashBalance", BalanceFile, db().Name()));
    ASSERT_EQ(1, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = 1"))) << "the opening document alone";
    ASSERT_EQ(2, StoredCounter(1, "NR_KP"));
    EXPECT_EQ(QStringLiteral("6"), w.txtnumer->Text()) << "proposed from the registers loaded before";

    auto issue = [&] {
        w.txtnazwa->SetText(QStringLiteral("Jan Kowalski"));
        typeLine(w, QStringLiteral("Wpłata"), QStringLiteral("10"));
        return w.cmdok_Click();
    };
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(issue());
    EXPECT_EQ(domelta::NumberChangedText(QStringLiteral("KP"), 6, 2), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("3"), w.txtnumer->Text());
    const std::size_t shown = DialogScript::shown().size();
    ASSERT_TRUE(issue());
    EXPECT_EQ(shown, DialogScript::shown().size()) << "the number proposed is the register's: nothing to tell";

    std::vector<long> numbers;
    dao::Recordset rs = db().OpenRecordset(QStringLiteral("SELECT NUMER FROM KPKW WHERE RODZAJ = 'KP' AND NR_KASY = 1 "
                                                          "ORDER BY NUMER"),
                                           dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        numbers.push_back(rs[0].Value().toLong());
    EXPECT_EQ((std::vector<long>{1, 2, 3}), numbers);
    EXPECT_EQ(4, StoredCounter(1, "NR_KP"));
    EXPECT_EQ(QStringLiteral("4"), w.txtnumer->Text());
    ASSERT_EQ(2u, prints.size());
}

// The preview of an issued document comes up in front of the cash document window, which sets
// itself up for the next document (and takes the focus) once the print-out is done: also when
// the print-out asked its copies in a dialog of its own, so that the main window gets its
// activation back (and the focus goes back to the cash window's first field) only after the
// command. Closed, it gives the front back to the cash window, not to the main window's picture
// panel.
TEST_F(CashWindows, ThePreviewOfAnIssuedDocumentComesInFrontAndClosedGivesItBack)
{
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "copies asked in a dialog" : "no dialog");
        QWidget copies;
        domelta::SetCashPrintEntry([&](const QString &, const vb::Variant &, int, int) {
            if (dialog) {
                commontest::activateWindow(&copies);
                copies.hide();
            }
            common::print::ShowPreviewWindow(1);
            return true;
        });
        commontest::activateWindow(main_);
        domelta::frmKpKw &w = openKpKw(0);
        w.txtnazwa->SetText(QStringLiteral("Jan Kowalski"));
        typeLine(w, QStringLiteral("Wpłata"), QStringLiteral("10"));
        ASSERT_TRUE(w.cmdok_Click());
        commontest::flushEvents();
        commontest::activateWindow(main_);   // the desktop gives the activation back
        commontest::flushEvents();
        common::print::frmDrukPreview &preview = common::print::frmDrukPreview::Instance();
        EXPECT_EQ(main_->ActiveForm(), &preview);
        EXPECT_TRUE(w.IsShown()) << "the cash window stays open behind it";

        preview.txtkopie->SetFocus();
        QTest::keyClick(preview.txtkopie->widget(), Qt::Key_Escape);
        EXPECT_FALSE(common::print::frmDrukPreview::IsLoadedNow());
        EXPECT_FALSE(preview.isVisible());
        EXPECT_EQ(main_->ActiveForm(), &w) << "the cash window in front at once";
        commontest::flushEvents();
        EXPECT_EQ(main_->ActiveForm(), &w);
        const QList<QMdiSubWindow *> stack = main_->area()->subWindowList(QMdiArea::StackingOrder);
        ASSERT_FALSE(stack.isEmpty());
        EXPECT_EQ(stack.last(), w.subWindow()) << "nothing over the cash window";
        w.Unload();
    }
}

TEST_F(CashWindows, KpKwWindowRefusesWhatCannotBeStored)
{
    domelta::frmKpKw &w = openKpKw(1);
    EXPECT_EQ(QStringLiteral("Dla kogo"), w.lblkogo->Caption());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("To pole nie może być puste")));

    w.txtnazwa->SetText(QStringLiteral("Jan"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Brak kwot"), DialogScript::last().prompt);

    for (int i = 0; i < domelta::MaxKpKwLines; ++i)
        typeLine(w, QStringLiteral("P%1").arg(i), QStringLiteral("1"));
    DialogScript::expectMsgBox(forms::vbOK);
    typeLine(w, QStringLiteral("P40"), QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("Nie można wprowadzić wiecej niż 40 pozycji na tym dokumencie"), DialogScript::last().prompt);
    EXPECT_EQ(40, w.lstLista->ListCount());
    EXPECT_EQ(QStringLiteral("1"), w.txtwartosc->Text()) << "the entry is kept";

    // A number below the proposal is put back.
    w.txtnumer->SetText(QStringLiteral("0"));
    DialogScript::expectMsgBox(forms::vbOK);
    w.txtnumer->onLostFocus();
    EXPECT_EQ(QStringLiteral("Numer nie może być mniejszy niż - 1"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("1"), w.txtnumer->Text());

    w.txtdata->SetText(QStringLiteral("31-02-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    EXPECT_TRUE(prints.empty());
}

TEST_F(CashWindows, BrowseShowsCorrectsDeletesAndPrints)
{
    std::vector<std::int32_t> ids;
    for (const std::int32_t n : {1, 2, 3})
        ids.push_back(domelta::SaveKpKw(db(), Doc("KW", 1, n, {"100.00"})).id);
    ASSERT_EQ(Money("-300.00"), StoredBalance(1));
    main_->menu(QStringLiteral("mnuprzeglad"))->Click();
    domelta::frmprzegladanie &b = domelta::frmprzegladanie::Instance();
    ASSERT_TRUE(b.IsShown());
    EXPECT_FALSE(b.cmdpokaz->Enabled());
    b.lstrodzaj->SetListIndex(1);
    b.zakladki->SetTab(1);
    ASSERT_EQ(3, b.lstwynik->ListCount());
    EXPECT_TRUE(b.cmdpokaz->Enabled());

    // Show: the document window in viewing, its issue button off.
    b.lstwynik->SetListIndex(1);
    b.cmdpokaz_Click();
    domelta::frmKpKw &w = domelta::frmKpKw::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(2, w.Mode());
    EXPECT_FALSE(w.cmdok->Enabled());
    EXPECT_EQ(QStringLiteral("KW"), w.lbldok->Caption());
    EXPECT_EQ(QStringLiteral("2"), w.txtnumer->Text());
    EXPECT_FALSE(w.cmdok_Click());

    // Correct: a new amount moves the balance by the difference.
    b.Show();
    b.lstwynik->SetListIndex(1);
    b.cmdzmien_Click();
    EXPECT_EQ(1, w.Mode());
    ASSERT_TRUE(w.cmdok->Enabled());
    w.lstLista->SetListIndex(0);
    w.TakeLineBack();
    w.txtwartosc->SetText(QStringLiteral("40"));
    w.AddLine();
    ASSERT_TRUE(w.cmdok_Click());
    EXPECT_EQ(Money("-240.00"), StoredBalance(1));
    EXPECT_EQ(3, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    EXPECT_EQ(0, w.Mode()) << "after a correction the window issues new documents";

    // Delete, answering No and then Yes.
    b.Show();
    b.zakladki->SetTab(0);
    b.zakladki->SetTab(1);
    b.lstwynik->SetListIndex(2);
    DialogScript::expectMsgBox(forms::vbNo);
    b.cmdusun_Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Jesteś pewien że chcesz usunąć - KW  3/")));
    EXPECT_EQ(3, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    b.lstwynik->SetListIndex(2);
    DialogScript::expectMsgBox(forms::vbYes);
    b.cmdusun_Click();
    EXPECT_EQ(2, b.lstwynik->ListCount());
    EXPECT_EQ(Money("-140.00"), StoredBalance(1));
    EXPECT_EQ(3, StoredCounter(1, "NR_KW")) << "the last number is issued again";

    // Group print: the selected rows, in list order, each its own call.
    prints.clear();
    b.lstwynik->SetSelected(1, true);
    b.lstwynik->SetSelected(0, true);
    b.cmddrukgrupe_Click();
    ASSERT_EQ(2u, prints.size());
    EXPECT_EQ(ids[0], prints[0].id);
    EXPECT_EQ(ids[1], prints[1].id);
    EXPECT_EQ(QStringLiteral("kpkw"), prints[1].key);
    EXPECT_EQ(0, prints[1].destination);
}

// A long list shows its first screen at once and the rest once control is back in the event
// loop; a line far down the list shows, prints and is printed in a group as its own document.
TEST_F(CashWindows, ALongListIsReadByScreensAndEachLineActsOnItsOwnDocument)
{
    std::vector<std::int32_t> ids;
    for (std::int32_t n = 1; n <= 120; ++n)
        ids.push_back(domelta::SaveKpKw(db(), Doc(n % 4 ? "KP" : "KW", 1, n, {"1.00"}, n == 117 ? "Ostatni" : "Jan")).id);
    main_->menu(QStringLiteral("mnuprzeglad"))->Click();
    domelta::frmprzegladanie &b = domelta::frmprzegladanie::Instance();
    b.zakladki->SetTab(1);
    ASSERT_NE(nullptr, b.Source());
    EXPECT_LT(b.Source()->CachedRows(), 60) << "the first screen only";
    QCoreApplication::processEvents();
    ASSERT_EQ(90, b.lstwynik->ListCount()) << "every receipt once the event loop ran";
    EXPECT_EQ(QStringLiteral("KP  117/01/2024 z 15-03-2024 - 1,00 zł dla: Ostatni"), b.lstwynik->List(87));
    const domelta::CashBrowseRow last = b.Row(87);
    EXPECT_EQ(ids[116], last.id);
    EXPECT_EQ(QStringLiteral("KP"), last.kind);

    b.lstwynik->SetListIndex(87);
    b.cmdpokaz_Click();
    EXPECT_EQ(QStringLiteral("117"), domelta::frmKpKw::Instance().txtnumer->Text());
    b.Show();
    b.zakladki->SetTab(0);
    b.zakladki->SetTab(1);
    QCoreApplication::processEvents();
    b.lstwynik->SetSelected(88, true);
    b.lstwynik->SetSelected(1, true);
    b.cmddrukgrupe_Click();
    ASSERT_EQ(2u, prints.size());
    EXPECT_EQ(ids[1], prints[0].id);
    EXPECT_EQ(ids[117], prints[1].id);
}

TEST_F(CashWindows, WithoutTheRightCorrectingAndDeletingAreRefused)
{
    const std::int32_t id = domelta::SaveKpKw(db(), Doc("KP", 1, 1, {"10.00"})).id;
    db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (1, 1, #03/01/2024#, #03/31/2024#)"),
                 dao::dbFailOnError);
    main_->menu(QStringLiteral("mnuoperacjebar"))->SetEnabled(false);
    main_->menu(QStringLiteral("mnuprzeglad"))->Click();
    domelta::frmprzegladanie &b = domelta::frmprzegladanie::Instance();
    struct Case {
        int kind;
        bool remove;
        const char *message;
    };
    const Case cases[] = {
        {0, false, "Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych dokumentów)"},
        {0, true, "Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych okumentów)"},
        {2, false, "Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych dokumentów)"},
        {2, true, "Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych okumentów)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        b.zakladki->SetTab(0);
        b.lstrodzaj->SetListIndex(c.kind);
        b.zakladki->SetTab(1);
        ASSERT_EQ(1, b.lstwynik->ListCount());
        b.lstwynik->SetListIndex(0);
        DialogScript::expectMsgBox(forms::vbOK);
        if (c.remove)
            b.cmdusun_Click();
        else
            b.cmdzmien_Click();
        EXPECT_EQ(QString::fromUtf8(c.message), DialogScript::last().prompt);
        EXPECT_EQ(QStringLiteral("Ochrona"), DialogScript::last().title);
    }
    EXPECT_EQ(1, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE ID = %1").arg(id)));
    EXPECT_EQ(1, Count(QStringLiteral("SELECT COUNT(*) FROM RK")));
    // Printing needs no right: a report prints landscape; Esc prints as "Drukuj" does.
    b.lstwynik->SetListIndex(0);
    QTest::keyClick(b.lstwynik->keyWidget(), Qt::Key_Escape);
    ASSERT_EQ(1u, prints.size());
    EXPECT_EQ(QStringLiteral("rk"), prints[0].key);
    EXPECT_EQ(2, prints[0].orientation);
}

TEST_F(CashWindows, TheRegisterIsTheOneAtItsPositionWhateverItsName)
{
    // Registers 1 and 5 carry the same name: position 4 is register 5 all the same.
    db().Execute(QStringLiteral("UPDATE KASY SET NAZWA = 'Sklep' WHERE ID IN (1, 5)"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE KASY SET NR_KW = 9 WHERE ID = 5"), dao::dbFailOnError);
    domelta::LoadKasy(db());
    domelta::frmKpKw &w = openKpKw(1);
    w.lstKasy->SetListIndex(4);
    EXPECT_EQ(QStringLiteral("9"), w.txtnumer->Text());
    w.txtnazwa->SetText(QStringLiteral("Anna"));
    typeLine(w, QStringLiteral("Wypłata"), QStringLiteral("3"));
    ASSERT_TRUE(w.cmdok_Click());
    EXPECT_EQ(5, value(QStringLiteral("SELECT NR_KASY FROM KPKW")).toLong());
    EXPECT_EQ(Money("-3.00"), StoredBalance(5));
    EXPECT_EQ(Money("0.00"), StoredBalance(1));
}

TEST_F(CashWindows, ReportRowsOpenInTheReportWindowAndAreDeletedWithTheirCounter)
{
    db().Execute(QStringLiteral("UPDATE KASY SET NR_RK = 3 WHERE ID = 1"), dao::dbFailOnError);
    db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NR_KASY, OD_DNIA, DO_DNIA) VALUES (2, 1, #03/01/2024#, #03/31/2024#)"),
                 dao::dbFailOnError);
    const long id = value(QStringLiteral("SELECT ID FROM RK")).toLong();
    std::vector<std::pair<int, long>> opened;
    main_->menu(QStringLiteral("mnuprzeglad"))->Click();
    domelta::frmprzegladanie &b = domelta::frmprzegladanie::Instance();
    b.lstrodzaj->SetListIndex(2);
    b.zakladki->SetTab(1);
    ASSERT_EQ(1, b.lstwynik->ListCount());

    // The report opens in the cash report window, for viewing.
    b.lstwynik->SetListIndex(0);
    b.cmdpokaz_Click();
    ASSERT_TRUE(forms::instanceLoaded<domelta::frmRK>());
    EXPECT_EQ(2, domelta::frmRK::Instance().Mode());
    EXPECT_EQ(id, long(domelta::frmRK::Instance().ReportId()));
    domelta::frmRK::Instance().Unload();

    domelta::SetCashReportOpener([&opened](int tryb, std::int32_t rk) { opened.emplace_back(tryb, long(rk)); });
    b.cmdpokaz_Click();
    b.cmdzmien_Click();
    domelta::SetCashReportOpener({});
    EXPECT_EQ((std::vector<std::pair<int, long>>{{2, id}, {1, id}}), opened);

    DialogScript::expectMsgBox(forms::vbYes);
    b.cmdusun_Click();
    EXPECT_EQ(0, b.lstwynik->ListCount());
    EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM RK")));
    EXPECT_EQ(2, StoredCounter(1, "NR_RK"));
}

TEST_F(CashWindows, ASaveThatFailsSaysSoStoresNothingAndPrintsNothing)
{
    domelta::frmKpKw &w = openKpKw(0);
    w.lstKasy->SetListIndex(1);
    // Register 2's row disappears behind the window's back: its balance cannot be booked.
    db().Execute(QStringLiteral("DELETE FROM KASY WHERE ID = 2"), dao::dbFailOnError);
    w.txtnazwa->SetText(QStringLiteral("Nowa Firma"));
    typeLine(w, QStringLiteral("Wpłata"), QStringLiteral("10"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Dokument nie został zapisany.")));
    EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM KPKW_LISTA")));
    EXPECT_EQ(0, Count(QStringLiteral("SELECT COUNT(*) FROM KONTRAHENCI")));
    EXPECT_TRUE(prints.empty());
    EXPECT_EQ(1, w.lstLista->ListCount()) << "the document stays in the window to be saved again";
}

} // namespace

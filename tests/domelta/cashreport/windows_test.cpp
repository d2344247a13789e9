// The cash report and cash balance windows opened from the main window's menu and driven as a
// user would, offscreen, every dialog scripted; the "rk" print-out is a recorder here.
#include "cash_support.h"
#include "common/print/dispatch.h"
#include "common/print/session.h"
#include "domelta/cashreport/frmbilanskasy.h"
#include "domelta/cashreport/frmrk.h"
#include "domelta/shell/frmglowna.h"
#include "platform/forms/menus.h"

namespace {

using cashtest::Day;
using cashtest::Zl;
using forms::DialogScript;

class CashWindows : public cashtest::Cash {
protected:
    void SetUp() override
    {
        Cash::SetUp();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        main_->Show();
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
        common::print::RegisterPrintBody(QStringLiteral("rk"), [this](common::print::Printout &) {
            printed.push_back(common::print::Session().WydrukParametr.toLong());
        });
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
    domelta::frmRK &openReport()
    {
        main_->menu(QStringLiteral("mnurapkas"))->Click();
        return domelta::frmRK::Instance();
    }
    domelta::frmglowna *main_ = nullptr;
    std::vector<long> printed;
};

TEST_F(CashWindows, ReportWindowProposesComputesStoresAndPrints)
{
    doc("KP", 1, Day(2024, 3, 1), "250.00", 4);
    doc("KW", 1, Day(2024, 3, 2), "50.00", 2);
    doc("KP", 2, Day(2024, 3, 2), "9.00");
    domelta::frmRK &w = openReport();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(0, w.lstKasy->ListIndex());
    EXPECT_EQ(QStringLiteral("01-03-2024"), w.lblod_dnia->Text()) << "the earliest document of the file";
    EXPECT_EQ(QStringLiteral("15-03-2024"), w.lbldo_dnia->Text()) << "today";
    EXPECT_EQ(QStringLiteral("1"), w.txtNumer->Text());
    EXPECT_EQ(QStringLiteral("01/2024"), w.lblnumer->Caption());
    EXPECT_EQ(3, w.Lista->Rows());
    EXPECT_EQ(QStringLiteral("KP 4/01/2024"), w.Lista->TextMatrix(1, 2));
    EXPECT_EQ(QStringLiteral("02-03-2024"), w.Lista->TextMatrix(2, 1));
    EXPECT_EQ(QStringLiteral("1"), w.lblilekp->Caption());
    EXPECT_EQ(QStringLiteral("1"), w.lblilekw->Caption());
    EXPECT_EQ(w.lblsuma_p->Caption(), w.lblsuma_r->Caption()) << "both sides balance";
    EXPECT_EQ(Zl("200.00"), w.Shown().closing());

    printtest::ExpectCopies(1, false);
    ASSERT_TRUE(w.cmdok_Click());
    ASSERT_EQ(1u, printed.size());
    const auto stored = domelta::ReadCashReport(db(), std::int32_t(printed[0]));
    ASSERT_TRUE(stored) << "the print-out gets the stored report's ID";
    EXPECT_EQ(Zl("200.00"), stored->closing);
    // The next proposal continues from it.
    EXPECT_EQ(QStringLiteral("16-03-2024"), w.lblod_dnia->Text());
    EXPECT_EQ(QStringLiteral("2"), w.txtNumer->Text());

    // A period leaving a gap is refused with the previous period named; nothing is stored.
    doc("KP", 1, Day(2024, 3, 20), "1.00");
    w.lblod_dnia->SetText(QStringLiteral("18-03-2024"));
    w.lbldo_dnia->SetText(QStringLiteral("25-03-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("od 01-03-2024 do 15-03-2024")))
        << DialogScript::last().prompt.toStdString();
    EXPECT_EQ(1, count(QStringLiteral("SELECT COUNT(*) FROM rk")));
    EXPECT_EQ(1u, printed.size());
}

TEST_F(CashWindows, ChangingAReportThatCannotBeCarriedForwardSaysSoAndStaysOpen)
{
    doc("KP", 1, Day(2024, 3, 1), "250.00");
    const std::int32_t first = report(1, 1, Day(2024, 3, 1), Day(2024, 3, 5), "0", "250.00");
    const std::int32_t second = report(1, 2, Day(2024, 3, 6), Day(2024, 3, 10), "250.00", "250.00");
    doc("KP", 1, Day(2024, 3, 2), "5.00");
    plantFailure(qPrintable(QStringLiteral("CREATE TRIGGER rk_refused BEFORE UPDATE ON RK WHEN NEW.ID = %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                .arg(second)));
    domelta::frmRK &w = openReport();
    w.Tryb(1);
    w.PokazDok(first);
    EXPECT_EQ(QStringLiteral("Raport kasowy [Zmiana]"), w.Caption());
    EXPECT_FALSE(w.lbldo_dnia->Enabled());
    EXPECT_EQ(Zl("255.00"), w.Shown().totals.receipts) << "viewing recomputes from the documents";
    const QString before = dump();
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(QStringLiteral("Błąd podczas aktualizacji Raportów Kasowych. Anuluję zapis"), DialogScript::shown()[0].prompt);
    EXPECT_EQ(QStringLiteral("Poprawiam następne raporty kasowe..."), main_->StatusBar->Panels()(1).Text())
        << "the status line said what the change was doing";
    EXPECT_EQ(before, dump());
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_TRUE(printed.empty());
}

TEST_F(CashWindows, ViewingPrintsOnlyAndAnEndBeforeTheStartIsSaidAtOnce)
{
    doc("KP", 1, Day(2024, 3, 1), "250.00");
    const std::int32_t stored = report(1, 1, Day(2024, 3, 1), Day(2024, 3, 5), "0", "250.00");
    domelta::frmRK &w = openReport();
    w.Tryb(2);
    w.PokazDok(stored);
    EXPECT_EQ(QStringLiteral("Raport kasowy [Przeglądanie]"), w.Caption());
    const QString before = dump();
    printtest::ExpectCopies(1, false);
    EXPECT_TRUE(w.cmdok_Click());
    EXPECT_EQ(std::vector<long>{stored}, printed);
    EXPECT_EQ(before, dump());

    w.Tryb(0);
    w.lbldo_dnia->SetText(QStringLiteral("01-01-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    w.lbldo_dnia_LostFocus();
    EXPECT_EQ(QString::fromUtf8(domelta::CashReportEndBeforeStart), DialogScript::last().prompt);
}

TEST_F(CashWindows, BalanceAsksBeforeDeletingAndAgainBeforeRestartingTheNumbering)
{
    db().Execute(QStringLiteral("UPDATE kasy SET NR_KP = 8 WHERE ID = 1"), dao::dbFailOnError);
    domelta::LoadKasy(db());
    doc("KP", 1, Day(2024, 3, 1), "250.00");
    main_->menu(QStringLiteral("mnuBilansKasy"))->Click();
    domelta::frmBilansKasy &w = domelta::frmBilansKasy::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("15-03-2024"), w.txtdata->Text());
    EXPECT_EQ(0, w.lstKasy->ListIndex());

    const QString before = dump();
    DialogScript::expectMsgBox(forms::vbNo);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("do dnia 15-03-2024")));
    EXPECT_EQ(before, dump()) << "No deletes nothing";

    w.txtdata->SetText(QStringLiteral("31-02-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w.cmdok_Click());
    EXPECT_EQ(before, dump()) << "a date that is no date changes nothing";

    struct Case {
        int numbering;
        long nextKp;
    };
    // A restart numbers the opening document KP 1: the next KP is 2.
    for (const Case c : {Case{forms::vbNo, 8}, Case{forms::vbYes, 2}}) {
        w.txtdata->SetText(QStringLiteral("10-03-2024"));
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectMsgBox(c.numbering);
        DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_TRUE(w.cmdok_Click());
        EXPECT_EQ(QStringLiteral("Operacja zakończona pomyślnie."), DialogScript::last().prompt);
        EXPECT_EQ(c.nextKp, count(QStringLiteral("SELECT NR_KP FROM kasy WHERE ID = 1")));
        EXPECT_EQ(1, count(QStringLiteral("SELECT COUNT(*) FROM kpkw WHERE NR_KASY = 1")));
    }
}

}

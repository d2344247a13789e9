// The print framework's windows and the company block: the preview's scroll ranges and
// enlarging, the company block.
#include "common/companydata.h"
#include "common/print/naglowek.h"
#include "common/print/printout.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "platform/forms/mdi.h"
#include "print_support.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

namespace {

using namespace common::print;
using namespace printtest;

class PreviewWindow : public Print {
protected:
    // A one-page print-out in the orientation given, shown in the preview.
    frmDrukPreview &preview(int orientation)
    {
        RegisterPrintBody(QStringLiteral("strona"), [orientation](Printout &p) {
            p.SetOrientation(orientation);
            p.PrintText(QStringLiteral("treść"), 0, 0);
            p.NewPage();
            p.PrintText(QStringLiteral("druga"), 0, 0);
            p.EndPrint();
        });
        ExpectCopies(1, true);
        EXPECT_TRUE(DrukujWydruk(QStringLiteral("strona"), vb::Variant()));
        return frmDrukPreview::Instance();
    }
};

TEST_F(PreviewWindow, ScrollRangesFollowThePageAndTheWindow)
{
    frmDrukPreview &w = preview(2);
    w.Move(0, 0, 9000, 7000);
    const double W = w.ScaleWidth(), H = w.ScaleHeight();
    EXPECT_EQ(w.suwakpoziomy->maximum(), std::lround(16838 - W + 640)) << "a landscape page";
    EXPECT_EQ(w.suwakpionowy->maximum(), std::lround(11906 - H + 1240));
    EXPECT_EQ(w.suwakpoziomy->pageStep(), std::lround(W - 255));
    EXPECT_EQ(w.suwakpionowy->singleStep(), 500);
    EXPECT_EQ(w.cmdmax->Left(), W - 255);
    EXPECT_EQ(w.cmdmax->Top(), H - 255);

    // Scrolled to the bottom, the next page shows the same part.
    w.suwakpionowy->setValue(w.suwakpionowy->maximum());
    const double top = w.PageTop();
    EXPECT_DOUBLE_EQ(top, 660 - w.suwakpionowy->maximum());
    w.cmdmove_Click(1);
    EXPECT_EQ(w.txtnumerstrony->Caption(), QStringLiteral("2/2"));
    EXPECT_DOUBLE_EQ(w.PageTop(), top);

    // A window larger than the page, or hardly open, stays usable.
    w.Move(0, 0, 30000, 20000);
    EXPECT_EQ(w.suwakpoziomy->maximum(), 0);
    EXPECT_EQ(w.suwakpionowy->maximum(), 0);
    w.Move(0, 0, 300, 300);
    EXPECT_GE(w.suwakpoziomy->pageStep(), 1);
    EXPECT_GE(w.suwakpionowy->pageStep(), 1);
}

TEST_F(PreviewWindow, PlusEnlargesTheWindowToTheMainWindowsSize)
{
    frmDrukPreview &w = preview(1);
    w.cmdmax_Click();
    EXPECT_NEAR(w.Left(), 100, 15);
    EXPECT_NEAR(w.Top(), 100, 15);
    EXPECT_NEAR(w.Width(), forms::Screen::Width() - 200, 15);
    EXPECT_EQ(w.Caption(), QStringLiteral("Podgląd wydruku"));
    EXPECT_EQ(w.cmddrukuj->Caption(), QStringLiteral("&Drukuj"));
}

// The preview opens in front of the window that printed, also when that window comes forward
// again in the same command (a cash document window sets itself up for the next document after
// printing); Esc closes it.
TEST_F(PreviewWindow, OpensInFrontOfTheWindowThatPrintedAndEscClosesIt)
{
    forms::MdiForm frame(QStringLiteral("frmMain"));
    frame.Show();
    common::SetMainWindow(&frame);
    forms::Form asking(QStringLiteral("frmDokument"));
    asking.SetMDIChild(true);
    asking.createControls({{forms::Kind::TextBox, "txtNazwa", -1, "", 120, 120, 2000, 285}});
    asking.Show();
    frmDrukPreview &w = preview(1);
    asking.ZOrder(0);   // the window that printed sets itself up again
    commontest::flushEvents();
    EXPECT_EQ(frame.ActiveForm(), &w) << "the preview in front";

    w.txtkopie->SetFocus();
    QTest::keyClick(w.txtkopie->widget(), Qt::Key_Escape);
    commontest::flushEvents();
    EXPECT_FALSE(frmDrukPreview::IsLoadedNow()) << "Esc closed it";
    asking.Unload();
    common::SetMainWindow(nullptr);
    frame.Unload();
}

// A print-out that asked its copies in a dialog ends before the desktop gives the main window
// back its activation; the focus then returns to the field the window that printed took last,
// and the preview must still come out in front. Closed, it gives the front to the window under
// it, never to a disabled panel of the frame that was there first (the main window's picture).
TEST_F(PreviewWindow, ComesInFrontWhenTheMainWindowIsActiveAgainAndClosedGivesTheFrontBack)
{
    forms::MdiForm frame(QStringLiteral("frmMain"));
    common::SetMainWindow(&frame);
    commontest::activateWindow(&frame);
    forms::Form panel(QStringLiteral("frmPanel"));
    panel.SetMDIChild(true);
    panel.SetEnabled(false);
    panel.Show();
    forms::Form asking(QStringLiteral("frmDokument"));
    asking.SetMDIChild(true);
    asking.createControls({{forms::Kind::TextBox, "txtNazwa", -1, "", 120, 120, 2000, 285}});
    asking.Show();
    QWidget copies;   // the copies dialog: it takes the activation and gives it back late
    commontest::activateWindow(&copies);
    copies.hide();
    frmDrukPreview &w = preview(1);
    asking.control(QStringLiteral("txtNazwa"))->SetFocus();   // set up for the next document
    commontest::flushEvents();
    commontest::activateWindow(&frame);
    commontest::flushEvents();
    EXPECT_EQ(frame.ActiveForm(), &w) << "the preview in front";

    w.ZOrder(0);   // the user's click
    w.Unload();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(frame.ActiveForm(), &asking) << "the window under the preview in front at once";
    commontest::flushEvents();
    EXPECT_EQ(frame.ActiveForm(), &asking);
    EXPECT_EQ(frame.area()->subWindowList(QMdiArea::StackingOrder).last(), asking.subWindow());
    asking.Unload();
    panel.Unload();
    common::SetMainWindow(nullptr);
    frame.Unload();
}

class CompanyBlock : public PrintWithDatabase {
protected:
    void SetUp() override
    {
        PrintWithDatabase::SetUp();
        Exec(QStringLiteral("CREATE TABLE FIRMA (ID COUNTER PRIMARY KEY, NAZWA TEXT(100), NAZWA1 TEXT(100), ULICA TEXT(50), "
                            "NR_DOMU TEXT(10), NR_LOKALU TEXT(10), KOD TEXT(10), MIASTO TEXT(50), NIP TEXT(20))"));
    }
    std::vector<printer::TextOp> block()
    {
        Session().WydrukCel = CelPodglad;
        Session().Podglad.Reset();
        Session().WydrukOdstep = 340;
        Printout p(Session(), Printer());
        p.SetOrigin(400, 200);
        p.SetFont(12, true, true, true);
        DrukujNaglowekFirmy(p);
        EXPECT_EQ(Session().WydrukOdstep, 227);
        const printer::FontSpec f = Session().Podglad.Current().Font();
        EXPECT_DOUBLE_EQ(f.size, 8);
        EXPECT_FALSE(f.bold || f.underline || f.italic);
        std::vector<printer::TextOp> texts = Session().Podglad.Current().Page().Texts();
        texts.erase(texts.begin());   // the single blank that sets the line
        return texts;
    }
};

TEST_F(CompanyBlock, AddressLineAndTaxNumber)
{
    EXPECT_EQ(AdresFirmy(QStringLiteral("Długa"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("00-001"),
                         QStringLiteral("Opole")),
              QStringLiteral("Długa 5 / 3, 00-001 Opole"));
    EXPECT_EQ(AdresFirmy(QStringLiteral("Długa"), QStringLiteral("5"), QString(), QStringLiteral("00-001"), QStringLiteral("Opole")),
              QStringLiteral("Długa 5, 00-001 Opole"));
    EXPECT_EQ(AdresFirmy({}, {}, {}, {}, {}), QStringLiteral(" ,  "));

    Exec(QStringLiteral("INSERT INTO FIRMA (NAZWA, ULICA, NR_DOMU, KOD, MIASTO, NIP) VALUES ('Firma', 'Długa', '5', '00-001', 'Opole', '123-456-78-90')"));
    common::LoadCompanyData();
    std::vector<printer::TextOp> t = block();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral("Firma"));
    EXPECT_DOUBLE_EQ(t[0].y, 200);
    EXPECT_EQ(t[1].text, QStringLiteral("Długa 5, 00-001 Opole"));
    EXPECT_DOUBLE_EQ(t[1].y, 427) << "without a second name line the address moves up";
    EXPECT_EQ(t[2].text, QStringLiteral("NIP: 123-456-78-90"));
    EXPECT_DOUBLE_EQ(t[2].x, 400);
    EXPECT_DOUBLE_EQ(t[2].y, 427 + Session().Podglad.Current().TextHeight()) << "the next 8-point line";

    Exec(QStringLiteral("UPDATE FIRMA SET NAZWA1 = 'Spółka', NR_LOKALU = '3', NIP = Null"));
    common::LoadCompanyData();
    t = block();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].text, QStringLiteral("Spółka"));
    EXPECT_DOUBLE_EQ(t[1].y, 427);
    EXPECT_EQ(t[2].text, QStringLiteral("Długa 5 / 3, 00-001 Opole"));
    EXPECT_DOUBLE_EQ(t[2].y, 654);
}

TEST_F(CompanyBlock, ACompanyWithoutANameFailsThePrintOut)
{
    Exec(QStringLiteral("INSERT INTO FIRMA (MIASTO) VALUES ('Opole')"));
    common::LoadCompanyData();
    EXPECT_THROW(block(), vb::VbError);
}

} // namespace

// The face of the programs: splash, about box, support window and picture panel, with the
// differences between lidrano, vostira and domelta.
#include "common/about.h"
#include "common/dialogs.h"
#include "common/splash.h"
#include "platform/forms/mdi.h"
#include "windows_support.h"
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace commontest {

class Face : public Windows {
protected:
    void SetUp() override
    {
        Windows::SetUp();
        version_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.26.1"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationVersion(version_);
        Windows::TearDown();
    }
    QString version_;
};

TEST_F(Face, SplashShowsNameVersionAndStaysOnTop)
{
    common::frmstart &splash = common::frmstart::Instance();
    splash.Show();
    EXPECT_EQ(splash.Label3->Caption(), "Lidrano");
    EXPECT_EQ(splash.lblwersja->Caption(), "Wersja 1.26.1");
    EXPECT_EQ(splash.lblbit->Caption(), "dla systemu Linux") << "the system it runs on, no other";
    EXPECT_EQ(splash.Label7->Caption(), "TRAMONDI");
    EXPECT_EQ(splash.Label8->Caption(), "2023");
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(splash.Top(), (forms::Screen::Height() - splash.Height()) / 2 - 1000, 15);
    EXPECT_NEAR(splash.cmd->Width(), splash.ScaleWidth(), 15) << "the background button covers the window";
    splash.Unload();
}

TEST_F(Face, AboutAndSupportOpenInTheMainWindowAndCloseWithOk)
{
    forms::MdiForm frame(QStringLiteral("frmMain"));
    frame.Show();
    common::SetMainWindow(&frame);

    common::frmo &about = common::frmo::Instance();
    about.Show();
    EXPECT_EQ(about.Caption(), "Lidrano ");
    EXPECT_EQ(about.lblwersja->Caption(), "wersja 1.26.1");
    EXPECT_EQ(about.BackColor(), 0x62B455);
    EXPECT_EQ(common::BusyCount(), 0);
    about.cmdok->Click();
    EXPECT_FALSE(forms::instanceLoaded<common::frmo>());

    common::frmhotline &support = common::frmhotline::Instance();
    support.Show();
    EXPECT_TRUE(support.Caption().contains("Zespół Lidrano"));
    EXPECT_EQ(support.lblAttention->Caption(), "Uwaga:");
    // What the user can do with a problem, and no reference to a document nobody has.
    for (forms::Control *c : support.Controls()) {
        if (c->kind() == forms::Kind::Label) {
            EXPECT_FALSE(c->Caption().contains(QStringLiteral("dokumentacji"))) << c->Name().toStdString();
        }
    }
    EXPECT_EQ(support.lblAddress->Caption(), common::SupportRequestText());
    EXPECT_EQ(support.lblNote->Caption(),
              "Pamiętaj w razie problemów zawsze najpierw kliknij przycisk 'Pomoc' - dostępny w każdym okienku. "
              "Znajdują sie tam wszystkie informacje na temat aktualnie wykonywanej operacji.");
    EXPECT_EQ(common::BusyCount(), 0);
    support.cmdok->Click();
    EXPECT_FALSE(forms::instanceLoaded<common::frmhotline>());

    // The picture panel sits in the bottom-right corner of the client area.
    common::frmglowna_img &panel = common::frmglowna_img::Instance();
    EXPECT_NEAR(panel.Left() + panel.Width(), frame.ScaleWidth(), 15);
    EXPECT_NEAR(panel.Top() + panel.Height(), frame.ScaleHeight(), 15);
    EXPECT_FALSE(panel.Enabled());
    panel.Unload();
    frame.Unload();
}

// A main window shows the panel from its load, before it has its size: the panel then takes
// the corner of the client area the window gets, and is not cut off in its top-left corner.
TEST_F(Face, ThePicturePanelTakesTheCornerOfTheClientAreaTheMainWindowGets)
{
    forms::MdiForm frame(QStringLiteral("frmglowna"));
    frame.resize(200, 100);
    common::SetMainWindow(&frame);
    common::frmglowna_img &panel = common::frmglowna_img::Instance();
    panel.Show();
    frame.Move(0, 0, 12000, 9000);
    frame.Show();   // as the program shows its main window after loading the panel
    flushEvents();
    EXPECT_NEAR(panel.Left() + panel.Width(), frame.ScaleWidth(), 15);
    EXPECT_NEAR(panel.Top() + panel.Height(), frame.ScaleHeight(), 15);
    // Whole in the client area, it stays where it is when the window grows.
    const double left = panel.Left();
    frame.Move(0, 0, 13000, 9500);
    flushEvents();
    EXPECT_EQ(panel.Left(), left);
    panel.Unload();
    frame.Unload();
}

// When the active window closes, the window under it comes forward, never the picture panel,
// which would cover it with a blank block.
TEST_F(Face, ThePicturePanelNeverComesInFrontOfTheWindowsLeftOpen)
{
    forms::MdiForm frame(QStringLiteral("frmglowna"));
    common::SetMainWindow(&frame);
    frame.Move(0, 0, 12000, 9000);
    frame.Show();
    common::frmglowna_img &panel = common::frmglowna_img::Instance();
    panel.Show();
    flushEvents();
    forms::Form under(QStringLiteral("frmPod")), over(QStringLiteral("frmNad"));
    for (forms::Form *f : {&under, &over}) {
        f->SetMDIChild(true);
        f->createControls({{forms::Kind::TextBox, "txtNazwa", -1, "", 120, 120, 2000, 285}});
        f->Show();
        flushEvents();
    }
    ASSERT_EQ(frame.ActiveForm(), &over);
    over.Unload();
    flushEvents();
    EXPECT_EQ(frame.ActiveForm(), &under);
    const QList<QMdiSubWindow *> stack = frame.area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.last(), under.subWindow()) << "nothing over the window left open";
    under.Unload();
    panel.Unload();
    common::SetMainWindow(nullptr);
    frame.Unload();
}

TEST_F(Face, TheOtherProgramsDifferOnlyInTheirLook)
{
    common::SetCurrentProgram(common::ProgramKind::Vostira);
    {
        common::frmstart &splash = common::frmstart::Instance();
        EXPECT_EQ(splash.Label3->Caption(), "Vostira");
        EXPECT_EQ(splash.lblbit->Name(), "Label6");
        EXPECT_EQ(splash.lblbit->Caption(), "Dla systemu Linux");
        EXPECT_EQ(splash.cmd->BackColor(), 0x008000);
        splash.Unload();
        common::frmSzukaj &search = common::frmSzukaj::Instance();
        EXPECT_FALSE(search.cmdpomoc->Visible()) << "vostira's search window has no help";
        search.Unload();
        EXPECT_EQ(common::CurrentLook().supportHeight, 3720);
        // Info and the support window describe vostira, not the bookkeeping program.
        common::frmo &about = common::frmo::Instance();
        EXPECT_TRUE(about.lblNotice->Caption().startsWith(QStringLiteral("Vostira — program do wystawiania przelewów")));
        about.Unload();
        common::frmhotline &support = common::frmhotline::Instance();
        EXPECT_TRUE(support.lblSupplier->Caption().contains(QStringLiteral("Vostira — program do wystawiania przelewów")));
        EXPECT_FALSE(support.lblSupplier->Caption().contains(QStringLiteral("księgowości")));
        support.Unload();
    }
    common::SetCurrentProgram(common::ProgramKind::Domelta);
    EXPECT_EQ(common::CurrentLook().year, "2022");
    {
        common::frmo &about = common::frmo::Instance();
        EXPECT_TRUE(about.lblNotice->Caption().startsWith(QStringLiteral("Domelta — program do prowadzenia kasy")));
        about.Unload();
    }
    EXPECT_EQ(common::CurrentLook().windowsText, "Dla systemu Linux");
    EXPECT_FALSE(common::CurrentLook().hasSupportWindow);
    EXPECT_EQ(common::HelpPageName(), "domelta.htm");
    common::SetCurrentProgram(common::ProgramKind::Lidrano);
}

} // namespace commontest

// The main windows' shared hints and child-window opening: a hint of a child window stands at
// the given left edge above the control's bottom and waits while its window is not the active
// one; "Tylko jedno na raz" closes the other child windows first.
#include "common/formhelpers.h"
#include "common/mainframe.h"
#include "common/programstate.h"
#include "platform/forms/controls.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menus.h"
#include "windows_support.h"
#include <QMdiArea>
#include <QMdiSubWindow>

namespace commontest {

namespace {

using MainFrame = Windows;

// Tests the hints and the opening of child windows on two small forms, a frame and a child, that
// hold just the controls and menu entries needed. A hint is asked for with ShowHint, waits in the
// frame's timer, and appears in the child's text box on a Tick once that child is active. The
// tests call Tick themselves, so nothing depends on real time. HelpBarShown is shared by the whole
// program, so the hint test sets it and puts it back.
class frmRamkaPodpowiedzi : public forms::MdiForm {
public:
    frmRamkaPodpowiedzi() : MdiForm(QStringLiteral("frmRamkaPodpowiedzi"))
    {
        using forms::Kind;
        static const forms::MenuRow menus[] = {{0, "mnuoknabar", -1, "Okna"}, {1, "mnujednookno", -1, "Tylko jedno na raz"}};
        createMenus(menus, 2);
        createControls({
            {Kind::PictureBox, "toolbar", -1, "", 0, 0, 12000, 645},
            {Kind::CommandButton, "Command1", -1, "", 60, 60, 435, 405, 0, "", "toolbar"},
            {Kind::TextBox, "txtpomoc", -1, "", 600, 120, 2000, 195, 0, "", "toolbar"},
            {Kind::Timer, "zegar", -1, "", 0, 0, 0, 0, 500},
        });
        // Binding looks a control up by name, so it has to follow createControls; until then the
        // pointer is null.
        bind(txtpomoc, QStringLiteral("txtpomoc"));
        bind(zegar, QStringLiteral("zegar"));
        txtpomoc->SetVisible(false);
        zegar->SetEnabled(false);
    }
    forms::TextBox *txtpomoc = nullptr;
    forms::Timer *zegar = nullptr;
};

class frmDzieckoPodpowiedzi : public forms::Form {
public:
    explicit frmDzieckoPodpowiedzi(const char *name) : Form(QString::fromLatin1(name))
    {
        using forms::Kind;
        SetMDIChild(true);
        // The button's place is what the hint positions are worked out from: left 120, top 1200,
        // height 400, so its bottom is at 1600.
        createControls({
            {Kind::CommandButton, "cmdok", -1, "OK", 120, 1200, 1200, 400},
            {Kind::TextBox, "txtpomoc", -1, "", 0, 0, 2000, 195},
        });
        bind(cmdok, QStringLiteral("cmdok"));
        bind(txtpomoc, QStringLiteral("txtpomoc"));
        txtpomoc->SetVisible(false);
        Move(0, 0, 4000, 3000);
    }
    forms::CommandButton *cmdok = nullptr;
    forms::TextBox *txtpomoc = nullptr;
};

TEST_F(MainFrame, AChildWindowsHintStandsAtTheGivenEdgeAndWaitsForItsWindow)
{
    frmRamkaPodpowiedzi frame;
    frame.Load();
    frame.Show();
    // Declared after the frame it refers to, so it is destroyed first.
    common::MainWindowHints hints(frame);
    frmDzieckoPodpowiedzi child("frmDzieckoA"), other("frmDzieckoB");
    child.Show();
    other.Show();
    common::HelpBarShown = 1;
    // The hint will be asked for child while other is active, which is the case where it has to
    // wait.
    frame.area()->setActiveSubWindow(other.subWindow());
    ASSERT_EQ(frame.ActiveForm(), &other);

    hints.ShowHint(child, *child.cmdok, QStringLiteral("Zapisz"), 777.4);
    EXPECT_TRUE(frame.zegar->Enabled());
    hints.Tick();
    EXPECT_FALSE(child.txtpomoc->Visible()) << "its window is not the active one";
    // The frame's timer carries the waiting text in its Tag, so the tick that found the wrong
    // window active has not lost it.
    EXPECT_EQ(frame.zegar->Tag(), QStringLiteral("Zapisz"));

    frame.area()->setActiveSubWindow(child.subWindow());
    ASSERT_EQ(frame.ActiveForm(), &child);
    hints.Tick();
    EXPECT_TRUE(child.txtpomoc->Visible());
    EXPECT_EQ(child.txtpomoc->Text(), QStringLiteral("Zapisz"));
    // The given edge 777.4 comes out as the whole number 777. With an edge given, the hint stands
    // 150 above the button's bottom, at 1450.
    EXPECT_DOUBLE_EQ(child.txtpomoc->Left(), 777);
    EXPECT_DOUBLE_EQ(child.txtpomoc->Top(), 1200 + 400 - 150);
    EXPECT_FALSE(frame.txtpomoc->Visible());

    // Shown already, another text moves in at once.
    hints.ShowHint(child, *child.cmdok, QStringLiteral("Zapisz i zamknij"));
    EXPECT_EQ(child.txtpomoc->Text(), QStringLiteral("Zapisz i zamknij"));
    // Without a given edge the place follows the button: 200 right of its left side, at 320, and
    // 50 below its bottom, at 1650. No Tick is called in between, since a visible hint changes at
    // once.
    EXPECT_DOUBLE_EQ(child.txtpomoc->Left(), 120 + 200);
    EXPECT_DOUBLE_EQ(child.txtpomoc->Top(), 1200 + 400 + 50);
    hints.HideHint();
    EXPECT_FALSE(child.txtpomoc->Visible());
    EXPECT_FALSE(frame.zegar->Enabled());
    common::HelpBarShown = 0;
    child.Unload();
    other.Unload();
    frame.Unload();
}

TEST_F(MainFrame, OneWindowAtATimeClosesTheOthersBeforeItOpens)
{
    frmRamkaPodpowiedzi frame;
    frame.Load();
    frame.Show();
    frmDzieckoPodpowiedzi child("frmDzieckoA");
    // The order matters: the first pass opens the child with the menu entry unchecked, and the
    // second finds it already open with the entry checked.
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one);
        frame.menu(QStringLiteral("mnujednookno"))->SetChecked(one);
        int closed = 0;
        // The closing step here only counts its calls, so the count tells whether it was asked
        // for: 0 times unchecked, once checked. The child is handed over by a function, which lets
        // a window be obtained after the others are closed.
        common::ShowOrActivate(frame, [&] { ++closed; }, [&]() -> forms::Form & { return child; });
        EXPECT_EQ(closed, one ? 1 : 0);
        EXPECT_TRUE(common::IsFormShown(child));
    }
    child.Unload();
    frame.Unload();
}

} // namespace

} // namespace commontest

// Forms loading once, unloading with QueryUnload's cause and cancel, modal forms in tests,
// the MDI frame with its children, menus, twips, and the rendered look.
#include "forms_support.h"
#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QThread>

namespace formstest {

using LifecycleTest = FormsTest;

class frmJeden : public frmProba {
public:
    static frmJeden &Instance() { return forms::instance<frmJeden>(); }
    static int made;
    frmJeden() { ++made; }
};
int frmJeden::made = 0;

TEST_F(LifecycleTest, AFormLoadsOnceOnFirstUseAndAgainAfterUnload)
{
    frmJeden::made = 0;
    frmJeden &a = frmJeden::Instance();
    frmJeden &b = frmJeden::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.loads, 1);
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_TRUE(instanceLoaded<frmJeden>());
    a.txtNazwa->SetText("zmieniony");
    a.Show();
    a.Hide();
    EXPECT_EQ(a.loads, 1) << "showing and hiding do not load again";
    EXPECT_FALSE(a.IsShown());

    EXPECT_TRUE(a.Unload());
    EXPECT_FALSE(instanceLoaded<frmJeden>());
    frmJeden &c = frmJeden::Instance();
    EXPECT_EQ(frmJeden::made, 2) << "an unloaded form is made again from its design";
    EXPECT_EQ(c.loads, 1);
    EXPECT_EQ(c.txtNazwa->Text(), "");
    c.Unload();
    flush();
}

TEST_F(LifecycleTest, HidingAFormThatIsNotLoadedLoadsIt)
{
    frmProba f;
    EXPECT_FALSE(f.IsLoaded());
    f.Hide();
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(std::count(Form::Forms().begin(), Form::Forms().end(), &f), 1);
}

TEST_F(LifecycleTest, QueryUnloadKnowsTheCauseAndCanCancel)
{
    frmProba f;
    f.Show();
    f.cancelQuery = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.IsShown());
    EXPECT_FALSE(f.close()) << "the close box is refused too";
    EXPECT_EQ(f.causes, (std::vector<int>{vbFormCode, vbFormControlMenu}));

    f.cancelQuery = 0;
    f.cancelUnload = 1;                       // Unload's own cancel keeps the form as well
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.IsLoaded());

    f.cancelUnload = 0;
    EXPECT_TRUE(f.close());
    EXPECT_EQ(f.causes.back(), vbFormControlMenu);
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(f.unloads, 1);
    EXPECT_TRUE(f.Unload()) << "unloading an unloaded form does nothing";
    EXPECT_EQ(f.unloads, 1);
}

TEST_F(LifecycleTest, OwnedFormsAreAskedWithTheOwnerCause)
{
    frmProba owner, owned;
    owner.Show();
    owned.Show(vbModeless, &owner);
    owned.cancelQuery = 1;
    EXPECT_FALSE(owner.Unload());
    EXPECT_TRUE(owner.IsLoaded());
    EXPECT_EQ(owned.causes, (std::vector<int>{vbFormOwner}));
    owned.cancelQuery = 0;
    EXPECT_TRUE(owner.Unload());
    EXPECT_FALSE(owned.IsLoaded());
}

TEST_F(LifecycleTest, SessionEndAsksEveryForm)
{
    frmProba a, b;
    a.Show();
    b.Show();
    b.cancelQuery = 1;
    EXPECT_FALSE(Form::UnloadAll(vbAppWindows));
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_EQ(a.causes, (std::vector<int>{vbAppWindows}));
    b.cancelQuery = 0;
    EXPECT_TRUE(Form::UnloadAll(vbAppTaskManager));
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_EQ(b.causes.back(), vbAppTaskManager);
}

TEST_F(LifecycleTest, TwipsBecomePixelsAtFifteenToThePixel)
{
    struct Case {
        double twips;
        int pixels;
    };
    for (Case c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{15, 1}, Case{150, 10}, Case{1440, 96}, Case{-30, -2}})
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_DOUBLE_EQ(pixelsToTwips(96), 1440);

    frmProba f;
    // Edges are rounded, so that controls that meet in twips meet in pixels.
    Control *t = f.control("txtNazwa");
    t->Move(1207, 120, 3000, 315);
    EXPECT_EQ(t->widget()->geometry(), QRect(80, 8, 200, 21));
    EXPECT_DOUBLE_EQ(t->Left(), 1207) << "the twips set are the twips read";
    // A control in a container is placed in the container's coordinates.
    EXPECT_EQ(f.control("txtWPanelu")->widget()->parentWidget(), f.control("picPanel")->widget());
    EXPECT_EQ(f.control("txtWPanelu")->widget()->pos(), QPoint(8, 8));

    f.Move(1234.5, 600, 6000, 4500);
    EXPECT_DOUBLE_EQ(f.Left(), 1234.5);
    EXPECT_DOUBLE_EQ(f.Width(), 6000);
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 6000) << "no frame before the window is shown offscreen";
}

TEST_F(LifecycleTest, ModalFormsArePlayedByTheirQueuedScript)
{
    frmProba dlg;
    dlg.cmdok->onClick = [&] { dlg.Hide(); };
    DialogScript::expectForm("frmProba", [](Form &form) {
        auto &f = static_cast<frmProba &>(form);
        EXPECT_TRUE(f.IsShown());
        f.txtNazwa->SetText("3");
        f.cmdok->Click();
    });
    dlg.Show(vbModal);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_TRUE(dlg.IsLoaded());
    EXPECT_EQ(dlg.txtNazwa->Text(), "3");
    EXPECT_EQ(DialogScript::last().kind, DialogScript::Kind::Form);
    EXPECT_EQ(DialogScript::last().title, "frmProba");
}

TEST_F(LifecycleTest, AModalFormWithoutAScriptFailsAtOnce)
{
    QStringList failures;
    DialogScript::setFailureHandler([&](const QString &m) { failures << m; });
    frmProba dlg;
    dlg.Show(vbModal);                        // returns at once instead of waiting
    EXPECT_FALSE(dlg.IsShown());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("frmProba"));

    // A script that leaves the form up is a failure too; the form is hidden.
    failures.clear();
    DialogScript::expectForm("frmProba", [](Form &) {});
    dlg.Show(vbModal);
    EXPECT_FALSE(dlg.IsShown());
    EXPECT_EQ(failures.size(), 1);

    // A script for another form is not used for this one.
    failures.clear();
    DialogScript::expectForm("frmInny", [](Form &) {});
    dlg.Show(vbModal);
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(DialogScript::pending(), 0);
}

namespace {
class frmDziecko : public Form {
public:
    explicit frmDziecko(const QString &name) : Form(name)
    {
        SetMDIChild(true);
        SetCaption(name);
        Move(0, 0, 3000, 2000);
    }
    std::vector<int> causes;
    int cancel = 0, activations = 0, deactivations = 0;

protected:
    void Form_QueryUnload(int &c, int mode) override
    {
        causes.push_back(mode);
        c = cancel;
    }
    void Form_Activate() override { ++activations; }
    void Form_Deactivate() override { ++deactivations; }
};

class frmGlowna : public MdiForm {
public:
    frmGlowna() : MdiForm(QStringLiteral("frmMain"))
    {
        createMenus({
            {0, "mnuplik", -1, "&Plik"},
            {1, "mnunowy", -1, "&Nowy", "Ctrl+N"},
            {1, "mnusep1", -1, "-"},
            {1, "mnuostatnie", 0, "a.mdb"},
            {1, "mnuostatnie", 1, "b.mdb", "", false},
            {0, "mnuoknabar", -1, "&Okna", "", true, true, false, true},
            {1, "mnuokno", 0, "Kaskada"},
            {1, "mnuokno", 1, "Uporządkuj ikony"},
            {0, "mnuukryte", -1, "Ukryte", "", false},
            {1, "mnupopup", -1, "Kopiuj"},
        });
        Move(0, 0, 12000, 9000);
    }
    std::vector<int> causes;
    int keys = 0;

protected:
    void Form_QueryUnload(int &, int mode) override { causes.push_back(mode); }
    void Form_KeyPress(int &) override { ++keys; }
};
} // namespace

TEST_F(LifecycleTest, MdiChildrenLiveInTheFrameAndAreArranged)
{
    frmGlowna frame;
    frmDziecko a("frmA"), b("frmB"), c("frmC");
    a.Show();
    EXPECT_TRUE(frame.IsShown()) << "showing a child shows the frame";
    b.Show();
    c.Show();
    activate(&frame);
    ASSERT_NE(a.subWindow(), nullptr);
    EXPECT_EQ(frame.children(), (std::vector<Form *>{&a, &b, &c}));
    EXPECT_EQ(frame.ActiveForm(), &c);
    EXPECT_EQ(Screen::ActiveForm(), &c);

    // A child is placed in twips within the client area.
    b.Move(150, 300, 3000, 2000);
    EXPECT_EQ(b.subWindow()->pos(), QPoint(10, 20));
    EXPECT_DOUBLE_EQ(b.Top(), 300);

    const QSize space = frame.area()->viewport()->size();
    frame.Arrange(vbTileVertical);
    EXPECT_EQ(a.subWindow()->geometry(), QRect(0, 0, space.width() / 3, space.height()));
    EXPECT_EQ(b.subWindow()->x(), space.width() / 3);
    frame.Arrange(vbTileHorizontal);
    EXPECT_EQ(a.subWindow()->geometry(), QRect(0, 0, space.width(), space.height() / 3));
    EXPECT_EQ(c.subWindow()->y(), space.height() * 2 / 3);
    frame.Arrange(vbCascade);
    EXPECT_LT(a.subWindow()->y(), b.subWindow()->y());
    EXPECT_LT(b.subWindow()->y(), c.subWindow()->y());

    a.SetWindowState(vbMinimized);
    b.SetWindowState(vbMinimized);
    EXPECT_EQ(a.WindowState(), vbMinimized);
    frame.Arrange(vbArrangeIcons);
    EXPECT_EQ(a.subWindow()->x(), 0);
    EXPECT_EQ(b.subWindow()->x(), a.subWindow()->width());
    EXPECT_EQ(a.subWindow()->geometry().bottom(), space.height() - 1);

    // Activation moves between the children with Activate and Deactivate.
    c.ZOrder(0);
    EXPECT_EQ(Screen::ActiveForm(), &c);
    const int cBefore = c.deactivations, bBefore = b.activations;
    b.SetWindowState(vbNormal);
    b.ZOrder(0);
    EXPECT_EQ(frame.ActiveForm(), &b);
    EXPECT_EQ(Screen::ActiveForm(), &b);
    EXPECT_EQ(c.deactivations, cBefore + 1);
    EXPECT_EQ(b.activations, bBefore + 1);

    // The Okna menu lists the children.
    Menu *okna = frame.menu("mnuoknabar");
    emit okna->submenu()->aboutToShow();
    QStringList titles;
    for (QAction *act : okna->submenu()->actions())
        titles << act->text();
    EXPECT_TRUE(titles.contains("&1 frmA"));
    EXPECT_TRUE(titles.contains("&3 frmC"));

    // Closing the frame asks every child first; one refusal keeps all open.
    c.cancel = 1;
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_TRUE(frame.IsLoaded());
    EXPECT_EQ(frame.causes, (std::vector<int>{vbFormControlMenu}));
    EXPECT_EQ(c.causes, (std::vector<int>{vbFormMDIForm}));
    c.cancel = 0;
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_FALSE(c.IsLoaded());
    EXPECT_EQ(a.subWindow(), nullptr);
    flush();
}

TEST_F(LifecycleTest, AChildsCloseBoxUnloadsItWithTheControlMenuCause)
{
    frmGlowna frame;
    frmDziecko a("frmA");
    a.Show();
    activate(&frame);
    a.cancel = 1;
    a.subWindow()->close();
    EXPECT_TRUE(a.IsShown());
    a.cancel = 0;
    a.subWindow()->close();
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(a.causes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_TRUE(frame.children().empty());
    a.Show();                                 // it can come back
    EXPECT_TRUE(a.IsShown());
    EXPECT_NE(a.subWindow(), nullptr);
    flush();
}

TEST_F(LifecycleTest, KeysOfAChildStayWithTheChild)
{
    frmGlowna frame;
    frmProba child;
    child.SetMDIChild(true);
    child.cmdok->SetDefault(false);
    child.Show();
    activate(&frame);
    int typed = 0;
    child.txtNazwa->onKeyPress = [&](int &) { ++typed; };
    child.txtNazwa->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(child.txtNazwa->HasFocus());
    pressFocused(Qt::Key_Return, "\r");      // the text box passes Enter over; nobody else sees it
    typeText("a");
    EXPECT_EQ(typed, 2);
    EXPECT_EQ(frame.keys, 0);
    EXPECT_EQ(child.txtNazwa->Text(), "a");
    flush();
}

TEST_F(LifecycleTest, TopLevelFormsActivateInTurn)
{
    frmProba a, b;
    a.Load();
    b.Load();
    activate(&a);
    activate(&b);
    activate(&a);
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);
    EXPECT_EQ(Screen::ActiveForm(), &a);
}

TEST_F(LifecycleTest, MenusFromATable)
{
    frmGlowna frame;
    frame.Load();
    std::vector<int> recent;
    int nowy = 0;
    ControlArray<Menu> ostatnie;
    frame.bind(ostatnie, "mnuostatnie");
    ostatnie->onClick = [&](int i) { recent.push_back(i); };
    frame.menu("mnunowy")->onClick = [&] { ++nowy; };

    frame.menu("mnunowy")->Click();
    ostatnie[0].Click();
    ostatnie[1].Click();                      // hidden items can still be chosen from code
    EXPECT_EQ(nowy, 1);
    EXPECT_EQ(recent, (std::vector<int>{0, 1}));
    EXPECT_EQ(frame.menu("mnunowy")->Shortcut(), "Ctrl+N");
    EXPECT_EQ(frame.menu("mnusep1")->Caption(), "-");
    EXPECT_TRUE(frame.menu("mnusep1")->action()->isSeparator());
    EXPECT_TRUE(frame.menu("mnusep1")->action()->text().isEmpty()) << "no stray \"-\" beside the line";

    frame.menu("mnunowy")->SetEnabled(false);
    frame.menu("mnunowy")->Click();
    EXPECT_EQ(nowy, 1);
    frame.menu("mnuokno", 0)->SetChecked(true);
    EXPECT_TRUE(frame.menu("mnuokno", 0)->Checked());
    EXPECT_FALSE(frame.menu("mnuukryte")->action()->isVisible());
    EXPECT_FALSE(frame.menu("mnuostatnie", 1)->Visible());
    EXPECT_TRUE(frame.menuBar()->isVisibleTo(&frame));
}

TEST_F(LifecycleTest, EveryKindRendersToAPicture)
{
    frmProba f;
    f.SetCaption(QString::fromUtf8("Próba kontrolek"));
    f.Load();
    f.Toolbar1->AddButton("nowy", "Nowy");
    f.Toolbar1->AddButton("", "", ToolButton::tbrSeparator);
    f.Toolbar1->AddButton("drukuj", "Drukuj");
    f.StatusBar1->Panels()(1).SetWidth(3000);
    f.StatusBar1->Panels()(2).SetText("lidrano");
    f.lvwPozycje->ListItems().Add("Papier").SetSubItems(1, "12,50");
    f.Tabela->SetCols(3);
    f.Tabela->SetTextMatrix(0, 1, "Netto");
    f.Tabela->AddItem("1\t100,00\t23%");
    f.lstLista->AddItem("Pierwsza");
    f.ctl<PictureBox>("picPanel")->Line(0, 600, 3000, 600, vbBlue);
    f.ctl<Shape>("shpRamka")->SetShape(vbShapeOval);
    f.ctl<Shape>("shpRamka")->SetFillStyle(0);
    f.ctl<Shape>("shpRamka")->SetFillColor(vbGreen);
    f.chkPodglad->SetValue(vbChecked);
    f.optRodzaj[0].SetValue(true);
    QPixmap logo(40, 40);
    logo.fill(QColor(0x55, 0xB4, 0x62));
    f.ctl<Image>("imgLogo")->SetPicture(logo);
    f.Show();
    QCoreApplication::processEvents();

    QTemporaryDir dir;
    const QString path = dir.filePath("frmProba.png");
    ASSERT_TRUE(f.SaveImage(path));
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), twipsToPixels(9300) * img.devicePixelRatio());
    // Keep a copy to look at when asked to.
    const QByteArray keep = qgetenv("FORMS_PICTURE_DIR");
    if (!keep.isEmpty())
        f.SaveImage(QDir(QString::fromLocal8Bit(keep)).filePath("frmProba.png"));
    EXPECT_FALSE(renderToPng(nullptr, path));
    EXPECT_FALSE(f.SaveImage(dir.filePath("no/such/folder/x.png")));
}

TEST_F(LifecycleTest, ToolbarStatusBarTabsAndTimer)
{
    frmProba f;
    f.Load();
    activate(&f);
    std::vector<std::pair<int, std::string>> clicked;
    f.Toolbar1->onButtonClick = [&](ToolButton &b) { clicked.emplace_back(b.Index(), b.Key().toStdString()); };
    f.Toolbar1->AddButton("nowy", "Nowy");
    f.Toolbar1->AddButton("", "", ToolButton::tbrSeparator);
    ToolButton &druk = f.Toolbar1->AddButton("drukuj", "", ToolButton::tbrDefault);
    druk.SetToolTipText("Drukuj");
    f.Toolbar1->Buttons("nowy").action()->trigger();
    druk.action()->trigger();
    druk.SetEnabled(false);
    druk.action()->trigger();
    EXPECT_EQ(clicked, (std::vector<std::pair<int, std::string>>{{1, "nowy"}, {3, "drukuj"}}));
    EXPECT_EQ(druk.ToolTipText(), "Drukuj");
    EXPECT_THROW(f.Toolbar1->Buttons(9), vb::VbError);

    // A toolbar sits on top and a status bar at the bottom of the form.
    EXPECT_EQ(f.Toolbar1->widget()->y(), 0);
    EXPECT_EQ(f.StatusBar1->widget()->geometry().bottom(), f.height() - 1);
    EXPECT_EQ(f.StatusBar1->Panels().Count(), 2);
    EXPECT_EQ(f.StatusBar1->Panels()(1).Text(), "Gotowe");

    // SSTab: Click with the tab left, pages show their own controls.
    std::vector<int> previous;
    f.Zakladki->onClick = [&] { previous.push_back(f.Zakladki->PreviousTab()); };
    EXPECT_EQ(f.Zakladki->Tabs(), 3);
    EXPECT_EQ(f.Zakladki->TabCaption(1), "Adres");
    EXPECT_TRUE(f.txtDane->widget()->isVisible());
    EXPECT_FALSE(f.txtAdres->CanTakeFocus());
    f.Zakladki->SetTab(1);
    f.Zakladki->SetTab(2);
    EXPECT_EQ(previous, (std::vector<int>{0, 1}));
    f.Zakladki->SetTab(1);
    EXPECT_TRUE(f.txtAdres->CanTakeFocus());
    EXPECT_FALSE(f.txtDane->widget()->isVisible());
    f.Zakladki->SetTabVisible(2, false);
    EXPECT_FALSE(f.Zakladki->TabVisible(2));
    EXPECT_THROW(f.Zakladki->SetTab(3), vb::VbError);

    // The timer ticks while the form is loaded and enabled.
    auto *tmr = f.ctl<Timer>("tmrZegar");
    int ticks = 0;
    tmr->onTimer = [&] { ++ticks; };
    tmr->SetInterval(1);
    for (int i = 0; i < 200 && ticks == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    EXPECT_GT(ticks, 0);
    tmr->SetEnabled(false);
    const int stopped = ticks;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(LifecycleTest, AComboOnTheToolbarTakesItsPlaceholder)
{
    frmProba f;
    f.createControls({{Kind::ComboBox, "lstRok", -1, "", 0, 0, 1200, 315, 0, "", "Toolbar1"}});
    f.Load();
    f.Toolbar1->AddButton("nowy", "Nowy");
    ToolButton &place = f.Toolbar1->AddButton("rok", "", ToolButton::tbrPlaceholder);
    activate(&f);
    auto *rok = f.ctl<ComboBox>("lstRok");
    EXPECT_EQ(rok->Container(), f.Toolbar1);
    EXPECT_EQ(rok->widget()->parentWidget(), f.Toolbar1->widget());
    EXPECT_DOUBLE_EQ(place.Width(), 1200);
    EXPECT_DOUBLE_EQ(rok->Left(), place.Left());
    EXPECT_GT(place.Left(), 0);
}

TEST_F(LifecycleTest, ResizeAndWindowState)
{
    frmProba f;
    f.Show();
    QCoreApplication::processEvents();
    const int shown = f.resizes;
    EXPECT_GE(shown, 1) << "a form resizes when it first shows";
    f.Move(0, 0, 9000, 7000);
    EXPECT_EQ(f.resizes, shown + 1);
    EXPECT_DOUBLE_EQ(f.Height(), 7000);
    EXPECT_LE(f.ScaleHeight(), 7000) << "the inner height leaves out the window frame";
    f.SetWindowState(vbMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.WindowState(), vbMaximized);
    f.SetWindowState(vbNormal);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.WindowState(), vbNormal);
    EXPECT_GT(f.resizes, shown + 1);
}

TEST_F(LifecycleTest, HourglassOnTheScreenAndTheForm)
{
    frmProba f;
    Screen::SetMousePointer(vbHourglass);
    EXPECT_EQ(Screen::MousePointer(), vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen::SetMousePointer(vbHourglass);
    Screen::SetMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one restore for one hourglass";
    f.SetMousePointer(vbHourglass);
    EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
}

// A window that is closed gives back what the toolkit made for its controls: the accessibility
// interface of each (made as a caption changes, whenever a screen reader may be listening) goes
// with its control, not at the end of the session.
TEST_F(LifecycleTest, AClosedWindowsControlsLeaveNothingInTheAccessibilityCache)
{
    std::vector<QAccessible::Id> ids;
    {
        frmProba f;
        f.Load();
        for (Control *c : f.Controls())
            if (c->widget())
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c->widget()))
                    ids.push_back(QAccessible::uniqueId(iface));
        f.lblNazwa->SetCaption(QStringLiteral("Nowa nazwa:"));
    }
    flush();
    ASSERT_FALSE(ids.empty());
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "interface " << id << " outlived its control";
}

} // namespace formstest

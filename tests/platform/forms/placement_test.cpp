// Where windows open and whether the user can change their size: fixed dialogs keep the size
// their program gives them, windows not placed by their program open over the main window,
// and a message stays above a window that stays above the others.
#include "forms_support.h"
#include <QMdiSubWindow>
#include <QMessageBox>

namespace formstest {

class PlacementTest : public FormsTest {};

TEST_F(PlacementTest, FixedDialogsCannotBeResizedByTheUser)
{
    frmProba f;
    f.SetBorderStyle(vbFixedDialog);
    f.Load();
    f.show();
    EXPECT_EQ(f.minimumSize(), f.size());
    EXPECT_EQ(f.maximumSize(), f.size());
    f.Move(0, 0, 6000, 4500);   // the program still can
    EXPECT_EQ(f.Width(), 6000);
    EXPECT_EQ(f.minimumSize(), f.size());
    EXPECT_EQ(f.maximumSize(), f.size());
    f.SetBorderStyle(vbSizable);
    EXPECT_NE(f.minimumSize(), f.maximumSize());

    // A fixed child window in the frame: its subwindow keeps its size.
    MdiForm frame;
    frame.Move(0, 0, 12000, 9000);
    frmProba child;
    child.SetMDIChild(true);
    child.SetBorderStyle(vbFixedSingle);
    child.Show();
    ASSERT_NE(child.subWindow(), nullptr);
    const QSize fixed = child.subWindow()->size();
    EXPECT_EQ(child.subWindow()->minimumSize(), fixed);
    EXPECT_EQ(child.subWindow()->maximumSize(), fixed);
    child.SetWindowState(vbMinimized);   // it still shrinks to its title
    EXPECT_LT(child.subWindow()->height(), fixed.height());
    child.SetWindowState(vbNormal);
    EXPECT_EQ(child.subWindow()->size(), fixed);
    EXPECT_EQ(child.subWindow()->maximumSize(), fixed);
    flush();
}

TEST_F(PlacementTest, AWindowItsProgramDidNotPlaceOpensOverTheMainWindow)
{
    MdiForm frame;
    frame.Move(3000, 1500, 12000, 9000);
    frame.Show();
    frmProba dialog;
    dialog.Move(0, 0, 4500, 3000);   // its design place
    dialog.Show();
    // Within the few pixels of the window frames.
    EXPECT_NEAR(dialog.Left(), 3000 + (12000 - dialog.Width()) / 2, 90);
    EXPECT_NEAR(dialog.Top(), 1500 + (9000 - dialog.Height()) / 2, 90);
    dialog.Hide();

    // A window its load places stays where the load put it.
    class frmMiejsce : public frmProba {
    protected:
        void Form_Load() override { Move(150, 300, 4500, 3000); }
    } placed;
    placed.Show();
    EXPECT_EQ(placed.Left(), 150);
    EXPECT_EQ(placed.Top(), 300);
    flush();
}

TEST_F(PlacementTest, AMessageStaysAboveAWindowThatStaysAboveTheOthers)
{
    frmProba splash;
    splash.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    splash.Load();
    splash.show();
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs::owner(), &splash);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Koniec"), QStringLiteral("Program jest już uruchomiony."),
                    QMessageBox::Ok, Dialogs::owner());
    Dialogs::keepAboveOwner(box);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);

    QMessageBox plain(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, nullptr);
    Dialogs::keepAboveOwner(plain);
    EXPECT_FALSE(plain.windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace formstest

// Keys that must act where the user expects them: in an open drop-down list, in filtered
// boxes (the clipboard), and Ctrl+F4 on a child window.
#include "forms_support.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace formstest {

class KeysTest : public FormsTest {};

TEST_F(KeysTest, EnterAndEscInAnOpenListActOnTheList)
{
    frmProba f;
    f.Load();
    activate(&f);
    int ok = 0, cancel = 0;
    f.cmdok->onClick = [&] { ++ok; };
    f.cmdanuluj->onClick = [&] { ++cancel; };
    for (const char *m : {"Styczeń", "Luty", "Marzec"})
        f.lstMiesiac->AddItem(QString::fromUtf8(m));
    f.lstMiesiac->SetListIndex(0);
    f.lstMiesiac->SetFocus();
    auto *combo = static_cast<QComboBox *>(f.lstMiesiac->widget());

    combo->showPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ok, 0) << "Enter chose the item, it did not press OK";
    EXPECT_EQ(f.lstMiesiac->ListIndex(), 1);
    EXPECT_FALSE(combo->view()->isVisible());

    combo->showPopup();
    QCoreApplication::processEvents();
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(cancel, 0) << "Esc closed the list, it did not press Anuluj";
    EXPECT_EQ(f.lstMiesiac->ListIndex(), 1);
    EXPECT_FALSE(combo->view()->isVisible());

    // With the list closed the buttons take the keys again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

TEST_F(KeysTest, CtrlF4ClosesTheChildWindowAsItsCloseBoxDoes)
{
    MdiForm frame;
    frame.Move(0, 0, 12000, 9000);
    frmProba child;
    child.SetMDIChild(true);
    int f4Downs = 0;
    child.txtNazwa->onKeyDown = [&](int &code, int) { f4Downs += code == vbKeyF4; };
    child.Show();
    activate(&frame);
    child.txtNazwa->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(child.txtNazwa->HasFocus());

    child.cancelQuery = 1;   // the window may still refuse
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(child.IsLoaded());
    child.cancelQuery = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(child.IsLoaded());
    EXPECT_EQ(child.causes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_EQ(f4Downs, 0) << "the frame takes the key before the window";
    EXPECT_TRUE(frame.IsLoaded()) << "the main window stays";
    flush();
}

} // namespace formstest

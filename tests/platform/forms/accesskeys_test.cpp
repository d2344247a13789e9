// The access keys of the window the user works in, and the names the user reads: Alt with a
// letter presses the window's own button (or ticks its box, or goes to the box after a label)
// while that window has the focus, even where the main menu has an item with the same letter;
// a window's internal name is never its title nor an entry of the window list.
#include "forms_support.h"
#include <QTest>

namespace formstest {

class AccessKeysTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        frame.createMenus({
            {0, "mnuOperacje", -1, "&Operacje"},
            {1, "mnuNowa", -1, "&Nowa"},
            {0, "mnuSystem", -1, "&System"},
            {1, "mnuKoniec", -1, "&Koniec"},
            {0, "mnuRaporty", -1, "&Raporty"},
            {1, "mnuRaport", -1, "R&aport"},
            {0, "mnuOkna", -1, "&Okna", "", true, true, false, true},
        });
        for (const char *name : {"mnuOperacje", "mnuSystem", "mnuRaporty"})
            frame.menu(QString::fromLatin1(name))->onClick = [this, name] { menus.push_back(name); };
        frame.Move(0, 0, 15000, 11000);
        child.SetMDIChild(true);
        child.SetCaption(QStringLiteral("Próba"));
        child.cmdok->SetCaption(QStringLiteral("&OK"));
        child.cmdanuluj->SetCaption(QStringLiteral("&Szukaj"));
        child.chkPodglad->SetCaption(QStringLiteral("Pod&gląd"));
        child.cmdok->onClick = [this] { clicks.push_back("OK"); };
        child.cmdanuluj->onClick = [this] { clicks.push_back("Szukaj"); };
        child.Show();
        activate(&frame);
        child.txtNazwa->SetFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        child.Unload();
        frame.Unload();
        FormsTest::TearDown();
    }
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }

    MdiForm frame{QStringLiteral("frmMain")};
    frmProba child;
    std::vector<std::string> clicks, menus;
};

TEST_F(AccessKeysTest, TheActiveWindowsAccessKeysWinOverTheMainMenus)
{
    ASSERT_TRUE(child.txtNazwa->HasFocus());
    struct Case {
        Qt::Key key;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {Qt::Key_O, {"OK"}},       // the menu bar has "&Operacje" and "&Okna" too
        {Qt::Key_S, {"Szukaj"}},   // and "&System"
    };
    for (const Case &c : cases) {
        clicks.clear();
        child.txtNazwa->SetFocus();
        alt(c.key);
        EXPECT_EQ(clicks, c.clicks);
    }
    EXPECT_TRUE(menus.empty()) << "no menu opened";

    // A check box is ticked; a label's key moves to the box after it.
    child.txtKwota[0].SetFocus();
    alt(Qt::Key_G);
    EXPECT_EQ(child.chkPodglad->Value(), vbChecked);
    alt(Qt::Key_N);
    EXPECT_TRUE(child.txtNazwa->HasFocus()) << "\"&Nazwa:\" leads to its box";

    // A letter the window has no key for presses nothing of it.
    clicks.clear();
    child.txtNazwa->SetFocus();
    EXPECT_EQ(child.txtNazwa->Text(), QString());
    alt(Qt::Key_X);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(child.txtNazwa->Text(), QString()) << "nothing typed";
}

TEST_F(AccessKeysTest, ADisabledOrHiddenButtonsKeyDoesNothing)
{
    child.cmdok->SetEnabled(false);
    alt(Qt::Key_O);
    child.cmdok->SetEnabled(true);
    child.cmdanuluj->SetVisible(false);
    alt(Qt::Key_S);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AccessKeysTest, InternalNamesAreNeitherTitlesNorWindowListEntries)
{
    frmProba untitled;
    EXPECT_EQ(untitled.Caption(), QString()) << "not \"frmProba\"";
    EXPECT_EQ(untitled.windowTitle(), QString());

    frmProba panel;   // a child window without a caption, as the picture panel is
    panel.SetMDIChild(true);
    panel.Show();
    QMenu *sub = nullptr;
    for (QAction *a : frame.menuBar()->actions())
        if (a->text() == QStringLiteral("&Okna"))
            sub = a->menu();
    ASSERT_NE(sub, nullptr);
    QMetaObject::invokeMethod(sub, "aboutToShow");
    QStringList entries;
    for (QAction *a : sub->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, QStringList{QStringLiteral("&1 Próba")});
    panel.Unload();
}

} // namespace formstest

// The one call a window's load sets itself up with: its place and size, the captions of its
// buttons, and the keys (Enter, F10, the page keys, keys bound to actions) that reach the form
// before the window's own key handlers.
#include "common/fieldcheck.h"
#include "common/windowsetup.h"
#include "windows_support.h"
#include <QTest>
#include <algorithm>

namespace commontest {

using forms::DialogScript;

namespace {

// The entry form with keys of its own: it records what reaches its Form_KeyDown and KeyPress.
class frmPolaZKlawiszami : public frmPola {
public:
    std::vector<int> keyDowns, keyPresses;

protected:
    void Form_KeyDown(int &keyCode, int) override { keyDowns.push_back(keyCode); }
    void Form_KeyPress(int &keyAscii) override { keyPresses.push_back(keyAscii); }
};

void pressSetUpKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

} // namespace

using SetUpWindowCall = Windows;

TEST_F(SetUpWindowCall, PlacesTheWindowWithItsDesignSizeAndCaptionsItsButtons)
{
    frmPola form;
    form.Load();
    common::SetUpWindow(form, {.size = {4500, 3000}, .captions = common::ButtonCaptions::Plain});
    EXPECT_EQ(form.Width(), 4500);
    EXPECT_EQ(form.Height(), 3000);
    EXPECT_EQ(common::BusyCount(), 1) << "the load lowers it at its end";
    EXPECT_EQ(form.cmdok->Caption(), "&OK");
    EXPECT_FALSE(form.KeyPreview()) << "no keys asked for, none taken";

    // Without a size the window stays as it is; on the screen the busy count is left alone.
    frmPola other;
    other.Load();
    other.Move(0, 0, 3900, 2400);
    common::SetUpWindow(other, {});
    EXPECT_EQ(other.Width(), 3900);
    EXPECT_EQ(other.cmdok->Caption(), "OK");
    common::SetUpWindow(other, {.size = {4200, 2550}, .place = common::Placement::OnScreen});
    EXPECT_EQ(other.Width(), 4200);
    EXPECT_EQ(other.Height(), 2550);
    EXPECT_EQ(common::BusyCount(), 1);
}

TEST_F(SetUpWindowCall, EnterMovesOnAndF10PressesOkBeforeTheWindowSeesTheKeys)
{
    frmPolaZKlawiszami form;
    form.Load();
    common::SetUpWindow(form, {.enter = common::EnterKey::MovesOn, .functionKeys = common::FunctionKeys::OkOnF10});
    EXPECT_TRUE(form.KeyPreview());
    activateWindow(&form);

    form.txtNazwa->SetFocus();
    pressSetUpKey(Qt::Key_Return);
    EXPECT_TRUE(form.txtKwota->HasFocus());
    EXPECT_TRUE(form.keyPresses.empty()) << "the Enter was taken";
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(form.okClicks, 1);
    pressSetUpKey(Qt::Key_F7);
    EXPECT_EQ(form.Zakladki->Tab(), 0) << "no page keys asked for";
    EXPECT_EQ(form.keyDowns, (std::vector<int>{forms::vbKeyReturn, forms::vbKeyF7}))
        << "the window sees what the set-up passed on, not the F10 it took";

    // While OK is disabled F10 passes on to the window.
    form.cmdok->SetEnabled(false);
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(form.keyDowns.back(), forms::vbKeyF10);
}

TEST_F(SetUpWindowCall, PageKeysTurnThePagesAndEnterCanBeTakenAtKeyDown)
{
    frmPolaZKlawiszami form;
    form.Load();
    common::SetUpWindow(form, {.enter = common::EnterKey::MovesOnAtKeyDown,
                               .functionKeys = common::FunctionKeys::PageKeys});
    activateWindow(&form);
    form.txtNazwa->SetFocus();
    pressSetUpKey(Qt::Key_F8);
    EXPECT_EQ(form.Zakladki->Tab(), 2);
    pressSetUpKey(Qt::Key_F6);
    EXPECT_EQ(form.Zakladki->Tab(), 1);
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(form.okClicks, 0) << "F10 is not asked for";
    pressSetUpKey(Qt::Key_Return);
    EXPECT_TRUE(form.txtKwota->HasFocus());
    EXPECT_EQ(std::count(form.keyDowns.begin(), form.keyDowns.end(), int(forms::vbKeyReturn)), 0)
        << "taken at KeyDown, before the window";
}

// A bound key runs its action; one bound to a button passes on while the button is disabled;
// one that leaves the box first stops when the box refuses its text.
TEST_F(SetUpWindowCall, BoundKeysRunTheirActions)
{
    frmPolaZKlawiszami form;
    form.Load();
    common::AttachFieldChecks(form);
    int saved = 0, searched = 0;
    common::SetUpWindow(form, {.keys = {{forms::vbKeyF10, [&] { ++saved; }, form.cmdok, true},
                                        {forms::vbKeyF2, [&] { ++searched; }}}});
    activateWindow(&form);

    form.txtKwota->SetFocus();
    form.txtKwota->SetText(QStringLiteral("12,50"));
    pressSetUpKey(Qt::Key_F2);
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(searched, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(form.keyDowns.empty());

    form.txtKwota->SetText(QStringLiteral("12a"));
    DialogScript::expectMsgBox(forms::vbOK);
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(DialogScript::last().prompt, "'12a' nie jest kwotą.");
    EXPECT_EQ(saved, 1) << "the refused box stops the save";
    EXPECT_TRUE(form.keyDowns.empty()) << "the key is taken all the same";

    form.txtKwota->SetText(QStringLiteral("1"));
    form.cmdok->SetEnabled(false);
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(form.keyDowns, std::vector<int>{forms::vbKeyF10}) << "passed on while the button is disabled";
}

// The next load's set-up takes the place of the keys of the one before: nothing runs twice, and
// keys no longer asked for are gone.
TEST_F(SetUpWindowCall, SettingUpAgainReplacesTheKeys)
{
    frmPolaZKlawiszami form;
    form.Load();
    int saved = 0;
    common::SetUpWindow(form, {.enter = common::EnterKey::MovesOn, .keys = {{forms::vbKeyF10, [&] { ++saved; }}}});
    common::SetUpWindow(form, {.keys = {{forms::vbKeyF10, [&] { ++saved; }}}});
    activateWindow(&form);
    form.txtNazwa->SetFocus();
    pressSetUpKey(Qt::Key_F10);
    EXPECT_EQ(saved, 1);
    pressSetUpKey(Qt::Key_Return);
    EXPECT_EQ(form.keyPresses, std::vector<int>{forms::vbKeyReturn}) << "Enter is the window's again";
}

} // namespace commontest

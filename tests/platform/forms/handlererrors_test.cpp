// An error that escapes a window's handlers: the user's action that set it off (a key, a click,
// the focus leaving a box) neither ends the program nor loses it; it is shown once, and the
// window goes on taking keys. A handler run by another handler passes its error to that one.
#include "forms_support.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include <QTest>

namespace formstest {

class HandlerErrorsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        f.Load();
        activate(&f);
    }
    frmProba f;
};

[[noreturn]] void overflow() { vb::raise(vb::err::Overflow, QStringLiteral("Overflow")); }

// Each way the user sets a handler off, with the handler failing.
TEST_F(HandlerErrorsTest, AnErrorOfTheUsersActionIsShownAndTheWindowGoesOn)
{
    struct Case {
        const char *what;
        std::function<void()> arm, act;
    };
    const std::vector<Case> cases = {
        {"leaving a box with Tab", [this] { f.txtNazwa->onLostFocus = [] { overflow(); }; },
         [this] {
             f.txtNazwa->SetFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"leaving a box with the mouse", [this] { f.txtNazwa->onLostFocus = [] { overflow(); }; },
         [this] {
             f.txtNazwa->SetFocus();
             QTest::mouseClick(f.txtKwota[0].widget(), Qt::LeftButton);
             f.txtKwota[0].widget()->setFocus(Qt::MouseFocusReason);
         }},
        {"a key the window previews", [this] { f.SetKeyPreview(true), f.keyPress = [](int &) { overflow(); }; },
         [this] {
             f.txtNazwa->SetFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
         }},
        {"a click on a button", [this] { f.cmdanuluj->onClick = [] { overflow(); }; },
         [this] { QTest::mouseClick(f.cmdanuluj->widget(), Qt::LeftButton); }},
        {"a change typed into a box", [this] { f.txtNazwa->onChange = [] { overflow(); }; },
         [this] {
             f.txtNazwa->SetFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        f.txtNazwa->onLostFocus = nullptr;
        f.txtNazwa->onChange = nullptr;
        f.cmdanuluj->onClick = nullptr;
        f.keyPress = nullptr;
        f.SetKeyPreview(false);
        f.txtNazwa->SetText(QString());
        c.arm();
        DialogScript::expectMsgBox(vbOK);
        EXPECT_NO_THROW(c.act());
        ASSERT_EQ(DialogScript::shown().size(), 1u) << "shown once";
        EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Overflow"))) << DialogScript::last().prompt.toStdString();
        EXPECT_EQ(DialogScript::last().icon(), vbCritical);
        EXPECT_TRUE(f.IsLoaded());
    }
    // The window still takes keys and moves on.
    f.txtNazwa->onLostFocus = nullptr;
    f.txtNazwa->onChange = nullptr;
    f.keyPress = nullptr;
    f.txtKwota[1].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_EQ(f.txtKwota[1].Text(), QStringLiteral("12"));
}

// A handler that calls another directly gets its error, as a caller does; one that the toolkit
// runs meanwhile (the box left because the handler moved the focus) does not pass its error
// through the toolkit: the user is told once, when the handler that waited ends.
TEST_F(HandlerErrorsTest, AnErrorGoesToTheHandlerBelowOrWaitsForIt)
{
    f.txtNazwa->onLostFocus = [] { overflow(); };
    bool caught = false;
    f.cmdok->onClick = [&] {
        try {
            f.txtNazwa->fireLostFocus();
        } catch (const vb::VbError &e) {
            caught = e.Number() == vb::err::Overflow;
        }
    };
    f.cmdok->Click();
    EXPECT_TRUE(caught) << "called directly: the caller's error";
    EXPECT_TRUE(DialogScript::shown().empty()) << "and the caller handled it";

    bool wentOn = false;
    f.txtNazwa->SetFocus();
    f.cmdok->onClick = [&] {
        f.txtKwota[0].SetFocus();
        wentOn = DialogScript::shown().empty();
    };
    DialogScript::expectMsgBox(vbOK);
    EXPECT_NO_THROW(f.cmdok->Click());
    EXPECT_TRUE(wentOn) << "the handler that moved the focus ran to its end first";
    EXPECT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(f.txtKwota[0].HasFocus());
}

// A failing key handler does not leave the window deaf: the next keys still reach the boxes.
TEST_F(HandlerErrorsTest, AfterAFailingKeyTheWindowStillTakesKeys)
{
    f.txtNazwa->onChange = [] { overflow(); };
    f.txtNazwa->SetFocus();
    DialogScript::expectMsgBox(vbOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    f.txtNazwa->onChange = nullptr;
    f.txtKwota[2].SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(f.txtKwota[2].Text(), QStringLiteral("7"));
    EXPECT_EQ(DialogScript::shown().size(), 1u);
}

// The message speaks the program's words for the error when the program gives them.
TEST_F(HandlerErrorsTest, ShownInTheProgramsWords)
{
    forms::SetHandlerErrorText([](std::exception_ptr) { return QStringLiteral("Słowa programu"); });
    f.cmdanuluj->onClick = [] { overflow(); };
    DialogScript::expectMsgBox(vbOK);
    QTest::mouseClick(f.cmdanuluj->widget(), Qt::LeftButton);
    forms::SetHandlerErrorText({});
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Słowa programu"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Błąd"));
}

} // namespace formstest

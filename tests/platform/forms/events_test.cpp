// The VB event rules: Change and Click from code, check boxes and option groups, keys with
// KeyPreview, Enter, Esc and Tab, focus events following the real focus, control arrays.
#include "forms_support.h"

namespace formstest {

using EventsTest = FormsTest;

TEST_F(EventsTest, SettingTextFromCodeFiresChangeOnlyWhenItChanges)
{
    frmProba f;
    int changes = 0;
    f.txtNazwa->onChange = [&] { ++changes; };
    f.txtNazwa->SetText("przed");           // design time: the form is not loaded, no event
    EXPECT_EQ(changes, 0);
    f.Load();
    f.txtNazwa->SetText("Kowalski");
    f.txtNazwa->SetText("Kowalski");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.txtNazwa->Text(), "Kowalski");
    EXPECT_EQ(f.txtNazwa->SelStart(), 0) << "setting Text puts the caret at the start";
    f.txtNazwa->SetText("");
    EXPECT_EQ(changes, 2);
}

TEST_F(EventsTest, MaxLengthStopsTypingButNotCode)
{
    frmProba f;
    f.Load();
    activate(&f);
    f.txtNazwa->SetMaxLength(3);
    f.txtNazwa->SetText("abcdef");          // code may set more, nothing is cut
    EXPECT_EQ(f.txtNazwa->Text(), "abcdef");
    f.txtNazwa->SetText("ab");
    f.txtNazwa->SetFocus();
    f.txtNazwa->SetSelStart(2);
    typeText("cde");
    EXPECT_EQ(f.txtNazwa->Text(), "abc");
}

TEST_F(EventsTest, SelectionMembers)
{
    frmProba f;
    f.Load();
    f.txtNazwa->SetText("1 234,50 zł");
    f.txtNazwa->SetSelStart(0);
    f.txtNazwa->SetSelLength(255);           // more than the text: the whole text
    EXPECT_EQ(f.txtNazwa->SelLength(), 11);
    f.txtNazwa->SetSelStart(2);
    f.txtNazwa->SetSelLength(3);
    EXPECT_EQ(f.txtNazwa->SelText(), "234");
    f.txtNazwa->SetSelText("999");
    EXPECT_EQ(f.txtNazwa->Text(), "1 999,50 zł");
}

TEST_F(EventsTest, ListIndexFromCodeFiresClickAndAddItemChoosesNothing)
{
    frmProba f;
    f.Load();
    int combo = 0, list = 0;
    f.lstMiesiac->onClick = [&] { ++combo; };
    f.lstLista->onClick = [&] { ++list; };
    for (const char *m : {"Styczeń", "Luty", "Marzec"}) {
        f.lstMiesiac->AddItem(QString::fromUtf8(m));
        f.lstLista->AddItem(QString::fromUtf8(m));
    }
    EXPECT_EQ(f.lstMiesiac->ListIndex(), -1);
    EXPECT_EQ(f.lstLista->ListIndex(), -1);
    EXPECT_EQ(combo + list, 0);

    f.lstMiesiac->SetListIndex(1);
    f.lstLista->SetListIndex(2);
    EXPECT_EQ(combo, 1);
    EXPECT_EQ(list, 1);
    EXPECT_EQ(f.lstMiesiac->Text(), "Luty");
    EXPECT_EQ(f.lstLista->Text(), "Marzec");

    f.lstMiesiac->SetListIndex(1);           // the same item: no change, no Click
    f.lstMiesiac->SetListIndex(-1);          // nothing chosen: no Click
    EXPECT_EQ(combo, 1);
    EXPECT_EQ(f.lstMiesiac->Text(), "");

    f.lstMiesiac->SetText(QString::fromUtf8("marzec"));   // a drop-down list chooses the item
    EXPECT_EQ(f.lstMiesiac->ListIndex(), 2);
    EXPECT_EQ(combo, 2);
    try {
        f.lstMiesiac->SetText("Trzynasty");
        FAIL() << "a drop-down list takes only its own items";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), err::PropertyReadOnly);
    }
}

TEST_F(EventsTest, EditableComboChangesOnTextAndClicksOnChoice)
{
    frmProba f;
    f.Load();
    int changes = 0, clicks = 0;
    f.cboOpis->onChange = [&] { ++changes; };
    f.cboOpis->onClick = [&] { ++clicks; };
    f.cboOpis->SetText("faktura");
    EXPECT_EQ(changes, 1);
    f.cboOpis->AddItem("rachunek");
    EXPECT_EQ(f.cboOpis->Text(), "faktura") << "adding items keeps the typed text";
    f.cboOpis->SetListIndex(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.cboOpis->Text(), "rachunek");
}

TEST_F(EventsTest, CheckBoxClicksOnlyWhenItsValueChanges)
{
    frmProba f;
    f.Load();
    std::vector<int> seen;
    f.chkPodglad->onClick = [&] { seen.push_back(f.chkPodglad->Value()); };
    f.chkPodglad->SetValue(vbUnchecked);     // already 0
    f.chkPodglad->SetValue(vbChecked);
    f.chkPodglad->SetValue(vbChecked);
    f.chkPodglad->SetValue(vbGrayed);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The user's click on a grayed box checks it, and then toggles between 1 and 0.
    static_cast<QAbstractButton *>(f.chkPodglad->widget())->click();
    EXPECT_EQ(f.chkPodglad->Value(), vbChecked);
    static_cast<QAbstractButton *>(f.chkPodglad->widget())->click();
    EXPECT_EQ(f.chkPodglad->Value(), vbUnchecked);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0}));
}

TEST_F(EventsTest, OptionButtonsGroupByContainerAndClickWhenSetOn)
{
    frmProba f;
    f.Load();
    std::vector<int> clicked;
    f.optRodzaj->onClick = [&](int index) { clicked.push_back(index); };
    f.optOkres[0].SetValue(true);
    f.optRodzaj[0].SetValue(true);
    f.optRodzaj[1].SetValue(true);
    EXPECT_FALSE(f.optRodzaj[0].Value());
    EXPECT_TRUE(f.optRodzaj[1].Value());
    EXPECT_TRUE(f.optOkres[0].Value()) << "another frame is another group";
    f.optRodzaj[1].SetValue(true);            // set on again: Click again
    EXPECT_EQ(clicked, (std::vector<int>{0, 1, 1}));
    f.optRodzaj[1].SetValue(false);           // off from code: no Click, none on
    EXPECT_FALSE(f.optRodzaj[1].Value());
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(EventsTest, ControlArraysPassTheIndexAndAreFoundByNameAndIndex)
{
    frmProba f;
    f.Load();
    std::vector<int> changed;
    f.txtKwota->onChange = [&](int index) { changed.push_back(index); };
    f.txtKwota[2].SetText("10");
    f.ctl<TextBox>("TXTKWOTA", 0)->SetText("5");   // names are case-blind
    EXPECT_EQ(changed, (std::vector<int>{2, 0}));
    EXPECT_EQ(f.txtKwota.Count(), 3);
    EXPECT_EQ(f.txtKwota.UBound(), 2);
    EXPECT_EQ(&f.txtKwota[1], f.control("txtKwota", 1));
    EXPECT_EQ(f.txtKwota[1].Tag(), "cur");

    try {
        f.txtKwota[7];
        FAIL() << "element 7 does not exist";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), err::ControlArrayElementMissing);
    }
    try {
        f.ctl<CheckBox>("txtNazwa");
        FAIL() << "a text box is not a check box";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), 13);
    }
    EXPECT_THROW(f.control("txtBrak"), vb::VbError);

    // An element loaded at run time copies the first one's design, starts hidden and raises
    // the array's events.
    Control *added = f.LoadControl("txtKwota", 7);
    EXPECT_FALSE(added->Visible());
    EXPECT_EQ(added->Tag(), "cur");
    EXPECT_DOUBLE_EQ(added->Width(), 1400);
    f.txtKwota[7].SetText("7");
    EXPECT_EQ(changed.back(), 7);
    f.UnloadControl("txtKwota", 7);
    EXPECT_FALSE(f.txtKwota.Exists(7));
    EXPECT_EQ(f.Controls().size(), 33u);
}

TEST_F(EventsTest, FrameDisablesWhatItHolds)
{
    frmProba f;
    f.Load();
    activate(&f);
    f.fraRodzaj->SetEnabled(false);
    EXPECT_FALSE(f.optRodzaj[0].widget()->isEnabled());
    EXPECT_TRUE(f.optRodzaj[0].Enabled()) << "the control keeps its own setting";
    EXPECT_FALSE(f.optRodzaj[0].CanTakeFocus());
    EXPECT_THROW(f.optRodzaj[0].SetFocus(), vb::VbError);
    f.fraRodzaj->SetEnabled(true);
    EXPECT_TRUE(f.optRodzaj[0].CanTakeFocus());
}

TEST_F(EventsTest, FocusEventsFollowTheRealFocus)
{
    frmProba f;
    f.Load();
    std::vector<std::string> seen;
    f.txtNazwa->onGotFocus = [&] { seen.push_back("Nazwa got"); };
    f.txtNazwa->onLostFocus = [&] { seen.push_back("Nazwa lost"); };
    f.txtKwota->onGotFocus = [&](int i) { seen.push_back("Kwota got " + std::to_string(i)); };
    f.txtKwota->onLostFocus = [&](int i) { seen.push_back("Kwota lost " + std::to_string(i)); };
    activate(&f);                                  // the first control in tab order takes the focus
    ASSERT_EQ(QApplication::activeWindow(), &f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Nazwa got"}));

    f.txtKwota[1].SetFocus();
    QCoreApplication::processEvents();
    f.txtKwota[1].SetFocus();                      // already there: nothing
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[1]);
    EXPECT_EQ(Screen::ActiveControl(), &f.txtKwota[1]);
    EXPECT_EQ(seen, (std::vector<std::string>{"Nazwa got", "Nazwa lost", "Kwota got 1"}));

    // Another window taking the focus is no LostFocus; coming back is no GotFocus.
    frmProba other;
    other.Load();
    activate(&other);
    activate(&f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(f.txtKwota[1].HasFocus());

    // A message box does not take the control's focus away either.
    DialogScript::expectMsgBox(vbOK);
    MsgBox("Uwaga");
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(EventsTest, KeyPressCanReplaceOrSwallowTheKey)
{
    frmProba f;
    f.Load();
    activate(&f);
    // Upper case for letters, digits refused (KeyAscii = 0).
    f.txtNazwa->onKeyPress = [](int &k) {
        if (k >= 'a' && k <= 'z')
            k -= 32;
        else if (k >= '0' && k <= '9')
            k = 0;
    };
    f.txtNazwa->SetFocus();
    typeText("ab12c");
    EXPECT_EQ(f.txtNazwa->Text(), "ABC");
    pressFocused(Qt::Key_Backspace, "\b");
    EXPECT_EQ(f.txtNazwa->Text(), "AB");
}

TEST_F(EventsTest, KeyPreviewShowsKeysToTheFormFirst)
{
    frmProba f;
    f.Load();
    activate(&f);
    f.SetKeyPreview(true);
    f.txtNazwa->onKeyDown = [&](int &k, int) { f.log.push_back("control KeyDown " + std::to_string(k)); };
    f.txtNazwa->onKeyPress = [&](int &k) { f.log.push_back("control KeyPress " + std::to_string(k)); };
    f.txtNazwa->onKeyUp = [&](int &k, int) { f.log.push_back("control KeyUp " + std::to_string(k)); };
    f.txtNazwa->SetFocus();
    typeText("x");
    EXPECT_EQ(f.log, (std::vector<std::string>{"form KeyDown 88", "control KeyDown 88", "form KeyPress 120", "control KeyPress 120",
                                               "control KeyUp 88"}));
    EXPECT_EQ(f.txtNazwa->Text(), "x");

    // The form swallows a character: the control sees no KeyPress and gets nothing.
    f.log.clear();
    f.keyPress = [](int &k) {
        if (k == '\'')
            k = 0;
    };
    typeText("'");
    EXPECT_EQ(f.log, (std::vector<std::string>{"form KeyDown 222", "control KeyDown 222", "form KeyPress 39", "control KeyUp 222"}));
    EXPECT_EQ(f.txtNazwa->Text(), "x");

    // F10 handled by the form (KeyCode = 0) never reaches the control's KeyDown; KeyUp comes
    // as ever.
    f.log.clear();
    int f10 = 0;
    f.keyDown = [&](int &k, int shift) {
        if (k == vbKeyF10 && shift == 0) {
            ++f10;
            k = 0;
        }
    };
    pressFocused(Qt::Key_F10);
    EXPECT_EQ(f10, 1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"form KeyDown 121", "control KeyUp 121"}));

    // Without KeyPreview the form sees nothing while a control has the focus.
    f.SetKeyPreview(false);
    f.log.clear();
    typeText("y");
    EXPECT_EQ(f.log, (std::vector<std::string>{"control KeyDown 89", "control KeyPress 121", "control KeyUp 89"}));
}

TEST_F(EventsTest, EnterMovesOnThroughKeyPreviewAndTabFollowsTabIndex)
{
    frmProba f;
    f.Load();
    activate(&f);
    f.cmdok->SetDefault(false);
    f.cmdanuluj->SetCancel(false);
    // The usual form: Enter becomes a move to the next control, except on a button.
    f.SetKeyPreview(true);
    f.keyPress = [&](int &k) {
        if (k == 13) {
            Control *a = f.ActiveControl();
            if (a && a->kind() == Kind::CommandButton)
                return;
            f.SendTab();
            k = 0;
        }
    };
    f.txtNazwa->SetFocus();
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[0]);
    // A disabled box and one with TabStop off are passed over; Tab does the same as Enter.
    f.txtKwota[1].SetEnabled(false);
    f.txtKwota[2].SetTabStop(false);
    pressFocused(Qt::Key_Tab);
    EXPECT_EQ(f.ActiveControl(), &f.optRodzaj[0]) << "the labels and frames between take no focus";
    pressFocused(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(f.ActiveControl(), &f.txtKwota[0]);

    // TabIndex decides the order, not creation.
    f.cmdok->SetTabIndex(0);
    EXPECT_EQ(f.cmdok->TabIndex(), 0);
    EXPECT_EQ(f.lblNazwa->TabIndex(), 1);
    f.txtNazwa->SetFocus();
    pressFocused(Qt::Key_Tab, QString(), Qt::ShiftModifier);   // Shift+Tab arrives as Backtab on most platforms
    EXPECT_EQ(f.ActiveControl(), f.cmdok);

    // Enter on a button presses it.
    int ok = 0;
    f.cmdok->onClick = [&] { ++ok; };
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(ok, 1);
}

TEST_F(EventsTest, DefaultAndCancelButtonsTakeEnterAndEsc)
{
    frmProba f;
    f.Load();
    activate(&f);
    int ok = 0, cancel = 0, keys = 0;
    f.cmdok->onClick = [&] { ++ok; };
    f.cmdanuluj->onClick = [&] { ++cancel; };
    f.txtNazwa->onKeyPress = [&](int &) { ++keys; };
    f.txtNazwa->SetFocus();
    pressFocused(Qt::Key_Return, "\r");
    pressFocused(Qt::Key_Escape, "\x1b");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(keys, 0) << "the buttons take the keys before the control sees them";
    EXPECT_TRUE(f.txtNazwa->HasFocus()) << "the default button does not take the focus";
    f.cmdok->SetEnabled(false);
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(keys, 1);

    // Enter in a multi-line box goes to the default button too.
    f.cmdok->SetEnabled(true);
    f.txtNazwa->SetMultiLine(true);
    f.txtNazwa->SetText("a");
    f.txtNazwa->SetFocus();
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(f.txtNazwa->Text(), "a");
    f.cmdok->SetDefault(false);
    f.txtNazwa->SetSelStart(1);
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(f.txtNazwa->Text(), "a\n");
}

TEST_F(EventsTest, LabelCaptionsKeepAccessKeysOutOfTheText)
{
    EXPECT_EQ(plainCaption("&Nazwa:"), "Nazwa:");
    EXPECT_EQ(plainCaption("Kowalski && Syn"), "Kowalski & Syn");
    frmProba f;
    EXPECT_EQ(f.lblNazwa->Caption(), "&Nazwa:");
    EXPECT_EQ(static_cast<QLabel *>(f.lblNazwa->widget())->text(), "Nazwa:");
    EXPECT_EQ(f.cmdok->Caption(), "&OK");
}

} // namespace formstest

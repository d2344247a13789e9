// Field checking: the key filter by class, every kind of box check with good and bad input,
// the checks of a whole form and of required boxes, Enter and the function keys, and the
// binding of a text box by its tag.
#include "common/fieldcheck.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include "windows_support.h"
#include <QClipboard>
#include <QTest>

namespace commontest {

using common::FieldVerdict;
using forms::DialogScript;

using FieldCheck = Windows;

// ---- Checks of a text: one table for every kind

struct TextCase {
    const char *tag;
    const char *text;
    bool ok;
    bool inputError;
    const char *message;   // "" : nothing shown
    const char *title;
};

const TextCase kTextCases[] = {
    // dates, day-month-year; 29 February only in a leap year
    {"data", "15-03-2024", true, false, "", ""},
    {"data", "29-02-2024", true, false, "", ""},
    {"data", "29-02-2000", true, false, "", ""},
    {"data", "29-02-2023", false, true, "'29-02-2023' nie jest datą.", "Błąd"},
    {"data", "29-02-1900", false, true, "'29-02-1900' nie jest datą.", "Błąd"},
    {"data", "31-02-2023", false, true, "'31-02-2023' nie jest datą.", "Błąd"},
    {"data", "32-01-2023", false, true, "'32-01-2023' nie jest datą.", "Błąd"},
    {"data", "  1-1-99 ", true, false, "", ""},
    {"data", "jutro", false, true, "'jutro' nie jest datą.", "Błąd"},
    {"data", "   ", false, false, "", ""},
    // amounts: the message quotes the text without its blanks, titled with the fixed "Błąd"
    {"cur", "1 234,50", true, false, "", ""},
    {"cur", "-0,75", true, false, "", ""},
    {"cur", "12a", false, true, "'12a' nie jest kwotą.", "Błąd"},
    {"cur", "1 2a 3", false, true, "'12a3' nie jest kwotą.", "Błąd"},
    {"cur", "1,2,3", false, true, "'1,2,3' nie jest kwotą.", "Błąd"},
    {"cur", "99999999999999999", false, true, "'99999999999999999' nie jest kwotą.", "Błąd"},
    {"cur", "", false, false, "", ""},
    // whole numbers
    {"int", "12", true, false, "", ""},
    {"int", "1 200", true, false, "", ""},
    {"int", "12,5", false, true, "'12,5' nie jest liczbą całkowitą.", "Błąd"},
    {"int", "1 2,5", false, true, "'12,5' nie jest liczbą całkowitą.", "Błąd"},
    {"int", "dwa", false, true, "'dwa' nie jest liczbą.", "Błąd"},
    // numbers
    {"num", "12,5", true, false, "", ""},
    {"num", "-3", true, false, "", ""},
    {"num", "x1", false, true, "'x1' nie jest liczbą.", "Błąd"},
    // postal codes: digits and dashes, no layout
    {"kodpoczt", "00-950", true, false, "", ""},
    {"kodpoczt", "1234567", true, false, "", ""},
    {"kodpoczt", "00 950", false, true, "'00 950' nie jest kodem pocztowym.", "Niedopuszczalny znak"},
    {"kodpoczt", "00-95O", false, true, "'00-95O' nie jest kodem pocztowym.", "Niedopuszczalny znak"},
    // NIP: the layout is tested, not the check digit (526-000-12-46 has a valid one, -47 not)
    {"nip", "526-000-12-46", true, false, "", ""},
    {"nip", "526-000-12-47", true, false, "", ""},
    {"nip", "123-45-67-890", true, false, "", ""},
    {"nip", "12-3456-78-90", false, false, "'12-3456-78-90' nie jest numerem NIP-u.", "Nieznany format"},
    {"nip", "5260001246123", false, false, "'5260001246123' nie jest numerem NIP-u.", "Nieznany format"},
    {"nip", "5260001246", false, true, "'5260001246' nie jest numerem NIP-u.", "Nieprawidłowa ilość znaków"},
    {"nip", "526-000-12-4a", false, true, "'526-000-12-4a' nie jest numerem NIP-u.", "Niedopuszczalny znak"},
    {"nip", "PL5260001246", false, true, "'PL5260001246' nie jest numerem NIP-u.", "Niedopuszczalny znak"},
    // PESEL: eleven characters that read as a number; neither date nor check digit is tested
    {"pesel", "44051401359", true, false, "", ""},
    {"pesel", "44051401358", true, false, "", ""},
    {"pesel", "4405140135", false, true, "'4405140135' nie jest numerem PESEL.", "Nieprawidłowa ilość znaków"},
    {"pesel", "4405140135a", false, true, "'4405140135a' nie jest numerem PESEL.", "Niedopuszczalny znak"},
};

TEST(FieldCheckText, EveryKindWithGoodAndBadInput)
{
    for (const TextCase &c : kTextCases) {
        SCOPED_TRACE(std::string(c.tag) + " \"" + c.text + "\"");
        const std::optional<FieldVerdict> v = common::CheckTextByTag(QString::fromUtf8(c.tag), QString::fromUtf8(c.text));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->ok, c.ok);
        EXPECT_EQ(v->inputError, c.inputError);
        EXPECT_EQ(v->message, QString::fromUtf8(c.message));
        EXPECT_EQ(v->title, QString::fromUtf8(c.title));
        // Errors select the box again; the NIP layout warning and good input do not.
        EXPECT_EQ(v->selectText, c.inputError);
    }
}

TEST(FieldCheckText, AmountLosesItsBlanksAndIntegerQuotesWithout)
{
    const FieldVerdict amount = common::CheckAmountText(QStringLiteral(" 1 234,50 "));
    ASSERT_TRUE(amount.rewrite.has_value());
    EXPECT_EQ(*amount.rewrite, "1234,50");
    EXPECT_EQ(common::CheckIntegerText(QStringLiteral("1 200")).checkedText, "1200");
    EXPECT_EQ(common::CheckDateText(QStringLiteral(" 15-03-2024 ")).checkedText, "15-03-2024");
    EXPECT_FALSE(common::CheckTextByTag(QStringLiteral("Data"), QStringLiteral("x")).has_value())
        << "tags are compared exactly";
    EXPECT_FALSE(common::CheckTextByTag(QStringLiteral("1"), QStringLiteral("x")).has_value());
}

TEST(FieldCheckText, Helpers)
{
    QString padded = QStringLiteral("  123 ");
    EXPECT_TRUE(common::IsAllDigits(padded));
    EXPECT_EQ(padded, "123") << "the caller's text is trimmed";
    QString empty;
    EXPECT_TRUE(common::IsAllDigits(empty));
    QString mixed = QStringLiteral("12-3");
    EXPECT_FALSE(common::IsAllDigits(mixed));
    EXPECT_TRUE(common::IsDigitsOrDashes(QStringLiteral(" 00-950 ")));
    EXPECT_TRUE(common::IsDigitsOrDashes(QString()));
    EXPECT_FALSE(common::IsDigitsOrDashes(QStringLiteral("00 950")));
    EXPECT_EQ(common::CountDashes(QStringLiteral("123-456-78-90")), 3);
    EXPECT_EQ(common::CountDashes(QStringLiteral("1234567890")), 0);
}

// ---- Key filter

TEST_F(FieldCheck, KeyFilterByClass)
{
    struct KeyCase {
        int key;
        int cls;
        int kept;
    };
    const KeyCase cases[] = {
        {',', common::KeysWhole, 0}, {'7', common::KeysWhole, '7'}, {8, common::KeysWhole, 8},
        {0, common::KeysWhole, 0},   {'\'', common::KeysText, 0},   {'a', common::KeysText, 'a'},
        {'"', common::KeysText, 0},  {'1', 9, 0},                   {'/', common::KeysDate, '/'},
        {'-', common::KeysDate, '-'}, {'/', common::KeysCode, 0},   {'.', common::KeysAmount, '.'},
        {'-', common::KeysNumber, '-'}, {'a', common::KeysAmount, 0}, {13, common::KeysAmount, 0},
        {27, common::KeysDate, 0},   {22, common::KeysCode, 22},    {' ', common::KeysAmount, 0},
        {1, common::KeysWhole, 1},   {3, common::KeysAmount, 3},    {24, common::KeysDate, 24},
        {26, common::KeysNumber, 26}, {25, common::KeysWhole, 0},
    };
    int refused = 0;
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(common::FilterKey(c.key, c.cls), c.kept);
        if (c.kept == 0 && c.key != 0)
            ++refused;
    }
    EXPECT_EQ(DialogScript::beeps(), refused) << "one beep per refused key, none for Backspace or key 0";
}

// ---- Checks of boxes on a form

TEST_F(FieldCheck, AmountBoxWritesBackWithoutBlanksAndReportsBadText)
{
    frmPola form;
    form.Load();
    form.txtKwota->SetText(QStringLiteral("1 234,50"));
    EXPECT_TRUE(common::CheckAmountBox(*form.txtKwota));
    EXPECT_EQ(form.txtKwota->Text(), "1234,50");
    EXPECT_FALSE(common::InputError);

    form.txtKwota->SetText(QStringLiteral("12 a"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(common::CheckAmountBox(*form.txtKwota));
    EXPECT_TRUE(common::InputError);
    EXPECT_EQ(DialogScript::last().prompt, "'12a' nie jest kwotą.");
    EXPECT_EQ(DialogScript::last().title, "Błąd");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbExclamation);
    EXPECT_EQ(form.txtKwota->SelStart(), 0);
    EXPECT_EQ(form.txtKwota->SelLength(), 3) << "the whole text is selected again";
}

TEST_F(FieldCheck, EmptyBoxesPassWithoutMessageAndWithoutError)
{
    frmPola form;
    form.Load();
    common::InputError = true;
    for (forms::TextBox *box : {form.txtKwota, form.txtData, form.txtNip, form.txtIlosc}) {
        box->SetText(QStringLiteral("  "));
        EXPECT_FALSE(common::CheckBoxByTag(*box));
        EXPECT_FALSE(common::InputError);
    }
    EXPECT_TRUE(DialogScript::shown().empty());
}

TEST_F(FieldCheck, FormFieldsStopAtTheFirstErrorInCreationOrder)
{
    frmPola form;
    form.Load();
    form.txtKwota->SetText(QStringLiteral("12a"));
    form.txtData->SetText(QStringLiteral("31-02-2023"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckFormFields(form));
    ASSERT_EQ(DialogScript::shown().size(), 1u) << "only the amount's message";
    EXPECT_EQ(DialogScript::last().prompt, "'12a' nie jest kwotą.");

    // A NIP in an unknown layout only warns: the check goes on to the next box.
    form.txtKwota->SetText(QStringLiteral("12"));
    form.txtData->SetText(QStringLiteral("15-03-2024"));
    form.txtNip->SetText(QStringLiteral("12-3456-78-90"));
    form.txtIlosc->SetText(QStringLiteral("2,5"));
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckFormFields(form));
    ASSERT_EQ(DialogScript::shown().size(), 3u);
    EXPECT_EQ(DialogScript::shown()[1].title, "Nieznany format");
    EXPECT_EQ(DialogScript::shown()[2].prompt, "'2,5' nie jest liczbą całkowitą.");

    form.txtNip->SetText(QStringLiteral("123-456-78-90"));
    form.txtIlosc->SetText(QStringLiteral("3"));
    EXPECT_FALSE(common::CheckFormFields(form)) << "all good; the button's tag names no check";
    EXPECT_EQ(DialogScript::shown().size(), 3u);
}

TEST_F(FieldCheck, RequiredBoxGetsTheFocusAndTheMessage)
{
    frmPola form;
    form.Load();
    activateWindow(&form);
    form.txtNazwa->SetText(QStringLiteral("ABC"));
    form.txtKwota->SetText(QStringLiteral("   "));
    form.txtData->SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckRequired({form.txtNazwa, form.txtKwota, form.txtData}));
    EXPECT_EQ(DialogScript::shown().size(), 1u) << "it stops at the first empty box";
    EXPECT_EQ(DialogScript::last().prompt, "To pole nie może być puste");
    EXPECT_EQ(DialogScript::last().title, "Lidrano");
    EXPECT_EQ(DialogScript::last().icon(), forms::vbInformation);
    EXPECT_TRUE(form.txtKwota->HasFocus());

    form.txtKwota->SetText(QStringLiteral("1"));
    form.txtData->SetText(QStringLiteral("1-1-2024"));
    EXPECT_FALSE(common::CheckRequired({form.txtNazwa, form.txtKwota, form.txtData}));
}

// The message of an empty required box names the field by its label: the label before the box in tab order, else the
// one on its line to its left, else the one just above it; a box without a label is not named.
TEST_F(FieldCheck, MessagesNameTheFieldByItsLabel)
{
    frmPola form;
    form.Load();
    activateWindow(&form);
    form.txtNazwa->SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckRequired({form.txtNazwa}));
    EXPECT_EQ(DialogScript::last().prompt, "To pole nie może być puste\r\n\r\nPole: Nazwa");
    EXPECT_TRUE(form.txtNazwa->HasFocus());

    // A box on the label's line farther right than a label reaches, a box below it, a box of
    // another line: none of them is the label's.
    struct Case {
        double labelLeft, labelTop, labelWidth;
        const char *caption;
        const char *named;
    };
    const Case cases[] = {
        {120, 510, 1000, "&Kwota brutto:", "Kwota brutto"},   // on the line, to the left
        {1200, 210, 1400, "Kwota", "Kwota"},                   // just above
        {120, 1500, 1000, "Ilość:", ""},                       // another line
        {120, 510, 1000, "", ""},                               // no caption
    };
    for (const Case &c : cases) {
        form.lblNazwa->Move(c.labelLeft, c.labelTop, c.labelWidth, 255);
        form.lblNazwa->SetCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(common::FieldCaption(*form.txtKwota), QString::fromUtf8(c.named)) << c.caption;
    }
    form.lblNazwa->Move(120, 510, 1000, 255);
    form.lblNazwa->SetCaption(QStringLiteral("Kwota:"));
    form.txtKwota->SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckRequired({form.txtKwota}));
    EXPECT_EQ(DialogScript::last().prompt, "To pole nie może być puste\r\n\r\nPole: Kwota");
}

// ---- Keys of the form

TEST_F(FieldCheck, EnterMovesToTheNextControlThatCanTakeTheFocus)
{
    frmPola form;
    form.Load();
    activateWindow(&form);
    form.txtData->SetEnabled(false);
    form.txtNip->SetTabStop(false);

    form.txtKwota->SetFocus();
    EXPECT_EQ(common::EnterToNextControl(form), 0);
    EXPECT_TRUE(form.txtIlosc->HasFocus()) << "past a disabled box and a box without a tab stop";

    // From the highest position round to the first that can take the focus (the label cannot).
    form.cmdanuluj->SetTabStop(false);
    form.cmdok->SetTabStop(false);
    form.Zakladki->SetTabStop(false);
    form.txtIlosc->SetFocus();
    EXPECT_EQ(common::EnterToNextControl(form), 0);
    EXPECT_TRUE(form.txtNazwa->HasFocus());

    // A command button takes the Enter itself.
    form.cmdok->SetTabStop(true);
    form.cmdok->SetFocus();
    EXPECT_EQ(common::EnterToNextControl(form), 13);
    EXPECT_TRUE(form.cmdok->HasFocus());
}

TEST_F(FieldCheck, EnterOnAFormWhereNothingElseCanTakeTheFocusEnds)
{
    frmPola form;
    form.Load();
    activateWindow(&form);
    form.txtNazwa->SetFocus();
    for (forms::Control *c : form.Controls())
        if (c != form.txtNazwa && c->HasTabIndex())
            c->SetTabStop(false);
    EXPECT_EQ(common::EnterToNextControl(form), 0);
    EXPECT_TRUE(form.txtNazwa->HasFocus());
}

TEST_F(FieldCheck, FunctionKeysPressOkAndTurnThePages)
{
    frmPola form;
    form.Load();
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF10, 3), 0);
    EXPECT_EQ(form.okClicks, 1);
    form.cmdok->SetEnabled(false);
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF10, 3), forms::vbKeyF10);
    EXPECT_EQ(form.okClicks, 1);
    form.cmdok->SetEnabled(true);

    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF7, 3), forms::vbKeyF7);
    EXPECT_EQ(form.Zakladki->Tab(), 0) << "mode 3 has no page keys";
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF8, 4), forms::vbKeyF8);
    EXPECT_EQ(form.Zakladki->Tab(), 2);
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF7, 4), forms::vbKeyF7);
    EXPECT_EQ(form.Zakladki->Tab(), 2) << "no page after the last";
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF6, 4), forms::vbKeyF6);
    EXPECT_EQ(form.Zakladki->Tab(), 1);
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF5, 4), forms::vbKeyF5);
    EXPECT_EQ(form.Zakladki->Tab(), 0);
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF6, 4), forms::vbKeyF6);
    EXPECT_EQ(form.Zakladki->Tab(), 0) << "no page before the first";
    EXPECT_EQ(common::HandleFunctionKeys(form, forms::vbKeyF10, 4), 0);
    EXPECT_EQ(form.okClicks, 2);
}

// ---- Binding by tag

TEST_F(FieldCheck, AttachedBoxFiltersKeysAndChecksOnLeaving)
{
    frmPola form;
    int ownKeys = 0;
    form.txtIlosc->onKeyPress = [&](int &) { ++ownKeys; };
    common::AttachFieldChecks(form);
    form.Load();

    int key = ',';
    form.txtIlosc->fireKeyPress(key);
    EXPECT_EQ(key, 0) << "a whole-number box refuses the comma";
    EXPECT_EQ(ownKeys, 1) << "the form's own handler still runs";
    key = '5';
    form.txtIlosc->fireKeyPress(key);
    EXPECT_EQ(key, '5');
    key = 'x';
    form.txtNazwa->fireKeyPress(key);
    EXPECT_EQ(key, 'x') << "an untagged box is not filtered";

    form.txtData->SetText(QStringLiteral("29-02-2023"));
    DialogScript::expectMsgBox(forms::vbOK);
    form.txtData->fireLostFocus();
    EXPECT_EQ(DialogScript::last().prompt, "'29-02-2023' nie jest datą.");
    EXPECT_TRUE(common::InputError);

    form.txtKwota->SetText(QStringLiteral("1 000"));
    form.txtKwota->fireLostFocus();
    EXPECT_EQ(form.txtKwota->Text(), "1000");
    EXPECT_FALSE(common::InputError);
}

// The editing keys work in a filtered box, and what is pasted passes the same filter.
TEST_F(FieldCheck, ClipboardKeysWorkInFilteredBoxesAndPastesAreFiltered)
{
    frmPola form;
    common::AttachFieldChecks(form);
    form.Load();
    activateWindow(&form);
    auto key = [](Qt::Key qtKey, Qt::KeyboardModifiers mods) { QTest::keyClick(QApplication::focusWidget(), qtKey, mods); };
    QClipboard *clip = QGuiApplication::clipboard();

    form.txtKwota->SetFocus();
    int beeps = DialogScript::beeps();
    for (const char *refused : {"1 234,50 zł", "1e5"}) {
        clip->setText(QString::fromUtf8(refused));
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.txtKwota->Text(), "") << refused << ": refused as a whole, not what is left of it";
        EXPECT_EQ(DialogScript::beeps(), ++beeps);
    }
    clip->setText(QStringLiteral("1 234,50"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtKwota->Text(), "1234,50") << "the blanks between the groups go";
    EXPECT_EQ(DialogScript::beeps(), beeps);

    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.txtKwota->SelLength(), 7);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), "1234,50");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form.txtKwota->Text(), "");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.txtKwota->Text(), "1234,50");
    EXPECT_EQ(DialogScript::beeps(), beeps) << "the editing keys are not refused";

    // Shift+Insert pastes through the filter too, and a whole-number box takes only digits:
    // 12,5 is not made 125.
    form.txtIlosc->SetFocus();
    clip->setText(QStringLiteral("12,5"));
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.txtIlosc->Text(), "");
    clip->setText(QStringLiteral("125"));
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form.txtIlosc->Text(), "125");
    // An unfiltered box takes the text as it is.
    form.txtNazwa->SetFocus();
    clip->setText(QStringLiteral("Kowalski & Syn"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtNazwa->Text(), "Kowalski & Syn");
}

// A key the box does not take is dropped, but what was typed is judged whole: "1e5" is not the
// amount 15, "12.05.1985" not the date 12051985. The message quotes the text as typed and says
// what the box takes; deleting the refused key again, or typing over the whole text, clears it.
TEST_F(FieldCheck, TypedTextWithRefusedKeysIsRefusedAsAWhole)
{
    frmPola form;
    common::AttachFieldChecks(form);
    form.Load();
    activateWindow(&form);
    struct Case {
        forms::TextBox *frmPola::*box;
        std::vector<const char *> typing;   // texts typed; "\b" is Backspace, "^a" selects all
        const char *left;                    // the box's text
        const char *message;                 // "" : accepted without a word
    };
    const Case cases[] = {
        {&frmPola::txtKwota, {"1e5"}, "15", "'1e5' nie jest kwotą. Kwota składa się z cyfr, przecinka (lub kropki) i znaku minus."},
        {&frmPola::txtData, {"12.05.1985"}, "12051985", "'12.05.1985' nie jest datą. Datę wpisuje się w postaci dd-mm-rrrr."},
        {&frmPola::txtIlosc, {"2,5"}, "25", "'2,5' nie jest liczbą. Pole przyjmuje tylko cyfry."},
        {&frmPola::txtKwota, {"1e", "\b", "15"}, "15", ""},
        {&frmPola::txtKwota, {"1e5", "^a", "20"}, "20", ""},
        {&frmPola::txtData, {"12-05-1985"}, "12-05-1985", ""},
    };
    for (const Case &c : cases) {
        forms::TextBox *box = form.*c.box;
        SCOPED_TRACE(c.typing.front());
        DialogScript::reset();
        box->SetText(QString());
        box->SetFocus();
        for (const char *t : c.typing) {
            if (std::string(t) == "\b")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else if (std::string(t) == "^a")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(t));
        }
        if (*c.message)
            DialogScript::expectMsgBox(forms::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (*c.message) {
            ASSERT_EQ(DialogScript::shown().size(), 1u);
            EXPECT_EQ(DialogScript::last().prompt, QString::fromUtf8(c.message));
            EXPECT_TRUE(common::InputError);
            EXPECT_TRUE(box->HasFocus()) << "back in the box";
        } else {
            EXPECT_TRUE(DialogScript::shown().empty());
            EXPECT_FALSE(common::InputError);
        }
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.left));
        box->SetText(QString());   // the window empties it: nothing refused is left behind
    }
}

// The box check again, with nothing typed since: still refused, the message again.
TEST_F(FieldCheck, ARefusedTypingStaysRefusedUntilRetyped)
{
    frmPola form;
    common::AttachFieldChecks(form);
    form.Load();
    activateWindow(&form);
    form.txtKwota->SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1e5"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(common::CheckAmountBox(*form.txtKwota));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(common::CheckFormFields(form)) << "OK is refused too";
    form.txtKwota->SetText(QStringLiteral("15,00"));   // the window sets it: the typing is gone
    EXPECT_TRUE(common::CheckAmountBox(*form.txtKwota));
}

// Leaving a box whose handler fails: the error is shown, not dropped, and Enter still moves on.
TEST_F(FieldCheck, EnterShowsAnErrorOfTheBoxItLeaves)
{
    frmPola form;
    form.Load();
    activateWindow(&form);
    form.txtNazwa->onLostFocus = [] { vb::raise(vb::err::Overflow, QStringLiteral("Overflow")); };
    form.txtNazwa->SetFocus();
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_NO_THROW(QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab));
    EXPECT_EQ(DialogScript::shown().size(), 1u) << "shown";
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("6"))) << DialogScript::last().prompt.toStdString();

    // The same through EnterToNextControl, as a window's Enter runs it: shown, not dropped.
    form.txtNazwa->SetFocus();
    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbOK);
    int next = -1;
    forms::RunHandler([&] { next = common::EnterToNextControl(form); });
    EXPECT_EQ(next, 0);
    EXPECT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_TRUE(form.txtKwota->HasFocus()) << "Enter still moved on";
}

} // namespace commontest

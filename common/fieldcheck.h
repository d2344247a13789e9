#pragma once
// Input discipline of the entry forms: a key filter by class, Enter as a move to the next
// control, F10 as OK and F5-F8 as tab-page keys, the check of one box when it loses the focus,
// and the checks of all tagged and all required boxes before a save.
//
// The checks of a text are plain functions (Check...Text) that say what the box check does:
// its result, the message to show, whether the text is selected again. The box checks
// (Check...Box) apply that to a control through the dialog service. Each input box carries its
// kind in its tag: "data", "cur", "int", "num", "kodpoczt", "nip", "pesel".
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace forms {
class Form;
class Control;
class TextBox;
class CommandButton;
} // namespace forms

namespace common {

// ---- Key filter
// Key classes: 0 amounts, 1 other numbers, 2 dates, 3 postal codes and identification numbers,
// 4 whole numbers, 5 free text.
enum KeyClass : int { KeysAmount = 0, KeysNumber = 1, KeysDate = 2, KeysCode = 3, KeysWhole = 4, KeysText = 5 };

// Whether the typed character passes in the class (key 0, Backspace and the editing keys pass
// in every class).
bool IsKeyAllowed(int keyAscii, int keyClass);
// Ctrl+A, C, V, X, Z: select all, copy, paste, cut and undo work in every box.
bool IsEditingKey(int keyAscii);
// The key to keep: the key itself, or 0 (refused, with a beep).
int FilterKey(int keyAscii, int keyClass);
// The characters of a pasted text that pass in the class; one beep when some are dropped.
QString FilterText(const QString &text, int keyClass);
// Filters what is typed and pasted into the box by the class (a box's own KeyPress handler
// set before stays and runs first); the function form reads the class at each key.
void FilterBoxKeys(forms::TextBox &box, int keyClass);
void FilterBoxKeys(forms::TextBox &box, std::function<int()> keyClass);

// ---- What a check of one box decides
struct FieldVerdict {
    bool ok = false;                 // the check's result: true for good input
    bool inputError = false;         // InputError after the check
    QString checkedText;             // CheckedText after the check
    QString message;                 // empty: nothing is shown
    QString title;
    bool selectText = false;         // the box's text is selected and the focus goes back to it
    bool selectAfterMessage = false; // the selection comes after the message, not before it
    std::optional<QString> rewrite;  // the text written back into the box first
};

FieldVerdict CheckAmountText(const QString &text);
FieldVerdict CheckIntegerText(const QString &text);
FieldVerdict CheckNumberText(const QString &text);
FieldVerdict CheckDateText(const QString &text);
FieldVerdict CheckPostalCodeText(const QString &text);
FieldVerdict CheckNipText(const QString &text);
FieldVerdict CheckPeselText(const QString &text);
// The check of the tag's kind; nothing for a tag that names no check.
std::optional<FieldVerdict> CheckTextByTag(const QString &tag, const QString &text);
// The key class of the tag's kind; -1 for a tag that names no check.
int KeyClassOfTag(const QString &tag);

// ---- The field a box is
// The caption of the label that names the box (the label just before it in tab order, else the
// nearest label on its line to its left, else just above it), without its access key and colon;
// empty when no label names it.
QString FieldCaption(const forms::Control &box);
// A message with the field named on a line of its own (the required boxes' message).
QString NamingField(const QString &message, const forms::Control &box);

// ---- Text helpers
bool IsDigitsOrDashes(const QString &text);   // of the trimmed text; an empty text passes
bool IsAllDigits(QString &text);              // trims the caller's text; an empty text passes
int CountDashes(const QString &text);

// ---- Module state read by the forms
extern bool InputError;       // the last box check found an error
extern QString CheckedText;   // the trimmed text of the box under check

// ---- Checks of a box (any control with a text)
bool CheckAmountBox(forms::Control &box);
bool CheckIntegerBox(forms::Control &box);
bool CheckNumberBox(forms::Control &box);
bool CheckDateBox(forms::Control &box);
bool CheckPostalCodeBox(forms::Control &box);
bool CheckNipBox(forms::Control &box);
bool CheckPeselBox(forms::Control &box);
// The check of the box's tag; true when the tag names no check.
bool CheckBoxByTag(forms::Control &box);

// True when one of the controls is empty (an error): that one gets the focus and the message.
bool CheckRequired(const std::vector<forms::Control *> &controls);
inline bool CheckRequired(std::initializer_list<forms::Control *> controls)
{
    return CheckRequired(std::vector<forms::Control *>(controls));
}
// Checks every tagged control of the form in creation order; true when one failed (an error).
bool CheckFormFields(forms::Form &form);

// ---- Keys of the form
// Enter: 13 when the active control is a command button, else 0 after moving the focus on.
int EnterToNextControl(forms::Form &form);
// F10 saves what was typed in the box that has the focus: the box is left as a click on OK
// would leave it, its handlers run, and false comes back when its check refused the text.
bool LeaveFocusedTextBox(forms::Form &form);
// Mode 3: F10 presses cmdok; mode 4: also F5-F8 move between the pages of Zakladki; mode 1:
// the page keys alone. Returns the key to keep (0 when F10 pressed OK).
int HandleFunctionKeys(forms::Form &form, int keyCode, int mode);
bool IsButtonUsable(const forms::CommandButton &button);

// ---- Amounts the program cannot hold
// Runs what leaving an amount box sets off (a row's VAT and gross, the totals). When that
// overflows the largest amount the program holds, the typed amount is refused: the box goes
// back to zero and the computation runs again without it, InputError is set, the text is
// selected and the message quotes what was typed. True when the computation went through.
// Other failures reach the caller.
bool ComputeOrRefuse(forms::Control &box, const std::function<void()> &compute);
QString AmountTooLargeText(const QString &typed);

// ---- Binding to a text box
// Wires the box by its tag: keys filtered by the tag's class, the whole text selected when it
// gets the focus, the tag's check when it loses the focus. They are attached to the box's
// events (forms/event.h): the window's own handlers, set before or after, stay and run after
// them, and can read InputError to see whether the box passed its check.
void AttachFieldChecks(forms::TextBox &box);
// The same for every text box of the form whose tag names a check.
void AttachFieldChecks(forms::Form &form);

} // namespace common

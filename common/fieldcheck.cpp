#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>

namespace common {

bool InputError = false;
QString CheckedText;

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyF5 = 116, KeyF6 = 117, KeyF7 = 118, KeyF8 = 119, KeyF10 = 121;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The message of most checks: the offending text between apostrophes, then the string.
QString quoted(const QString &text, int id) { return u'\'' + text + LoadResString(id); }

FieldVerdict empty()
{
    FieldVerdict v;
    v.ok = false;
    v.inputError = false;
    return v;
}

FieldVerdict accepted(const QString &checked)
{
    FieldVerdict v;
    v.ok = true;
    v.checkedText = checked;
    return v;
}

FieldVerdict refused(const QString &checked, int messageId, const QString &title)
{
    FieldVerdict v;
    v.ok = false;
    v.inputError = true;
    v.checkedText = checked;
    v.message = quoted(checked, messageId);
    v.title = title;
    v.selectText = true;
    return v;
}

// The characters at 1-based positions [start, start + length) are all digits.
bool digitsAt(const QString &text, int start, int length)
{
    QString part = vb::Mid(text, start, length);
    return IsAllDigits(part);
}

// The focus has gone to the window's way out (its cancel button, Anuluj or Koniec): a box the
// user leaves that way is not held, so that a wrong date or amount never traps the user in
// the window; the way out puts back what the window shows.
bool isWayOut(const forms::CommandButton &button)
{
    const QString name = button.Name().toLower();
    return button.Cancel() || name == u"cmdanuluj" || name == u"cmdkoniec";
}

bool focusGoesToWayOut(const forms::Control &box)
{
    // Esc (or a click) runs the way out while the box still has the focus; the way out then
    // locks the boxes, and the focus leaves the box in the middle of it.
    if (const forms::CommandButton *running = forms::CommandButton::Clicking();
        running && running->Parent() == box.Parent() && isWayOut(*running))
        return true;
    const QWidget *now = QApplication::focusWidget();
    if (!now || now == box.keyWidget())
        return false;
    for (const forms::Control *c : box.Parent()->Controls())
        if (c->kind() == forms::Kind::CommandButton && c->keyWidget() == now)
            return isWayOut(*static_cast<const forms::CommandButton *>(c));
    return false;
}

// Applies a verdict to the box: the text written back, the state, the message, the selection.
bool apply(forms::Control &box, const FieldVerdict &v)
{
    if (v.rewrite) {
        box.SetText(*v.rewrite);
        box.Refresh();
    }
    InputError = v.inputError;
    if (!v.message.isEmpty() && focusGoesToWayOut(box))
        return v.ok;
    if (!v.message.isEmpty() && v.selectText && !v.selectAfterMessage)
        SelectAllText(box);
    if (!v.message.isEmpty())
        forms::MsgBox(v.message, forms::vbOKOnly | forms::vbExclamation, v.title);
    if (!v.message.isEmpty() && v.selectText && v.selectAfterMessage)
        SelectAllText(box);
    return v.ok;
}

bool checkBox(forms::Control &box, FieldVerdict (*check)(const QString &), bool setsCheckedText = true)
{
    const FieldVerdict v = check(box.Text());
    if (setsCheckedText)
        CheckedText = v.checkedText;
    return apply(box, v);
}

} // namespace

// ---- Key filter

bool IsEditingKey(int keyAscii)
{
    // Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z type nothing: they select, copy, paste, cut and
    // undo (a paste goes through the box's filter, FilterText).
    return keyAscii == 1 || keyAscii == 3 || keyAscii == 22 || keyAscii == 24 || keyAscii == 26;
}

bool IsKeyAllowed(int keyAscii, int keyClass)
{
    if (keyAscii == 0 || keyAscii == KeyBackspace || IsEditingKey(keyAscii))
        return true;
    const QChar c(static_cast<char16_t>(keyAscii));
    switch (keyClass) {
    case KeysAmount:
    case KeysNumber: return isDigit(c) || c == u',' || c == u'.' || c == u'-';
    case KeysDate: return isDigit(c) || c == u'-' || c == u'/';
    case KeysCode: return isDigit(c) || c == u'-';
    case KeysWhole: return isDigit(c);
    case KeysText: return c != u'\'' && c != u'"';
    default: return false;
    }
}

int FilterKey(int keyAscii, int keyClass)
{
    if (IsKeyAllowed(keyAscii, keyClass))
        return keyAscii;
    forms::Beep();
    return 0;
}

QString FilterText(const QString &text, int keyClass)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 32 && IsKeyAllowed(c.unicode(), keyClass))
            kept += c;
    if (kept.size() != text.size())
        forms::Beep();
    return kept;
}

// ---- Checks of a text

FieldVerdict CheckAmountText(const QString &text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty())
        return empty();
    FieldVerdict v;
    v.rewrite = RemoveSpaces(trimmed);
    try {
        (void)vb::CCur(vb::Variant(*v.rewrite));
        v.ok = true;
        return v;
    } catch (const vb::VbError &) {
    }
    v.inputError = true;
    v.message = quoted(*v.rewrite, res::NotAmount);
    v.title = QStringLiteral("Błąd");
    v.selectText = true;
    return v;
}

FieldVerdict CheckIntegerText(const QString &text)
{
    QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (!vb::IsNumeric(vb::Variant(checked)))
        return refused(checked, res::NotNumber, LoadResString(res::TitleError));
    const vb::Currency amount = ParseAmount(checked);   // strips the blanks of the quoted text too
    if (amount == vb::Int(amount))
        return accepted(checked);
    FieldVerdict v = refused(checked, res::NotInteger, LoadResString(res::TitleError));
    v.selectAfterMessage = true;
    return v;
}

FieldVerdict CheckNumberText(const QString &text)
{
    const QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (vb::IsNumeric(vb::Variant(checked)))
        return accepted(checked);
    return refused(checked, res::NotNumber, LoadResString(res::TitleError));
}

FieldVerdict CheckDateText(const QString &text)
{
    const QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (vb::IsDate(vb::Variant(text)))
        return accepted(checked);
    return refused(checked, res::NotDate, LoadResString(res::TitleError));
}

FieldVerdict CheckPostalCodeText(const QString &text)
{
    const QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (!IsDigitsOrDashes(checked))
        return refused(checked, res::NotPostalCode, LoadResString(res::BadCharacter));
    return accepted(checked);
}

FieldVerdict CheckNipText(const QString &text)
{
    const QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (!IsDigitsOrDashes(checked))
        return refused(checked, res::NotNip, LoadResString(res::BadCharacter));
    if (checked.size() != 13)
        return refused(checked, res::NotNip, LoadResString(res::WrongLength));
    if (CountDashes(checked) == 3) {
        // 123-456-78-90 or 123-45-67-890; only the layout is tested.
        const bool first = digitsAt(checked, 1, 3) && digitsAt(checked, 5, 3) && digitsAt(checked, 9, 2)
                           && digitsAt(checked, 12, 2);
        const bool second = !first && digitsAt(checked, 1, 3) && digitsAt(checked, 5, 2) && digitsAt(checked, 8, 2)
                            && digitsAt(checked, 11, 3);
        if (first || second)
            return accepted(checked);
    }
    // An unrecognised layout is only a warning: the box is not selected and the save goes on.
    FieldVerdict v;
    v.ok = false;
    v.inputError = false;
    v.checkedText = checked;
    v.message = quoted(checked, res::NotNip);
    v.title = LoadResString(res::UnknownFormat);
    return v;
}

FieldVerdict CheckPeselText(const QString &text)
{
    const QString checked = vb::Trim(text);
    if (checked.isEmpty())
        return empty();
    if (!vb::IsNumeric(vb::Variant(checked)))
        return refused(checked, res::NotPesel, LoadResString(res::BadCharacter));
    if (checked.size() != 11)
        return refused(checked, res::NotPesel, LoadResString(res::WrongLength));
    return accepted(checked);
}

namespace {

struct TagKind {
    const char *tag;
    FieldVerdict (*check)(const QString &);
    bool (*boxCheck)(forms::Control &);
    int keyClass;
};

const TagKind TagKinds[] = {
    {"data", CheckDateText, CheckDateBox, KeysDate},
    {"cur", CheckAmountText, CheckAmountBox, KeysAmount},
    {"num", CheckNumberText, CheckNumberBox, KeysNumber},
    {"int", CheckIntegerText, CheckIntegerBox, KeysWhole},
    {"kodpoczt", CheckPostalCodeText, CheckPostalCodeBox, KeysCode},
    {"nip", CheckNipText, CheckNipBox, KeysCode},
    {"pesel", CheckPeselText, CheckPeselBox, KeysCode},
};

// Tags are compared exactly: "Data" names no check.
const TagKind *kindOf(const QString &tag)
{
    for (const TagKind &k : TagKinds)
        if (tag == QLatin1String(k.tag))
            return &k;
    return nullptr;
}

} // namespace

std::optional<FieldVerdict> CheckTextByTag(const QString &tag, const QString &text)
{
    if (const TagKind *k = kindOf(tag))
        return k->check(text);
    return std::nullopt;
}

int KeyClassOfTag(const QString &tag)
{
    const TagKind *k = kindOf(tag);
    return k ? k->keyClass : -1;
}

// ---- Text helpers

bool IsDigitsOrDashes(const QString &text)
{
    for (QChar c : vb::Trim(text))
        if (!isDigit(c) && c != u'-')
            return false;
    return true;
}

bool IsAllDigits(QString &text)
{
    text = vb::Trim(text);
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

int CountDashes(const QString &text) { return static_cast<int>(text.count(u'-')); }

// ---- Checks of a box

bool CheckAmountBox(forms::Control &box)
{
    // Any failure inside is passed over, as the amount check of the forms always was.
    try {
        return checkBox(box, CheckAmountText, false);
    } catch (const vb::VbError &) {
        return false;
    }
}

bool CheckIntegerBox(forms::Control &box) { return checkBox(box, CheckIntegerText); }
bool CheckNumberBox(forms::Control &box) { return checkBox(box, CheckNumberText); }
bool CheckDateBox(forms::Control &box) { return checkBox(box, CheckDateText); }
bool CheckPostalCodeBox(forms::Control &box) { return checkBox(box, CheckPostalCodeText); }
bool CheckNipBox(forms::Control &box) { return checkBox(box, CheckNipText); }
bool CheckPeselBox(forms::Control &box) { return checkBox(box, CheckPeselText); }

bool CheckBoxByTag(forms::Control &box)
{
    if (const TagKind *k = kindOf(box.Tag()))
        return k->boxCheck(box);
    return true;
}

bool CheckRequired(const std::vector<forms::Control *> &controls)
{
    for (forms::Control *c : controls) {
        if (!c || !vb::Trim(c->Text()).isEmpty())
            continue;
        try {
            c->SetFocus();
        } catch (const vb::VbError &) {
        }
        forms::MsgBox(QStringLiteral("To pole nie może być puste"), forms::vbOKOnly | forms::vbInformation,
                      CurrentProgram().productName);
        return true;
    }
    return false;
}

bool CheckFormFields(forms::Form &form)
{
    const std::vector<forms::Control *> controls = form.Controls();   // counted once, in creation order
    for (forms::Control *c : controls) {
        if (c->Tag().isEmpty())
            continue;
        const TagKind *k = kindOf(c->Tag());
        if (!k)
            continue;
        k->boxCheck(*c);
        if (InputError)
            return true;
    }
    return false;
}

// ---- Keys of the form

bool LeaveFocusedTextBox(forms::Form &form)
{
    forms::Control *focused = form.ActiveControl();
    if (!focused || focused->kind() != forms::Kind::TextBox)
        return true;
    InputError = false;
    focused->fireLostFocus();
    return !InputError;
}

int EnterToNextControl(forms::Form &form)
{
    forms::Control *active = form.ActiveControl();
    if (active && active->kind() == forms::Kind::CommandButton)
        return KeyEnter;

    int highest = -1;
    for (forms::Control *c : form.Controls())
        if (c->HasTabIndex())
            highest = std::max(highest, c->TabIndex());
    if (highest < 0)
        return 0;
    const int current = active && active->HasTabIndex() ? active->TabIndex() : -1;
    int next = current >= highest ? 0 : current + 1;
    // One round of the positions at most: a form where nothing can take the focus keeps it.
    for (int tries = 0; tries <= highest; ++tries) {
        for (forms::Control *c : form.Controls()) {
            if (!c->HasTabIndex() || c->TabIndex() != next)
                continue;
            if (c->TabStop() && c->CanTakeFocus()) {
                try {
                    c->SetFocus();
                    return 0;
                } catch (const vb::VbError &) {
                }
            }
            break;
        }
        next = next >= highest ? 0 : next + 1;
    }
    return 0;
}

bool IsButtonUsable(const forms::CommandButton &button) { return button.Enabled() && button.Visible(); }

int HandleFunctionKeys(forms::Form &form, int keyCode, int mode)
{
    if (mode == 3 || mode == 4) {
        if (keyCode == KeyF10) {
            auto *ok = dynamic_cast<forms::CommandButton *>(form.findControl(QStringLiteral("cmdok")));
            if (ok && ok->Enabled()) {
                try {
                    ok->fireClick();
                } catch (const vb::VbError &) {
                }
                return 0;
            }
        }
        mode -= 3;
    }
    if (mode == 1 && keyCode >= KeyF5 && keyCode <= KeyF8) {
        // A form without the tab control raises, as the forms that pass mode 4 all have one.
        forms::Control *c = form.control(QStringLiteral("Zakladki"));
        auto *tabs = dynamic_cast<forms::TabControl *>(c);
        if (!tabs)
            forms::throwKindMismatch(c->Name());
        const int tab = tabs->Tab();
        switch (keyCode) {
        case KeyF5: tabs->SetTab(0); break;
        case KeyF6:
            if (tab != 0)
                tabs->SetTab(tab - 1);
            break;
        case KeyF7:
            if (tab != tabs->Tabs() - 1)
                tabs->SetTab(tab + 1);
            break;
        case KeyF8: tabs->SetTab(tabs->Tabs() - 1); break;
        default: break;
        }
    }
    return keyCode;
}

// ---- Binding to a text box

void FilterBoxKeys(forms::TextBox &box, std::function<int()> keyClass)
{
    // One key: filtering a box again replaces its filter instead of doubling it.
    static const char key = 0;
    box.onKeyPress.attach(
        [keyClass](int &keyAscii) {
            const int cls = keyClass();
            if (cls >= 0 && keyAscii != 0)
                keyAscii = FilterKey(keyAscii, cls);
        },
        &key);
    box.SetInputFilter([keyClass](const QString &text) {
        const int cls = keyClass();
        return cls >= 0 ? FilterText(text, cls) : text;
    });
}

void FilterBoxKeys(forms::TextBox &box, int keyClass)
{
    FilterBoxKeys(box, [keyClass] { return keyClass; });
}

void AttachFieldChecks(forms::TextBox &box)
{
    const int keyClass = KeyClassOfTag(box.Tag());
    if (keyClass < 0)
        return;
    forms::Control *c = &box;
    // The tag may change while the form lives (the date picker sets it to "1" for a while).
    FilterBoxKeys(box, [c] { return KeyClassOfTag(c->Tag()); });
    // One key for both: attaching the checks again replaces them instead of doubling them.
    static const char key = 0;
    box.onGotFocus.attach([c] { SelectAllText(*c); }, &key);
    box.onLostFocus.attach([c] { CheckBoxByTag(*c); }, &key);
}

void AttachFieldChecks(forms::Form &form)
{
    for (forms::Control *c : form.Controls())
        if (auto *box = dynamic_cast<forms::TextBox *>(c); box && KeyClassOfTag(box->Tag()) >= 0)
            AttachFieldChecks(*box);
}

} // namespace common

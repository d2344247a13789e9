#include "common/fieldcheck.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/handlererrors.h"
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
        forms::MsgBox(NamingField(v.message, box), forms::vbOKOnly | forms::vbExclamation, v.title);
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

// ---- What the user typed into a filtered box, refused keys included
// A key the box's class does not take is dropped, as the filter says; but the box remembers
// that the user typed it, and what the text looked like with it, so that its check refuses the
// amount or date as typed instead of judging what is left of it ("1e5" is not 15). The record
// goes when the user deletes the refused characters again or types a new text over the whole
// box, and when the window sets the box's text itself.
const char *const TypedProperty = "lidrano_typed";
const char *const KeyPendingProperty = "lidrano_key_pending";

QObject *stateHolder(const forms::Control &box) { return box.keyWidget(); }

std::optional<QString> refusedTyping(const forms::Control &box)
{
    const QObject *o = stateHolder(box);
    if (!o)
        return std::nullopt;
    const QVariant v = o->property(TypedProperty);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void setRefusedTyping(forms::Control &box, const std::optional<QString> &typed)
{
    if (QObject *o = stateHolder(box))
        o->setProperty(TypedProperty, typed ? QVariant(*typed) : QVariant());
}

bool allPass(const QString &text, int keyClass)
{
    for (QChar c : text)
        if (!IsKeyAllowed(c.unicode(), keyClass))
            return false;
    return true;
}

// Called with each key the box gets, before the filter's verdict is applied.
void recordTyping(forms::TextBox &box, int keyAscii, int keyClass, bool refused)
{
    if (QObject *o = stateHolder(box))
        o->setProperty(KeyPendingProperty, !refused);
    if (keyAscii < 32 && keyAscii != KeyBackspace)
        return;
    const QString text = box.Text();
    const int start = box.SelStart(), length = box.SelLength();
    const bool atEnd = length == 0 && start == text.size();
    std::optional<QString> typed = refusedTyping(box);
    if (keyAscii == KeyBackspace) {
        // What the key deletes is what the box shows, never a refused key: the typing goes
        // only with the whole text.
        if (text.size() <= 1 || length >= text.size())
            typed.reset();
    } else if (!text.isEmpty() && length >= text.size()) {
        typed = refused ? std::optional<QString>(QString(QChar(char16_t(keyAscii)))) : std::nullopt;   // a new text
    } else if (refused && !typed) {
        typed = text.left(start) + QChar(char16_t(keyAscii)) + text.mid(start + length);
    } else if (typed && atEnd) {
        typed->append(QChar(char16_t(keyAscii)));
    } else if (refused && typed) {
        typed = text.left(start) + QChar(char16_t(keyAscii)) + text.mid(start + length);
    }
    if (typed && allPass(*typed, keyClass))
        typed.reset();   // the refused characters are gone again
    setRefusedTyping(box, typed);
}

// The window set the text itself: what the user typed before is gone.
void textChanged(forms::TextBox &box)
{
    QObject *o = stateHolder(box);
    if (!o)
        return;
    if (o->property(KeyPendingProperty).toBool()) {
        o->setProperty(KeyPendingProperty, false);
        return;
    }
    setRefusedTyping(box, std::nullopt);
}

// The hint that follows the message of a box whose refused keys were typed.
QString formHint(int keyClass)
{
    switch (keyClass) {
    case KeysAmount: return QStringLiteral(" Kwota składa się z cyfr, przecinka (lub kropki) i znaku minus.");
    case KeysNumber: return QStringLiteral(" Liczba składa się z cyfr, przecinka (lub kropki) i znaku minus.");
    case KeysDate: return QStringLiteral(" Datę wpisuje się w postaci dd-mm-rrrr.");
    case KeysCode: return QStringLiteral(" Pole przyjmuje tylko cyfry i kreski.");
    case KeysWhole: return QStringLiteral(" Pole przyjmuje tylko cyfry.");
    default: return QString();
    }
}

// The verdict on a box that holds refused typing: the text as typed is refused as a whole.
std::optional<FieldVerdict> refusedVerdict(const forms::Control &box, int messageId, const QString &title, int keyClass)
{
    const std::optional<QString> typed = refusedTyping(box);
    if (!typed)
        return std::nullopt;
    FieldVerdict v;
    v.ok = false;
    v.inputError = true;
    v.checkedText = vb::Trim(*typed);
    v.message = quoted(v.checkedText, messageId) + formHint(keyClass);
    v.title = title;
    v.selectText = true;
    return v;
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
    // Blanks are group separators ("1 234,50") and go; a pasted text with any other character
    // the box does not take is refused as a whole: what is left of "1e5" without its "e", or of
    // "12,5" without its comma, is another number.
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        if (c.unicode() < 32 || !IsKeyAllowed(c.unicode(), keyClass)) {
            forms::Beep();
            return QString();
        }
        kept += c;
    }
    return kept;
}

// ---- Checks of a text

FieldVerdict CheckAmountText(const QString &text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty())
        return empty();
    FieldVerdict v;
    v.rewrite = AmountText(trimmed);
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

// ---- The field a box is

namespace {

QString labelText(const forms::Control &label)
{
    QString text;
    const QString caption = label.Caption();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;   // "&&" is one "&", "&N" is N
        text += caption[i];
    }
    text = text.simplified();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

bool namesSomething(const forms::Control *c)
{
    return c && c->kind() == forms::Kind::Label && c->Visible() && !labelText(*c).isEmpty();
}

} // namespace

QString FieldCaption(const forms::Control &box)
{
    const forms::Form *form = box.Parent();
    if (!form)
        return QString();
    // A label's access key leads to the box after it: that label names the box.
    const std::vector<forms::Control *> order = form->tabOrder();
    const auto at = std::find(order.begin(), order.end(), &box);
    if (at != order.begin() && at != order.end() && namesSomething(*(at - 1)) && (*(at - 1))->Container() == box.Container())
        return labelText(**(at - 1));
    // Else the label on the box's line, nearest to its left; else the one just above it.
    constexpr double Reach = 1500;   // twips: further away a label names something else
    const forms::Control *best = nullptr;
    double bestGap = Reach;
    const double middle = box.Top() + box.Height() / 2;
    for (const forms::Control *c : form->Controls()) {
        if (!namesSomething(c) || c->Container() != box.Container())
            continue;
        const double gap = box.Left() - (c->Left() + c->Width());
        if (c->Top() <= middle && middle <= c->Top() + c->Height() && gap >= -60 && gap < bestGap) {
            best = c;
            bestGap = gap;
        }
    }
    if (!best)
        for (const forms::Control *c : form->Controls()) {
            if (!namesSomething(c) || c->Container() != box.Container())
                continue;
            const double gap = box.Top() - (c->Top() + c->Height());
            const bool over = c->Left() < box.Left() + box.Width() && box.Left() < c->Left() + c->Width();
            if (over && gap >= -30 && gap < std::min(bestGap, 450.0)) {
                best = c;
                bestGap = gap;
            }
        }
    return best ? labelText(*best) : QString();
}

QString NamingField(const QString &message, const forms::Control &box)
{
    const QString field = FieldCaption(box);
    return field.isEmpty() ? message : message + QStringLiteral("\r\n\r\nPole: ") + field;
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

namespace {

// A box check: a box that holds refused typing is refused as typed; else the text's check.
bool checkTyped(forms::Control &box, FieldVerdict (*check)(const QString &), int messageId, const QString &title,
                int keyClass, bool setsCheckedText = true)
{
    // An empty box holds nothing typed that counts.
    if (vb::Trim(box.Text()).isEmpty())
        setRefusedTyping(box, std::nullopt);
    if (const std::optional<FieldVerdict> v = refusedVerdict(box, messageId, title, keyClass)) {
        if (setsCheckedText)
            CheckedText = v->checkedText;
        return apply(box, *v);
    }
    return checkBox(box, check, setsCheckedText);
}

} // namespace

bool CheckAmountBox(forms::Control &box)
{
    // Any failure inside is passed over, as the amount check of the forms always was.
    try {
        return checkTyped(box, CheckAmountText, res::NotAmount, QStringLiteral("Błąd"), KeysAmount, false);
    } catch (const vb::VbError &) {
        return false;
    }
}

bool CheckIntegerBox(forms::Control &box)
{
    return checkTyped(box, CheckIntegerText, res::NotNumber, LoadResString(res::TitleError), KeysWhole);
}
bool CheckNumberBox(forms::Control &box)
{
    return checkTyped(box, CheckNumberText, res::NotNumber, LoadResString(res::TitleError), KeysNumber);
}
bool CheckDateBox(forms::Control &box)
{
    return checkTyped(box, CheckDateText, res::NotDate, LoadResString(res::TitleError), KeysDate);
}
bool CheckPostalCodeBox(forms::Control &box)
{
    return checkTyped(box, CheckPostalCodeText, res::NotPostalCode, LoadResString(res::BadCharacter), KeysCode);
}
bool CheckNipBox(forms::Control &box)
{
    return checkTyped(box, CheckNipText, res::NotNip, LoadResString(res::BadCharacter), KeysCode);
}
bool CheckPeselBox(forms::Control &box)
{
    return checkTyped(box, CheckPeselText, res::NotPesel, LoadResString(res::BadCharacter), KeysCode);
}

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
        forms::MsgBox(NamingField(QStringLiteral("To pole nie może być puste"), *c), forms::vbOKOnly | forms::vbInformation,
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
            // A control that refuses the focus is passed over; what the handlers of leaving
            // the active box raise is not the search's failure and goes to the window's caller.
            if (c->TabStop() && c->CanTakeFocus()) {
                c->SetFocus();
                return 0;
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
                // The key is taken whatever the save does; a failure of it is still shown.
                try {
                    ok->fireClick();
                } catch (...) {
                    forms::ReportHandlerError(std::current_exception());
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

// ---- Amounts the program cannot hold

QString AmountTooLargeText(const QString &typed)
{
    return u'\'' + typed
           + QStringLiteral("' – kwota za duża: obliczone z niej kwoty i sumy przekraczają największą kwotę, "
                            "jaką program przechowuje (922 337 203 685 477,58 zł). Wpisz mniejszą kwotę.");
}

bool ComputeOrRefuse(forms::Control &box, const std::function<void()> &compute)
{
    const QString typed = vb::Trim(box.Text());
    try {
        compute();
        return true;
    } catch (const vb::VbError &e) {
        if (e.Number() != vb::err::Overflow)
            throw;
    }
    box.SetText(ZeroKwotaText());
    compute();
    InputError = true;
    SelectAllText(box);
    forms::MsgBox(AmountTooLargeText(typed), forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
    return false;
}

// ---- Binding to a text box

void FilterBoxKeys(forms::TextBox &box, std::function<int()> keyClass)
{
    // One key: filtering a box again replaces its filter instead of doubling it.
    static const char key = 0;
    forms::TextBox *b = &box;
    box.onKeyPress.attach(
        [keyClass, b](int &keyAscii) {
            const int cls = keyClass();
            if (cls < 0 || keyAscii == 0)
                return;
            const bool refused = !IsKeyAllowed(keyAscii, cls);
            recordTyping(*b, keyAscii, cls, refused);
            keyAscii = FilterKey(keyAscii, cls);
        },
        &key);
    box.onChange.attach([b] { textChanged(*b); }, &key);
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

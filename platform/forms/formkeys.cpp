// A form's focus and keys: GotFocus and LostFocus, the key events with KeyPreview, Tab, the
// default and cancel buttons, and the access keys.
#include "platform/forms/form.h"
#include "platform/forms/accesskeys.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/mdi.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace forms {

namespace {

// An open drop-down list takes its own keys: Enter chooses, Esc closes it, and neither reaches
// the form's default or cancel button.
bool inPopup(QObject *watched)
{
    auto *w = qobject_cast<QWidget *>(watched);
    return w && w->window() && (w->window()->windowType() == Qt::Popup);
}


// VB's key code of a Qt key: letters and digits are their upper-case ASCII codes, the rest
// the virtual-key numbers. 0 for keys VB has no code for.
int vbKeyCodeOf(const QKeyEvent *e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? vbKeyNumpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Asterisk: return keypad ? vbKeyMultiply : 106;
    case Qt::Key_Plus: return keypad ? vbKeyAdd : 187;
    case Qt::Key_Minus: return keypad ? vbKeySubtract : 189;
    case Qt::Key_Period: return keypad ? vbKeyDecimal : 190;
    case Qt::Key_Slash: return keypad ? vbKeyDivide : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    case Qt::Key_QuoteLeft: return 192;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0) | ((m & Qt::AltModifier) ? vbAltMask : 0);
}

// The KeyAscii a key press gives: the character typed, 13 Enter, 27 Esc, 8 Backspace,
// 1-26 for Ctrl with a letter; 0 for keys that type nothing (arrows, F-keys, Alt combinations).
int asciiOf(const QKeyEvent *e)
{
    if (e->modifiers() & Qt::AltModifier)
        return 0;
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return 13;
    if (k == Qt::Key_Escape)
        return 27;
    if (k == Qt::Key_Backspace)
        return 8;
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Delete)
        return 0;
    if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const int ch = t.at(0).unicode();
    return ch == 127 ? 0 : ch;
}

int qtKeyForAscii(int a)
{
    if (a == 13)
        return Qt::Key_Return;
    if (a == 27)
        return Qt::Key_Escape;
    if (a == 8)
        return Qt::Key_Backspace;
    if (a >= 'a' && a <= 'z')
        return Qt::Key_A + (a - 'a');
    if (a >= 32 && a < 127)
        return a;
    return Qt::Key_unknown;
}

} // namespace

void Form::focusIn(Control *c)
{
    if (focusCtl_ == c)
        return;
    Control *old = focusCtl_;
    focusCtl_ = c;
    if (old)
        old->fireLostFocus();   // its loss went unseen while the form was inactive
    c->fireGotFocus();
}

void Form::focusOut(Control *c)
{
    if (focusCtl_ != c)
        return;
    // Focus that goes to another window stays with the control, as VB keeps it per form.
    QWidget *now = QApplication::focusWidget();
    if (!now || (now != this && !isAncestorOf(now)))
        return;
    if (controlOf(now) == c)
        return;
    focusCtl_ = nullptr;
    c->fireLostFocus();
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    FromToolkit entered;
    if (dying_)
        return false;
    if (subWindow() && watched == subWindow()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            closeFromSubWindow();
            return true;
        }
        if (event->type() == QEvent::WindowStateChange) {
            // A minimised child window shrinks to its title: its fixed size waits until it is restored.
            if (subWindow()->isMinimized() || subWindow()->isMaximized()) {
                liftSizeLimits();
            } else if (!sizeLimited_ && fixedSize() && limitedSize_.isValid()) {
                subWindow()->setFixedSize(limitedSize_);
                sizeLimited_ = true;
            }
            fireResize();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (Control *c = controlOf(watched))
            focusIn(c);
        break;
    case QEvent::FocusOut:
        if (Control *c = controlOf(watched))
            focusOut(c);
        break;
    case QEvent::ShortcutOverride:
        // An access key of this window is taken as a key, before the menus' shortcuts see it.
        if (!redelivering_ && !inPopup(watched) && eventsOn() && controlOf(watched)
            && detail::accessKeyTarget(*this, detail::altLetterOf(static_cast<QKeyEvent *>(event)))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (redelivering_ || inPopup(watched))
            return false;
        if (Control *c = controlOf(watched))
            return handleKey(c, static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (redelivering_ || inPopup(watched))
            return false;
        if (Control *c = controlOf(watched))
            return handleKeyUp(c, static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Click and DblClick of the kinds that have no signal for them.
        Control *c = controlOf(watched);
        if (!c || watched != c->widget())
            break;
        const Kind k = c->kind();
        if (k != Kind::TextBox && k != Kind::Label && k != Kind::Frame && k != Kind::PictureBox && k != Kind::Image)
            break;
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        if (event->type() == QEvent::MouseButtonDblClick)
            c->fireDblClick();
        else if (c->widget()->rect().contains(me->position().toPoint()))
            c->fireClick();
        break;
    }
    default:
        break;
    }
    return false;
}

// The paste keys (Ctrl+V, Shift+Insert) of a text box paste through its input filter.
static bool pasteInto(Control *c, const QKeyEvent *e)
{
    if (!c || c->kind() != Kind::TextBox || !e->matches(QKeySequence::Paste))
        return false;
    static_cast<TextBox *>(c)->Paste();
    return true;
}

// Sends a copy of a key event, or a typed character, to the widget past the form's filter.
static void deliverKey(QWidget *target, const QKeyEvent *e, bool &guard, int ascii = -1)
{
    // Lowered also when a handler the key runs fails, or every later key would pass the form by.
    struct Raised {
        bool &flag;
        explicit Raised(bool &f) : flag(f) { flag = true; }
        ~Raised() { flag = false; }
    } raised(guard);
    if (ascii < 0) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                       e->text(), e->isAutoRepeat(), static_cast<quint16>(e->count()));
        QCoreApplication::sendEvent(target, &copy);
    } else {
        QKeyEvent typed(e->type(), qtKeyForAscii(ascii), e->modifiers() & Qt::ShiftModifier, QString(QChar(ascii)));
        QCoreApplication::sendEvent(target, &typed);
    }
}

bool Form::handleKey(Control *c, QWidget *target, QKeyEvent *e)
{
    if (!eventsOn())
        return false;
    // A failing key handler has still taken its key.
    return RunHandler(
        [&]() -> bool {
            QPointer<Form> self(this);
            const int key = e->key();
            const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
            const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier));

            // The access keys of the window that has the focus win over the main menu's. An Alt
            // letter that neither this window nor a menu took types nothing.
            const QChar altLetter = detail::altLetterOf(e);
            if (c && !altLetter.isNull()) {
                if (Control *target = detail::accessKeyTarget(*this, altLetter))
                    detail::runAccessKey(*this, target);
                return true;
            }

            // Ctrl+F4 closes the child window, before the window sees the key (as the frame takes it).
            if (key == Qt::Key_F4 && mods == Qt::ControlModifier)
                if (Form *child = subWindow() ? this : dynamic_cast<MdiForm *>(this) ? static_cast<MdiForm *>(this)->ActiveForm() : nullptr) {
                    child->closeFromSubWindow();
                    return true;
                }
            // Tab and Shift+Tab move in TabIndex order.
            if (c && plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
                SendTab(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
                return true;
            }
            // The default and cancel buttons take Enter and Esc before any key event (a multi-line
            // box included), unless the focus is on a button, which takes Enter itself.
            const bool enter = plain && (key == Qt::Key_Return || key == Qt::Key_Enter);
            const bool esc = plain && key == Qt::Key_Escape;
            if (enter && !(c && c->kind() == Kind::CommandButton))
                if (CommandButton *b = findButton(true)) {
                    b->Click();
                    return true;
                }
            if (esc)
                if (CommandButton *b = findButton(false)) {
                    b->Click();
                    return true;
                }

            const int shift = shiftOf(mods);
            const int code = vbKeyCodeOf(e);
            int keyCode = code;
            if (code != 0) {
                if (keyPreview_ || !c) {
                    onFormKeyDown(keyCode, shift);
                    if (!self)
                        return true;
                    if (keyCode != 0)
                        Form_KeyDown(keyCode, shift);
                }
                if (!self)
                    return true;
                if (keyCode != 0 && c)
                    c->fireKeyDown(keyCode, shift);
                if (!self)
                    return true;
            }
            const int ascii = asciiOf(e);
            if (ascii != 0) {
                int a = ascii;
                if (keyPreview_ || !c) {
                    onFormKeyPress(a);
                    if (!self)
                        return true;
                    if (a != 0)
                        Form_KeyPress(a);
                }
                if (!self)
                    return true;
                if (a != 0 && c)
                    c->fireKeyPress(a);
                if (!self || a == 0 || !c)
                    return true;
                if (c->kind() == Kind::CommandButton && a == 13) {
                    static_cast<CommandButton *>(c)->Click();
                    return true;
                }
                if (a == ascii && pasteInto(c, e))
                    return true;
                deliverKey(target, e, redelivering_, a == ascii ? -1 : a);
                return true;
            }
            if (code != 0 && keyCode == 0)
                return true;
            if (!c)
                return true;
            if (pasteInto(c, e))
                return true;
            deliverKey(target, e, redelivering_);
            return true;
        },
        true);
}

bool Form::handleKeyUp(Control *c, QWidget *target, QKeyEvent *e)
{
    if (!eventsOn())
        return false;
    return RunHandler(
        [&]() -> bool {
            QPointer<Form> self(this);
            const int code = vbKeyCodeOf(e);
            int keyCode = code;
            if (code != 0 && code != vbKeyTab) {
                const int shift = shiftOf(e->modifiers() & ~Qt::KeypadModifier);
                if (keyPreview_ || !c)
                    Form_KeyUp(keyCode, shift);
                if (!self)
                    return true;
                if (keyCode != 0 && c)
                    c->fireKeyUp(keyCode, shift);
                if (!self)
                    return true;
            }
            if ((code != 0 && keyCode == 0) || !c)
                return true;
            deliverKey(target, e, redelivering_);
            return true;
        },
        true);
}

// Keys of the form itself: no control of it has the focus. Keys that a control passed over,
// here or in a form inside this one (an MDI child), were handled already.
bool Form::ownsKey() const
{
    if (redelivering_)
        return false;
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return isActiveWindow();
    if (controlOf(w))
        return false;
    for (; w; w = w->parentWidget())
        if (auto *f = dynamic_cast<Form *>(w))
            return f == this;
    return false;
}

void Form::keyPressEvent(QKeyEvent *e)
{
    FromToolkit entered;
    if (!ownsKey()) {
        QWidget::keyPressEvent(e);
        return;
    }
    handleKey(nullptr, this, e);
}

void Form::keyReleaseEvent(QKeyEvent *e)
{
    FromToolkit entered;
    if (!ownsKey()) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    handleKeyUp(nullptr, this, e);
}

} // namespace forms

// The TextBox: its key handling, selection and the locked and multi-line kinds.
#include "platform/forms/controls.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <qdrawutil.h>
#include <QTimer>
#include <QValidator>
#include <cmath>


namespace forms {

// ---- TextBox ---------------------------------------------------------------------------------

namespace {
// Typing and pasting stop at MaxLength; text set from code may be longer (VB limits only the
// user) and may then only get shorter by typing.
class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(const TextBox *box, QObject *parent) : QValidator(parent), box_(box) {}
    State validate(QString &input, int &) const override
    {
        // Only the length is judged, whatever the characters are, so Invalid makes the line edit
        // refuse the change as a whole. The limit is asked for anew each time, so a later
        // SetMaxLength needs no new validator.
        return box_->acceptsTyped(static_cast<int>(input.size())) ? Acceptable : Invalid;
    }

private:
    // Borrowed, not owned: the validator is a child of the box's own line edit and goes with it.
    const TextBox *box_;
};
} // namespace

TextBox::TextBox(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::TextBox, name, index)
{
    line_ = new QLineEdit(parent);
    // This fixed cap on the widget is separate from MaxLength. Handing MaxLength to the line edit
    // would also cut text set from code, so the validator applies it instead.
    line_->setMaxLength(32767);
    line_->setValidator(new MaxLengthValidator(this, line_));
    setWidget(line_);
    hookSignals();
}

// Must run again for each new native widget, as SetMultiLine does. The widget is also the context
// object of these connections, so they end when it is deleted.
void TextBox::hookSignals()
{
    // The context menu's Paste goes through Paste, as the keys do.
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_, [this](const QPoint &pos) { FromToolkit entered; showContextMenu(pos); });
    if (line_)
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this](const QString &t) {
            FromToolkit entered;
            // Remembers the length now shown, from typing or from code, before the Change handler
            // runs; acceptsTyped uses it as the ceiling for a text that is already over MaxLength.
            acceptedLength_ = static_cast<int>(t.size());
            fireChange();
        });
    else
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] { FromToolkit entered; fireChange(); });
}

QWidget *TextBox::keyWidget() const { return widget_; }

// Builds the toolkit's standard menu and rewires only its paste entry, so that the lock, the input
// filter and MaxLength hold there too. The menu is made for each request and deleted once exec
// returns.
void TextBox::showContextMenu(const QPoint &pos)
{
    QMenu *menu = line_ ? line_->createStandardContextMenu() : multi_->createStandardContextMenu();
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste")) {
            // Without this the built-in paste would run as well and the text would go in twice,
            // once unfiltered.
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, a, [this] { FromToolkit entered; Paste(); });
        }
    menu->exec(widget_->mapToGlobal(pos));
    delete menu;
}

void TextBox::SetInputFilter(std::function<QString(const QString &)> filter)
{
    inputFilter_ = std::move(filter);
    // Dropped text would enter the widget without passing through Paste, where the filter is
    // applied, so drops are off while a filter is set.
    widget_->setAcceptDrops(!inputFilter_);
}

void TextBox::Paste()
{
    if (Locked())
        return;
    QString text = QGuiApplication::clipboard()->text();
    // The pair goes first, so that a CR LF becomes one blank and not two.
    if (line_)   // one line: the line breaks of a copied block go
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    // The filter comes before the trim, so characters it removes don't use up the room left under
    // MaxLength.
    if (inputFilter_)
        text = inputFilter_(text);
    if (maxLength_ > 0) {
        // The selected text will be replaced, so it doesn't count. With MaxLength 10, 8 characters
        // and 3 of them selected, the room is 10 - (8 - 3) = 5.
        const int room = maxLength_ - (static_cast<int>(Text().size()) - SelLength());
        text = text.left(std::max(0, room));
    }
    // Nothing left to insert: the selection stays as it is instead of being replaced by nothing.
    if (text.isEmpty())
        return;
    if (line_)
        line_->insert(text);
    else
        multi_->insertPlainText(text);
}

bool TextBox::acceptsTyped(int newLength) const
{
    if (maxLength_ <= 0 || newLength <= maxLength_)
        return true;
    // With MaxLength 5 and 8 characters set from code, deleting down to 7 passes (7 <= 8). The
    // ceiling then drops to 7, so going back to 8 is refused.
    return newLength <= acceptedLength_;
}

QString TextBox::Text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TextBox::SetText(const QString &t)
{
    if (line_) {
        line_->setText(t);
        // setText leaves the cursor at the end; this puts it before the first character.
        line_->setCursorPosition(0);
    } else if (t != multi_->toPlainText()) {
        // Reached only for a different text, since setPlainText resets the caret and undo history
        // and signals a change even when the text is equal.
        multi_->setPlainText(t);
    }
}

void TextBox::SetMaxLength(int n) { maxLength_ = std::max(0, n); }

bool TextBox::Locked() const { return line_ ? line_->isReadOnly() : multi_->isReadOnly(); }
void TextBox::SetLocked(bool b)
{
    if (line_)
        line_->setReadOnly(b);
    else
        multi_->setReadOnly(b);
}

int TextBox::SelStart() const
{
    // The cursor of a line edit may stand at either end of the selection, so its position serves
    // only when nothing is selected.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

// Clamps to the text and drops the selection, so code that wants a range sets the start first and
// the length after it.
void TextBox::SetSelStart(int s)
{
    const int len = static_cast<int>(Text().size());
    s = std::clamp(s, 0, len);
    if (line_) {
        line_->setCursorPosition(s);
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(s);
        multi_->setTextCursor(c);
    }
}

int TextBox::SelLength() const
{
    if (line_)
        return static_cast<int>(line_->selectedText().size());
    const QTextCursor c = multi_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::SetSelLength(int n)
{
    const int start = SelStart();
    const int len = static_cast<int>(Text().size());
    // Cut at the end of the text: with 10 characters and a start of 7, a length of 5 becomes 3.
    // Negative lengths become 0.
    n = std::clamp(n, 0, len - start);
    if (line_) {
        if (n == 0)
            line_->setCursorPosition(start);
        else
            line_->setSelection(start, n);
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(start + n, QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    }
}

QString TextBox::SelText() const
{
    if (line_)
        return line_->selectedText();
    // The text cursor gives paragraph breaks as U+2029; they are turned into the line feeds that
    // Text returns.
    return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// Replaces the selection, or inserts at the caret when there is none, by rebuilding the whole
// text. "abcdef" with start 2, length 3 and "X" gives "abXf" with the caret at 3. Neither the
// filter nor MaxLength is consulted.
void TextBox::SetSelText(const QString &t)
{
    const int start = SelStart();
    QString s = Text();
    s.replace(start, SelLength(), t);
    if (line_) {
        line_->setText(s);
        line_->setCursorPosition(start + static_cast<int>(t.size()));
    } else {
        multi_->setPlainText(s);
        SetSelStart(start + static_cast<int>(t.size()));
    }
}

void TextBox::SetAlignment(int a)
{
    // Kept apart from the widget so that SetMultiLine can apply it to the replacement.
    alignment_ = a;
    const Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (line_)
        line_->setAlignment(h | Qt::AlignVCenter);
    else
        multi_->document()->setDefaultTextOption(QTextOption(h));
}

// The two kinds are different toolkit widgets, so a change builds the other one, carries the state
// over and deletes the old. Pointers to the old widget are invalid afterwards.
void TextBox::SetMultiLine(bool b)
{
    if (b == MultiLine())
        return;
    QWidget *old = widget_;
    // Text and lock are read first, because Text and Locked pick the widget by line_, which
    // changes below.
    const QString text = Text();
    const bool locked = Locked();
    if (b) {
        multi_ = new QPlainTextEdit(old->parentWidget());
        // The text goes in before hookSignals connects textChanged, so the swap doesn't count as a
        // change by itself.
        multi_->setPlainText(text);
        multi_->setTabChangesFocus(true);
        line_ = nullptr;
    } else {
        line_ = new QLineEdit(old->parentWidget());
        line_->setMaxLength(32767);
        line_->setValidator(new MaxLengthValidator(this, line_));
        line_->setText(text);
        multi_ = nullptr;
    }
    QWidget *now = line_ ? static_cast<QWidget *>(line_) : static_cast<QWidget *>(multi_);
    now->setFont(old->font());
    now->setPalette(old->palette());
    now->setToolTip(old->toolTip());
    now->setEnabled(Enabled());
    now->setVisible(!old->isHidden());
    now->stackUnder(old);
    form_->controlDestroyed(this);
    QObject::disconnect(old, nullptr, old, nullptr);   // ours only, as in ~Control
    // Cleared before the delete, so that nothing reached during it finds the dying widget through
    // widget_.
    widget_ = nullptr;
    delete old;
    setWidget(now);
    applyGeometry();
    hookSignals();
    widget_->setAcceptDrops(!inputFilter_);
    SetAlignment(alignment_);
    SetLocked(locked);
}

void TextBox::SetPasswordChar(const QString &c)
{
    // Only the first character is kept, and it acts as a switch: the style chooses the mask sign.
    // An empty string shows the text again.
    passwordChar_ = c.left(1);
    if (line_)
        line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const TextBox &>(other);
    // First, because it may replace the widget that the following settings are applied to.
    SetMultiLine(o.MultiLine());
    Control::copyDesignFrom(other);
    maxLength_ = o.maxLength_;
    SetAlignment(o.alignment_);
    SetPasswordChar(o.passwordChar_);
    SetLocked(o.Locked());
    // Made only after the widget is final; it keeps the copied text from firing Change.
    QSignalBlocker block(widget_);
    SetText(o.Text());
}

} // namespace forms

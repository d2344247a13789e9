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

// ---- units, colours, captions ----------------------------------------------------------------

int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
double pixelsToTwips(int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; }

QColor vbColor(long c)
{
    if (c & 0x80000000L) {
        const QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);          // window background
        case 0x08: return pal.color(QPalette::Text);          // window text
        case 0x0C: return pal.color(QPalette::Dark);          // application workspace
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x10: return pal.color(QPalette::Dark);          // button shadow
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Button);          // button face and the rest
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

long toVbColor(const QColor &c) { return static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) | (static_cast<long>(c.blue()) << 16); }

QString plainCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

[[noreturn]] static void notSupported() { vb::raise(err::NotSupported, QStringLiteral("Object doesn't support this property or method")); }

// ---- Control ---------------------------------------------------------------------------------

Control::Control(Form *form, Kind kind, const QString &name, int index)
    : form_(form), kind_(kind), name_(name), index_(index)
{
}

Control::~Control()
{
    form_->controlDestroyed(this);
    if (widget_) {
        // Only our own connections (their context is the widget): a wildcard disconnect would
        // also cut the toolkit's watch of the widget's end (its accessibility cache), which then
        // keeps what it made for the widget for the whole session.
        QObject::disconnect(widget_, nullptr, widget_, nullptr);
        delete widget_;
    }
}

QWidget *Control::hostWidget(int) const { return nullptr; }

void Control::setWidget(QWidget *w)
{
    widget_ = w;
    if (!w)
        return;
    w->setObjectName(index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_);
    form_->watchWidget(this);
    applyColors();
}

bool Control::eventsOn() const { return form_->eventsOn(); }

void Control::attach(Control *container, int page, detail::ArrayData *array)
{
    container_ = container;
    containerPage_ = page;
    array_ = array;
}

void Control::Move(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    if (align_ != vbAlignNone && !container_)
        form_->layoutAligned();
    else
        applyGeometry();
}

void Control::applyGeometry()
{
    if (!widget_)
        return;
    const int x = twipsToPixels(left_), y = twipsToPixels(top_);
    const int w = std::max(0, twipsToPixels(left_ + width_) - x);
    const int h = std::max(0, twipsToPixels(top_ + height_) - y);
    widget_->setGeometry(x, y + (container_ ? 0 : form_->clientTop()), w, h);
}

void Control::setGeometryFromLayout(int x, int y, int w, int h)
{
    if (widget_)
        widget_->setGeometry(x, y, w, h);
    left_ = pixelsToTwips(x);
    top_ = pixelsToTwips(y - (container_ ? 0 : form_->clientTop()));
    width_ = pixelsToTwips(w);
    height_ = pixelsToTwips(h);
}

void Control::SetAlign(int align)
{
    align_ = align;
    if (!container_)
        form_->layoutAligned();
}

void Control::SetEnabled(bool b)
{
    enabled_ = b;
    if (widget_)
        widget_->setEnabled(b);
}

void Control::SetVisible(bool b)
{
    visible_ = b;
    if (widget_)
        widget_->setVisible(b);
    if (align_ != vbAlignNone && !container_)
        form_->layoutAligned();
}

QString Control::ToolTipText() const { return widget_ ? widget_->toolTip() : QString(); }
void Control::SetToolTipText(const QString &t)
{
    if (widget_)
        widget_->setToolTip(t);
}

static bool isTextKind(Kind k) { return k == Kind::TextBox || k == Kind::ComboBox || k == Kind::ListBox || k == Kind::ListView || k == Kind::MSFlexGrid; }

long Control::BackColor() const
{
    if (backColor_ != -1)
        return backColor_;
    return isTextKind(kind_) ? long(vbWindowBackground) : long(vbButtonFace);
}
void Control::SetBackColor(long c)
{
    backColor_ = c;
    applyColors();
}
long Control::ForeColor() const { return foreColor_ != -1 ? foreColor_ : long(vbWindowText); }
void Control::SetForeColor(long c)
{
    foreColor_ = c;
    applyColors();
}

void Control::applyColors()
{
    if (!widget_ || (backColor_ == -1 && foreColor_ == -1))
        return;
    QPalette pal = widget_->palette();
    if (backColor_ != -1) {
        const QColor c = vbColor(backColor_);
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, c);
        if (kind_ != Kind::Label || static_cast<Label *>(this)->BackStyle() == 1)
            widget_->setAutoFillBackground(true);
    }
    if (foreColor_ != -1) {
        const QColor c = vbColor(foreColor_);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(role, c);
    }
    widget_->setPalette(pal);
}

void Control::applyFontChange(const std::function<void(QFont &)> &change)
{
    if (!widget_)
        return;
    QFont f = widget_->font();
    change(f);
    widget_->setFont(f);
}

QString Control::FontName() const { return widget_ ? widget_->font().family() : QString(); }
void Control::SetFontName(const QString &name)
{
    const QString family = LiberationFamily(name);
    applyFontChange([&](QFont &f) { f.setFamily(family); });
}
double Control::FontSize() const { return widget_ ? widget_->font().pointSizeF() : 0; }
void Control::SetFontSize(double pt) { applyFontChange([&](QFont &f) { f.setPointSizeF(pt); }); }
bool Control::FontBold() const { return widget_ && widget_->font().bold(); }
void Control::SetFontBold(bool b) { applyFontChange([&](QFont &f) { f.setBold(b); }); }
bool Control::FontItalic() const { return widget_ && widget_->font().italic(); }
void Control::SetFontItalic(bool b) { applyFontChange([&](QFont &f) { f.setItalic(b); }); }
bool Control::FontUnderline() const { return widget_ && widget_->font().underline(); }
void Control::SetFontUnderline(bool b) { applyFontChange([&](QFont &f) { f.setUnderline(b); }); }

bool Control::HasTabIndex() const
{
    switch (kind_) {
    case Kind::Image: case Kind::Shape: case Kind::Line: case Kind::Timer: case Kind::Menu:
    case Kind::ImageList: case Kind::CommonDialog:
        return false;
    default:
        return true;
    }
}

static bool focusableKind(Kind k)
{
    switch (k) {
    case Kind::TextBox: case Kind::CommandButton: case Kind::CheckBox: case Kind::OptionButton:
    case Kind::ComboBox: case Kind::ListBox: case Kind::PictureBox: case Kind::SSTab: case Kind::TabStrip:
    case Kind::MSFlexGrid: case Kind::ListView:
        return true;
    default:
        return false;
    }
}

int Control::TabIndex() const
{
    if (!HasTabIndex())
        notSupported();
    return form_->tabIndexOf(this);
}

void Control::SetTabIndex(int i)
{
    if (!HasTabIndex())
        notSupported();
    form_->setTabIndexOf(this, i);
}

bool Control::CanTakeFocus() const
{
    QWidget *k = keyWidget();
    return focusableKind(kind_) && k && form_->isVisible() && k->isEnabled() && k->isVisibleTo(form_);
}

void Control::SetFocus()
{
    if (!focusableKind(kind_))
        notSupported();
    if (!CanTakeFocus())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    keyWidget()->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const { return form_->focusCtl_ == this; }

QString Control::Text() const { notSupported(); }
void Control::SetText(const QString &) { notSupported(); }
QString Control::Caption() const { notSupported(); }
void Control::SetCaption(const QString &) { notSupported(); }
int Control::SelStart() const { notSupported(); }
void Control::SetSelStart(int) { notSupported(); }
int Control::SelLength() const { notSupported(); }
void Control::SetSelLength(int) { notSupported(); }

void Control::Refresh()
{
    if (widget_)
        widget_->repaint();
}

void Control::ZOrder(int position)
{
    if (!widget_)
        return;
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

// Each event calls the control's own handler, then its array's with the index. A handler is
// copied before the call so that it may replace itself. What escapes the handlers of the user's
// action is reported (handlererrors.h).
void Control::fireClick()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onClick)
            f();
        if (array_)
            if (auto f = array_->events.onClick)
                f(index_);
    });
}
void Control::fireDblClick()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onDblClick)
            f();
        if (array_)
            if (auto f = array_->events.onDblClick)
                f(index_);
    });
}
void Control::fireChange()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onChange)
            f();
        if (array_)
            if (auto f = array_->events.onChange)
                f(index_);
    });
}
void Control::fireGotFocus()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onGotFocus)
            f();
        if (array_)
            if (auto f = array_->events.onGotFocus)
                f(index_);
    });
}
void Control::fireLostFocus()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onLostFocus)
            f();
        if (array_)
            if (auto f = array_->events.onLostFocus)
                f(index_);
    });
}
void Control::fireKeyDown(int &keyCode, int shift)
{
    if (!eventsOn())
        return;
    RunHandler([&] {
        if (auto f = onKeyDown)
            f(keyCode, shift);
        if (array_ && keyCode != 0)
            if (auto f = array_->events.onKeyDown)
                f(index_, keyCode, shift);
    });
}
void Control::fireKeyPress(int &keyAscii)
{
    if (!eventsOn())
        return;
    RunHandler([&] {
        if (auto f = onKeyPress)
            f(keyAscii);
        if (array_ && keyAscii != 0)
            if (auto f = array_->events.onKeyPress)
                f(index_, keyAscii);
    });
}
void Control::fireKeyUp(int &keyCode, int shift)
{
    if (!eventsOn())
        return;
    RunHandler([&] {
        if (auto f = onKeyUp)
            f(keyCode, shift);
        if (array_ && keyCode != 0)
            if (auto f = array_->events.onKeyUp)
                f(index_, keyCode, shift);
    });
}

void Control::copyDesignFrom(const Control &o)
{
    tag_ = o.tag_;
    tabStop_ = o.tabStop_;
    enabled_ = o.enabled_;
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    if (widget_ && o.widget_) {
        widget_->setFont(o.widget_->font());
        widget_->setToolTip(o.widget_->toolTip());
        widget_->setEnabled(o.enabled_);
    }
    applyColors();
    Move(o.left_, o.top_, o.width_, o.height_);
}

// ---- ControlArray ----------------------------------------------------------------------------

[[noreturn]] static void notBound() { vb::raise(err::ControlNotFound, QStringLiteral("Control array not bound")); }

const QString &ControlArrayBase::Name() const
{
    if (!d_)
        notBound();
    return d_->name;
}
int ControlArrayBase::Count() const { return d_ ? static_cast<int>(d_->elements.size()) : 0; }
int ControlArrayBase::LBound() const
{
    if (!d_ || d_->elements.empty())
        notBound();
    return d_->elements.begin()->first;
}
int ControlArrayBase::UBound() const
{
    if (!d_ || d_->elements.empty())
        notBound();
    return d_->elements.rbegin()->first;
}
std::vector<int> ControlArrayBase::Indexes() const
{
    std::vector<int> out;
    if (d_)
        for (auto &[i, c] : d_->elements)
            out.push_back(i);
    return out;
}
bool ControlArrayBase::Exists(int index) const { return d_ && d_->elements.count(index) > 0; }
ArrayEvents *ControlArrayBase::operator->() const
{
    if (!d_)
        notBound();
    return &d_->events;
}
Control *ControlArrayBase::element(int index) const
{
    if (!d_)
        notBound();
    auto it = d_->elements.find(index);
    if (it == d_->elements.end())
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return it->second;
}

// ---- TextBox ---------------------------------------------------------------------------------

namespace {
// Typing and pasting stop at MaxLength; text set from code may be longer (VB limits only the
// user) and may then only get shorter by typing.
class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(const TextBox *box, QObject *parent) : QValidator(parent), box_(box) {}
    State validate(QString &input, int &) const override
    {
        return box_->acceptsTyped(static_cast<int>(input.size())) ? Acceptable : Invalid;
    }

private:
    const TextBox *box_;
};
} // namespace

TextBox::TextBox(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::TextBox, name, index)
{
    line_ = new QLineEdit(parent);
    line_->setMaxLength(32767);
    line_->setValidator(new MaxLengthValidator(this, line_));
    setWidget(line_);
    hookSignals();
}

void TextBox::hookSignals()
{
    // The context menu's Paste goes through Paste, as the keys do.
    widget_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_, [this](const QPoint &pos) { FromToolkit entered; showContextMenu(pos); });
    if (line_)
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this](const QString &t) {
            FromToolkit entered;
            acceptedLength_ = static_cast<int>(t.size());
            fireChange();
        });
    else
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] { FromToolkit entered; fireChange(); });
}

QWidget *TextBox::keyWidget() const { return widget_; }

void TextBox::showContextMenu(const QPoint &pos)
{
    QMenu *menu = line_ ? line_->createStandardContextMenu() : multi_->createStandardContextMenu();
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste")) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, a, [this] { FromToolkit entered; Paste(); });
        }
    menu->exec(widget_->mapToGlobal(pos));
    delete menu;
}

void TextBox::SetInputFilter(std::function<QString(const QString &)> filter)
{
    inputFilter_ = std::move(filter);
    widget_->setAcceptDrops(!inputFilter_);
}

void TextBox::Paste()
{
    if (Locked())
        return;
    QString text = QGuiApplication::clipboard()->text();
    if (line_)   // one line: the line breaks of a copied block go
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    if (inputFilter_)
        text = inputFilter_(text);
    if (maxLength_ > 0) {
        const int room = maxLength_ - (static_cast<int>(Text().size()) - SelLength());
        text = text.left(std::max(0, room));
    }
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
    return newLength <= acceptedLength_;
}

QString TextBox::Text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TextBox::SetText(const QString &t)
{
    if (line_) {
        line_->setText(t);
        line_->setCursorPosition(0);
    } else if (t != multi_->toPlainText()) {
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
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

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
    return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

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
    alignment_ = a;
    const Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (line_)
        line_->setAlignment(h | Qt::AlignVCenter);
    else
        multi_->document()->setDefaultTextOption(QTextOption(h));
}

void TextBox::SetMultiLine(bool b)
{
    if (b == MultiLine())
        return;
    QWidget *old = widget_;
    const QString text = Text();
    const bool locked = Locked();
    if (b) {
        multi_ = new QPlainTextEdit(old->parentWidget());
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
    passwordChar_ = c.left(1);
    if (line_)
        line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const TextBox &>(other);
    SetMultiLine(o.MultiLine());
    Control::copyDesignFrom(other);
    maxLength_ = o.maxLength_;
    SetAlignment(o.alignment_);
    SetPasswordChar(o.passwordChar_);
    SetLocked(o.Locked());
    QSignalBlocker block(widget_);
    SetText(o.Text());
}

// ---- Label -----------------------------------------------------------------------------------

Label::Label(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Label, name, index)
{
    auto *l = new QLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    setWidget(l);
}

void Label::SetCaption(const QString &c)
{
    const bool changed = c != caption_;
    caption_ = c;
    auto *l = static_cast<QLabel *>(widget());
    l->setText(plainCaption(c));
    if (autoSize_) {
        l->adjustSize();
        Control::Move(Left(), Top(), pixelsToTwips(l->width()), pixelsToTwips(l->height()));
    }
    if (changed)
        fireChange();
}

void Label::SetAlignment(int a)
{
    alignment_ = a;
    const Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    static_cast<QLabel *>(widget())->setAlignment(h | Qt::AlignTop);
}

bool Label::WordWrap() const { return static_cast<QLabel *>(widget())->wordWrap(); }
void Label::SetWordWrap(bool b) { static_cast<QLabel *>(widget())->setWordWrap(b); }

void Label::SetAutoSize(bool b)
{
    autoSize_ = b;
    if (b)
        SetCaption(caption_);
}

void Label::SetBackStyle(int s)
{
    backStyle_ = s;
    widget_->setAutoFillBackground(s == 1 && BackColor() != long(vbButtonFace));
}

void Label::SetBorderStyle(int s)
{
    borderStyle_ = s;
    auto *l = static_cast<QLabel *>(widget());
    l->setFrameStyle(s == 1 ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

void Label::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const Label &>(other);
    Control::copyDesignFrom(other);
    SetAlignment(o.alignment_);
    SetBackStyle(o.backStyle_);
    SetBorderStyle(o.borderStyle_);
    SetWordWrap(o.WordWrap());
    autoSize_ = o.autoSize_;
    caption_ = o.caption_;
    static_cast<QLabel *>(widget())->setText(plainCaption(caption_));
}

// ---- CommandButton ---------------------------------------------------------------------------

CommandButton::CommandButton(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::CommandButton, name, index)
{
    auto *b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    setWidget(b);
    QObject::connect(b, &QPushButton::clicked, b, [this] { FromToolkit entered; clicked(); });
}

namespace {
CommandButton *g_clicking = nullptr;
}

CommandButton *CommandButton::Clicking() { return g_clicking; }

void CommandButton::clicked()
{
    CommandButton *outer = g_clicking;
    g_clicking = this;
    try {
        fireClick();
    } catch (...) {
        g_clicking = outer;
        throw;
    }
    g_clicking = outer;
}

QString CommandButton::Caption() const { return static_cast<QPushButton *>(widget())->text(); }
void CommandButton::SetCaption(const QString &c) { static_cast<QPushButton *>(widget())->setText(c); }

void CommandButton::SetDefault(bool b)
{
    if (b)   // one default button per form, as in VB
        for (Control *c : form_->Controls())
            if (c != this && c->kind() == Kind::CommandButton)
                static_cast<CommandButton *>(c)->default_ = false, static_cast<QPushButton *>(c->widget())->setDefault(false);
    default_ = b;
    static_cast<QPushButton *>(widget())->setDefault(b);
}

void CommandButton::SetCancel(bool b)
{
    if (b)
        for (Control *c : form_->Controls())
            if (c != this && c->kind() == Kind::CommandButton)
                static_cast<CommandButton *>(c)->cancel_ = false;
    cancel_ = b;
}

void CommandButton::SetValue(bool b)
{
    if (b)
        fireClick();
}

void CommandButton::Click() { static_cast<QPushButton *>(widget())->click(); }

void CommandButton::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

// ---- CheckBox --------------------------------------------------------------------------------

namespace {
// The user toggles between unchecked and checked; grayed is set only from code, and a click
// on a grayed box checks it.
class CheckW : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};
} // namespace

CheckBox::CheckBox(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::CheckBox, name, index)
{
    auto *b = new CheckW(parent);
    b->setTristate(true);
    setWidget(b);
    QObject::connect(b, &QCheckBox::stateChanged, b, [this] { FromToolkit entered; fireClick(); });
}

QString CheckBox::Caption() const { return static_cast<QCheckBox *>(widget())->text(); }
void CheckBox::SetCaption(const QString &c) { static_cast<QCheckBox *>(widget())->setText(c); }

int CheckBox::Value() const
{
    switch (static_cast<QCheckBox *>(widget())->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::SetValue(int v)
{
    if (v < 0 || v > 2)
        vb::raise(380, QStringLiteral("Invalid property value"));
    static_cast<QCheckBox *>(widget())->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

// ---- OptionButton ----------------------------------------------------------------------------

OptionButton::OptionButton(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::OptionButton, name, index)
{
    auto *b = new QRadioButton(parent);
    setWidget(b);
    QObject::connect(b, &QRadioButton::clicked, b, [this, b] {
        FromToolkit entered;
        if (b->isChecked())
            fireClick();
    });
}

QString OptionButton::Caption() const { return static_cast<QRadioButton *>(widget())->text(); }
void OptionButton::SetCaption(const QString &c) { static_cast<QRadioButton *>(widget())->setText(c); }
bool OptionButton::Value() const { return static_cast<QRadioButton *>(widget())->isChecked(); }

void OptionButton::SetValue(bool on)
{
    auto *b = static_cast<QRadioButton *>(widget());
    if (on) {
        b->setChecked(true);
        fireClick();
    } else {
        b->setAutoExclusive(false);   // an exclusive button cannot be turned off on its own
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void OptionButton::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

// ---- Frame -----------------------------------------------------------------------------------

namespace {
// A frame as the layouts know it: its line runs half a text line below its top edge and its
// caption sits on the line, so that the controls placed near the top stay clear of the line.
class FrameW : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString caption = title();
        const int line = caption.isEmpty() ? 0 : fm.height() / 2;
        // The etched line of the old group boxes: a shadow line with a light line beside it.
        qDrawShadeRect(&p, rect().adjusted(0, line, 0, 0), palette(), true, 1, 0);
        if (caption.isEmpty())
            return;
        const QRect text = FrameCaptionRect(*this);
        if (autoFillBackground() || palette().isBrushSet(QPalette::Active, QPalette::Window))
            p.fillRect(text, palette().window());
        else
            p.fillRect(text, parentWidget() ? parentWidget()->palette().window() : palette().window());
        style()->drawItemText(&p, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                              QPalette::WindowText);
    }
};
} // namespace

QRect FrameCaptionRect(const QGroupBox &box)
{
    const QFontMetrics fm(box.font());
    constexpr int Left = 6, Padding = 2;
    return QRect(Left, 0, fm.horizontalAdvance(plainCaption(box.title())) + 2 * Padding, fm.height());
}

Frame::Frame(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Frame, name, index)
{
    setWidget(new FrameW(parent));
}

QWidget *Frame::hostWidget(int) const { return widget_; }
QString Frame::Caption() const { return static_cast<QGroupBox *>(widget())->title(); }
void Frame::SetCaption(const QString &c) { static_cast<QGroupBox *>(widget())->setTitle(c); }

void Frame::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

// ---- ListControl -----------------------------------------------------------------------------

int ListControl::sortedPosition(const QString &text) const
{
    static QCollator collator = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    int lo = 0, hi = ListCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (collator.compare(List(mid), text) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListControl::checkIndex(int index) const
{
    if (index < 0 || index >= ListCount())
        vb::raise(381, QStringLiteral("Invalid property array index"));
}

// ---- ComboBox --------------------------------------------------------------------------------

namespace {
// A locked combo neither drops down nor changes its choice from the keyboard or the wheel.
class ComboW : public QComboBox {
public:
    ComboW(const ComboBox *owner, QWidget *parent) : QComboBox(parent), owner_(owner) {}
    void showPopup() override
    {
        if (!owner_->Locked())
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (owner_->Locked() && !isEditable())
            return;
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        if (!owner_->Locked())
            QComboBox::wheelEvent(e);
    }

private:
    const ComboBox *owner_;
};
} // namespace

ComboBox::ComboBox(Form *form, const QString &name, int index, QWidget *parent)
    : ListControl(form, Kind::ComboBox, name, index)
{
    auto *c = new ComboW(this, parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(8);
    setWidget(c);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int i) {
        FromToolkit entered;
        if (!quiet_ && i >= 0)
            fireClick();
    });
    SetStyle(vbComboDropdown);
}

static QComboBox *combo(QWidget *w) { return static_cast<QComboBox *>(w); }

void ComboBox::SetStyle(int s)
{
    style_ = s == vbComboDropdownList ? vbComboDropdownList : vbComboDropdown;
    QComboBox *c = combo(widget_);
    ++quiet_;
    const int keep = c->currentIndex();
    c->setEditable(style_ != vbComboDropdownList);
    if (c->isEditable()) {
        c->setCompleter(nullptr);
        c->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
        c->lineEdit()->setReadOnly(locked_);
        if (hooked_ != c->lineEdit()) {
            hooked_ = c->lineEdit();
            QObject::connect(hooked_, &QLineEdit::textEdited, c, [this] { FromToolkit entered; fireChange(); });
        }
    } else {
        hooked_ = nullptr;
    }
    c->setCurrentIndex(keep);
    --quiet_;
}

QString ComboBox::Text() const { return combo(widget_)->currentText(); }

void ComboBox::SetText(const QString &t)
{
    QComboBox *c = combo(widget_);
    if (style_ == vbComboDropdownList) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).compare(t, Qt::CaseInsensitive) == 0) {
                SetListIndex(i);
                return;
            }
        vb::raise(err::PropertyReadOnly, QStringLiteral("'Text' property is read-only"));
    }
    if (c->currentText() == t)
        return;
    c->setEditText(t);
    fireChange();
}

void ComboBox::AddItem(const QString &text, int index)
{
    QComboBox *c = combo(widget_);
    if (index > c->count() || index < -1)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int pos = index >= 0 ? index : sorted_ ? sortedPosition(text) : c->count();
    const int before = c->currentIndex();
    const QString edit = c->currentText();
    ++quiet_;
    c->insertItem(pos, text);
    // Adding items never chooses one, and the typed text stays.
    if (before < 0 && c->currentIndex() != -1)
        c->setCurrentIndex(-1);
    if (c->isEditable() && c->currentText() != edit)
        c->setEditText(edit);
    --quiet_;
    newIndex_ = pos;
}

void ComboBox::RemoveItem(int index)
{
    QComboBox *c = combo(widget_);
    if (index < 0 || index >= c->count())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int before = c->currentIndex();
    const QString edit = c->currentText();
    ++quiet_;
    c->removeItem(index);
    if (index == before) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(edit);
    }
    --quiet_;
    newIndex_ = -1;
}

void ComboBox::Clear()
{
    QComboBox *c = combo(widget_);
    ++quiet_;
    c->clear();
    if (c->isEditable())
        c->clearEditText();
    --quiet_;
    newIndex_ = -1;
}

int ComboBox::ListCount() const { return combo(widget_)->count(); }

QString ComboBox::List(int index) const
{
    QComboBox *c = combo(widget_);
    return index >= 0 && index < c->count() ? c->itemText(index) : QString();
}

void ComboBox::SetList(int index, const QString &text)
{
    checkIndex(index);
    combo(widget_)->setItemText(index, text);
}

int ComboBox::ListIndex() const { return combo(widget_)->currentIndex(); }

void ComboBox::SetListIndex(int index)
{
    QComboBox *c = combo(widget_);
    if (index < -1 || index >= c->count())
        vb::raise(380, QStringLiteral("Invalid property value"));
    if (index == c->currentIndex())
        return;
    if (index == -1) {
        ++quiet_;
        c->setCurrentIndex(-1);
        --quiet_;
        return;
    }
    c->setCurrentIndex(index);
}

static long ItemDataOf(QComboBox *c, int i) { return static_cast<long>(c->itemData(i, Qt::UserRole).toLongLong()); }

long ComboBox::ItemData(int index) const
{
    checkIndex(index);
    return ItemDataOf(combo(widget_), index);
}

void ComboBox::SetItemData(int index, long data)
{
    checkIndex(index);
    combo(widget_)->setItemData(index, QVariant::fromValue<qlonglong>(data), Qt::UserRole);
}

void ComboBox::SetLocked(bool b)
{
    locked_ = b;
    if (QLineEdit *e = combo(widget_)->lineEdit())
        e->setReadOnly(b);
}

static QLineEdit *editOf(QWidget *w)
{
    QLineEdit *e = combo(w)->lineEdit();
    if (!e)
        notSupported();
    return e;
}

int ComboBox::SelStart() const
{
    QLineEdit *e = editOf(widget_);
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void ComboBox::SetSelStart(int s) { editOf(widget_)->setCursorPosition(std::max(0, s)); }
int ComboBox::SelLength() const { return static_cast<int>(editOf(widget_)->selectedText().size()); }
void ComboBox::SetSelLength(int n)
{
    QLineEdit *e = editOf(widget_);
    const int start = SelStart();
    n = std::clamp(n, 0, static_cast<int>(e->text().size()) - start);
    if (n == 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, n);
}

void ComboBox::SetMaxLength(int n)
{
    maxLength_ = std::max(0, n);
    if (QLineEdit *e = combo(widget_)->lineEdit())
        e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void ComboBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const ComboBox &>(other);
    Control::copyDesignFrom(other);
    sorted_ = o.sorted_;
    SetMaxLength(o.maxLength_);
    SetStyle(o.style_);
    SetLocked(o.locked_);
}

// ---- ListBox ---------------------------------------------------------------------------------

ListBox::ListBox(Form *form, const QString &name, int index, QWidget *parent)
    : ListControl(form, Kind::ListBox, name, index)
{
    auto *l = new QListWidget(parent);
    l->setUniformItemSizes(true);
    setWidget(l);
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
        FromToolkit entered;
        if (!quiet_ && row >= 0 && multiSelect_ == vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        FromToolkit entered;
        if (!quiet_ && multiSelect_ != vbMultiSelectNone)
            fireClick();
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { FromToolkit entered; fireDblClick(); });
}

static QListWidget *listw(QWidget *w) { return static_cast<QListWidget *>(w); }

QString ListBox::Text() const
{
    const int i = ListIndex();
    return i >= 0 ? List(i) : QString();
}

void ListBox::AddItem(const QString &text, int index)
{
    QListWidget *l = listw(widget_);
    if (index > l->count() || index < -1)
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int pos = index >= 0 ? index : sorted_ ? sortedPosition(text) : l->count();
    const int before = l->currentRow();
    ++quiet_;
    l->insertItem(pos, text);
    if (before < 0 && l->currentRow() >= 0)
        l->setCurrentRow(-1);
    --quiet_;
    newIndex_ = pos;
}

void ListBox::RemoveItem(int index)
{
    QListWidget *l = listw(widget_);
    if (index < 0 || index >= l->count())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    const int before = l->currentRow();
    ++quiet_;
    delete l->takeItem(index);
    if (index == before) {
        l->setCurrentRow(-1);
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
    }
    --quiet_;
    newIndex_ = -1;
}

void ListBox::Clear()
{
    ++quiet_;
    listw(widget_)->clear();
    --quiet_;
    newIndex_ = -1;
}

int ListBox::ListCount() const { return listw(widget_)->count(); }

QString ListBox::List(int index) const
{
    QListWidget *l = listw(widget_);
    return index >= 0 && index < l->count() ? l->item(index)->text() : QString();
}

void ListBox::SetList(int index, const QString &text)
{
    checkIndex(index);
    listw(widget_)->item(index)->setText(text);
}

int ListBox::ListIndex() const { return listw(widget_)->currentRow(); }

void ListBox::SetListIndex(int index)
{
    QListWidget *l = listw(widget_);
    if (index < -1 || index >= l->count())
        vb::raise(380, QStringLiteral("Invalid property value"));
    if (index == l->currentRow())
        return;
    if (index == -1) {
        ++quiet_;
        l->setCurrentRow(-1);
        if (multiSelect_ == vbMultiSelectNone)
            l->clearSelection();
        --quiet_;
        return;
    }
    if (multiSelect_ == vbMultiSelectNone) {
        l->setCurrentRow(index);
    } else {
        ++quiet_;
        l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        --quiet_;
        fireClick();
    }
}

long ListBox::ItemData(int index) const
{
    checkIndex(index);
    return static_cast<long>(listw(widget_)->item(index)->data(Qt::UserRole).toLongLong());
}

void ListBox::SetItemData(int index, long data)
{
    checkIndex(index);
    listw(widget_)->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

void ListBox::SetMultiSelect(int m)
{
    multiSelect_ = m;
    listw(widget_)->setSelectionMode(m == vbMultiSelectSimple ? QAbstractItemView::MultiSelection
                                     : m == vbMultiSelectExtended ? QAbstractItemView::ExtendedSelection
                                                                  : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    checkIndex(index);
    return listw(widget_)->item(index)->isSelected();
}

void ListBox::SetSelected(int index, bool on)
{
    checkIndex(index);
    QListWidget *l = listw(widget_);
    if (multiSelect_ == vbMultiSelectNone) {
        if (on)
            SetListIndex(index);
        else if (index == l->currentRow())
            SetListIndex(-1);
        return;
    }
    l->item(index)->setSelected(on);
}

int ListBox::SelCount() const { return static_cast<int>(listw(widget_)->selectedItems().size()); }

int ListBox::TopIndex() const
{
    QListWidget *l = listw(widget_);
    const QModelIndex i = l->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : (l->count() ? 0 : -1);
}

void ListBox::SetTopIndex(int index)
{
    checkIndex(index);
    QListWidget *l = listw(widget_);
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

void ListBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const ListBox &>(other);
    Control::copyDesignFrom(other);
    sorted_ = o.sorted_;
    SetMultiSelect(o.multiSelect_);
}

// ---- PictureBox, Image, Shape, Line ----------------------------------------------------------

namespace {
template <class C>
class PaintW : public QWidget {
public:
    PaintW(C *owner, QWidget *parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent *) override { owner_->paintOn(this); }

private:
    C *owner_;
};

bool readPicture(const QString &path, QPixmap &out)
{
    QPixmap p;
    if (path.isEmpty() || !p.load(path)) {
        MsgBox(QStringLiteral("Nie można odczytać obrazu z pliku \"%1\".").arg(path), vbExclamation);
        return false;
    }
    out = p;
    return true;
}
} // namespace

PictureBox::PictureBox(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::PictureBox, name, index)
{
    auto *w = new PaintW<PictureBox>(this, parent);
    w->setFocusPolicy(Qt::StrongFocus);
    setWidget(w);
}

QWidget *PictureBox::hostWidget(int) const { return widget_; }

void PictureBox::paintOn(QWidget *w)
{
    QPainter p(w);
    p.fillRect(w->rect(), vbColor(BackColor()));
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    if (!canvas_.isNull())
        p.drawImage(0, 0, canvas_);
    if (borderStyle_ == 1) {
        p.setPen(w->palette().color(QPalette::Dark));
        p.drawRect(w->rect().adjusted(0, 0, -1, -1));
    }
}

bool PictureBox::LoadPicture(const QString &path)
{
    QPixmap p;
    if (!readPicture(path, p))
        return false;
    SetPicture(p);
    return true;
}

void PictureBox::SetPicture(const QPixmap &p)
{
    picture_ = p;
    widget_->update();
}

void PictureBox::SetBorderStyle(int s)
{
    borderStyle_ = s;
    widget_->update();
}

QImage &PictureBox::canvas()
{
    const QSize size = widget_->size().expandedTo(QSize(1, 1));
    if (canvas_.size() != size) {
        QImage grown(size.expandedTo(canvas_.size()), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!canvas_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, canvas_);
        }
        canvas_ = grown;
    }
    return canvas_;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long color, int box)
{
    QImage &img = canvas();
    QPainter p(&img);
    const QColor c = vbColor(color == -1 ? ForeColor() : color);
    const QPointF a(x1 / TwipsPerPixel, y1 / TwipsPerPixel), b(x2 / TwipsPerPixel, y2 / TwipsPerPixel);
    p.setPen(c);
    if (box == 0)
        p.drawLine(a, b);
    else if (box == 1)
        p.drawRect(QRectF(a, b).normalized());
    else
        p.fillRect(QRectF(a, b).normalized(), c);
    widget_->update();
}

void PictureBox::Cls()
{
    if (!canvas_.isNull())
        canvas_.fill(Qt::transparent);
    widget_->update();
}

void PictureBox::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const PictureBox &>(other);
    Control::copyDesignFrom(other);
    borderStyle_ = o.borderStyle_;
    picture_ = o.picture_;
}

namespace {
class ImageW : public QLabel {
public:
    using QLabel::QLabel;
};
} // namespace

Image::Image(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Image, name, index)
{
    setWidget(new ImageW(parent));
}

bool Image::LoadPicture(const QString &path)
{
    QPixmap p;
    if (!readPicture(path, p))
        return false;
    SetPicture(p);
    return true;
}

void Image::SetPicture(const QPixmap &p)
{
    picture_ = p;
    show();
}

void Image::SetStretch(bool b)
{
    stretch_ = b;
    show();
}

void Image::show()
{
    auto *l = static_cast<QLabel *>(widget());
    l->setScaledContents(stretch_);
    l->setPixmap(picture_);
    // Without Stretch the control takes the size of its picture.
    if (!stretch_ && !picture_.isNull())
        Control::Move(Left(), Top(), pixelsToTwips(picture_.width()), pixelsToTwips(picture_.height()));
}

void Image::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const Image &>(other);
    Control::copyDesignFrom(other);
    stretch_ = o.stretch_;
    SetPicture(o.picture_);
}

Shape::Shape(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Shape, name, index)
{
    auto *w = new PaintW<Shape>(this, parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(w);
}

void Shape::SetShape(int s) { shape_ = s, widget_->update(); }
void Shape::SetBorderColor(long c) { borderColor_ = c, widget_->update(); }
void Shape::SetBorderWidth(int w) { borderWidth_ = std::max(1, w), widget_->update(); }
void Shape::SetFillColor(long c) { fillColor_ = c, widget_->update(); }
void Shape::SetFillStyle(int s) { fillStyle_ = s, widget_->update(); }
void Shape::SetBackStyle(int s) { backStyle_ = s, widget_->update(); }

void Shape::paintOn(QWidget *w)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(w->rect()).adjusted(borderWidth_ / 2.0, borderWidth_ / 2.0, -borderWidth_ / 2.0 - 0.5, -borderWidth_ / 2.0 - 0.5);
    if (shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    QPainterPath path;
    if (shape_ == vbShapeOval || shape_ == vbShapeCircle)
        path.addEllipse(r);
    else if (shape_ == vbShapeRoundedRectangle || shape_ == vbShapeRoundedSquare)
        path.addRoundedRect(r, 15, 15, Qt::RelativeSize);
    else
        path.addRect(r);
    if (backStyle_ == 1)
        p.fillPath(path, vbColor(BackColor()));
    if (fillStyle_ == 0)
        p.fillPath(path, vbColor(fillColor_));
    p.setPen(QPen(vbColor(borderColor_), borderWidth_));
    p.drawPath(path);
}

void Shape::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const Shape &>(other);
    Control::copyDesignFrom(other);
    shape_ = o.shape_, borderWidth_ = o.borderWidth_, fillStyle_ = o.fillStyle_, backStyle_ = o.backStyle_;
    borderColor_ = o.borderColor_, fillColor_ = o.fillColor_;
}

Line::Line(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Line, name, index)
{
    auto *w = new PaintW<Line>(this, parent);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(w);
}

void Line::Move(double left, double top, double width, double height) { SetPoints(left, top, width, height); }

void Line::SetPoints(double x1, double y1, double x2, double y2)
{
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    // The widget covers the line's box, widened by the pen on each side.
    const double pad = borderWidth_ * TwipsPerPixel;
    Control::Move(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad, std::abs(y2 - y1) + 2 * pad);
    widget_->update();
}

void Line::SetBorderColor(long c) { borderColor_ = c, widget_->update(); }
void Line::SetBorderWidth(int w)
{
    borderWidth_ = std::max(1, w);
    SetPoints(x1_, y1_, x2_, y2_);
}

void Line::paintOn(QWidget *w)
{
    QPainter p(w);
    p.setPen(QPen(vbColor(borderColor_), borderWidth_));
    const double ox = Left(), oy = Top();
    p.drawLine(QPointF((x1_ - ox) / TwipsPerPixel, (y1_ - oy) / TwipsPerPixel), QPointF((x2_ - ox) / TwipsPerPixel, (y2_ - oy) / TwipsPerPixel));
}

void Line::copyDesignFrom(const Control &other)
{
    auto &o = static_cast<const Line &>(other);
    Control::copyDesignFrom(other);
    borderColor_ = o.borderColor_, borderWidth_ = o.borderWidth_;
    SetPoints(o.x1_, o.y1_, o.x2_, o.y2_);
}

// ---- Timer -----------------------------------------------------------------------------------

Timer::Timer(Form *form, const QString &name, int index)
    : Control(form, Kind::Timer, name, index), timer_(new QTimer)
{
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { FromToolkit entered; fireTimer(); });
}

Timer::~Timer() { delete timer_; }

void Timer::SetInterval(int ms)
{
    interval_ = std::max(0, ms);
    update();
}

void Timer::SetEnabled(bool b)
{
    Control::SetEnabled(b);
    update();
}

void Timer::update()
{
    if (Enabled() && interval_ > 0 && form_->IsLoaded())
        timer_->start(interval_);
    else
        timer_->stop();
}

void Timer::fireTimer()
{
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onTimer)
            f();
        if (array_)
            if (auto f = array_->events.onTimer)
                f(Index());
    });
}

void Timer::formLoaded() { update(); }
void Timer::formUnloaded() { timer_->stop(); }

void Timer::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    interval_ = static_cast<const Timer &>(other).interval_;
    update();
}

} // namespace forms

// The controls of a form: units and colours, the Control base, control arrays, labels, buttons,
// check and option buttons, frames.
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
// Exact, while the other direction rounds: 100 twips become 7 pixels, and 7 pixels come back as
// 105 twips.
double pixelsToTwips(int pixels) { return static_cast<double>(pixels) * TwipsPerPixel; }

QColor vbColor(long c)
{
    // The high bit marks a system colour, whose low byte picks a role of the current palette.
    // 0x8000000F has no case of its own and takes the default, the button colour.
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
    // Red is in the lowest byte and blue in the highest of the three, the reverse of the usual RGB
    // notation: 0xFF0000 is pure blue.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The reverse of the plain colours in vbColor. A system colour does not survive the round trip: it
// comes back as the fixed red, green and blue it had in the palette at that moment.
long toVbColor(const QColor &c) { return static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) | (static_cast<long>(c.blue()) << 16); }

// Gives the caption as it is read on the screen: a single "&" marks the access key and is dropped,
// a double one stands for the character itself. "&Save && exit" becomes "Save & exit", and a lone
// "&" at the end disappears.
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

// Shared by the properties that a kind of control does not have.
[[noreturn]] static void notSupported() { vb::raise(err::NotSupported, QStringLiteral("Object doesn't support this property or method")); }

// ---- Control ---------------------------------------------------------------------------------

Control::Control(Form *form, Kind kind, const QString &name, int index)
    : form_(form), kind_(kind), name_(name), index_(index)
{
}

Control::~Control()
{
    // The form hears of it first, while the widget still exists.
    form_->controlDestroyed(this);
    if (widget_) {
        // Only our own connections (their context is the widget): a wildcard disconnect would
        // also cut the toolkit's watch of the widget's end (its accessibility cache), which then
        // keeps what it made for the widget for the whole session.
        QObject::disconnect(widget_, nullptr, widget_, nullptr);
        delete widget_;
    }
}

// By default a control cannot hold others; containers such as Frame override this.
QWidget *Control::hostWidget(int) const { return nullptr; }

// From here on the control owns the widget and deletes it in its destructor. Derived constructors
// call this once their widget is made.
void Control::setWidget(QWidget *w)
{
    widget_ = w;
    if (!w)
        return;
    // An element of a control array is named with its index, such as "Name(3)"; a negative index
    // means a control outside any array.
    w->setObjectName(index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_);
    form_->watchWidget(this);
    // Colours set before there was a widget take effect now.
    applyColors();
}

bool Control::eventsOn() const { return form_->eventsOn(); }

// Belongs before the first Move: the container decides from where applyGeometry measures the top,
// and the array is where the fire functions look for the shared handlers.
void Control::attach(Control *container, int page, detail::ArrayData *array)
{
    container_ = container;
    containerPage_ = page;
    array_ = array;
}

// Stores the wished position and, for a control aligned directly on the form, leaves the final
// geometry to the form's layout. Negative sizes become 0.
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
    // The right and bottom edges are rounded, not the sizes, so that controls that touch in twips
    // also touch in pixels. With left and width both 100, x is 7 and the right edge 200 rounds to
    // 13, so the width is 6 and a neighbour at 200 starts exactly there.
    const int w = std::max(0, twipsToPixels(left_ + width_) - x);
    const int h = std::max(0, twipsToPixels(top_ + height_) - y);
    // Directly on the form, y 0 is the top of the client area, so its offset is added; inside a
    // container the widget's parent already gives the origin.
    widget_->setGeometry(x, y + (container_ ? 0 : form_->clientTop()), w, h);
}

// The way back from a layout: sets the widget and stores the result in twips, taking the client
// offset off again. It does not go through Move, which would ask the form for another layout.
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
    // A control inside a container takes no part in the form's layout; its setting is merely
    // stored.
    if (!container_)
        form_->layoutAligned();
}

void Control::SetEnabled(bool b)
{
    // The control's own setting is stored, since Qt also reports a widget as disabled when its
    // parent is.
    enabled_ = b;
    if (widget_)
        widget_->setEnabled(b);
}

void Control::SetVisible(bool b)
{
    visible_ = b;
    if (widget_)
        widget_->setVisible(b);
    // An aligned control that appears or disappears changes the room of the others, so the form
    // lays them out again.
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
    // -1 means that no colour was set. The default then depends on the kind: window background for
    // those that show text or lists, button face for the rest.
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
    // With neither colour set, the widget keeps the palette it gets from Qt.
    if (!widget_ || (backColor_ == -1 && foreColor_ == -1))
        return;
    QPalette pal = widget_->palette();
    if (backColor_ != -1) {
        const QColor c = vbColor(backColor_);
        // Which of these roles a widget paints its background with depends on its class, so all
        // three get the colour.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(role, c);
        // A label is filled only when its back style is 1; otherwise what lies behind it must show
        // through.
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

// Reads the widget's font, changes one property and sets it back, so the other properties survive.
// Without a widget the change is lost, not kept for later.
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
    // The family is set as LiberationFamily gives it, so FontName may answer with a different name
    // from the one passed in.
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

// Wider than the kinds that take the focus: a label or a frame has a place in the tab order but
// SetFocus refuses it.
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
    // The form keeps the order and the control stores no number of its own.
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
    // isVisibleTo asks whether the widget and the containers between it and the form are shown, so
    // a field in a hidden frame is refused. It says nothing of the form itself, hence the separate
    // test.
    return focusableKind(kind_) && k && form_->isVisible() && k->isEnabled() && k->isVisibleTo(form_);
}

void Control::SetFocus()
{
    // Two different errors: 438 for a kind that never takes the focus, 5 for a control that could
    // but is hidden or disabled at the moment.
    if (!focusableKind(kind_))
        notSupported();
    if (!CanTakeFocus())
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    keyWidget()->setFocus(Qt::OtherFocusReason);
}

// Answers from the form's own record of the focused control instead of asking Qt.
bool Control::HasFocus() const { return form_->focusCtl_ == this; }

// The base versions for kinds without these properties: reading or setting one raises 438. Kinds
// that have them override them.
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
    // repaint draws at once, where update would wait for the event loop, so a long handler can
    // show its progress.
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
    // While the form has its events off, neither the control's own handler nor the array's is
    // called.
    if (!eventsOn())
        return;
    RunHandler([this] {
        if (auto f = onClick)
            f();
        // Both calls are inside one RunHandler, so an error that escapes the first handler also
        // skips the array's.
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
// The key code is passed by reference through both handlers, so the caller sees what they made of
// it.
void Control::fireKeyDown(int &keyCode, int shift)
{
    if (!eventsOn())
        return;
    RunHandler([&] {
        if (auto f = onKeyDown)
            f(keyCode, shift);
        // A handler swallows the key by setting the code to 0, and the array's handler is then not
        // called.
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
        // As with key codes, a character set to 0 by the control's own handler goes no further.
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

// Takes over the look and the settings of another control. Name, index, container, alignment,
// visibility and event handlers are not copied. Derived classes call this first and then add their
// own properties.
void Control::copyDesignFrom(const Control &o)
{
    tag_ = o.tag_;
    tabStop_ = o.tabStop_;
    enabled_ = o.enabled_;
    backColor_ = o.backColor_;
    foreColor_ = o.foreColor_;
    if (widget_ && o.widget_) {
        // Font and tooltip are kept in the widgets and not in members, so they can be copied only
        // when both widgets exist.
        widget_->setFont(o.widget_->font());
        widget_->setToolTip(o.widget_->toolTip());
        widget_->setEnabled(o.enabled_);
    }
    applyColors();
    // The position goes through this control's own Move, so it is measured from its own container
    // and not from the other's.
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
// An unbound array counts as empty here, while the bounds and the element access raise 730.
int ControlArrayBase::Count() const { return d_ ? static_cast<int>(d_->elements.size()) : 0; }
int ControlArrayBase::LBound() const
{
    if (!d_ || d_->elements.empty())
        notBound();
    // The elements are ordered by index, so the first has the lowest. Gaps are allowed: with
    // elements 1, 2 and 5 the bounds are 1 and 5 but Count is 3, so not every number between the
    // bounds need exist.
    return d_->elements.begin()->first;
}
int ControlArrayBase::UBound() const
{
    if (!d_ || d_->elements.empty())
        notBound();
    return d_->elements.rbegin()->first;
}
// A snapshot in ascending order. Walking it instead of the elements themselves allows elements to
// be added or removed on the way.
std::vector<int> ControlArrayBase::Indexes() const
{
    std::vector<int> out;
    if (d_)
        for (auto &[i, c] : d_->elements)
            out.push_back(i);
    return out;
}
bool ControlArrayBase::Exists(int index) const { return d_ && d_->elements.count(index) > 0; }
// Gives access to the handlers shared by the whole array; they receive the index of the element as
// their first argument.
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
    // An index that falls in a gap raises 340, just like one outside the bounds.
    if (it == d_->elements.end())
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return it->second;
}

// ---- Label -----------------------------------------------------------------------------------

Label::Label(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Label, name, index)
{
    auto *l = new QLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Captions are never read as markup. Access key marks are taken out by plainCaption before the
    // text gets here.
    l->setTextFormat(Qt::PlainText);
    setWidget(l);
}

void Label::SetCaption(const QString &c)
{
    // Compared before the caption is overwritten. The change event comes last, when the label
    // already has its new text and size.
    const bool changed = c != caption_;
    caption_ = c;
    auto *l = static_cast<QLabel *>(widget());
    l->setText(plainCaption(c));
    if (autoSize_) {
        // The label takes the size its text needs. Move then stores that size in twips while left
        // and top stay as they were.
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
    // Setting the same caption again fits the size to the text without firing a change event,
    // because the text does not differ.
    if (b)
        SetCaption(caption_);
}

void Label::SetBackStyle(int s)
{
    backStyle_ = s;
    // Style 1 fills the label's rectangle, except when its colour is the button face: the fill is
    // then left off and the background behind it shows.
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
    // The other control must be a label too; the cast is not checked.
    auto &o = static_cast<const Label &>(other);
    Control::copyDesignFrom(other);
    SetAlignment(o.alignment_);
    SetBackStyle(o.backStyle_);
    SetBorderStyle(o.borderStyle_);
    SetWordWrap(o.WordWrap());
    // Flag and caption are set directly, not by SetAutoSize and SetCaption, so that copying
    // neither fires a change event nor alters the size just copied.
    autoSize_ = o.autoSize_;
    caption_ = o.caption_;
    static_cast<QLabel *>(widget())->setText(plainCaption(caption_));
}

// ---- CommandButton ---------------------------------------------------------------------------

CommandButton::CommandButton(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::CommandButton, name, index)
{
    auto *b = new QPushButton(parent);
    // Otherwise Qt would let a focused button in a dialog act as the default one; here that is
    // decided by SetDefault alone.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    setWidget(b);
    // The button is its own context, so the destructor's disconnect cuts this connection before
    // the widget is deleted.
    QObject::connect(b, &QPushButton::clicked, b, [this] { FromToolkit entered; clicked(); });
}

namespace {
// The button whose click is being handled, or null when there is none.
CommandButton *g_clicking = nullptr;
}

CommandButton *CommandButton::Clicking() { return g_clicking; }

void CommandButton::clicked()
{
    // Clicks can nest when a handler clicks another button. The outer button is remembered and put
    // back afterwards, so Clicking is right again for the rest of the outer handler.
    CommandButton *outer = g_clicking;
    g_clicking = this;
    try {
        fireClick();
    } catch (...) {
        // Without this, an exception passing through would leave Clicking pointing at a button
        // whose handler has ended.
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
    // One cancel button per form, as with the default one. QPushButton has no such notion, so the
    // flag is all there is to clear.
    if (b)
        for (Control *c : form_->Controls())
            if (c != this && c->kind() == Kind::CommandButton)
                static_cast<CommandButton *>(c)->cancel_ = false;
    cancel_ = b;
}

void CommandButton::SetValue(bool b)
{
    // Fires the event directly, past clicked(), so Clicking does not name this button meanwhile.
    // Setting False does nothing.
    if (b)
        fireClick();
}

// Goes through Qt like a real click: a disabled button ignores it, and Clicking is set during the
// handler.
void CommandButton::Click() { static_cast<QPushButton *>(widget())->click(); }

void CommandButton::copyDesignFrom(const Control &other)
{
    // Default and Cancel are not copied, as a form has at most one button of each.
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
    // Replaces Qt's cycle through all three states, which would let the user reach the grayed one.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};
} // namespace

CheckBox::CheckBox(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::CheckBox, name, index)
{
    auto *b = new CheckW(parent);
    b->setTristate(true);
    setWidget(b);
    // stateChanged also comes when code changes the state, so SetValue fires a click, though not
    // when the value stays the same.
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
    // Accepts 0 to 2 and raises 380 for the rest, leaving the box as it was.
    if (v < 0 || v > 2)
        vb::raise(380, QStringLiteral("Invalid property value"));
    static_cast<QCheckBox *>(widget())->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::copyDesignFrom(const Control &other)
{
    // The value is not copied: the new box keeps its own state.
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

// ---- OptionButton ----------------------------------------------------------------------------

OptionButton::OptionButton(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::OptionButton, name, index)
{
    auto *b = new QRadioButton(parent);
    setWidget(b);
    // clicked and not toggled: when the user picks another button of the group, the one that loses
    // its mark fires nothing.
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
        // setChecked does not emit clicked, so the event is fired by hand, even if the button was
        // on already. Turning it off fires nothing.
        fireClick();
    } else {
        b->setAutoExclusive(false);   // an exclusive button cannot be turned off on its own
        b->setChecked(false);
        // Exclusive again, so that a later choice in the group turns this button off as usual.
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
        // The line runs through the middle of the caption: with a font 16 pixels high it is at y 8
        // and the text covers 0 to 16. Without a caption it runs along the top edge.
        const int line = caption.isEmpty() ? 0 : fm.height() / 2;
        // The etched line of the old group boxes: a shadow line with a light line beside it.
        qDrawShadeRect(&p, rect().adjusted(0, line, 0, 0), palette(), true, 1, 0);
        if (caption.isEmpty())
            return;
        const QRect text = FrameCaptionRect(*this);
        // The text's rectangle is filled to erase the line behind it. The colour is the frame's
        // own when one was set, otherwise the parent's, which is what shows through the frame.
        if (autoFillBackground() || palette().isBrushSet(QPalette::Active, QPalette::Window))
            p.fillRect(text, palette().window());
        else
            p.fillRect(text, parentWidget() ? parentWidget()->palette().window() : palette().window());
        // Drawn from the raw title, since TextShowMnemonic itself turns the "&" into an underline.
        style()->drawItemText(&p, text, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                              QPalette::WindowText);
    }
};
} // namespace

// The place of the caption, measured without access key marks because they take no room on the
// screen. Text 40 pixels wide gives a rectangle 44 wide starting at x 6, with 2 pixels free on
// each side.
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

// Controls placed in the frame become children of its widget, so they move, hide and are disabled
// with it. There is one page, and the argument is ignored.
QWidget *Frame::hostWidget(int) const { return widget_; }
QString Frame::Caption() const { return static_cast<QGroupBox *>(widget())->title(); }
void Frame::SetCaption(const QString &c) { static_cast<QGroupBox *>(widget())->setTitle(c); }

void Frame::copyDesignFrom(const Control &other)
{
    // Copies the frame itself; the controls inside it are not copied.
    Control::copyDesignFrom(other);
    SetCaption(other.Caption());
}

} // namespace forms

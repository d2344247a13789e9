#include "platform/forms/form.h"
#include "platform/forms/accesskeys.h"
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"
#include "platform/forms/grid.h"
#include "platform/forms/handlererrors.h"
#include "platform/forms/listview.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menus.h"
#include "platform/forms/tabs.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace forms {

namespace {

std::vector<Form *> &loadedForms()
{
    static std::vector<Form *> forms;
    return forms;
}

QPointer<Form> &activeForm()
{
    static QPointer<Form> f;
    return f;
}

QString keyOf(const QString &name, int index) { return name.toLower() + u'#' + QString::number(index); }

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

Qt::CursorShape cursorFor(int pointer)
{
    switch (pointer) {
    case vbHourglass: return Qt::WaitCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// A control row's container text: "Frame1", "Frame1(2)", "Zakladki:1".
void parseContainer(const QString &text, QString &name, int &index, int &page)
{
    name = text.trimmed();
    index = -1;
    page = -1;
    const qsizetype colon = name.indexOf(u':');
    if (colon >= 0) {
        page = name.mid(colon + 1).toInt();
        name = name.left(colon);
    }
    const qsizetype paren = name.indexOf(u'(');
    if (paren >= 0 && name.endsWith(u')')) {
        index = name.mid(paren + 1, name.size() - paren - 2).toInt();
        name = name.left(paren);
    }
}

} // namespace

void throwKindMismatch(const QString &name) { vb::raise(13, QStringLiteral("Type mismatch: control '%1' is of another kind").arg(name)); }

// ---- life ------------------------------------------------------------------------------------

Form::Form(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::ClickFocus);
    setFont(ProgramFont());   // the layouts' font, whatever the desktop's
    if (!parent)
        setWindowFlag(Qt::Window);
    // No title until the window gives its caption: its internal name is never the user's.
}

Form::~Form()
{
    dying_ = true;
    auto &forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    if (activeForm() == this)
        activeForm() = nullptr;
    if (QMdiSubWindow *sw = subWindow()) {
        subWindowPtr_ = nullptr;
        sw->removeEventFilter(this);
        sw->setWidget(nullptr);
        setParent(nullptr);
        sw->deleteLater();
    }
    focusCtl_ = nullptr;
    widgetMap_.clear();
    // Contained controls were made after their containers and go first.
    while (!owned_.empty())
        owned_.pop_back();
}

const std::vector<Form *> &Form::Forms() { return loadedForms(); }

QMdiSubWindow *Form::subWindow() const { return static_cast<QMdiSubWindow *>(subWindowPtr_.data()); }

void Form::Load()
{
    if (loaded_ || retired_)
        return;
    loaded_ = true;
    loading_ = true;
    loadedForms().push_back(this);
    for (Control *c : controls_)
        c->formLoaded();
    try {
        Form_Load();
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
}

bool Form::IsShown() const
{
    if (!loaded_)
        return false;
    if (subWindow())
        return !subWindow()->isHidden() && !isHidden();
    return isVisible();
}

void Form::placeInitialFocus()
{
    if (focusWidget() && focusWidget() != this)
        return;
    // The control with the lowest TabIndex that can take the focus gets it when the form shows.
    for (Control *c : tabOrder_) {
        QWidget *k = c->keyWidget();
        if (c->TabStop() && k && k->focusPolicy() != Qt::NoFocus && k->isEnabled() && k->isVisibleTo(this)) {
            if (c->kind() == Kind::CheckBox || c->kind() == Kind::OptionButton || c->kind() == Kind::CommandButton ||
                c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox || c->kind() == Kind::ListBox ||
                c->kind() == Kind::PictureBox || c->kind() == Kind::SSTab || c->kind() == Kind::TabStrip ||
                c->kind() == Kind::MSFlexGrid || c->kind() == Kind::ListView) {
                k->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

void Form::Show(int modal, Form *owner)
{
    Load();
    if (!loaded_)
        return;   // Form_Load unloaded the form again
    if (owner && owner != this)
        owner_ = owner;
    if (modal == vbModal) {
        if (IsShown())
            vb::raise(400, QStringLiteral("Form already displayed; can't show modally"));
        if (!placed_ && designWidth_ > 0)
            Move(designLeft_, designTop_, designWidth_, designHeight_);
        placeOverMainWindow();
        modalShown_ = true;
        placeInitialFocus();
        if (Dialogs::scripted()) {
            show();
            activateWindow();
            Dialogs::runScriptedForm(*this);
            if (loaded_ && isVisible())
                Hide();
            modalShown_ = false;
            return;
        }
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        modalLoop_ = nullptr;
        setWindowModality(Qt::NonModal);
        modalShown_ = false;
        return;
    }
    if (mdiChild_ && MdiForm::main() && MdiForm::main() != this) {
        showInFrame();
        return;
    }
    if (!IsShown())
        placeOverMainWindow();
    placeInitialFocus();
    show();
    if (!Dialogs::scripted())   // window stacking means nothing to the test platforms
        raise();
    activateWindow();
}

void Form::showInFrame()
{
    MdiForm *frame = MdiForm::main();
    frame->Load();
    if (!frame->IsShown())
        frame->Show();
    if (!subWindow()) {
        auto *sw = new QMdiSubWindow;
        sw->setAttribute(Qt::WA_DeleteOnClose, false);
        const QSize inner = size();
        sw->setWidget(this);
        frame->area()->addSubWindow(sw);
        sw->installEventFilter(this);
        subWindowPtr_ = sw;
        applyWindowFlags();
        if (placed_) {
            sw->setGeometry(pixelsFromTwips(designLeft_, designTop_, designWidth_, designHeight_));
        } else {
            const int fw = sw->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sw);
            const int th = sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sw);
            sw->resize(inner.width() + 2 * fw, inner.height() + th + fw);
        }
        placedPx_ = sw->geometry();
        applySizeLimits();
    }
    placeInitialFocus();
    show();
    subWindow()->show();
    frame->area()->setActiveSubWindow(subWindow());
}

void Form::Hide()
{
    Load();
    if (subWindow())
        subWindow()->hide();
    hide();
    endModal();
}

void Form::endModal()
{
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::Unload(int cause)
{
    if (!loaded_ || unloading_)
        return true;
    if (!queryTree(cause))
        return false;
    return unloadTree();
}

std::vector<Form *> Form::dependents() const
{
    std::vector<Form *> out;
    for (Form *f : loadedForms())
        if (f != this && f->owner_ == this)
            out.push_back(f);
    return out;
}

bool Form::queryTree(int cause)
{
    int cancel = 0;
    Form_QueryUnload(cancel, cause);
    if (cancel)
        return false;
    for (Form *d : dependents())
        if (d->loaded_ && !d->unloading_ && !d->queryTree(dependentCause()))
            return false;
    return true;
}

bool Form::unloadTree()
{
    unloading_ = true;
    for (Form *d : dependents())
        if (d->loaded_ && !d->unloading_ && !d->unloadTree()) {
            unloading_ = false;
            return false;
        }
    int cancel = 0;
    try {
        Form_Unload(cancel);
    } catch (...) {
        unloading_ = false;
        throw;
    }
    if (cancel) {
        unloading_ = false;
        return false;
    }
    for (Control *c : controls_)
        c->formUnloaded();
    endModal();
    if (activeForm() == this)
        activeForm() = nullptr;
    focusCtl_ = nullptr;
    owner_ = nullptr;
    detachFromMdi();
    hide();
    auto &forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    loaded_ = false;
    unloading_ = false;
    movedSinceLoad_ = false;
    if (deleteOnUnload_) {
        retired_ = true;
        deleteLater();
    }
    return true;
}

void Form::detachFromMdi()
{
    QMdiSubWindow *sw = subWindow();
    if (!sw)
        return;
    subWindowPtr_ = nullptr;
    sizeLimited_ = false;   // the limits went with the subwindow
    sw->removeEventFilter(this);
    sw->hide();
    if (QMdiArea *area = sw->mdiArea())
        area->removeSubWindow(sw);
    sw->setWidget(nullptr);
    setParent(nullptr, Qt::Window);
    applyWindowFlags();
    sw->deleteLater();
}

void Form::closeFromSubWindow()
{
    RunHandler([this] { Unload(vbFormControlMenu); });
}

bool Form::UnloadAll(int cause)
{
    std::vector<Form *> all = loadedForms();
    for (Form *f : all) {
        int cancel = 0;
        f->Form_QueryUnload(cancel, cause);
        if (cancel)
            return false;
    }
    // Children and plain forms first, the frames last.
    std::stable_partition(all.begin(), all.end(), [](Form *f) { return !dynamic_cast<MdiForm *>(f); });
    for (Form *f : all) {
        if (!f->loaded_)
            continue;
        f->unloading_ = false;
        if (!f->unloadTree())
            return false;
    }
    return true;
}

void Form::ZOrder(int position)
{
    QWidget *w = outerWindow();
    if (position != 0) {
        w->lower();
        return;
    }
    if (subWindow()) {
        if (QMdiArea *area = subWindow()->mdiArea())
            area->setActiveSubWindow(subWindow());
        subWindow()->raise();
    } else {
        if (!Dialogs::scripted())
            raise();
        activateWindow();
    }
}

void Form::Refresh() { outerWindow()->repaint(); }

void Form::activate(Form *f)
{
    QPointer<Form> &current = activeForm();
    if (current == f)
        return;
    QPointer<Form> old = current;
    current = f;
    if (old)
        old->fireDeactivate();
    if (f)
        f->fireActivate();
}

void Form::fireActivate()
{
    if (eventsOn())
        RunHandler([this] { Form_Activate(); });
}

void Form::fireDeactivate()
{
    if (eventsOn())
        RunHandler([this] { Form_Deactivate(); });
}

void Form::fireResize()
{
    if (eventsOn())
        RunHandler([this] { Form_Resize(); });
}

// ---- look and place --------------------------------------------------------------------------

QString Form::Caption() const { return windowTitle(); }
void Form::SetCaption(const QString &c) { setWindowTitle(c); }

QWidget *Form::outerWindow() const { return subWindow() ? static_cast<QWidget *>(subWindow()) : const_cast<Form *>(this); }

int Form::WindowState() const
{
    const Qt::WindowStates s = outerWindow()->windowState();
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::SetWindowState(int state)
{
    QWidget *w = outerWindow();
    const Qt::WindowState s = state == vbMinimized ? Qt::WindowMinimized : state == vbMaximized ? Qt::WindowMaximized : Qt::WindowNoState;
    if (w->isHidden()) {
        w->setWindowState(s);
        return;
    }
    if (state == vbMinimized)
        w->showMinimized();
    else if (state == vbMaximized)
        w->showMaximized();
    else
        w->showNormal();
}

QRect Form::pixelsFromTwips(double l, double t, double w, double h) const
{
    const int x = twipsToPixels(l), y = twipsToPixels(t);
    return QRect(x, y, std::max(0, twipsToPixels(l + w) - x), std::max(0, twipsToPixels(t + h) - y));
}

QRect Form::outerRect() const
{
    if (subWindow())
        return subWindow()->geometry();
    return frameGeometry();
}

void Form::Move(double left, double top, double width, double height)
{
    designLeft_ = left, designTop_ = top, designWidth_ = width, designHeight_ = height;
    placed_ = true;
    if (loaded_ || loading_)
        movedSinceLoad_ = true;
    liftSizeLimits();
    const QRect px = pixelsFromTwips(left, top, width, height);
    if (subWindow()) {
        subWindow()->setGeometry(px);
    } else if (mdiChild_ && MdiForm::main() && MdiForm::main() != this) {
        // Placed in the frame when it is first shown; until then the client size is the outer size.
        resize(px.size());
        placedPx_ = px;
        return;
    } else {
        const QRect frame = frameGeometry(), inner = geometry();
        const int dw = frame.width() - inner.width(), dh = frame.height() - inner.height();
        move(px.topLeft());
        resize(std::max(0, px.width() - dw), std::max(0, px.height() - dh));
    }
    placedPx_ = outerRect();
    applySizeLimits();
}

// A window with a fixed border keeps the size its program gives it: the user cannot drag it
// larger or smaller (the window systems that take the fixed-size hint alone are few).
bool Form::fixedSize() const
{
    return borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog || borderStyle_ == vbFixedToolWindow;
}

void Form::liftSizeLimits()
{
    if (!sizeLimited_)
        return;
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    sizeLimited_ = false;
}

void Form::applySizeLimits()
{
    liftSizeLimits();
    if (!fixedSize() || (!subWindow() && !isWindow()) || dynamic_cast<MdiForm *>(this))
        return;
    if (subWindow() && (subWindow()->isMinimized() || subWindow()->isMaximized()))
        return;
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    limitedSize_ = w->size();
    w->setFixedSize(limitedSize_);
    sizeLimited_ = true;
}

// A window of its own that its program did not place since it loaded opens centred over the
// main window, not wherever its design put it (as VB's "centre over the owner").
void Form::placeOverMainWindow()
{
    if (movedSinceLoad_ || subWindow() || !isWindow() || dynamic_cast<MdiForm *>(this))
        return;
    MdiForm *frame = MdiForm::main();
    if (!frame || !frame->isVisible() || frame->isMinimized())
        return;
    const double left = frame->Left() + (frame->Width() - Width()) / 2;
    const double top = frame->Top() + (frame->Height() - Height()) / 2;
    Move(std::max(0.0, left), std::max(0.0, top), Width(), Height());
}

double Form::Left() const
{
    if (!subWindow() && mdiChild_ && MdiForm::main() && MdiForm::main() != this)
        return designLeft_;
    const QRect r = outerRect();
    return placed_ && r == placedPx_ ? designLeft_ : pixelsToTwips(r.x());
}

double Form::Top() const
{
    if (!subWindow() && mdiChild_ && MdiForm::main() && MdiForm::main() != this)
        return designTop_;
    const QRect r = outerRect();
    return placed_ && r == placedPx_ ? designTop_ : pixelsToTwips(r.y());
}

double Form::Width() const
{
    if (!subWindow() && mdiChild_ && MdiForm::main() && MdiForm::main() != this)
        return placed_ ? designWidth_ : pixelsToTwips(width());
    const QRect r = outerRect();
    return placed_ && r == placedPx_ ? designWidth_ : pixelsToTwips(r.width());
}

double Form::Height() const
{
    if (!subWindow() && mdiChild_ && MdiForm::main() && MdiForm::main() != this)
        return placed_ ? designHeight_ : pixelsToTwips(height());
    const QRect r = outerRect();
    return placed_ && r == placedPx_ ? designHeight_ : pixelsToTwips(r.height());
}

double Form::ScaleWidth() const { return pixelsToTwips(width()); }
double Form::ScaleHeight() const { return pixelsToTwips(std::max(0, height() - clientTop())); }

void Form::SetMousePointer(int p)
{
    mousePointer_ = p;
    if (p == vbDefault)
        unsetCursor();
    else
        setCursor(cursorFor(p));
}

long Form::BackColor() const { return backColor_ == -1 ? long(vbButtonFace) : backColor_; }

void Form::SetBackColor(long c)
{
    backColor_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(c));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Form::SetBorderStyle(int s)
{
    borderStyle_ = s;
    applyWindowFlags();
    applySizeLimits();
}
void Form::SetControlBox(bool b)
{
    controlBox_ = b;
    applyWindowFlags();
}
void Form::SetMinButton(bool b)
{
    minButton_ = b;
    applyWindowFlags();
}
void Form::SetMaxButton(bool b)
{
    maxButton_ = b;
    applyWindowFlags();
}
void Form::SetShowInTaskbar(bool b)
{
    showInTaskbar_ = b;
    applyWindowFlags();
}

void Form::applyWindowFlags()
{
    QWidget *w = subWindow() ? static_cast<QWidget *>(subWindow()) : this;
    if (!subWindow() && !isWindow())
        return;
    const bool wasVisible = w->isVisible();
    Qt::WindowFlags f = subWindow() ? Qt::SubWindow : Qt::Window;
    if (!subWindow() && (borderStyle_ == vbFixedDialog))
        f = Qt::Dialog;
    if (!subWindow() && (borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow || !showInTaskbar_))
        f = Qt::Tool;
    if (borderStyle_ == vbBSNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (controlBox_)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        const bool sizable = borderStyle_ == vbSizable || borderStyle_ == vbSizableToolWindow;
        if (controlBox_ && minButton_ && borderStyle_ != vbFixedDialog)
            f |= Qt::WindowMinimizeButtonHint;
        if (controlBox_ && maxButton_ && sizable)
            f |= Qt::WindowMaximizeButtonHint;
        if (!sizable && !subWindow())
            f |= Qt::MSWindowsFixedSizeDialogHint;
    }
    w->setWindowFlags(f);
    if (wasVisible)
        w->show();
}

// ---- controls --------------------------------------------------------------------------------

void Form::createControls(std::initializer_list<ControlRow> rows)
{
    for (const ControlRow &r : rows)
        makeControl(r);
}

void Form::createControls(const ControlRow *rows, int count)
{
    for (int i = 0; i < count; ++i)
        makeControl(rows[i]);
}

Control *Form::makeControl(const ControlRow &row)
{
    const QString name = QString::fromUtf8(row.name);
    if (findControl(name, row.index))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded: %1").arg(name));
    const bool isArray = row.index >= 0;
    const QString lower = name.toLower();
    const bool arrayExists = arrays_.count(lower) > 0;
    if ((isArray && !arrayExists && byKey_.count(keyOf(name, -1))) || (!isArray && arrayExists))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("A control array and a single control share the name %1").arg(name));

    Control *container = nullptr;
    int page = -1;
    QWidget *host = this;
    if (row.container && *row.container) {
        QString cname;
        int cindex;
        parseContainer(QString::fromUtf8(row.container), cname, cindex, page);
        container = control(cname, cindex);
        host = container->hostWidget(page);
        if (!host)
            vb::raise(err::InvalidProcedureCall, QStringLiteral("%1 cannot hold controls").arg(cname));
    }

    Control *c = nullptr;
    switch (row.kind) {
    case Kind::TextBox: c = new TextBox(this, name, row.index, host); break;
    case Kind::Label: c = new Label(this, name, row.index, host); break;
    case Kind::CommandButton: c = new CommandButton(this, name, row.index, host); break;
    case Kind::CheckBox: c = new CheckBox(this, name, row.index, host); break;
    case Kind::OptionButton: c = new OptionButton(this, name, row.index, host); break;
    case Kind::Frame: c = new Frame(this, name, row.index, host); break;
    case Kind::ComboBox: c = new ComboBox(this, name, row.index, host); break;
    case Kind::ListBox: c = new ListBox(this, name, row.index, host); break;
    case Kind::PictureBox: c = new PictureBox(this, name, row.index, host); break;
    case Kind::Image: c = new Image(this, name, row.index, host); break;
    case Kind::Shape: c = new Shape(this, name, row.index, host); break;
    case Kind::Line: c = new Line(this, name, row.index, host); break;
    case Kind::Timer: c = new Timer(this, name, row.index); break;
    case Kind::SSTab: c = new SSTab(this, name, row.index, host); break;
    case Kind::TabStrip: c = new TabStrip(this, name, row.index, host); break;
    case Kind::MSFlexGrid: c = new MSFlexGrid(this, name, row.index, host); break;
    case Kind::ListView: c = new ListView(this, name, row.index, host); break;
    case Kind::Toolbar: c = new Toolbar(this, name, row.index, host); break;
    case Kind::StatusBar: c = new StatusBar(this, name, row.index, host); break;
    case Kind::ImageList: c = new ImageList(this, name, row.index); break;
    case Kind::CommonDialog: c = new CommonDialog(this, name, row.index); break;
    case Kind::Menu: vb::raise(err::InvalidProcedureCall, QStringLiteral("Menus are made with createMenus"));
    }
    registerControl(c);
    c->attach(container, page, isArray ? arrays_[lower].get() : nullptr);
    // The picture boxes of an MDI frame line up along its top unless told otherwise.
    if (!container && row.kind == Kind::PictureBox && dynamic_cast<MdiForm *>(this))
        c->SetAlign(vbAlignTop);
    if (container && container->kind() == Kind::Toolbar)
        static_cast<Toolbar *>(container)->adopt(c);

    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    c->SetTag(QString::fromUtf8(row.tag ? row.tag : ""));
    c->Move(row.left, row.top, row.width, row.height);
    switch (row.kind) {
    case Kind::TextBox:
        static_cast<TextBox *>(c)->SetMaxLength(row.maxLength);
        if (!caption.isEmpty())
            c->SetText(caption);
        break;
    case Kind::ComboBox:
        static_cast<ComboBox *>(c)->SetMaxLength(row.maxLength);
        if (!caption.isEmpty())
            c->SetText(caption);
        break;
    case Kind::Label: case Kind::CommandButton: case Kind::CheckBox: case Kind::OptionButton: case Kind::Frame:
        c->SetCaption(caption);
        break;
    case Kind::SSTab: case Kind::TabStrip:
        if (!caption.isEmpty())
            static_cast<TabControl *>(c)->SetTabCaptions(caption.split(u'|'));
        break;
    case Kind::StatusBar:
        // A new status bar has one panel.
        for (const QString &t : caption.isEmpty() ? QStringList{QString()} : caption.split(u'|'))
            static_cast<StatusBar *>(c)->Panels().Add(t);
        break;
    case Kind::ListView:
        if (!caption.isEmpty())
            for (const QString &t : caption.split(u'|'))
                static_cast<ListView *>(c)->ColumnHeaders().Add(t);
        break;
    case Kind::Timer:
        static_cast<Timer *>(c)->SetInterval(row.maxLength);
        break;
    default:
        break;
    }
    if (c->widget())
        c->widget()->setVisible(c->Visible() && c->kind() != Kind::Menu);
    return c;
}

void Form::registerControl(Control *c)
{
    owned_.emplace_back(c);
    controls_.push_back(c);
    byKey_[keyOf(c->Name(), c->Index())] = c;
    if (c->Index() >= 0) {
        auto &d = arrays_[c->Name().toLower()];
        if (!d) {
            d = std::make_unique<detail::ArrayData>();
            d->name = c->Name();
        }
        d->elements[c->Index()] = c;
    }
    if (c->HasTabIndex())
        tabOrder_.push_back(c);
}

void Form::watchWidget(Control *c)
{
    auto watch = [&](QWidget *w) {
        if (!w || widgetMap_.count(w))
            return;
        widgetMap_[w] = c;
        w->installEventFilter(this);
    };
    watch(c->widget());
    watch(c->keyWidget());
    if (c->widget())
        for (QWidget *child : c->widget()->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && !c->hostWidget(-1))
                watch(child);
}

void Form::controlDestroyed(Control *c)
{
    if (focusCtl_ == c)
        focusCtl_ = nullptr;
    for (auto it = widgetMap_.begin(); it != widgetMap_.end();)
        it = it->second == c ? widgetMap_.erase(it) : std::next(it);
}

Control *Form::controlOf(QObject *o) const
{
    for (; o; o = o->parent()) {
        auto it = widgetMap_.find(o);
        if (it != widgetMap_.end())
            return it->second;
        if (o == this)
            break;
    }
    return nullptr;
}

Control *Form::findControl(const QString &name, int index) const
{
    auto it = byKey_.find(keyOf(name, index));
    return it == byKey_.end() ? nullptr : it->second;
}

Control *Form::control(const QString &name, int index) const
{
    if (Control *c = findControl(name, index))
        return c;
    if (arrays_.count(name.toLower()))
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    vb::raise(err::ControlNotFound, QStringLiteral("Control '%1' not found").arg(name));
}

detail::ArrayData *Form::arrayData(const QString &name) const
{
    auto it = arrays_.find(name.toLower());
    if (it == arrays_.end())
        vb::raise(err::ControlNotFound, QStringLiteral("Control array '%1' not found").arg(name));
    return it->second.get();
}

Control *Form::LoadControl(const QString &name, int index)
{
    detail::ArrayData *d = arrayData(name);
    if (d->elements.count(index))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded"));
    const Control *model = d->elements.begin()->second;
    ControlRow row{model->kind(), nullptr, index};
    const QByteArray utf8 = d->name.toUtf8();
    row.name = utf8.constData();
    QByteArray containerText;
    if (const Control *cont = model->Container()) {
        QString t = cont->Name();
        if (cont->Index() >= 0)
            t += QStringLiteral("(%1)").arg(cont->Index());
        if (model->ContainerPage() >= 0)
            t += QStringLiteral(":%1").arg(model->ContainerPage());
        containerText = t.toUtf8();
        row.container = containerText.constData();
    }
    Control *c = nullptr;
    if (model->kind() == Kind::Menu) {
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Menu elements are made with createMenus"));
    }
    c = makeControl(row);
    c->copyDesignFrom(*model);
    // A new element starts hidden, as VB makes it.
    c->SetVisible(false);
    return c;
}

void Form::UnloadControl(const QString &name, int index)
{
    detail::ArrayData *d = arrayData(name);
    auto it = d->elements.find(index);
    if (it == d->elements.end())
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    Control *c = it->second;
    d->elements.erase(it);
    byKey_.erase(keyOf(name, index));
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [c](const auto &p) { return p.get() == c; }), owned_.end());
}

int Form::tabIndexOf(const Control *c) const
{
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    return it == tabOrder_.end() ? -1 : static_cast<int>(it - tabOrder_.begin());
}

void Form::setTabIndexOf(Control *c, int index)
{
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    if (it == tabOrder_.end())
        return;
    tabOrder_.erase(it);
    index = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, c);
}

Control *Form::ActiveControl() const
{
    if (focusCtl_)
        return focusCtl_;
    return controlOf(focusWidget());
}

bool Form::SendTab(bool forward)
{
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0)
        return false;
    Control *current = ActiveControl();
    const int start = current ? tabIndexOf(current) : (forward ? -1 : n);
    for (int step = 1; step <= n; ++step) {
        const int i = forward ? (start + step) % n : (((start - step) % n) + n) % n;
        Control *t = tabOrder_[static_cast<size_t>(i)];
        if (t == current || !t->TabStop() || !t->CanTakeFocus())
            continue;
        // Tab enters a group of option buttons at the one that is on.
        if (t->kind() == Kind::OptionButton && !static_cast<OptionButton *>(t)->Value()) {
            bool otherOn = false;
            for (Control *o : controls_)
                if (o != t && o->kind() == Kind::OptionButton && o->widget()->parentWidget() == t->widget()->parentWidget() &&
                    static_cast<OptionButton *>(o)->Value())
                    otherOn = true;
            if (otherOn)
                continue;
        }
        t->keyWidget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

CommandButton *Form::findButton(bool isDefault) const
{
    for (Control *c : controls_)
        if (c->kind() == Kind::CommandButton) {
            auto *b = static_cast<CommandButton *>(c);
            if ((isDefault ? b->Default() : b->Cancel()) && b->widget()->isEnabled() && b->widget()->isVisibleTo(const_cast<Form *>(this)))
                return b;
        }
    return nullptr;
}

// ---- focus and keys --------------------------------------------------------------------------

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
                if (keyPreview_ || !c)
                    Form_KeyDown(keyCode, shift);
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
                if (keyPreview_ || !c)
                    Form_KeyPress(a);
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

// ---- Qt events -------------------------------------------------------------------------------

bool Form::event(QEvent *e)
{
    FromToolkit entered;
    if (e->type() == QEvent::WindowActivate && isWindow() && loaded_ && !dynamic_cast<MdiForm *>(this))
        activate(this);
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent *e)
{
    FromToolkit entered;
    if (dying_ || !loaded_ || unloading_) {
        e->accept();
        return;
    }
    if (RunHandler([this] { return Unload(vbFormControlMenu); }, false))
        e->accept();
    else
        e->ignore();
}

void Form::resizeEvent(QResizeEvent *e)
{
    FromToolkit entered;
    QWidget::resizeEvent(e);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBarShown_ ? menuBar_->sizeHint().height() : 0);
    layoutAligned();
    if (!isHidden())   // the first resize comes as the form shows, before it is visible
        fireResize();
}

void Form::changeEvent(QEvent *e)
{
    FromToolkit entered;
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isWindow())
        fireResize();
}

void Form::layoutAligned()
{
    QRect r(0, clientTop(), width(), std::max(0, height() - clientTop()));
    for (Control *c : controls_) {
        if (c->Container() || c->Align() == vbAlignNone || !c->Visible() || !c->widget())
            continue;
        const int h = twipsToPixels(c->Height()), w = twipsToPixels(c->Width());
        switch (c->Align()) {
        case vbAlignTop:
            c->setGeometryFromLayout(r.x(), r.y(), r.width(), h);
            r.setTop(r.top() + h);
            break;
        case vbAlignBottom:
            c->setGeometryFromLayout(r.x(), r.bottom() + 1 - h, r.width(), h);
            r.setBottom(r.bottom() - h);
            break;
        case vbAlignLeft:
            c->setGeometryFromLayout(r.x(), r.y(), w, r.height());
            r.setLeft(r.left() + w);
            break;
        case vbAlignRight:
            c->setGeometryFromLayout(r.right() + 1 - w, r.y(), w, r.height());
            r.setRight(r.right() - w);
            break;
        default:
            break;
        }
    }
    placeClient(r);
}

int Form::clientTop() const { return menuBar_ && menuBarShown_ ? menuBar_->sizeHint().height() : 0; }

// ---- menus -----------------------------------------------------------------------------------

void Form::createMenus(std::initializer_list<MenuRow> rows) { createMenus(rows.begin(), static_cast<int>(rows.size())); }

void Form::createMenus(const MenuRow *rows, int count)
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
    }
    std::vector<QMenu *> parents;   // the open drop-down of each level
    for (int i = 0; i < count; ++i) {
        const MenuRow &r = rows[i];
        const QString name = QString::fromUtf8(r.name);
        const QString caption = QString::fromUtf8(r.caption ? r.caption : "");
        const bool hasItems = i + 1 < count && rows[i + 1].level > r.level;
        const int level = std::clamp(r.level, 0, static_cast<int>(parents.size()));
        parents.resize(static_cast<size_t>(level));
        QAction *action = nullptr;
        QMenu *sub = nullptr;
        if (hasItems || r.windowList) {
            sub = new QMenu(caption, this);
            action = sub->menuAction();
            if (level == 0)
                menuBar_->addAction(action);
            else
                parents.back()->addAction(action);
            parents.push_back(sub);
        } else {
            QWidget *owner = level == 0 ? static_cast<QWidget *>(menuBar_) : parents.back();
            action = new QAction(caption, owner);
            if (level == 0)
                menuBar_->addAction(action);
            else
                parents.back()->addAction(action);
        }
        if (findControl(name, r.index))
            vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded: %1").arg(name));
        auto *m = new Menu(this, name, r.index, action, sub, r.windowList);
        registerControl(m);
        m->attach(nullptr, -1, r.index >= 0 ? arrays_[name.toLower()].get() : nullptr);
        m->SetCaption(caption);
        if (r.shortcut && *r.shortcut)
            m->SetShortcut(QString::fromUtf8(r.shortcut));
        m->SetChecked(r.checked);
        m->SetEnabled(r.enabled);
        m->SetVisible(r.visible);
        if (level == 0)
            m->SetTag(QString());
    }
    menuBarChanged();
}

Menu *Form::menu(const QString &name, int index) const { return ctl<Menu>(name, index); }

void Form::menuBarChanged()
{
    if (!menuBar_)
        return;
    bool any = false;
    for (QAction *a : menuBar_->actions())
        any = any || a->isVisible();
    if (any == menuBarShown_ && !menuBar_->isHidden() == any)
        return;
    menuBarShown_ = any;
    menuBar_->setVisible(any);
    menuBar_->setGeometry(0, 0, width(), any ? menuBar_->sizeHint().height() : 0);
    for (Control *c : controls_)
        if (!c->Container() && c->Align() == vbAlignNone)
            c->applyGeometry();
    layoutAligned();
}

void Form::menuItemsChanged() { menuBarChanged(); }

// ---- pictures ---------------------------------------------------------------------------------

bool Form::SaveImage(const QString &pngPath) { return renderToPng(outerWindow(), pngPath); }

bool renderToPng(QWidget *widget, const QString &pngPath)
{
    if (!widget)
        return false;
    widget->ensurePolished();
    const QPixmap p = widget->grab();
    return !p.isNull() && p.save(pngPath, "PNG");
}

// ---- Screen ----------------------------------------------------------------------------------

namespace Screen {

static int g_pointer = vbDefault;

int MousePointer() { return g_pointer; }

void SetMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    // A process without a window system (a benchmark, a service) has no pointer to change.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (g_pointer != vbDefault)
            QApplication::restoreOverrideCursor();
        if (pointer != vbDefault)
            QApplication::setOverrideCursor(QCursor(cursorFor(pointer)));
    }
    g_pointer = pointer;
}

double Width()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().width()) : 0;
}

double Height()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? pixelsToTwips(s->geometry().height()) : 0;
}

Form *ActiveForm() { return activeForm(); }

Control *ActiveControl()
{
    Form *f = activeForm();
    return f ? f->ActiveControl() : nullptr;
}

} // namespace Screen

} // namespace forms

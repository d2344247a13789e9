// A form's look and place: caption, window state, position and size in twips, border and
// colours, the controls aligned to its edges, and the picture of its window.
#include "platform/forms/form.h"
#include "platform/forms/formimpl.h"
#include "platform/forms/mdi.h"
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <algorithm>

namespace forms {

namespace detail {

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

} // namespace detail

// ---- look and place --------------------------------------------------------------------------

QString Form::Caption() const { return windowTitle(); }
void Form::SetCaption(const QString &c) { setWindowTitle(c); }

QWidget *Form::outerWindow() const { return subWindow() ? static_cast<QWidget *>(subWindow()) : const_cast<Form *>(this); }

int Form::WindowState() const
{
    const Qt::WindowStates s = outerWindow()->windowState();
    // Qt's states are flags and can be set together; a maximized window that was then minimized
    // counts as minimized, so this test comes first.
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
    // The show calls below would make a hidden window appear, so it only gets the state for when
    // it is shown.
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

// Rounds the two edges and subtracts, rather than rounding the size, so that neighbours sharing an
// edge in twips share it in pixels: edges that come to 10 and 25 give a width of 15. A negative
// size becomes 0.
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

// Keeps the twips as given and remembers in placedPx_ the pixel rectangle that came of them. While
// the window still has that rectangle, Left(), Top(), Width() and Height() answer with the given
// twips, free of rounding.
void Form::Move(double left, double top, double width, double height)
{
    designLeft_ = left, designTop_ = top, designWidth_ = width, designHeight_ = height;
    placed_ = true;
    if (loaded_ || loading_)
        movedSinceLoad_ = true;
    // A fixed size would hold back the new one, so the limits come off before the window is
    // resized.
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
        // move() places the frame but resize() sets the inside, so the frame's share is taken off:
        // a frame of 816 by 639 around 800 by 600 takes 16 and 39, and 416 by 339 asked for
        // becomes 400 by 300 inside.
        const QRect frame = frameGeometry(), inner = geometry();
        const int dw = frame.width() - inner.width(), dh = frame.height() - inner.height();
        move(px.topLeft());
        resize(std::max(0, px.width() - dw), std::max(0, px.height() - dh));
    }
    // Read back, not copied from px, since the window may have ended up with another rectangle.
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
    // The size of a minimized or maximized sub-window is not its normal one and must not be
    // frozen.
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
    // A frame at 1500 and 12000 wide with a form 6000 wide gives 1500 + 3000 = 4500. A form larger
    // than the frame can come out negative and is held at 0.
    const double left = frame->Left() + (frame->Width() - Width()) / 2;
    const double top = frame->Top() + (frame->Height() - Height()) / 2;
    Move(std::max(0.0, left), std::max(0.0, top), Width(), Height());
}

// A child form not yet in its sub-window has no outer place, so the design value stands. Otherwise
// the whole rectangle is compared: once the user moves or sizes the window, all four values come
// from pixels.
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
        setCursor(detail::cursorFor(p));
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
    // A form embedded as a plain child would be turned into a window by these flags.
    if (!subWindow() && !isWindow())
        return;
    // setWindowFlags() hides the widget, so a visible one is shown again at the end.
    const bool wasVisible = w->isVisible();
    Qt::WindowFlags f = subWindow() ? Qt::SubWindow : Qt::Window;
    if (!subWindow() && (borderStyle_ == vbFixedDialog))
        f = Qt::Dialog;
    // Tested after the dialog case and wins over it: a fixed dialog kept off the taskbar becomes a
    // tool window.
    if (!subWindow() && (borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow || !showInTaskbar_))
        f = Qt::Tool;
    if (borderStyle_ == vbBSNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        // This hint drops the default title bar buttons, so only those added below are asked for.
        // With all three settings on, a vbFixedSingle form gets close and minimize but no
        // maximize.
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

// Each aligned control takes a strip off what the earlier ones left, so the order of controls_
// decides who gets the corners. In 600 by 400, a top control 30 high and then a left one 100 wide
// leave 500 by 370 at (100, 30).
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
            // QRect's bottom() is the last pixel row inside, hence the + 1: with bottom 399 and
            // height 20 the control starts at 380.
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

// Uses the flag and the size hint, the same height menuBarChanged() gives the bar, so it does not
// wait for the bar to be laid out.
int Form::clientTop() const { return menuBar_ && menuBarShown_ ? menuBar_->sizeHint().height() : 0; }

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

} // namespace forms

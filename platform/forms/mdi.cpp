/*
 * Runs a form whose client area is a QMdiArea and keeps the active subwindow in step with the
 * forms' own notion of the active form. Activating a subwindow and activating the frame window
 * both end in Form::activate: the first passes the child, the second the current child or, without
 * one, the frame. The children are not stored but filtered from Form::Forms() on each call, and
 * the destructor and dependents() both build on that list.
 */
#include "platform/forms/mdi.h"
#include "platform/forms/handlererrors.h"
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace forms {

// The first frame built holds this place until it is destroyed; a second one built meanwhile does
// not take it over.
static MdiForm *g_frame = nullptr;

MdiForm::MdiForm(const QString &name) : Form(name), area_(new QMdiArea(this))
{
    if (!g_frame)
        g_frame = this;
    area_->setBackground(vbColor(0x8000000CL));
    // As an MDI form's scroll bars: a child window larger than the client area (a large window on
    // a small or scaled screen) can be scrolled into view.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(area_, &QMdiArea::subWindowActivated, area_, [](QMdiSubWindow *sw) {
        FromToolkit entered;
        // Qt sends a null subwindow when none is active any more; no form is activated then.
        if (!sw)
            return;
        if (auto *f = dynamic_cast<Form *>(sw->widget()))
            Form::activate(f);
    });
    resize(800, 600);
}

MdiForm::~MdiForm()
{
    if (g_frame == this)
        g_frame = nullptr;
    // The children go before the frame's own widgets, each taking its subwindow along.
    for (Form *f : children())
        f->detachFromMdi();
}

MdiForm *MdiForm::main() { return g_frame; }

void MdiForm::placeClient(const QRect &r) { area_->setGeometry(r); }

double MdiForm::ScaleWidth() const { return pixelsToTwips(area_->viewport()->width()); }
double MdiForm::ScaleHeight() const { return pixelsToTwips(area_->viewport()->height()); }

long MdiForm::BackColor() const { return backColor_ == -1 ? 0x8000000CL : backColor_; }

void MdiForm::SetBackColor(long c)
{
    backColor_ = c;
    area_->setBackground(vbColor(c));
}

bool MdiForm::ActivateTopmostBut(QMdiArea *area, QMdiSubWindow *except)
{
    // Qt lists the stacking order from bottom to top, so the walk runs backwards to meet the
    // topmost window first.
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        QMdiSubWindow *sw = *it;
        if (sw != except && sw->isVisible() && !sw->isMinimized() && sw->widget() && sw->widget()->isEnabled()) {
            area->setActiveSubWindow(sw);
            return true;
        }
    }
    return false;
}

Form *MdiForm::ActiveForm() const
{
    // currentSubWindow still answers while the application is inactive, when activeSubWindow would
    // give null.
    QMdiSubWindow *sw = area_->currentSubWindow();
    return sw ? dynamic_cast<Form *>(sw->widget()) : nullptr;
}

// The result is a separate vector, so the destructor can detach forms while it walks the list.
std::vector<Form *> MdiForm::children() const
{
    std::vector<Form *> out;
    for (Form *f : Form::Forms())
        if (f != this && f->subWindow() && f->subWindow()->mdiArea() == area_)
            out.push_back(f);
    return out;
}

std::vector<Form *> MdiForm::dependents() const
{
    // Children come first, and a form that the base class also reports is listed once.
    std::vector<Form *> out = children();
    for (Form *f : Form::dependents())
        if (std::find(out.begin(), out.end(), f) == out.end())
            out.push_back(f);
    return out;
}

bool MdiForm::event(QEvent *e)
{
    FromToolkit entered;
    if (e->type() == QEvent::WindowActivate && IsLoaded())
        Form::activate(ActiveForm() ? ActiveForm() : this);
    return Form::event(e);
}

void MdiForm::Arrange(int how)
{
    const QSize space = area_->viewport()->size();
    std::vector<QMdiSubWindow *> open, icons;
    for (QMdiSubWindow *sw : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (sw->isHidden())
            continue;
        (sw->isMinimized() ? icons : open).push_back(sw);
    }
    switch (how) {
    case vbCascade:
        area_->cascadeSubWindows();
        break;
    case vbTileHorizontal:
    case vbTileVertical: {
        const int n = static_cast<int>(open.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *sw = open[static_cast<size_t>(i)];
            if (sw->isMaximized())
                sw->showNormal();
            // Horizontal tiles lie one above the other; vertical tiles stand side by side.
            if (how == vbTileHorizontal) {
                // Multiplying before dividing makes neighbours share an edge and the last tile
                // reach the bottom: a height of 100 with three windows gives edges 0, 33, 66 and
                // 100, so tiles of 33, 33 and 34. With no open window the loop does not run, so n
                // is not zero here.
                const int y0 = space.height() * i / n, y1 = space.height() * (i + 1) / n;
                sw->setGeometry(0, y0, space.width(), y1 - y0);
            } else {
                const int x0 = space.width() * i / n, x1 = space.width() * (i + 1) / n;
                sw->setGeometry(x0, 0, x1 - x0, space.height());
            }
        }
        break;
    }
    case vbArrangeIcons: {
        // The minimised windows line up along the bottom, left to right, in rows upwards.
        int x = 0, y = space.height();
        int rowHeight = 0;
        for (QMdiSubWindow *sw : icons) {
            const QSize s = sw->size();
            // In a width of 500, three icons of 160 fit (480); the fourth would end at 640, so it
            // starts a new row, raised by the tallest icon of the row before.
            if (x > 0 && x + s.width() > space.width()) {
                x = 0;
                y -= rowHeight;
                rowHeight = 0;
            }
            rowHeight = std::max(rowHeight, s.height());
            sw->move(x, y - s.height());
            x += s.width();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace forms

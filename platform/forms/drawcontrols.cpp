// The drawing controls (PictureBox, Image, Shape, Line) and the Timer.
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

// ---- PictureBox, Image, Shape, Line ----------------------------------------------------------

namespace {
// Passes every paint event on to its control's paintOn. Being a template, it serves PictureBox,
// Shape and Line with no common base for their painting. The owner pointer is plain, so the
// control must exist as long as its widget can be painted.
template <class C>
class PaintW : public QWidget {
public:
    PaintW(C *owner, QWidget *parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent *) override { owner_->paintOn(this); }

private:
    C *owner_;
};

// Loads into a local pixmap and copies it out only on success, so after a failure the caller still
// has its old picture. An empty path counts as a failure and shows the message too, which in test
// mode needs a queued answer.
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
    // A plain QWidget takes no focus by default; this lets the box take it by Tab and by click.
    w->setFocusPolicy(Qt::StrongFocus);
    setWidget(w);
}

QWidget *PictureBox::hostWidget(int) const { return widget_; }

// Paints from the bottom up: back colour, picture, the drawings kept in canvas_, border. Lines
// drawn by the program therefore cover the picture.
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
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so a 100 x
        // 50 box needs 99 x 49 to keep its right and bottom edges visible.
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

// Gives the image that Line draws on, at least as large as the widget and never smaller than
// before: a 200 x 100 canvas in a widget now 150 x 120 becomes 200 x 120. Drawings beyond a
// shrunken edge are thus kept. The minimum of 1 x 1 gives QPainter a real image even for an empty
// widget.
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

// Coordinates are twips, so 1500 is pixel 100. A colour of -1 means ForeColor. Box 0 draws a line,
// 1 an outline, any other value a filled rectangle, whose corners may come in either order. The
// result stays in the canvas through repaints until Cls.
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

// Clears the drawings only; the loaded picture stays.
void PictureBox::Cls()
{
    if (!canvas_.isNull())
        canvas_.fill(Qt::transparent);
    widget_->update();
}

// The cast is unchecked, so other must be a PictureBox. Drawings on its canvas are not copied.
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

// With Stretch the label scales the picture to the control. Without it the corner stays and the
// size follows the picture: 120 x 80 pixels give 1800 x 1200 twips. A null picture leaves the size
// alone.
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
    // Must precede SetPicture, which resizes the control to the picture when stretch_ is false.
    stretch_ = o.stretch_;
    SetPicture(o.picture_);
}

Shape::Shape(Form *form, const QString &name, int index, QWidget *parent)
    : Control(form, Kind::Shape, name, index)
{
    auto *w = new PaintW<Shape>(this, parent);
    // Lets mouse events pass through the shape to what lies behind it.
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
    // Moves the edges in by half the pen, so that the outline is not cut off by the widget. With a
    // border of 2 in a 100 x 60 widget the rectangle runs from (1, 1) to (98.5, 58.5); a square
    // then gets side 57.5, centred at x = 49.75.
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
    // The back colour goes first, so a fill style of 0 covers it; other fill styles let it show.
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

// The four values are the line's two end points here, not a corner and a size.
void Line::Move(double left, double top, double width, double height) { SetPoints(left, top, width, height); }

void Line::SetPoints(double x1, double y1, double x2, double y2)
{
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    // The widget covers the line's box, widened by the pen on each side.
    const double pad = borderWidth_ * TwipsPerPixel;
    // From (300, 150) to (1500, 150) with width 1 the pad is 15, giving a box at (285, 135) of
    // 1230 x 30 twips. Without the pad a level line would have a box of no height. The call names
    // Control because Line's own Move leads back here.
    Control::Move(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::abs(x2 - x1) + 2 * pad, std::abs(y2 - y1) + 2 * pad);
    widget_->update();
}

void Line::SetBorderColor(long c) { borderColor_ = c, widget_->update(); }
void Line::SetBorderWidth(int w)
{
    borderWidth_ = std::max(1, w);
    // The box depends on the pen width, so it is worked out again.
    SetPoints(x1_, y1_, x2_, y2_);
}

void Line::paintOn(QWidget *w)
{
    QPainter p(w);
    p.setPen(QPen(vbColor(borderColor_), borderWidth_));
    // The end points are in the same coordinates as Left and Top, while the painter counts from
    // the widget's corner: in the example of SetPoints, (300, 150) lands on pixel (1, 1).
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
    // With the timer as context the connection ends when the destructor deletes it, so no tick can
    // reach a destroyed control.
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

// Ticks only while enabled, loaded and with an interval above 0. Calling start on a running timer
// begins a full new period.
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
        // Calls a copy, so a handler may replace onTimer while it runs. The control's own handler
        // comes before the one of its array, which also gets the index.
        if (auto f = onTimer)
            f();
        if (array_)
            if (auto f = array_->events.onTimer)
                f(Index());
    });
}

void Timer::formLoaded() { update(); }
// Stops directly: unloadTree calls this while the form still counts as loaded, and update would
// leave the timer running.
void Timer::formUnloaded() { timer_->stop(); }

void Timer::copyDesignFrom(const Control &other)
{
    Control::copyDesignFrom(other);
    interval_ = static_cast<const Timer &>(other).interval_;
    update();
}

} // namespace forms

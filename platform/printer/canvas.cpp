/*
 * Turns drawing calls into a list of operations on a page instead of painting them at once. Each
 * operation carries its own copy of the font, colours and pen settings in force, so later property
 * changes don't alter what is already recorded. Printing and line drawing also move the current
 * position, from which the next text starts. The public properties and drawing calls of Canvas go
 * through touch() first, and each recorded operation is followed by drawn(). PreviewPage uses
 * drawn() to tell a callback that its page has changed.
 */
#include "platform/printer/canvas.h"
#include "platform/printer/fonts.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>

namespace printer {

// Raises an error instead of returning a null image. A folder or an empty name counts as not
// found; a file that exists but can't be decoded is an invalid picture, reported with the reader's
// reason.
QImage LoadPicture(const QString &file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        vb::raise(err::FileNotFound, QStringLiteral("File not found: %1").arg(file));
    QImageReader reader(file);
    QImage image = reader.read();
    if (image.isNull())
        vb::raise(err::InvalidPicture, QStringLiteral("Invalid picture: %1 (%2)").arg(file, reader.errorString()));
    return image;
}

Canvas::Canvas(const QString &fontName, double fontSize, OleColor foreColor)
    : foreColor_(foreColor)
{
    font_.name = fontName;
    font_.size = fontSize;
}

Canvas::~Canvas() = default;

double Canvas::CurrentX() const { touch(); return x_; }
void Canvas::SetCurrentX(double x) { touch(); x_ = x; }
double Canvas::CurrentY() const { touch(); return y_; }
void Canvas::SetCurrentY(double y) { touch(); y_ = y; }

QString Canvas::FontName() const { touch(); return font_.name; }
void Canvas::SetFontName(const QString &name)
{
    touch();
    // An unchanged name keeps the cached metrics, which are costly to build again.
    if (font_.name == name)
        return;
    font_.name = name;
    fontChanged();
}
double Canvas::FontSize() const { touch(); return font_.size; }
void Canvas::SetFontSize(double points)
{
    touch();
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(points >= 0.05 && points <= 2160))
        raiseInvalidProperty(QStringLiteral("FontSize %1").arg(points));
    if (font_.size == points)
        return;
    font_.size = points;
    fontChanged();
}
bool Canvas::FontBold() const { touch(); return font_.bold; }
void Canvas::SetFontBold(bool b)
{
    touch();
    if (font_.bold != b) {
        font_.bold = b;
        fontChanged();
    }
}
bool Canvas::FontItalic() const { touch(); return font_.italic; }
void Canvas::SetFontItalic(bool b)
{
    touch();
    if (font_.italic != b) {
        font_.italic = b;
        fontChanged();
    }
}
bool Canvas::FontUnderline() const { touch(); return font_.underline; }
void Canvas::SetFontUnderline(bool b)
{
    touch();
    if (font_.underline != b) {
        font_.underline = b;
        fontChanged();
    }
}
bool Canvas::FontStrikethru() const { touch(); return font_.strikethru; }
void Canvas::SetFontStrikethru(bool b)
{
    touch();
    if (font_.strikethru != b) {
        font_.strikethru = b;
        fontChanged();
    }
}
bool Canvas::FontTransparent() const { touch(); return fontTransparent_; }
void Canvas::SetFontTransparent(bool b) { touch(); fontTransparent_ = b; }
FontSpec Canvas::Font() const { touch(); return font_; }

OleColor Canvas::ForeColor() const { touch(); return foreColor_; }
void Canvas::SetForeColor(OleColor c)
{
    touch();
    // Checked before the assignment, so a refused value leaves the old colour in place.
    ToQColor(c);   // refuses a value that is no colour
    foreColor_ = c;
}
OleColor Canvas::FillColor() const { touch(); return fillColor_; }
void Canvas::SetFillColor(OleColor c)
{
    touch();
    ToQColor(c);
    fillColor_ = c;
}
int Canvas::FillStyle() const { touch(); return fillStyle_; }
void Canvas::SetFillStyle(int s)
{
    touch();
    if (s < vbFSSolid || s > vbDiagonalCross)
        raiseInvalidProperty(QStringLiteral("FillStyle %1").arg(s));
    fillStyle_ = s;
}
int Canvas::DrawStyle() const { touch(); return drawStyle_; }
void Canvas::SetDrawStyle(int s)
{
    touch();
    if (s < vbSolid || s > vbInsideSolid)
        raiseInvalidProperty(QStringLiteral("DrawStyle %1").arg(s));
    drawStyle_ = s;
}
int Canvas::DrawWidth() const { touch(); return drawWidth_; }
void Canvas::SetDrawWidth(int w)
{
    touch();
    if (w < 1 || w > 32767)
        raiseInvalidProperty(QStringLiteral("DrawWidth %1").arg(w));
    drawWidth_ = w;
}

// Both caches depend on font_, so whatever changes a field of it must call this, or texts would be
// measured in the old font. The metrics are built again at the next measurement.
void Canvas::fontChanged()
{
    metrics_.reset();
    lastMeasured_.reset();
}

// Built on first use, so several font changes in a row cost one construction. The reference holds
// only until the next font change.
const QFontMetricsF &Canvas::metrics() const
{
    if (!metrics_)
        metrics_ = std::make_unique<QFontMetricsF>(PrintFont(font_));
    return *metrics_;
}

double Canvas::TextWidth(const QString &text) const
{
    touch();
    // A body often measures a text and then prints it right-aligned, which measures it again.
    if (!lastMeasured_ || lastMeasured_->first != text)
        lastMeasured_.emplace(text, metrics().horizontalAdvance(text));
    return lastMeasured_->second;
}

// The text is ignored: the result is the spacing of one line, even for a text with line breaks.
double Canvas::TextHeight(const QString &) const
{
    touch();
    return metrics().lineSpacing();
}

void Canvas::record(Op op)
{
    // The operation is on the page before drawn() runs, so a listener that repaints already finds
    // it there.
    drawingPage().ops.push_back(std::move(op));
    drawn();
}

void Canvas::PrintText(const QString &text, bool newline)
{
    touch();
    TextOp op;
    op.x = x_;
    op.y = y_;
    op.text = text;
    op.font = font_;
    op.color = ToQColor(foreColor_);
    // Only the measure that will move the position is taken. Without a newline x grows by the
    // text's width and y stays.
    const double width = newline ? 0 : TextWidth(text);
    const double height = newline ? TextHeight() : 0;
    record(std::move(op));
    if (newline) {
        // A new line starts at 0, not where the text began: after printing at x 500, x is 0 and y
        // is one line spacing lower.
        x_ = 0;
        y_ += height;
    } else {
        x_ += width;
    }
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<OleColor> color, Shape shape)
{
    touch();
    const QColor c = ToQColor(color.value_or(foreColor_));
    if (shape == Shape::Line) {
        record(LineOp{x1, y1, x2, y2, drawWidth_, drawStyle_, c});
    } else {
        // The fill style and colour go along for a plain box as well; the flag before them is true
        // only for Shape::BF.
        BoxOp op{x1, y1, x2, y2, drawWidth_, drawStyle_, c, shape == Shape::BF, fillStyle_, ToQColor(fillColor_)};
        record(std::move(op));
    }
    // The position moves to the second point for boxes too, not only for lines.
    x_ = x2;
    y_ = y2;
}

void Canvas::PaintPicture(const QImage &picture, double x, double y, std::optional<double> width,
                          std::optional<double> height)
{
    touch();
    if (picture.isNull())
        vb::raise(err::InvalidPicture, QStringLiteral("Invalid picture"));
    // A picture without its own resolution counts at the screen's 96 dots per inch.
    auto twips = [](int pixels, int dotsPerMeter) {
        // Dots per metre times 0.0254 gives dots per inch. Without a resolution, 200 pixels become
        // 200 * 1440 / 96 = 3000 twips.
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return pixels * 1440.0 / dpi;
    };
    PictureOp op;
    op.x = x;
    op.y = y;
    // Width and height fall back separately: giving only one leaves the other at the picture's own
    // size, so the proportions may change. The current position isn't moved.
    op.width = width.value_or(twips(picture.width(), picture.dotsPerMeterX()));
    op.height = height.value_or(twips(picture.height(), picture.dotsPerMeterY()));
    op.image = picture;
    record(std::move(op));
}

void Canvas::PaintPicture(const QString &file, double x, double y, std::optional<double> width,
                          std::optional<double> height)
{
    touch();
    PaintPicture(LoadPicture(file), x, y, width, height);
}

PreviewPage::PreviewPage()
    : Canvas(QStringLiteral("MS Sans Serif"), 8.25, vbWindowText)
{
    page_.width = 11906;
    page_.height = 16838;
    // Agrees with the 96 dots per inch assumed for pictures: 1440 / 96 = 15.
    page_.twipsPerPixel = 15;
}

PreviewPage::~PreviewPage() = default;

void PreviewPage::SetWidth(double w)
{
    // Zero is accepted; only a negative size is refused. Operations already recorded stay as they
    // are when the size changes.
    if (w < 0)
        raiseInvalidProperty(QStringLiteral("Width %1").arg(w));
    page_.width = w;
    drawn();
}

void PreviewPage::SetHeight(double h)
{
    if (h < 0)
        raiseInvalidProperty(QStringLiteral("Height %1").arg(h));
    page_.height = h;
    drawn();
}

// Empties the page and resets the position, but keeps the page's size. The callback comes last, so
// it sees the cleared page.
void PreviewPage::Cls()
{
    page_.ops.clear();
    resetPosition();
    drawn();
}

void PreviewPage::drawn()
{
    // The callback is optional. It runs directly inside the drawing call, once for each recorded
    // operation, so slow work in it slows every call.
    if (onChange_)
        onChange_();
}

} // namespace printer

#include "platform/printer/render.h"
#include "platform/printer/canvas.h"
#include "platform/printer/fonts.h"
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace printer {

namespace {

// Dash patterns in twips, after the lengths of Windows' styled pens on a 96-dpi screen.
QVector<qreal> dashTwips(int style)
{
    switch (style) {
    case vbDash: return {270, 90};
    case vbDot: return {45, 45};
    case vbDashDot: return {135, 90, 45, 90};
    case vbDashDotDot: return {135, 45, 45, 45, 45, 45};
    default: return {};
    }
}

QPen penFor(const QPainter &painter, const RecordedPage &page, int width, int style, const QColor &color)
{
    if (style == vbInvisible)
        return QPen(Qt::NoPen);
    const double dotsPerTwip = painter.worldTransform().m11() > 0 ? painter.worldTransform().m11() : 1.0;
    // At least one dot of the device, so that thin printer lines still show on a small preview.
    const double w = std::max(width * page.twipsPerPixel, 1.0 / dotsPerTwip);
    QPen pen(color, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // As with Windows pens, styles apply to lines one pixel wide only.
    const QVector<qreal> dashes = width == 1 ? dashTwips(style) : QVector<qreal>();
    if (!dashes.isEmpty()) {
        QVector<qreal> pattern;
        for (qreal d : dashes)
            pattern << d / w;
        pen.setDashPattern(pattern);
    }
    return pen;
}

Qt::BrushStyle brushFor(int fillStyle)
{
    switch (fillStyle) {
    case vbFSSolid: return Qt::SolidPattern;
    case vbHorizontalLine: return Qt::HorPattern;
    case vbVerticalLine: return Qt::VerPattern;
    case vbUpwardDiagonal: return Qt::BDiagPattern;
    case vbDownwardDiagonal: return Qt::FDiagPattern;
    case vbCross: return Qt::CrossPattern;
    case vbDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

QPageLayout layoutFor(const RecordedPage &page)
{
    const bool landscape = page.IsLandscape();
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    const QPageSize size(portrait / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}


bool sameFont(const FontSpec &a, const FontSpec &b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikethru == b.strikethru && a.name == b.name;
}

} // namespace

void DrawPage(QPainter &painter, const RecordedPage &page)
{
    painter.save();
    painter.translate(page.left, page.top);
    // Texts of a page mostly share one font: it is made and measured once for a run of them.
    const FontSpec *lastFont = nullptr;
    double ascent = 0;
    for (const Op &op : page.ops) {
        if (const auto *t = std::get_if<TextOp>(&op)) {
            if (!lastFont || !sameFont(*lastFont, t->font)) {
                const QFont font = PrintFont(t->font);
                painter.setFont(font);
                ascent = QFontMetricsF(font).ascent();
                lastFont = &t->font;
            }
            painter.setPen(t->color);
            painter.drawText(QPointF(t->x, t->y + ascent), t->text);
        } else if (const auto *l = std::get_if<LineOp>(&op)) {
            painter.setPen(penFor(painter, page, l->width, l->style, l->color));
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (const auto *b = std::get_if<BoxOp>(&op)) {
            const QRectF r = QRectF(QPointF(b->x1, b->y1), QPointF(b->x2, b->y2)).normalized();
            if (b->filled) {
                painter.fillRect(r, b->color);
            } else {
                painter.setPen(penFor(painter, page, b->width, b->style, b->color));
                painter.setBrush(QBrush(b->fillColor, brushFor(b->fillStyle)));
                painter.drawRect(r);
                painter.setBrush(Qt::NoBrush);
            }
        } else if (const auto *p = std::get_if<PictureOp>(&op)) {
            painter.drawImage(QRectF(p->x, p->y, p->width, p->height), p->image);
        }
    }
    painter.restore();
}

QImage RenderPageImage(const RecordedPage &page, double pixelsPerTwip)
{
    const QSize size(std::max(1, qCeil(page.width * pixelsPerTwip)), std::max(1, qCeil(page.height * pixelsPerTwip)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerTwip, pixelsPerTwip);
    DrawPage(painter, page);
    return image;
}

PageSink::PageSink(QPagedPaintDevice &device) : device_(device), painter_(std::make_unique<QPainter>()) {}

PageSink::~PageSink()
{
    if (painter_->isActive())
        painter_->end();
}

bool PageSink::Add(const RecordedPage &page, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    device_.setPageLayout(layoutFor(page));
    if (sheets_ == 0) {
        if (!painter_->begin(&device_))
            return fail(QStringLiteral("the device cannot start printing"));
    } else if (!device_.newPage()) {
        painter_->end();
        return fail(QStringLiteral("the device cannot start page %1").arg(sheets_ + 1));
    }
    const double dotsPerTwip = device_.logicalDpiX() / 1440.0;
    painter_->save();
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter_->scale(dotsPerTwip, dotsPerTwip);
    DrawPage(*painter_, page);
    painter_->restore();
    ++sheets_;
    return true;
}

bool PageSink::Finish(QString *error)
{
    if (!painter_->isActive() || !painter_->end()) {
        if (error)
            *error = QStringLiteral("the device failed to finish the document");
        return false;
    }
    return true;
}

bool RenderPages(const std::vector<RecordedPage> &pages, QPagedPaintDevice &device, QString *error, int copies)
{
    if (pages.empty()) {
        if (error)
            *error = QStringLiteral("no pages");
        return false;
    }
    PageSink sink(device);
    const std::size_t sheets = pages.size() * static_cast<std::size_t>(std::max(1, copies));
    for (size_t i = 0; i < sheets; ++i)
        if (!sink.Add(pages[i % pages.size()], error))
            return false;
    return sink.Finish(error);
}

PdfStream::PdfStream(const QString &file, const QString &title)
    : file_(file), writer_(std::make_unique<QPdfWriter>(file))
{
    writer_->setResolution(1440);
    writer_->setCreator(QStringLiteral("lidrano"));
    if (!title.isEmpty())
        writer_->setTitle(title);
    sink_ = std::make_unique<PageSink>(*writer_);
}

PdfStream::~PdfStream() = default;

bool PdfStream::Add(const RecordedPage &page, QString *error)
{
    if (sink_->Add(page, error))
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(file_, *error);
    return false;
}

bool PdfStream::Finish(QString *error)
{
    const bool ended = sink_->Finish(error);
    sink_.reset();
    writer_.reset();   // the file is complete once the writer is gone
    if (!ended) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(file_, *error);
        return false;
    }
    if (!QFileInfo(file_).isFile()) {
        if (error)
            *error = QStringLiteral("%1 was not written").arg(file_);
        return false;
    }
    return true;
}

bool WritePdf(const std::vector<RecordedPage> &pages, const QString &file, QString *error, const QString &title, int copies)
{
    if (pages.empty()) {
        if (error)
            *error = QStringLiteral("%1: no pages").arg(file);
        return false;
    }
    PdfStream pdf(file, title);
    const std::size_t sheets = pages.size() * static_cast<std::size_t>(std::max(1, copies));
    for (size_t i = 0; i < sheets; ++i)
        if (!pdf.Add(pages[i % pages.size()], error))
            return false;
    return pdf.Finish(error);
}

} // namespace printer

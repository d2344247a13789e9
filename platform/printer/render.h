#pragma once
// Back ends: recorded pages drawn with QPainter on an image or widget (preview), on a
// QPrinter (the system's print service) or into a PDF file.
#include "platform/printer/page.h"
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;

namespace printer {

// Draws the page's operations; the painter's unit is the twip with (0, 0) at the paper's
// top-left corner (scale it by device dots per twip first). The paper is not painted.
void DrawPage(QPainter &painter, const RecordedPage &page);

// The whole sheet on white, at the given scale (the preview draws 1:1 at 15 twips a pixel,
// pixelsPerTwip = 1/15).
QImage RenderPageImage(const RecordedPage &page, double pixelsPerTwip);

// Prints the pages on a paged device (a QPrinter or QPdfWriter), each page with its own paper
// size and orientation, the whole set `copies` times. False with a reason when the device fails.
bool RenderPages(const std::vector<RecordedPage> &pages, QPagedPaintDevice &device, QString *error, int copies = 1);

// Pages drawn on a paged device one after another, each with its own paper size and
// orientation: the first Add starts the document, Finish ends it.
class PageSink {
public:
    explicit PageSink(QPagedPaintDevice &device);
    ~PageSink();
    PageSink(const PageSink &) = delete;
    PageSink &operator=(const PageSink &) = delete;
    bool Add(const RecordedPage &page, QString *error);
    bool Finish(QString *error);
    int Sheets() const { return sheets_; }

private:
    QPagedPaintDevice &device_;
    std::unique_ptr<QPainter> painter_;
    int sheets_ = 0;
};

// A PDF file written a page at a time, so that a long document need not be held whole.
class PdfStream {
public:
    PdfStream(const QString &file, const QString &title);
    ~PdfStream();
    PdfStream(const PdfStream &) = delete;
    PdfStream &operator=(const PdfStream &) = delete;
    const QString &File() const { return file_; }
    int Sheets() const { return sink_->Sheets(); }
    bool Add(const RecordedPage &page, QString *error);
    // Ends the file; false with a reason (naming the file) when it could not be written.
    bool Finish(QString *error);

private:
    QString file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PageSink> sink_;
};

// Writes the pages as a PDF file, the whole set `copies` times.
bool WritePdf(const std::vector<RecordedPage> &pages, const QString &file, QString *error,
              const QString &title = QString(), int copies = 1);

} // namespace printer

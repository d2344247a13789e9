#pragma once
// Back ends: recorded pages drawn with QPainter on an image or widget (preview), on a
// QPrinter (the system's print service) or into a PDF file.
#include "platform/printer/page.h"
#include <QImage>
#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;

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

// Writes the pages as a PDF file, the whole set `copies` times.
bool WritePdf(const std::vector<RecordedPage> &pages, const QString &file, QString *error,
              const QString &title = QString(), int copies = 1);

} // namespace printer

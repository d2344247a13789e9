#pragma once
// What a print-out looks like once drawn: each page is kept as the list of drawing operations
// made on it, in twips, so that it can be rendered on any device later (preview, printer, PDF)
// and read back by tests.
#include <QColor>
#include <QImage>
#include <QString>
#include <variant>
#include <vector>

namespace printer {

struct FontSpec {
    QString name;              // as the program set it ("Arial CE"); see PrintFamily() for the face used
    double size = 10;          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
};

// Positions are twips in the drawing surface's own coordinates (x right, y down from the
// top-left corner of its printable area).
struct TextOp {
    double x = 0, y = 0;       // top-left corner of the text's cell
    QString text;
    FontSpec font;
    QColor color;
};

struct LineOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;             // DrawWidth: device pixels
    int style = 0;             // DrawStyle
    QColor color;
};

struct BoxOp {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
    int style = 0;
    QColor color;
    bool filled = false;       // "BF": filled with the line's colour
    int fillStyle = 1;         // for an outline box: FillStyle and FillColor of the surface
    QColor fillColor;
};

struct PictureOp {
    double x = 0, y = 0, width = 0, height = 0;
    QImage image;
};

using Op = std::variant<TextOp, LineOp, BoxOp, PictureOp>;

struct RecordedPage {
    double width = 0, height = 0;       // the paper, twips, as the page is oriented
    double left = 0, top = 0;           // where the drawing origin lies on the paper
    double twipsPerPixel = 15;          // one device pixel, the unit of DrawWidth
    std::vector<Op> ops;

    std::vector<TextOp> Texts() const;
    std::vector<LineOp> Lines() const;
    std::vector<BoxOp> Boxes() const;
    std::vector<PictureOp> Pictures() const;
    bool IsLandscape() const { return width > height; }
};

// One printer job as it was sent: the pages once, and how many copies the device was asked for.
struct Document {
    QString deviceName;
    int copies = 1;
    std::vector<RecordedPage> pages;
    QString outputFile;                 // the PDF written, for a PDF printer
};

} // namespace printer

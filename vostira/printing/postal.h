#pragma once
// The post-office blanks drawn in full: a blank is lists of lines and texts, each text in its
// own font, its place in twips from the print origin plus the blank's offset, some of them a
// number of line heights lower, and its content a fixed text or a value of the document.
#include "vostira/printing/transferdata.h"
#include "vostira/shell/druk.h"
#include <span>

namespace vostira {

enum class PostalValue {
    Fixed,                 // the text itself
    PayerName,             // whole
    PayerNameHead,         // the first `cut` characters
    PayerNameTail,         // from character cut + 1 to the end
    PayerStreet,
    PayerCity,
    RecipientName,
    RecipientNameHead,
    RecipientNameTail,
    RecipientStreet,
    RecipientCity,
    RecipientBank,
    RecipientAccount,
    TitleHead,             // the first `cut` characters
    TitleMiddle,           // the next `cut` characters (`cut` from `from`)
    TitleTail,             // from character cut + 1 to the end
    Amount,                // the currency format, its right end at x (room: the field's width)
    AmountInWords,         // in a field `room` wide, at most five lines
};

enum class PostalAlign { Left, Centre, Right, CentreInRoom };

struct PostalText {
    double x, y;
    int lines;            // line heights of the font in force added to y
    double size;
    bool bold;
    QString text;
    PostalValue value = PostalValue::Fixed;
    int cut = 0;
    int from = 0;
    PostalAlign align = PostalAlign::Left;
    int room = 0;
    bool italic = false;
};

struct PostalLine {
    std::int32_t x1, y1, x2, y2;
    int style = 0;   // 0 solid, 1 dashed
};

QString PostalDots(int n);
QString PostalValueText(const PostalText &t, const TransferPrintData &d);
void DrawPostalLines(Druk &d, std::span<const PostalLine> lines, double x0, double y0);
void DrawPostalTexts(Druk &d, std::span<const PostalText> texts, double x0, double y0, const TransferPrintData &data);

// The personal postal order (kind 4): front, the turn of the sheet, back.
void PrintPersonalPostalOrder(Druk &d, const TransferPrintData &data);
// The postal order to an account (kind 3): four parts on a landscape sheet, then their backs.
void PrintAccountPostalOrder(Druk &d, const TransferPrintData &data);

// The front and the back of the personal order's blank at offsets (x0, y0) (the order passes
// (0, 0): the tables carry its own place on the sheet).
void DrawPostalOrderFront(Druk &d, const TransferPrintData &data, double x0, double y0);
void DrawPostalOrderBack(Druk &d, const TransferPrintData &data, double x0, double y0);

} // namespace vostira

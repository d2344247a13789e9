/*
 * Prints the older VAT-7 form and draws its page images from one set of coordinates. sheet1 and
 * sheet2 list where the values stand; write puts the texts there on paper, and drawPlaces draws
 * boxes and numbers at the same millimetres on the image, so the two meet when the image is
 * printed at its fixed offset. A print-out either lays the values over both images, which are
 * created first if absent, or takes the positions from the records already read into the shared
 * DeclLayout and prints the values alone. Values come one by one from the caller's function, by
 * element number.
 */
#include "lidrano/declarations/vat7obrazy.h"
#include "common/print/printout.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/gif.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/declarations/wartosci.h"
#include "lidrano/declarations/wzory.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFile>
#include <QPainter>
#include <functional>
#include <map>
#include <vector>

namespace lidrano::declarations {

using common::print::Mm;
using common::print::Printout;

namespace {

// How a value is written at its place.
enum class Way {
    Start,   // whole, its left edge at x
    End,     // whole, its right edge at x
    Chars,   // one character a box, at the listed x
    Two,     // two boxes: the first two characters, or a shorter text whole in the second box
};

// write does not look at right, so nothing here shortens a text that is wider than its box; only
// drawPlaces uses it.
struct Place {
    int element;
    Way way;
    int y;                  // top of the text, mm
    std::vector<int> xs;    // mm
    int right = 0;          // Start: the right edge of its box on the page image, mm
};

// Elements missing from both lists, such as 2, 3, 7 and 23, are not asked for in the full
// print-out. The X for the kind of taxpayer is not listed either, because its x depends on the
// company.
const std::vector<Place> &sheet1()
{
    static const std::vector<Place> places = {
        {1, Way::Chars, 9, {13, 18, 23, 28, 33, 38, 43, 48, 53, 58, 63, 69, 74}},
        {4, Way::Two, 25, {65, 70}},
        {5, Way::Chars, 25, {85, 90, 95, 100}},
        {6, Way::Start, 49, {20}, 190},
        {8, Way::Start, 85, {20}, 190},
        {9, Way::Start, 104, {30}, 69},
        {10, Way::Start, 104, {70}, 144},
        {11, Way::Start, 112, {30}, 69},
        {12, Way::Start, 112, {70}, 159},
        {13, Way::Start, 112, {160}, 179},
        {14, Way::Start, 112, {180}, 190},
        {15, Way::Start, 120, {30}, 96},
        {16, Way::Start, 120, {97}, 124},
        {17, Way::Start, 120, {125}, 190},
        {18, Way::Start, 104, {145}, 190},
        {19, Way::End, 144, {130}},
        {20, Way::End, 152, {130}},
        {21, Way::End, 160, {130}},
        {22, Way::End, 168, {130}},
        {24, Way::Two, 176, {78, 83}},
        {25, Way::End, 176, {130}},
        {26, Way::End, 176, {180}},
        {27, Way::Two, 184, {78, 83}},
        {28, Way::End, 184, {130}},
        {29, Way::End, 184, {180}},
        {30, Way::End, 192, {130}},
        {31, Way::End, 192, {180}},
        {32, Way::End, 200, {130}},
        {33, Way::End, 200, {180}},
        {34, Way::End, 207, {130}},
        {35, Way::End, 207, {180}},
        {36, Way::End, 215, {180}},
        {37, Way::End, 223, {130}},
        {38, Way::End, 223, {180}},
        {39, Way::End, 245, {180}},
        {40, Way::End, 253, {180}},
    };
    return places;
}

const std::vector<Place> &sheet2()
{
    static const std::vector<Place> places = [] {
        std::vector<Place> p;
        const int pairY[] = {16, 24, 32, 40, 56, 64, 72, 80};
        // Two amounts share a row, the odd number on the left and the even one on the right: 43
        // gives index 1, so y 24 and right edge 130, and 44 the same y with 180. The last number,
        // 56, gives index 7, the end of pairY.
        for (int n = 41; n <= 56; ++n)
            p.push_back({n, Way::End, pairY[(n - 41) / 2], {n % 2 == 1 ? 130 : 180}});
        const int rightY[] = {96, 104, 112, 126, 134, 142, 150, 158, 166, 174, 182, 190};
        // One amount a row, in the right column; rightY must hold an entry for each number from 57
        // to 68, twelve in all.
        for (int n = 57; n <= 68; ++n)
            p.push_back({n, Way::End, rightY[n - 57], {180}});
        p.push_back({69, Way::Start, 224, {14}, 46});
        p.push_back({70, Way::Start, 224, {48}, 88});
        p.push_back({71, Way::Chars, 224, {90, 95, 99, 103, 108, 112, 116, 121, 126, 131}});
        return p;
    }();
    return places;
}

// The taxpayer's mark on sheet 1: a natural person at 143 mm, any other at 52 mm.
constexpr int ZnakY = 73, ZnakFizyczna = 143, ZnakInna = 52;
constexpr int KwotaSzerokosc = 30;   // the amount boxes, mm left of their right edge

void write(Printout &p, const Place &place, const QString &text)
{
    const double y = Mm(place.y);
    switch (place.way) {
    case Way::Start: p.PrintText(text, Mm(place.xs[0]), y); break;
    case Way::End: p.PrintText(text, Mm(place.xs[0]), y, common::print::AlignRight); break;
    case Way::Chars:
        // Characters beyond the last listed box are dropped, and a shorter text leaves the boxes
        // at the right empty.
        for (int k = 0; k < text.size() && k < static_cast<int>(place.xs.size()); ++k)
            p.PrintText(text.mid(k, 1), Mm(place.xs[static_cast<size_t>(k)]), y);
        break;
    case Way::Two:
        // "12" puts 1 and 2 in the two boxes, while "5" goes into the right one alone; a third
        // character would be dropped.
        if (text.size() >= 2) {
            p.PrintText(text.left(1), Mm(place.xs[0]), y);
            p.PrintText(text.mid(1, 1), Mm(place.xs[1]), y);
        } else {
            p.PrintText(text, Mm(place.xs[1]), y);
        }
        break;
    }
}

// Both ways of printing need this at the start and again after each NewPage, so that every sheet
// begins with the same origin, orientation and font.
void sheetStart(Printout &p)
{
    p.SetOrigin(0, 0);
    p.SetOrientation(1);
    p.SetFont(10, true, std::nullopt, std::nullopt, QStringLiteral("Arial CE"));
}

void pelnyWydruk(Printout &p, const std::function<QString(int)> &value)
{
    // Done before any picture or value is placed, because an image that cannot be written raises
    // here and stops the print-out.
    EnsurePageImages();
    p.PrintPicture(PageImagePath(1), ObrazX, ObrazY, ObrazSzerokosc, ObrazWysokosc);
    for (const Place &place : sheet1()) {
        write(p, place, value(place.element));
        // The X is tied to element 6 only so that it is printed once with sheet 1; the element's
        // value plays no part. Taking element 6 off the list would remove the mark too.
        if (place.element == 6)
            p.PrintText(QStringLiteral("X"), Mm(common::Company().naturalPerson ? ZnakFizyczna : ZnakInna), Mm(ZnakY));
    }
    p.NewPage(QStringLiteral("msg"));
    sheetStart(p);
    p.PrintPicture(PageImagePath(2), ObrazX, ObrazY, ObrazSzerokosc, ObrazWysokosc);
    for (const Place &place : sheet2())
        write(p, place, value(place.element));
}

// A template line only tells a sheet break from a record; the position comes from the DeclLayout
// record with the same running number. The layout must therefore have been read from the same
// template beforehand, or values land at the places of other records.
void samePola(Printout &p, const std::function<QString(int)> &value)
{
    const QStringList lines = ReadAnsiLines(TemplatePath(QStringLiteral("vat7.txt")));
    const auto &layout = lidrano::Books().DeclLayout;
    int r = 1;
    for (const QString &line : lines) {
        // A break line does not raise r: if record 40 stands before it, the line after it is
        // record 41.
        if (line == QLatin1String("***")) {
            p.NewPage(QStringLiteral("msg"));
            sheetStart(p);
            continue;
        }
        // Checked before the layout is indexed, so a template that is too long stops with an error
        // naming the limit. The records before that one have already been printed to p.
        if (r > MaxVatRecords)
            vb::raise(vb::err::SubscriptOutOfRange,
                      QStringLiteral("Wzór 'vat7.txt' ma więcej pozycji niż deklaracja (%1).").arg(MaxVatRecords));
        const lidrano::DeclLayoutRecord &rec = layout[static_cast<size_t>(r)];
        // The 23rd value has no place on the form.
        if (rec.kind != QLatin1String("2") && r != 23)
            p.PrintText(value(r), Mm(rec.x), Mm(rec.y));
        // Raised for the records that print nothing as well, because r is both the layout index
        // and the element number.
        ++r;
    }
}

} // namespace

// Any answer but Yes prints the values alone. This function ends the print-out itself, whereas
// DrukujWartosciWzoru leaves EndPrint to its caller.
void DrukujVat7ZObrazami(Printout &p, const std::function<QString(int)> &value)
{
    sheetStart(p);
    const int answer =
        forms::MsgBox(QStringLiteral("Czy pełny wydruk deklaracji?"), forms::vbYesNo, QStringLiteral("Wydruk deklaracji"));
    if (answer == forms::vbYes)
        pelnyWydruk(p, value);
    else
        samePola(p, value);
    p.EndPrint();
}

void DrukujWartosciWzoru(Printout &p, const std::function<QString(int)> &value)
{
    sheetStart(p);
    samePola(p, value);
}

// ---- The page images

QString PageImagePath(int sheet) { return PlikProgramu(QStringLiteral("vat7_%1.gif").arg(sheet)); }

namespace {

// Drawing in millimetres of the page on an image placed at (ObrazX, ObrazY) twips.
class SheetPainter {
public:
    explicit SheetPainter(QImage &image) : painter_(&image)
    {
        painter_.setPen(QPen(Qt::black, 2));
        // The drawing ends up in a monochrome file, so the letters are drawn without grey edges.
        painter_.setRenderHint(QPainter::TextAntialiasing, false);
    }
    // Mm gives twips; the image's own offset on the page is taken off, and ten twips make a pixel.
    // For x = 20 mm that is about 1134 - 100 = 1034 twips, or pixel 103; vertically the offset is
    // 0.
    static double px(double mm, double offset) { return (Mm(mm) - offset) / TwipsPerPixel; }
    void box(double x1, double y1, double x2, double y2)
    {
        painter_.drawRect(QRectF(QPointF(px(x1, ObrazX), px(y1, ObrazY)), QPointF(px(x2, ObrazX), px(y2, ObrazY))));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        painter_.drawLine(QPointF(px(x1, ObrazX), px(y1, ObrazY)), QPointF(px(x2, ObrazX), px(y2, ObrazY)));
    }
    // Text with its top-left corner at (x, y) mm; the size in points (2 pixels to the point).
    void text(double x, double y, const QString &t, int points, bool bold = false)
    {
        QFont f(QString::fromLatin1(forms::ProgramFontFamily));
        // A point is 20 twips and a pixel 10, hence the factor 2. A size in pixels does not depend
        // on the resolution the image reports.
        f.setPixelSize(points * 2);
        f.setBold(bold);
        painter_.setFont(f);
        painter_.drawText(QRectF(px(x, ObrazX), px(y, ObrazY), 4000, 400), Qt::AlignLeft | Qt::AlignTop, t);
    }

private:
    QPainter painter_;
};

// The boxes of a sheet's places and the captions beside them: the amounts' numbers at the
// left of their row, the others' in a corner or beside their boxes.
void drawPlaces(SheetPainter &s, const std::vector<Place> &places)
{
    // Amount numbers are collected by row and written after the loop, so that amounts with an
    // equal y share one caption: 25 and 26 at 176 mm give "Poz. 25 i 26".
    std::map<int, QStringList> rowCaptions;
    for (const Place &p : places) {
        const double top = p.y - 1, bottom = p.y + 4.5;
        const QString number = QStringLiteral("%1.").arg(p.element);
        switch (p.way) {
        case Way::Start:
            s.box(p.xs[0] - 1, top, p.right, bottom);
            s.text(p.right - 5, top + 0.3, number, 6);
            break;
        case Way::End:
            // Only the right edge is listed for an amount, so the box is measured back from it:
            // 130 gives a box from 100 to 131 mm.
            s.box(p.xs[0] - KwotaSzerokosc, top, p.xs[0] + 1, bottom);
            rowCaptions[p.y] << QString::number(p.element);
            break;
        // In element 1 the character at 58 gets a box from 57 to 62, where the next one starts.
        // The one at 63 is followed by 69, a gap of 6, so it keeps the plain width of 5 mm, from
        // 62 to 67, and leaves 1 mm free. The last box has no successor and is 5 mm wide too.
        case Way::Chars:
            // One box a character, as wide as the distance to the next one.
            for (std::size_t k = 0; k < p.xs.size(); ++k)
                s.box(p.xs[k] - 1, top, k + 1 < p.xs.size() && p.xs[k + 1] - p.xs[k] < 6 ? p.xs[k + 1] - 1 : p.xs[k] + 4, bottom);
            s.text(p.xs[0] - 1, top - 2.8, number, 6);
            break;
        case Way::Two:
            for (int x : p.xs)
                s.box(x - 1, top, x + 4, bottom);
            s.text(p.xs[0] - 6, p.y, number, 6);
            break;
        }
    }
    for (const auto &[y, numbers] : rowCaptions)
        s.text(12, y, QStringLiteral("Poz. ") + numbers.join(QStringLiteral(" i ")), 8);
}

} // namespace

QImage DrawVat7Sheet(int sheet)
{
    // The size comes to 1090 by 1530 pixels. Any sheet number other than 1 draws the second sheet.
    QImage image(static_cast<int>(ObrazSzerokosc / TwipsPerPixel), static_cast<int>(ObrazWysokosc / TwipsPerPixel),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before anything is
    // drawn.
    image.fill(Qt::white);
    SheetPainter s(image);
    s.box(4, 1, 192, 266);
    if (sheet == 1) {
        s.text(82, 9, QStringLiteral("Numer identyfikacji podatkowej"), 7);
        s.text(120, 3, QStringLiteral("VAT-7"), 18, true);
        s.text(120, 13, QStringLiteral("DEKLARACJA DLA PODATKU"), 9, true);
        s.text(120, 17, QStringLiteral("OD TOWARÓW I USŁUG"), 9, true);
        s.text(64, 19, QStringLiteral("Miesiąc / kwartał"), 6);
        s.text(84, 19, QStringLiteral("Rok"), 6);
        s.text(12, 38, QStringLiteral("A. MIEJSCE SKŁADANIA DEKLARACJI - urząd skarbowy"), 8, true);
        s.text(12, 62, QStringLiteral("B. DANE IDENTYFIKACYJNE PODATNIKA"), 8, true);
        s.text(12, 68, QStringLiteral("Rodzaj podatnika:"), 7);
        // The two mark boxes are not in sheet1 and are drawn here around the X that pelnyWydruk
        // prints: 52 and 73 mm give a box from 51 to 56 across and from 72 to 78 down.
        s.box(ZnakInna - 1, ZnakY - 1, ZnakInna + 4, ZnakY + 5);
        s.text(ZnakInna + 6, ZnakY, QStringLiteral("podatnik niebędący osobą fizyczną"), 7);
        s.box(ZnakFizyczna - 1, ZnakY - 1, ZnakFizyczna + 4, ZnakY + 5);
        s.text(ZnakFizyczna + 6, ZnakY, QStringLiteral("osoba fizyczna"), 7);
        s.text(12, 95, QStringLiteral("B.2. DANE PODATNIKA"), 8, true);
        s.text(12, 134, QStringLiteral("C. ROZLICZENIE PODATKU NALEŻNEGO"), 8, true);
        s.text(105, 138, QStringLiteral("Podstawa"), 7);
        s.text(155, 138, QStringLiteral("Podatek"), 7);
        drawPlaces(s, sheet1());
        s.text(170, 260, QStringLiteral("VAT-7  1/2"), 8, true);
    } else {
        s.text(12, 4, QStringLiteral("D. ROZLICZENIE PODATKU NALICZONEGO"), 8, true);
        s.text(12, 88, QStringLiteral("E. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO"), 8, true);
        s.text(12, 214, QStringLiteral("F. OŚWIADCZENIE PODATNIKA - imię, nazwisko, data wypełnienia"), 8, true);
        drawPlaces(s, sheet2());
        s.text(170, 260, QStringLiteral("VAT-7  2/2"), 8, true);
    }
    return image;
}

void EnsurePageImages()
{
    for (int sheet : {1, 2}) {
        const QString path = PageImagePath(sheet);
        // An existing file is kept whatever it shows. After a change to the places or captions the
        // old files have to be removed before the boxes follow the printed values again.
        if (QFile::exists(path))
            continue;
        if (!WriteMonochromeGif(DrawVat7Sheet(sheet), path))
            vb::raise(75, QStringLiteral("Path/File access error '%1'").arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace lidrano::declarations

#pragma once
// The drawing primitives of the print bodies. A body gets a Printout from the print entry and
// draws through it: on the printer when the session's WydrukCel is 0, on the current preview
// page when it is 1, nowhere otherwise. Positions are twips relative to the drawing origin;
// a length in millimetres is mm x 56.7 twips (Mm).
//
//   void DrukujCos(common::print::Printout &p)
//   {
//       p.SetOrientation(1);
//       p.SetOrigin(400, 200);
//       p.SetFont(10, true);
//       p.PrintText(QStringLiteral("Tytuł"), p.GetPageWidth() / 2.0, 0, common::print::AlignCenter);
//       p.PrintLine(0, 300, p.GetPageWidth(), 300);
//       p.NewPage();
//       ...
//       p.EndPrint();
//   }
//
// Page metrics are always the printer's, also while drawing into the preview; a preview on a
// machine whose printer does not work measures a default A4 page. Errors of the printer or of
// the drawing are raised to the body (vb::VbError) and end the print-out in the print entry,
// except where a primitive says otherwise.
#include "common/print/session.h"
#include "platform/printer/page.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace printer {
class Canvas;
class Printer;
} // namespace printer

namespace common::print {

enum Align : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

// Millimetres to twips, as the layouts measure them (56.7 twips to the millimetre).
constexpr double TwipsPerMm = 56.7;
constexpr double Mm(double millimetres) { return millimetres * TwipsPerMm; }

// What stops a print-out when the user asks for it (VB's "User interrupt occurred").
constexpr int ErrPrintStopped = 18;

class Printout {
public:
    // `device` is the program's printer (it may be broken: the preview then measures A4).
    Printout(PrintSession &session, printer::Printer &device);

    PrintSession &Session() const { return s_; }
    const vb::Variant &Parametr() const { return s_.WydrukParametr; }
    const QString &Klucz() const { return s_.WydrukKlucz; }

    // Origin = extra margins (mm x 56.7) + (x, y), each rounded to whole twips, halves to even.
    void SetOrigin(double x, double y);

    // One line of text at origin + (x, y); x left out: the origin's left edge; y left out: the
    // line where the previous text left the position. Align 1 puts the text's right edge at x,
    // 2 centres it on x. A format code (FormatPole) formats the text first. Afterwards the
    // position is at the left edge, one line (of the current font) lower. Returns the text as
    // printed (formatted).
    QString PrintText(const QString &text, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                      int align = AlignLeft, std::optional<int> format = std::nullopt);

    // Font of the target: the face (left out: FontDruk on the printer, FontPodglad on the
    // preview) and the size always, bold, underline and italic only when given.
    void SetFont(double size, std::optional<bool> bold = std::nullopt, std::optional<bool> underline = std::nullopt,
                 std::optional<bool> italic = std::nullopt, std::optional<QString> name = std::nullopt);

    // A line, or with box the outline of the rectangle, in draw style `style` (0 solid when
    // left out; 2 dotted); coordinates relative to the origin.
    void PrintLine(double x1, double y1, double x2, double y2, bool box = false, std::optional<int> style = std::nullopt);

    // The picture file with its top-left corner at (x, y) and the given size, not moved by the
    // origin. A missing file raises 53, one that is no picture 481.
    void PrintPicture(const QString &file, double x, double y, double width, double height);

    double GetPageHeight() const;          // printable height below the origin less 100 twips
    std::int32_t GetPageWidth() const;     // printable width right of the origin less 100 twips
    std::int32_t GetCurrentY() const;      // the position's y relative to the origin
    double TextWidth(const QString &text) const;   // in the target's current font
    // The target's current font (a default one when nothing is drawn).
    printer::FontSpec Font() const;

    // The next page. With a mode, on the printer: the job so far is sent, then (unless the mode
    // is "POPRAWKA") the user is asked to turn the sheets over ("Druk dwustronny"); the next
    // drawing starts a new job. On the preview the mode is ignored.
    void NewPage(std::optional<QString> mode = std::nullopt);
    // The end of the document: on the printer the 6-point footer "- wer. " + version centred at
    // the bottom of the last page, then the job is sent; on the preview the first page shows.
    void EndPrint();
    // 1 portrait, 2 landscape. A printer that refuses: "Nie mogę zmienić orientacji" and the
    // print-out goes on in the old orientation. On the preview the current page takes the
    // printer's paper in the new orientation.
    void SetOrientation(int orientation);

    // The end of the document without the footer: the forms that print on pre-printed paper
    // end bare.
    void EndPrintBare();
    // The surface drawing goes to (the printer or the current preview page); none for another
    // target.
    printer::Canvas *Target() const { return target(); }
    // The printer whose paper the pages take (a default A4 one while previewing without a
    // working printer).
    printer::Printer &PagePrinter() const { return metrics(); }
    // Pages begun in this pass (for the progress of long print-outs).
    int PagesBegun() const { return pages_; }

private:
    printer::Canvas *target() const;
    printer::Printer &metrics() const;
    void pageDone();
    void sendJob();

    PrintSession &s_;
    printer::Printer &device_;
    int pages_ = 1;
};

// The printer that measures a preview when the program's printer does not work: A4 with the
// usual unprintable border.
printer::Printer &DefaultPagePrinter();

} // namespace common::print

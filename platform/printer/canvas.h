#pragma once
// A drawing surface with VB's semantics: the Printer and the preview pages both draw through
// it. The unit is the twip (ScaleMode twips, origin at the top-left corner of the printable
// area). Every drawing call is recorded on the surface's current page.
//
//   p.SetFontName("Arial CE"); p.SetFontSize(10);
//   p.SetCurrentX(500); p.SetCurrentY(800); p.PrintText("Razem");   // Print "Razem"
//   p.Line(500, 1000, 5000, 1000);                                  // Line (500,1000)-(5000,1000)
//   p.Line(500, 1100, 5000, 1500, std::nullopt, Shape::BF);        // ..., , BF
#include "platform/printer/colors.h"
#include "platform/printer/errors.h"
#include "platform/printer/page.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QFontMetricsF;

namespace printer {

enum ScaleModeConstants { vbTwips = 1 };
enum DrawStyleConstants {
    vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5, vbInsideSolid = 6,
};
enum FillStyleConstants {
    vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3,
    vbUpwardDiagonal = 4, vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7,
};
// The forms of VB's Line statement: a line, a box outline ("B"), a filled box ("BF").
enum class Shape { Line, B, BF };

// Reads a picture file as VB's LoadPicture does: raises 53 when the file is missing and 481
// when it is not a picture this program can read.
QImage LoadPicture(const QString &file);

class Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int ScaleMode() const { return vbTwips; }
    virtual double ScaleWidth() const = 0;      // printable width, twips
    virtual double ScaleHeight() const = 0;

    double CurrentX() const;
    void SetCurrentX(double x);
    double CurrentY() const;
    void SetCurrentY(double y);

    QString FontName() const;
    void SetFontName(const QString &name);
    double FontSize() const;
    void SetFontSize(double points);            // raises 380 outside 1/20 to 2160 points
    bool FontBold() const;
    void SetFontBold(bool b);
    bool FontItalic() const;
    void SetFontItalic(bool b);
    bool FontUnderline() const;
    void SetFontUnderline(bool b);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool b);
    bool FontTransparent() const;
    void SetFontTransparent(bool b);
    FontSpec Font() const;

    OleColor ForeColor() const;
    void SetForeColor(OleColor c);              // raises 380 for a value that is no colour
    OleColor FillColor() const;
    void SetFillColor(OleColor c);
    int FillStyle() const;
    void SetFillStyle(int s);                   // 0-7, else 380
    int DrawStyle() const;
    void SetDrawStyle(int s);                   // 0-6, else 380
    int DrawWidth() const;
    void SetDrawWidth(int w);                   // 1-32767 device pixels, else 380

    // Measured with the real metrics of the face the font name maps to, in twips.
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text = QString()) const;   // one line, leading included

    // Print text: the text at (CurrentX, CurrentY); then, as a full line, CurrentX = 0 and
    // CurrentY one line lower; with newline false (Print text;) CurrentX moves behind the text.
    void PrintText(const QString &text, bool newline = true);
    // Line (x1, y1)-(x2, y2), colour, B/BF. Without a colour, ForeColor. Afterwards the current
    // position is (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<OleColor> color = std::nullopt,
              Shape shape = Shape::Line);
    // PaintPicture: the picture with its top-left corner at (x, y); width and height in twips,
    // the picture's own size when left out.
    void PaintPicture(const QImage &picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);
    void PaintPicture(const QString &file, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);

protected:
    Canvas(const QString &fontName, double fontSize, OleColor foreColor);
    // Called before every use of the surface; a broken device raises here.
    virtual void touch() const {}
    // The page drawing goes to; the printer opens its document here.
    virtual RecordedPage &drawingPage() = 0;
    // Called after each drawing call, so that a view can repaint.
    virtual void drawn() {}
    void resetPosition() { x_ = 0; y_ = 0; }

private:
    void fontChanged();
    const QFontMetricsF &metrics() const;
    void record(Op op);

    double x_ = 0, y_ = 0;
    FontSpec font_;
    bool fontTransparent_ = true;
    OleColor foreColor_ = 0;
    OleColor fillColor_ = 0;
    int fillStyle_ = vbFSTransparent;
    int drawStyle_ = vbSolid;
    int drawWidth_ = 1;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    mutable std::optional<std::pair<QString, double>> lastMeasured_;   // the last text measured and its width
};

// A preview page: a white picture box as large as the paper, drawn 1:1 in twips (the pages
// `kartka` of the preview window). Its drawing is one recorded page.
class PreviewPage : public Canvas {
public:
    PreviewPage();
    ~PreviewPage() override;

    double Width() const { return page_.width; }
    double Height() const { return page_.height; }
    void SetWidth(double w);
    void SetHeight(double h);
    double ScaleWidth() const override { return page_.width; }
    double ScaleHeight() const override { return page_.height; }
    // Cls: clears the drawing and puts the current position back at (0, 0).
    void Cls();

    const RecordedPage &Page() const { return page_; }
    // Called after every drawing call and every change of size or content.
    void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

protected:
    RecordedPage &drawingPage() override { return page_; }
    void drawn() override;

private:
    RecordedPage page_;
    std::function<void()> onChange_;
};

} // namespace printer

#pragma once
// The small drawing routines every bank form is made of: heavy rules of three hairlines, field
// labels, texts written one character per printed cell, texts written downwards and texts
// wrapped into lines of a width. They draw on a FormCanvas: the print entry's target through
// DrukCanvas, or a recording canvas in tests. Positions are twips from the print origin, with
// the part's offset already added.
//
//   vostira::DrukCanvas c(d);
//   vostira::PrintTripleLineH(c, 395, 1155, 8063, 1155, vostira::ColourRed);
//   vostira::PrintCharCells284(c, QStringLiteral("PLN"), 3549, 1780);
#include "platform/vb/currency.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace vostira {

class Druk;

// VB's colours of the forms: the red of the bank blanks (RGB 255, 128, 128), and the two system
// colours the grey variant and the white patches take.
constexpr std::uint32_t ColourRed = 255u + 128u * 256u + 128u * 65536u;
constexpr std::uint32_t ColourButtonFace = 0x8000000Fu;
constexpr std::uint32_t ColourWindow = 0x80000005u;
constexpr std::uint32_t ColourBlack = 0u;

// What a form is drawn with; coordinates in twips from the print origin.
class FormCanvas {
public:
    virtual ~FormCanvas() = default;
    // A face left out: the target's own print font; attributes left out keep their state.
    virtual void SetFont(double size, std::optional<bool> bold = std::nullopt, std::optional<bool> underline = std::nullopt,
                         std::optional<bool> italic = std::nullopt, std::optional<QString> face = std::nullopt) = 0;
    // The text's top left corner at (x, y), each rounded to whole twips halves to even; y left
    // out: the line below the previous text.
    virtual void Text(const QString &text, double x, std::optional<double> y) = 0;
    // A line, or with box the rectangle's outline; style 0 solid, 1 dashed; black when no colour.
    virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box, int style,
                      std::optional<std::uint32_t> colour) = 0;
    virtual void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) = 0;
    // The width of the text in the current font, whole twips (0 without a target).
    virtual std::int32_t TextWidth(const QString &text) const = 0;
    // One line of the current font ("Wy"'s height).
    virtual std::int32_t LineHeight() const = 0;
    // The amount in words in a field `width` wide, at most five lines from (x, y); y moves below
    // the last line. A canvas that measures no text prints none.
    virtual void AmountInWords(vb::Currency, std::int32_t, std::int32_t &, std::int32_t) {}
};

// The print entry's target (printer or preview page) as a form canvas.
class DrukCanvas : public FormCanvas {
public:
    explicit DrukCanvas(Druk &d) : d_(d) {}
    void SetFont(double size, std::optional<bool> bold, std::optional<bool> underline, std::optional<bool> italic,
                 std::optional<QString> face) override;
    void Text(const QString &text, double x, std::optional<double> y) override;
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box, int style,
              std::optional<std::uint32_t> colour) override;
    void Fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t colour) override;
    std::int32_t TextWidth(const QString &text) const override;
    std::int32_t LineHeight() const override;
    void AmountInWords(vb::Currency amount, std::int32_t x, std::int32_t &y, std::int32_t width) override;

private:
    Druk &d_;
};

// Whole twips, halves to even.
std::int32_t Twips(double v);

// Cell pitches: 5 mm, 4.5 mm, 2.8 mm, and 284 whole twips.
constexpr double Pitch5mm = 283.5;
constexpr double Pitch45mm = 255.15;
constexpr double Pitch28mm = 158.76;
constexpr double Pitch284 = 284.0;

// Heavy rules: the line and two more 10 and 20 twips lower (H) or further right (V).
void PrintTripleLineH(FormCanvas &c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::optional<std::uint32_t> colour = std::nullopt);
void PrintTripleLineV(FormCanvas &c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                      std::optional<std::uint32_t> colour = std::nullopt);
// A field label: the small 50 x 100 patch at (x + 50, y + 40), then the text right of it at
// (x + 100, y + 40), its first letter whole.
void PrintBoxedLabel(FormCanvas &c, const QString &text, double x, double y);
// Character i of the text at (x + 40 + i * pitch, y): each falls into its printed cell.
void PrintCharCellsAt(FormCanvas &c, const QString &text, double x, double y, double pitch);
inline void PrintCharCells(FormCanvas &c, const QString &t, double x, double y) { PrintCharCellsAt(c, t, x, y, Pitch5mm); }
inline void PrintCharCells45(FormCanvas &c, const QString &t, double x, double y) { PrintCharCellsAt(c, t, x, y, Pitch45mm); }
inline void PrintCharCells28(FormCanvas &c, const QString &t, double x, double y) { PrintCharCellsAt(c, t, x, y, Pitch28mm); }
inline void PrintCharCells284(FormCanvas &c, const QString &t, double x, double y) { PrintCharCellsAt(c, t, x, y, Pitch284); }
// The text downwards, one character 140 twips under the other.
void PrintCharColumn(FormCanvas &c, const QString &text, double x, double y);
// The text in lines narrower than width, broken after the last ";", "," or blank that fits (the
// separator dropped, each piece trimmed). y left out: each piece on the next line, at x. A
// word wider than width with nothing to break at stands alone on its line.
void PrintWrapped(FormCanvas &c, const QString &text, std::int32_t width, double x, std::optional<double> y = std::nullopt);
// The text cut at its end until it is no wider than width: a value printed as a plain line must
// not run over the form's edge.
QString FitToWidth(const FormCanvas &c, const QString &text, double width);

} // namespace vostira

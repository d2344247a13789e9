#pragma once
// vostira's print entry and drawing primitives, on the shared print session: the entry takes
// the orientation of the print-out besides its key and parameter, and the bodies draw through
// Druk, whose primitives keep vostira's own measures (the page width between equal margins,
// the preview's shorter line, filled boxes and coloured lines, the amount in words, no footer).
//
//   vostira::RegisterBody(QStringLiteral("dprzelew"), [](vostira::Druk &d) {
//       d.SetOrigin(400, 200);
//       d.SetFont(10);
//       d.PrintText(QStringLiteral("Polecenie przelewu"), 0, 0);
//       d.EndPrint();
//   });
//   vostira::DrukujWydruk(QStringLiteral("dprzelew"), id, 2, 0);
#include "common/print/printout.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <QString>
#include <functional>
#include <optional>

namespace vostira {

// destination: 0 printer, 1 preview, 2 the current one (the session's WydrukCel). Without the
// dialog the copies count is the stored one. True when the print-out ran to its end.
bool DrukujWydruk(const QString &klucz, const vb::Variant &parametr, int orientation = 1, int destination = 1,
                  bool noDialog = false);

// The orientation of the running (or last) print-out: 1 portrait, 2 landscape.
int WydrukOrientacja();

class Druk {
public:
    explicit Druk(common::print::Printout &p) : p_(p) {}
    common::print::Printout &Printout() { return p_; }
    const vb::Variant &Parametr() const { return p_.Parametr(); }

    void SetOrigin(double x, double y) { p_.SetOrigin(x, y); }
    void SetFont(double size, std::optional<bool> bold = std::nullopt, std::optional<bool> underline = std::nullopt,
                 std::optional<bool> italic = std::nullopt, std::optional<QString> name = std::nullopt)
    {
        p_.SetFont(size, bold, underline, italic, std::move(name));
    }
    // Align 1: the text ends at x; 2: centred on x; else it starts at x.
    void PrintText(const QString &text, std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                   int align = 0)
    {
        p_.PrintText(text, x, y, align);
    }
    // A line, or with box the rectangle's outline; style 0 solid, 1 dashed; colour RGB or a
    // system colour, black when left out.
    void PrintLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, bool box = false,
                   int style = 0, std::optional<std::uint32_t> colour = std::nullopt);
    void PrintFilledBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int style = 0,
                        std::optional<std::uint32_t> colour = std::nullopt);
    // x less the text's width: text printed there ends at x (x itself without a target).
    std::int32_t AlignRight(const QString &text, std::int32_t x) const;
    // The offset that centres the text in a field of that width.
    std::int32_t CenterInWidth(const QString &text, std::int32_t width) const;
    // The printer's paper width less the origin's x on both sides.
    std::int32_t GetPageWidth() const;
    // One line of the current font: "Wy"'s height, 35 twips less on the preview; 0 without a target.
    std::int32_t GetLineHeight() const;
    void NewPage(std::optional<QString> mode = std::nullopt) { p_.NewPage(std::move(mode)); }
    void EndPrint() { p_.EndPrintBare(); }
    // Turns the paper in the middle of a print-out (the current preview page takes the new size).
    void SwitchOrientation(int orientation) { p_.SetOrientation(orientation); }

    // The amount in words in a field `width` twips wide, at most five lines broken at blanks,
    // from (x, y); y moves below the last line. More than five lines: "Druk słownie - Za mało
    // wierszy!" and the rest is left out. A field too narrow for a word raises 5.
    void PrintAmountInWords(vb::Currency amount, std::int32_t x, std::int32_t &y, std::int32_t width);

private:
    common::print::Printout &p_;
};

// Registers a vostira body: the entry's orientation is set on the paper before it draws.
void RegisterBody(const QString &key, std::function<void(Druk &)> body);

} // namespace vostira

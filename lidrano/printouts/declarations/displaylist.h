#pragma once
// The declaration forms drawn in full are kept as data: each sheet is a list of drawing steps
// at twips relative to a running row top R, which the steps themselves set and advance. One
// interpreter draws every list on the print primitives. A step may hang on a condition that
// the form answers (a positive id: drawn when it holds; a negative one: when it does not;
// 0: always), and a check box on another that decides whether it is crossed.
//
//   const DeclOp sheet[] = {Row(0), Box(0, 150, 7500, 660), Text(50, 190, "1. Numer ..."),
//                           Value(1, 4150, 380), Adv(880), If(Quarterly, Text(...)), ...};
//   DrawDeclSheet(p, sheet, form);
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace common::print {
class Printout;
}

namespace lidrano::printouts {

enum class DeclStep : std::uint8_t {
    Text,      // the text at (x, R + dy), in its font and alignment
    Value,     // the form's value of `element` at (x, R + dy), in its font and alignment
    Line,      // the line (x, R + dy) - (x2, R + dy2)
    Box,       // the outline of that rectangle
    Check,     // a 150 x 150 check box at (x, R + dy), with both diagonals when `cross` holds
    Advance,   // R += x
    Row,       // R = x
    EndUnless, // the sheet ends here unless `when` holds
};

struct DeclOp {
    DeclStep step = DeclStep::Text;
    int x = 0, dy = 0, x2 = 0, dy2 = 0;
    double size = 8;
    bool bold = false;
    int align = 0;                  // 0 left edge at x, 1 right edge at x, 2 centred on x
    const char *text = nullptr;     // UTF-8
    int element = 0;
    int when = 0;                   // condition of the step
    int cross = 0;                  // condition of a crossed check box
};

// The steps, as the page files write them.
constexpr DeclOp Text(int x, int dy, const char *text, double size = 8, bool bold = false, int align = 0)
{
    return {DeclStep::Text, x, dy, 0, 0, size, bold, align, text};
}
constexpr DeclOp Bold(int x, int dy, const char *text, double size = 8) { return Text(x, dy, text, size, true); }
constexpr DeclOp Centred(int x, int dy, const char *text, double size = 8, bool bold = true)
{
    return Text(x, dy, text, size, bold, 2);
}
// A value: 10 pt bold, its right edge at x unless told otherwise.
constexpr DeclOp Value(int element, int x, int dy, int align = 1, double size = 10, bool bold = true)
{
    return {DeclStep::Value, x, dy, 0, 0, size, bold, align, nullptr, element};
}
constexpr DeclOp Line(int x1, int dy1, int x2, int dy2) { return {DeclStep::Line, x1, dy1, x2, dy2}; }
constexpr DeclOp Box(int x1, int dy1, int x2, int dy2) { return {DeclStep::Box, x1, dy1, x2, dy2}; }
constexpr DeclOp Check(int x, int dy, int cross) { return {DeclStep::Check, x, dy, 0, 0, 8, false, 0, nullptr, 0, 0, cross}; }
constexpr DeclOp Adv(int by) { return {DeclStep::Advance, by}; }
constexpr DeclOp Row(int r) { return {DeclStep::Row, r}; }
constexpr DeclOp EndUnless(int condition) { return {DeclStep::EndUnless, 0, 0, 0, 0, 8, false, 0, nullptr, 0, condition}; }
constexpr DeclOp If(int when, DeclOp op)
{
    op.when = when;
    return op;
}

// What a form answers for its list: the text of a value and whether a condition holds.
class DeclForm {
public:
    virtual ~DeclForm() = default;
    virtual QString Value(int element) const = 0;
    virtual bool Holds(int condition) const = 0;
};

// The first steps of every sheet: origin (250, 0), portrait, 8 pt regular "Arial CE", then 8 pt
// regular in the configured face.
void DeclPageStart(common::print::Printout &p);

// The steps in order; R starts at 0. The font is set before a text whenever it differs from the
// one the previous text took (8 pt regular after DeclPageStart). Returns the row top reached.
int DrawDeclSheet(common::print::Printout &p, std::span<const DeclOp> steps, const DeclForm &form);

// Where a list draws its values: each value step's element, its x, its row top (R + dy), its
// alignment, in the order of the list, every step taken whatever its condition.
struct DeclValuePlace {
    int element = 0;
    int x = 0, y = 0;
    int align = 0;
};
std::vector<DeclValuePlace> DeclValuePlaces(std::span<const DeclOp> steps);

// The empty and the crossed check box at (x, y).
void DrukujKratke(common::print::Printout &p, int x, int y);
void DrukujKratkeZaznaczona(common::print::Printout &p, int x, int y);

} // namespace lidrano::printouts

#pragma once
// A form's drawing as data: the frame, labels and fixed texts of a part are lists of operations
// in twips relative to the part's offset, and its values a list of fields with their places and
// the rule that fits each into the form. One interpreter draws both over the form helpers.
#include "vostira/printing/helpers.h"
#include "vostira/printing/transferdata.h"
#include <span>

namespace vostira {

// When an operation is drawn: every bit it carries must hold for the part.
enum FormWhen : unsigned {
    Always = 0,
    WhenTax = 1,        // a tax transfer
    WhenNotTax = 2,
    WhenDeposit = 4,    // a cash deposit
    WhenTransfer = 8,
    WhenRed = 16,       // the red variant (Szary off)
    WhenNotRedTax = 32, // anything but a tax transfer in red (whose own block covers it)
    WhenGrey = 64,      // the grey variant (Szary on)
};

// The colour of an operation: red, the strips and blocks (red, or the button face when grey),
// white, black, and the grid lines (the form says which colour they take when grey).
enum class Ink { Red, Strip, White, Black, Grid };

enum class OpKind { Outline, Line, Fill, RuleH, RuleV, Label, Text, Column };

struct FormOp {
    OpKind kind;
    double x1, y1, x2 = 0, y2 = 0;
    Ink ink = Ink::Red;
    unsigned when = Always;
    const char16_t *text = nullptr;
    int style = 0;   // lines: 0 solid, 1 dashed
};

// How the part is drawn: its variant and its colours.
struct FormStyle {
    bool grey = false;
    bool tax = false;
    bool deposit = false;
    bool blackLines = false;     // every red line black (the automation server's blank)
    bool blackGridWhenGrey = false;
};

bool FormOpApplies(unsigned when, const FormStyle &s);
// The operations that apply, at the part's offset, in their order.
void DrawFormOps(FormCanvas &c, std::span<const FormOp> ops, double x, double y, const FormStyle &s);

// The values of the forms.
enum class Field {
    RecipientName,
    RecipientAddress,   // city, a blank, street
    RecipientAccount,
    PayerAccount,
    AmountInWords,
    PayerName,
    PayerAddress,
    TitleFirst,         // the first 27 characters
    TitleRest,          // characters 28 to 60
    TitleWhole,
    TaxIdentType,
    TaxIdent,
    TaxYear,
    TaxPeriodType,
    TaxPeriodNo,
    TaxSymbol,
    TaxIdentification,
    PayerName2,
    PayerNip,
    ZusAccount,
    ZusCheckDigits,
    ZusFundDigit,
    ZusIdentType,
    ZusIdent,
    ZusPayType,
    ZusPayTypeBlank,
    ZusYear,
    ZusMonth,
    ZusDeclaration,
};

// How a value goes into its row: up to `cells` characters in cells, else as a line (cut at the
// form's edge) or in narrow cells (cut at the edge); Cells alone cuts the text to `cells`.
enum class Fit { CellsOrLine, CellsOrNarrow, Cells, Line, TitleRest };

struct ValueOp {
    Field field;
    double x, y;
    Fit fit;
    int cells;
    unsigned when = Always;
};

// The cell row of a form: the pitch of its cells and the right edge no value may pass.
struct CellRow {
    double pitch;
    double edge;   // relative to the part
};

QString FieldText(Field f, const TransferPrintData &d, const TaxBlock &tax, const ZusBlock &zus = {});
// Each value's place is the part's offset plus its own, in whole twips (halves to even).
void DrawValues(FormCanvas &c, std::span<const ValueOp> ops, double x, double y, const FormStyle &s, const CellRow &row,
                const TransferPrintData &d, const TaxBlock &tax, const ZusBlock &zus = {});

// The amount in words of the deposit variants: the amount through the currency text and back.
QString DepositAmountWords(vb::Currency amount);

} // namespace vostira

#pragma once
// The transfer form bodies. Each draws (or, on pre-printed blanks, fills) one part of a form
// at the part's offset (x, y), twips from the print origin; the caller sets the orientation,
// the origin and the pages. The mark ("06", "56" or empty) and the part number (1 to 4) choose
// the captions.
#include "vostira/printing/formlist.h"

namespace vostira {

// What every body prints from: the document, its tax block and the print settings.
struct FormInput {
    TransferPrintData data;
    TaxBlock tax;
    bool grey = false;        // Szary
    bool printDate = false;   // Data
    bool noAmount = false;    // the user chose to leave the amount out
    ZusBlock zus;             // the social-insurance form's own values
};

// The transfer and cash deposit form, two to a portrait page (5 mm cells of 284 twips).
void DrawTransferForm(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark, bool deposit,
                      int part);

// How the landscape form places the accounts: by its own rule, or (the automation server's
// blank) split after the check digits when the third character is a "-".
enum class AccountRule { Form, CheckDigitsSplit };
struct LandscapeOptions {
    AccountRule accounts = AccountRule::Form;
    bool blackLines = false;
    std::optional<QString> face;   // the face of labels and values; left out: the print font
};

// The four-part landscape form (4.5 mm cells).
void DrawLandscapeTransferForm(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark,
                               bool deposit, int part, const LandscapeOptions &o = {});

// The values alone, onto a pre-printed red blank (5 mm cells, 8.5 mm rows).
void PrintTransferValues(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark, bool deposit,
                         int part);

// The simplified part: the recipient's side alone; drawn in full, or its values alone.
void DrawSimpleTransferPart(FormCanvas &c, const FormInput &in, double x, double y);
void PrintSimpleTransferValues(FormCanvas &c, const FormInput &in, double x, double y);

// The old bank deposit blank, "BANKOWY DOWÓD WPŁATY", with its mark in the top left square.
void DrawBankDepositBlank(FormCanvas &c, const FormInput &in, double x, double y, const QString &mark);

// The social-insurance transfer, two parts to a portrait page: drawn in full (the part number
// picks the caption), or its values alone onto the pre-printed blank.
void DrawZusTransferForm(FormCanvas &c, const FormInput &in, double x, double y, int part);
void PrintZusTransferValues(FormCanvas &c, const FormInput &in, double x, double y);

// The widest amount the cells hold: a longer amount text is refused before printing.
bool AmountFitsCells(vb::Currency amount);

} // namespace vostira

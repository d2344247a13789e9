#pragma once
// Internal documents (DW): a voucher the business issues for itself, printed through the print
// key "dw", whose amount may be posted to the working year's ledger as an expense. The posting
// is one ledger row written through the ledger's one save (one transaction, the number taken
// from the ledger counter, which then moves on); the document prints only after the posting the user
// asked for is stored.
#include "lidrano/ledger/ksiegazapis.h"
#include <functional>

namespace lidrano {

struct DowodWewnetrzny {
    vb::Date data;             // the document date
    QString numer;             // the document number
    QString opis;              // the description of the event
    vb::Currency kwota;        // the amount (whole grosze)
    QString uwagi;
    std::int16_t grupa = -1;   // the kind of turnover's position; -1 none ("Wszystkie")
};

// The ledger row that posts the document: an expense row with the amount in [13] and [14], the
// partner name " ", the document's date, number, description, remarks and kind.
KsiegaRow DwKsiegaRow(const DowodWewnetrzny &dw);
KsiegaColumns DwKsiegaColumns();

// Posts the document to the working year's ledger; no partner lookup, no duplicate question,
// no first-number question. Refusals (a closed period, a value its column cannot hold) and
// failures go through the dialog; nothing is written then.
SaveOutcome ZaksiegujDw(const DowodWewnetrzny &dw, BooksContext &ctx, SaveDialog &dialog);

// What issuing a document asks and does outside the ledger.
struct DwSteps {
    // "Czy zaksięgować kwotę: ..."; true for Yes.
    std::function<bool(const DowodWewnetrzny &)> confirmPosting;
    // Prints key "dw" with the amount in the currency format as its parameter.
    std::function<void(const QString &amountText)> print;
};

struct DwResult {
    bool posted = false;       // the ledger row is stored
    bool printed = false;      // the print was asked for
    bool stopped = false;      // the posting was asked for and failed: nothing printed
};

// Issues the document: sets the print's globals (DwDate, DwNumber, DwDescription, DwRemarks),
// asks whether to post; a posting that is asked for and fails stops here (nothing printed, the
// counter unchanged); a stored one sets DocumentDate. Then a document of 0 or more prints; a
// negative one does not.
DwResult WystawDw(const DowodWewnetrzny &dw, DwSteps &steps, BooksContext &ctx, SaveDialog &dialog);

// The posting question's text: "Czy zaksięgować kwotę:  " and the amount.
QString DwPostingQuestion(vb::Currency kwota);

} // namespace lidrano

#pragma once
// The posting of a settlement of non-invoice sales: one row of the working year's sales register
// carrying every rate in its rate columns and, for a company keeping the KPiR, one ledger row
// (SKAD_ZAPIS 2) that the register row links to. The sales of the settled month and group get the
// register row's ID as their posted mark: posting the month again asks first and then puts the
// new rows in the place of the earlier ones, so that a month is never in the books twice.
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/registers/brsettlement.h"
#include "lidrano/registers/ledgerposter.h"

namespace lidrano {

// "Rozliczenie sprzedaży bezrachunkowej": the partner's name of the posted rows.
QString BrPostingName();

struct BrPostingEntry {
    QString data;        // the posting date as typed
    QString nrDowodu;
    QString opis;
    QString uwagi;
    int month = 0;       // the settled month, 1-12
    int group = -1;      // the settled kind of turnover (its position in OBROTY), -1 none
    vb::Date workDate;   // kept in DATA_W_KSIEDZE of the register row
};

class BrPostingDialog : public SaveDialog {
public:
    // The month is posted already: true to put the new posting in the place of the earlier one.
    virtual bool ConfirmRepost(int month) = 0;
};

// The question of ConfirmRepost.
QString BrRepostQuestion(int month);
// "'" + text + "' nie jest datą.": a posting date that is no date.
QString BrNotADateText(const QString &text);

// Posts the settlement. Checks first, each stopping with its message while nothing is written:
// the date, number and description (required), the date (a date, of the working year, after the
// closed month), a settlement with something to post, and for a month posted already the
// periods of the rows it replaces and the question. Then one transaction; the counters move on
// after the commit. On success the outcome holds the register row (id, lp) and the ledger row.
SaveOutcome PostBrSettlement(const BrSettlement &s, const BrPostingEntry &e, BooksContext &ctx, LedgerPoster &ledger,
                             BrPostingDialog &dialog);

// Whether the sales of the month and group have been posted (a posted mark naming a register
// row that is still there).
bool IsBrPosted(const BooksContext &ctx, int month, int group);

} // namespace lidrano

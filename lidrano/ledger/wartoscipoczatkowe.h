#pragma once
// The opening values of the working year's ledger. They are kept in no table of their own: they
// are one ordinary ledger row whose document number is "bilans otwarcia", counted in the sums of
// its month and listed among its rows. A save adds that row or rewrites it, through the ledger's
// one save: checked first (the closed period and the working year, values that their columns
// cannot hold), then written in one transaction.
#include "lidrano/ledger/ksiegazapis.h"
#include <optional>

namespace lidrano {

// The document number (and partner and description) of the opening-values row.
QString BilansOtwarciaText();

// The opening-values row of a ledger table: the first row (by ID) whose document number is
// exactly "bilans otwarcia" (the ledger browse window tells it by the same exact text); `read`
// says which columns it held. Nothing when the table has none.
std::optional<KsiegaRow> LoadWartosciPoczatkowe(dao::Database &db, const QString &table, KsiegaColumns *read = nullptr);

// The columns the opening values write: the date with its month and year, the purchase mark,
// the number (a new row only), the document number, partner and description, the amounts, the
// totals, the remarks and the kind of turnover. The others keep their values.
KsiegaColumns WartosciPoczatkoweColumns();

// Saves the opening values into the working year's ledger (ctx.Table("ksiega")): the row of LoadWartosciPoczatkowe
// is rewritten (its number stays), or a new one takes the ledger counter's number, the first number of an empty
// year being asked. The values given are the date, the amounts, the remarks and the kind; the
// rest is set here (the totals from the amounts). A date in a closed period or outside the
// working year and a value its column cannot hold are refused through the dialog.
SaveOutcome SaveWartosciPoczatkowe(KsiegaRow values, BooksContext &ctx, SaveDialog &dialog);

} // namespace lidrano

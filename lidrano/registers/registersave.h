#pragma once
// What the saves of both VAT registers share before their transaction: the mode of the entry
// window and the first numbers of an empty year. The context, the dialog and the outcome are the
// books' (bookscontext.h, savedialog.h); the partner lookup is the contractors dictionary's
// (kontrahenci.h).
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/savedialog.h"

namespace lidrano {

enum class EntryMode { New = 1, Correction = 2 };

// The first-number questions of an empty year, in this order: the ledger's (a KPiR company) or
// the lump-sum record's (any other), then the register's; each is asked when its counter
// stands at 1, and an answer becomes the counter at once.
void AskFirstNumbers(BooksContext &ctx, FirstLpOf registerCounter, SaveDialog &dialog);

} // namespace lidrano

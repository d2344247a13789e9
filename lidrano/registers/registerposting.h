#pragma once
// The ledger writer through which the VAT registers post: the entry windows' saves and loads,
// and the browse window's delete. It is the ledger's own writer of the working year's KPiR
// table (KsiegaPoster); a test may put another in its place (one whose write fails).
#include "lidrano/books/bookscontext.h"
#include "lidrano/registers/ledgerposter.h"
#include <functional>
#include <memory>

namespace lidrano {

using RegisterLedgerPosterFactory = std::function<std::unique_ptr<LedgerPoster>(const BooksContext &ctx)>;

// Puts a factory in the place of the ledger's writer; an empty one gives the ledger's writer back.
void SetRegisterLedgerPoster(RegisterLedgerPosterFactory factory);
// A writer for one save, load or delete in the company and year of ctx.
std::unique_ptr<LedgerPoster> MakeRegisterLedgerPoster(const BooksContext &ctx);

} // namespace lidrano

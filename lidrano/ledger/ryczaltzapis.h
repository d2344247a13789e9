#pragma once
// The save of a lump-sum record entry (a sale over the year's rates, or a purchase of goods for
// resale) with its checks, as the lump-sum entry window makes it.
//
// The checks (the partner named by the entry, the closed period of the new date and, for a
// correction, of the row as stored, the codes the row carries, revenue at a rate the law of the
// year did not have, values that their columns cannot hold, the corrected row still there) run before the transaction begins; a refusal leaves
// nothing written. The write is one transaction through the year tables' one writer, in which a
// new entry takes its number; the counter moves on after the commit. A correction rewrites the
// row of its ID and keeps its number.
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/ledger/ryczaltrow.h"
#include <cstdint>

namespace lidrano {

struct RyczaltSave {
    RyczaltRow row;                   // the values; SetDate gives MIESIAC and ROK, the total is computed
    std::int32_t editId = 0;          // 0: a new row; else the ID of the row being corrected
};

// Saves the entry into the working year's lump-sum record (ctx.Table("ryczalt")). The partner:
// with row.kontrahentId 0 the name row.kontrahentNazwa is looked up; its name and address are
// then copied from the dictionary. A sale stores 0 as its purchase amount, a purchase 0 in every
// rate column. On return save.row.kontrahentId holds the partner found (also when a later check
// stopped); on success save.row holds the row as written, its ID and number.
SaveOutcome SaveRyczalt(RyczaltSave &save, BooksContext &ctx, SaveDialog &dialog);

// The message refusing revenue at a rate column of the year whose rate the law of the year did
// not have (RyczaltColumnOffered); a correction may keep the amount its stored row holds there.
// Empty when every amount stands at a rate of the year's law.
QString RyczaltRateProblem(const RyczaltRow &row, const RyczaltRow *stored, const BooksContext &ctx);

// "Poprawianego zapisu nie ma już w Ryczałcie ...": the row being corrected is gone.
QString RyczaltRowGoneText();

} // namespace lidrano

#pragma once
// The save of a ledger entry with its checks: the entry window's, the opening values' and the
// internal documents'.
//
// A save checks first and writes last (savedialog.h). The checks (the partner named by the entry,
// the closed period, the codes the row carries, values that their columns cannot hold, the first
// number of an empty year, a document number the year has already) run before the transaction
// begins: every question is asked while nothing is locked, and a refusal leaves nothing written.
// The write is then one transaction through the year tables' one writer (yeartablewriter.h), in
// which the entry number is taken; the counter moves on after the commit.
//
// Writers that post a ledger row as a part of their own save (the VAT registers, and later the
// assets and mileage) use the same writer over the same row inside their own transaction.
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/ledger/ksiegarow.h"
#include <QString>
#include <cstdint>

namespace lidrano {

// One ledger entry to save into the working year's table.
struct KsiegaSave {
    KsiegaRow row;                    // the values; SetDate gives MIESIAC and ROK
    std::int32_t editId = 0;          // 0: a new row; else the ID of the row being corrected
    // The corrected row as its load read it (YearTableWriter::ReadInto's stamp): when the row
    // holds anything else at the save, another window or program has changed it meanwhile and
    // nothing is stored. Empty: a correction that read the row itself just before (no check).
    QByteArray loadedStamp;
    KsiegaColumns columns = KsiegaEntryColumns();
    // The partner: with row.kontrahentId 0 the name row.kontrahentNazwa is looked up; the
    // partner's name and address are then copied from the dictionary.
    bool resolvePartner = true;
    bool checkPeriod = true;          // refuse a closed period and another year
    bool askFirstLp = true;           // ask for the first number of an empty year (counter 1)
    bool warnDuplicate = true;        // ask before a document number the year has already
};

// The codes a ledger row carries must be on their lists: the correction mark 0 or 1, the origin
// (SKAD_ZAPIS) 0-2, the stock-take mark 0 or 1, the kind of turnover -1 (none) or a position of
// the kinds the company has (kindsOfTurnover of them). The message, empty when all are.
QString KsiegaCodeProblem(const KsiegaRow &row, int kindsOfTurnover);

// Saves the entry into the working year's ledger (ctx.Table("ksiega")). A new row takes the
// number NextLp gives for the ledger counter, and the counter then follows it; a row being
// corrected keeps its number and the counter stays. The first-number answer becomes the counter
// even when a later check stops the save. A correction whose row changed since its load
// (loadedStamp) stores nothing and ends ChangedMeanwhile, told through Refuse; a saved one leaves
// the new stamp in save.loadedStamp. On return save.row.kontrahentId holds the partner found
// (kept also when a later check stopped; 0 when the picked partner is gone, so that the next save
// looks its name up); on success save.row holds the row as written, its ID and number.
SaveOutcome SaveKsiega(KsiegaSave &save, BooksContext &ctx, SaveDialog &dialog);

} // namespace lidrano

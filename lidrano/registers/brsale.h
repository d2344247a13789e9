#pragma once
// The non-invoice sales of the working year (table BRyy): a sale entered as a gross amount with
// its date, document number and kind of turnover. Every sale writes a row of its own in the
// sales register (its gross amount in SPRZ_BR) and, for a company keeping the KPiR, in the ledger
// (in column KOL_16), both described "sprz. bezrach.". The sale keeps the IDs of those two rows,
// so that a change of its date or number still finds them and a delete takes them with it, and
// the ID of the register row of the settlement that posted it (the posted mark).
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/columntable.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/registers/ledgerposter.h"
#include <cstdint>
#include <optional>
#include <span>

namespace lidrano {

// "sprz. bezrach.": the description of the rows a non-invoice sale writes.
QString BrLinkedDescription();

struct BrRow {
    std::int32_t id = 0;
    std::int16_t miesiac = 0, rok = 0;   // of the date
    std::int32_t lp = 0;
    std::optional<vb::Date> dataBr;
    QString nrDowodu;
    vb::Currency kwota;                  // gross
    std::int16_t grupa = 0;              // the kind of turnover's position in OBROTY, -1 none
    std::int32_t idWEwidencji = 0;       // the sales register row it wrote
    std::int32_t idWKsiedze = 0;         // the ledger row it wrote, 0 for none

    static std::span<const TableColumn<BrRow>> Columns();
    bool operator==(const BrRow &) const = default;
};

// Adds the link columns (ID_W_EWIDENCJI, ID_W_KSIEDZE) and the posted mark (ID_ROZLICZENIA) to
// a table made before they existed; outside a transaction. A table that cannot take them raises.
void EnsureBrColumns(dao::Database db, const QString &table);

// Saves a new sale (row.id 0) or a change of the stored one with that ID, with its register and
// ledger rows, in one transaction. Checks first: the date and the document number (required),
// the period of the date (of the working year, after the closed month) and, for a change, of the
// stored date. A change rewrites the rows the sale keeps the IDs of (a row removed meanwhile
// stays removed); a sale stored before the links existed finds its rows once by its stored
// date and number. The counters (brNextLp, the register's, the ledger's) move on after the commit.
SaveOutcome ZapiszBr(BrRow &row, BooksContext &ctx, std::int32_t *brNextLp, LedgerPoster &ledger, SaveDialog &dialog);

// Removes the sale with that ID with its register and ledger rows and renumbers the sales of its
// month and the later months, in one transaction. A sale of a closed period is refused, also one
// whose month was closed after the context was made: the sale and the closed period are read
// again under the lock (BooksContext::IsOpenNow), and nothing is deleted.
SaveOutcome UsunBr(std::int32_t id, BooksContext &ctx, std::int32_t *brNextLp, LedgerPoster &ledger, SaveDialog &dialog);

} // namespace lidrano

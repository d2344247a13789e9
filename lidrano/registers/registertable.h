#pragma once
// The save of one register entry (a sale or a purchase) with its posting, in the books' one
// shape: the checks (CheckEntry, then the entry's own), the values that cannot be stored and the
// duplicate question (StoreEntry), then one transaction (WriteRegisterEntry), then the counters.
// The register rows are SprzedazRow and ZakupRow (sprzedazrow.h, zakuprow.h), written through the
// year tables' one writer.
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registersave.h"
#include <optional>

namespace lidrano {

// Outside a transaction: the indexes the numbering and the duplicate check read (LP,
// NR_DOWODU). It never stops a save: a table that takes no index is only slower. (The excise
// rate's column gets its Currency type at the opening of the company, not here.)
void PrepareRegisterTable(dao::Database db, const QString &table);

// One register entry to write: the register row and what it posts.
template <class Row>
struct RegisterEntryWrite {
    EntryMode mode = EntryMode::New;
    std::int32_t correctedId = 0;      // a correction: the ID of the register row ...
    QByteArray loadedStamp;            // ... as its load read it (empty: no check)
    Row row;                           // the register row; its number is given by the write
    std::int32_t *registerCounter = nullptr;
    PostingPlan plan;
};

// Writes the entry in one transaction: the register's number for a new entry (the highest number + 1,
// read under the lock; the counter for an empty register), the posting (a correction replaces
// its earlier posted row and keeps its number; a new posting takes the posting counter's
// number), the register row with its links. All or nothing: a failure rolls everything back,
// is told through the dialog, and leaves the counters as they were. The counters move on only
// after the commit. A correction whose register row is no longer what its load read (another
// window or program changed it) writes nothing and ends ChangedMeanwhile, told through Refuse.
template <class Row>
SaveOutcome WriteRegisterEntry(BooksContext &ctx, YearTableWriter &reg, RegisterEntryWrite<Row> entry, LedgerPoster &ledger,
                               YearTableWriter &ryczalt, SaveDialog &dialog);

// The head of an entry as the checks before a save read it.
struct EntryChecks {
    QString nrDowodu;
    std::optional<vb::Date> data;          // the register's date (VAT obligation, deduction)
    std::int32_t kontrahentId = 0;         // the picked partner, 0 for a typed name
    QString kontrahentNazwa;
    QString opis;
    bool ledgerPosting = false;            // the entry posts a ledger row at ...
    std::optional<vb::Date> ledgerDate;    // ... this date
    FirstLpOf registerCounter = FirstLpOf::EwidSprz;
};

// The checks before anything is written, in this order, each stopping the save with its
// message: the required fields (the document number, the date, the partner, the description,
// the ledger date of a ledger posting), the partner (ResolvePartner: found by name when none was
// picked; its ID is kept in `partner.id` even when a later check stops), every date the save
// writes into a period (the register's date, the ledger date), and the first numbers of an empty
// year (an answer stays even when a later check stops). Saved when all pass.
SaveStatus CheckEntry(BooksContext &ctx, const EntryChecks &e, SaveDialog &dialog, Kontrahent &partner);

// The row a correction rewrites: its ID (numbers may repeat), and its number for the message
// when it is gone.
struct CorrectedRow {
    std::int32_t id = 0;
    std::int32_t lp = 0;
    QByteArray stamp;   // the row as the load read it
};

// The rest of a save after CheckEntry and the entry's own checks: prepares the tables, refuses a
// value that cannot be stored (the register row's and the posted row's: a column its table lacks,
// a value its column cannot hold) with a message naming it, finds the row a correction rewrites
// (by its ID; its stored date and the date of the posting it replaces must lie in the open period
// too, since the correction changes those periods), asks before a document number the year has
// already, and writes (WriteRegisterEntry).
template <class Row>
SaveOutcome StoreEntry(BooksContext &ctx, const QString &registerTable, const QString &nrDowodu, CorrectedRow corrected,
                       RegisterEntryWrite<Row> entry, LedgerPoster &ledger, SaveDialog &dialog);

// The save of an entry (SprzedazWpis, ZakupWpis) with its register date: CheckEntry (the
// partner found goes into the entry), then `prepare` with the partner (the entry's own checks
// and what it writes; nothing when it refused, having told the dialog), then StoreEntry. On
// success the entry holds the register row's ID and number and the posting's number.
template <class Wpis, class Prepare>
SaveOutcome SaveWpis(Wpis &w, std::optional<vb::Date> data, FirstLpOf counter, const QString &table, EntryMode mode,
                     BooksContext &ctx, LedgerPoster &ledger, SaveDialog &dialog, Prepare prepare)
{
    Kontrahent partner;
    partner.id = w.kontrahentId;
    const EntryChecks checks{w.nrDowodu, data, w.kontrahentId, w.kontrahentNazwa, w.opis,
                             ctx.keepsKsiega && w.wpisDoKsiegi, w.dataWKsiedze, counter};
    const SaveStatus checked = CheckEntry(ctx, checks, dialog, partner);
    w.kontrahentId = partner.id;
    if (checked != SaveStatus::Saved)
        return SaveOutcome::Of(checked);
    w.kontrahentNazwa = partner.nazwa;
    w.kontrahentAdres = {partner.nazwa1, partner.ulica, partner.kod, partner.miasto, partner.nip};
    auto entry = prepare(partner);
    if (!entry)
        return SaveOutcome::Of(SaveStatus::Refused);
    entry->mode = mode;
    const SaveOutcome out = StoreEntry(ctx, table, w.nrDowodu, {w.id, w.lp, w.loaded.bytes}, std::move(*entry), ledger, dialog);
    if (out.saved()) {
        w.id = out.id;
        w.lp = out.lp;
        w.loaded.bytes = out.stamp;
        if (out.postingId != 0)
            w.lpWCzym = out.postingLp;
    }
    return out;
}

// The posting a stored register row links to, as a load for correction shows it: the ledger row
// `ksiegaId` for a company keeping the KPiR (with the amount the register row keeps), else the
// lump-sum row `ryczaltId`. None when the row is not posted or the posted row is gone.
LinkedPosting ReadLinkedPosting(const BooksContext &ctx, const LedgerPoster &ledger, std::int32_t ksiegaId,
                                std::int32_t ryczaltId, vb::Currency kwotaWKsiedze);

} // namespace lidrano

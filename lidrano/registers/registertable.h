#pragma once
// What a register year table needs before a save writes into it, and the write of one register
// entry with its posting in one transaction.
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/ryczaltrow.h"
#include "lidrano/registers/yeartablewriter.h"

namespace lidrano {

// Outside a transaction: the indexes the numbering and the duplicate check read (LP,
// NR_DOWODU). It never stops a save: a table that takes no index is only slower. (The excise
// rate's column gets its Currency type at the opening of the company, not here.)
void PrepareRegisterTable(dao::Database db, const QString &table);

// One register entry to write: the register row's own columns and what it posts.
struct RegisterEntryWrite {
    EntryMode mode = EntryMode::New;
    std::int32_t correctedId = 0;      // a correction: the ID of the register row
    ColumnValues values;               // the register row's columns; LP is set here for a new entry
    std::int32_t *registerCounter = nullptr;
    PostingPlan plan;
};

// Writes the entry in one transaction: the register's number for a new entry (the counter, or
// the highest number + 1 when another program added rows), the posting (a correction replaces
// its earlier posted row and keeps its number; a new posting takes the posting counter's
// number), the register row with its links. All or nothing: a failure rolls everything back,
// is told through the dialog, and leaves the counters as they were. The counters move on only
// after the commit.
SaveOutcome WriteRegisterEntry(RegisterContext &ctx, YearTableWriter &reg, RegisterEntryWrite entry, LedgerPoster &ledger,
                               RyczaltWriter &ryczalt, RegisterSaveDialog &dialog);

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
// the ledger date of a ledger posting), the partner (found by name when none was picked; its
// ID is kept in `partner` even when a later check stops), every date the save writes into a
// period (the register's date, the ledger date), and the first numbers of an empty year (an
// answer stays even when a later check stops). Saved when all pass.
SaveStatus CheckEntry(RegisterContext &ctx, const EntryChecks &e, RegisterSaveDialog &dialog, KontrahentKopia &partner);

// The row a correction rewrites: its ID (numbers may repeat), and its number for the message
// when it is gone.
struct CorrectedRow {
    std::int32_t id = 0;
    std::int32_t lp = 0;
};

// The rest of a save after CheckEntry: prepares the tables, refuses a value that its column
// cannot hold (the register row's and the posted row's) with a message naming the field, finds
// the row a correction rewrites (by its ID; its stored date and the date of the posting it
// replaces must lie in the open period too, since the correction changes those periods), asks
// before a document number the year has already, and writes (WriteRegisterEntry).
SaveOutcome StoreEntry(RegisterContext &ctx, const QString &registerTable, const QString &nrDowodu, CorrectedRow corrected,
                       RegisterEntryWrite entry, LedgerPoster &ledger, RegisterSaveDialog &dialog);

// The save of an entry (SprzedazWpis, ZakupWpis) with its register date: CheckEntry (the
// partner found goes into the entry), then `prepare` with the partner (the entry's own checks
// and what it writes; nothing when it refused, having told the dialog), then StoreEntry. On
// success the entry holds the register row's ID and number and the posting's number.
template <class Wpis, class Prepare>
SaveOutcome SaveWpis(Wpis &w, std::optional<vb::Date> data, FirstLpOf counter, const QString &table, EntryMode mode,
                     RegisterContext &ctx, LedgerPoster &ledger, RegisterSaveDialog &dialog, Prepare prepare)
{
    KontrahentKopia partner;
    const EntryChecks checks{w.nrDowodu, data, w.kontrahentId, w.kontrahentNazwa, w.opis,
                             ctx.keepsKsiega && w.wpisDoKsiegi, w.dataWKsiedze, counter};
    const SaveStatus checked = CheckEntry(ctx, checks, dialog, partner);
    w.kontrahentId = partner.id;
    if (checked != SaveStatus::Saved)
        return SaveOutcome::Of(checked);
    w.kontrahentNazwa = partner.nazwa;
    w.kontrahentAdres = partner.adres;
    std::optional<RegisterEntryWrite> entry = prepare(partner);
    if (!entry)
        return SaveOutcome::Of(SaveStatus::Refused);
    entry->mode = mode;
    const SaveOutcome out = StoreEntry(ctx, table, w.nrDowodu, {w.id, w.lp}, std::move(*entry), ledger, dialog);
    if (out.saved()) {
        w.id = out.id;
        w.lp = out.lp;
        if (out.postingId != 0)
            w.lpWCzym = out.postingLp;
    }
    return out;
}

// A stored register row and the posting it links to, as a load for correction reads them.
struct StoredEntry {
    StoredRow row;
    LinkedPosting link;
};
// The row with that ID of the table, with its posting: the ledger row of ID_W_KSIEDZE for a
// company keeping the KPiR, else the lump-sum row whose ID the row keeps in `ryczaltLinkColumn`.
// Nothing when the table has no such row.
std::optional<StoredEntry> ReadStoredEntry(const RegisterContext &ctx, const QString &table, std::int32_t id,
                                           const LedgerPoster &ledger, const char *ryczaltLinkColumn);

// The stored number of a register row, 0 for none.
std::int32_t StoredLp(const StoredRow &row);

// Sets the value of a column in the list (adds it when missing).
void SetColumnValue(ColumnValues &values, const char *name, const vb::Variant &value);

} // namespace lidrano

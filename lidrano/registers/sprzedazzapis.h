#pragma once
// The save of a sale (ZapiszWpis of the sales register entry window) and the load of a stored
// sale for correction (Pokaz).
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/sprzedazwpis.h"
#include <optional>

namespace lidrano {

// Saves the sale into the working year's register (ctx.Table("ewidsprz_vat")) with its posting:
// a ledger row through `ledger` (a company keeping the KPiR, "Wpis do Księgi:" ticked) or a
// lump-sum record row (any other company, "Wpis do Ryczałtu" ticked). A new entry takes the
// next register number; a correction rewrites the row with the ID w.id (its load gave it) and
// replaces its earlier posting inside the same transaction. Checks first (CheckEntry, a
// lump-sum posting without a rate, values that do not fit, the duplicate question), then one
// transaction. On success w.id, w.lp and w.lpWCzym hold the row and the numbers given; the
// partner found stays in w either way.
SaveOutcome ZapiszSprzedaz(SprzedazWpis &w, EntryMode mode, BooksContext &ctx, LedgerPoster &ledger,
                           SaveDialog &dialog);

// The stored sale with that ID of the working year, for correction, on top of `base` (the
// window after its reset), with the number, date, amount and lump-sum rate of its posting.
// Nothing when the year has no such row.
std::optional<SprzedazWpis> PokazSprzedazId(std::int32_t id, const SprzedazWpis &base, const BooksContext &ctx,
                                            const LedgerPoster &ledger);
// The same for the first sale numbered lp (numbers may repeat: the browse window loads by ID).
std::optional<SprzedazWpis> PokazSprzedaz(std::int32_t lp, const SprzedazWpis &base, const BooksContext &ctx,
                                          const LedgerPoster &ledger);

} // namespace lidrano

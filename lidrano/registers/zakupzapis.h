#pragma once
// The save of a purchase (ZapiszWpis of the purchase register entry window) and the load of a
// stored purchase for correction (Pokaz).
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/zakupwpis.h"
#include <optional>

namespace lidrano {

// Saves the purchase into the working year's register (ctx.Table("ewidzak_vat")) with its
// posting: a ledger row through `ledger` (a company keeping the KPiR, "Wpis do Księgi:" ticked:
// the cost in the column its position chooses, a car's running cost split as its kind says)
// or a lump-sum record row (any other company, "Wpis do Ryczałtu" ticked). The VAT of a bill's
// split is worked out here (into w.vatS). A new entry takes the next register number; a
// correction rewrites the row with the ID w.id (its load gave it) and replaces its earlier
// posting inside the same transaction. On success w.id, w.lp and w.lpWCzym hold the row and the
// numbers given.
SaveOutcome ZapiszZakup(ZakupWpis &w, EntryMode mode, BooksContext &ctx, LedgerPoster &ledger, SaveDialog &dialog);

// The stored purchase with that ID of the working year, for correction, on top of `base`.
// Nothing when the year has no such row.
std::optional<ZakupWpis> PokazZakupId(std::int32_t id, const ZakupWpis &base, const BooksContext &ctx,
                                      const LedgerPoster &ledger);
// The same for the first purchase numbered lp (numbers may repeat: the browse window loads by ID).
std::optional<ZakupWpis> PokazZakup(std::int32_t lp, const ZakupWpis &base, const BooksContext &ctx,
                                    const LedgerPoster &ledger);

} // namespace lidrano

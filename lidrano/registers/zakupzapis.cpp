/*
 * Stores a purchase through the shared SaveWpis and reads one back for correction. The save hands
 * over a callback that checks the codes, works out the split's VAT, then builds the row and its
 * posting plan. A load goes the other way: number to ID, ID to row, row to posting, and from these
 * the purchase.
 */
#include "lidrano/registers/zakupzapis.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registercodes.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakuprow.h"

namespace lidrano {

namespace {

QString zakupTable(const BooksContext &ctx) { return ctx.Table(yeartable::ewidzak_vat); }

} // namespace

SaveOutcome ZapiszZakup(ZakupWpis &w, EntryMode mode, BooksContext &ctx, LedgerPoster &ledger, SaveDialog &dialog)
{
    return SaveWpis(w, w.dataOdliczenia, FirstLpOf::EwidZak, zakupTable(ctx), mode, ctx, ledger, dialog,
                    [&](const Kontrahent &partner) -> std::optional<RegisterEntryWrite<ZakupRow>> {
                        // An empty result after the refusal tells SaveWpis that there is no entry
                        // to write.
                        if (const QString problem = ZakupCodeProblem(w, ctx.KindsOfTurnover()); !problem.isEmpty()) {
                            dialog.Refuse(problem);
                            return std::nullopt;
                        }
                        const std::array<VatAmounts, 4> split = RachunekStawki(w, ctx.vatRates);
                        // Filled before ZakupRowOf reads it. An invoice gets four zeros, so a
                        // purchase changed from a bill keeps no VAT of the old split.
                        for (std::size_t n = 0; n < split.size(); ++n)
                            w.vatS[n] = w.isBill() ? split[n].vat : vb::Currency();
                        RegisterEntryWrite<ZakupRow> entry;
                        entry.row = ZakupRowOf(w);
                        entry.registerCounter = ctx.ewidZakNextLp;
                        entry.plan = PlanZakupPosting(w, partner, ctx.keepsKsiega);
                        return entry;
                    });
}

std::optional<ZakupWpis> PokazZakupId(std::int32_t id, const ZakupWpis &base, const BooksContext &ctx,
                                      const LedgerPoster &ledger)
{
    // Read on top of the base as a save would store it: what the row does not hold stays.
    ZakupRow row = ZakupRowOf(base);
    // Clears the base's number so that it cannot pass for the stored row's.
    row.lp = 0;
    QByteArray stamp;
    if (!YearTableWriter(ctx.db, zakupTable(ctx), ctx.taxYear).ReadInto(id, row, nullptr, &stamp))
        return std::nullopt;
    // Has to follow ReadInto, since the IDs and the amount come from the row just read.
    const LinkedPosting link = ReadLinkedPosting(ctx, ledger, row.idWKsiedze, row.idWRyczalcie, row.kwotaWKsiedze);
    ZakupWpis w = LoadZakup(row, link, base);
    w.loaded.bytes = stamp;
    return w;
}

std::optional<ZakupWpis> PokazZakup(std::int32_t lp, const ZakupWpis &base, const BooksContext &ctx,
                                    const LedgerPoster &ledger)
{
    // An unknown number ends here with an empty result.
    const std::optional<std::int32_t> id = YearTableWriter(ctx.db, zakupTable(ctx), ctx.taxYear).IdOfLp(lp);
    return id ? PokazZakupId(*id, base, ctx, ledger) : std::nullopt;
}

} // namespace lidrano

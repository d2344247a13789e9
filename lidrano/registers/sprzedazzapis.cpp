#include "lidrano/registers/sprzedazzapis.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/sprzedazrow.h"

namespace lidrano {

SaveOutcome ZapiszSprzedaz(SprzedazWpis &w, EntryMode mode, RegisterContext &ctx, LedgerPoster &ledger,
                           RegisterSaveDialog &dialog)
{
    return SaveWpis(w, w.dataZdarzenia, FirstLpOf::EwidSprz, ctx.Table(QStringLiteral("ewidsprz_vat")), mode, ctx, ledger,
                    dialog, [&](const KontrahentKopia &partner) -> std::optional<RegisterEntryWrite> {
                        if (!ctx.keepsKsiega && w.wpisDoRyczaltu && (w.ryczaltPozycja < 0 || w.ryczaltPozycja >= 9)) {
                            dialog.Refuse(QStringLiteral("Wybierz stawkę ryczałtu, pod którą przychód ma być wpisany."));
                            return std::nullopt;
                        }
                        RegisterEntryWrite entry;
                        entry.values = SprzedazValues(w, ctx.taxYear);
                        entry.registerCounter = ctx.ewidSprzNextLp;
                        entry.plan = PlanSprzedazPosting(w, partner, ctx.keepsKsiega);
                        return entry;
                    });
}

std::optional<SprzedazWpis> PokazSprzedazId(std::int32_t id, const SprzedazWpis &base, const RegisterContext &ctx,
                                            const LedgerPoster &ledger)
{
    // A sale keeps the ID of its lump-sum row in ID_W_KSIEDZE too.
    const std::optional<StoredEntry> e =
        ReadStoredEntry(ctx, ctx.Table(QStringLiteral("ewidsprz_vat")), id, ledger, "ID_W_KSIEDZE");
    if (!e)
        return std::nullopt;
    SprzedazWpis w = LoadSprzedaz(e->row, e->link, base, ctx.taxYear);
    w.id = id;
    w.lp = StoredLp(e->row);
    return w;
}

std::optional<SprzedazWpis> PokazSprzedaz(std::int32_t lp, const SprzedazWpis &base, const RegisterContext &ctx,
                                          const LedgerPoster &ledger)
{
    const std::optional<std::int32_t> id = YearTableWriter(ctx.db, ctx.Table(QStringLiteral("ewidsprz_vat"))).IdOfLp(lp);
    return id ? PokazSprzedazId(*id, base, ctx, ledger) : std::nullopt;
}

} // namespace lidrano

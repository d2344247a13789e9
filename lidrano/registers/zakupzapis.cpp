#include "lidrano/registers/zakupzapis.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakuprow.h"

namespace lidrano {

SaveOutcome ZapiszZakup(ZakupWpis &w, EntryMode mode, RegisterContext &ctx, LedgerPoster &ledger, RegisterSaveDialog &dialog)
{
    return SaveWpis(w, w.dataOdliczenia, FirstLpOf::EwidZak, ctx.Table(QStringLiteral("ewidzak_vat")), mode, ctx, ledger,
                    dialog, [&](const KontrahentKopia &partner) -> std::optional<RegisterEntryWrite> {
                        const std::array<VatAmounts, 4> split = RachunekStawki(w, ctx.vatRates);
                        for (std::size_t n = 0; n < split.size(); ++n)
                            w.vatS[n] = w.isBill() ? split[n].vat : vb::Currency();
                        RegisterEntryWrite entry;
                        entry.values = ZakupValues(w, ctx.taxYear);
                        entry.registerCounter = ctx.ewidZakNextLp;
                        entry.plan = PlanZakupPosting(w, partner, ctx.keepsKsiega);
                        return entry;
                    });
}

std::optional<ZakupWpis> PokazZakupId(std::int32_t id, const ZakupWpis &base, const RegisterContext &ctx,
                                      const LedgerPoster &ledger)
{
    const std::optional<StoredEntry> e =
        ReadStoredEntry(ctx, ctx.Table(QStringLiteral("ewidzak_vat")), id, ledger, "ID_W_RYCZALCIE");
    if (!e)
        return std::nullopt;
    ZakupWpis w = LoadZakup(e->row, e->link, base, ctx.taxYear);
    w.id = id;
    w.lp = StoredLp(e->row);
    return w;
}

std::optional<ZakupWpis> PokazZakup(std::int32_t lp, const ZakupWpis &base, const RegisterContext &ctx,
                                    const LedgerPoster &ledger)
{
    const std::optional<std::int32_t> id = YearTableWriter(ctx.db, ctx.Table(QStringLiteral("ewidzak_vat"))).IdOfLp(lp);
    return id ? PokazZakupId(*id, base, ctx, ledger) : std::nullopt;
}

} // namespace lidrano

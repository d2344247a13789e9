#include "lidrano/registers/zakupzapis.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

SaveOutcome ZapiszZakup(ZakupWpis &w, EntryMode mode, RegisterContext &ctx, LedgerPoster &ledger, RegisterSaveDialog &dialog)
{
    const bool ledgerPosting = ctx.keepsKsiega && w.wpisDoKsiegi;
    KontrahentKopia partner;
    const SaveStatus checked = CheckEntry(ctx,
                                          {w.nrDowodu, w.dataOdliczenia, w.kontrahentId, w.kontrahentNazwa, w.opis,
                                           ledgerPosting, w.dataWKsiedze, FirstLpOf::EwidZak},
                                          dialog, partner);
    w.kontrahentId = partner.id;
    if (checked != SaveStatus::Saved) {
        SaveOutcome out;
        out.status = checked;
        return out;
    }
    w.kontrahentNazwa = partner.nazwa;
    w.kontrahentAdres = partner.adres;
    const std::array<VatAmounts, 4> split = RachunekStawki(w, ctx.vatRates);
    for (std::size_t n = 0; n < split.size(); ++n)
        w.vatS[n] = w.isBill() ? split[n].vat : vb::Currency();

    RegisterEntryWrite entry;
    entry.mode = mode;
    entry.values = ZakupValues(w, ctx.taxYear);
    entry.registerCounter = ctx.ewidZakNextLp;
    entry.plan = PlanZakupPosting(w, partner, ctx.keepsKsiega);
    const SaveOutcome out = StoreEntry(ctx, ctx.Table(QStringLiteral("ewidzak_vat")), w.nrDowodu, w.lp, std::move(entry),
                                       ledger, dialog);
    if (out.saved()) {
        w.lp = out.lp;
        if (out.postingId != 0)
            w.lpWCzym = out.postingLp;
    }
    return out;
}

std::optional<ZakupWpis> PokazZakup(std::int32_t lp, const ZakupWpis &base, const RegisterContext &ctx,
                                    const LedgerPoster &ledger)
{
    YearTableWriter reg(ctx.db, ctx.Table(QStringLiteral("ewidzak_vat")));
    const std::optional<std::int32_t> id = reg.IdOfLp(lp);
    if (!id)
        return std::nullopt;
    const std::optional<StoredRow> row = reg.Read(*id);
    if (!row)
        return std::nullopt;

    LinkedPosting link;
    const auto idIn = [&row](const char *column) {
        const vb::Variant v = row->value(column);
        return v.isNull() || v.isEmpty() ? 0 : vb::CLng(v);
    };
    if (const std::int32_t ksiegaId = idIn("ID_W_KSIEDZE"); ctx.keepsKsiega && ksiegaId > 0) {
        if (const std::optional<LedgerPosting> p = ledger.Find(ksiegaId)) {
            link.target = PostingTarget::Ksiega;
            link.lp = p->lp;
            link.date = p->data;
            link.amount = vb::CCur(vb::Nz(row->value("KWOTA_W_KSIEDZE"), 0));
        }
    } else if (const std::int32_t ryczaltId = idIn("ID_W_RYCZALCIE"); !ctx.keepsKsiega && ryczaltId > 0) {
        RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
        if (const std::optional<RyczaltRow> r = ryczalt.Read(ryczaltId)) {
            link.target = PostingTarget::Ryczalt;
            link.lp = r->lp;
            link.date = r->data;
            link.amount = r->zakup;
        }
    }
    ZakupWpis w = LoadZakup(*row, link, base, ctx.taxYear);
    w.lp = lp;
    return w;
}

} // namespace lidrano

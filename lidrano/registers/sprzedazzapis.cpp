#include "lidrano/registers/sprzedazzapis.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/sprzedazrow.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

SaveOutcome ZapiszSprzedaz(SprzedazWpis &w, EntryMode mode, RegisterContext &ctx, LedgerPoster &ledger,
                           RegisterSaveDialog &dialog)
{
    const bool ledgerPosting = ctx.keepsKsiega && w.wpisDoKsiegi;
    KontrahentKopia partner;
    const SaveStatus checked = CheckEntry(ctx,
                                          {w.nrDowodu, w.dataZdarzenia, w.kontrahentId, w.kontrahentNazwa, w.opis,
                                           ledgerPosting, w.dataWKsiedze, FirstLpOf::EwidSprz},
                                          dialog, partner);
    w.kontrahentId = partner.id;
    if (checked != SaveStatus::Saved) {
        SaveOutcome out;
        out.status = checked;
        return out;
    }
    w.kontrahentNazwa = partner.nazwa;
    w.kontrahentAdres = partner.adres;
    if (!ctx.keepsKsiega && w.wpisDoRyczaltu && (w.ryczaltPozycja < 0 || w.ryczaltPozycja >= 9)) {
        dialog.Refuse(QStringLiteral("Wybierz stawkę ryczałtu, pod którą przychód ma być wpisany."));
        SaveOutcome out;
        out.status = SaveStatus::Refused;
        return out;
    }

    RegisterEntryWrite entry;
    entry.mode = mode;
    entry.values = SprzedazValues(w, ctx.taxYear);
    entry.registerCounter = ctx.ewidSprzNextLp;
    entry.plan = PlanSprzedazPosting(w, partner, ctx.keepsKsiega);
    const SaveOutcome out = StoreEntry(ctx, ctx.Table(QStringLiteral("ewidsprz_vat")), w.nrDowodu, w.lp, std::move(entry),
                                       ledger, dialog);
    if (out.saved()) {
        w.lp = out.lp;
        if (out.postingId != 0)
            w.lpWCzym = out.postingLp;
    }
    return out;
}

std::optional<SprzedazWpis> PokazSprzedaz(std::int32_t lp, const SprzedazWpis &base, const RegisterContext &ctx,
                                          const LedgerPoster &ledger)
{
    YearTableWriter reg(ctx.db, ctx.Table(QStringLiteral("ewidsprz_vat")));
    const std::optional<std::int32_t> id = reg.IdOfLp(lp);
    if (!id)
        return std::nullopt;
    const std::optional<StoredRow> row = reg.Read(*id);
    if (!row)
        return std::nullopt;

    LinkedPosting link;
    const vb::Variant linkId = row->value("ID_W_KSIEDZE");
    const std::int32_t postingId = linkId.isNull() ? 0 : vb::CLng(linkId);
    if (postingId > 0 && ctx.keepsKsiega) {
        if (const std::optional<LedgerPosting> p = ledger.Find(postingId)) {
            link.target = PostingTarget::Ksiega;
            link.lp = p->lp;
            link.date = p->data;
            link.amount = vb::CCur(vb::Nz(row->value("KWOTA_W_KSIEDZE"), 0));
        }
    } else if (postingId > 0) {
        RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
        if (const std::optional<RyczaltRow> r = ryczalt.Read(postingId)) {
            link.target = PostingTarget::Ryczalt;
            link.lp = r->lp;
            link.date = r->data;
            link.amount = r->sprzedazRazem;
            for (std::size_t n = 0; n < r->sprzedaz.size(); ++n)
                if (r->sprzedaz[n] != vb::Currency()) {
                    link.ryczaltPozycja = std::int16_t(n);
                    break;
                }
        }
    }
    SprzedazWpis w = LoadSprzedaz(*row, link, base, ctx.taxYear);
    w.lp = lp;
    return w;
}

} // namespace lidrano

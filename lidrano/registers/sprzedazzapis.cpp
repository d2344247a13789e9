#include "lidrano/registers/sprzedazzapis.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/registers/postingplan.h"
#include "lidrano/registers/sprzedazcalc.h"
#include "lidrano/registers/registercodes.h"
#include "lidrano/registers/registertable.h"
#include "lidrano/registers/sprzedazrow.h"

namespace lidrano {

namespace {

QString table(const BooksContext &ctx) { return ctx.Table(yeartable::ewidsprz_vat); }

// The lump-sum column a sale posts to: one of the year's, and for a new sale one whose rate the
// law of the year had (a correction keeps the column its posting was made to).
QString RyczaltPozycjaProblem(int pozycja, EntryMode mode, const BooksContext &ctx)
{
    if (pozycja < 0 || pozycja >= RyczaltRateCount(ctx.taxYear))
        return QStringLiteral("Wybierz stawkę ryczałtu, pod którą przychód ma być wpisany.");
    const QString &rate = ctx.ryczaltRates[std::size_t(pozycja + 1)];
    if (mode == EntryMode::New && !RyczaltColumnOffered(ctx.taxYear, pozycja + 1, rate))
        return QStringLiteral("Stawki %1% nie było w roku %2: wybierz stawkę, którą przewidywała ustawa.")
            .arg(RyczaltRateShown(ctx.taxYear, pozycja + 1, rate))
            .arg(ctx.taxYear);
    return {};
}

} // namespace

SaveOutcome ZapiszSprzedaz(SprzedazWpis &w, EntryMode mode, BooksContext &ctx, LedgerPoster &ledger, SaveDialog &dialog)
{
    return SaveWpis(w, w.dataZdarzenia, FirstLpOf::EwidSprz, table(ctx), mode, ctx, ledger, dialog,
                    [&](const Kontrahent &partner) -> std::optional<RegisterEntryWrite<SprzedazRow>> {
                        QString problem = SprzedazCodeProblem(w, ctx.KindsOfTurnover());
                        // The amounts agree with each other, or nothing is stored.
                        if (problem.isEmpty())
                            problem = SprzedazKwotyProblem(w, ctx.vatRates);
                        if (problem.isEmpty() && !ctx.keepsKsiega && w.wpisDoRyczaltu)
                            problem = RyczaltPozycjaProblem(w.ryczaltPozycja, mode, ctx);
                        if (!problem.isEmpty()) {
                            dialog.Refuse(problem);
                            return std::nullopt;
                        }
                        RegisterEntryWrite<SprzedazRow> entry;
                        entry.row = SprzedazRowOf(w);
                        entry.registerCounter = ctx.ewidSprzNextLp;
                        entry.plan = PlanSprzedazPosting(w, partner, ctx.keepsKsiega);
                        return entry;
                    });
}

std::optional<SprzedazWpis> PokazSprzedazId(std::int32_t id, const SprzedazWpis &base, const BooksContext &ctx,
                                            const LedgerPoster &ledger)
{
    // Read on top of the base as a save would store it: what the row does not hold stays.
    SprzedazRow row = SprzedazRowOf(base);
    row.lp = 0;
    QByteArray stamp;
    if (!YearTableWriter(ctx.db, table(ctx), ctx.taxYear).ReadInto(id, row, nullptr, &stamp))
        return std::nullopt;
    // A sale keeps the ID of its lump-sum row in ID_W_KSIEDZE too.
    const LinkedPosting link = ReadLinkedPosting(ctx, ledger, row.idWKsiedze, row.idWKsiedze, row.kwotaWKsiedze);
    SprzedazWpis w = LoadSprzedaz(row, link, base);
    w.loaded.bytes = stamp;
    return w;
}

std::optional<SprzedazWpis> PokazSprzedaz(std::int32_t lp, const SprzedazWpis &base, const BooksContext &ctx,
                                          const LedgerPoster &ledger)
{
    const std::optional<std::int32_t> id = YearTableWriter(ctx.db, table(ctx), ctx.taxYear).IdOfLp(lp);
    return id ? PokazSprzedazId(*id, base, ctx, ledger) : std::nullopt;
}

} // namespace lidrano

#include "lidrano/ledger/ryczaltzapis.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include <exception>

namespace lidrano {

QString RyczaltRowGoneText()
{
    return QStringLiteral("Poprawianego zapisu nie ma już w Ryczałcie (usunięto go w innym oknie). Zapisz go jako nowy.");
}

QString RyczaltRateProblem(const RyczaltRow &row, const RyczaltRow *stored, const BooksContext &ctx)
{
    for (int n = 1; n <= RyczaltRateCount(ctx.taxYear); ++n) {
        const vb::Currency amount = row.Sprzedaz(n - 1);
        const QString &constant = ctx.ryczaltRates[std::size_t(n)];
        if (amount == vb::Currency() || RyczaltColumnOffered(ctx.taxYear, n, constant))
            continue;
        // A correction keeps what its row holds at a rate the law has dropped since it was written.
        if (stored && stored->Sprzedaz(n - 1) == amount)
            continue;
        return QStringLiteral("Stawki %1% nie było w roku %2: przychodu w tej stawce nie można wpisać. Wpisz go w stawce, "
                              "którą przewidywała ustawa.")
            .arg(RyczaltRateShown(ctx.taxYear, n, constant))
            .arg(ctx.taxYear);
    }
    return {};
}

SaveOutcome SaveRyczalt(RyczaltSave &save, BooksContext &ctx, SaveDialog &dialog)
{
    RyczaltRow &row = save.row;
    if (row.data)
        row.SetDate(*row.data);
    // The boxes of the other kind are disabled: what they hold is not the entry's.
    if (row.czyZakup == 1) {
        for (int n = 0; n < RyczaltMaxRates; ++n)
            row.Sprzedaz(n) = vb::Currency();
    } else {
        row.zakup = vb::Currency();
    }
    // The rates a year's table lacks hold nothing.
    for (int n = RyczaltRateCount(ctx.taxYear); n < RyczaltMaxRates; ++n)
        row.Sprzedaz(n) = vb::Currency();
    row.ComputeTotal();
    const bool adding = save.editId == 0;
    ColumnSet columns = ColumnSet::All();
    if (!adding)
        columns = columns.without(ColumnOf(RyczaltRow::Columns(), &RyczaltRow::lp));
    try {
        YearTableWriter writer(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
        writer.EnsureIndexes();
        Kontrahent partner;
        const SaveStatus found = ResolvePartner(ctx.db, row.kontrahentId, row.kontrahentNazwa, dialog, partner);
        if (found != SaveStatus::Saved)
            return SaveOutcome::Of(found);
        row.SetPartner(partner);
        if (!row.data || !ctx.IsOpen(*row.data)) {
            dialog.PeriodClosed();
            return SaveOutcome::Of(SaveStatus::PeriodClosed);
        }
        std::optional<RyczaltRow> stored;
        if (!adding) {
            stored = writer.Read<RyczaltRow>(save.editId);
            if (!stored) {
                dialog.Refuse(RyczaltRowGoneText());
                return SaveOutcome::Of(SaveStatus::Refused);
            }
            // A row of a closed month is not moved out of it either.
            if (stored->data && !ctx.IsOpen(*stored->data)) {
                dialog.PeriodClosed();
                return SaveOutcome::Of(SaveStatus::PeriodClosed);
            }
        }
        QString problem = RyczaltCodeProblem(row, ctx.KindsOfTurnover());
        if (problem.isEmpty())
            problem = RyczaltRateProblem(row, stored ? &*stored : nullptr, ctx);
        if (problem.isEmpty())
            problem = writer.FitProblem(row, columns);
        if (!problem.isEmpty()) {
            dialog.Refuse(problem);
            return SaveOutcome::Of(SaveStatus::Refused);
        }

        dao::Transaction tx(ctx.db);
        writer.Lock();
        if (adding) {
            row.lp = writer.NextLp(NextOf(ctx.ryczaltNextLp));
            writer.Insert(row, columns);
        } else {
            writer.Update(save.editId, row, columns);
            row.id = save.editId;
            row.lp = stored->lp;
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome::Of(SaveStatus::Failed);
    } catch (const std::exception &e) {
        dialog.Failed(51, QString::fromUtf8(e.what()));
        return SaveOutcome::Of(SaveStatus::Failed);
    }
    if (adding && ctx.ryczaltNextLp)
        *ctx.ryczaltNextLp = row.lp + 1;
    SaveOutcome out = SaveOutcome::Of(SaveStatus::Saved);
    out.id = row.id;
    out.lp = row.lp;
    return out;
}

} // namespace lidrano

#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "platform/vb/vbfunc.h"
#include <exception>

namespace lidrano {

namespace {

// Raised under the lock when a correction's row is no longer what its load read.
struct ChangedMeanwhile {};

} // namespace

QString KsiegaCodeProblem(const KsiegaRow &row, int kindsOfTurnover)
{
    using C = KsiegaCol;
    const auto field = [](KsiegaCol c) { return KsiegaColumnOf(c).field; };
    QString problem = CodeProblem(field(C::Korekta), row.korekta, 0, 1);
    if (problem.isEmpty())
        problem = CodeProblem(field(C::SkadZapis), row.skadZapis, KsiegaTyped, KsiegaFromSales);
    if (problem.isEmpty())
        problem = CodeProblem(field(C::Remanent), row.remanent, 0, 1);
    if (problem.isEmpty())
        problem = CodeProblem(field(C::Grupa), row.grupa, -1, kindsOfTurnover - 1);
    return problem;
}

SaveOutcome SaveKsiega(KsiegaSave &save, BooksContext &ctx, SaveDialog &dialog)
{
    KsiegaRow &row = save.row;
    row.SetDate(row.data);
    const bool adding = save.editId == 0;
    const KsiegaColumns columns = adding ? save.columns : save.columns.without(KsiegaCol::Lp);
    QByteArray stamp;
    try {
        YearTableWriter writer(ctx.db, ctx.Table(yeartable::ksiega), ctx.taxYear);
        writer.EnsureIndexes();
        if (save.resolvePartner) {
            Kontrahent partner;
            const SaveStatus found = ResolvePartner(ctx.db, row.kontrahentId, row.kontrahentNazwa, dialog, partner);
            if (found != SaveStatus::Saved)
                return SaveOutcome::Of(found);
            row.SetPartner(partner);
        }
        if (save.checkPeriod && !ctx.IsOpen(row.data)) {
            dialog.PeriodClosed();
            return SaveOutcome::Of(SaveStatus::PeriodClosed);
        }
        QString problem = KsiegaCodeProblem(row, ctx.KindsOfTurnover());
        if (problem.isEmpty())
            problem = writer.FitProblem(row, columns);
        if (!problem.isEmpty()) {
            dialog.Refuse(problem);
            return SaveOutcome::Of(SaveStatus::Refused);
        }
        std::optional<KsiegaRow> stored;
        if (!adding && !(stored = writer.Read<KsiegaRow>(save.editId))) {
            dialog.Refuse(QStringLiteral("Poprawianego zapisu nie ma już w księdze (usunięto go w innym oknie). "
                                         "Zapisz go jako nowy."));
            return SaveOutcome::Of(SaveStatus::Refused);
        }
        if (save.askFirstLp && ctx.ksiegaNextLp && *ctx.ksiegaNextLp == 1) {
            if (const std::optional<std::int32_t> first = dialog.AskFirstLp(FirstLpOf::Ksiega))
                *ctx.ksiegaNextLp = *first;
        }
        if (save.warnDuplicate && writer.HasDocument(row.nrDowodu) && !dialog.ConfirmDuplicate())
            return SaveOutcome::Of(SaveStatus::DuplicateDeclined);

        dao::Transaction tx(ctx.db);
        writer.Lock();
        if (adding) {
            row.lp = writer.NextLp(NextOf(ctx.ksiegaNextLp));
            writer.Insert(row, columns);
        } else {
            // Under the lock: what the load saw must still be there (the message comes after the
            // rollback, with nothing locked).
            if (!save.loadedStamp.isEmpty() && writer.Stamp(save.editId) != save.loadedStamp)
                throw ChangedMeanwhile{};
            writer.Update(save.editId, row, columns);
            row.id = save.editId;
            row.lp = stored->lp;
            stamp = writer.Stamp(save.editId);
        }
        tx.Commit();
    } catch (const ChangedMeanwhile &) {
        dialog.Refuse(ChangedMeanwhileText());
        return SaveOutcome::Of(SaveStatus::ChangedMeanwhile);
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome::Of(SaveStatus::Failed);
    } catch (const std::exception &e) {
        dialog.Failed(51, QString::fromUtf8(e.what()));
        return SaveOutcome::Of(SaveStatus::Failed);
    }
    if (adding && ctx.ksiegaNextLp)
        *ctx.ksiegaNextLp = row.lp + 1;
    if (!adding)
        save.loadedStamp = stamp;
    SaveOutcome out = SaveOutcome::Of(SaveStatus::Saved);
    out.id = row.id;
    out.lp = row.lp;
    out.stamp = stamp;
    return out;
}

} // namespace lidrano

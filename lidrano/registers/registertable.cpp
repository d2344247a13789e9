#include "lidrano/registers/registertable.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/vb/vbfunc.h"
#include <exception>

namespace lidrano {

void PrepareRegisterTable(dao::Database db, const QString &table) { YearTableWriter(db, table, 0).EnsureIndexes(); }

namespace {

// Raised under the lock when a correction's row is no longer what its load read.
struct ChangedMeanwhile {};

// The register column that keeps the posted row's ID: a sale keeps either posting in
// ID_W_KSIEDZE.
std::int32_t &linkIdOf(SprzedazRow &r, PostingLink) { return r.idWKsiedze; }
std::int32_t linkIdOf(const SprzedazRow &r, PostingLink) { return r.idWKsiedze; }
std::int32_t &linkIdOf(ZakupRow &r, PostingLink l) { return l == PostingLink::IdWRyczalcie ? r.idWRyczalcie : r.idWKsiedze; }
std::int32_t linkIdOf(const ZakupRow &r, PostingLink l) { return l == PostingLink::IdWRyczalcie ? r.idWRyczalcie : r.idWKsiedze; }

// The columns a register save writes: the register's own, and the links of the posting it makes
// (a row that posts nothing keeps the links it has).
template <class Row>
ColumnSet writtenColumns(const PostingPlan &plan)
{
    ColumnSet columns = Row::OwnColumns();
    if (plan.target == PostingTarget::None)
        return columns;
    const auto table = Row::Columns();
    if constexpr (std::is_same_v<Row, ZakupRow>)
        columns = columns.with(ColumnOf(table, plan.link == PostingLink::IdWRyczalcie ? &Row::idWRyczalcie : &Row::idWKsiedze));
    else
        columns = columns.with(ColumnOf(table, &Row::idWKsiedze));
    return columns.with(ColumnOf(table, &Row::dataWKsiedze)).with(ColumnOf(table, &Row::kwotaWKsiedze));
}

// The number of a corrected posting: the earlier row's, when it is still there with a number;
// otherwise a new one. `earlierLp` is nothing when there is no earlier row.
struct PostingNumber {
    std::int32_t lp = 0;
    bool fresh = false;   // taken from the counter
};

PostingNumber numberFor(std::optional<std::int32_t> earlierLp, std::int32_t nextLp)
{
    if (earlierLp && *earlierLp != 0)
        return {*earlierLp, false};
    return {nextLp, true};
}

// Writes the posted row: a correction's earlier row is rewritten in place and keeps its number
// (a new one when it had none); without an earlier row a new row takes the counter's number.
template <class Posted, class Find, class Next, class Rewrite, class Add>
std::int32_t postRow(Posted row, std::int32_t earlierId, PostingNumber &number, Find find, Next next, Rewrite rewrite, Add add)
{
    const auto earlier = earlierId > 0 ? find(earlierId) : std::nullopt;
    number = numberFor(earlier ? std::optional(earlier->lp) : std::nullopt, next());
    row.lp = number.lp;
    if (earlier) {
        rewrite(earlierId, row);
        return earlierId;
    }
    return add(row);
}

// The stored date of a corrected entry and of the posting the correction replaces lie in the open
// period (an empty date does not count).
template <class Row>
bool storedDatesOpen(const BooksContext &ctx, const Row &stored, const PostingPlan &plan, const LedgerPoster &ledger,
                     const YearTableWriter &ryczalt)
{
    if (stored.dataZdarzenia && !ctx.IsOpen(*stored.dataZdarzenia))
        return false;
    const std::int32_t earlierId = linkIdOf(stored, plan.link);
    if (earlierId <= 0)
        return true;
    std::optional<vb::Date> posted;
    if (plan.target == PostingTarget::Ksiega) {
        if (const std::optional<KsiegaRow> p = ledger.Find(earlierId))
            posted = p->data;
    } else if (plan.target == PostingTarget::Ryczalt) {
        if (const std::optional<RyczaltRow> r = ryczalt.Read<RyczaltRow>(earlierId))
            posted = r->data;
    }
    return !posted || posted->serial() == 0 || ctx.IsOpen(*posted);
}

} // namespace

template <class Row>
SaveOutcome WriteRegisterEntry(BooksContext &ctx, YearTableWriter &reg, RegisterEntryWrite<Row> entry, LedgerPoster &ledger,
                               YearTableWriter &ryczalt, SaveDialog &dialog)
{
    SaveOutcome out;
    PostingNumber number;
    std::int32_t *postingCounter = nullptr;
    const PostingPlan &plan = entry.plan;
    try {
        dao::Transaction tx(ctx.db);
        reg.Lock();
        const bool correction = entry.mode == EntryMode::Correction;
        std::optional<Row> stored;
        if (correction) {
            // Under the lock: what the load saw must still be there (the message comes after the
            // rollback, with nothing locked).
            if (!entry.loadedStamp.isEmpty() && reg.Stamp(entry.correctedId) != entry.loadedStamp)
                throw ChangedMeanwhile{};
            stored = reg.Read<Row>(entry.correctedId);
            if (!stored)
                vb::raise(dao::err::NoCurrentRecord);
            out.id = entry.correctedId;
            out.lp = stored->lp;
        } else {
            out.lp = reg.NextLp(*entry.registerCounter);
        }
        entry.row.lp = out.lp;

        const std::int32_t earlierId = correction ? linkIdOf(*stored, plan.link) : 0;
        if (plan.target == PostingTarget::Ksiega) {
            ledger.Lock();
            postingCounter = ctx.ksiegaNextLp;
            out.postingId = postRow(
                plan.ksiega, earlierId, number, [&](std::int32_t id) { return ledger.Find(id); },
                [&] { return ledger.NextLp(*postingCounter); },
                [&](std::int32_t id, const KsiegaRow &r) { ledger.Replace(id, r); },
                [&](KsiegaRow &r) { return ledger.Post(r); });
        } else if (plan.target == PostingTarget::Ryczalt) {
            ryczalt.Lock();
            postingCounter = ctx.ryczaltNextLp;
            out.postingId = postRow(
                plan.ryczalt, earlierId, number, [&](std::int32_t id) { return ryczalt.Read<RyczaltRow>(id); },
                [&] { return ryczalt.NextLp(*postingCounter); },
                [&](std::int32_t id, const RyczaltRow &r) { ryczalt.Update(id, r); },
                [&](RyczaltRow &r) { return ryczalt.Insert(r); });
        }
        if (plan.target != PostingTarget::None) {
            out.postingLp = number.lp;
            linkIdOf(entry.row, plan.link) = out.postingId;
            entry.row.dataWKsiedze = plan.linkDate;
            entry.row.kwotaWKsiedze = plan.linkAmount;
        }

        const ColumnSet columns = writtenColumns<Row>(plan);
        if (correction)
            reg.Update(out.id, entry.row, columns);
        else
            out.id = reg.Insert(entry.row, columns);
        out.stamp = reg.Stamp(out.id);
        tx.Commit();
    } catch (const ChangedMeanwhile &) {
        dialog.Refuse(ChangedMeanwhileText());
        return SaveOutcome::Of(SaveStatus::ChangedMeanwhile);
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome{};
    } catch (const std::exception &e) {
        dialog.Failed(51, QString::fromUtf8(e.what()));
        return SaveOutcome{};
    }

    if (entry.mode == EntryMode::New)
        *entry.registerCounter = out.lp + 1;
    if (number.fresh && postingCounter)
        *postingCounter = number.lp + 1;
    out.status = SaveStatus::Saved;
    return out;
}

SaveStatus CheckEntry(BooksContext &ctx, const EntryChecks &e, SaveDialog &dialog, Kontrahent &partner)
{
    const auto blank = [](const QString &t) { return t.trimmed().isEmpty(); };
    std::optional<EntryField> missing;
    if (blank(e.nrDowodu))
        missing = EntryField::NrDowodu;
    else if (!e.data)
        missing = EntryField::Data;
    else if (e.kontrahentId == 0 && blank(e.kontrahentNazwa))
        missing = EntryField::Kontrahent;
    else if (blank(e.opis))
        missing = EntryField::Opis;
    else if (e.ledgerPosting && !e.ledgerDate)
        missing = EntryField::DataWKsiedze;
    if (missing) {
        dialog.Required(*missing);
        return SaveStatus::Required;
    }

    std::int32_t id = e.kontrahentId;
    const SaveStatus found = ResolvePartner(ctx.db, id, e.kontrahentNazwa, dialog, partner);
    partner.id = id;
    if (found != SaveStatus::Saved)
        return found;

    if (!ctx.IsOpen(*e.data) || (e.ledgerPosting && !ctx.IsOpen(*e.ledgerDate))) {
        dialog.PeriodClosed();
        return SaveStatus::PeriodClosed;
    }
    AskFirstNumbers(ctx, e.registerCounter, dialog);
    return SaveStatus::Saved;
}

template <class Row>
SaveOutcome StoreEntry(BooksContext &ctx, const QString &registerTable, const QString &nrDowodu, CorrectedRow corrected,
                       RegisterEntryWrite<Row> entry, LedgerPoster &ledger, SaveDialog &dialog)
{
    const auto refuse = [&dialog](const QString &text) {
        dialog.Refuse(text);
        return SaveOutcome::Of(SaveStatus::Refused);
    };
    try {
        YearTableWriter reg(ctx.db, registerTable, ctx.taxYear);
        reg.EnsureIndexes();
        YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
        // The links the write will set are checked with the rest (a table that lost one of them
        // refuses the save instead of storing a row that no longer knows its posting).
        Row checked = entry.row;
        if (entry.plan.target != PostingTarget::None) {
            linkIdOf(checked, entry.plan.link) = 1;
            checked.dataWKsiedze = entry.plan.linkDate;
            checked.kwotaWKsiedze = entry.plan.linkAmount;
        }
        QString problem = reg.FitProblem(checked, writtenColumns<Row>(entry.plan));
        if (problem.isEmpty() && entry.plan.target == PostingTarget::Ksiega) {
            ledger.Prepare();
            problem = ledger.FitProblem(entry.plan.ksiega);
        }
        if (problem.isEmpty() && entry.plan.target == PostingTarget::Ryczalt) {
            ryczalt.EnsureIndexes();
            problem = ryczalt.FitProblem(entry.plan.ryczalt);
        }
        if (!problem.isEmpty())
            return refuse(problem);
        if (entry.mode == EntryMode::Correction) {
            const std::optional<Row> stored = corrected.id > 0 ? reg.Read<Row>(corrected.id) : std::nullopt;
            if (!stored)
                return refuse(QStringLiteral("W ewidencji nie ma już zapisu nr %1.").arg(corrected.lp));
            entry.correctedId = corrected.id;
            entry.loadedStamp = corrected.stamp;
            // A correction changes the period the entry and its posting stood in as well.
            if (!storedDatesOpen(ctx, *stored, entry.plan, ledger, ryczalt)) {
                dialog.PeriodClosed();
                return SaveOutcome::Of(SaveStatus::PeriodClosed);
            }
        }
        // The row being corrected counts too: the question comes unless the number is new.
        if (reg.HasDocument(nrDowodu) && !dialog.ConfirmDuplicate())
            return SaveOutcome::Of(SaveStatus::DuplicateDeclined);
        return WriteRegisterEntry(ctx, reg, std::move(entry), ledger, ryczalt, dialog);
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome{};
    }
}

template SaveOutcome WriteRegisterEntry(BooksContext &, YearTableWriter &, RegisterEntryWrite<SprzedazRow>, LedgerPoster &,
                                        YearTableWriter &, SaveDialog &);
template SaveOutcome WriteRegisterEntry(BooksContext &, YearTableWriter &, RegisterEntryWrite<ZakupRow>, LedgerPoster &,
                                        YearTableWriter &, SaveDialog &);
template SaveOutcome StoreEntry(BooksContext &, const QString &, const QString &, CorrectedRow, RegisterEntryWrite<SprzedazRow>,
                                LedgerPoster &, SaveDialog &);
template SaveOutcome StoreEntry(BooksContext &, const QString &, const QString &, CorrectedRow, RegisterEntryWrite<ZakupRow>,
                                LedgerPoster &, SaveDialog &);

LinkedPosting ReadLinkedPosting(const BooksContext &ctx, const LedgerPoster &ledger, std::int32_t ksiegaId,
                                std::int32_t ryczaltId, vb::Currency kwotaWKsiedze)
{
    LinkedPosting link;
    if (ctx.keepsKsiega) {
        if (const std::optional<KsiegaRow> p = ksiegaId > 0 ? ledger.Find(ksiegaId) : std::nullopt) {
            link.target = PostingTarget::Ksiega;
            link.lp = p->lp;
            link.date = p->data;
            link.amount = kwotaWKsiedze;
        }
        return link;
    }
    const YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
    if (const std::optional<RyczaltRow> r = ryczaltId > 0 ? ryczalt.Read<RyczaltRow>(ryczaltId) : std::nullopt) {
        link.target = PostingTarget::Ryczalt;
        link.lp = r->lp;
        link.date = r->data;
        link.amount = r->czyZakup != 0 ? r->zakup : r->sprzedazRazem;
        for (int n = 0; n < RyczaltMaxRates && link.ryczaltPozycja < 0; ++n)
            if (r->Sprzedaz(n) != vb::Currency())
                link.ryczaltPozycja = std::int16_t(n);
    }
    return link;
}

} // namespace lidrano

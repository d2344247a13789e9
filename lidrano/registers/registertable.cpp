#include "lidrano/registers/registertable.h"
#include "platform/vb/vbfunc.h"
#include <QByteArray>

namespace lidrano {

void PrepareRegisterTable(dao::Database db, const QString &table) { YearTableWriter(db, table).EnsureIndexes({"LP", "NR_DOWODU"}); }

std::int32_t StoredLp(const StoredRow &row) { return vb::CLng(vb::Nz(row.value("LP"), 0)); }

void SetColumnValue(ColumnValues &values, const char *name, const vb::Variant &value)
{
    for (ColumnValue &c : values)
        if (qstricmp(c.name, name) == 0) {
            c.value = value;
            return;
        }
    values.push_back({name, name, value});
}

namespace {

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
template <class Row, class Find, class Next, class Rewrite, class Add>
std::int32_t postRow(Row row, std::int32_t earlierId, PostingNumber &number, Find find, Next next, Rewrite rewrite, Add add)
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

std::int32_t linkOf(const StoredRow &row, const char *column)
{
    const vb::Variant v = row.value(column);
    return v.isNull() || v.isEmpty() ? 0 : vb::CLng(v);
}

// The stored date of a corrected entry and of the posting the correction replaces lie in the open
// period (an empty date does not count).
bool storedDatesOpen(const RegisterContext &ctx, const StoredRow &row, const PostingPlan &plan, const LedgerPoster &ledger,
                     const RyczaltWriter &ryczalt)
{
    const vb::Variant date = row.value("DATA_ZDARZENIA");
    if (!date.isNull() && !date.isEmpty() && !ctx.IsOpen(vb::CDate(date)))
        return false;
    const std::int32_t earlierId = linkOf(row, plan.linkIdColumn);
    if (earlierId <= 0)
        return true;
    std::optional<vb::Date> posted;
    if (plan.target == PostingTarget::Ksiega) {
        if (const std::optional<LedgerPosting> p = ledger.Find(earlierId))
            posted = p->data;
    } else if (plan.target == PostingTarget::Ryczalt) {
        if (const std::optional<RyczaltRow> r = ryczalt.Read(earlierId))
            posted = r->data;
    }
    return !posted || posted->serial() == 0 || ctx.IsOpen(*posted);
}

} // namespace

SaveOutcome WriteRegisterEntry(RegisterContext &ctx, YearTableWriter &reg, RegisterEntryWrite entry, LedgerPoster &ledger,
                               RyczaltWriter &ryczalt, RegisterSaveDialog &dialog)
{
    SaveOutcome out;
    PostingNumber number;
    std::int32_t *postingCounter = nullptr;
    try {
        dao::Transaction tx(ctx.db);
        reg.Lock();
        const bool correction = entry.mode == EntryMode::Correction;
        std::optional<StoredRow> stored;
        if (correction) {
            stored = reg.Read(entry.correctedId);
            if (!stored)
                vb::raise(dao::err::NoCurrentRecord);
            out.id = entry.correctedId;
            out.lp = StoredLp(*stored);
        } else {
            out.lp = reg.NextLp(*entry.registerCounter);
        }
        SetColumnValue(entry.values, "LP", out.lp);

        const PostingPlan &plan = entry.plan;
        const std::int32_t earlierId = correction ? linkOf(*stored, plan.linkIdColumn) : 0;
        if (plan.target == PostingTarget::Ksiega) {
            ledger.Lock();
            postingCounter = ctx.ksiegaNextLp;
            out.postingId = postRow(
                plan.ksiega, earlierId, number, [&](std::int32_t id) { return ledger.Find(id); },
                [&] { return ledger.NextLp(*postingCounter); },
                [&](std::int32_t id, const LedgerPosting &r) { ledger.Replace(id, r); },
                [&](LedgerPosting &r) { return ledger.Post(r); });
        } else if (plan.target == PostingTarget::Ryczalt) {
            ryczalt.Lock();
            postingCounter = ctx.ryczaltNextLp;
            out.postingId = postRow(
                plan.ryczalt, earlierId, number, [&](std::int32_t id) { return ryczalt.Read(id); },
                [&] { return ryczalt.NextLp(*postingCounter); },
                [&](std::int32_t id, const RyczaltRow &r) { ryczalt.Update(id, r); },
                [&](RyczaltRow &r) { return ryczalt.Insert(r); });
        }
        if (plan.target != PostingTarget::None) {
            out.postingLp = number.lp;
            SetColumnValue(entry.values, plan.linkIdColumn, out.postingId);
            SetColumnValue(entry.values, "DATA_W_KSIEDZE", plan.linkDate);
            SetColumnValue(entry.values, "KWOTA_W_KSIEDZE", plan.linkAmount);
        }

        if (correction)
            reg.Update(out.id, entry.values);
        else
            out.id = reg.Insert(entry.values);
        tx.Commit();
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
        *postingCounter = std::max(*postingCounter, number.lp + 1);
    out.status = SaveStatus::Saved;
    return out;
}

SaveStatus CheckEntry(RegisterContext &ctx, const EntryChecks &e, RegisterSaveDialog &dialog, KontrahentKopia &partner)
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
    const std::optional<KontrahentKopia> k = ResolvePartner(ctx, id, e.kontrahentNazwa, dialog);
    partner.id = id;
    if (!k)
        return e.kontrahentId == 0 && id == 0 ? SaveStatus::PartnerNotResolved : SaveStatus::Refused;
    partner = *k;

    if (!ctx.IsOpen(*e.data) || (e.ledgerPosting && !ctx.IsOpen(*e.ledgerDate))) {
        dialog.PeriodClosed();
        return SaveStatus::PeriodClosed;
    }
    AskFirstNumbers(ctx, e.registerCounter, dialog);
    return SaveStatus::Saved;
}

SaveOutcome StoreEntry(RegisterContext &ctx, const QString &registerTable, const QString &nrDowodu, CorrectedRow corrected,
                       RegisterEntryWrite entry, LedgerPoster &ledger, RegisterSaveDialog &dialog)
{
    const auto refuse = [&dialog](const QString &text) {
        dialog.Refuse(text);
        SaveOutcome out;
        out.status = SaveStatus::Refused;
        return out;
    };
    try {
        PrepareRegisterTable(ctx.db, registerTable);
        YearTableWriter reg(ctx.db, registerTable);
        RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
        QString problem = reg.FitProblem(entry.values);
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
            const std::optional<StoredRow> stored = corrected.id > 0 ? reg.Read(corrected.id) : std::nullopt;
            if (!stored)
                return refuse(QStringLiteral("W ewidencji nie ma już zapisu nr %1.").arg(corrected.lp));
            entry.correctedId = corrected.id;
            // A correction changes the period the entry and its posting stood in as well.
            if (!storedDatesOpen(ctx, *stored, entry.plan, ledger, ryczalt)) {
                dialog.PeriodClosed();
                return SaveOutcome::Of(SaveStatus::PeriodClosed);
            }
        }
        // The row being corrected counts too: the question comes unless the number is new.
        if (reg.HasDocument(nrDowodu) && !dialog.ConfirmDuplicate()) {
            SaveOutcome out;
            out.status = SaveStatus::DuplicateDeclined;
            return out;
        }
        return WriteRegisterEntry(ctx, reg, std::move(entry), ledger, ryczalt, dialog);
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome{};
    }
}

std::optional<StoredEntry> ReadStoredEntry(const RegisterContext &ctx, const QString &table, std::int32_t id,
                                           const LedgerPoster &ledger, const char *ryczaltLinkColumn)
{
    std::optional<StoredRow> row = YearTableWriter(ctx.db, table).Read(id);
    if (!row)
        return std::nullopt;
    StoredEntry e{std::move(*row), {}};
    if (ctx.keepsKsiega) {
        const std::int32_t postingId = linkOf(e.row, "ID_W_KSIEDZE");
        if (const std::optional<LedgerPosting> p = postingId > 0 ? ledger.Find(postingId) : std::nullopt) {
            e.link.target = PostingTarget::Ksiega;
            e.link.lp = p->lp;
            e.link.date = p->data;
            e.link.amount = vb::CCur(vb::Nz(e.row.value("KWOTA_W_KSIEDZE"), 0));
        }
        return e;
    }
    const std::int32_t postingId = linkOf(e.row, ryczaltLinkColumn);
    RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
    if (const std::optional<RyczaltRow> r = postingId > 0 ? ryczalt.Read(postingId) : std::nullopt) {
        e.link.target = PostingTarget::Ryczalt;
        e.link.lp = r->lp;
        e.link.date = r->data;
        e.link.amount = r->czyZakup != 0 ? r->zakup : r->sprzedazRazem;
        for (std::size_t n = 0; n < r->sprzedaz.size() && e.link.ryczaltPozycja < 0; ++n)
            if (r->sprzedaz[n] != vb::Currency())
                e.link.ryczaltPozycja = std::int16_t(n);
    }
    return e;
}

} // namespace lidrano

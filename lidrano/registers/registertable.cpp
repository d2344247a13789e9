#include "lidrano/registers/registertable.h"
#include "platform/vb/vbfunc.h"
#include <cstring>

namespace lidrano {

void EnsureCurrencyColumn(dao::Database db, const QString &table, const QString &column)
{
    dao::TableDef td = db.TableDefs()[table];
    if (!td.Fields().Contains(column) || td.Fields()[column].Type() == dao::dbCurrency)
        return;
    const QString temp = column + QStringLiteral("_CUR");
    dao::Transaction tx(db);
    if (!td.Fields().Contains(temp))
        td.Fields().Append(td.CreateField(temp, dao::dbCurrency));
    db.Execute(QStringLiteral("UPDATE [%1] SET [%2] = [%3]").arg(table, temp, column), dao::dbFailOnError);
    td.Fields().Delete(column);
    td.Fields().Append(td.CreateField(column, dao::dbCurrency));
    db.Execute(QStringLiteral("UPDATE [%1] SET [%2] = [%3]").arg(table, column, temp), dao::dbFailOnError);
    td.Fields().Delete(temp);
    tx.Commit();
}

void PrepareRegisterTable(dao::Database db, const QString &table)
{
    YearTableWriter(db, table).EnsureIndexes({"LP", "NR_DOWODU"});
    EnsureCurrencyColumn(db, table, QStringLiteral("AKCYZA_STAWKA_N"));
}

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

std::int32_t linkOf(const std::optional<StoredRow> &row, const char *column)
{
    if (!row)
        return 0;
    const vb::Variant v = row->value(column);
    return v.isNull() || v.isEmpty() ? 0 : vb::CLng(v);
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
            out.lp = vb::CLng(vb::Nz(stored->value("LP"), 0));
        } else {
            out.lp = reg.NextLp(*entry.registerCounter);
        }
        SetColumnValue(entry.values, "LP", out.lp);

        const PostingPlan &plan = entry.plan;
        const std::int32_t earlierId = correction ? linkOf(stored, plan.linkIdColumn) : 0;
        if (plan.target == PostingTarget::Ksiega) {
            ledger.Lock();
            postingCounter = ctx.ksiegaNextLp;
            std::optional<LedgerPosting> earlier = earlierId > 0 ? ledger.Find(earlierId) : std::nullopt;
            number = numberFor(earlier ? std::optional(earlier->lp) : std::nullopt, ledger.NextLp(*postingCounter));
            LedgerPosting row = plan.ksiega;
            row.lp = number.lp;
            if (earlier) {
                ledger.Replace(earlierId, row);
                out.postingId = earlierId;
            } else {
                out.postingId = ledger.Post(row);
            }
        } else if (plan.target == PostingTarget::Ryczalt) {
            ryczalt.Lock();
            postingCounter = ctx.ryczaltNextLp;
            std::optional<RyczaltRow> earlier = earlierId > 0 ? ryczalt.Read(earlierId) : std::nullopt;
            number = numberFor(earlier ? std::optional(earlier->lp) : std::nullopt, ryczalt.NextLp(*postingCounter));
            RyczaltRow row = plan.ryczalt;
            row.lp = number.lp;
            if (earlier) {
                ryczalt.Update(earlierId, row);
                out.postingId = earlierId;
            } else {
                out.postingId = ryczalt.Insert(row);
            }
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

SaveOutcome StoreEntry(RegisterContext &ctx, const QString &registerTable, const QString &nrDowodu, std::int32_t correctedLp,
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
            const std::optional<std::int32_t> id = reg.IdOfLp(correctedLp);
            if (!id)
                return refuse(QStringLiteral("W ewidencji nie ma już zapisu nr %1.").arg(correctedLp));
            entry.correctedId = *id;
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

} // namespace lidrano

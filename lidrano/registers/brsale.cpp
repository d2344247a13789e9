#include "lidrano/registers/brsale.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/registers/sprzedazrow.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <exception>

namespace lidrano {

namespace {

using R = BrRow;

const TableColumn<R> kColumns[] = {
    {"MIESIAC", "Miesiąc", &R::miesiac},
    {"ROK", "Rok", &R::rok},
    {"LP", "Wpis nr", &R::lp},
    {"DATA_BR", "Data wpisu", &R::dataBr},
    {"NR_DOWODU", "Nr dowodu", &R::nrDowodu},
    {"KWOTA", "Kwota brutto", &R::kwota},
    {"GRUPA", "Rodzaj obrotu", &R::grupa},
    {"ID_W_EWIDENCJI", "Zapis w ewidencji sprzedaży", &R::idWEwidencji},
    {"ID_W_KSIEDZE", "Zapis w Księdze", &R::idWKsiedze},
};

const char *const kAddedColumns[] = {"ID_W_EWIDENCJI", "ID_W_KSIEDZE", "ID_ROZLICZENIA"};

struct Tables {
    YearTableWriter br, reg;
    explicit Tables(const BooksContext &ctx)
        : br(ctx.db, ctx.Table(yeartable::br), ctx.taxYear), reg(ctx.db, ctx.Table(yeartable::ewidsprz_vat), ctx.taxYear)
    {
    }
};

// The register row of a sale: no rate, no VAT, the gross amount only in SPRZ_BR (written apart).
SprzedazRow registerRowOf(const BrRow &b)
{
    SprzedazRow r;
    r.miesiac = b.miesiac;
    r.rok = b.rok;
    r.dataZdarzenia = b.dataBr;
    r.dataTransakcji = b.dataBr;
    r.nrDowodu = b.nrDowodu;
    r.opis = BrLinkedDescription();
    r.grupa = b.grupa;
    return r;
}

KsiegaRow ledgerRowOf(const BrRow &b)
{
    KsiegaRow k;
    if (b.dataBr)
        k.SetDate(*b.dataBr);
    k.nrDowodu = b.nrDowodu;
    k.opis = BrLinkedDescription();
    k.uwagi = BrLinkedDescription();
    k.kol16 = b.kwota;
    k.grupa = b.grupa;
    return k;
}

// The register's own columns: the posting links stay as they are.
ColumnSet registerColumns() { return SprzedazRow::OwnColumns(); }

void writeSprzBr(const BooksContext &ctx, std::int32_t regId, vb::Currency amount)
{
    ctx.db.Execute(QStringLiteral("UPDATE [%1] SET SPRZ_BR = ? WHERE ID = ?").arg(ctx.Table(yeartable::ewidsprz_vat)),
                   dao::dbFailOnError, {amount, regId});
}

// The first row of a table described "sprz. bezrach." with that date and number: the rows of a
// sale stored before it kept their IDs.
std::int32_t findByDocument(const BooksContext &ctx, const QString &table, const std::optional<vb::Date> &date, const QString &nr)
{
    if (!date)
        return 0;
    dao::Recordset rs = ctx.db.OpenRecordset(
        QStringLiteral("SELECT ID FROM [%1] WHERE OPIS_ZDARZENIA = ? AND DATA_ZDARZENIA = ? AND NR_DOWODU = ? ORDER BY ID").arg(table),
        dao::dbOpenSnapshot, dao::dbReadOnly, {BrLinkedDescription(), *date, nr});
    const std::int32_t id = rs.EOF() ? 0 : vb::CLng(rs[QStringLiteral("ID")].Value());
    rs.Close();
    return id;
}

template <class F>
SaveOutcome guarded(SaveDialog &dialog, F &&f)
{
    try {
        return f();
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
    } catch (const std::exception &e) {
        dialog.Failed(51, QString::fromUtf8(e.what()));
    }
    return SaveOutcome::Of(SaveStatus::Failed);
}

QString rowGoneText() { return QStringLiteral("Zmienianego wpisu nie ma już w tabeli (usunięto go w innym oknie)."); }

} // namespace

QString BrLinkedDescription() { return QStringLiteral("sprz. bezrach."); }

std::span<const TableColumn<BrRow>> BrRow::Columns() { return kColumns; }

void EnsureBrColumns(dao::Database db, const QString &table)
{
    dao::TableDef td = db.TableDefs()[table];
    for (const char *name : kAddedColumns)
        if (!td.Fields().Contains(QString::fromLatin1(name)))
            td.Fields().Append(td.CreateField(QString::fromLatin1(name), dao::dbLong));
}

SaveOutcome ZapiszBr(BrRow &row, BooksContext &ctx, std::int32_t *brNextLp, LedgerPoster &ledger, SaveDialog &dialog)
{
    if (!row.dataBr) {
        dialog.Required(EntryField::Data);
        return SaveOutcome::Of(SaveStatus::Required);
    }
    if (row.nrDowodu.trimmed().isEmpty()) {
        dialog.Required(EntryField::NrDowodu);
        return SaveOutcome::Of(SaveStatus::Required);
    }
    if (!ctx.IsOpen(*row.dataBr)) {
        dialog.PeriodClosed();
        return SaveOutcome::Of(SaveStatus::PeriodClosed);
    }
    row.miesiac = std::int16_t(vb::Month(*row.dataBr));
    row.rok = std::int16_t(vb::Year(*row.dataBr));
    const bool adding = row.id == 0;
    std::int32_t regLp = 0, ksiegaLp = 0;
    const SaveOutcome out = guarded(dialog, [&]() -> SaveOutcome {
        Tables t(ctx);
        EnsureBrColumns(ctx.db, t.br.Table());
        t.br.EnsureIndexes();
        std::optional<BrRow> stored;
        if (!adding) {
            stored = t.br.Read<BrRow>(row.id);
            if (!stored) {
                dialog.Refuse(rowGoneText());
                return SaveOutcome::Of(SaveStatus::Refused);
            }
            if (stored->dataBr && !ctx.IsOpen(*stored->dataBr)) {
                dialog.PeriodClosed();
                return SaveOutcome::Of(SaveStatus::PeriodClosed);
            }
        }
        SprzedazRow reg = registerRowOf(row);
        KsiegaRow ksiega = ledgerRowOf(row);
        QString problem = t.br.FitProblem(row);
        if (problem.isEmpty())
            problem = t.reg.FitProblem(reg, registerColumns());
        if (problem.isEmpty() && ctx.keepsKsiega)
            problem = ledger.FitProblem(ksiega);
        if (!problem.isEmpty()) {
            dialog.Refuse(problem);
            return SaveOutcome::Of(SaveStatus::Refused);
        }
        ledger.Prepare();

        dao::Transaction tx(ctx.db);
        t.br.Lock();
        std::int32_t regId = 0, ksiegaId = 0;
        if (adding) {
            row.lp = t.br.NextLp(NextOf(brNextLp));
            if (ctx.keepsKsiega) {
                ledger.Lock();
                ksiega.lp = ksiegaLp = ledger.NextLp(NextOf(ctx.ksiegaNextLp));
                ksiegaId = ledger.Post(ksiega);
            }
            reg.lp = regLp = t.reg.NextLp(NextOf(ctx.ewidSprzNextLp));
            regId = t.reg.Insert(reg, registerColumns());
        } else {
            row.lp = stored->lp;
            regId = stored->idWEwidencji;
            ksiegaId = stored->idWKsiedze;
            // A sale stored before it kept the IDs: its rows by its stored date and number, once.
            if (regId == 0)
                regId = findByDocument(ctx, t.reg.Table(), stored->dataBr, stored->nrDowodu);
            if (ksiegaId == 0 && ctx.keepsKsiega)
                ksiegaId = findByDocument(ctx, ctx.Table(yeartable::ksiega), stored->dataBr, stored->nrDowodu);
            if (regId != 0) {
                if (const std::optional<SprzedazRow> old = t.reg.Read<SprzedazRow>(regId)) {
                    reg.lp = old->lp;
                    t.reg.Update(regId, reg, registerColumns());
                } else {
                    regId = 0;   // removed in the register meanwhile: stays removed
                }
            }
            if (ksiegaId != 0 && ctx.keepsKsiega) {
                ledger.Lock();
                if (const std::optional<KsiegaRow> old = ledger.Find(ksiegaId)) {
                    ksiega.lp = old->lp;
                    ledger.Replace(ksiegaId, ksiega);
                } else {
                    ksiegaId = 0;
                }
            }
        }
        if (regId != 0)
            writeSprzBr(ctx, regId, vb::RoundHalfAwayFromZero(row.kwota, 2));
        row.idWEwidencji = regId;
        row.idWKsiedze = ctx.keepsKsiega ? ksiegaId : 0;
        if (adding)
            t.br.Insert(row);
        else
            t.br.Update(row.id, row);
        tx.Commit();
        SaveOutcome done = SaveOutcome::Of(SaveStatus::Saved);
        done.id = row.id;
        done.lp = row.lp;
        done.postingId = row.idWKsiedze;
        done.postingLp = ksiegaLp;
        return done;
    });
    if (out.saved() && adding) {
        if (brNextLp)
            *brNextLp = row.lp + 1;
        if (ctx.ewidSprzNextLp)
            *ctx.ewidSprzNextLp = regLp + 1;
        if (ctx.keepsKsiega && ctx.ksiegaNextLp)
            *ctx.ksiegaNextLp = ksiegaLp + 1;
    }
    return out;
}

SaveOutcome UsunBr(std::int32_t id, BooksContext &ctx, std::int32_t *brNextLp, LedgerPoster &ledger, SaveDialog &dialog)
{
    std::int32_t nextLp = 0;
    // Why the deletion stopped under the lock; told once the transaction is rolled back.
    SaveStatus stopped = SaveStatus::Saved;
    const SaveOutcome out = guarded(dialog, [&]() -> SaveOutcome {
        Tables t(ctx);
        EnsureBrColumns(ctx.db, t.br.Table());
        std::optional<BrRow> stored = t.br.Read<BrRow>(id);
        if (!stored) {
            dialog.Refuse(rowGoneText());
            return SaveOutcome::Of(SaveStatus::Refused);
        }
        if (!stored->dataBr || !ctx.IsOpen(*stored->dataBr)) {
            dialog.PeriodClosed();
            return SaveOutcome::Of(SaveStatus::PeriodClosed);
        }
        dao::Transaction tx(ctx.db);
        t.br.Lock();
        // Again under the lock: the sale as it stands now, and the closed period as the settings
        // hold it now (another window or program may have closed its month meanwhile).
        stored = t.br.Read<BrRow>(id);
        if (!stored)
            stopped = SaveStatus::Refused;
        else if (!stored->dataBr || !ctx.IsOpenNow(*stored->dataBr))
            stopped = SaveStatus::PeriodClosed;
        if (stopped != SaveStatus::Saved)
            return SaveOutcome::Of(stopped);
        if (stored->idWEwidencji != 0 && t.reg.Read<SprzedazRow>(stored->idWEwidencji))
            t.reg.Delete(stored->idWEwidencji);
        if (stored->idWKsiedze != 0 && ctx.keepsKsiega) {
            ledger.Lock();
            if (ledger.Find(stored->idWKsiedze))
                ledger.Remove(stored->idWKsiedze);
        }
        t.br.Delete(id);
        // What stays of the month and the later months is numbered again, without a gap; the
        // month is open now, so no closed month's number changes.
        const lidrano::RenumberPlan plan = lidrano::PlanRenumber(t.br.Table(), stored->miesiac, false, stored->lp);
        if (!plan.empty)
            lidrano::ApplyRenumber(plan);
        nextLp = t.br.MaxLp() + 1;
        tx.Commit();
        SaveOutcome done = SaveOutcome::Of(SaveStatus::Saved);
        done.id = id;
        done.lp = stored->lp;
        return done;
    });
    if (stopped == SaveStatus::Refused)
        dialog.Refuse(rowGoneText());
    else if (stopped == SaveStatus::PeriodClosed)
        dialog.PeriodClosed();
    if (out.saved() && brNextLp)
        *brNextLp = nextLp;
    return out;
}

} // namespace lidrano

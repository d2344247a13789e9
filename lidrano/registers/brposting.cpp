#include "lidrano/registers/brposting.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/registers/brsale.h"
#include "lidrano/registers/sprzedazrow.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>
#include <exception>
#include <vector>

namespace lidrano {

namespace {

using vb::Currency;

SprzedazRow registerRowOf(const BrSettlement &s, const BrPostingEntry &e, vb::Date date, int taxYear)
{
    SprzedazRow r;
    r.miesiac = std::int16_t(vb::Month(date));
    r.rok = std::int16_t(vb::Year(date));
    r.dataZdarzenia = date;
    r.dataTransakcji = date;
    r.nrDowodu = e.nrDowodu;
    r.kontrahentNazwa = BrPostingName();
    r.opis = e.opis;
    const BrRateLine &l23 = s[BrLine::R23], &l8 = s[BrLine::R8], &l5 = s[BrLine::R5], &l4 = s[BrLine::R4];
    // The tables of 2011 on have columns of their own for 23, 8 and 5 %; the earlier ones keep the
    // year's three rates in the first three columns.
    if (taxYear >= 2011) {
        r.netto23 = l23.net, r.vat23 = l23.vat, r.brutto23 = l23.gross;
        r.netto8 = l8.net, r.vat8 = l8.vat, r.brutto8 = l8.gross;
        r.netto5 = l5.net, r.vat5 = l5.vat, r.brutto5 = l5.gross;
    } else {
        r.netto1 = l23.net, r.vat1 = l23.vat, r.brutto1 = l23.gross;
        r.netto2 = l8.net, r.vat2 = l8.vat, r.brutto2 = l8.gross;
        r.netto3 = l5.net, r.vat3 = l5.vat, r.brutto3 = l5.gross;
    }
    r.netto4 = l4.net, r.vat4 = l4.vat, r.brutto4 = l4.gross;
    const QString rate4 = s.rates[std::size_t(BrLine::R4)];
    r.stawka4 = rate4.isEmpty() ? QStringLiteral("0") : rate4;
    r.nettoRazem = s.total.net;
    r.vatRazem = s.total.vat;
    r.bruttoRazem = s.total.gross;
    r.netto0Kraj = s[BrLine::R0].net;
    r.sprzZw = s[BrLine::Zw].net;
    r.uwagi = e.uwagi;
    r.grupa = std::int16_t(e.group);
    return r;
}

KsiegaRow ledgerRowOf(const BrSettlement &s, const BrPostingEntry &e, vb::Date date)
{
    KsiegaRow k;
    k.SetDate(date);
    k.nrDowodu = e.nrDowodu;
    k.kontrahentNazwa = BrPostingName();
    k.opis = e.opis;
    k.sprzedazTowarow = s.total.net;
    k.sprzedazRazem = s.total.net;
    k.uwagi = e.uwagi;
    k.skadZapis = KsiegaFromSales;
    return k;
}

// The register rows of earlier postings of the month and group that are still there, in the
// order of their numbers.
std::vector<SprzedazRow> earlierPostings(const BooksContext &ctx, const YearTableWriter &reg, int month, int group)
{
    std::vector<SprzedazRow> out;
    dao::Recordset rs = ctx.db.OpenRecordset(
        QStringLiteral("SELECT DISTINCT ID_ROZLICZENIA FROM [%1] WHERE MIESIAC = ? AND GRUPA = ? AND ID_ROZLICZENIA <> 0")
            .arg(ctx.Table(yeartable::br)),
        dao::dbOpenSnapshot, dao::dbReadOnly, {month, group});
    std::vector<std::int32_t> ids;
    for (; !rs.EOF(); rs.MoveNext())
        ids.push_back(vb::CLng(rs[QStringLiteral("ID_ROZLICZENIA")].Value()));
    rs.Close();
    for (std::int32_t id : ids)
        if (std::optional<SprzedazRow> r = reg.Read<SprzedazRow>(id))
            out.push_back(*r);
    std::sort(out.begin(), out.end(), [](const SprzedazRow &a, const SprzedazRow &b) { return a.lp != b.lp ? a.lp < b.lp : a.id < b.id; });
    return out;
}

std::vector<std::int32_t> idsOf(const std::vector<SprzedazRow> &rows)
{
    std::vector<std::int32_t> out;
    for (const SprzedazRow &r : rows)
        out.push_back(r.id);
    return out;
}

// Whether every row a repeat posting would replace lies in an open period, its ledger row too.
bool earlierOpen(const BooksContext &ctx, const LedgerPoster &ledger, const std::vector<SprzedazRow> &earlier)
{
    for (const SprzedazRow &r : earlier) {
        if (r.dataZdarzenia && !ctx.IsOpen(*r.dataZdarzenia))
            return false;
        if (r.idWKsiedze != 0 && ctx.keepsKsiega)
            if (const std::optional<KsiegaRow> k = ledger.Find(r.idWKsiedze); k && !ctx.IsOpen(k->data))
                return false;
    }
    return true;
}

// What a posting wrote: the register row and its ledger row (0 for none).
struct Written {
    std::int32_t id = 0, lp = 0, postingId = 0, postingLp = 0;
};

// Inside the transaction, the month read under its lock: the posting's rows. A repeat puts the
// posting in the place of the earlier one, whose rows keep their IDs and numbers; further earlier
// postings (of older files) go, and the rows after them move up, so the numbering stays without
// a gap, unless a row after them lies in a closed month (CloseLpGap). The month's sales get the
// register row as their posted mark.
Written writePosting(const BooksContext &ctx, YearTableWriter &reg, LedgerPoster &ledger, SprzedazRow row, KsiegaRow ksiega,
                     const BrPostingEntry &e, vb::Currency totalNet, const std::vector<SprzedazRow> &earlier)
{
    Written w;
    for (std::size_t i = earlier.size(); i-- > 1;) {
        const SprzedazRow &gone = earlier[i];
        if (gone.idWKsiedze != 0 && ctx.keepsKsiega)
            if (const std::optional<KsiegaRow> k = ledger.Find(gone.idWKsiedze)) {
                ledger.Remove(gone.idWKsiedze);
                CloseLpGap(ctx, ctx.Table(yeartable::ksiega), k->lp);
            }
        reg.Delete(gone.id);
        CloseLpGap(ctx, reg.Table(), gone.lp);
    }
    // Read after the gaps closed: its number may have moved up.
    std::optional<SprzedazRow> kept;
    if (!earlier.empty())
        kept = reg.Read<SprzedazRow>(earlier.front().id);
    if (ctx.keepsKsiega) {
        std::optional<KsiegaRow> old;
        if (kept && kept->idWKsiedze != 0)
            old = ledger.Find(kept->idWKsiedze);
        if (old) {
            ksiega.lp = old->lp;
            ledger.Replace(kept->idWKsiedze, ksiega);
            w.postingId = kept->idWKsiedze;
        } else {
            ksiega.lp = ledger.NextLp(NextOf(ctx.ksiegaNextLp));
            w.postingId = ledger.Post(ksiega);
        }
        w.postingLp = ksiega.lp;
        row.idWKsiedze = w.postingId;
        row.dataWKsiedze = e.workDate;
        row.kwotaWKsiedze = totalNet;
    }
    if (kept) {
        w.id = kept->id;
        row.lp = kept->lp;
        reg.Update(w.id, row);
    } else {
        row.lp = reg.NextLp(NextOf(ctx.ewidSprzNextLp));
        w.id = reg.Insert(row);
    }
    w.lp = row.lp;
    ctx.db.Execute(QStringLiteral("UPDATE [%1] SET ID_ROZLICZENIA = ? WHERE MIESIAC = ? AND GRUPA = ?").arg(ctx.Table(yeartable::br)),
                   dao::dbFailOnError, {w.id, e.month, e.group});
    return w;
}

} // namespace

QString BrPostingName() { return QStringLiteral("Rozliczenie sprzedaży bezrachunkowej"); }

QString BrRepostQuestion(int month)
{
    return QStringLiteral("Rozliczenie sprzedaży bezrachunkowej za miesiąc %1 jest już zaksięgowane. "
                          "Czy zaksięgować je ponownie w miejsce poprzedniego zapisu?")
        .arg(month);
}

QString BrNotADateText(const QString &text) { return QStringLiteral("'%1' nie jest datą.").arg(text); }

bool IsBrPosted(const BooksContext &ctx, int month, int group)
{
    EnsureBrColumns(ctx.db, ctx.Table(yeartable::br));
    const YearTableWriter reg(ctx.db, ctx.Table(yeartable::ewidsprz_vat), ctx.taxYear);
    return !earlierPostings(ctx, reg, month, group).empty();
}

SaveOutcome PostBrSettlement(const BrSettlement &s, const BrPostingEntry &e, BooksContext &ctx, LedgerPoster &ledger,
                             BrPostingDialog &dialog)
{
    if (e.data.trimmed().isEmpty()) {
        dialog.Required(EntryField::Data);
        return SaveOutcome::Of(SaveStatus::Required);
    }
    if (e.nrDowodu.trimmed().isEmpty()) {
        dialog.Required(EntryField::NrDowodu);
        return SaveOutcome::Of(SaveStatus::Required);
    }
    if (e.opis.trimmed().isEmpty()) {
        dialog.Required(EntryField::Opis);
        return SaveOutcome::Of(SaveStatus::Required);
    }
    if (!vb::IsDate(vb::Variant(e.data.trimmed()))) {
        dialog.Refuse(BrNotADateText(e.data));
        return SaveOutcome::Of(SaveStatus::Refused);
    }
    const vb::Date date = vb::DateValue(e.data.trimmed());
    // The rows go into the working year's tables: a date of another year, or of a closed month,
    // is refused.
    if (!ctx.IsOpen(date)) {
        dialog.PeriodClosed();
        return SaveOutcome::Of(SaveStatus::PeriodClosed);
    }
    if (s.brAmount <= Currency()) {
        dialog.Refuse(BrNoteText(BrNote::NoSales));
        return SaveOutcome::Of(SaveStatus::Refused);
    }

    std::int32_t regNext = 0, ksiegaNext = 0;
    SaveOutcome out;
    try {
        const QString brTable = ctx.Table(yeartable::br);
        EnsureBrColumns(ctx.db, brTable);
        YearTableWriter reg(ctx.db, ctx.Table(yeartable::ewidsprz_vat), ctx.taxYear);
        reg.EnsureIndexes();
        const SprzedazRow fresh = registerRowOf(s, e, date, ctx.taxYear);
        const KsiegaRow freshLedger = ledgerRowOf(s, e, date);
        QString problem = reg.FitProblem(fresh);
        if (problem.isEmpty() && ctx.keepsKsiega)
            problem = ledger.FitProblem(freshLedger);
        if (!problem.isEmpty()) {
            dialog.Refuse(problem);
            return SaveOutcome::Of(SaveStatus::Refused);
        }
        // What the user agrees to replace. The month is read again under the lock: a posting that
        // another program made (or removed) meanwhile is asked about before anything is written.
        std::vector<SprzedazRow> agreed = earlierPostings(ctx, reg, e.month, e.group);
        const auto ask = [&](const std::vector<SprzedazRow> &earlier) -> std::optional<SaveStatus> {
            if (!earlierOpen(ctx, ledger, earlier)) {
                dialog.PeriodClosed();
                return SaveStatus::PeriodClosed;
            }
            if (!earlier.empty() && !dialog.ConfirmRepost(e.month))
                return SaveStatus::DuplicateDeclined;
            return std::nullopt;
        };
        if (const std::optional<SaveStatus> stop = ask(agreed))
            return SaveOutcome::Of(*stop);
        ledger.Prepare();

        for (int round = 0;; ++round) {
            std::vector<SprzedazRow> earlier;
            bool closedMeanwhile = false;
            {
                dao::Transaction tx(ctx.db);
                reg.Lock();
                if (ctx.keepsKsiega)
                    ledger.Lock();
                earlier = earlierPostings(ctx, reg, e.month, e.group);
                // The closed period as the settings hold it now: the month may have been closed
                // while the question was open.
                const BooksContext now = ctx.ClosedNow();
                if (!now.IsOpen(date) || !earlierOpen(now, ledger, earlier))
                    closedMeanwhile = true;
                else if (idsOf(earlier) == idsOf(agreed)) {
                    const Written w = writePosting(ctx, reg, ledger, fresh, freshLedger, e, s.total.net, earlier);
                    regNext = reg.NextLp(NextOf(ctx.ewidSprzNextLp));
                    if (ctx.keepsKsiega)
                        ksiegaNext = ledger.NextLp(NextOf(ctx.ksiegaNextLp));
                    tx.Commit();
                    out = SaveOutcome::Of(SaveStatus::Saved);
                    out.id = w.id;
                    out.lp = w.lp;
                    out.postingId = w.postingId;
                    out.postingLp = w.postingLp;
                    break;
                }
            }
            if (closedMeanwhile) {
                dialog.PeriodClosed();
                return SaveOutcome::Of(SaveStatus::PeriodClosed);
            }
            // Another program posted (or removed) the month since the question: nothing of this
            // posting is written; what is there now is asked about as the first time.
            if (round >= 2) {
                dialog.Refuse(QStringLiteral("Rozliczenie tego miesiąca księguje w tej chwili inny program. Niczego nie "
                                             "zapisano: spróbuj ponownie."));
                return SaveOutcome::Of(SaveStatus::ChangedMeanwhile);
            }
            agreed = std::move(earlier);
            if (const std::optional<SaveStatus> stop = ask(agreed))
                return SaveOutcome::Of(*stop);
        }
    } catch (const vb::VbError &err) {
        dialog.Failed(err.Number(), err.Description());
        return SaveOutcome::Of(SaveStatus::Failed);
    } catch (const std::exception &err) {
        dialog.Failed(51, QString::fromUtf8(err.what()));
        return SaveOutcome::Of(SaveStatus::Failed);
    }
    if (ctx.ewidSprzNextLp)
        *ctx.ewidSprzNextLp = regNext;
    if (ctx.keepsKsiega && ctx.ksiegaNextLp)
        *ctx.ksiegaNextLp = ksiegaNext;
    return out;
}

} // namespace lidrano

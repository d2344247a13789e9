#include "lidrano/assets/ksiegowanie.h"
#include "common/closedperiod.h"
#include "common/formhelpers.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "platform/forms/constants.h"
#include "platform/forms/dialogs.h"
#include <exception>
#include <map>

namespace lidrano::assets {

namespace {

const QString TitleKsiegowanie = QStringLiteral("Księgowanie");

void tell(const QString &text, int icon = forms::vbExclamation)
{
    forms::MsgBox(text, forms::vbOKOnly | icon, TitleKsiegowanie);
}

KsiegaColumns postingColumns()
{
    using C = KsiegaCol;
    return KsiegaColumns{C::Miesiac, C::Rok, C::Zakup, C::Lp, C::DataZdarzenia, C::NrDowodu, C::KontrahentNazwa,
                         C::OpisZdarzenia, C::SprzedazTowarow, C::SprzedazPozostale, C::SprzedazRazem, C::ZakupTowarow,
                         C::KosztyUboczne, C::Reprezentacja, C::Wynagrodzenia, C::PozostaleWydatki, C::KosztyRazem,
                         C::Kol16, C::Uwagi, C::Korekta, C::Grupa, C::Remanent};
}

KsiegaRow ledgerRow(const Ksiegowanie &k, const PozycjaKsiegowania &p)
{
    KsiegaRow row;
    row.SetDate(k.data);
    row.zakup = true;
    row.nrDowodu = k.nrDowodu;
    row.kontrahentNazwa = QStringLiteral(" ");
    row.opis = k.opis;
    row.pozostaleWydatki = p.kwota;
    row.kosztyRazem = p.kwota;
    row.uwagi = k.uwagi;
    row.grupa = std::int16_t(p.grupa);
    row.remanent = 0;
    return row;
}

} // namespace

QString KwotaBezZer(vb::Currency c)
{
    QString s = QString::number(c.raw() / vb::Currency::Scale);
    std::int64_t frac = c.raw() % vb::Currency::Scale;
    if (c.raw() < 0 && c.raw() > -vb::Currency::Scale)
        s = QStringLiteral("-0");
    if (frac < 0)
        frac = -frac;
    if (frac == 0)
        return s;
    QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return s + u',' + digits;
}

std::vector<PozycjaKsiegowania> PozycjeMiesiaca(const std::vector<WierszPrzegladu> &rows, int miesiac, int grupa)
{
    std::vector<PozycjaKsiegowania> out;
    if (miesiac < 1 || miesiac > 12)
        return out;
    if (grupa >= 0) {
        PozycjaKsiegowania p{grupa, {}};
        for (const WierszPrzegladu &w : rows)
            p.kwota += w.odpisy[miesiac - 1];
        out.push_back(p);
        return out;
    }
    std::map<int, vb::Currency> byKind;
    for (const WierszPrzegladu &w : rows)
        byKind[w.srodek.grupa] += w.odpisy[miesiac - 1];
    for (const auto &[kind, amount] : byKind)
        if (amount != vb::Currency())
            out.push_back({kind, amount});
    return out;
}

bool MiesiacZaksiegowany(const BooksContext &ctx, int miesiac, const std::vector<int> &grupy)
{
    dao::Recordset rs = ctx.db.OpenRecordset(
        QStringLiteral("SELECT GRUPA, KSIEGA_ID FROM amortyzacja_ksiegowania WHERE ROK = ? AND MIESIAC = ?"),
        dao::dbOpenSnapshot, dao::dbReadOnly, {ctx.taxYear, miesiac});
    std::vector<std::pair<int, std::int32_t>> posted;
    while (!rs.EOF()) {
        posted.emplace_back(rs["GRUPA"].Value().toLong(), rs["KSIEGA_ID"].Value().toLong());
        rs.MoveNext();
    }
    rs.Close();
    const QString ledger = ctx.Table(yeartable::ksiega);
    for (const auto &[kind, id] : posted) {
        if (std::find(grupy.begin(), grupy.end(), kind) == grupy.end())
            continue;
        dao::Recordset row = ctx.db.OpenRecordset(QStringLiteral("SELECT ID FROM [%1] WHERE ID = ?").arg(ledger),
                                                  dao::dbOpenSnapshot, dao::dbReadOnly, {id});
        const bool there = !row.EOF();
        row.Close();
        if (there)
            return true;
    }
    return false;
}

KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const std::vector<WierszPrzegladu> &rows, const Ksiegowanie &k)
{
    KsiegowanieWynik out;
    const auto stop = [&out](KsiegowanieStatus s) {
        out.status = s;
        return out;
    };
    if (k.miesiac < 1 || k.miesiac > 12) {
        tell(QStringLiteral("Wybierz miesiąc księgowania."));
        return stop(KsiegowanieStatus::BrakMiesiaca);
    }
    if (!k.dataPoprawna) {
        tell(QStringLiteral("Data księgowania nie jest poprawną datą."));
        return stop(KsiegowanieStatus::ZlaData);
    }
    if (!ctx.keepsKsiega) {
        tell(QStringLiteral("Firma nie prowadzi Księgi przychodów i rozchodów: odpisów amortyzacyjnych się nie księguje."));
        return stop(KsiegowanieStatus::Odmowa);
    }
    if (!ctx.IsOpen(k.data)) {
        forms::MsgBox(common::PeriodClosedText(ctx.taxYear, ctx.closedYear, ctx.closedMonth), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Zamknięty okres"));
        return stop(KsiegowanieStatus::OkresZamkniety);
    }
    const std::vector<PozycjaKsiegowania> items = PozycjeMiesiaca(rows, k.miesiac, k.grupa);
    for (const PozycjaKsiegowania &p : items)
        out.kwota += p.kwota;
    if (items.empty() || out.kwota == vb::Currency()) {
        tell(QStringLiteral("Brak odpisów amortyzacyjnych za miesiąc: %1").arg(common::GetMonthName(k.miesiac)),
             forms::vbInformation);
        return stop(KsiegowanieStatus::BrakKwoty);
    }
    std::vector<KsiegaRow> ledgerRows;
    std::vector<int> kinds;
    try {
        YearTableWriter writer(ctx.db, ctx.Table(yeartable::ksiega), ctx.taxYear);
        writer.EnsureIndexes();
        for (const PozycjaKsiegowania &p : items) {
            KsiegaRow row = ledgerRow(k, p);
            QString problem = KsiegaCodeProblem(row, ctx.KindsOfTurnover());
            if (problem.isEmpty())
                problem = writer.FitProblem(row, postingColumns());
            if (!problem.isEmpty()) {
                tell(problem);
                return stop(KsiegowanieStatus::Odmowa);
            }
            ledgerRows.push_back(row);
            kinds.push_back(p.grupa);
        }
        if (MiesiacZaksiegowany(ctx, k.miesiac, kinds) &&
            forms::MsgBox(QStringLiteral("Odpisy za miesiąc: %1 zostały już zaksięgowane. Czy zaksięgować je ponownie?")
                              .arg(common::GetMonthName(k.miesiac)),
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, TitleKsiegowanie) != forms::vbYes)
            return stop(KsiegowanieStatus::Rezygnacja);
        if (forms::MsgBox(QStringLiteral("Mam zaksięgować miesiąc: %1\rKwota: %2")
                              .arg(common::GetMonthName(k.miesiac), KwotaBezZer(out.kwota)),
                          forms::vbYesNo | forms::vbQuestion, TitleKsiegowanie) != forms::vbYes)
            return stop(KsiegowanieStatus::Rezygnacja);

        dao::Transaction tx(ctx.db);
        writer.Lock();
        std::int32_t next = NextOf(ctx.ksiegaNextLp);
        std::vector<std::int32_t> numbers;
        for (std::size_t i = 0; i < ledgerRows.size(); ++i) {
            KsiegaRow &row = ledgerRows[i];
            row.lp = writer.NextLp(next);
            writer.Insert(row, postingColumns());
            next = row.lp + 1;
            numbers.push_back(row.lp);
            ctx.db.Execute(QStringLiteral("INSERT INTO amortyzacja_ksiegowania (ROK, MIESIAC, GRUPA, KSIEGA_ID, KWOTA) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           dao::dbFailOnError,
                           {std::int16_t(ctx.taxYear), std::int16_t(k.miesiac), std::int16_t(kinds[i]), row.id, items[i].kwota});
        }
        tx.Commit();
        if (ctx.ksiegaNextLp)
            *ctx.ksiegaNextLp = next;
        out.lp = numbers;
    } catch (const vb::VbError &e) {
        tell(QStringLiteral("Nie zaksięgowano odpisów: %1 (błąd %2)").arg(e.Description()).arg(e.Number()), forms::vbCritical);
        return stop(KsiegowanieStatus::Blad);
    } catch (const std::exception &e) {
        tell(QStringLiteral("Nie zaksięgowano odpisów: %1").arg(QString::fromUtf8(e.what())), forms::vbCritical);
        return stop(KsiegowanieStatus::Blad);
    }
    out.status = KsiegowanieStatus::Zaksiegowano;
    return out;
}

} // namespace lidrano::assets

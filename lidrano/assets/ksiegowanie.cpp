#include "lidrano/assets/ksiegowanie.h"
#include "common/closedperiod.h"
#include "common/formhelpers.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "platform/forms/constants.h"
#include "platform/forms/dialogs.h"
#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <optional>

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

// One earlier posting of the month still in the ledger: its kind and its ledger row.
struct Zapis {
    int grupa = -1;
    std::int32_t ksiegaId = 0;
    std::int32_t lp = 0;
    vb::Date data;
    bool operator==(const Zapis &o) const { return grupa == o.grupa && ksiegaId == o.ksiegaId; }
};

// The earlier postings of the month for these kinds (every kind for none) whose ledger rows are
// still there, in the order of their numbers.
std::vector<Zapis> wczesniejsze(const BooksContext &ctx, int miesiac, const std::vector<int> &grupy)
{
    dao::Recordset rs = ctx.db.OpenRecordset(
        QStringLiteral("SELECT p.GRUPA AS G, p.KSIEGA_ID AS K, k.LP AS L, k.DATA_ZDARZENIA AS D FROM amortyzacja_ksiegowania AS p INNER JOIN [%1] AS k "
                       "ON k.ID = p.KSIEGA_ID WHERE p.ROK = ? AND p.MIESIAC = ? ORDER BY k.LP, k.ID")
            .arg(ctx.Table(yeartable::ksiega)),
        dao::dbOpenSnapshot, dao::dbReadOnly, {ctx.taxYear, miesiac});
    std::vector<Zapis> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        const int grupa = rs["G"].Value().toLong();
        if (!grupy.empty() && std::find(grupy.begin(), grupy.end(), grupa) == grupy.end())
            continue;
        const std::int32_t id = rs["K"].Value().toLong();
        // One ledger row is one posting, whatever the record says twice.
        if (std::none_of(out.begin(), out.end(), [id](const Zapis &z) { return z.ksiegaId == id; }))
            out.push_back({grupa, id, rs["L"].Value().toLong(), rs["D"].Value().isNull() ? vb::Date() : rs["D"].Value().toDate()});
    }
    rs.Close();
    return out;
}

QString tekstPonownie(int miesiac)
{
    return QStringLiteral("Odpisy za miesiąc: %1 zostały już zaksięgowane. Czy zaksięgować je ponownie w miejsce "
                          "poprzednich zapisów?")
        .arg(common::GetMonthName(miesiac));
}

// Inside the transaction: the month's rows. A kind posted before keeps its ledger row, which
// takes the new values in its place and keeps its number; any other earlier row (a second one of
// a kind, of a month posted twice by an older version, or one of a kind that now writes nothing
// off) goes, and the rows after it move up a number (unless one of them lies in a closed month:
// then the gap stays, CloseLpGap); a kind not posted before gets a new row.
// The records of the month's kinds are written anew. Returns the numbers of the rows.
std::vector<std::int32_t> writeMonth(const BooksContext &ctx, YearTableWriter &writer, const Ksiegowanie &k,
                                     std::vector<KsiegaRow> &rows, const std::vector<PozycjaKsiegowania> &items,
                                     const std::vector<Zapis> &earlier)
{
    std::map<int, std::int32_t> kept;   // kind -> its ledger row that stays
    std::vector<Zapis> gone;
    const auto posted = [&items](int grupa) {
        return std::any_of(items.begin(), items.end(), [grupa](const PozycjaKsiegowania &p) { return p.grupa == grupa; });
    };
    for (const Zapis &z : earlier) {
        if (kept.count(z.grupa) || !posted(z.grupa))
            gone.push_back(z);
        else
            kept[z.grupa] = z.ksiegaId;
    }
    // From the highest number down, so that each number read is still the row's own.
    std::sort(gone.begin(), gone.end(), [](const Zapis &a, const Zapis &b) { return a.lp > b.lp; });
    for (const Zapis &z : gone) {
        writer.Delete(z.ksiegaId);
        CloseLpGap(ctx, writer.Table(), z.lp);
    }
    std::vector<int> kinds;
    for (const PozycjaKsiegowania &p : items)
        kinds.push_back(p.grupa);
    for (const Zapis &z : earlier)
        kinds.push_back(z.grupa);
    for (int grupa : kinds)
        ctx.db.Execute(QStringLiteral("DELETE FROM amortyzacja_ksiegowania WHERE ROK = ? AND MIESIAC = ? AND GRUPA = ?"),
                       dao::dbFailOnError, {std::int16_t(ctx.taxYear), std::int16_t(k.miesiac), std::int16_t(grupa)});
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        KsiegaRow &row = rows[i];
        if (const auto it = kept.find(items[i].grupa); it != kept.end()) {
            row.id = it->second;
            row.lp = writer.Read<KsiegaRow>(row.id)->lp;
            writer.Update(row.id, row, postingColumns().without(KsiegaCol::Lp));
        } else {
            row.lp = writer.NextLp(NextOf(ctx.ksiegaNextLp));
            writer.Insert(row, postingColumns());
        }
        numbers.push_back(row.lp);
        ctx.db.Execute(QStringLiteral("INSERT INTO amortyzacja_ksiegowania (ROK, MIESIAC, GRUPA, KSIEGA_ID, KWOTA) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       dao::dbFailOnError,
                       {std::int16_t(ctx.taxYear), std::int16_t(k.miesiac), std::int16_t(items[i].grupa), row.id, items[i].kwota});
    }
    return numbers;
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

std::vector<PozycjaKsiegowania> PozycjeMiesiaca(const std::vector<OdpisMiesiaca> &odpisy, int grupa)
{
    std::vector<PozycjaKsiegowania> out;
    if (grupa >= 0) {
        PozycjaKsiegowania p{grupa, {}};
        for (const OdpisMiesiaca &o : odpisy)
            p.kwota += o.kwota;
        out.push_back(p);
        return out;
    }
    std::map<int, vb::Currency> byKind;
    for (const OdpisMiesiaca &o : odpisy)
        byKind[o.grupa] += o.kwota;
    for (const auto &[kind, amount] : byKind)
        if (amount != vb::Currency())
            out.push_back({kind, amount});
    return out;
}

std::vector<PozycjaKsiegowania> PozycjeMiesiaca(const std::vector<WierszPrzegladu> &rows, int miesiac, int grupa)
{
    if (miesiac < 1 || miesiac > 12)
        return {};
    std::vector<OdpisMiesiaca> odpisy;
    odpisy.reserve(rows.size());
    for (const WierszPrzegladu &w : rows)
        odpisy.push_back({w.srodek.grupa, w.odpisy[std::size_t(miesiac - 1)]});
    return PozycjeMiesiaca(odpisy, grupa);
}

bool PytaniaKsiegowania::Ponownie(int miesiac)
{
    return forms::MsgBox(tekstPonownie(miesiac), forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         TitleKsiegowanie) == forms::vbYes;
}

bool PytaniaKsiegowania::Potwierdz(int miesiac, vb::Currency kwota)
{
    return forms::MsgBox(QStringLiteral("Mam zaksięgować miesiąc: %1\rKwota: %2").arg(common::GetMonthName(miesiac), KwotaBezZer(kwota)),
                         forms::vbYesNo | forms::vbQuestion, TitleKsiegowanie) == forms::vbYes;
}

bool MiesiacZaksiegowany(const BooksContext &ctx, int miesiac, const std::vector<int> &grupy)
{
    return !wczesniejsze(ctx, miesiac, grupy).empty();
}

namespace {

KsiegowanieWynik zaksieguj(BooksContext &ctx, const Ksiegowanie &k, PytaniaKsiegowania &pytania,
                           const std::function<std::vector<PozycjaKsiegowania>()> &pozycje)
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
    std::vector<PozycjaKsiegowania> items;
    try {
        items = pozycje();
    } catch (const vb::VbError &e) {
        tell(QStringLiteral("Nie odczytano odpisów: %1 (błąd %2)").arg(e.Description()).arg(e.Number()), forms::vbCritical);
        return stop(KsiegowanieStatus::Blad);
    }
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
        // "Wszystkie" posts the month of every kind: a repeat replaces all of its earlier rows.
        if (k.grupa < 0)
            kinds.clear();
        // What the user agrees to replace; read again under the lock below. Rows of a closed
        // month are not replaced.
        const auto ask = [&](const std::vector<Zapis> &earlier) -> std::optional<KsiegowanieStatus> {
            for (const Zapis &z : earlier)
                if (!ctx.IsOpen(z.data)) {
                    forms::MsgBox(common::PeriodClosedText(ctx.taxYear, ctx.closedYear, ctx.closedMonth),
                                  forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Zamknięty okres"));
                    return KsiegowanieStatus::OkresZamkniety;
                }
            if (!earlier.empty() && !pytania.Ponownie(k.miesiac))
                return KsiegowanieStatus::Rezygnacja;
            return std::nullopt;
        };
        std::vector<Zapis> agreed = wczesniejsze(ctx, k.miesiac, kinds);
        if (const std::optional<KsiegowanieStatus> s = ask(agreed))
            return stop(*s);
        if (!pytania.Potwierdz(k.miesiac, out.kwota))
            return stop(KsiegowanieStatus::Rezygnacja);

        for (int round = 0;; ++round) {
            std::vector<Zapis> earlier;
            std::optional<common::ClosedPeriod> closedMeanwhile;
            {
                dao::Transaction tx(ctx.db);
                writer.Lock();
                earlier = wczesniejsze(ctx, k.miesiac, kinds);
                // The closed period as the settings hold it now: the month may have been closed
                // while the questions were open.
                const BooksContext now = ctx.ClosedNow();
                if (!now.IsOpen(k.data) ||
                    std::any_of(earlier.begin(), earlier.end(), [&](const Zapis &z) { return !now.IsOpen(z.data); }))
                    closedMeanwhile = common::ClosedPeriod{now.closedYear, now.closedMonth};
                else if (earlier == agreed) {
                    out.lp = writeMonth(ctx, writer, k, ledgerRows, items, earlier);
                    const std::int32_t next = writer.NextLp(NextOf(ctx.ksiegaNextLp));
                    tx.Commit();
                    if (ctx.ksiegaNextLp)
                        *ctx.ksiegaNextLp = next;
                    break;
                }
            }
            if (closedMeanwhile) {
                forms::MsgBox(common::PeriodClosedText(ctx.taxYear, closedMeanwhile->year, closedMeanwhile->month),
                              forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Zamknięty okres"));
                return stop(KsiegowanieStatus::OkresZamkniety);
            }
            // Another program posted the month (or removed its rows) since the questions: nothing
            // of this posting is written; what is there now is asked about first.
            if (round >= 2) {
                tell(QStringLiteral("Odpisy za miesiąc: %1 księguje w tej chwili inny program. Niczego nie zaksięgowano: "
                                    "spróbuj ponownie.")
                         .arg(common::GetMonthName(k.miesiac)));
                return stop(KsiegowanieStatus::Odmowa);
            }
            agreed = std::move(earlier);
            if (const std::optional<KsiegowanieStatus> s = ask(agreed))
                return stop(*s);
        }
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

} // namespace

KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const std::vector<WierszPrzegladu> &rows, const Ksiegowanie &k)
{
    PytaniaKsiegowania pytania;
    return ZaksiegujMiesiac(ctx, rows, k, pytania);
}

KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const std::vector<WierszPrzegladu> &rows, const Ksiegowanie &k,
                                  PytaniaKsiegowania &pytania)
{
    return zaksieguj(ctx, k, pytania, [&] { return PozycjeMiesiaca(rows, k.miesiac, k.grupa); });
}

KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const Ksiegowanie &k, PytaniaKsiegowania &pytania)
{
    return zaksieguj(ctx, k, pytania, [&] {
        return PozycjeMiesiaca(WczytajOdpisyMiesiaca(ctx.db, ctx.taxYear, k.miesiac, k.grupa), k.grupa);
    });
}

} // namespace lidrano::assets

#include "lidrano/mileage/kmrozliczenie.h"
#include "common/formhelpers.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include <algorithm>

namespace lidrano::mileage {

ZasadaKosztow ZasadaKosztowSamochodu(int year, int wlasciciel)
{
    // The rules for a car outside the business assets changed on 1 January 2019 (the act of
    // 23 October 2018, Dz.U. 2018 poz. 2159); the km limit for employees' cars stayed.
    if (year < 2019 || wlasciciel == 1)
        return ZasadaKosztow::LimitPrzebiegu;
    if (wlasciciel == 2)
        return ZasadaKosztow::DwadziesciaProcent;
    return ZasadaKosztow::Nieustalona;
}

QString ZasadaKosztowLinia(ZasadaKosztow z)
{
    switch (z) {
    case ZasadaKosztow::LimitPrzebiegu: return QString();
    case ZasadaKosztow::DwadziesciaProcent:
        return QStringLiteral("Samochód właściciela od 2019 r.: kosztem jest 20% wydatków, bez limitu z ewidencji.");
    case ZasadaKosztow::Nieustalona:
        return QStringLiteral("Samochód firmy od 2019 r.: 75% lub 100% wydatków - ewidencja tego nie rozstrzyga.");
    }
    return QString();
}

QString NieustalonaText()
{
    return QStringLiteral("Od 2019 r. kosztem używania samochodu firmy jest 75% wydatków, a 100% tylko wtedy, gdy służy on "
                          "wyłącznie działalności (art. 23 ust. 1 pkt 46a ustawy o PIT); samochodu właściciela spoza środków "
                          "trwałych - 20% wydatków (pkt 46). Ewidencja przebiegu tego nie rozstrzyga, więc kwot do księgi nie "
                          "wyliczono: zaksięguj koszty tego samochodu bezpośrednio w księdze.");
}

namespace {

// The share of an amount in per cent, to the grosz, halves away from zero, worked out exactly.
vb::Currency shareToGrosz(vb::Currency amount, int percent)
{
    // In grosze the share is raw × percent / 10 000 (raw in ten-thousandths of a złoty).
    const __int128 num = __int128(amount.raw()) * percent;
    constexpr __int128 den = 10000;
    __int128 grosze = num / den;
    const __int128 rest = num % den;
    if (2 * (rest < 0 ? -rest : rest) >= den)
        grosze += num < 0 ? -1 : 1;
    return vb::Currency::fromRaw(std::int64_t(grosze * 100));
}

} // namespace

Rozliczenie Rozlicz(const std::array<vb::Currency, 12> &ewidencja, const std::array<vb::Currency, 12> &koszty, ZasadaKosztow zasada)
{
    Rozliczenie out;
    out.zasada = zasada;
    vb::Currency trips, costs, added;
    for (std::size_t i = 0; i < 12; ++i) {
        trips += ewidencja[i];
        costs += koszty[i];
        vb::Currency allowed;
        switch (zasada) {
        case ZasadaKosztow::LimitPrzebiegu: allowed = trips >= costs ? costs : trips; break;
        // The share of the costs so far, so that the months add up to the share of the year.
        case ZasadaKosztow::DwadziesciaProcent: allowed = shareToGrosz(costs, 20); break;
        case ZasadaKosztow::Nieustalona: break;
        }
        out.miesiace[i] = {int(i) + 1, ewidencja[i], koszty[i], allowed - added};
        added = allowed;
    }
    return out;
}

Rozliczenie RozliczSamochod(dao::Database db, const Samochod &car, int year)
{
    return Rozlicz(SumsByMonth(db, Rejestr::Wyjazdy, car.marka, car.rejestracja, year),
                   SumsByMonth(db, Rejestr::Koszty, car.marka, car.rejestracja, year), ZasadaKosztowSamochodu(year, car.wlasciciel));
}

vb::Date LastDayOfMonth(int year, int month)
{
    return month == 12 ? vb::Date::fromYMD(year, 12, 31) : vb::Date::fromSerial(vb::Date::fromYMD(year, month + 1, 1).serial() - 1);
}

QString ProposedNumber(int month, int year) { return QStringLiteral("KILOM. %1/%2").arg(month).arg(year); }
QString ProposedDescription(int month) { return QStringLiteral("Kilom./ %1").arg(month); }
QString ProposedDwNumber(int month) { return QStringLiteral("1/%1/KILOM/00").arg(month); }

QString ConfirmText(int month, vb::Currency amount)
{
    return QStringLiteral("Mam zaksięgować miesiąc: ") + common::GetMonthName(month) + u'\r' + QStringLiteral("Kwota: ") +
           common::FormatCurrency(vb::Variant(amount));
}

QString RepostText(int month)
{
    return QStringLiteral("Miesiąc: ") + common::GetMonthName(month) +
           QStringLiteral(" tego samochodu został już zaksięgowany. Czy zaksięgować go ponownie w miejsce poprzedniego zapisu w księdze?");
}

QString UnlinkedPostingText(int month, vb::Currency amount)
{
    return QStringLiteral("Miesiąc: ") + common::GetMonthName(month) +
           QStringLiteral(" tego samochodu zaksięgowała wcześniejsza wersja programu, która nie zapamiętała, który zapis księgi "
                          "jest tym księgowaniem, więc nie można go zastąpić, a drugi zapis podwoiłby koszt. Niczego nie "
                          "zaksięgowano: jeśli kwota się zmieniła, popraw tamten zapis w księdze (kwota z rozliczenia: ") +
           common::FormatCurrency(vb::Variant(amount)) + QStringLiteral(").");
}

QString PostedMeanwhileText(int month)
{
    return QStringLiteral("Miesiąc: ") + common::GetMonthName(month) +
           QStringLiteral(" tego samochodu zaksięgował w tej chwili inny program. Niczego nie zaksięgowano: aby zaksięgować go "
                          "ponownie, zapisz jeszcze raz.");
}

namespace {

// The car's rows of the month (dates in [from, to)).
QString monthWhere() { return QStringLiteral("MARKA = ? AND REJESTRACJA = ? AND DATA >= ? AND DATA < ?"); }

dao::Params monthParams(const Samochod &car, int year, int month)
{
    const vb::Date from = vb::Date::fromYMD(year, month, 1);
    const vb::Date to = month == 12 ? vb::Date::fromYMD(year + 1, 1, 1) : vb::Date::fromYMD(year, month + 1, 1);
    return {vb::Variant(car.StoredMarka()), vb::Variant(car.rejestracja), vb::Variant(from), vb::Variant(to)};
}

KsiegaColumns postedColumns()
{
    using C = KsiegaCol;
    return KsiegaColumns{C::Miesiac, C::Rok, C::Zakup, C::Lp, C::DataZdarzenia, C::NrDowodu, C::KontrahentNazwa, C::OpisZdarzenia,
                         C::SprzedazTowarow, C::SprzedazPozostale, C::SprzedazRazem, C::ZakupTowarow, C::KosztyUboczne,
                         C::Wynagrodzenia, C::PozostaleWydatki, C::KosztyRazem, C::Kol16, C::Uwagi, C::Korekta, C::Grupa,
                         C::Remanent};
}

PostOutcome refused(const QString &message)
{
    PostOutcome out;
    out.status = PostStatus::Refused;
    out.message = message;
    return out;
}

// A ledger row of an earlier posting of the month.
struct PostedRow {
    std::int32_t id = 0, lp = 0;
    vb::Date data;
    bool operator==(const PostedRow &) const = default;
};

// What the record knows of an earlier posting of the car's month.
struct EarlierPosting {
    bool marked = false;             // trips or costs of the month are marked as posted
    bool linked = false;             // the month's posting is linked to its ledger rows
    std::vector<PostedRow> rows;     // the linked rows still in the ledger, by number
    bool operator==(const EarlierPosting &) const = default;
};

QString linkWhere() { return QStringLiteral("ROK = ? AND MIESIAC = ? AND MARKA = ? AND REJESTRACJA = ?"); }

dao::Params linkParams(const Samochod &car, int year, int month)
{
    return {std::int16_t(year), std::int16_t(month), vb::Variant(car.StoredMarka()), vb::Variant(car.rejestracja)};
}

EarlierPosting readEarlier(const BooksContext &ctx, const Samochod &car, int month)
{
    EarlierPosting out;
    out.marked = MonthPosted(ctx.db, car, ctx.taxYear, month);
    dao::Recordset links = ctx.db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM KM_ksiegowania WHERE ") + linkWhere(),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, linkParams(car, ctx.taxYear, month));
    out.linked = links[QStringLiteral("N")].Value().toLong() > 0;
    links.Close();
    if (!out.linked)
        return out;
    // A ledger row the user has deleted since is no longer part of the posting.
    dao::Recordset rs = ctx.db.OpenRecordset(
        QStringLiteral("SELECT k.ID AS I, k.LP AS L, k.DATA_ZDARZENIA AS D FROM KM_ksiegowania AS p INNER JOIN [%1] AS k "
                       "ON k.ID = p.KSIEGA_ID WHERE p.ROK = ? AND p.MIESIAC = ? AND p.MARKA = ? AND p.REJESTRACJA = ? "
                       "ORDER BY k.LP, k.ID")
            .arg(ctx.Table(yeartable::ksiega)),
        dao::dbOpenSnapshot, dao::dbReadOnly, linkParams(car, ctx.taxYear, month));
    for (; !rs.EOF(); rs.MoveNext())
        out.rows.push_back({rs[QStringLiteral("I")].Value().toLong(), rs[QStringLiteral("L")].Value().toLong(),
                            rs[QStringLiteral("D")].Value().isNull() ? vb::Date() : rs[QStringLiteral("D")].Value().toDate()});
    rs.Close();
    return out;
}

// Inside the transaction: the month's ledger row in the place of the earlier posting's. The
// first earlier row takes the new values and keeps its ID and number; any other earlier row goes
// and the rows after it move up a number (the gap stays when one of them lies in a closed month,
// CloseLpGap); with none left the row is added with the next number.
// The link of the month is written anew and its trips and costs marked; the row gets its ID and
// number.
void writeMonth(const BooksContext &ctx, YearTableWriter &writer, const Samochod &car, int month, KsiegaRow &row,
                const std::vector<PostedRow> &earlier, vb::Currency amount)
{
    if (!earlier.empty()) {
        std::vector<PostedRow> gone(earlier.begin() + 1, earlier.end());
        // From the highest number down, so that each number read is still the row's own.
        std::sort(gone.begin(), gone.end(), [](const PostedRow &a, const PostedRow &b) { return a.lp > b.lp; });
        for (const PostedRow &g : gone) {
            writer.Delete(g.id);
            CloseLpGap(ctx, writer.Table(), g.lp);
        }
        row.id = earlier.front().id;
        row.lp = earlier.front().lp;
        writer.Update(row.id, row, postedColumns().without(KsiegaCol::Lp));
    } else {
        row.lp = std::max<std::int32_t>(1, writer.NextLp(NextOf(ctx.ksiegaNextLp)));
        writer.Insert(row, postedColumns());
    }
    ctx.db.Execute(QStringLiteral("DELETE FROM KM_ksiegowania WHERE ") + linkWhere(), dao::dbFailOnError,
                   linkParams(car, ctx.taxYear, month));
    ctx.db.Execute(QStringLiteral("INSERT INTO KM_ksiegowania (ROK, MIESIAC, MARKA, REJESTRACJA, KSIEGA_ID, KWOTA) VALUES (?, ?, ?, ?, ?, ?)"),
                   dao::dbFailOnError,
                   {std::int16_t(ctx.taxYear), std::int16_t(month), vb::Variant(car.StoredMarka()), vb::Variant(car.rejestracja), row.id,
                    amount});
    for (const char *table : {"KM_ewid", "KM_koszty"})
        ctx.db.Execute(QStringLiteral("UPDATE %1 SET KSIEGOWANE = True WHERE ").arg(QString::fromLatin1(table)) + monthWhere(),
                       dao::dbFailOnError, monthParams(car, ctx.taxYear, month));
}

} // namespace

bool MonthPosted(dao::Database db, const Samochod &car, int year, int month)
{
    for (const char *table : {"KM_ewid", "KM_koszty"}) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM %1 WHERE ").arg(QString::fromLatin1(table)) +
                                                 monthWhere() + QStringLiteral(" AND KSIEGOWANE = True"),
                                             dao::dbOpenSnapshot, dao::dbReadOnly, monthParams(car, year, month));
        const bool any = rs[QStringLiteral("N")].Value().toLong() > 0;
        rs.Close();
        if (any)
            return true;
    }
    return false;
}

PostOutcome KsiegujKM(const BooksContext &ctx, const Samochod &car, const KsiegowanieKM &k, const PostingQuestions &ask)
{
    if (k.miesiac < 1 || k.miesiac > 12)
        return refused(QStringLiteral("Wybierz miesiąc rozliczenia."));
    if (k.numer.trimmed().isEmpty() || k.opis.trimmed().isEmpty())
        return refused(QStringLiteral("To pole nie może być puste"));
    if (!ctx.IsOpen(k.data)) {
        PostOutcome out;
        out.status = PostStatus::PeriodClosed;
        return out;
    }
    const Rozliczenie r = RozliczSamochod(ctx.db, car, ctx.taxYear);
    if (!r.KwotyZnane())
        return refused(NieustalonaText());
    const vb::Currency amount = r[std::size_t(k.miesiac - 1)].doKsiegi;

    KsiegaRow row;
    row.SetDate(k.data.dateOnly());
    row.zakup = true;
    row.nrDowodu = k.numer;
    row.kontrahentNazwa = QStringLiteral(" ");
    row.opis = k.opis;
    row.pozostaleWydatki = amount;
    row.kosztyRazem = amount;
    row.uwagi = k.uwagi;
    row.grupa = k.grupa;
    row.remanent = 0;
    YearTableWriter writer(ctx.db, ctx.Table(yeartable::ksiega), ctx.taxYear);
    if (QString p = writer.FitProblem(row, postedColumns()); !p.isEmpty())
        return refused(p);

    // Asked about the posting the record knows now; read again under the lock below.
    const EarlierPosting agreed = readEarlier(ctx, car, k.miesiac);
    if (agreed.marked && !agreed.linked) {
        PostOutcome out;
        out.status = PostStatus::AlreadyPosted;
        out.message = UnlinkedPostingText(k.miesiac, amount);
        return out;
    }
    if (!agreed.rows.empty()) {
        // A row of a closed month is not replaced.
        for (const PostedRow &r : agreed.rows)
            if (!ctx.IsOpen(r.data)) {
                PostOutcome out;
                out.status = PostStatus::PeriodClosed;
                return out;
            }
        if (!(ask.repost && ask.repost(RepostText(k.miesiac)))) {
            PostOutcome out;
            out.status = PostStatus::Declined;
            return out;
        }
    }
    if (!(ask.confirm && ask.confirm(ConfirmText(k.miesiac, amount)))) {
        PostOutcome out;
        out.status = PostStatus::Declined;
        return out;
    }
    PostOutcome out;
    out.kwota = amount;
    try {
        writer.EnsureIndexes();
        dao::Transaction tx(ctx.db);
        writer.Lock();
        // Read again under the lock: another program may have posted the month, or changed its
        // trips and costs, while the questions were open.
        if (readEarlier(ctx, car, k.miesiac) != agreed) {
            out.status = PostStatus::AlreadyPosted;
            out.message = PostedMeanwhileText(k.miesiac);
            return out;
        }
        // The closed period as the settings hold it now: the month may have been closed while the
        // questions were open.
        const BooksContext closedNow = ctx.ClosedNow();
        if (!closedNow.IsOpen(k.data) ||
            std::any_of(agreed.rows.begin(), agreed.rows.end(), [&](const PostedRow &p) { return !closedNow.IsOpen(p.data); })) {
            out.status = PostStatus::PeriodClosed;
            return out;
        }
        const vb::Currency now = RozliczSamochod(ctx.db, car, ctx.taxYear)[std::size_t(k.miesiac - 1)].doKsiegi;
        if (now != amount)
            return refused(QStringLiteral("Rozliczenie miesiąca: %1 zmieniło się w trakcie księgowania (teraz %2, potwierdzono %3). "
                                          "Niczego nie zaksięgowano.")
                               .arg(common::GetMonthName(k.miesiac), common::FormatCurrency(vb::Variant(now)),
                                    common::FormatCurrency(vb::Variant(amount))));
        writeMonth(ctx, writer, car, k.miesiac, row, agreed.rows, amount);
        const std::int32_t next = writer.NextLp(NextOf(ctx.ksiegaNextLp));
        tx.Commit();
        out.id = row.id;
        out.lp = row.lp;
        out.replaced = !agreed.rows.empty();
        out.status = PostStatus::Posted;
        if (ctx.ksiegaNextLp)
            *ctx.ksiegaNextLp = next;
    } catch (const vb::VbError &e) {
        out.status = PostStatus::Failed;
        out.message = QStringLiteral("Księgowanie nie powiodło się, nic nie zostało zapisane.\n%1 (%2)").arg(e.Description()).arg(e.Number());
    }
    return out;
}

} // namespace lidrano::mileage

#include "lidrano/mileage/kmrozliczenie.h"
#include "common/formhelpers.h"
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

QString AlreadyPostedText(int month, vb::Currency amount)
{
    return QStringLiteral("Miesiąc: ") + common::GetMonthName(month) +
           QStringLiteral(" tego samochodu został już zaksięgowany. Drugi zapis podwoiłby koszt w księdze: jeśli kwota się "
                          "zmieniła, popraw wcześniejszy zapis w księdze (kwota z rozliczenia: ") +
           common::FormatCurrency(vb::Variant(amount)) + QStringLiteral(").");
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

    const auto alreadyPosted = [&] {
        PostOutcome out;
        out.status = PostStatus::AlreadyPosted;
        out.message = AlreadyPostedText(k.miesiac, amount);
        return out;
    };
    if (MonthPosted(ctx.db, car, ctx.taxYear, k.miesiac))
        return alreadyPosted();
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
        // trips and costs, while the question was open.
        if (MonthPosted(ctx.db, car, ctx.taxYear, k.miesiac))
            return alreadyPosted();
        const vb::Currency now = RozliczSamochod(ctx.db, car, ctx.taxYear)[std::size_t(k.miesiac - 1)].doKsiegi;
        if (now != amount)
            return refused(QStringLiteral("Rozliczenie miesiąca: %1 zmieniło się w trakcie księgowania (teraz %2, potwierdzono %3). "
                                          "Niczego nie zaksięgowano.")
                               .arg(common::GetMonthName(k.miesiac), common::FormatCurrency(vb::Variant(now)),
                                    common::FormatCurrency(vb::Variant(amount))));
        row.lp = std::max<std::int32_t>(1, writer.NextLp(NextOf(ctx.ksiegaNextLp)));
        out.id = writer.Insert(row, postedColumns());
        for (const char *table : {"KM_ewid", "KM_koszty"})
            ctx.db.Execute(QStringLiteral("UPDATE %1 SET KSIEGOWANE = True WHERE ").arg(QString::fromLatin1(table)) + monthWhere(),
                           dao::dbFailOnError, monthParams(car, ctx.taxYear, k.miesiac));
        tx.Commit();
        out.lp = row.lp;
        out.status = PostStatus::Posted;
        if (ctx.ksiegaNextLp)
            *ctx.ksiegaNextLp = row.lp + 1;
    } catch (const vb::VbError &e) {
        out.status = PostStatus::Failed;
        out.message = QStringLiteral("Księgowanie nie powiodło się, nic nie zostało zapisane.\n%1 (%2)").arg(e.Description()).arg(e.Number());
    }
    return out;
}

} // namespace lidrano::mileage

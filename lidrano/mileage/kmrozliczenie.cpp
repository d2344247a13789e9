#include "lidrano/mileage/kmrozliczenie.h"
#include "common/formhelpers.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegarow.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include <algorithm>

namespace lidrano::mileage {

Rozliczenie Rozlicz(const std::array<vb::Currency, 12> &ewidencja, const std::array<vb::Currency, 12> &koszty)
{
    Rozliczenie out;
    vb::Currency trips, costs, added;
    for (int i = 0; i < 12; ++i) {
        trips += ewidencja[i];
        costs += koszty[i];
        const vb::Currency allowed = trips >= costs ? costs : trips;
        out[i] = {i + 1, ewidencja[i], koszty[i], allowed - added};
        added = allowed;
    }
    return out;
}

Rozliczenie RozliczSamochod(dao::Database db, const QString &marka, const QString &rejestracja, int year)
{
    std::array<vb::Currency, 12> e{}, k{};
    for (int m = 1; m <= 12; ++m) {
        e[m - 1] = SumOfMonth(db, Rejestr::Wyjazdy, marka, rejestracja, year, m);
        k[m - 1] = SumOfMonth(db, Rejestr::Koszty, marka, rejestracja, year, m);
    }
    return Rozlicz(e, k);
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
           QStringLiteral(" tego samochodu został już zaksięgowany. Czy zaksięgować go ponownie?");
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
    const Rozliczenie r = RozliczSamochod(ctx.db, car.marka, car.rejestracja, ctx.taxYear);
    const vb::Currency amount = r[k.miesiac - 1].doKsiegi;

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

    if (MonthPosted(ctx.db, car, ctx.taxYear, k.miesiac) && !(ask.repost && ask.repost(RepostText(k.miesiac)))) {
        PostOutcome out;
        out.status = PostStatus::Declined;
        return out;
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

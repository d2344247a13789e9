#include "lidrano/declarations/pit5obliczenie.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "lidrano/declarations/pit5zapis.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::declarations {

using vb::Currency;

namespace {

dao::Recordset snapshot(dao::Database db, const QString &sql, const dao::Params &params = {})
{
    return db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
}

// [from, to) of a month, or of the whole year for month 0.
std::pair<vb::Date, vb::Date> span(int year, int month)
{
    if (month == 0)
        return {vb::DateSerial(year, 1, 1), vb::DateSerial(year + 1, 1, 1)};
    return {vb::DateSerial(year, month, 1), vb::DateSerial(year, month + 1, 1)};
}

// WARTOSC of the first stock-take of the query's rows, 0 when there is none.
Currency firstValue(dao::Database db, const QString &sql, const dao::Params &params)
{
    dao::Recordset rs = snapshot(db, sql, params);
    const Currency value = rs.EOF() ? Currency() : common::NullToZero(rs["WARTOSC"].Value());
    rs.Close();
    return value;
}

} // namespace

bool HasOwnersList(dao::Database db)
{
    dao::Recordset rs = snapshot(db, QStringLiteral("SELECT TOP 1 ID FROM WSPOLNICY"));
    const bool any = !rs.EOF();
    rs.Close();
    return any;
}

std::optional<Pit5Owner> ChosenOwner(dao::Database db)
{
    if (!HasOwnersList(db))
        return Pit5Owner{};
    dao::Recordset rs =
        snapshot(db, QStringLiteral("SELECT ID, NAZWISKO, IMIE1, UDZIAL FROM WSPOLNICY WHERE WYBRANY <> 0 ORDER BY ID"));
    std::optional<Pit5Owner> owner;
    if (!rs.EOF()) {
        owner = Pit5Owner{true, vb::CLng(rs["ID"].Value()), common::NullToEmpty(rs["NAZWISKO"].Value()),
                          common::NullToEmpty(rs["IMIE1"].Value()), common::NullToZero(rs["UDZIAL"].Value())};
    }
    rs.Close();
    return owner;
}

bool HasStockTakeInMonth(dao::Database db, int year, int month)
{
    const auto [from, to] = span(year, month);
    dao::Recordset rs = snapshot(db, QStringLiteral("SELECT TOP 1 ID FROM REMANENTY WHERE DATA >= ? AND DATA < ?"), {from, to});
    const bool any = !rs.EOF();
    rs.Close();
    return any;
}

StockTakes ReadStockTakes(dao::Database db, int year, int month, vb::Date limit)
{
    const auto [yearFrom, yearTo] = span(year, 0);
    const auto [from, to] = span(year, month);
    StockTakes s;
    s.opening = firstValue(db, QStringLiteral("SELECT WARTOSC FROM REMANENTY WHERE DATA >= ? AND DATA < ? ORDER BY DATA, ID"),
                           {yearFrom, yearTo});
    // No later than the limit: a stock-take dated after it is not taken yet.
    const vb::Date end = std::min(to, vb::DateAdd(QStringLiteral("d"), 1, vb::DateSerial(vb::Year(limit), vb::Month(limit), vb::Day(limit))));
    s.closing = firstValue(db, QStringLiteral("SELECT WARTOSC FROM REMANENTY WHERE DATA >= ? AND DATA < ? ORDER BY DATA DESC, ID DESC"),
                           {from, end});
    return s;
}

Pit5Identity ReadPit5Identity(dao::Database db)
{
    dao::Recordset rs = snapshot(db, QStringLiteral("SELECT NIP, REGON, NAZWA, MIASTO FROM FIRMA"));
    Pit5Identity id;
    if (!rs.EOF())
        id = {common::NullToEmpty(rs["NIP"].Value()), common::NullToEmpty(rs["REGON"].Value()),
              common::NullToEmpty(rs["NAZWA"].Value()), common::NullToEmpty(rs["MIASTO"].Value())};
    rs.Close();
    return id;
}

YearToDate ReadYearToDate(dao::Database db, int year, int endMonth)
{
    dao::Recordset rs = snapshot(db,
                                 QStringLiteral("SELECT SUM(PRZYCHODY) AS p, SUM(ZAKUP) AS z, SUM(KOSZTY) AS k FROM KSIEGA_SUMY "
                                                "WHERE ROK = ? AND MIESIAC <= ?"),
                                 {year, endMonth});
    YearToDate sums;
    if (!rs.EOF()) {
        const vb::Variant p = rs["p"].Value();
        if (!p.isNull())
            sums.przychody = common::NullToZero(p);
        sums.zakup = common::NullToZero(rs["z"].Value());
        sums.koszty = common::NullToZero(rs["k"].Value());
    }
    rs.Close();
    return sums;
}

Pit5CarryOver ReadCarryOver(dao::Database db, const Pit5Period &period, const Pit5Owner &owner)
{
    Pit5CarryOver c;
    const int previous = period.month - 1;
    if (period.Quarterly() || previous < 1)
        return c;
    if (period.year >= 2003)
        c.pole54 = LoadPit5Field(db, previous, period.year, 54, owner);
    if (period.year >= 2005) {
        c.pole34 = LoadPit5Field(db, previous, period.year, 34, owner);
        c.pole46 = LoadPit5Field(db, previous, period.year, 46, owner);
    }
    return c;
}

void FillPit5(Pit5Fields &f, const Pit5Figures &fig, Currency roundingUnit)
{
    const auto put = [&](int n, Currency amount) { f[static_cast<std::size_t>(n)] = common::print::FormatKwota(amount); };
    f[64] = fig.identity.nip;
    f[65] = fig.identity.regon;
    f[66] = fig.identity.nazwa;
    f[67] = fig.identity.miasto;
    f[68] = vb::CStr(vb::Variant(fig.share));
    if (fig.sums.przychody) {
        put(69, common::MulDiv(*fig.sums.przychody, fig.share.raw(), 100 * Currency::Scale));
        const Currency costs = fig.sums.zakup + fig.sums.koszty + fig.stock.opening - fig.stock.closing;
        put(70, common::MulDiv(costs, fig.share.raw(), 100 * Currency::Scale));
    }
    if (fig.previous.pole54)
        put(52, common::RoundToMultiple(*fig.previous.pole54, roundingUnit));
    if (fig.previous.pole34)
        put(34, *fig.previous.pole34);
    if (fig.previous.pole46)
        put(46, *fig.previous.pole46);
}

QString StockTakeQuestion() { return QStringLiteral("Czy uwzględnić remanenty ?"); }
QString NoIncomeText() { return QStringLiteral("Brak dochodu"); }
QString SurplusReminderText() { return QStringLiteral("Uzupełnij Kwotę nadwyżki z poprzedniej deklaracji"); }
QString ReliefQuestion() { return QStringLiteral("Czy odliczać ulgę podatkową"); }

QString LowerRateQuestion(const Pit5Period &period, const TaxScale &offered)
{
    static const char *const roman[] = {"I", "II", "III", "IV"};
    const int rate = offered.brackets.front().rate;
    const QString rateText = rate % 100 == 0 ? QString::number(rate / 100)
                                             : QStringLiteral("%1,%2").arg(rate / 100).arg(rate % 100, 2, 10, QLatin1Char('0'));
    const QString when = period.Quarterly() ? QString::fromLatin1(roman[period.quarter - 1]) + QStringLiteral(" kwartał")
                                            : common::GetMonthName(period.month).toLower();
    return QStringLiteral("Czy stosować niższy podatek (%1%) za %2?").arg(rateText, when);
}

} // namespace lidrano::declarations

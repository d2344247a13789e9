#include "lidrano/declarations/pitbooks.h"
#include "common/dbhelpers.h"
#include "common/money.h"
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

std::optional<PitOwner> ChosenOwner(dao::Database db)
{
    if (!HasOwnersList(db))
        return PitOwner{};
    dao::Recordset rs =
        snapshot(db, QStringLiteral("SELECT ID, NAZWISKO, IMIE1, UDZIAL FROM WSPOLNICY WHERE WYBRANY <> 0 ORDER BY ID"));
    std::optional<PitOwner> owner;
    if (!rs.EOF()) {
        owner = PitOwner{true, vb::CLng(rs["ID"].Value()), common::NullToEmpty(rs["NAZWISKO"].Value()),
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

PitIdentity CompanyPitIdentity(const common::CompanyData &firma) { return {firma.nip, firma.regon, firma.name, firma.town}; }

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

void FillBusiness(std::span<QString> f, int first, const PitBooks &b)
{
    f[static_cast<std::size_t>(first)] = b.identity.nip;
    f[static_cast<std::size_t>(first + 1)] = b.identity.regon;
    f[static_cast<std::size_t>(first + 2)] = b.identity.nazwa;
    f[static_cast<std::size_t>(first + 3)] = b.identity.miasto;
    f[static_cast<std::size_t>(first + 4)] = vb::CStr(vb::Variant(b.share));
    if (!b.sums.przychody)
        return;
    const auto ownersPart = [&](Currency amount) { return common::MulDiv(amount, b.share.raw(), 100 * Currency::Scale); };
    PutPitAmount(f, first + 5, ownersPart(*b.sums.przychody));
    PutPitAmount(f, first + 6, ownersPart(b.sums.zakup + b.sums.koszty + b.stock.opening - b.stock.closing));
}

QString NoIncomeText() { return QStringLiteral("Brak dochodu"); }

} // namespace lidrano::declarations

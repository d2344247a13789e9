#include "lidrano/mileage/kmryczalt.h"
#include "common/money.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/variant.h"
#include <algorithm>
#include <cmath>

namespace lidrano::mileage {

namespace {

// The working days the lump sum is paid for: 22 less the absence, never below 0 nor above 22.
vb::Currency daysPaid(vb::Currency absence)
{
    const vb::Currency full = vb::Currency::fromUnits(DzielnikNieobecnosci);
    return std::clamp(full - absence, vb::Currency(), full);
}

} // namespace

WynikRyczaltu ObliczRyczalt(vb::Currency limit, vb::Currency rate, vb::Currency absence)
{
    const vb::Currency days = vb::Currency::fromUnits(DzielnikNieobecnosci);
    const vb::Currency paid = daysPaid(absence);
    WynikRyczaltu w;
    w.km = vb::Currency::fromDouble((limit * paid) / days);
    w.wartosc = vb::Currency::fromDouble(vb::RoundHalfAwayFromZero((limit * rate).toDouble() * (paid / days), 2));
    return w;
}

vb::Currency WartoscZKm(vb::Currency km, vb::Currency rate) { return vb::RoundHalfAwayFromZero(km * rate, 2); }

std::int64_t KmNaLiscie(vb::Currency limit, vb::Currency absence)
{
    const vb::Currency km = vb::Currency::fromDouble(daysPaid(absence).toDouble() * (limit / vb::Currency::fromUnits(DzielnikNieobecnosci)));
    return common::RoundToMultiple(km, vb::Currency::fromUnits(1)).wholeUnits();
}

std::int64_t KmNaWydruku(vb::Currency limit, vb::Currency absence)
{
    return std::int64_t(std::floor(limit / vb::Currency::fromUnits(DzielnikNieobecnosci) * daysPaid(absence).toDouble()));
}

QString AbsenceAboveDaysText() { return QStringLiteral("Nie może być więcej dni wolnych niż pracujących"); }

namespace {

QString text(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? QString() : v.toString();
}

vb::Currency cur(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? vb::Currency() : v.toCurrency();
}

Kierowca readDriver(const dao::Recordset &rs)
{
    Kierowca k;
    k.nazwisko = text(rs, "NAZWISKO");
    k.stanowisko = text(rs, "STANOWISKO");
    k.adres = text(rs, "ADRES");
    k.marka = text(rs, "MARKA");
    k.rejestracja = text(rs, "REJESTRACJA");
    k.pojemnosc = cur(rs, "POJEMNOSC");
    k.cenaKm = cur(rs, "CenaKM");
    k.limit = cur(rs, "LIMIT");
    return k;
}

void writeDriver(dao::Recordset &rs, const Kierowca &k)
{
    rs[QStringLiteral("NAZWISKO")] = vb::Variant(k.nazwisko);
    rs[QStringLiteral("STANOWISKO")] = k.stanowisko.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(k.stanowisko);
    rs[QStringLiteral("ADRES")] = k.adres.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(k.adres);
    rs[QStringLiteral("MARKA")] = k.marka.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(k.marka.left(20));
    rs[QStringLiteral("REJESTRACJA")] = k.rejestracja.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(k.rejestracja);
    rs[QStringLiteral("POJEMNOSC")] = vb::Variant(k.pojemnosc);
    rs[QStringLiteral("CenaKM")] = vb::Variant(k.cenaKm);
    rs[QStringLiteral("LIMIT")] = vb::Variant(k.limit);
}

} // namespace

std::vector<Kierowca> ReadDrivers(dao::Database db)
{
    std::vector<Kierowca> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_kierowcy"), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(readDriver(rs));
    rs.Close();
    return out;
}

std::vector<Ryczalt> ReadRyczalty(dao::Database db, const QString &nazwisko, int year, int month)
{
    std::vector<Ryczalt> out;
    QString sql = QStringLiteral("SELECT * FROM KM_Ryczalt WHERE NAZWISKO = ?");
    dao::Params params{vb::Variant(nazwisko)};
    if (year > 0) {
        const int m = month >= 1 && month <= 12 ? month : 1;
        const vb::Date from = vb::Date::fromYMD(year, m, 1);
        const vb::Date to = month >= 1 && month < 12 ? vb::Date::fromYMD(year, month + 1, 1) : vb::Date::fromYMD(year + 1, 1, 1);
        sql += QStringLiteral(" AND DATA >= ? AND DATA < ?");
        params.push_back(vb::Variant(from));
        params.push_back(vb::Variant(to));
    }
    dao::Recordset rs = db.OpenRecordset(sql + QStringLiteral(" ORDER BY DATA"), dao::dbOpenSnapshot, dao::dbReadOnly, params);
    for (; !rs.EOF(); rs.MoveNext()) {
        Ryczalt r;
        r.data = rs[QStringLiteral("DATA")].Value().toDate();
        r.kierowca = readDriver(rs);
        r.absencja = cur(rs, "ABSENCJA");
        r.wartosc = cur(rs, "WARTOSC");
        out.push_back(r);
    }
    rs.Close();
    return out;
}

QString RyczaltProblem(const Ryczalt &r)
{
    const Kierowca &k = r.kierowca;
    if (k.nazwisko.trimmed().isEmpty())
        return QStringLiteral("Podaj kierowcę.");
    const std::pair<const QString *, const char *> texts[] = {
        {&k.nazwisko, "Kierowca"}, {&k.stanowisko, "Stanowisko"}, {&k.adres, "Adres"}};
    for (const auto &[t, label] : texts)
        if (t->size() > KierowcaTextWidth)
            return QStringLiteral("%1: najwyżej %2 znaków.").arg(QString::fromUtf8(label)).arg(KierowcaTextWidth);
    if (k.rejestracja.size() > 10)
        return QStringLiteral("Numer rejestracyjny: najwyżej 10 znaków.");
    if (r.absencja < vb::Currency())
        return QStringLiteral("Absencja nie może być ujemna.");
    return QString();
}

QString SaveRyczalt(dao::Database db, const Ryczalt &r)
{
    const Kierowca &k = r.kierowca;
    try {
        dao::Transaction tx(db);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("KM_Ryczalt"), dao::dbOpenTable);
        rs.AddNew();
        rs[QStringLiteral("DATA")] = vb::Variant(r.data.dateOnly());
        writeDriver(rs, k);
        rs[QStringLiteral("ABSENCJA")] = vb::Variant(r.absencja);
        rs[QStringLiteral("WARTOSC")] = vb::Variant(r.wartosc);
        rs.Update();
        rs.Close();
        dao::Recordset d = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_kierowcy WHERE NAZWISKO = ?"), dao::dbOpenDynaset, 0,
                                            {vb::Variant(k.nazwisko)});
        if (d.EOF())
            d.AddNew();
        else
            d.Edit();
        writeDriver(d, k);
        d[QStringLiteral("WYBRANY")] = vb::Variant(false);
        d.Update();
        d.Close();
        tx.Commit();
        return QString();
    } catch (const vb::VbError &e) {
        return QStringLiteral("Zapis nie powiódł się, nic nie zostało zapisane.\n%1 (%2)").arg(e.Description()).arg(e.Number());
    }
}

void DeleteRyczalt(dao::Database db, const QString &nazwisko, vb::Date data)
{
    db.Execute(QStringLiteral("DELETE * FROM KM_Ryczalt WHERE NAZWISKO = ? AND DATA = ?"), dao::dbFailOnError,
               {vb::Variant(nazwisko), vb::Variant(data.dateOnly())});
}

void DeleteDriver(dao::Database db, const QString &nazwisko)
{
    db.Execute(QStringLiteral("DELETE * FROM KM_kierowcy WHERE NAZWISKO = ?"), dao::dbFailOnError, {vb::Variant(nazwisko)});
}

} // namespace lidrano::mileage

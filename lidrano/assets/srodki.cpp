#include "lidrano/assets/srodki.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <exception>

namespace lidrano::assets {

namespace {

const QString Table = QStringLiteral("amortyzacja21");
const QString PlanTable = QStringLiteral("amortyzacja_plan");

// A column the recordset lacks (a row of an older layout) reads Null. The lookup by name is the
// recordset's own quick one: the layout is consulted only for a column it does not find.
vb::Variant value(const dao::Recordset &rs, const char *name)
{
    try {
        return rs[name].Value();
    } catch (const vb::VbError &e) {
        if (e.Number() != dao::err::ItemNotFound)
            throw;
        return vb::Null;
    }
}

QString text(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = value(rs, name);
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

int integer(const dao::Recordset &rs, const char *name, int empty)
{
    const vb::Variant v = value(rs, name);
    return v.isNull() || v.isEmpty() ? empty : v.toLong();
}

vb::Currency money(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = value(rs, name);
    return v.isNull() || v.isEmpty() ? vb::Currency() : v.toCurrency();
}

std::optional<vb::Date> date(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = value(rs, name);
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toDate();
}

Srodek readRow(const dao::Recordset &rs)
{
    Srodek s;
    s.id = integer(rs, "ID", 0);
    s.nazwa = text(rs, "NAZWA");
    s.nrEwid = text(rs, "NR_EWID_2");
    s.nrKrst = text(rs, "NR_KRST");
    s.opis = text(rs, "OPIS");
    s.dataWprowadzenia = date(rs, "DATA_WPROWADZENIA").value_or(vb::Date());
    s.dataPoczatku = date(rs, "DATA_POCZATKU").value_or(vb::Date());
    s.stawka = integer(rs, "STAWKA", 0);
    s.metoda = integer(rs, "METODA", 0);
    s.wspolczynnik = integer(rs, "WSPOLCZYNNIK", 100);
    s.wartosc = money(rs, "WARTOSC");
    s.wartoscPodat = money(rs, "WARTOSC_PODAT");
    s.umorzenie = money(rs, "UMORZENIE");
    s.grupa = integer(rs, "GRUPA", -1);
    s.status = integer(rs, "STATUS", StatusKasacja);
    s.dataLikwidacji = date(rs, "DATA_LIKWIDACJI");
    return s;
}

std::vector<Srodek> readAll(dao::Database db, const QString &sql, const dao::Params &params)
{
    std::vector<Srodek> out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    while (!rs.EOF()) {
        out.push_back(readRow(rs));
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

PlanYear readPlanYear(const dao::Recordset &rs)
{
    PlanYear y;
    y.rok = integer(rs, "ROK", 0);
    static const char *const months[] = {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"};
    for (int m = 0; m < 12; ++m)
        y.miesiace[m] = money(rs, months[m]);
    y.wartoscPocz = money(rs, "WARTOSC_POCZ");
    y.wartoscKonc = money(rs, "WARTOSC_KONC");
    return y;
}

void writeCard(dao::Recordset &rs, const Srodek &s)
{
    rs["MIESIAC"] = vb::Variant(std::int16_t(s.dataWprowadzenia.month()));
    rs["ROK"] = vb::Variant(std::int16_t(s.dataWprowadzenia.year()));
    rs["NAZWA"] = s.nazwa;
    rs["NR_EWID_2"] = s.nrEwid;
    rs["NR_KRST"] = s.nrKrst;
    rs["OPIS"] = s.opis;
    rs["DATA_WPROWADZENIA"] = s.dataWprowadzenia;
    rs["DATA_POCZATKU"] = s.dataPoczatku;
    rs["STAWKA"] = vb::Variant(s.stawka);
    rs["METODA"] = vb::Variant(s.metoda);
    rs["WSPOLCZYNNIK"] = vb::Variant(s.wspolczynnik);
    rs["WARTOSC"] = s.wartosc;
    rs["WARTOSC_PODAT"] = s.wartoscPodat;
    rs["UMORZENIE"] = s.umorzenie;
    rs["GRUPA"] = vb::Variant(s.grupa);
    rs["STATUS"] = vb::Variant(s.status);
    if (rs.Fields().Contains(QStringLiteral("DATA_LIKWIDACJI")))
        rs["DATA_LIKWIDACJI"] = s.dataLikwidacji ? vb::Variant(*s.dataLikwidacji) : vb::Variant(vb::Null);
}

// The plan columns of the asset row (2012 to 2025), which the plan table replaces: emptied on a
// save, so that no second, older copy of the plan stays beside the one stored.
void clearYearColumns(dao::Recordset &rs)
{
    const dao::Fields fields = rs.Fields();
    for (int year = 2012; year <= 2025; ++year) {
        QStringList names;
        for (int m = 1; m <= 12; ++m)
            names << QStringLiteral("m%1_%2").arg(m).arg(year);
        names << QStringLiteral("WARTOSC_POCZ_%1").arg(year) << QStringLiteral("WARTOSC_KONC_%1").arg(year);
        for (const QString &n : names)
            if (fields.Contains(n))
                rs[n] = vb::Variant(vb::Null);
    }
}

void writePlan(dao::Database db, std::int32_t id, const Plan &plan)
{
    db.Execute(QStringLiteral("DELETE FROM amortyzacja_plan WHERE ID_SRODKA = ?"), dao::dbFailOnError, {id});
    if (plan.lata.empty())
        return;
    dao::Recordset rs = db.OpenRecordset(PlanTable, dao::dbOpenDynaset, dao::dbAppendOnly);
    for (const PlanYear &y : plan.lata) {
        rs.AddNew();
        rs["ID_SRODKA"] = vb::Variant(id);
        rs["ROK"] = vb::Variant(std::int16_t(y.rok));
        for (int m = 0; m < 12; ++m)
            rs[QStringLiteral("m%1").arg(m + 1)] = y.miesiace[m];
        rs["WARTOSC_POCZ"] = y.wartoscPocz;
        rs["WARTOSC_KONC"] = y.wartoscKonc;
        rs.Update();
    }
    rs.Close();
}

// Another asset than `id` that has the number.
bool numberTakenSrodki(dao::Database db, const QString &nrEwid, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM amortyzacja21 WHERE NR_EWID_2 = ? AND ID <> ?"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {nrEwid, id});
    const bool taken = !rs.EOF();
    rs.Close();
    return taken;
}

} // namespace

std::optional<Srodek> WczytajSrodek(dao::Database db, const QString &nrEwid)
{
    std::vector<Srodek> rows =
        readAll(db, QStringLiteral("SELECT * FROM amortyzacja21 WHERE NR_EWID_2 = ? ORDER BY ID"), {nrEwid});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<Srodek> WczytajSrodekId(dao::Database db, std::int32_t id)
{
    std::vector<Srodek> rows = readAll(db, QStringLiteral("SELECT * FROM amortyzacja21 WHERE ID = ?"), {id});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<Srodek> WczytajSrodki(dao::Database db)
{
    return readAll(db, QStringLiteral("SELECT * FROM amortyzacja21 ORDER BY ID"), {});
}

QString OstatniNrEwid(dao::Database db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NR_EWID_2 FROM amortyzacja21 WHERE NR_EWID_2 IS NOT NULL "
                                                        "ORDER BY NR_EWID_2 DESC"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly);
    const QString out = rs.EOF() ? QString() : text(rs, "NR_EWID_2");
    rs.Close();
    return out;
}

Plan WczytajPlan(dao::Database db, std::int32_t idSrodka)
{
    Plan plan;
    if (const std::optional<Srodek> s = WczytajSrodekId(db, idSrodka))
        plan.status = s->status;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM amortyzacja_plan WHERE ID_SRODKA = ? ORDER BY ROK"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {idSrodka});
    while (!rs.EOF()) {
        plan.lata.push_back(readPlanYear(rs));
        rs.MoveNext();
    }
    rs.Close();
    return plan;
}

std::map<std::int32_t, RokSrodka> PlanRoku(dao::Database db, int rok)
{
    std::map<std::int32_t, RokSrodka> out;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM amortyzacja_plan WHERE ROK <= ? ORDER BY ID_SRODKA, ROK"), dao::dbOpenSnapshot,
        dao::dbReadOnly, {rok});
    while (!rs.EOF()) {
        const std::int32_t id = integer(rs, "ID_SRODKA", 0);
        const PlanYear y = readPlanYear(rs);
        RokSrodka &r = out[id];
        if (y.rok == rok)
            r.rok = y;
        else
            r.wartoscKoncPrzed = y.wartoscKonc;
        rs.MoveNext();
    }
    rs.Close();
    for (auto &[id, r] : out)
        r.rok.rok = rok;
    return out;
}

std::vector<SrodekRoku> WczytajSrodkiRoku(dao::Database db, int rok, int grupa)
{
    // The card, the plan of the year and the last plan year before it found by its number: one
    // statement, every column named (not the year columns of the card's own table).
    QString sql = QStringLiteral(
        "SELECT a.ID, a.NAZWA, a.NR_EWID_2, a.NR_KRST, a.OPIS, a.DATA_WPROWADZENIA, a.DATA_POCZATKU, a.STAWKA, a.METODA, "
        "a.WSPOLCZYNNIK, a.WARTOSC, a.WARTOSC_PODAT, a.UMORZENIE, a.GRUPA, a.STATUS, a.DATA_LIKWIDACJI, p.m1, p.m2, p.m3, "
        "p.m4, p.m5, p.m6, p.m7, p.m8, p.m9, p.m10, p.m11, p.m12, p.ROK, p.WARTOSC_POCZ, p.WARTOSC_KONC, "
        "b.WARTOSC_KONC AS KONC_PRZED, b.ID AS ID_PRZED "
        "FROM ((amortyzacja21 AS a LEFT JOIN amortyzacja_plan AS p ON (p.ID_SRODKA = a.ID AND p.ROK = ?)) "
        "LEFT JOIN (SELECT ID_SRODKA, MAX(ROK) AS R FROM amortyzacja_plan WHERE ROK < ? GROUP BY ID_SRODKA) AS m "
        "ON m.ID_SRODKA = a.ID) "
        "LEFT JOIN amortyzacja_plan AS b ON (b.ID_SRODKA = m.ID_SRODKA AND b.ROK = m.R)");
    dao::Params params{rok, rok};
    if (grupa >= 0) {
        sql += QStringLiteral(" WHERE a.GRUPA = ?");
        params.push_back(grupa);
    }
    sql += QStringLiteral(" ORDER BY a.ID");
    std::vector<SrodekRoku> out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    for (; !rs.EOF(); rs.MoveNext()) {
        SrodekRoku r;
        r.srodek = readRow(rs);
        r.plan.rok = readPlanYear(rs);
        r.plan.rok.rok = rok;
        if (!value(rs, "ID_PRZED").isNull())
            r.plan.wartoscKoncPrzed = money(rs, "KONC_PRZED");
        out.push_back(std::move(r));
    }
    rs.Close();
    return out;
}

ZapisWynik ZapiszSrodek(dao::Database db, Srodek &row, const Plan &plan)
{
    ZapisWynik out;
    row.status = plan.status;
    try {
        dao::Transaction tx(db);
        if (numberTakenSrodki(db, row.nrEwid, row.id)) {
            out.status = ZapisStatus::Duplikat;
            return out;
        }
        std::int32_t id = row.id;
        if (id == 0) {
            dao::Recordset rs = db.OpenRecordset(Table, dao::dbOpenDynaset, dao::dbAppendOnly);
            rs.AddNew();
            id = vb::CLng(rs["ID"].Value());
            writeCard(rs, row);
            clearYearColumns(rs);
            rs.Update();
            rs.Close();
        } else {
            dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM amortyzacja21 WHERE ID = ?"), dao::dbOpenDynaset,
                                                 0, {id});
            if (rs.EOF()) {
                rs.Close();
                out.status = ZapisStatus::Brak;
                return out;
            }
            rs.Edit();
            writeCard(rs, row);
            clearYearColumns(rs);
            rs.Update();
            rs.Close();
        }
        writePlan(db, id, plan);
        tx.Commit();
        row.id = id;
        out.id = id;
        out.status = ZapisStatus::Zapisany;
    } catch (const vb::VbError &e) {
        out.status = ZapisStatus::Blad;
        out.blad = QStringLiteral("%1 (błąd %2)").arg(e.Description()).arg(e.Number());
    } catch (const std::exception &e) {
        out.status = ZapisStatus::Blad;
        out.blad = QString::fromUtf8(e.what());
    }
    return out;
}

int UsunSrodek(dao::Database db, const QString &nrEwid)
{
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM amortyzacja_plan WHERE ID_SRODKA IN (SELECT ID FROM amortyzacja21 WHERE NR_EWID_2 = ?)"),
               dao::dbFailOnError, {nrEwid});
    db.Execute(QStringLiteral("DELETE FROM amortyzacja21 WHERE NR_EWID_2 = ?"), dao::dbFailOnError, {nrEwid});
    const int n = db.RecordsAffected();
    tx.Commit();
    return n;
}

bool LikwidujSrodek(dao::Database db, const QString &nrEwid, vb::Date data)
{
    const std::optional<Srodek> s = WczytajSrodek(db, nrEwid);
    if (!s)
        return false;
    db.Execute(QStringLiteral("UPDATE amortyzacja21 SET STATUS = 0, DATA_LIKWIDACJI = ? WHERE ID = ?"), dao::dbFailOnError,
               {data, s->id});
    return db.RecordsAffected() == 1;
}

namespace {

// Whether the month lies after the asset's liquidation (an asset liquidated on an unknown day:
// every month).
bool afterLiquidation(const Srodek &s, int rok, int m)
{
    if (s.status != StatusKasacja)
        return false;
    return !s.dataLikwidacji || rok > s.dataLikwidacji->year() ||
           (rok == s.dataLikwidacji->year() && m > s.dataLikwidacji->month());
}

} // namespace

std::array<vb::Currency, 12> OdpisyRoku(const Srodek &s, const PlanYear &rok)
{
    std::array<vb::Currency, 12> out = rok.miesiace;
    for (int m = 1; m <= 12; ++m)
        if (afterLiquidation(s, rok.rok, m))
            out[m - 1] = vb::Currency();
    return out;
}

std::vector<OdpisMiesiaca> WczytajOdpisyMiesiaca(dao::Database db, int rok, int miesiac, int grupa)
{
    std::vector<OdpisMiesiaca> out;
    if (miesiac < 1 || miesiac > 12)
        return out;
    // The month's column is named by the program, never by outside input.
    QString sql = QStringLiteral("SELECT a.GRUPA, a.STATUS, a.DATA_LIKWIDACJI, p.m%1 AS KWOTA FROM amortyzacja21 AS a "
                                 "INNER JOIN amortyzacja_plan AS p ON (p.ID_SRODKA = a.ID AND p.ROK = ?)")
                      .arg(miesiac);
    dao::Params params{rok};
    if (grupa >= 0) {
        sql += QStringLiteral(" WHERE a.GRUPA = ?");
        params.push_back(grupa);
    }
    sql += QStringLiteral(" ORDER BY a.ID");
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    for (; !rs.EOF(); rs.MoveNext()) {
        Srodek s;
        const vb::Variant g = rs["GRUPA"].Value(), st = rs["STATUS"].Value(), d = rs["DATA_LIKWIDACJI"].Value(),
                          k = rs["KWOTA"].Value();
        s.grupa = g.isNull() ? -1 : int(g.toLong());
        s.status = st.isNull() ? int(StatusKasacja) : int(st.toLong());
        if (!d.isNull())
            s.dataLikwidacji = d.toDate();
        OdpisMiesiaca o{s.grupa, k.isNull() ? vb::Currency() : k.toCurrency()};
        if (afterLiquidation(s, rok, miesiac))
            o.kwota = vb::Currency();
        out.push_back(o);
    }
    rs.Close();
    return out;
}

} // namespace lidrano::assets

#include "lidrano/mileage/delegacje.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace lidrano::mileage {

namespace {

QString text(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? QString() : v.toString();
}

std::optional<vb::Date> date(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? std::nullopt : std::optional<vb::Date>(v.toDate());
}

QStringList readColumn(dao::Database db, const QString &table, const QString &column)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(column, table), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out << text(rs, column.toLatin1().constData());
    rs.Close();
    return out;
}

Delegacja readOrder(const dao::Recordset &rs)
{
    Delegacja d;
    d.nazwisko = text(rs, "NAZWISKO");
    d.stanowisko = text(rs, "STANOWISKO");
    d.numer = text(rs, "NUMER");
    d.data = date(rs, "DATA");
    d.dokad = text(rs, "DO");
    const vb::Variant km = rs[QStringLiteral("KM")].Value();
    d.km = km.isNull() ? vb::Currency() : km.toCurrency();
    d.od = date(rs, "DATA_OD");
    d.doDnia = date(rs, "DATA_DO");
    d.cel = text(rs, "CEL");
    d.srodek = text(rs, "SRODEK");
    return d;
}

vb::Variant textOrNull(const QString &t) { return t.isEmpty() ? vb::Variant(vb::Null) : vb::Variant(t); }
vb::Variant dateOrNull(const std::optional<vb::Date> &d) { return d ? vb::Variant(d->dateOnly()) : vb::Variant(vb::Null); }

// Adds or rewrites the entry of a one-key dictionary.
void upsert(dao::Database db, const QString &table, const QString &key, const QString &value,
            std::initializer_list<std::pair<const char *, vb::Variant>> others = {})
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), dao::dbOpenDynaset, 0,
                                         {vb::Variant(value)});
    if (rs.EOF())
        rs.AddNew();
    else
        rs.Edit();
    rs[key] = vb::Variant(value);
    for (const auto &[column, v] : others)
        rs[QString::fromLatin1(column)] = v;
    rs.Update();
    rs.Close();
}

} // namespace

std::vector<Osoba> ReadPersons(dao::Database db)
{
    std::vector<Osoba> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT NAZWISKO, STANOWISKO FROM DEL_osoby"), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back({text(rs, "NAZWISKO"), text(rs, "STANOWISKO")});
    rs.Close();
    return out;
}

std::vector<DelTrasa> ReadDelRoutes(dao::Database db)
{
    std::vector<DelTrasa> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TRASA, KM, CEL FROM DEL_trasy"), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant km = rs[QStringLiteral("KM")].Value();
        out.push_back({text(rs, "TRASA"), km.isNull() ? vb::Currency() : km.toCurrency(), text(rs, "CEL")});
    }
    rs.Close();
    return out;
}

QStringList ReadDelPurposes(dao::Database db) { return readColumn(db, QStringLiteral("DEL_cele"), QStringLiteral("CEL")); }
QStringList ReadMeans(dao::Database db) { return readColumn(db, QStringLiteral("DEL_srodek"), QStringLiteral("SRODEK")); }

std::vector<Delegacja> ReadOrders(dao::Database db, const QString &nazwisko)
{
    std::vector<Delegacja> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DEL_ewid WHERE NAZWISKO = ? ORDER BY DATA"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {vb::Variant(nazwisko.left(OsobaWidth))});
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(readOrder(rs));
    rs.Close();
    return out;
}

std::optional<Delegacja> FindOrder(dao::Database db, const QString &numer, const QString &nazwisko)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DEL_ewid WHERE NUMER = ? AND NAZWISKO = ?"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {vb::Variant(numer), vb::Variant(nazwisko.left(OsobaWidth))});
    std::optional<Delegacja> out;
    if (!rs.EOF())
        out = readOrder(rs);
    rs.Close();
    return out;
}

QString OrderProblem(const Delegacja &d)
{
    if (d.dokad.trimmed().isEmpty() || d.cel.trimmed().isEmpty())
        return QStringLiteral("To pole nie może być puste");
    if (!d.data)
        return QStringLiteral("Podaj datę polecenia wyjazdu.");
    if (!d.od || !d.doDnia)
        return QStringLiteral("Podaj daty wyjazdu i powrotu.");
    if (d.doDnia->dateOnly() < d.od->dateOnly())
        return QStringLiteral("Data powrotu nie może być wcześniejsza niż data wyjazdu.");
    if (d.numer.size() > NumerWidth)
        return QStringLiteral("Numer: najwyżej %1 znaków.").arg(NumerWidth);
    if (d.stanowisko.size() > DelSlownikWidth || d.cel.size() > DelSlownikWidth || d.srodek.size() > DelSlownikWidth)
        return QStringLiteral("Stanowisko, cel i środek lokomocji: najwyżej %1 znaków.").arg(DelSlownikWidth);
    if (d.km < vb::Currency() || d.km.raw() % 10000 != 0)
        return QStringLiteral("KM: podaj liczbę całkowitą.");
    return QString();
}

bool PersonListed(dao::Database db, const QString &nazwisko, const QString &stanowisko)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM DEL_osoby WHERE NAZWISKO = ? AND Nz(STANOWISKO, '') = ?"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly,
                                         {vb::Variant(nazwisko.left(OsobaWidth)), vb::Variant(stanowisko)});
    const bool listed = rs[QStringLiteral("N")].Value().toLong() > 0;
    rs.Close();
    return listed;
}

QString SaveOrder(dao::Database db, const Delegacja &d)
{
    try {
        dao::Transaction tx(db);
        const QString name = d.nazwisko.left(OsobaWidth);
        if (!PersonListed(db, d.nazwisko, d.stanowisko)) {
            dao::Recordset rs = db.OpenRecordset(QStringLiteral("DEL_osoby"), dao::dbOpenTable);
            rs.AddNew();
            rs[QStringLiteral("NAZWISKO")] = textOrNull(name);
            rs[QStringLiteral("STANOWISKO")] = textOrNull(d.stanowisko);
            rs[QStringLiteral("Wybrany")] = vb::Variant(false);
            rs.Update();
            rs.Close();
        }
        upsert(db, QStringLiteral("DEL_trasy"), QStringLiteral("TRASA"), d.dokad.left(DelTrasaWidth),
               {{"KM", vb::Variant(d.km)}, {"CEL", textOrNull(d.cel.left(DelTrasaCelWidth))}});
        upsert(db, QStringLiteral("DEL_cele"), QStringLiteral("CEL"), d.cel);
        if (!d.srodek.trimmed().isEmpty())
            upsert(db, QStringLiteral("DEL_srodek"), QStringLiteral("SRODEK"), d.srodek);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("DEL_ewid"), dao::dbOpenTable);
        rs.AddNew();
        rs[QStringLiteral("NAZWISKO")] = textOrNull(name);
        rs[QStringLiteral("STANOWISKO")] = textOrNull(d.stanowisko);
        rs[QStringLiteral("NUMER")] = textOrNull(d.numer);
        rs[QStringLiteral("DATA")] = dateOrNull(d.data);
        rs[QStringLiteral("DO")] = textOrNull(d.dokad.left(DelTrasaWidth));
        rs[QStringLiteral("KM")] = vb::Variant(d.km);
        rs[QStringLiteral("DATA_OD")] = dateOrNull(d.od);
        rs[QStringLiteral("DATA_DO")] = dateOrNull(d.doDnia);
        rs[QStringLiteral("CEL")] = textOrNull(d.cel.left(DelTekstWidth));
        rs[QStringLiteral("SRODEK")] = textOrNull(d.srodek.left(DelTekstWidth));
        rs[QStringLiteral("KSIEGOWANE")] = vb::Variant(false);
        rs.Update();
        rs.Close();
        tx.Commit();
        return QString();
    } catch (const vb::VbError &e) {
        return QStringLiteral("Zapis nie powiódł się, nic nie zostało zapisane.\n%1 (%2)").arg(e.Description()).arg(e.Number());
    }
}

bool DeleteOrder(dao::Database db, const Delegacja &d)
{
    // The table has no key: the order is the first row that holds every value of the one listed.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DEL_ewid WHERE NAZWISKO = ? AND NUMER = ?"), dao::dbOpenDynaset, 0,
                                         {vb::Variant(d.nazwisko.left(OsobaWidth)), vb::Variant(d.numer)});
    // A Null number never equals '?': look among the person's rows instead.
    if (d.numer.isEmpty()) {
        rs.Close();
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM DEL_ewid WHERE NAZWISKO = ?"), dao::dbOpenDynaset, 0,
                              {vb::Variant(d.nazwisko.left(OsobaWidth))});
    }
    for (; !rs.EOF(); rs.MoveNext())
        if (readOrder(rs) == d) {
            rs.Delete();
            rs.Close();
            return true;
        }
    rs.Close();
    return false;
}

void DeletePerson(dao::Database db, const QString &nazwisko, const QString &stanowisko)
{
    db.Execute(QStringLiteral("DELETE * FROM DEL_osoby WHERE NAZWISKO = ? AND Nz(STANOWISKO, '') = ?"), dao::dbFailOnError,
               {vb::Variant(nazwisko.left(OsobaWidth)), vb::Variant(stanowisko)});
}

} // namespace lidrano::mileage

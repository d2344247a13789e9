#include "lidrano/mileage/kmustawienia.h"
#include "common/formhelpers.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::mileage {

namespace {

const vb::Currency Limit900 = vb::Currency::fromUnits(900);

} // namespace

vb::Currency RateFor(std::optional<vb::Currency> capacity, vb::Currency stawka1, vb::Currency stawka2)
{
    return capacity && *capacity <= Limit900 ? stawka1 : stawka2;
}

std::optional<vb::Currency> ReadAmount(const QString &text)
{
    const QString t = common::RemoveSpaces(text);
    if (t.isEmpty())
        return std::nullopt;
    try {
        return vb::CCur(vb::Variant(t));
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

std::optional<vb::Date> ReadDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !vb::IsDate(vb::Variant(t)))
        return std::nullopt;
    try {
        return vb::DateValue(t);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

KmUstawienia ReadUstawienia(dao::Database db)
{
    KmUstawienia s;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT STAWKA1, STAWKA2, DATA_STAWKI, RYCZALT_KM, RYCZALT_Dni FROM KM_ustawienia"), dao::dbOpenSnapshot,
        dao::dbReadOnly);
    if (!rs.EOF()) {
        const auto cur = [&](const char *name) {
            const vb::Variant v = rs[QString::fromLatin1(name)].Value();
            return v.isNull() ? vb::Currency() : v.toCurrency();
        };
        s.stawka1 = cur("STAWKA1");
        s.stawka2 = cur("STAWKA2");
        s.ryczaltKm = cur("RYCZALT_KM");
        const vb::Variant d = rs[QStringLiteral("DATA_STAWKI")].Value();
        if (!d.isNull())
            s.dataStawki = d.toDate();
        const vb::Variant n = rs[QStringLiteral("RYCZALT_Dni")].Value();
        s.ryczaltDni = n.isNull() ? 0 : std::int16_t(n.toInt());
    }
    rs.Close();
    return s;
}

ParsedUstawienia ParseUstawienia(const UstawieniaTexts &t)
{
    ParsedUstawienia out;
    KmUstawienia s;
    const auto rate = [&](const QString &text, const char *label, vb::Currency &into) {
        const std::optional<vb::Currency> v = ReadAmount(text);
        if (!v || *v < vb::Currency()) {
            out.problem = QStringLiteral("Stawka \"%1\": '%2' nie jest kwotą.").arg(QString::fromUtf8(label), text.trimmed());
            return false;
        }
        into = *v;
        return true;
    };
    if (!rate(t.stawka1, "<= 900 cm sześć", s.stawka1) || !rate(t.stawka2, "> 900 cm sześć", s.stawka2))
        return out;
    s.dataStawki = ReadDate(t.dataStawki);
    if (!s.dataStawki) {
        out.problem = QStringLiteral("Obowiązuje od dnia: '%1' nie jest datą.").arg(t.dataStawki.trimmed());
        return out;
    }
    const std::optional<vb::Currency> dni = ReadAmount(t.ryczaltDni);
    if (!dni || dni->raw() % 10000 != 0 || *dni < vb::Currency::fromUnits(1) || *dni > vb::Currency::fromUnits(31)) {
        out.problem = QStringLiteral("Liczba dni roboczych: '%1' - podaj liczbę całkowitą od 1 do 31.").arg(t.ryczaltDni.trimmed());
        return out;
    }
    s.ryczaltDni = std::int16_t(dni->wholeUnits());
    const std::optional<vb::Currency> km = ReadAmount(t.ryczaltKm);
    if (!km || *km < vb::Currency()) {
        out.problem = QStringLiteral("Limit KM dla tras lokalnych: '%1' nie jest liczbą.").arg(t.ryczaltKm.trimmed());
        return out;
    }
    s.ryczaltKm = *km;
    out.value = s;
    return out;
}

void SaveUstawienia(dao::Database db, const KmUstawienia &s)
{
    dao::Transaction tx(db);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KM_ustawienia"), dao::dbOpenTable);
    if (rs.EOF())
        rs.AddNew();
    else
        rs.Edit();
    rs[QStringLiteral("STAWKA1")] = vb::Variant(s.stawka1);
    rs[QStringLiteral("STAWKA2")] = vb::Variant(s.stawka2);
    rs[QStringLiteral("DATA_STAWKI")] = s.dataStawki ? vb::Variant(*s.dataStawki) : vb::Variant(vb::Null);
    rs[QStringLiteral("RYCZALT_Dni")] = vb::Variant(s.ryczaltDni);
    rs[QStringLiteral("RYCZALT_KM")] = vb::Variant(s.ryczaltKm);
    rs.Update();
    rs.Close();
    tx.Commit();
}

void PushRates(dao::Database db, vb::Currency stawka1, vb::Currency stawka2)
{
    dao::Transaction tx(db);
    for (const char *table : {"KM_samochody", "KM_kierowcy"})
        db.Execute(QStringLiteral("UPDATE %1 SET cenakm=iif(pojemnosc<=900,?,?)").arg(QString::fromLatin1(table)),
                   dao::dbFailOnError, {vb::Variant(stawka1), vb::Variant(stawka2)});
    tx.Commit();
}

namespace {

void clear(dao::Database db, std::initializer_list<const char *> tables)
{
    dao::Transaction tx(db);
    for (const char *table : tables)
        db.Execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(table), dao::dbFailOnError);
    tx.Commit();
}

} // namespace

void ClearRecords(dao::Database db) { clear(db, {"KM_ewid", "KM_koszty", "KM_ryczalt"}); }

void ClearDictionaries(dao::Database db) { clear(db, {"KM_kierowcy", "KM_samochody", "KM_cele", "KM_trasy", "KM_zaco"}); }

} // namespace lidrano::mileage

#include "lidrano/payroll/kadry.h"
#include "common/dbhelpers.h"
#include "platform/vb/error.h"

namespace lidrano::payroll {

namespace {

struct KadryTextField {
    const char *column;
    QString KartaPracownika::*member;
};
const KadryTextField kadryTextFields[] = {
    {"NAZWISKO", &KartaPracownika::Nazwisko}, {"IMIE", &KartaPracownika::Imie},
    {"ULICA", &KartaPracownika::Ulica},       {"NR_DOMU", &KartaPracownika::NrDomu},
    {"NR_MIESZKANIA", &KartaPracownika::NrMieszkania}, {"MIASTO", &KartaPracownika::Miasto},
    {"KOD", &KartaPracownika::Kod},           {"PESEL", &KartaPracownika::Pesel},
    {"NIP", &KartaPracownika::Nip},           {"TELEFON", &KartaPracownika::Telefon},
    {"WLASNE", &KartaPracownika::Wlasne},
};

std::optional<vb::Date> kadryDate(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toDate();
}

vb::Variant kadryDateValue(const std::optional<vb::Date> &d) { return d ? vb::Variant(*d) : vb::Variant(vb::Null); }

} // namespace

QString TekstKarty(const QString &nazwisko, const QString &imie) { return nazwisko + QLatin1Char(' ') + imie; }

std::vector<PozycjaKarty> ListaKart(dao::Database &db)
{
    std::vector<PozycjaKarty> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWISKO, IMIE FROM PL_Kadry ORDER BY ID"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back({rs["ID"].Value().toLong(),
                       TekstKarty(common::NullToEmpty(rs["NAZWISKO"].Value()), common::NullToEmpty(rs["IMIE"].Value()))});
    rs.Close();
    return out;
}

std::optional<KartaPracownika> WczytajKarte(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM PL_Kadry WHERE ID = ?"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    KartaPracownika k;
    k.ID = id;
    for (const KadryTextField &f : kadryTextFields)
        k.*f.member = common::NullToEmpty(rs[f.column].Value());
    k.DataPrzyjecia = kadryDate(rs["DATA_PRZYJECIA"].Value());
    k.DataZwolnienia = kadryDate(rs["DATA_ZWOLNIENIA"].Value());
    rs.Close();
    return k;
}

std::int32_t ZapiszKarte(dao::Database &db, const KartaPracownika &karta)
{
    if (karta.Nazwisko.trimmed().isEmpty() || karta.Imie.trimmed().isEmpty())
        throw vb::VbError(5, QStringLiteral("Karta pracownika wymaga nazwiska i imienia."));
    dao::Transaction tx(db);
    dao::Recordset rs;
    if (karta.ID == 0) {
        rs = db.OpenRecordset(QStringLiteral("PL_Kadry"), dao::dbOpenDynaset);
        rs.AddNew();
    } else {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM PL_Kadry WHERE ID = ?"), dao::dbOpenDynaset, 0,
                              {vb::Variant(karta.ID)});
        if (rs.EOF())
            throw vb::VbError(dao::err::NoCurrentRecord, QStringLiteral("Tej karty pracownika nie ma już w bazie."));
        rs.Edit();
    }
    for (const KadryTextField &f : kadryTextFields)
        rs[f.column] = vb::Variant(karta.*f.member);
    rs["DATA_PRZYJECIA"] = kadryDateValue(karta.DataPrzyjecia);
    rs["DATA_ZWOLNIENIA"] = kadryDateValue(karta.DataZwolnienia);
    const std::int32_t id = karta.ID != 0 ? karta.ID : rs["ID"].Value().toLong();
    rs.Update();
    rs.Close();
    tx.Commit();
    return id;
}

void UsunKarte(dao::Database &db, std::int32_t id)
{
    db.Execute(QStringLiteral("DELETE * FROM PL_Kadry WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

} // namespace lidrano::payroll

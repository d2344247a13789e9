#include "lidrano/declarations/pitstorage.h"
#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "lidrano/declarations/deklaracje.h"
#include "platform/vb/error.h"
#include <algorithm>
#include <iterator>

namespace lidrano::declarations {

using vb::Currency;

namespace {

void checkPeriod(const PitPeriod &p)
{
    if (p.year < 1 || p.year > 9999 || p.quarter < 0 || p.quarter > 4 || (!p.Quarterly() && (p.month < 1 || p.month > 12)))
        vb::raise(vb::err::InvalidProcedureCall);
}

// The condition on the owner's names, and its parameters, appended to a query of DEKLARACJE.
// The business's own rows have no names (empty, or Null in rows written without them).
QString ownerCondition(const PitOwner &owner, dao::Params &params)
{
    if (!owner.listed)
        return QStringLiteral(" AND (PIT5_NAZWISKO IS NULL OR PIT5_NAZWISKO = '') AND (PIT5_IMIE IS NULL OR PIT5_IMIE = '')");
    params.push_back(owner.nazwisko);
    params.push_back(owner.imie);
    return QStringLiteral(" AND PIT5_NAZWISKO = ? AND PIT5_IMIE = ?");
}

QString text(const dao::Recordset &rs, const char *column) { return common::NullToEmpty(rs[column].Value()); }

} // namespace

QByteArray PitDeclarationStamp(dao::Database db, std::int16_t typ, const PitPeriod &period, const PitOwner &owner)
{
    dao::Params params{period.EndMonth(), period.year, typ};
    const QString condition = ownerCondition(owner, params);
    return common::RowsStamp(db,
                             QStringLiteral("SELECT * FROM DEKLARACJE WHERE MIESIAC = ? AND ROK = ? AND TYP = ?") + condition +
                                 QStringLiteral(" ORDER BY ID"),
                             params);
}

QByteArray SavePitDeclaration(dao::Database db, std::int16_t typ, const PitPeriod &period, const PitOwner &owner,
                              std::span<const QString> pola, const std::vector<int> &amountFields,
                              const std::optional<QByteArray> &loadedStamp)
{
    checkPeriod(period);
    const int miesiac = period.EndMonth();
    dao::Transaction tx(db);
    // The lock first, then the comparison: no other writer can store the period in between.
    db.Execute(QStringLiteral("UPDATE DEKLARACJE SET TYP = TYP WHERE ID = 0"), dao::dbFailOnError);
    if (loadedStamp && PitDeclarationStamp(db, typ, period, owner) != *loadedStamp)
        vb::raise(DeclarationChanged, DeclarationChangedText());
    dao::Params params{miesiac, period.year, typ};
    const QString condition = ownerCondition(owner, params);
    db.Execute(QStringLiteral("DELETE FROM DEKLARACJE WHERE MIESIAC = ? AND ROK = ? AND TYP = ?") + condition, dao::dbFailOnError,
               params);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("DEKLARACJE"), dao::dbOpenDynaset, dao::dbAppendOnly);
    for (int n : amountFields) {
        rs.AddNew();
        rs["MIESIAC"] = vb::Variant(std::int16_t(miesiac));
        rs["ROK"] = vb::Variant(std::int16_t(period.year));
        rs["TYP"] = typ;
        rs["NR_POLA"] = vb::Variant(std::int16_t(n));
        rs["KWOTA"] = PitAmount(pola, n);
        rs["PIT5_NAZWISKO"] = owner.listed ? owner.nazwisko : QString();
        rs["PIT5_IMIE"] = owner.listed ? owner.imie : QString();
        rs.Update();
    }
    rs.Close();
    QByteArray stamp = PitDeclarationStamp(db, typ, period, owner);
    tx.Commit();
    return stamp;
}

std::optional<Currency> LoadPitField(dao::Database db, std::int16_t typ, int miesiac, int rok, int nrPola, const PitOwner &owner)
{
    dao::Params params{miesiac, rok, typ, nrPola};
    const QString condition = ownerCondition(owner, params);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT KWOTA FROM DEKLARACJE WHERE MIESIAC = ? AND ROK = ? AND TYP = ? "
                                                        "AND NR_POLA = ?") +
                                             condition + QStringLiteral(" ORDER BY ID"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, params);
    std::optional<Currency> kwota;
    if (!rs.EOF()) {
        const vb::Variant v = rs["KWOTA"].Value();
        if (!v.isNull())
            kwota = v.toCurrency();
    }
    rs.Close();
    return kwota;
}

PitTaxpayer ReadPitTaxpayer(dao::Database db, const PitOwner &owner)
{
    PitTaxpayer t;
    if (!owner.listed) {
        const common::CompanyData &firma = common::Company();
        if (firma.present)
            t = {firma.nip,     firma.officeName,  firma.surname, firma.firstName,
                 common::NullToEmpty(firma.Stored(QStringLiteral("DATAURODZENIA"))),
                 firma.voivodeship, firma.county, firma.commune, firma.street, firma.houseNumber,
                 firma.flatNumber,  firma.town,   firma.postalCode, firma.postOffice};
        return t;
    }
    // An owner's columns, in the order of PitTaxpayer's members.
    using Member = QString PitTaxpayer::*;
    static const Member members[] = {&PitTaxpayer::nip,     &PitTaxpayer::urzadSkarbowy, &PitTaxpayer::nazwisko,
                                     &PitTaxpayer::imie,    &PitTaxpayer::dataUrodzenia, &PitTaxpayer::wojewodztwo,
                                     &PitTaxpayer::powiat,  &PitTaxpayer::gmina,         &PitTaxpayer::ulica,
                                     &PitTaxpayer::nrDomu,  &PitTaxpayer::nrLokalu,      &PitTaxpayer::miejscowosc,
                                     &PitTaxpayer::kod,     &PitTaxpayer::poczta};
    static const char *const ownerColumns[] = {"Nip",   "US_Nazwa", "Nazwisko", "imie1",     "Data_urodz", "Wojewodztwo", "powiat",
                                               "Gmina", "ULICA",    "NR_DOMU",  "Nr_mieszk", "MIASTO",     "KOD",         "Miejsce_zam"};
    static_assert(std::size(members) == std::size(ownerColumns));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM WSPOLNICY WHERE ID = ?"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {owner.id});
    if (!rs.EOF())
        for (std::size_t i = 0; i < std::size(members); ++i)
            t.*members[i] = text(rs, ownerColumns[i]);
    rs.Close();
    return t;
}

void FillPitPrintValues(std::span<QString> values, const PitPeriod &period, const PitTaxpayer &t, std::span<const QString> pola,
                        const std::vector<int> &boxes)
{
    const int number = period.Quarterly() ? period.quarter : period.month;
    const QString header[18] = {t.nip,         QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("%1-%2").arg(number).arg(period.year),
                                t.urzadSkarbowy, t.nazwisko,        t.imie,              t.dataUrodzenia,
                                QStringLiteral("Polska"), t.wojewodztwo, t.powiat,        t.gmina,
                                t.ulica,       t.nrDomu,           t.nrLokalu,          t.miejscowosc,
                                t.kod,         t.poczta};
    std::copy(std::begin(header), std::end(header), values.begin());
    for (int n : boxes)
        values[static_cast<std::size_t>(n - 1)] = pola[static_cast<std::size_t>(n)];
}

} // namespace lidrano::declarations

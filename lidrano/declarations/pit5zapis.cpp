#include "lidrano/declarations/pit5zapis.h"
#include "common/dbhelpers.h"
#include "platform/vb/error.h"
#include <iterator>

namespace lidrano::declarations {

using vb::Currency;

namespace {

void checkPeriod(const Pit5Period &p)
{
    if (p.year < 1 || p.year > 9999 || p.quarter < 0 || p.quarter > 4 || (!p.Quarterly() && (p.month < 1 || p.month > 12)))
        vb::raise(vb::err::InvalidProcedureCall);
}

// The condition on the owner's names, and its parameters, appended to a query of DEKLARACJE.
QString ownerCondition(const Pit5Owner &owner, dao::Params &params)
{
    if (!owner.listed)
        return QString();
    params.push_back(owner.nazwisko);
    params.push_back(owner.imie);
    return QStringLiteral(" AND PIT5_NAZWISKO = ? AND PIT5_IMIE = ?");
}

QString text(const dao::Recordset &rs, const char *column) { return common::NullToEmpty(rs[column].Value()); }

} // namespace

void SavePit5Declaration(dao::Database db, const Pit5Declaration &d)
{
    checkPeriod(d.period);
    const int miesiac = d.period.EndMonth();
    dao::Transaction tx(db);
    dao::Params params{miesiac, d.period.year, TypPit5};
    const QString owner = ownerCondition(d.owner, params);
    db.Execute(QStringLiteral("DELETE FROM DEKLARACJE WHERE MIESIAC = ? AND ROK = ? AND TYP = ?") + owner, dao::dbFailOnError,
               params);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("DEKLARACJE"), dao::dbOpenDynaset, dao::dbAppendOnly);
    for (int n : Pit5AmountFields()) {
        rs.AddNew();
        rs["MIESIAC"] = vb::Variant(std::int16_t(miesiac));
        rs["ROK"] = vb::Variant(std::int16_t(d.period.year));
        rs["TYP"] = TypPit5;
        rs["NR_POLA"] = vb::Variant(std::int16_t(n));
        rs["KWOTA"] = Pit5Amount(d.pola, n);
        rs["PIT5_NAZWISKO"] = d.owner.listed ? d.owner.nazwisko : QString();
        rs["PIT5_IMIE"] = d.owner.listed ? d.owner.imie : QString();
        rs.Update();
    }
    rs.Close();
    tx.Commit();
}

std::optional<Currency> LoadPit5Field(dao::Database db, int miesiac, int rok, int nrPola, const Pit5Owner &owner)
{
    dao::Params params{miesiac, rok, TypPit5, nrPola};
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

Pit5Taxpayer ReadPit5Taxpayer(dao::Database db, const Pit5Owner &owner)
{
    // The header's columns, in the order of Pit5Taxpayer's members: an owner's, and the company's.
    using Member = QString Pit5Taxpayer::*;
    static const Member members[] = {&Pit5Taxpayer::nip,     &Pit5Taxpayer::urzadSkarbowy, &Pit5Taxpayer::nazwisko,
                                     &Pit5Taxpayer::imie,    &Pit5Taxpayer::dataUrodzenia, &Pit5Taxpayer::wojewodztwo,
                                     &Pit5Taxpayer::powiat,  &Pit5Taxpayer::gmina,         &Pit5Taxpayer::ulica,
                                     &Pit5Taxpayer::nrDomu,  &Pit5Taxpayer::nrLokalu,      &Pit5Taxpayer::miejscowosc,
                                     &Pit5Taxpayer::kod,     &Pit5Taxpayer::poczta};
    static const char *const ownerColumns[] = {"Nip",   "US_Nazwa", "Nazwisko", "imie1",     "Data_urodz", "Wojewodztwo", "powiat",
                                               "Gmina", "ULICA",    "NR_DOMU",  "Nr_mieszk", "MIASTO",     "KOD",         "Miejsce_zam"};
    static const char *const companyColumns[] = {"Nip",   "US_Nazwa", "Nazwisko", "pierwszeimie", "dataurodzenia", "Wojewodztwo",
                                                 "powiat", "Gmina",   "ULICA",    "NR_DOMU",      "nr_lokalu",     "MIASTO",
                                                 "KOD",    "Poczta"};
    static_assert(std::size(members) == std::size(ownerColumns) && std::size(members) == std::size(companyColumns));
    dao::Recordset rs = owner.listed ? db.OpenRecordset(QStringLiteral("SELECT * FROM WSPOLNICY WHERE ID = ?"), dao::dbOpenSnapshot,
                                                        dao::dbReadOnly, {owner.id})
                                     : db.OpenRecordset(QStringLiteral("SELECT * FROM FIRMA"), dao::dbOpenSnapshot, dao::dbReadOnly);
    Pit5Taxpayer t;
    if (!rs.EOF())
        for (std::size_t i = 0; i < std::size(members); ++i)
            t.*members[i] = text(rs, owner.listed ? ownerColumns[i] : companyColumns[i]);
    rs.Close();
    return t;
}

Pit5PrintValues MakePit5PrintValues(const Pit5Declaration &d, const Pit5Taxpayer &t)
{
    Pit5PrintValues v;
    v.period = d.period;
    const int number = d.period.Quarterly() ? d.period.quarter : d.period.month;
    const QString header[18] = {t.nip,         QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("%1-%2").arg(number).arg(d.period.year),
                                t.urzadSkarbowy, t.nazwisko,        t.imie,              t.dataUrodzenia,
                                QStringLiteral("Polska"), t.wojewodztwo, t.powiat,        t.gmina,
                                t.ulica,       t.nrDomu,           t.nrLokalu,          t.miejscowosc,
                                t.kod,         t.poczta};
    for (std::size_t i = 0; i < 18; ++i)
        v.wartosci[i] = header[i];
    for (int n : Pit5FieldBoxes())
        v.wartosci[static_cast<std::size_t>(n - 1)] = d.pola[static_cast<std::size_t>(n)];
    return v;
}

} // namespace lidrano::declarations

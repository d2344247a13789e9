#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "platform/vb/vbfunc.h"

namespace common {

namespace {

// The open company's value and the file it was read from: a value of another file (a company
// opened without the session's loading, as the smaller programs and tests do) is never shown.
struct HeldCompanyData {
    CompanyData data;
    QString file;
    bool loaded = false;
};

HeldCompanyData &heldCompanyData()
{
    static HeldCompanyData held;
    return held;
}

// The texts and the columns they are read from, named here once.
struct CompanyTextColumn {
    const char *column;
    QString CompanyData::*member;
};

const CompanyTextColumn kCompanyTextColumns[] = {
    {"NAZWA", &CompanyData::name},
    {"NAZWA1", &CompanyData::name2},
    {"NIP", &CompanyData::nip},
    {"REGON", &CompanyData::regon},
    {"PESEL", &CompanyData::pesel},
    {"PIERWSZEIMIE", &CompanyData::firstName},
    {"NAZWISKO", &CompanyData::surname},
    {"EMAIL", &CompanyData::email},
    {"TELEFON", &CompanyData::phone},
    {"KRAJ", &CompanyData::country},
    {"KODKRAJU", &CompanyData::countryCode},
    {"WOJEWODZTWO", &CompanyData::voivodeship},
    {"POWIAT", &CompanyData::county},
    {"GMINA", &CompanyData::commune},
    {"ULICA", &CompanyData::street},
    {"NR_DOMU", &CompanyData::houseNumber},
    {"NR_LOKALU", &CompanyData::flatNumber},
    {"MIASTO", &CompanyData::town},
    {"KOD", &CompanyData::postalCode},
    {"POCZTA", &CompanyData::postOffice},
    {"KOD_US", &CompanyData::officeCode},
    {"US_NAZWA", &CompanyData::officeName},
    {"US_ULICA", &CompanyData::officeStreet},
    {"US_KOD", &CompanyData::officePostalCode},
    {"US_MIASTO", &CompanyData::officeTown},
    {"US_BANK_NAZWA", &CompanyData::officeBank},
    {"US_BANK_KONTO", &CompanyData::officeAccount},
};

} // namespace

vb::Variant CompanyData::Stored(const QString &column) const
{
    for (const auto &[name, value] : stored)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return vb::Variant(vb::Null);
}

bool CompanyData::HasColumn(const QString &column) const
{
    for (const auto &entry : stored)
        if (entry.first.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

CompanyData ReadCompanyData(dao::Database db)
{
    CompanyData d;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM FIRMA"), dao::dbOpenSnapshot, dao::dbReadOnly);
    if (rs.EOF()) {
        rs.Close();
        return d;
    }
    const dao::Fields fields = rs.Fields();
    d.stored.reserve(static_cast<std::size_t>(fields.Count()));
    for (int i = 0; i < fields.Count(); ++i)
        d.stored.emplace_back(fields[i].Name(), fields[i].Value());
    rs.Close();
    d.present = true;
    for (const CompanyTextColumn &c : kCompanyTextColumns)
        d.*c.member = NullToEmpty(d.Stored(QString::fromLatin1(c.column)));
    const vb::Variant natural = d.Stored(QStringLiteral("PRAWNA_FIZYCZNA"));
    d.naturalPerson = !natural.isNull() && vb::CBool(natural);
    const vb::Variant born = d.Stored(QStringLiteral("DATAURODZENIA"));
    if (!born.isNull() && !born.isEmpty())
        d.birthDate = vb::CDate(born);
    return d;
}

const CompanyData &Company()
{
    static const CompanyData none;
    if (!CompanyDb.IsOpen())
        return none;
    HeldCompanyData &held = heldCompanyData();
    if (!held.loaded || held.file != CompanyDb.Name())
        LoadCompanyData();
    return held.data;
}

void LoadCompanyData()
{
    HeldCompanyData &held = heldCompanyData();
    held = HeldCompanyData();
    held.data = ReadCompanyData(CompanyDb);
    held.file = CompanyDb.Name();
    held.loaded = true;
}

void ResetCompanyData() { heldCompanyData() = HeldCompanyData(); }

} // namespace common

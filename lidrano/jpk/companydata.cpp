#include "lidrano/jpk/companydata.h"
#include "lidrano/jpk/taxofficecodes.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>
#include <algorithm>

namespace lidrano::jpk {

namespace {

// The place a value is entered: the company data window and its page.
QString where(const char *page)
{
    return QStringLiteral(" - System/Firma/Dane Firmy, zakładka ") + QString::fromUtf8(page);
}
const char *const PageName = "Nazwa";
const char *const PageAddress = "Adres";
const char *const PagePerson = "VAT/Personalne";
const char *const PageRegister = "Rejestr";
const char *const PageOffice = "Bank/US";

} // namespace

const CompanyData &FileCompanyData()
{
    const CompanyData &f = common::Company();
    if (!f.present)
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy (tabela FIRMA jest pusta)."));
    return f;
}

QString FileNip(const QString &nip)
{
    QString bare = common::RemoveDashes(nip).remove(u' ');
    // The EU form of a Polish NIP: the number is what follows the prefix.
    if (bare.startsWith(QStringLiteral("PL"), Qt::CaseInsensitive))
        bare.remove(0, 2);
    return bare;
}

bool IsTaxOfficeCode(const QString &code)
{
    const QString t = code.trimmed();
    if (t.size() != 4)
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return std::binary_search(TaxOfficeCodes.begin(), TaxOfficeCodes.end(), std::uint16_t(t.toUInt()));
}

bool ValidNip(const QString &nip)
{
    static const QRegularExpression pattern(QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"));
    return pattern.match(nip).hasMatch();
}

namespace {

void checkNip(const CompanyData &f, QStringList &missing)
{
    if (!ValidNip(FileNip(f.nip)))
        missing << QStringLiteral("Proszę wypełnić NIP firmy (10 cyfr)") + where(PagePerson);
}

void checkOfficeCode(const CompanyData &f, QStringList &missing)
{
    const QString code = f.officeCode.trimmed();
    if (code.isEmpty() || code == QStringLiteral("0000"))
        missing << QStringLiteral("Proszę wypełnić kod Urzędu Skarbowego") + where(PageOffice);
    else if (!IsTaxOfficeCode(code))
        missing << QStringLiteral("Kod Urzędu Skarbowego %1 nie jest kodem żadnego urzędu skarbowego - popraw go").arg(code) +
                       where(PageOffice);
}

void checkName(const CompanyData &f, QStringList &missing)
{
    if (f.name.simplified().isEmpty())
        missing << QStringLiteral("Proszę wypełnić nazwę firmy") + where(PageName);
}

} // namespace

QStringList MissingCompanyData(const CompanyData &f)
{
    QStringList missing;
    checkNip(f, missing);
    checkOfficeCode(f, missing);
    if (f.naturalPerson) {
        if (f.firstName.simplified().isEmpty())
            missing << QStringLiteral("Proszę wypełnić imię") + where(PagePerson);
        else if (f.firstName.simplified().size() > 30)
            missing << QStringLiteral("Imię może mieć najwyżej 30 znaków") + where(PagePerson);
        if (f.surname.simplified().isEmpty())
            missing << QStringLiteral("Proszę wypełnić nazwisko") + where(PagePerson);
        if (!f.birthDate)
            missing << QStringLiteral("Proszę wypełnić datę urodzenia") + where(PagePerson);
    } else {
        checkName(f, missing);
    }
    static const QRegularExpression address(QStringLiteral("^\\S.*@.*\\S$"));
    const QString email = f.email.simplified();
    if (email.size() < 3 || !address.match(email).hasMatch())
        missing << QStringLiteral("Proszę wypełnić adres e-mail") + where(PageRegister);
    if (f.phone.simplified().size() > 16)
        missing << QStringLiteral("Numer telefonu może mieć najwyżej 16 znaków") + where(PageAddress);
    return missing;
}

QString VatCountryCode(const CompanyData &f)
{
    const QString code = f.countryCode.trimmed().toUpper();
    return code == QStringLiteral("EL") ? QStringLiteral("GR") : code;
}

QString FileRegon(const QString &regon) { return common::RemoveDashes(regon).remove(u' '); }

QStringList MissingCompanyDataVat(const CompanyData &f, int layout)
{
    QStringList missing;
    checkNip(f, missing);
    checkName(f, missing);
    if (layout == 3) {
        // What the (3) layout's schema takes for an e-mail; the element may be left out.
        static const QRegularExpression address(QStringLiteral("^[a-zA-Z0-9_\\-.]+@[a-zA-Z0-9_\\-.]+\\.[a-zA-Z]{2,5}$"));
        const QString email = f.email.simplified();
        if (!email.isEmpty() && (email.size() < 5 || email.size() > 50 || !address.match(email).hasMatch()))
            missing << QStringLiteral("Adres e-mail musi mieć postać nazwa@domena.pl (najwyżej 50 znaków)") +
                           where(PageRegister);
        return missing;
    }
    checkOfficeCode(f, missing);
    static const QRegularExpression regonPattern(QStringLiteral("^(\\d{9}|\\d{14})$"));
    if (const QString r = FileRegon(f.regon); !r.isEmpty() && !regonPattern.match(r).hasMatch())
        missing << QStringLiteral("REGON firmy musi mieć 9 albo 14 cyfr") + where(PagePerson);
    static const QRegularExpression country(QStringLiteral("^[A-Z]{2}$"));
    if (!country.match(VatCountryCode(f)).hasMatch())
        missing << QStringLiteral("Proszę wypełnić kod kraju (np. PL)") + where(PageOffice);
    if (f.town.simplified().isEmpty())
        missing << QStringLiteral("Proszę wypełnić miejscowość") + where(PageAddress);
    const struct {
        const QString &value;
        const char *name;
        int maxLength;
    } lengths[] = {{f.voivodeship, "Województwo", 36}, {f.county, "Powiat", 36},        {f.commune, "Gmina", 36},
                   {f.street, "Ulica", 65},            {f.houseNumber, "Numer domu", 9}, {f.town, "Miejscowość", 56},
                   {f.postalCode, "Kod pocztowy", 8},  {f.postOffice, "Poczta", 56}};
    for (const auto &d : lengths)
        if (d.value.simplified().size() > d.maxLength)
            missing << QStringLiteral("%1 może mieć najwyżej %2 znaków").arg(QString::fromUtf8(d.name)).arg(d.maxLength) +
                           where(PageAddress);
    return missing;
}

QStringList CompanyDataNotes(const CompanyData &f)
{
    QStringList notes;
    if (f.phone.simplified().isEmpty())
        notes << QStringLiteral("Proszę wypełnić numer telefonu") + where(PageAddress);
    return notes;
}

} // namespace lidrano::jpk

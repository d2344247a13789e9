/*
 * Checks whether a JPK_V7 file can be made and then writes it as a single run of XML elements.
 * WriteV7File calls CheckV7File first and throws its messages together, then chooses the schema by
 * kind and layout and hands one XmlFile to the header, taxpayer, declaration and register parts in
 * turn. The order of these calls is the order of the elements in the file, and each helper here
 * closes every element it opens, so the next one starts directly under the root. The period's
 * choice decides whether the declaration and register parts are present.
 */
#include "lidrano/jpk/v7file.h"
#include "common/formhelpers.h"
#include "lidrano/jpk/creationtime.h"
#include "lidrano/jpk/v7registerpart.h"
#include "lidrano/jpk/declarationpositions.h"
#include "lidrano/jpk/xmlwriter.h"

namespace lidrano::jpk {

namespace {

// A caller that sets createdAt gets the same moment in the check and in the header.
QDateTime createdAt(const V7FileTask &z) { return z.createdAt.isValid() ? z.createdAt : CreationMoment(); }

// The moments of creation the schema of each layout takes (in UTC).
struct Range {
    // Both days are still allowed: the check refuses only a day before `from` or after `to`.
    QDate from, to;
};
Range creationRange(Layout l)
{
    return l == Layout::Second ? Range{QDate(2022, 1, 1), QDate(2050, 12, 31)} : Range{QDate(2020, 7, 1), QDate(2030, 12, 31)};
}

void header(XmlFile &x, const V7FileTask &z, const V7Schema &s)
{
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularza"));
    // The branches differ only in the order of the two attributes, which carries no meaning in
    // XML.
    if (s.kind == V7Kind::V7K && s.layout == Layout::First) {
        x.attribute(QStringLiteral("wersjaSchemy"), s.schemaVersion);
        x.attribute(QStringLiteral("kodSystemowy"), s.systemCode);
    } else {
        x.attribute(QStringLiteral("kodSystemowy"), s.systemCode);
        x.attribute(QStringLiteral("wersjaSchemy"), s.schemaVersion);
    }
    x.text(QStringLiteral("JPK_VAT"));
    x.end();
    // The enum's numeric value goes into the file as the form variant, so renumbering Layout would
    // change the output.
    x.element(QStringLiteral("WariantFormularza"), QString::number(int(s.layout)));
    x.element(QStringLiteral("DataWytworzeniaJPK"), CreationTimeText(createdAt(z)));
    x.element(QStringLiteral("NazwaSystemu"), QStringLiteral("System Tramondi"));
    x.start(QStringLiteral("CelZlozenia"));
    x.attribute(QStringLiteral("poz"), QStringLiteral("P_7"));
    // Purpose 0, the first filing, is written as 1 and any other purpose as 2.
    x.text(z.choice.purpose == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    x.end();
    x.element(QStringLiteral("KodUrzedu"), z.company.officeCode.trimmed());
    x.element(QStringLiteral("Rok"), QString::number(z.choice.year));
    x.element(QStringLiteral("Miesiac"), QString::number(FileMonth(z.choice)));
    x.end();
}

void taxpayer(XmlFile &x, const CompanyData &f)
{
    x.start(QStringLiteral("Podmiot1"));
    x.attribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    // A natural person's elements carry the etd prefix, bound on the root element in WriteV7File;
    // the other branch uses the default namespace. The birth date is dereferenced directly, so it
    // must be set by now for a natural person.
    if (f.naturalPerson) {
        x.start(QStringLiteral("OsobaFizyczna"));
        x.element(QStringLiteral("etd:NIP"), FileNip(f.nip));
        x.element(QStringLiteral("etd:ImiePierwsze"), TokenText(f.firstName));
        x.element(QStringLiteral("etd:Nazwisko"), TokenText(f.surname));
        x.element(QStringLiteral("etd:DataUrodzenia"), DataJPK(*f.birthDate));
    } else {
        x.start(QStringLiteral("OsobaNiefizyczna"));
        x.element(QStringLiteral("NIP"), FileNip(f.nip));
        x.element(QStringLiteral("PelnaNazwa"), TokenText(f.name));
    }
    x.element(QStringLiteral("Email"), TokenText(f.email));
    // The phone is optional: when blank, the element is left out instead of being written empty.
    if (const QString phone = TokenText(f.phone); !phone.isEmpty())
        x.element(QStringLiteral("Telefon"), phone);
    x.end();
    x.end();
}

void declarationPart(XmlFile &x, const V7FileTask &z, const V7Schema &s)
{
    // The positions are worked out before the Deklaracja element opens, so a bad field throws
    // before any of this part is written. CheckV7File runs the same conversion earlier to report
    // the errors with the others.
    QStringList errors;
    const std::vector<XmlElement> positions = DeclarationPositions(z.fields, errors);
    if (!errors.isEmpty())
        throw JpkError(errors.join(u'\n'));
    x.start(QStringLiteral("Deklaracja"));
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularzaDekl"));
    x.attribute(QStringLiteral("kodSystemowy"), s.declSystemCode);
    x.attribute(QStringLiteral("kodPodatku"), QStringLiteral("VAT"));
    x.attribute(QStringLiteral("rodzajZobowiazania"), QStringLiteral("Z"));
    x.attribute(QStringLiteral("wersjaSchemy"), s.declSchemaVersion);
    x.text(s.declFormCode);
    x.end();
    x.element(QStringLiteral("WariantFormularzaDekl"), QString::number(s.declVariant));
    // The header names just the month of the file, so a quarterly declaration has to state its
    // quarter here.
    if (s.kind == V7Kind::V7K)
        x.element(QStringLiteral("Kwartal"), QString::number(z.choice.quarter));
    x.end();
    x.start(QStringLiteral("PozycjeSzczegolowe"));
    for (const XmlElement &e : positions)
        x.element(e.name, e.value);
    x.end();
    x.element(QStringLiteral("Pouczenia"), QStringLiteral("1"));
    x.end();
}

} // namespace

QStringList CheckV7File(const V7FileTask &z)
{
    // Messages are gathered instead of stopping at the first, so the user sees all the obstacles
    // at once.
    QStringList missing;
    const V7Choice &w = z.choice;
    if (w.year < FirstV7Year)
        missing << QStringLiteral("Pliki JPK_V7M i JPK_V7K tworzy się za okresy od %1 roku.").arg(FirstV7Year);
    if (w.year != z.taxYear)
        missing << QStringLiteral("Plik roku %1 zawierałby ewidencje VAT roku podatkowego %2. Wybierz rok %2 albo zmień rok "
                                "podatkowy.")
                     .arg(w.year)
                     .arg(z.taxYear);
    const Range range = creationRange(FileLayout(w));
    const QDateTime made = createdAt(z);
    // The day is compared in UTC, while the message shows the date with its own offset. A file of
    // the second layout made on 1 January 2022 at 00:30 (+01:00) is still 31 December 2021 in UTC
    // and is refused.
    const QDate day = made.toUTC().date();
    if (day < range.from || day > range.to)
        missing << QStringLiteral("Data wytworzenia pliku (%1) musi leżeć między %2 a %3. Sprawdź datę i godzinę komputera.")
                     .arg(common::FormatDate(vb::Date::fromQDate(made.date())), common::FormatDate(vb::Date::fromQDate(range.from)),
                          common::FormatDate(vb::Date::fromQDate(range.to)));
    missing << MissingCompanyData(z.company);
    if (HasDeclaration(w)) {
        QStringList errors;
        // Called only for its errors; the positions themselves are built again when the part is
        // written.
        DeclarationPositions(z.fields, errors);
        missing << errors;
    }
    return missing;
}

QString V7FilePath(const V7FileTask &z)
{
    // The NIP goes through FileNip here as in the taxpayer part, so the name and the content show
    // it in the same form.
    return FilePathIn(z.folder, V7FileName(z.choice, FileNip(z.company.nip), z.workDate));
}

QString WriteV7File(dao::Database db, const V7FileTask &z)
{
    if (const QStringList missing = CheckV7File(z); !missing.isEmpty())
        throw JpkError(missing.join(u'\n'));
    const QString path = V7FilePath(z);
    const V7Schema &s = FileSchema(z.choice.kind, FileLayout(z.choice));
    XmlFile x(path);
    x.start(QStringLiteral("JPK"));
    x.attribute(QStringLiteral("xmlns"), s.ns);
    x.attribute(QStringLiteral("xmlns:etd"), s.etdNs);
    header(x, z, s);
    taxpayer(x, z.company);
    if (HasDeclaration(z.choice))
        declarationPart(x, z, s);
    // The registers are those of the file's single month, also in a quarterly file, whose
    // declaration covers the whole quarter.
    if (HasRegisters(z.choice))
        WriteRegisterPart(x, db, {z.taxYear, FileMonth(z.choice), s.layout, z.rate});
    x.end();
    // An exception in any part above skips this call, so an incomplete file does not get the final
    // name.
    x.commit();
    return path;
}

} // namespace lidrano::jpk

/*
 * Turns one JpkVatTask into a complete JPK_VAT file. WriteJpkVat runs CheckJpkVat first, then
 * writes the root with its namespaces, the header, the taxpayer and the register rows, and commits
 * last. No state is kept besides the task, whose layout decides, through third(), where elements,
 * period bounds and file name differ. What stops the file is raised as JpkError, for the caller to
 * show.
 */
#include "lidrano/jpk/jpkvat.h"
#include "common/formhelpers.h"
#include "lidrano/jpk/creationtime.h"
#include "lidrano/jpk/v7period.h"
#include "lidrano/jpk/v7file.h"
#include "lidrano/jpk/xmlwriter.h"

namespace lidrano::jpk {

namespace {

// Bound to the etd prefix on the root in either layout; the (2) taxpayer's elements use it.
const QString Etd = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/");

bool third(const JpkVatTask &z) { return z.layout == VatLayout::Third; }

// Without a moment in the task each call reads the clock anew, so a caller that wants the check
// and the header to share one moment sets createdAt.
QDateTime createdAt(const JpkVatTask &z) { return z.createdAt.isValid() ? z.createdAt : CreationMoment(); }

QDate firstDay(const JpkVatTask &z) { return QDate(z.taxYear, z.month, 1); }
// Going to the next month's first day and one day back finds the month's length: for February
// 2020, 1 March less a day is 29 February.
QDate lastDay(const JpkVatTask &z) { return firstDay(z).addMonths(1).addDays(-1); }

// The months each layout's schema takes for its period: the (3) layout's own dates (from July
// 2016, up to 1 January 2030), the (2) layout's those of the type definitions (up to 2030).
QDate firstMonth(const JpkVatTask &z) { return third(z) ? QDate(2016, 7, 1) : QDate(1900, 1, 1); }
// December 2029 is the (3) layout's last month because January 2030 would end on the 31st, past
// the 1 January its dates may reach.
QDate lastMonth(const JpkVatTask &z) { return third(z) ? QDate(2029, 12, 1) : QDate(2030, 12, 1); }

QString monthOfYear(QDate d) { return QStringLiteral("%1.%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year()); }

void header(XmlFile &x, const JpkVatTask &z)
{
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularza"));
    x.attribute(QStringLiteral("kodSystemowy"), third(z) ? QStringLiteral("JPK_VAT (3)") : QStringLiteral("JPK_VAT (2)"));
    x.attribute(QStringLiteral("wersjaSchemy"), third(z) ? QStringLiteral("1-1") : QStringLiteral("1-0"));
    x.text(QStringLiteral("JPK_VAT"));
    x.end();
    x.element(QStringLiteral("WariantFormularza"), QString::number(int(z.layout)));
    x.element(QStringLiteral("CelZlozenia"), QString::number(z.purpose));
    x.element(QStringLiteral("DataWytworzeniaJPK"), CreationTimeText(createdAt(z)));
    x.element(QStringLiteral("DataOd"), DataJPK(vb::Date::fromQDate(firstDay(z))));
    x.element(QStringLiteral("DataDo"), DataJPK(vb::Date::fromQDate(lastDay(z))));
    if (third(z)) {
        x.element(QStringLiteral("NazwaSystemu"), QStringLiteral("System Tramondi"));
    } else {
        x.element(QStringLiteral("DomyslnyKodWaluty"), QStringLiteral("PLN"));
        x.element(QStringLiteral("KodUrzedu"), z.company.officeCode.trimmed());
    }
    x.end();
}

void taxpayer(XmlFile &x, const JpkVatTask &z)
{
    const CompanyData &f = z.company;
    x.start(QStringLiteral("Podmiot1"));
    // The (3) layout puts its elements straight under Podmiot1, closes it and returns; the rest is
    // the (2) layout's, with nested groups and so two closings at the end.
    if (third(z)) {
        x.element(QStringLiteral("NIP"), FileNip(f.nip));
        x.element(QStringLiteral("PelnaNazwa"), TokenText(f.name));
        if (const QString email = TokenText(f.email); !email.isEmpty())
            x.element(QStringLiteral("Email"), email);
        x.end();
        return;
    }
    x.start(QStringLiteral("IdentyfikatorPodmiotu"));
    x.element(QStringLiteral("etd:NIP"), FileNip(f.nip));
    x.element(QStringLiteral("etd:PelnaNazwa"), TokenText(f.name));
    if (const QString regon = FileRegon(f.regon); !regon.isEmpty())
        x.element(QStringLiteral("etd:REGON"), regon);
    x.end();
    // The schema takes no empty element: a part of the address not filled in is left out.
    x.start(QStringLiteral("AdresPodmiotu"));
    x.element(QStringLiteral("KodKraju"), VatCountryCode(f));
    // The order here is the order in the file. The pairs refer to the task's strings without
    // copying them.
    const std::pair<const char *, const QString &> parts[] = {
        {"Wojewodztwo", f.voivodeship}, {"Powiat", f.county},   {"Gmina", f.commune},
        {"Ulica", f.street},             {"NrDomu", f.houseNumber},   {"Miejscowosc", f.town},
        {"KodPocztowy", f.postalCode}, {"Poczta", f.postOffice},
    };
    for (const auto &[element, value] : parts)
        if (const QString t = TokenText(value); !t.isEmpty())
            x.element(QString::fromLatin1(element), t);
    x.end();
    x.end();
}

} // namespace

QStringList CheckJpkVat(const JpkVatTask &z)
{
    QStringList missing;
    const QString file = third(z) ? QStringLiteral("JPK_VAT (3)") : QStringLiteral("JPK_VAT (2)");
    const QDate month(z.taxYear, z.month, 1);
    if (!month.isValid() || month < firstMonth(z) || month > lastMonth(z))
        missing << QStringLiteral("Plik %1 można utworzyć za miesiące od %2 do %3 (rok podatkowy: %4).")
                     .arg(file, monthOfYear(firstMonth(z)), monthOfYear(lastMonth(z)))
                     .arg(z.taxYear);
    const QDateTime made = createdAt(z);
    // The limits are tested on the UTC day: 00:30 on 1 July 2016 at +02:00 is still 30 June there,
    // so a (3) file is refused.
    const QDate day = made.toUTC().date();
    if (third(z) && (day < QDate(2016, 7, 1) || day > QDate(2030, 12, 31)))
        missing << QStringLiteral("Data wytworzenia pliku (%1) musi leżeć między 01-07-2016 a 31-12-2030. Sprawdź datę i godzinę "
                                  "komputera.")
                       .arg(common::FormatDate(vb::Date::fromQDate(made.date())));
    // The conditional operator binds last, which makes this one whole test per layout: 0 passes in
    // (3) but stops (2), while 2 passes in either.
    if (third(z) ? z.purpose < 0 || z.purpose > 999 : z.purpose != 1 && z.purpose != 2)
        missing << (third(z) ? QStringLiteral("Numer kolejnego pliku musi być liczbą od 0 do 999.")
                            : QStringLiteral("Cel złożenia pliku musi być złożeniem (1) albo korektą (2)."));
    if (z.folder.trimmed().isEmpty())
        missing << QStringLiteral("Nie wskazano katalogu, w którym zapisać plik.");
    missing << MissingCompanyDataVat(z.company, int(z.layout));
    return missing;
}

QString JpkVatFileName(const JpkVatTask &z)
{
    const QString filing = third(z) ? (z.purpose > 0 ? QStringLiteral("_%1").arg(z.purpose) : QString())
                                    : (z.purpose == 2 ? QStringLiteral("_korekta") : QString());
    return QStringLiteral("JPK_%1_%2_%3%4.xml").arg(FileNip(z.company.nip)).arg(z.month).arg(DataJPK(z.workDate), filing);
}

QString JpkVatFilePath(const JpkVatTask &z) { return FilePathIn(z.folder, JpkVatFileName(z)); }

QString WriteJpkVat(dao::Database db, const JpkVatTask &z)
{
    // Checked here even when the caller has done so, since the purpose may have been set after
    // that check.
    if (const QStringList missing = CheckJpkVat(z); !missing.isEmpty())
        throw JpkError(missing.join(u'\n'));
    const QString path = JpkVatFilePath(z);
    XmlFile x(path);
    x.start(QStringLiteral("JPK"));
    x.attribute(QStringLiteral("xmlns"), third(z) ? QStringLiteral("http://jpk.mf.gov.pl/wzor/2017/11/13/1113/")
                                                 : QStringLiteral("http://jpk.mf.gov.pl/wzor/2016/10/26/10261/"));
    x.attribute(QStringLiteral("xmlns:etd"), Etd);
    header(x, z);
    taxpayer(x, z);
    // The rows function writes the controls itself, so the totals it returns are not used here.
    WriteJpkVatRows(x, db, {z.taxYear, z.month, z.layout});
    x.end();
    // Must come after the root is closed. An exception before this point leaves an earlier file of
    // the same name as it was.
    x.commit();
    return path;
}

} // namespace lidrano::jpk

/*
 * Builds what stands around a report's figures: the header text and the list of columns, both
 * chosen by report number. RaportLayout joins the parts: the title from the table goes into the
 * header with the company and the criteria, and the columns come from a switch. The database is
 * read only for report 12, whose captions carry the VAT rates.
 */
#include "lidrano/reports/layouts.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/books/tablenames.h"

namespace lidrano::reports {

using common::report::AlignLeft;
using common::report::AlignRight;
using common::report::Column;

namespace {

const QString CrLf = QStringLiteral("\r\n");

struct Title {
    int nr;
    const char16_t *title;
};

// Each number here also has a case in RaportKolumny, and a new report needs both. The numbers have
// gaps, so the table is searched by number and not indexed.
constexpr Title Titles[] = {
    {0, u"Lidrano - przychody"},
    {1, u"Lidrano - zakupy"},
    {2, u"Lidrano - koszty"},
    {3, u"Lidrano - wynik roczny"},
    {4, u"Lidrano - wynik miesięczny"},
    {5, u"Lidrano - wynik roczny - kolumny"},
    {10, u"Ewidencja VAT - sprzedaż"},
    {11, u"Ewidencja VAT - zakup"},
    {12, u"Ewidencja VAT - sprzedaż wg stawek"},
    {13, u"Ewidencja VAT - zakupy towarów handlowych"},
    {14, u"Ewidencja VAT - zakupy towarów pozostałych"},
    {15, u"Ewidencja VAT - zakupy towarów inwestycyjnych"},
    {16, u"Ewidencja VAT - zakupy służące sprzedaży opod."},
    {17, u"Ewidencja VAT - zakupy służące sprzedaży opod. i zw."},
    {18, u"Ewidencja VAT - zakupy nie opodatkowane"},
    {19, u"Ewidencja VAT - Sprzedaż - naliczony podatek"},
    {20, u"Sprzedaż - płatności"},
    {21, u"Zakup - płatności"},
};

Column L(const char16_t *caption, int width) { return Column{QString::fromUtf16(caption), width, AlignLeft}; }
Column R(const QString &caption, int width) { return Column{caption, width, AlignRight}; }
Column R(const char16_t *caption, int width = 1400) { return R(QString::fromUtf16(caption), width); }

// The left list is taken by value, so the append changes a copy and the caller's list stays as it
// was.
std::vector<Column> operator+(std::vector<Column> a, const std::vector<Column> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The entry number, date and partner columns of the ledger reports.
std::vector<Column> ledgerEntry()
{
    return {L(u"LP", 800), L(u"Data", 1200), L(u"Kontrahent", 2500), L(u"Adres", 2500), L(u"Miasto", 1500)};
}

// The same with the document number, as the register reports have them.
std::vector<Column> registerEntry()
{
    return {L(u"LP", 800), L(u"Data", 1200), L(u"Nr dowodu", 1000), L(u"Kontrahent", 2500), L(u"Adres", 2500),
            L(u"Miasto", 1500)};
}

std::vector<Column> ledgerColumns()
{
    std::vector<Column> c{L(u"Miesiąc", 800)};
    // Ten amount columns, kol.7 to kol.16, follow the month.
    for (int k = 7; k <= 16; ++k)
        c.push_back(R(QStringLiteral("kol.%1").arg(k), 1400));
    return c;
}

// Each rate adds a net and a VAT column, so a rate of 23 gives "netto23" and "vat23". With the
// month and the six totals the list has 1 + 8 + 6 = 15 columns.
std::vector<Column> rateColumns(const std::array<QString, 4> &stawki)
{
    std::vector<Column> c{L(u"Miesiąc", 800)};
    for (const QString &s : stawki) {
        c.push_back(R(QStringLiteral("netto") + s, 830));
        c.push_back(R(QStringLiteral("vat") + s, 830));
    }
    for (const char16_t *name : {u"netto0_kraj", u"netto0_exp", u"sprz_zw", u"netto_razem", u"vat_razem", u"brutto_razem"})
        c.push_back(R(name, 830));
    return c;
}

} // namespace

// An unknown number gives an empty string, which RaportNaglowek takes as a sign to leave out the
// "Raport" part.
QString RaportTytul(int nr)
{
    for (const Title &t : Titles)
        if (t.nr == nr)
            return QString::fromUtf16(t.title);
    return {};
}

// The rates matter only to report 12; the others ignore them. An unknown number gives no columns
// at all.
std::vector<Column> RaportKolumny(int nr, const std::array<QString, 4> &stawki)
{
    switch (nr) {
    case 0: return ledgerEntry() + std::vector<Column>{R(u"Sprz. towarów"), R(u"Sprz. pozost."), R(u"Sprz. razem")};
    case 1: return ledgerEntry() + std::vector<Column>{R(u"Zakup tow."), R(u"Koszty ubocz.")};
    case 2:
        return ledgerEntry() + std::vector<Column>{R(u"Reprezent."), R(u"Wynagrodz."), R(u"Pozostałe"), R(u"Koszty razem")};
    case 3: return {L(u"Miesiąc", 1200), R(u"Przychody"), R(u"Zakupy"), R(u"Koszty"), R(u"Strata/Zysk")};
    case 4:
    case 5: return ledgerColumns();
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: return registerEntry() + std::vector<Column>{R(u"Netto"), R(u"VAT"), R(u"Brutto")};
    case 12: return rateColumns(stawki);
    case 19: return {L(u"LP", 800), L(u"Data", 1200), L(u"Nr dowodu", 1000), R(u"Netto"), R(u"VAT")};
    case 20:
    case 21: return registerEntry() + std::vector<Column>{R(u"Kwota faktury"), R(u"Zapłacono"), R(u"Pozostało")};
    default: return {};
    }
}

std::array<QString, 4> StawkiVat(dao::Database db, int year)
{
    // Stand until a stored rate replaces them: a rate with no row, or with a null value, keeps its
    // digit, and its columns read "netto1" and "vat1".
    std::array<QString, 4> stawki{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT id, wartosc FROM ") + common::YearTableName(yeartable::STALE, year) +
                                             QStringLiteral(" WHERE id >= 31 AND id <= 34"),
                                         dao::dbOpenSnapshot, dao::dbForwardOnly);
    while (!rs.EOF()) {
        const int id = vb::CLng(rs[0].Value());
        const vb::Variant w = rs[1].Value();
        if (!w.isNull())
            stawki[static_cast<size_t>(id - 31)] = vb::CStr(w);
        rs.MoveNext();
    }
    rs.Close();
    return stawki;
}

QString RaportNaglowek(const common::CompanyData &firma, const QString &tytul, vb::Date today,
                       const common::report::ReportCriteria &k)
{
    // Used twice, before the title and before the date, which share one line of the header.
    const QString pad = vb::Space(20);
    QString h = firma.name + QLatin1Char(' ') + firma.name2 + CrLf;
    h += firma.postalCode + QLatin1Char(' ') + firma.town + QLatin1Char(',') + firma.street + QLatin1Char(' ') + firma.houseNumber +
         QLatin1Char(' ') + firma.flatNumber + CrLf + CrLf + pad;
    if (!tytul.isEmpty())
        h += QStringLiteral("Raport ") + tytul;
    h += pad + QStringLiteral("Na dzień ") + common::FormatDate(today) + CrLf;
    h += QStringLiteral("KRYTERIA: ") + CrLf;
    // Each criterion appears only when its description is not empty. The period needs no line
    // break of its own because the "KRYTERIA:" line ends with one; the later criteria each begin
    // with theirs.
    if (const QString d = common::report::SqlDatyOpis(k); !d.isEmpty())
        h += QStringLiteral("  (OKRES - ") + d + QLatin1Char(')');
    if (const QString d = common::report::SqlDokumentySprzedazyOpis(k); !d.isEmpty())
        h += CrLf + QStringLiteral("  (Dokumenty - ") + d + QLatin1Char(')');
    if (const QString d = common::report::SQLKontrahenci(k); !d.isEmpty())
        h += CrLf + QStringLiteral("  (Kontrahenci - ") + d + QLatin1Char(')');
    if (const QString d = common::report::SqlObrotyOpis(k); !d.isEmpty())
        h += CrLf + QStringLiteral("  (Obroty - ") + d + QLatin1Char(')');
    return h;
}

common::report::Layout RaportLayout(dao::Database db, int nr, const common::report::ReportCriteria &k, int taxYear,
                                    vb::Date today)
{
    common::report::Layout l;
    l.header = RaportNaglowek(common::Company(), RaportTytul(nr), today, k);
    // Other reports get four empty strings, which spares them the query for the rates.
    l.columns = RaportKolumny(nr, nr == 12 ? StawkiVat(db, taxYear) : std::array<QString, 4>{});
    return l;
}

} // namespace lidrano::reports

// The VAT register reports 10-19 and the payment reports 20 and 21 of the report window.
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/reports/reportquery.h"
#include "lidrano/reports/reports.h"

namespace lidrano::reports {

using common::report::Line;

namespace {

// Chooses the year table to read, the wording of the payment total and, for sales, the extra
// condition on fiscal-till entries.
enum class Rejestr { Sprzedaz, Zakup };
enum class Uklad { A, B };   // A: date, number, partner, net, VAT, gross; B: date, number, net, VAT

// One row of this table describes a whole report: which register to read, which entries to keep,
// how to lay out and format the cells, and what to total. registerList does the rest, so a similar
// report needs a new row and not a new function.
struct RegisterReport {
    int nr;
    Rejestr rejestr;
    // Goes into the WHERE clause as it stands, joined by AND to the criteria.
    const char *filter;
    Uklad uklad;
    // Formats the date cell: Data gives the fixed day-month-year form, DataRegionalna the regional
    // one.
    QString (*date)(const vb::Variant &);
    // Formats the amount cells only; the total is rounded by AsShown and written by Waluta
    // whatever is chosen here.
    QString (*amount)(const vb::Variant &);
    bool brutto;          // the total adds brutto_razem, else vat_razem
    const char16_t *label;
};

// Adapts Waluta, which takes a currency amount, to the Variant signature that the table's amount
// formatter needs.
QString walutaCell(const vb::Variant &v) { return Waluta(Money(v)); }

// Returns a pointer into the static table, which the caller must not free, or nullptr for a number
// that has no row. Number 12 has none, because EwidencjeVat sends it elsewhere.
const RegisterReport *registerReport(int nr)
{
    static const RegisterReport reports[] = {
        {10, Rejestr::Sprzedaz, "korekta=0", Uklad::A, DataRegionalna, Kwota, true, u"Sprzedaż brutto"},
        {11, Rejestr::Zakup, "korekta=0", Uklad::A, Data, walutaCell, true, u"Zakup brutto"},
        {13, Rejestr::Zakup, "opis_zakupu=0", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {14, Rejestr::Zakup, "opis_zakupu=1", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {15, Rejestr::Zakup, "opis_zakupu=2", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {16, Rejestr::Zakup, "PRZEZNACZENIE_ZAKUPU=0", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {17, Rejestr::Zakup, "PRZEZNACZENIE_ZAKUPU=1", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {18, Rejestr::Zakup, "PRZEZNACZENIE_ZAKUPU=2", Uklad::A, Data, Kwota, true, u"Zakupy brutto"},
        {19, Rejestr::Sprzedaz, "vat_razem>=0", Uklad::B, Data, Kwota, false, u"Razem VAT"},
    };
    for (const RegisterReport &r : reports)
        if (r.nr == nr)
            return &r;
    return nullptr;
}

QString tableOf(Rejestr r, int year)
{
    const char *base = r == Rejestr::Sprzedaz ? yeartable::ewidsprz_vat : yeartable::ewidzak_vat;
    return common::YearTableName(QString::fromLatin1(base), year);
}

// The period and the kind of turnover of the criteria on a register.
void addCriteria(Where &where, const ReportContext &c)
{
    where.add(common::report::SqlDaty(c.kryteria, QStringLiteral("data_zdarzenia"), c.taxYear));
    where.add(common::report::SqlObroty(c.kryteria, QStringLiteral("grupa")));
}

// Both layouts run the same SELECT and differ only in the cells they take from it.
void registerList(const RegisterReport &r, const ReportContext &c, Rows &out)
{
    Where where;
    where.add(QString::fromLatin1(r.filter));
    addCriteria(where, c);
    // Sales entered through a fiscal-till report are counted by that report.
    if (r.rejestr == Rejestr::Sprzedaz && c.taxYear > 1999)
        where.add(QStringLiteral("raport_fisk=0"));
    // Positions matter below: 3 to 5 are the partner's name, street and town, 6 is net, 7 is VAT
    // and 8 is gross.
    const QString sql = QStringLiteral("SELECT lp, data_zdarzenia, nr_dowodu, kontrahent_nazwa, kontrahent_ulica, kontrahent_miasto, "
                                       "netto_razem, vat_razem, brutto_razem FROM ") +
                        tableOf(r.rejestr, c.taxYear) + where.sql() + QStringLiteral(" ORDER BY lp");
    vb::Currency total;
    dao::Recordset rs = OpenPass(c.db, sql, where.params());
    while (!rs.EOF()) {
        // Position 8 totals gross and position 7 VAT. The amount is rounded before it is added:
        // two amounts of 10.0050 count as 10.01 each and give 20.02, not 20.01.
        total += AsShown(Money(rs[r.brutto ? 8 : 7].Value()));
        Line line{Numer(rs[0].Value()), {r.date(rs[1].Value()), Tekst(rs[2].Value())}};
        if (r.uklad == Uklad::A)
            line.cells << Tekst(rs[3].Value()) << Tekst(rs[4].Value()) << Tekst(rs[5].Value()) << r.amount(rs[6].Value())
                       << r.amount(rs[7].Value()) << r.amount(rs[8].Value());
        else
            line.cells << r.amount(rs[6].Value()) << r.amount(rs[7].Value());
        out.rows.push_back(line);
        rs.MoveNext();
    }
    rs.Close();
    // Added after the loop whether or not there were rows, so an empty register still shows its
    // label with a zero amount.
    out.totals.push_back(Line{QString::fromUtf16(r.label), {Waluta(total)}});
}

// Report 12: the sales sums of each month by rate slot, as the window's opening rebuilt them.
void sprzedazWgStawek(const ReportContext &c, Rows &out)
{
    // With miesiac selected first at position 0, the entry at index i here arrives at result
    // position i + 1. The last one, brutto_razem, is therefore position 14, which the total reads.
    // A new column must also change that number and the loop's upper limit.
    static const char *const columns[] = {"netto1", "vat1", "netto2", "vat2", "netto3", "vat3", "netto4",
                                          "vat4", "netto0_kraj", "netto0_exp", "sprz_zw", "netto_razem",
                                          "vat_razem", "brutto_razem"};
    QString sql = QStringLiteral("SELECT miesiac");
    for (const char *col : columns)
        sql += QStringLiteral(", ") + QLatin1String(col);
    sql += QStringLiteral(" FROM ewidsprz_vatsumy WHERE rok=? ORDER BY miesiac");
    vb::Currency total;
    // Only the tax year selects rows; the period and turnover criteria are not applied to the
    // monthly sums.
    dao::Recordset rs = OpenPass(c.db, sql, {vb::Variant(static_cast<std::int16_t>(c.taxYear))});
    while (!rs.EOF()) {
        total += AsShown(Money(rs[14].Value()));
        Line line{Tekst(rs[0].Value()), {}};
        // Liczba does no rounding of its own, while the total above rounds to the grosz: a gross
        // sum of 12.3450 goes into the total as 12.35.
        for (int i = 1; i <= 14; ++i)
            line.cells << Liczba(rs[i].Value());
        out.rows.push_back(line);
        rs.MoveNext();
    }
    rs.Close();
    out.totals.push_back(Line{QStringLiteral("Sprzedaż brutto"), {Waluta(total)}});
}

// Lists every invoice that meets the criteria, paid or not: unlike registerList, it adds no
// condition on corrections or fiscal-till sales.
void platnosci(Rejestr r, const ReportContext &c, Rows &out)
{
    Where where;
    // These are the only conditions. If the criteria yield none, the WHERE clause is left out and
    // the whole year table is read.
    addCriteria(where, c);
    const QString sql = QStringLiteral("SELECT lp, data_zdarzenia, nr_dowodu, kontrahent_nazwa, kontrahent_ulica, kontrahent_miasto, "
                                       "brutto_razem, zaplacono, pozostalo FROM ") +
                        tableOf(r, c.taxYear) + where.sql() + QStringLiteral(" ORDER BY lp");
    vb::Currency total;
    dao::Recordset rs = OpenPass(c.db, sql, where.params());
    while (!rs.EOF()) {
        // Position 8 is pozostalo in this query, not the gross amount as in registerList; the
        // total is what remains to be paid.
        total += AsShown(Money(rs[8].Value()));
        out.rows.push_back(Line{Numer(rs[0].Value()),
                                {DataRegionalna(rs[1].Value()), Tekst(rs[2].Value()), Tekst(rs[3].Value()), Tekst(rs[4].Value()),
                                 Tekst(rs[5].Value()), Kwota(rs[6].Value()), Kwota(rs[7].Value()), Kwota(rs[8].Value())}});
        rs.MoveNext();
    }
    rs.Close();
    out.totals.push_back(Line{r == Rejestr::Sprzedaz ? QStringLiteral("Sprzedaż - razem płatności") : QStringLiteral("Zakup - razem płatności"),
                              {Waluta(total)}});
}

} // namespace

// Number 12 is handled first because it reads the monthly sums table, not the register itself. A
// number that is not in the report table adds nothing.
void EwidencjeVat(int nr, const ReportContext &c, Rows &out)
{
    if (nr == 12)
        sprzedazWgStawek(c, out);
    else if (const RegisterReport *r = registerReport(nr))
        registerList(*r, c, out);
}

void SprzedazPlatnosci(const ReportContext &c, Rows &out) { platnosci(Rejestr::Sprzedaz, c, out); }
void ZakupPlatnosci(const ReportContext &c, Rows &out) { platnosci(Rejestr::Zakup, c, out); }

// The ranges are those of the report numbers, with a gap from 6 to 9. Numbers in the gap, below 0
// or above 21 leave out untouched, without an error.
void ObliczRaport(int nr, const ReportContext &c, Rows &out)
{
    if (nr >= 0 && nr <= 5)
        Ksiega(nr, c, out);
    else if (nr >= 10 && nr <= 19)
        EwidencjeVat(nr, c, out);
    else if (nr == 20)
        SprzedazPlatnosci(c, out);
    else if (nr == 21)
        ZakupPlatnosci(c, out);
}

} // namespace lidrano::reports

// The ledger reports 0-5 of the report window.
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/reports/reportquery.h"
#include "lidrano/reports/reports.h"
#include "platform/vb/vbfunc.h"
#include <array>

namespace lidrano::reports {

using common::report::Line;

namespace {

// Reports 0-2: one row per entry with the report's amount columns, and totals of some of them.
struct EntryReport {
    // Joined to the criteria conditions with AND, so a filter containing OR needs its own
    // parentheses, as the purchases filter has.
    const char *filter;
    // Names of ledger columns, in the order used both for the SELECT list and for the cells of a
    // row.
    std::vector<const char *> amounts;
    std::vector<std::pair<const char *, int>> totals;   // label, index into amounts
};

// nr indexes the table directly and is not range-checked here, so a caller must pass 0, 1 or 2;
// Ksiega's switch does so.
const EntryReport &entryReport(int nr)
{
    static const std::array<EntryReport, 3> reports = {{
        {"sprzedaz_razem<>0 AND korekta=0",
         {"sprzedaz_towarow", "sprzedaz_pozostale", "sprzedaz_razem"},
         {{"Ogółem przychody", 2}}},
        {"(zakup_towarow<>0 OR koszty_uboczne<>0) AND korekta=0",
         {"zakup_towarow", "koszty_uboczne"},
         {{"Ogółem zakupy", 0}, {"Ogółem koszty uboczne", 1}}},
        {"koszty_razem<>0 AND korekta=0",
         {"reprezentacja", "wynagrodzenia", "pozostale_wydatki", "koszty_razem"},
         {{"Koszty razem", 3}}},
    }};
    return reports[static_cast<size_t>(nr)];
}

void entries(int nr, const ReportContext &c, Rows &out)
{
    const EntryReport &r = entryReport(nr);
    // These five fixed columns take result positions 0 to 4, so the amount columns appended below
    // start at position 5. Adding a fixed column means moving the 5 in the loop too.
    QString sql = QStringLiteral("SELECT lp, data_zdarzenia, kontrahent_nazwa, kontrahent_ulica, kontrahent_miasto");
    for (const char *a : r.amounts)
        sql += QStringLiteral(", ") + QLatin1String(a);
    // The report's own filter comes first, then the period and the kind of turnover; Where keeps
    // the values in the same order as the conditions.
    Where where;
    where.add(QString::fromLatin1(r.filter));
    where.add(common::report::SqlDaty(c.kryteria, QStringLiteral("data_zdarzenia"), c.taxYear));
    where.add(common::report::SqlObroty(c.kryteria, QStringLiteral("grupa")));
    sql += QStringLiteral(" FROM ") + common::YearTableName(yeartable::ksiega, c.taxYear) + where.sql() +
           QStringLiteral(" ORDER BY lp");
    // One sum per amount column, including those that the report does not print as a total.
    std::vector<vb::Currency> totals(r.amounts.size());
    dao::Recordset rs = OpenPass(c.db, sql, where.params());
    while (!rs.EOF()) {
        Line line{Numer(rs[0].Value()), {Data(rs[1].Value()), Tekst(rs[2].Value()), Tekst(rs[3].Value()), Tekst(rs[4].Value())}};
        for (size_t i = 0; i < r.amounts.size(); ++i) {
            const vb::Variant v = rs[static_cast<int>(5 + i)].Value();
            // Rounding comes before adding, so that the total agrees with the column on screen:
            // two entries of 1.0050 show as 1.01 each and add up to 2.02, where the raw sum would
            // give 2.01.
            totals[i] += AsShown(Money(v));
            line.cells << Kwota(v);
        }
        out.rows.push_back(line);
        rs.MoveNext();
    }
    rs.Close();
    // The index picks a sum by its place in amounts: in report 2, index 3 is koszty_razem.
    // Reordering amounts without changing the index would print another column's sum under the
    // label.
    for (const auto &[label, index] : r.totals)
        out.totals.push_back(Line{QString::fromUtf8(label), {Waluta(totals[static_cast<size_t>(index)])}});
}

// Report 3: the result of each month from the monthly sums as the window's opening rebuilt them.
void wynikRoczny(const ReportContext &c, Rows &out)
{
    vb::Currency total;
    // The tax year is the only condition, so the period and turnover criteria have no effect on
    // this report.
    dao::Recordset rs = OpenPass(c.db, QStringLiteral("SELECT miesiac, przychody, zakup, koszty FROM ksiega_sumy WHERE rok=? ORDER BY miesiac"),
                                 {vb::Variant(static_cast<std::int16_t>(c.taxYear))});
    while (!rs.EOF()) {
        const vb::Currency przychody = Money(rs[1].Value()), zakup = Money(rs[2].Value()), koszty = Money(rs[3].Value());
        // A loss comes out negative: 1000 of income less 600 of purchases and 450 of costs gives
        // -50.
        const vb::Currency wynik = przychody - zakup - koszty;
        total += AsShown(wynik);
        out.rows.push_back(Line{Tekst(rs[0].Value()), {Kwota(przychody), Kwota(zakup), Kwota(koszty), Kwota(wynik)}});
        rs.MoveNext();
    }
    rs.Close();
    out.totals.push_back(Line{QStringLiteral("Zysk/strata razem"), {Waluta(total)}});
}

// The sums of ledger columns 7 to 16, in the order of the report's columns.
const QString &columnSums()
{
    // Readers take these by position: kol7 is index 0 of a Kolumny and kol16 is index 9. Changing
    // the order here would shift the figures in Wynik::add and in the report's cells.
    static const QString s = QStringLiteral(
        "SUM(SPRZEDAZ_TOWAROW) AS kol7, SUM(SPRZEDAZ_POZOSTALE) AS kol8, SUM(SPRZEDAZ_RAZEM) AS kol9, "
        "SUM(ZAKUP_TOWAROW) AS kol10, SUM(KOSZTY_UBOCZNE) AS kol11, SUM(REPREZENTACJA) AS kol12, "
        "SUM(WYNAGRODZENIA) AS kol13, SUM(POZOSTALE_WYDATKI) AS kol14, SUM(KOSZTY_RAZEM) AS kol15, SUM(KOL_16) AS kol16");
    return s;
}

using Kolumny = std::array<vb::Currency, 10>;   // columns 7 .. 16

// first is the result position of kol7: 0 when the sums stand alone, 1 when the month precedes
// them. A Null sum becomes 0.
Kolumny readColumns(const dao::Recordset &rs, int first)
{
    Kolumny k;
    for (int i = 0; i < 10; ++i)
        k[static_cast<size_t>(i)] = Money(rs[first + i].Value());
    return k;
}

Line columnsLine(const QString &text, const Kolumny &k)
{
    Line line{text, {}};
    for (const vb::Currency &v : k)
        line.cells << Kwota(vb::Variant(v));
    return line;
}

// Income (columns 7 and 8), purchases (10 and 11) and costs (12 to 14), each as shown.
struct Wynik {
    vb::Currency przychody, zakupy, koszty;
    // Rounds the sum of a group, not its separate columns: 0.0040 and 0.0040 make 0.0080, which
    // counts as 0.01. The stored sums of columns 9 and 15 (k[2] and k[8]) and column 16 (k[9]) are
    // not used.
    void add(const Kolumny &k)
    {
        przychody += AsShown(k[0] + k[1]);
        zakupy += AsShown(k[3] + k[4]);
        koszty += AsShown(k[5] + k[6] + k[7]);
    }
    void totals(Rows &out, const QString &przychodyLabel, const QString &zakupyLabel, const QString &kosztyLabel) const
    {
        out.totals.push_back(Line{przychodyLabel, {Waluta(przychody)}});
        out.totals.push_back(Line{zakupyLabel, {Waluta(zakupy)}});
        out.totals.push_back(Line{kosztyLabel, {Waluta(koszty)}});
        // Taken from the three rounded amounts, so it equals what a reader gets by subtracting the
        // printed totals.
        out.totals.push_back(Line{QStringLiteral("Wynik miesięczny"), {Waluta(przychody - zakupy - koszty)}});
    }
};

// Report 4: the column sums of the chosen period, corrections included.
void wynikMiesieczny(const ReportContext &c, Rows &out)
{
    Where where;
    where.add(common::report::SqlDaty(c.kryteria, QStringLiteral("data_zdarzenia"), c.taxYear));
    where.add(common::report::SqlObroty(c.kryteria, QStringLiteral("grupa")));
    dao::Recordset rs = OpenPass(c.db, QStringLiteral("SELECT ") + columnSums() + QStringLiteral(" FROM ") +
                                           common::YearTableName(yeartable::ksiega, c.taxYear) + where.sql(),
                                 where.params());
    // SUM without GROUP BY yields a row even when no entry matches, with Null sums that
    // readColumns turns into zeros. The report therefore has its one data row for an empty period
    // as well.
    const Kolumny k = rs.EOF() ? Kolumny{} : readColumns(rs, 0);
    rs.Close();
    Wynik w;
    w.add(k);
    out.rows.push_back(columnsLine(QString(), k));
    w.totals(out, QStringLiteral("Przychody razem"), QStringLiteral("Zakupy razem"), QStringLiteral("Koszty razem"));
}

// Report 5: the column sums of each month of the working year, then of the whole year (which
// also holds entries whose month lies outside 1-12); the totals come from the twelve months.
void wynikRocznyKolumny(const ReportContext &c, Rows &out)
{
    // A month without entries has no row in the grouped result and keeps these zeros, so the list
    // still shows twelve months.
    std::array<Kolumny, 12> months{};
    Kolumny year{};
    dao::Recordset rs = OpenPass(c.db, QStringLiteral("SELECT miesiac, ") + columnSums() + QStringLiteral(" FROM ") +
                                           common::YearTableName(yeartable::ksiega, c.taxYear) +
                                           QStringLiteral(" WHERE rok=? GROUP BY miesiac"),
                                 {vb::Variant(static_cast<std::int16_t>(c.taxYear))});
    while (!rs.EOF()) {
        const Kolumny k = readColumns(rs, 1);
        // The year is summed before the month is looked at, which is how a Null or out-of-range
        // month still reaches the "suma" row.
        for (size_t i = 0; i < k.size(); ++i)
            year[i] += k[i];
        const vb::Variant m = rs[0].Value();
        if (!m.isNull()) {
            const int month = vb::CLng(m);
            // Plain assignment is enough, because GROUP BY delivers a month's sums in a single
            // row. The range check also protects the array index.
            if (month >= 1 && month <= 12)
                months[static_cast<size_t>(month - 1)] = k;
        }
        rs.MoveNext();
    }
    rs.Close();
    Wynik w;
    for (int m = 1; m <= 12; ++m) {
        // Rounding is done month by month, so the totals can differ from the "suma" row: two
        // months with 0.0050 of income give a total of 0.02, while the unrounded year sum of
        // 0.0100 shows as 0.01.
        w.add(months[static_cast<size_t>(m - 1)]);
        out.rows.push_back(columnsLine(QString::number(m), months[static_cast<size_t>(m - 1)]));
    }
    out.rows.push_back(columnsLine(QStringLiteral("suma"), year));
    w.totals(out, QStringLiteral("Przychody razem "), QStringLiteral("Zakupy razem    "), QStringLiteral("Koszty razem    "));
}

} // namespace

// Reports 0 to 2 share one computation driven by the table above; 3 to 5 have their own. Another
// number adds no rows and raises no error.
void Ksiega(int nr, const ReportContext &c, Rows &out)
{
    switch (nr) {
    case 0:
    case 1:
    case 2: entries(nr, c, out); break;
    case 3: wynikRoczny(c, out); break;
    case 4: wynikMiesieczny(c, out); break;
    case 5: wynikRocznyKolumny(c, out); break;
    default: break;
    }
}

} // namespace lidrano::reports

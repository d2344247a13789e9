// The four transfer lists as values: the documents of each report's kind in the chosen period,
// their rows and total against a hand computation, the header text, the period as bound values
// and the refusal of an end before a start.
#include "common/formhelpers.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/reports/raporty.h"
#include "vostira/shell/shell_support.h"

namespace {

using common::report::ReportCriteria;
using Okres = common::report::ReportCriteria::Okres;

// The raw value counts ten-thousandths, so 12345000 is 1234.50.
QString rapMoney(std::int64_t raw) { return common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(raw))); }

// Fills the criteria as the window would, with the days as typed text. A test passes only what its
// kind of period reads.
ReportCriteria rapKryteria(Okres okres, int rok = 2024, int miesiac = 3, const char *od = "", const char *d = "")
{
    ReportCriteria k;
    k.okres = okres;
    k.rok = rok;
    k.miesiac = miesiac;
    k.dataOd = QString::fromLatin1(od);
    k.dataDo = QString::fromLatin1(d);
    k.obrotyTab = false;
    return k;
}

// Opens a company and stores a small set of transfers whose kinds, dates and amounts are chosen to
// tell the reports and periods apart.
class Raporty : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        open();
        // The order of the list is the order of issue. It differs from the order of dates on
        // purpose, so a list sorted by date cannot be mistaken for one left as stored.
        const struct {
            int rodzaj, y, m, d;
            const char *name, *title;
            std::int64_t raw;
        } docs[] = {
            {1, 2024, 3, 31, "Beta", "FV 2", 12345000},   // issued first, dated last in March
            {1, 2024, 3, 1, "Alfa", "FV 1", 1000000},
            {1, 2024, 4, 1, "Gamma", "FV 3", 100000},
            {1, 2023, 3, 15, "Delta", "FV 4", 1250},       // 0,125: shown and added as 0,13
            {1, 2024, 2, 29, "Theta", "FV 5", 50000},
            {2, 2024, 3, 10, "Epsilon", "wpłata", 500000},
            {3, 2024, 3, 11, "Zeta", "przekaz", 200000},
            {4, 2024, 3, 12, "Eta", "imienny", 300000},
            {4, 2024, 3, 12, "Jota", "imienny 2", 1},      // same day: kept in the order issued
            {5, 2024, 3, 13, "ZUS", "składki", 9990000},
            {6, 2024, 3, 14, "US", "PIT", 8880000},
        };
        // Names and titles contain Polish letters, so they are read as UTF-8.
        for (const auto &d : docs)
            db().Execute(QStringLiteral("INSERT INTO PRZELEWY (RODZAJ, DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, "
                                        "WARTOSC) VALUES (?, ?, ?, ?, ?)"),
                         dao::dbFailOnError,
                         {vb::Variant(std::int16_t(d.rodzaj)), vb::Variant(vb::Date::fromYMD(d.y, d.m, d.d)),
                          vb::Variant(QString::fromUtf8(d.name)), vb::Variant(QString::fromUtf8(d.title)),
                          vb::Variant(vb::Currency::fromRaw(d.raw))});
    }
    // Puts the line's own text, its running number, in front of its cells, so a row compares as
    // five plain strings.
    static std::vector<QStringList> rows(const common::report::Rows &r)
    {
        std::vector<QStringList> out;
        for (const common::report::Line &l : r.rows)
            out.push_back(QStringList{l.text} + l.cells);
        return out;
    }
};

// Report numbers 0 to 3 stand for kinds 1 to 4. Both a period without documents and a number
// without a report give no rows, but still one totals row showing zero.
TEST_F(Raporty, EachReportListsItsKindInThePeriodWithTheTotal)
{
    const struct {
        const char *what;
        int nr;
        ReportCriteria k;
        std::vector<QStringList> rows;
        // The sum of the amounts as shown, in raw units. Delta's 1250 is shown as 0,13 and so adds
        // 1300, which makes March 13346300; Jota's single unit is shown as 0,00 and adds nothing
        // to the 300000.
        std::int64_t total;
    } cases[] = {
        {"March of every year, by date", 0, rapKryteria(Okres::Miesiac, 2024, 3),
         {{"1", "15-03-2023", "Delta", "FV 4", "0,13"},
          {"2", "01-03-2024", "Alfa", "FV 1", "100,00"},
          {"3", "31-03-2024", "Beta", "FV 2", "1 234,50"}},
         1300 + 1000000 + 12345000},
        {"the year", 0, rapKryteria(Okres::Rok, 2024),
         {{"1", "29-02-2024", "Theta", "FV 5", "5,00"},
          {"2", "01-03-2024", "Alfa", "FV 1", "100,00"},
          {"3", "31-03-2024", "Beta", "FV 2", "1 234,50"},
          {"4", "01-04-2024", "Gamma", "FV 3", "10,00"}},
         50000 + 1000000 + 12345000 + 100000},
        {"days, both ends included", 0, rapKryteria(Okres::Dzien, 0, 0, "01-03-2024", "31-03-2024"),
         {{"1", "01-03-2024", "Alfa", "FV 1", "100,00"}, {"2", "31-03-2024", "Beta", "FV 2", "1 234,50"}},
         1000000 + 12345000},
        {"one day", 0, rapKryteria(Okres::Dzien, 0, 0, "29-02-2024", "29-02-2024"),
         {{"1", "29-02-2024", "Theta", "FV 5", "5,00"}},
         50000},
        {"bank deposits", 1, rapKryteria(Okres::Miesiac, 2024, 3), {{"1", "10-03-2024", "Epsilon", "wpłata", "50,00"}}, 500000},
        {"postal orders to an account", 2, rapKryteria(Okres::Rok, 2024),
         {{"1", "11-03-2024", "Zeta", "przekaz", "20,00"}},
         200000},
        {"personal postal orders", 3, rapKryteria(Okres::Rok, 2024),
         {{"1", "12-03-2024", "Eta", "imienny", "30,00"}, {"2", "12-03-2024", "Jota", "imienny 2", "0,00"}},
         300000},
        {"a period without documents", 0, rapKryteria(Okres::Rok, 2022), {}, 0},
        {"a number without a report", 4, rapKryteria(Okres::Rok, 2024), {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const common::report::Rows r = vostira::RaportRows(db(), c.nr, c.k);
        EXPECT_EQ(c.rows, rows(r));
        // The totals row is there even when no document matches, and the next line indexes it.
        ASSERT_EQ(1u, r.totals.size());
        EXPECT_EQ((QStringList{QStringLiteral("Ogółem"), rapMoney(c.total)}), QStringList{r.totals[0].text} + r.totals[0].cells);
    }
    // The totals row takes the currency format, the rows the plain one.
    EXPECT_NE(QStringLiteral("1 234,50"), rapMoney(12345000));
    EXPECT_TRUE(rapMoney(12345000).contains(QStringLiteral("zł")));
}

// Kinds 5 and 6 both have a document in 2024, so asking each report for that year would bring them
// up if any report took them.
TEST_F(Raporty, SocialInsuranceAndTaxTransfersAreInNoReport)
{
    for (int nr = vostira::FirstReport; nr <= vostira::LastReport; ++nr) {
        EXPECT_EQ(nr + 1, vostira::RaportRodzaj(nr));
        for (const common::report::Line &l : vostira::RaportRows(db(), nr, rapKryteria(Okres::Rok, 2024)).rows) {
            // Cell 1 holds the contractor's name, after the date. value() gives an empty text
            // instead of failing when a line has fewer cells.
            EXPECT_NE(QStringLiteral("ZUS"), l.cells.value(1));
            EXPECT_NE(QStringLiteral("US"), l.cells.value(1));
        }
    }
}

// One contractor is marked and one is not, so both a cleared and a newly set mark would show up.
TEST_F(Raporty, AReportLeavesTheContractorsMarksAsTheyAre)
{
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, WYBRANY) VALUES ('Wybrany', True)"), dao::dbFailOnError);
    db().Execute(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, WYBRANY) VALUES ('Inny', False)"), dao::dbFailOnError);
    // The whole database is compared before and after, so a change in some other table would be
    // noticed as well.
    const QString before = vostiratest::DumpFile(path_);
    for (int nr = vostira::FirstReport; nr <= vostira::LastReport; ++nr)
        vostira::RaportRows(db(), nr, rapKryteria(Okres::Miesiac, 2024, 3));
    EXPECT_EQ(before, vostiratest::DumpFile(path_));
    EXPECT_TRUE(vb::CBool(value(QStringLiteral("SELECT WYBRANY FROM KONTRAHENCI WHERE NAZWA = 'Wybrany'"))));
}

// The start is a valid day and only the end is not, so the end alone must stop the report.
TEST_F(Raporty, DaysThatAreNoDatesStopTheReport)
{
    try {
        vostira::RaportRows(db(), 0, rapKryteria(Okres::Dzien, 0, 0, "01-03-2024", "32-03-2024"));
        // Reached only if nothing was thrown.
        FAIL() << "no error";
    } catch (const vb::VbError &e) {
        // Error 13 is Visual Basic's type mismatch.
        EXPECT_EQ(13, e.Number());
    }
}

// A range is closed at its start and open at its end: days up to 31-03-2024 become D < 2024-04-01,
// and the year 2024 ends before 2025-01-01. A month is matched by its number alone, so its
// condition has no year. Spaces around a typed day are ignored, and no period gives an empty
// condition without values.
TEST(RaportyKryteria, ThePeriodGoesToTheQueryAsBoundValues)
{
    const struct {
        ReportCriteria k;
        const char *sql;
        std::vector<vb::Variant> params;
    } cases[] = {
        {rapKryteria(Okres::Rok, 2024), "D >= ? AND D < ?",
         {vb::Variant(vb::Date::fromYMD(2024, 1, 1)), vb::Variant(vb::Date::fromYMD(2025, 1, 1))}},
        {rapKryteria(Okres::Miesiac, 2024, 12), "Month(D) = ?", {vb::Variant(std::int16_t(12))}},
        {rapKryteria(Okres::Dzien, 0, 0, " 01-03-2024", "31-03-2024 "), "D >= ? AND D < ?",
         {vb::Variant(vb::Date::fromYMD(2024, 3, 1)), vb::Variant(vb::Date::fromYMD(2024, 4, 1))}},
        {rapKryteria(Okres::Brak), "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const common::report::SqlCondition cond = vostira::SqlDaty(c.k, QStringLiteral("D"));
        EXPECT_EQ(QString::fromLatin1(c.sql), cond.sql);
        ASSERT_EQ(c.params.size(), cond.params.size());
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            // The type is compared as well as the text, because a number and a string can both
            // read 12.
            EXPECT_EQ(c.params[i].type(), cond.params[i].type()) << i;
            EXPECT_EQ(vb::CStr(c.params[i]), vb::CStr(cond.params[i])) << i;
        }
    }
}

// The days are compared as dates. As text, 01-01-2025 would come before 31-12-2024 and the second
// case would pass. Equal days are accepted, and the typed days are ignored when the period is a
// year or a month.
TEST(RaportyKryteria, AnEndBeforeTheStartIsRefused)
{
    const struct {
        Okres okres;
        const char *od, *d;
        bool refused;
    } cases[] = {
        {Okres::Dzien, "31-03-2024", "01-03-2024", true},
        {Okres::Dzien, "01-01-2025", "31-12-2024", true},
        {Okres::Dzien, "15-03-2024", "15-03-2024", false},
        {Okres::Dzien, "01-03-2024", "31-03-2024", false},
        {Okres::Dzien, "xx", "01-03-2024", false},   // the window's own date check answers that
        {Okres::Rok, "31-03-2024", "01-03-2024", false},
        {Okres::Miesiac, "31-03-2024", "01-03-2024", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.od) + " " + c.d);
        // An empty text means that the criteria are accepted; otherwise it is the message, which
        // quotes both days as typed.
        const QString why = vostira::OdrzucKryteria(rapKryteria(c.okres, 2024, 3, c.od, c.d));
        EXPECT_EQ(c.refused, !why.isEmpty());
        if (c.refused) {
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.od)));
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.d)));
        }
    }
}

// The header is compared as one string, line breaks and padding included, so each separator
// counts.
TEST(RaportyNaglowek, CompanyTitleDateAndCriteriaLineByLine)
{
    vostira::FirmaRow f;
    f.nazwa = QStringLiteral("Alfa Sp. z o.o.");
    f.kod = QStringLiteral("00-950");
    f.miasto = QStringLiteral("Warszawa");
    f.ulica = QStringLiteral("Polna");
    f.nrDomu = QStringLiteral("5");
    f.nrLokalu = QStringLiteral("7");
    // A copy without street and flat number. The separators stay when these are empty, so the
    // address line reads "Warszawa, 5 " with a trailing space.
    vostira::FirmaRow noStreet = f;
    noStreet.ulica.clear();
    noStreet.nrLokalu.clear();
    // The run of twenty spaces stands before the title when there is a company and between the
    // title and the date in each header.
    const QString blanks(20, u' ');
    const QString title = QStringLiteral("Raport Przelewy bankowe") + blanks + QStringLiteral("Na dzień 15-03-2024\r\n");
    const QString criteria = QStringLiteral("KRYTERIA: \r\n  (OKRES - ");
    const QString partners = QStringLiteral(")\r\n  (Kontrahenci - wszyscy)");
    const struct {
        const char *what;
        // Without a company row the address lines, and the spaces before the title, are left out
        // and the header begins with the title.
        std::optional<vostira::FirmaRow> firma;
        ReportCriteria k;
        QString header;
    } cases[] = {
        {"the year", f, rapKryteria(Okres::Rok, 2024),
         QStringLiteral("Alfa Sp. z o.o.\r\n00-950 Warszawa,Polna 5 7\r\n\r\n") + blanks + title + criteria +
             QStringLiteral("Za rok 2024") + partners},
        {"March, as its number", f, rapKryteria(Okres::Miesiac, 2024, 3),
         QStringLiteral("Alfa Sp. z o.o.\r\n00-950 Warszawa,Polna 5 7\r\n\r\n") + blanks + title + criteria +
             QStringLiteral("Za miesiąc 3") + partners},
        {"days as typed", noStreet, rapKryteria(Okres::Dzien, 0, 0, "01-03-2024", "31-03-2024"),
         QStringLiteral("Alfa Sp. z o.o.\r\n00-950 Warszawa, 5 \r\n\r\n") + blanks + title + criteria +
             QStringLiteral("Za okres od 01-03-2024 do 31-03-2024") + partners},
        {"no company row", std::nullopt, rapKryteria(Okres::Rok, 2023), title + criteria + QStringLiteral("Za rok 2023") + partners},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The date is passed in, so the expected header does not depend on the day the test runs.
        const common::report::Layout l = vostira::RaportLayout(c.firma, c.k, vb::Date::fromYMD(2024, 3, 15));
        EXPECT_EQ(c.header, l.header);
        // The columns are the same for each case, whatever the period or the company; only the
        // amount's alignment is 1.
        const struct {
            const char *caption;
            int width, align;
        } columns[] = {{"LP", 800, 0}, {"Data", 1100, 0}, {"Kontrahent", 2500, 0}, {"Treść", 2500, 0}, {"Wartość", 1200, 1}};
        // The count must hold before the loop indexes the five columns.
        ASSERT_EQ(5u, l.columns.size());
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(QString::fromUtf8(columns[i].caption), l.columns[i].caption);
            EXPECT_EQ(columns[i].width, l.columns[i].width);
            EXPECT_EQ(columns[i].align, l.columns[i].align);
        }
    }
}

} // namespace

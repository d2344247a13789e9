// The rows the browse window lists: by kind, register, period and contractor, ordered by
// number, each with its text.
#include "cash_support.h"
#include "domelta/cash/przegladanie.h"

namespace {

using cashtest::Cash;
using domelta::CashBrowseCriteria;

// Fills a company with KP and KW documents and one cash report, then checks which of them a set of
// browse criteria finds. Each query goes through FindCashDocuments, and mostly the complete list
// of row texts is compared, so a missing row, an extra one or a wrong order fails. The documents
// are stored out of number order on purpose, and the tests only read them.
class Browse : public Cash {
protected:
    void SetUp() override
    {
        // The base opens the company, so it has to run before the first INSERT.
        Cash::SetUp();
        struct Seed {
            const char *rodzaj;
            int numer;
            const char *date;   // month/day/year
            int nrKasy;
            int klient;
            const char *name;
        };
        // Rows differ in one respect or another so that each filter has something to leave out: KP
        // 9 is from 2023, one KP 1 belongs to register 300, and KP 5 has an empty name.
        const Seed seeds[] = {
            {"KP", 3, "03/05/2024", 1, 1, "Alfa"},  {"KP", 1, "03/04/2024", 1, 2, "Beta"},
            {"KP", 2, "03/06/2024", 1, 1, "Alfa"},  {"KP", 9, "03/20/2023", 1, 2, "Beta"},
            {"KP", 4, "04/01/2024", 1, 1, "Alfa"},  {"KW", 1, "03/05/2024", 1, 1, "Alfa"},
            {"KP", 1, "03/05/2024", 300, 1, "Alfa"}, {"KP", 5, "12/31/2024", 1, 2, ""},
        };
        for (const Seed &s : seeds)
            db().Execute(QStringLiteral("INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, NR_KASY, KLIENT_ID, "
                                        "KLIENT_NAZWA, WARTOSC) VALUES (?, ?, '01/2024', #%1#, ?, ?, ?, 1234.5)")
                             .arg(QString::fromLatin1(s.date)),
                         dao::dbFailOnError,
                         {vb::Variant(QString::fromLatin1(s.rodzaj)), vb::Variant(s.numer), vb::Variant(s.nrKasy),
                          vb::Variant(s.klient), vb::Variant(QString::fromLatin1(s.name))});
        // The period starts in February and ends in March, which tells a search by start from a
        // search by end.
        db().Execute(QStringLiteral("INSERT INTO RK (NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, OBROTY_P, OBROTY_R) "
                                    "VALUES (2, '01/2024', #02/28/2024#, #03/31/2024#, 1, 100, 25.5)"),
                     dao::dbFailOnError);
    }
    QStringList texts(const CashBrowseCriteria &c)
    {
        QStringList out;
        for (const domelta::CashBrowseRow &r : domelta::FindCashDocuments(db(), c))
            out << r.text;
        return out;
    }
    // Kind 0 is KP, 1 is KW and 2 is RK. Both days belong to the range, and the register stays at
    // its default.
    static CashBrowseCriteria days(int kind, vb::Date from, vb::Date to)
    {
        CashBrowseCriteria c;
        c.kind = kind;
        c.period = CashBrowseCriteria::ByDays;
        c.from = from;
        c.to = to;
        return c;
    }
};

TEST_F(Browse, ListsTheKindRegisterAndPeriodByNumber)
{
    const QString kp1 = QStringLiteral("KP  1/01/2024 z 04-03-2024 - 1 234,50 zł dla: Beta");
    const QString kp2 = QStringLiteral("KP  2/01/2024 z 06-03-2024 - 1 234,50 zł dla: Alfa");
    const QString kp3 = QStringLiteral("KP  3/01/2024 z 05-03-2024 - 1 234,50 zł dla: Alfa");
    const QString kp4 = QStringLiteral("KP  4/01/2024 z 01-04-2024 - 1 234,50 zł dla: Alfa");
    const QString kp5 = QStringLiteral("KP  5/01/2024 z 31-12-2024 - 1 234,50 zł dla: ");
    // The part after the number is the stored NUMER_R, so this document of 2023 still shows
    // 01/2024.
    const QString kp9 = QStringLiteral("KP  9/01/2024 z 20-03-2023 - 1 234,50 zł dla: Beta");
    struct Case {
        const char *name;
        CashBrowseCriteria criteria;
        QStringList expected;
    };
    // Kind and period keep their defaults, which select KP documents by year.
    CashBrowseCriteria year;
    year.year = 2024;
    // No year is set, so KP 9 of March 2023 is listed with those of 2024.
    CashBrowseCriteria march;
    march.period = CashBrowseCriteria::ByMonth;
    march.month = 3;
    CashBrowseCriteria alfa = year;
    alfa.klientId = 1;
    CashBrowseCriteria kw = year;
    kw.kind = 1;
    CashBrowseCriteria reg300 = year;
    reg300.nrKasy = 300;
    // Contractor 1 also has a KW and a KP in register 300, yet only KP 2, 3 and 4 are expected:
    // the filters apply together.
    const Case cases[] = {
        {"a year", year, {kp1, kp2, kp3, kp4, kp5}},
        {"March of every year, by number only", march, {kp1, kp2, kp3, kp9}},
        {"one day", days(0, vb::DateSerial(2024, 3, 5), vb::DateSerial(2024, 3, 5)), {kp3}},
        {"the last day of a range counts", days(0, vb::DateSerial(2024, 3, 6), vb::DateSerial(2024, 12, 31)), {kp2, kp4, kp5}},
        {"one contractor", alfa, {kp2, kp3, kp4}},
        {"payments", kw, {QStringLiteral("KW  1/01/2024 z 05-03-2024 - 1 234,50 zł dla: Alfa")}},
        {"register 300", reg300, {QStringLiteral("KP  1/01/2024 z 05-03-2024 - 1 234,50 zł dla: Alfa")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, texts(c.criteria));
    }
}

TEST_F(Browse, ReportsAreListedByTheStartOfTheirPeriod)
{
    const QString rk = QStringLiteral("RK 2/01/2024 za 28-02-2024 31-03-2024 - obroty P:100,00 zł R:25,50 zł");
    EXPECT_EQ(QStringList{rk}, texts(days(2, vb::DateSerial(2024, 2, 1), vb::DateSerial(2024, 2, 29))));
    // The report covers all of March but began on 28 February, so a search in March does not find
    // it.
    EXPECT_EQ(QStringList{}, texts(days(2, vb::DateSerial(2024, 3, 1), vb::DateSerial(2024, 3, 31))));
    CashBrowseCriteria withContractor = days(2, vb::DateSerial(2024, 2, 1), vb::DateSerial(2024, 2, 29));
    withContractor.klientId = 2;   // no contractor applies to reports
    // The rows are read directly here because the kind is a field of its own beside the text.
    const std::vector<domelta::CashBrowseRow> rows = domelta::FindCashDocuments(db(), withContractor);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(QStringLiteral("RK"), rows[0].kind);
}

} // namespace

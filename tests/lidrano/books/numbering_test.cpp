#include "common/common_support.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"

namespace {

using commontest::WithDatabase;

class Numbering : public WithDatabase {
protected:
    void SetUp() override
    {
        WithDatabase::SetUp();
        common::Session().TaxYear = 2023;
        for (const char *t : {"ksiega23", "ryczalt23", "ewidsprz_vat23", "ewidzak_vat23"})
            Exec(QStringLiteral("CREATE TABLE %1 (ID COUNTER PRIMARY KEY, lp LONG, miesiac SHORT, "
                                "data_zdarzenia DATETIME, nr_dowodu TEXT(30))").arg(QString::fromLatin1(t)));
        Exec(QStringLiteral("CREATE TABLE br23 (ID COUNTER PRIMARY KEY, lp LONG, miesiac SHORT, data_br DATETIME, "
                            "nr_dowodu TEXT(30))"));
    }

    // Rows of the test's own small tables (the numbering reads no more): no company's books here.
    void Add(const QString &table, std::int32_t lp, int month, int day, const QString &doc)
    {
        const QString dateColumn = table.startsWith(u"br") ? QStringLiteral("data_br") : QStringLiteral("data_zdarzenia");
        Exec(QStringLiteral("INSERT INTO %1 (lp, miesiac, %2, nr_dowodu) VALUES (?, ?, ?, ?)").arg(table, dateColumn),
             {lp, month, vb::Date::fromYMD(2023, month, day), doc});
    }

    // "doc=lp" for every row, in the order of the documents' names.
    QStringList Numbers(const QString &table)
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT nr_dowodu, lp FROM ") + table +
                                                                QStringLiteral(" ORDER BY nr_dowodu"),
                                                            dao::dbOpenSnapshot);
        while (!rs.EOF()) {
            out << rs["nr_dowodu"].Value().toString() + u'=' + rs["lp"].Value().toString();
            rs.MoveNext();
        }
        rs.Close();
        return out;
    }
};

TEST_F(Numbering, NextNumberOfARegister)
{
    common::SaveCompanySetting(QStringLiteral("KsiegaFirstLp"), 120);
    lidrano::LoadKsiegaNextLp();
    EXPECT_EQ(120, lidrano::Books().KsiegaNextLp);   // empty table: the first-number setting

    Add(QStringLiteral("ksiega23"), 37, 1, 5, QStringLiteral("a"));
    Add(QStringLiteral("ksiega23"), 12, 1, 6, QStringLiteral("b"));
    lidrano::LoadKsiegaNextLp();
    EXPECT_EQ(38, lidrano::Books().KsiegaNextLp);
    EXPECT_EQ(QStringLiteral("120"), common::GetCompanySetting(QStringLiteral("KsiegaFirstLp")));   // left alone

    Add(QStringLiteral("ewidzak_vat23"), 1, 1, 5, QStringLiteral("a"));
    common::SaveCompanySetting(QStringLiteral("EwidZakFirstLp"), 50);
    lidrano::LoadEwidZakNextLp();
    EXPECT_EQ(2, lidrano::Books().EwidZakNextLp);
    EXPECT_EQ(QStringLiteral("1"), common::GetCompanySetting(QStringLiteral("EwidZakFirstLp")));

    lidrano::LoadRyczaltNextLp();
    EXPECT_EQ(0, lidrano::Books().RyczaltNextLp);   // empty table, setting missing ("0")
    common::SaveCompanySetting(QStringLiteral("EwidSprzFirstLp"), 7);
    lidrano::LoadEwidSprzNextLp();
    EXPECT_EQ(7, lidrano::Books().EwidSprzNextLp);
}

TEST_F(Numbering, NumbersBeyondSixteenBits)
{
    Add(QStringLiteral("ksiega23"), 32767, 2, 1, QStringLiteral("a"));
    lidrano::LoadKsiegaNextLp();
    EXPECT_EQ(32768, lidrano::Books().KsiegaNextLp);
    Add(QStringLiteral("ksiega23"), 70000, 2, 2, QStringLiteral("b"));
    lidrano::LoadKsiegaNextLp();
    EXPECT_EQ(70001, lidrano::Books().KsiegaNextLp);
    Add(QStringLiteral("br23"), 40000, 2, 2, QStringLiteral("b"));
    lidrano::LoadBrNextLp();
    EXPECT_EQ(40001, lidrano::Books().BrNextLp);
}

TEST_F(Numbering, NonInvoiceSalesStartAtOne)
{
    lidrano::LoadBrNextLp();
    EXPECT_EQ(1, lidrano::Books().BrNextLp);
    Add(QStringLiteral("br23"), 4, 3, 1, QStringLiteral("a"));
    lidrano::LoadBrNextLp();
    EXPECT_EQ(5, lidrano::Books().BrNextLp);
}

TEST_F(Numbering, RenumberFromALaterMonthKeepsTheEarlierMonths)
{
    const QString t = QStringLiteral("ewidzak_vat23");
    Add(t, 1, 2, 1, QStringLiteral("a1"));
    Add(t, 40, 4, 30, QStringLiteral("a2"));
    Add(t, 41, 5, 2, QStringLiteral("b1"));
    Add(t, 42, 5, 3, QStringLiteral("b2"));
    Add(t, 50, 6, 1, QStringLiteral("b4"));
    Add(t, 45, 5, 20, QStringLiteral("b3"));
    lidrano::Books().EwidZakNextLp = 51;
    lidrano::RenumberLp(t, 5, true, 0);
    EXPECT_EQ((QStringList{"a1=1", "a2=40", "b1=41", "b2=42", "b3=43", "b4=44"}), Numbers(t));
    EXPECT_EQ(51, lidrano::Books().EwidZakNextLp);   // the counters are not reloaded
    EXPECT_TRUE(forms::DialogScript::shown().empty());   // no question after January

    // With the first rows of those months gone the numbering starts at the lowest number left.
    Exec(QStringLiteral("UPDATE ewidzak_vat23 SET lp = lp + 2 WHERE miesiac >= 5"));
    Exec(QStringLiteral("DELETE FROM ewidzak_vat23 WHERE nr_dowodu IN ('b1', 'b2')"));
    lidrano::RenumberLp(t, 5, true, 0);
    EXPECT_EQ((QStringList{"a1=1", "a2=40", "b3=45", "b4=46"}), Numbers(t));
}

// An entry of an earlier month typed after the later months carries the highest number: the
// months renumbered start after it, whatever their lowest number was, so no number repeats.
TEST_F(Numbering, RenumberStartsAfterTheEarlierMonthsHighestNumber)
{
    const QString t = QStringLiteral("ksiega23");
    Add(t, 1, 1, 5, QStringLiteral("a1"));
    Add(t, 2, 2, 1, QStringLiteral("a2"));
    Add(t, 3, 3, 1, QStringLiteral("b1"));
    Add(t, 4, 3, 2, QStringLiteral("b2"));
    Add(t, 5, 2, 28, QStringLiteral("a3"));   // typed late into February
    lidrano::RenumberLp(t, 3, true, 0);
    EXPECT_EQ((QStringList{"a1=1", "a2=2", "a3=5", "b1=6", "b2=7"}), Numbers(t));

    // The plan made before another program added to the earlier months is raised when applied.
    lidrano::RenumberPlan plan = lidrano::PlanRenumber(t, 3, true, 0);
    EXPECT_EQ(plan.start, 6);
    Add(t, 9, 1, 30, QStringLiteral("a4"));
    {
        dao::Transaction tx(common::CompanyDb);
        lidrano::ApplyRenumber(plan);
        tx.Commit();
    }
    EXPECT_EQ((QStringList{"a1=1", "a2=2", "a3=5", "a4=9", "b1=10", "b2=11"}), Numbers(t));
}

TEST_F(Numbering, RenumberOrdersByDateThenNumberOrDocument)
{
    const QString t = QStringLiteral("ksiega23");
    Add(t, 3, 7, 10, QStringLiteral("A"));
    Add(t, 2, 7, 10, QStringLiteral("C"));
    Add(t, 1, 7, 10, QStringLiteral("B"));
    Add(t, 9, 7, 1, QStringLiteral("Z"));
    lidrano::RenumberLp(t, 7, true, 0);
    EXPECT_EQ((QStringList{"A=4", "B=2", "C=3", "Z=1"}), Numbers(t));

    common::SetRenumberOrderSource([] { return true; });   // "wg numerów dokumentów"
    lidrano::RenumberLp(t, 7, true, 0);
    EXPECT_EQ((QStringList{"A=2", "B=3", "C=4", "Z=1"}), Numbers(t));
}

TEST_F(Numbering, RenumberFromJanuaryAsksForTheFirstNumber)
{
    const QString t = QStringLiteral("ryczalt23");
    Add(t, 5, 1, 3, QStringLiteral("a"));
    Add(t, 9, 2, 3, QStringLiteral("b"));
    Add(t, 7, 3, 3, QStringLiteral("c"));

    forms::DialogScript::expectInputBox(QStringLiteral("100"));
    lidrano::RenumberLp(t, 1, true, 0);
    EXPECT_EQ((QStringList{"a=100", "b=101", "c=102"}), Numbers(t));
    const auto &asked = forms::DialogScript::last();
    EXPECT_EQ(QStringLiteral("Podaj numer pierwszego wpisu do Ryczałt"), asked.prompt);
    EXPECT_EQ(QStringLiteral("Piersze Lp."), asked.title);
    EXPECT_EQ(QStringLiteral("5"), asked.defaultText);

    // Cancel (an empty answer), words, zero and a negative number keep the lowest number present.
    for (const char *answer : {"", "abc", "0", "-4"}) {
        Exec(QStringLiteral("UPDATE ryczalt23 SET lp = lp + 3"));
        forms::DialogScript::expectInputBox(QString::fromLatin1(answer));
        lidrano::RenumberLp(t, 1, true, 0);
        EXPECT_EQ((QStringList{"a=103", "b=104", "c=105"}), Numbers(t)) << answer;
        Exec(QStringLiteral("UPDATE ryczalt23 SET lp = lp - 3"));
    }
}

TEST_F(Numbering, RenumberAnEmptyRangeChangesNothing)
{
    Add(QStringLiteral("ewidsprz_vat23"), 4, 2, 1, QStringLiteral("a"));
    forms::DialogScript::expectMsgBox(forms::vbOK);
    lidrano::RenumberLp(QStringLiteral("ewidsprz_vat23"), 3, true, 0);
    EXPECT_EQ(QStringLiteral("Brak zapisów w tabeli ewidsprz_vat23"), forms::DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Lidrano"), forms::DialogScript::last().title);
    EXPECT_EQ(forms::vbInformation, forms::DialogScript::last().icon());
    EXPECT_EQ((QStringList{"a=4"}), Numbers(QStringLiteral("ewidsprz_vat23")));
}

TEST_F(Numbering, NonInvoiceSalesAfterADeletion)
{
    const QString t = QStringLiteral("br23");
    // The row numbered 1 was deleted: the rest, numbered from 2, start again at 1.
    Add(t, 2, 3, 2, QStringLiteral("b"));
    Add(t, 3, 3, 3, QStringLiteral("c"));
    lidrano::RenumberLp(t, 1, false, 1);
    EXPECT_EQ((QStringList{"b=1", "c=2"}), Numbers(t));
    EXPECT_TRUE(forms::DialogScript::shown().empty());   // no question for this table

    // The row numbered 5 was deleted: the start stays at the lowest number of the months shown.
    Exec(QStringLiteral("DELETE FROM br23"));
    Add(t, 4, 3, 1, QStringLiteral("d"));
    Add(t, 6, 3, 4, QStringLiteral("f"));
    Add(t, 7, 4, 1, QStringLiteral("g"));
    lidrano::RenumberLp(t, 3, false, 5);
    EXPECT_EQ((QStringList{"d=4", "f=5", "g=6"}), Numbers(t));
}

TEST_F(Numbering, RenumberingIsAllOrNothing)
{
    const QString t = QStringLiteral("ksiega23");
    Exec(QStringLiteral("CREATE UNIQUE INDEX ulp ON ksiega23 (lp)"));
    Add(t, 10, 1, 1, QStringLiteral("a"));   // January is not touched
    Add(t, 11, 2, 1, QStringLiteral("b"));   // keeps 11
    Add(t, 20, 2, 2, QStringLiteral("c"));   // becomes 12
    Add(t, 22, 2, 3, QStringLiteral("d"));   // would become 13, which e still holds
    Add(t, 13, 2, 4, QStringLiteral("e"));
    try {
        lidrano::RenumberLp(t, 2, true, 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(dao::err::DuplicateKey, e.Number());
    }
    EXPECT_EQ((QStringList{"a=10", "b=11", "c=20", "d=22", "e=13"}), Numbers(t));
    EXPECT_FALSE(common::CompanyDb.InTransaction());
}

} // namespace

namespace {

// The working year 2023 of the test's tables, nothing closed.
lidrano::BooksContext Context2023(int closedYear = 0, int closedMonth = 0)
{
    lidrano::BooksContext ctx;
    ctx.db = common::CompanyDb;
    ctx.taxYear = 2023;
    ctx.closedYear = closedYear;
    ctx.closedMonth = closedMonth;
    return ctx;
}

void SaveClosedPeriod(int year, int month)
{
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), year);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), month);
}

} // namespace

// A row taken out of a posting: the rows after it move up one number, unless another row still
// holds the number (a register numbered twice by hand), when nothing moves.
TEST_F(Numbering, AGapLeftByARemovedRowIsClosed)
{
    const QString table = QStringLiteral("ksiega23");
    for (int lp : {1, 2, 3, 4, 5})
        Add(table, lp, 5, lp, QStringLiteral("d%1").arg(lp));
    Add(table, 4, 5, 30, QStringLiteral("e4"));
    Exec(QStringLiteral("DELETE FROM ksiega23 WHERE nr_dowodu = 'd3'"));
    EXPECT_TRUE(lidrano::CloseLpGap(Context2023(), table, 3));
    EXPECT_EQ((QStringList{"d1=1", "d2=2", "d4=3", "d5=4", "e4=3"}), Numbers(table));
    Exec(QStringLiteral("DELETE FROM ksiega23 WHERE nr_dowodu = 'd4'"));
    EXPECT_FALSE(lidrano::CloseLpGap(Context2023(), table, 3));   // e4 still holds 3
    EXPECT_EQ((QStringList{"d1=1", "d2=2", "d5=4", "e4=3"}), Numbers(table));
}

// December's rows 1, 2 and 4 and a November invoice typed in later at 3; December's 2 goes. A
// row after the gap in a closed month (by the context, or by the settings since the context was
// made) keeps its number, and so then does every row: the gap stays. With November open, the
// rows after the gap move up. A row without a month counts as closed.
TEST_F(Numbering, AGapBeforeARowOfAClosedMonthStays)
{
    struct Case {
        const char *name;
        int ctxYear, ctxMonth;         // the context's closed period
        int savedYear, savedMonth;     // the settings' closed period
        bool novemberHasMonth;
        bool moved;
    } const cases[] = {
        {"nothing closed", 0, 0, 0, 0, true, true},
        {"closed to October", 2023, 10, 0, 0, true, true},
        {"an earlier year closed", 2022, 12, 2022, 12, true, true},
        {"November closed", 2023, 11, 0, 0, true, false},
        {"November closed since the context was made", 0, 0, 2023, 11, true, false},
        {"the settings reopened, the context closed", 2023, 11, 2023, 10, true, false},
        {"a later year closed", 2024, 1, 0, 0, true, false},
        {"a row without a month", 0, 0, 0, 0, false, false},
    };
    const QString table = QStringLiteral("ksiega23");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ksiega23"));
        Add(table, 1, 12, 31, QStringLiteral("d1"));
        Add(table, 2, 12, 31, QStringLiteral("d2"));
        Add(table, 3, 11, 20, QStringLiteral("n3"));
        Add(table, 4, 12, 20, QStringLiteral("d4"));
        if (!c.novemberHasMonth)
            Exec(QStringLiteral("UPDATE ksiega23 SET miesiac = Null WHERE nr_dowodu = 'n3'"));
        SaveClosedPeriod(c.savedYear, c.savedMonth);
        Exec(QStringLiteral("DELETE FROM ksiega23 WHERE nr_dowodu = 'd2'"));
        EXPECT_EQ(c.moved, lidrano::CloseLpGap(Context2023(c.ctxYear, c.ctxMonth), table, 2));
        EXPECT_EQ(c.moved ? (QStringList{"d1=1", "d4=3", "n3=2"}) : (QStringList{"d1=1", "d4=4", "n3=3"}), Numbers(table));
    }
}

// The first month of 2023 after the closed period, and for a save the later of the context's and
// the settings'.
TEST_F(Numbering, TheFirstOpenMonth)
{
    struct Case {
        int year, month, first;
    } const cases[] = {
        {0, 0, 1}, {2022, 12, 1}, {2023, 0, 1}, {2023, 3, 4}, {2023, 11, 12}, {2023, 12, 13}, {2024, 1, 13},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.first, lidrano::FirstOpenMonth(2023, {c.year, c.month})) << c.year << "-" << c.month;
    SaveClosedPeriod(2023, 5);
    EXPECT_EQ(6, lidrano::FirstOpenMonth(Context2023(2023, 3)));
    EXPECT_EQ(8, lidrano::FirstOpenMonth(Context2023(2023, 7)));
    EXPECT_EQ(6, lidrano::FirstOpenMonth(Context2023()));
}

// The year tables' one writer over a row type of its own: what goes in comes back whole, a column
// that the year's layout has is required, one that an earlier year's table lacks takes only its
// empty value, and the numbering, lock, lookups and removal act on the table given.
#include "lidrano/books/yeartablewriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using lidrano::ColumnSet;
using lidrano::TableColumn;
using lidrano::YearTableWriter;
using vb::Currency;

// A row of every kind of member, the last column came with the tables of 2020.
struct Wpis {
    std::int32_t id = 0;
    std::int32_t lp = 0;
    QString nrDowodu;
    vb::Date data;
    std::optional<vb::Date> termin;
    Currency kwota;
    std::int16_t grupa = 0;
    bool zakup = false;
    QString nowe;

    static std::span<const TableColumn<Wpis>> Columns();
    bool operator==(const Wpis &) const = default;
};

const TableColumn<Wpis> kColumns[] = {
    {"LP", "Wpis nr", &Wpis::lp},
    {"NR_DOWODU", "Nr dowodu", &Wpis::nrDowodu},
    {"DATA", "Data", &Wpis::data},
    {"TERMIN", "Termin", &Wpis::termin},
    {"KWOTA", "Kwota", &Wpis::kwota},
    {"GRUPA", "Rodzaj", &Wpis::grupa},
    {"ZAKUP", "Zakup", &Wpis::zakup},
    {"NOWE", "Nowe pole", &Wpis::nowe, 2020},
};
enum Col { Lp, NrDowodu, Data, Termin, Kwota, Grupa, Zakup, Nowe };

std::span<const TableColumn<Wpis>> Wpis::Columns() { return kColumns; }

class YearTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dao::DBEngine::Workspaces(0).CreateDatabase(dir.filePath(QStringLiteral("rok.db")));
        for (const char *table : {"WPISY21", "WPISY19"}) {
            dao::TableDef td = db.CreateTableDef(QString::fromLatin1(table));
            dao::Field id = td.CreateField(QStringLiteral("ID"), dao::dbLong);
            id.SetAttributes(dao::dbAutoIncrField);
            td.Fields().Append(id);
            td.Fields().Append(td.CreateField(QStringLiteral("LP"), dao::dbLong));
            td.Fields().Append(td.CreateField(QStringLiteral("NR_DOWODU"), dao::dbText, 10));
            td.Fields().Append(td.CreateField(QStringLiteral("DATA"), dao::dbDate));
            td.Fields().Append(td.CreateField(QStringLiteral("TERMIN"), dao::dbDate));
            td.Fields().Append(td.CreateField(QStringLiteral("KWOTA"), dao::dbCurrency));
            td.Fields().Append(td.CreateField(QStringLiteral("GRUPA"), dao::dbInteger));
            td.Fields().Append(td.CreateField(QStringLiteral("ZAKUP"), dao::dbBoolean));
            if (QByteArray(table) == "WPISY21")
                td.Fields().Append(td.CreateField(QStringLiteral("NOWE"), dao::dbText, 10));
            // Columns the row type does not know: a number the writer leaves is 0 in a new row.
            td.Fields().Append(td.CreateField(QStringLiteral("OBCA_LICZBA"), dao::dbCurrency));
            td.Fields().Append(td.CreateField(QStringLiteral("OBCY_TEKST"), dao::dbText, 10));
            db.TableDefs().Append(td);
        }
    }
    void TearDown() override { db.Close(); }

    static Wpis Sample()
    {
        Wpis w;
        w.lp = 7;
        w.nrDowodu = QStringLiteral("FV/1");
        w.data = vb::Date::fromYMD(2021, 3, 4);
        w.termin = vb::Date::fromYMD(2021, 4, 4);
        w.kwota = Currency::fromRaw(123456);
        w.grupa = -1;
        w.zakup = true;
        w.nowe = QStringLiteral("tak");
        return w;
    }
    vb::Variant Scalar(const QString &sql, const dao::Params &params = {})
    {
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
        const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs[0].Value();
        rs.Close();
        return v;
    }
    std::int32_t Insert(YearTableWriter &w, Wpis &row, ColumnSet columns = ColumnSet::All())
    {
        dao::Transaction tx(db);
        w.Lock();
        const std::int32_t id = w.Insert(row, columns);
        tx.Commit();
        return id;
    }

    QTemporaryDir dir;
    dao::Database db;
};

TEST_F(YearTable, EveryKindOfMemberGoesInAndComesBackWhole)
{
    YearTableWriter w(db, QStringLiteral("WPISY21"), 2021);
    Wpis row = Sample();
    EXPECT_TRUE(w.FitProblem(row).isEmpty());
    const std::int32_t id = Insert(w, row);
    EXPECT_EQ(row.id, id);
    ColumnSet read;
    const std::optional<Wpis> back = w.Read<Wpis>(id, &read);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, row);
    EXPECT_EQ(read, ColumnSet({Lp, NrDowodu, Data, Termin, Kwota, Grupa, Zakup, Nowe}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT OBCA_LICZBA FROM WPISY21 WHERE ID = ?"), {id}).toCurrency(), Currency());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT OBCY_TEKST FROM WPISY21 WHERE ID = ?"), {id}).isNull());

    // No date is Null, and Null reads back as none.
    row.termin.reset();
    Insert(w, row);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT TERMIN FROM WPISY21 WHERE ID = ?"), {row.id}).isNull());
    EXPECT_FALSE(w.Read<Wpis>(row.id)->termin);
    EXPECT_FALSE(w.Read<Wpis>(12345));
}

// An update writes the columns given and keeps the others as stored.
TEST_F(YearTable, UpdateWritesOnlyTheColumnsGiven)
{
    YearTableWriter w(db, QStringLiteral("WPISY21"), 2021);
    Wpis row = Sample();
    Insert(w, row);
    Wpis changed = row;
    changed.kwota = Currency::fromUnits(5);
    changed.nrDowodu = QStringLiteral("inny");
    w.Update(row.id, changed, ColumnSet{Kwota});
    const Wpis back = *w.Read<Wpis>(row.id);
    EXPECT_EQ(back.kwota, Currency::fromUnits(5));
    EXPECT_EQ(back.nrDowodu, QStringLiteral("FV/1"));
    EXPECT_THROW(w.Update(12345, changed), vb::VbError);
}

// Reading over a row keeps what the stored row does not hold (Null), and says what it read.
TEST_F(YearTable, ReadLeavesTheMembersTheStoredRowDoesNotHold)
{
    YearTableWriter w(db, QStringLiteral("WPISY21"), 2021);
    db.Execute(QStringLiteral("INSERT INTO WPISY21 (LP, NR_DOWODU, KWOTA, GRUPA) VALUES (3, NULL, 10, NULL)"), dao::dbFailOnError);
    const std::int32_t id = Scalar(QStringLiteral("SELECT max(ID) FROM WPISY21")).toLong();
    Wpis base;
    base.nrDowodu = QStringLiteral("z okna");
    base.grupa = 2;
    ColumnSet read;
    ASSERT_TRUE(w.ReadInto(id, base, &read));
    EXPECT_EQ(base.lp, 3);
    EXPECT_EQ(base.kwota, Currency::fromUnits(10));
    EXPECT_EQ(base.nrDowodu, QStringLiteral("z okna"));
    EXPECT_EQ(base.grupa, 2);
    EXPECT_TRUE(read.has(Lp));
    EXPECT_FALSE(read.has(NrDowodu));
    EXPECT_FALSE(read.has(Grupa));
}

// What cannot be stored is told before anything is written, naming the table, column or field.
TEST_F(YearTable, FitProblemsNameWhatCannotBeStored)
{
    Wpis row = Sample();
    YearTableWriter of2021(db, QStringLiteral("WPISY21"), 2021);
    EXPECT_TRUE(of2021.FitProblem(row).isEmpty());
    row.nrDowodu = QString(11, u'x');
    EXPECT_EQ(of2021.FitProblem(row), QStringLiteral("Pole \"Nr dowodu\" może mieć najwyżej 10 znaków, a ma 11."));
    EXPECT_TRUE(of2021.FitProblem(row, ColumnSet{Kwota}).isEmpty()) << "only the columns written are checked";

    // A table of 2019 genuinely lacks the column of 2020: an empty value is skipped, a value refused.
    YearTableWriter of2019(db, QStringLiteral("WPISY19"), 2019);
    row = Sample();
    EXPECT_EQ(of2019.FitProblem(row), QStringLiteral("Tabela WPISY19 nie ma pola \"Nowe pole\": tej wartości nie można w niej zapisać."));
    row.nowe = QStringLiteral("  ");
    EXPECT_TRUE(of2019.FitProblem(row).isEmpty());
    Insert(of2019, row);
    EXPECT_EQ(of2019.Read<Wpis>(row.id)->kwota, row.kwota);

    // The same table taken for a year whose layout has the column has been changed by hand:
    // nothing is written into it, whatever the value.
    YearTableWriter changed(db, QStringLiteral("WPISY19"), 2021);
    for (const QString &value : {QString(), QStringLiteral("tak")}) {
        row.nowe = value;
        const QString problem = changed.FitProblem(row);
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Tabela WPISY19 nie ma kolumny NOWE (pole \"Nowe pole\")")))
            << problem.toStdString();
    }
    db.TableDefs()[QStringLiteral("WPISY21")].Fields().Delete(QStringLiteral("GRUPA"));
    EXPECT_TRUE(of2021.FitProblem(Sample()).startsWith(QStringLiteral("Tabela WPISY21 nie ma kolumny GRUPA")));
}

TEST_F(YearTable, NumbersLookupsAndRemoval)
{
    YearTableWriter w(db, QStringLiteral("WPISY21"), 2021);
    w.EnsureIndexes();
    EXPECT_EQ(w.MaxLp(), 0);
    EXPECT_EQ(w.NextLp(1), 1);
    Wpis a = Sample(), b = Sample();
    a.lp = 4;
    b.lp = 4;
    b.nrDowodu = QStringLiteral("FV/2");
    Insert(w, a);
    Insert(w, b);
    EXPECT_EQ(w.MaxLp(), 4);
    // The table decides, whichever way the counter went stale: another program added rows, or
    // renumbered them lower.
    EXPECT_EQ(w.NextLp(2), 5);
    EXPECT_EQ(w.NextLp(9), 5);
    EXPECT_EQ(w.IdOfLp(4), std::optional(a.id)) << "the first row of the number";
    EXPECT_FALSE(w.IdOfLp(5));
    EXPECT_TRUE(w.HasDocument(QStringLiteral("fv/1")));
    EXPECT_FALSE(w.HasDocument(QStringLiteral("FV/1"), a.id));
    w.Delete(a.id);
    EXPECT_FALSE(w.Read<Wpis>(a.id));
    EXPECT_THROW(w.Delete(a.id), vb::VbError);
}

// Rows written in one transaction are all stored or none: a refused value inside it raises, and
// the rows written before it go with the rollback.
TEST_F(YearTable, ATransactionTakesAllOrNothing)
{
    YearTableWriter w(db, QStringLiteral("WPISY21"), 2021);
    Wpis ok = Sample(), tooLong = Sample();
    tooLong.nrDowodu = QString(11, u'x');
    EXPECT_THROW(
        {
            dao::Transaction tx(db);
            w.Lock();
            w.Insert(ok);
            w.Insert(tooLong);
            tx.Commit();
        },
        vb::VbError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM WPISY21")).toLong(), 0);
}

} // namespace

// The schema builder over the database layer: what each call leaves in the file, and that a
// build which does not reach ZamknijPlik leaves no half-built file behind.
#include "components/budowabazy.h"
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include "support/sqlitetool.h"
#include <QTemporaryDir>

using components::clsBudowaBazy;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

long scalar(dao::Database &db, const QString &sql)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const long n = rs.Fields()[0].Value().toLong();
    rs.Close();
    return n;
}

// A small table with every kind of argument the programs pass.
void buildSample(clsBudowaBazy &b)
{
    ASSERT_TRUE(b.NowaTabela(QStringLiteral("PROBA")));
    b.DodajPole(QStringLiteral("ID"), dao::dbLong, 0, vb::Variant(true));
    b.DodajPole(QStringLiteral("NAZWA"), dao::dbText, 40);
    b.DodajPole(QStringLiteral("NIP"), dao::dbText, 13, std::nullopt, vb::Variant(QString()));
    b.DodajPole(QStringLiteral("KWOTA"), dao::dbCurrency, 0, std::nullopt, vb::Variant(std::int16_t(0)));
    b.DodajPole(QStringLiteral("ILE"), dao::dbInteger, 0, std::nullopt, vb::Variant(std::int16_t(1)));
    b.DodajPole(QStringLiteral("PLATNIK"), dao::dbBoolean, 0, std::nullopt, vb::Variant(true));
    b.DodajPole(QStringLiteral("WYBRANY"), dao::dbBoolean, 0, std::nullopt, vb::Variant(false));
    b.DodajPole(QStringLiteral("ZNAK"), dao::dbCurrency, 0, std::nullopt, vb::Variant(false));
    b.DodajPole(QStringLiteral("DATA"), dao::dbDate, 0, vb::Variant(false));
    b.DodajIndeks(QStringLiteral("PrimaryKey"), QStringLiteral("ID"), -1, -1);
    b.DodajIndeks(QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 0, 0);
    b.ZakonczTabele();
}

} // namespace

class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("baza.db"));
    }
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    dao::Database open() { return dao::DBEngine::Workspaces(0).OpenDatabase(path); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(Builder, BuildsFieldsDefaultsAndIndexes)
{
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        buildSample(b);
        // Nothing stands at the path until the file is finished.
        EXPECT_FALSE(QFile::exists(path));
        b.ZamknijPlik();
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("baza.db")});

    dao::Database db = open();
    dao::TableDef td = db.TableDefs()[QStringLiteral("PROBA")];
    struct Expect { const char *name; int type; int size; bool autoIncr; };
    const Expect fields[] = {
        {"ID", dao::dbLong, 0, true}, {"NAZWA", dao::dbText, 40, false}, {"NIP", dao::dbText, 13, false},
        {"KWOTA", dao::dbCurrency, 0, false}, {"ILE", dao::dbInteger, 0, false},
        {"PLATNIK", dao::dbBoolean, 0, false}, {"WYBRANY", dao::dbBoolean, 0, false},
        {"ZNAK", dao::dbCurrency, 0, false}, {"DATA", dao::dbDate, 0, false},
    };
    ASSERT_EQ(td.Fields().Count(), 9);
    for (int i = 0; i < 9; ++i) {
        dao::Field f = td.Fields()[i];
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(f.Name(), QString::fromUtf8(fields[i].name));
        EXPECT_EQ(f.Type(), fields[i].type);
        if (fields[i].type == dao::dbText) {
            EXPECT_EQ(f.Size(), fields[i].size);
            EXPECT_TRUE(f.AllowZeroLength());
        }
        EXPECT_EQ((f.Attributes() & dao::dbAutoIncrField) != 0, fields[i].autoIncr);
    }
    ASSERT_EQ(td.Indexes().Count(), 2);
    EXPECT_TRUE(td.Indexes()[QStringLiteral("PrimaryKey")].Primary());
    EXPECT_TRUE(td.Indexes()[QStringLiteral("PrimaryKey")].Unique());
    EXPECT_FALSE(td.Indexes()[QStringLiteral("NAZWA")].Primary());
    EXPECT_FALSE(td.Indexes()[QStringLiteral("NAZWA")].Unique());

    // A row added with the empty name only: defaults of each kind, in the column's own type.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("PROBA"), dao::dbOpenDynaset);
    rs.AddNew();
    rs[QStringLiteral("NAZWA")] = vb::Variant(QString());
    rs.Update();
    rs.Close();
    rs = db.OpenRecordset(QStringLiteral("SELECT * FROM PROBA"), dao::dbOpenSnapshot);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs[QStringLiteral("ID")].Value(), vb::Variant(1));
    EXPECT_EQ(rs[QStringLiteral("NAZWA")].Value(), vb::Variant(QString()));
    EXPECT_EQ(rs[QStringLiteral("NIP")].Value(), vb::Variant(QString()));
    EXPECT_EQ(rs[QStringLiteral("KWOTA")].Value(), vb::Variant(vb::Currency()));
    EXPECT_EQ(rs[QStringLiteral("ILE")].Value(), vb::Variant(std::int16_t(1)));
    EXPECT_EQ(rs[QStringLiteral("PLATNIK")].Value(), vb::Variant(true));
    EXPECT_EQ(rs[QStringLiteral("WYBRANY")].Value(), vb::Variant(false));
    EXPECT_EQ(rs[QStringLiteral("ZNAK")].Value(), vb::Variant(vb::Currency()));
    EXPECT_TRUE(rs[QStringLiteral("DATA")].Value().isNull());
    rs.Close();
    db.Execute(QStringLiteral("INSERT INTO PROBA (ID, NAZWA) VALUES (1, 'x')"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM PROBA")), 1);
    db.Close();

    EXPECT_EQ(testsupport::IntegrityCheck(path), QStringLiteral("ok"));
    EXPECT_EQ(testsupport::Sqlite3(path, QStringLiteral("SELECT ID FROM PROBA;")), QStringLiteral("1"));
}

// NowaTabela answers True exactly for a missing table, in any case of the name; an existing
// table keeps its columns and rows, and the new one is added beside it.
TEST_F(Builder, ExistingFileKeepsItsTables)
{
    {
        dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(path);
        dao::TableDef td = db.CreateTableDef(QStringLiteral("Stara"));
        td.Fields().Append(td.CreateField(QStringLiteral("A"), dao::dbLong));
        db.TableDefs().Append(td);
        db.Execute(QStringLiteral("INSERT INTO Stara (A) VALUES (42)"), dao::dbFailOnError);
        db.Close();
    }
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        EXPECT_FALSE(b.NowaTabela(QStringLiteral("STARA")));
        EXPECT_FALSE(b.NowaTabela(QStringLiteral("stara")));
        buildSample(b);
        EXPECT_FALSE(b.NowaTabela(QStringLiteral("proba")));
        b.ZamknijPlik();
    }
    dao::Database db = open();
    EXPECT_EQ(db.TableDefs()[QStringLiteral("Stara")].Fields().Count(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT A FROM Stara")), 42);
    EXPECT_EQ(db.TableDefs()[QStringLiteral("PROBA")].Fields().Count(), 9);
    db.Close();
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("baza.db")});
}

// A builder let go before ZamknijPlik, or stopped by an error, leaves the folder as it was.
TEST_F(Builder, UnfinishedBuildLeavesNothingBehind)
{
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        buildSample(b);
        ASSERT_TRUE(b.NowaTabela(QStringLiteral("DRUGA")));
        b.DodajPole(QStringLiteral("A"), dao::dbLong, 0);
        // A field named twice is an error of the layer.
        EXPECT_THROW(
            {
                b.DodajPole(QStringLiteral("A"), dao::dbLong, 0);
                b.ZakonczTabele();
            },
            vb::VbError);
    }
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(QLatin1Char(' ')).toStdString();

    // On an existing file: the file is unchanged.
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        b.ZamknijPlik();
    }
    const QByteArray before = fileHash(path);
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        buildSample(b);
    }
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("baza.db")});
    dao::Database db = open();
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("PROBA")));
    db.Close();
}

// Where nothing can be built OtworzPlik answers False, and leaves what is there alone.
TEST_F(Builder, OpenRefusesWhatIsNoDatabasePlace)
{
    clsBudowaBazy b;
    EXPECT_FALSE(b.OtworzPlik(QString()));
    EXPECT_FALSE(b.OtworzPlik(dir.filePath(QStringLiteral("brak/baza.db"))));
    EXPECT_FALSE(b.OtworzPlik(dir.path()));

    const QString text = dir.filePath(QStringLiteral("notatka.db"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("To nie jest baza danych, tylko zwykły tekst.\n");
    }
    const QByteArray before = fileHash(text);
    EXPECT_FALSE(b.OtworzPlik(text));
    EXPECT_EQ(fileHash(text), before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("notatka.db")});

    // Calls that need an open file or a begun table are errors.
    EXPECT_THROW(b.NowaTabela(QStringLiteral("X")), vb::VbError);
    EXPECT_THROW(b.DodajPole(QStringLiteral("A"), dao::dbLong, 0), vb::VbError);
}

// An empty file at the path (a name reserved by the caller) becomes the new database.
TEST_F(Builder, EmptyFileBecomesTheDatabase)
{
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        clsBudowaBazy b;
        ASSERT_TRUE(b.OtworzPlik(path));
        buildSample(b);
        b.ZamknijPlik();
    }
    dao::Database db = open();
    EXPECT_TRUE(db.TableDefs().Contains(QStringLiteral("PROBA")));
    db.Close();
}

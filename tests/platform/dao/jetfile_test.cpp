// Jet files of other programs: every type carried over exactly, Null apart from "", text in
// the file's code page, and a clear refusal of files that are not sound Jet files.
#include "daotest.h"
#include "platform/dao/jetfile.h"
#include <QFile>
#include <QTemporaryDir>

using daotest::errorOf;
using daotest::money;

namespace {

QString sample(const char *name) { return QStringLiteral(LIDRANO_SOURCE_DIR "/tests/data/jet/") + QLatin1String(name); }

const vb::Variant &cell(const dao::SourceTable &t, int row, const QString &column)
{
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].name == column)
            return t.rows.at(static_cast<size_t>(row)).at(i);
    ADD_FAILURE() << "no column " << column.toStdString();
    static const vb::Variant none;
    return none;
}

// The row whose first column holds `key`.
int rowOf(const dao::SourceTable &t, const vb::Variant &key)
{
    for (size_t r = 0; r < t.rows.size(); ++r)
        if (t.rows[r].at(0) == key)
            return static_cast<int>(r);
    ADD_FAILURE() << "no row " << key.toString().toStdString();
    return 0;
}

TEST(JetFile, ListsTheUserTablesOfBothVersions)
{
    dao::JetFile nwind(sample("nwind.mdb"));
    EXPECT_EQ(nwind.JetVersion(), 3);
    QStringList names = nwind.TableNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Categories", "Customers", "Employees", "Order Details", "Orders", "Products",
                                  "Shippers", "Suppliers", QStringLiteral("Umsätze")}));
    dao::JetFile dates(sample("DateTestDatabase.mdb"));
    EXPECT_EQ(dates.JetVersion(), 4);
    EXPECT_EQ(dates.TableNames(), QStringList{"DateTest"});
}

TEST(JetFile, ColumnsKeepTheirTypesAndSizes)
{
    struct Case {
        const char *file, *table, *column;
        int type, size;
    };
    const Case cases[] = {
        {"nwind.mdb", "Products", "ProductID", dao::dbLong, 0},
        {"nwind.mdb", "Products", "ProductName", dao::dbText, 40},
        {"nwind.mdb", "Products", "UnitPrice", dao::dbCurrency, 0},
        {"nwind.mdb", "Products", "UnitsInStock", dao::dbInteger, 0},
        {"nwind.mdb", "Products", "Discontinued", dao::dbBoolean, 0},
        {"nwind.mdb", "Order Details", "Discount", dao::dbSingle, 0},
        {"nwind.mdb", "Orders", "OrderDate", dao::dbDate, 0},
        {"nwind.mdb", "Employees", "Notes", dao::dbMemo, 0},
        {"nwind.mdb", "Customers", "CustomerID", dao::dbText, 5},
        {"DateTestDatabase.mdb", "DateTest", "ShortTextCol", dao::dbText, 255},
        {"DateTestDatabase.mdb", "DateTest", "LongTextCol", dao::dbMemo, 0},
        {"DateTestDatabase.mdb", "DateTest", "TimeCol", dao::dbDate, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const dao::SourceTable t = dao::JetFile(sample(c.file)).ReadTable(QString::fromUtf8(c.table));
        const auto it = std::find_if(t.columns.begin(), t.columns.end(),
                                     [&](const dao::SourceColumn &col) { return col.name == QLatin1String(c.column); });
        ASSERT_NE(it, t.columns.end());
        EXPECT_EQ(it->type, c.type);
        EXPECT_EQ(it->size, c.size);
    }
}

TEST(JetFile, ValuesAreExact)
{
    dao::JetFile nwind(sample("nwind.mdb"));
    const dao::SourceTable products = nwind.ReadTable(QStringLiteral("products"));   // names are case-blind
    ASSERT_EQ(products.rows.size(), 77u);
    const dao::SourceTable orders = nwind.ReadTable(QStringLiteral("Orders"));
    const dao::SourceTable customers = nwind.ReadTable(QStringLiteral("Customers"));
    const dao::SourceTable employees = nwind.ReadTable(QStringLiteral("Employees"));
    struct Case {
        const dao::SourceTable &table;
        vb::Variant key;
        const char *column;
        vb::Variant expected;
        vb::VarType type;
    };
    const Case cases[] = {
        {products, 1, "UnitPrice", money("18"), vb::VarType::Currency},
        {products, 24, "UnitPrice", money("4.5"), vb::VarType::Currency},
        {products, 1, "ProductName", "Chai", vb::VarType::String},
        {products, 24, "ProductName", QStringLiteral("Guaraná Fantástica"), vb::VarType::String},
        {products, 29, "ProductName", QStringLiteral("Thüringer Rostbratwurst"), vb::VarType::String},
        {products, 1, "Discontinued", false, vb::VarType::Boolean},
        {products, 5, "Discontinued", true, vb::VarType::Boolean},
        {products, 1, "UnitsInStock", daotest::v16(39), vb::VarType::Integer},
        {orders, 10330, "Freight", money("12.75"), vb::VarType::Currency},
        {orders, 10330, "OrderDate", daotest::date(1994, 11, 16), vb::VarType::Date},
        {orders, 10330, "ShipAddress", QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"),
         vb::VarType::String},
        {orders, 10331, "ShipRegion", vb::Null, vb::VarType::Null},
        {customers, "ALFKI", "Region", vb::Null, vb::VarType::Null},
        {customers, "ANATR", "City", QStringLiteral("México D.F."), vb::VarType::String},
        {employees, 2, "ReportsTo", vb::Null, vb::VarType::Null},
        {employees, 1, "ReportsTo", 2, vb::VarType::Long},
        {employees, 1, "BirthDate", daotest::date(1948, 12, 8), vb::VarType::Date},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.name.toStdString() + " " + c.key.toString().toStdString() + " " + c.column);
        const vb::Variant &v = cell(c.table, rowOf(c.table, c.key), QString::fromUtf8(c.column));
        EXPECT_EQ(v.type(), c.type);
        if (!c.expected.isNull()) {
            EXPECT_EQ(v, c.expected);
        }
    }
    // A Memo longer than any Text keeps all of its text.
    const QString notes = cell(employees, rowOf(employees, 2), QStringLiteral("Notes")).toString();
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Andrew received his BTS commercial in 1974")));
    EXPECT_TRUE(notes.endsWith(QStringLiteral("the Pacific Rim Importers Association.")));
    EXPECT_EQ(orders.rows.size(), 830u);
    EXPECT_EQ(nwind.ReadTable(QStringLiteral("Order Details")).rows.size(), 2155u);
}

TEST(JetFile, DatesOfEveryCenturyAndTimes)
{
    const dao::SourceTable t = dao::JetFile(sample("DateTestDatabase.mdb")).ReadTable(QStringLiteral("DateTest"));
    struct Case {
        int id;
        const char *column;
        int y, m, d;
    };
    const Case cases[] = {
        {1, "DateCol", 2021, 12, 2}, {2, "DateTimeCol", 9999, 1, 1}, {2, "DateCol", 9999, 1, 1},
        {3, "DateTimeCol", 1898, 1, 1}, {3, "DateCol", 1899, 1, 1}, {3, "TimeCol", 1900, 1, 1},
        {4, "DateTimeCol", 632, 1, 1}, {4, "TimeCol", 634, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.column);
        const vb::Variant &v = cell(t, rowOf(t, c.id), QString::fromUtf8(c.column));
        ASSERT_EQ(v.type(), vb::VarType::Date);
        const QDate d = v.get<vb::Date>().toQDateTime().date();
        EXPECT_EQ(d, QDate(c.y, c.m, c.d));
    }
    EXPECT_EQ(cell(t, rowOf(t, 6), QStringLiteral("LongTextCol")).toString(), QStringLiteral("New line\r\nin field"));
    EXPECT_EQ(cell(t, rowOf(t, 2), QStringLiteral("ShortTextCol")).toString(), QStringLiteral("Year 1999"));
}

TEST(JetFile, SqlReadsTheFileWithItsTypes)
{
    dao::Database src = dao::OpenSourceDatabase(sample("nwind.mdb"));
    EXPECT_EQ(src.Name(), sample("nwind.mdb"));
    dao::Recordset rs = src.OpenRecordset(
        QStringLiteral("SELECT Sum(Freight) AS F, Count(*) AS N FROM Orders WHERE OrderDate < #1/1/1995#"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs["F"].Value().type(), vb::VarType::Currency);
    EXPECT_GT(rs["N"].Value().toLong(), 0);
    rs = src.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Products WHERE Discontinued = True"), dao::dbOpenSnapshot);
    EXPECT_EQ(rs["N"].Value().toLong(), 8);
    rs = src.OpenRecordset(QStringLiteral("SELECT Region FROM Customers WHERE CustomerID = 'ALFKI'"), dao::dbOpenSnapshot);
    EXPECT_TRUE(rs["Region"].Value().isNull());
    // The source is for reading only.
    EXPECT_EQ(errorOf([&] { src.Execute(QStringLiteral("DELETE * FROM Shippers")); }), dao::err::ReadOnly);
}

TEST(JetFile, ACompanyReadsItThroughInFile)
{
    QTemporaryDir dir;
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(dir.filePath(QStringLiteral("firma.db")));
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Sum(UnitPrice) AS S FROM Products IN '%1' WHERE CategoryID = 1").arg(sample("nwind.mdb")),
        dao::dbOpenSnapshot);
    EXPECT_EQ(rs["S"].Value(), money("455.75"));
    db.Close();
}

// Files that are not sound Jet files: a message naming the file and what is wrong, never a crash.
TEST(JetFile, RefusesFilesThatAreNotSoundJetFiles)
{
    QTemporaryDir dir;
    QFile nw(sample("nwind.mdb"));
    ASSERT_TRUE(nw.open(QIODevice::ReadOnly));
    const QByteArray whole = nw.readAll();
    QByteArray garbled = whole.left(8 * 2048);
    for (qsizetype i = 2048; i < garbled.size(); ++i)
        garbled[i] = static_cast<char>((i * 7919) & 0xff);
    struct Case {
        const char *name;
        QByteArray bytes;
        int error;
        const char *says;
    };
    const Case cases[] = {
        {"pusty.mdb", QByteArray(), dao::err::NotADatabase, "empty"},
        {"tekst.mdb", QByteArray("Faktura 1/2024;100,00\r\n"), dao::err::NotADatabase, "not a Jet"},
        {"ucieta.mdb", whole.left(3000), dao::err::Damaged, "pages"},
        {"sqlite.mdb", QByteArray("SQLite format 3\0rest", 20), dao::err::NotADatabase, "SQLite"},
        {"smieci.mdb", garbled, dao::err::Damaged, "damaged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        int number = 0;
        QString text;
        try {
            dao::JetFile jet(path);
            for (const QString &t : jet.TableNames())
                jet.ReadTable(t);
        } catch (const vb::VbError &e) {
            number = e.Number();
            text = e.Description();
        }
        EXPECT_EQ(number, c.error);
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
    }
    EXPECT_EQ(errorOf([&] { dao::JetFile(dir.filePath(QStringLiteral("brak.mdb"))); }), dao::err::CantFindFile);
    EXPECT_EQ(errorOf([&] { dao::OpenSourceDatabase(dir.filePath(QStringLiteral("tekst.mdb"))); }), dao::err::NotADatabase);
    EXPECT_EQ(errorOf([&] { dao::JetFile(sample("nwind.mdb")).ReadTable(QStringLiteral("Faktury")); }), dao::err::TableNotFound);
}


// A Jet 3 file of a Polish system names code page 1250 in its header, and its texts read in it.
TEST(JetFile, Jet3TextReadsInTheCodePageItsHeaderNames)
{
    QTemporaryDir dir;
    QFile src(sample("nwind.mdb"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QByteArray bytes = src.readAll();
    // The header is enciphered by a fixed key stream, so flipping the bits that turn 1252
    // into 1250 flips the same bits of the stored byte.
    bytes[0x3C] = static_cast<char>(bytes[0x3C] ^ (0xE4 ^ 0xE2));
    const QString path = dir.filePath(QStringLiteral("polski.mdb"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    struct Case {
        QString file;
        const char *suprd;
    };
    const Case cases[] = {{sample("nwind.mdb"), "Supr\u00eames d\u00e9lices"}, {path, "Supr\u0119mes d\u00e9lices"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const dao::SourceTable t = dao::JetFile(c.file).ReadTable(QStringLiteral("Customers"));
        EXPECT_EQ(cell(t, rowOf(t, vb::Variant(QStringLiteral("SUPRD"))), QStringLiteral("CompanyName")).toString(),
                  QString::fromUtf8(c.suprd));
    }
    // The copy the SQL reads carries the same text.
    dao::Database db = dao::OpenSourceDatabase(path);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'SUPRD'"),
                                         dao::dbOpenSnapshot);
    EXPECT_EQ(rs["CompanyName"].Value().toString(), QStringLiteral("Supr\u0119mes d\u00e9lices"));
}

// A value of another program's database past the bound of its reads fails the read instead of
// being loaded, and is found (row in the order asked for, key, column, length) without being
// loaded either.
TEST(SourceCells, AValueTooLongFailsItsReadAndIsFoundUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obcy.db"));
    dao::Database made = dao::DBEngine::Workspaces(0).CreateDatabase(path);
    made.Execute(QStringLiteral("CREATE TABLE V (ID LONG, N MEMO)"));
    // As stored: 30, 10, 20; the row of key 20 holds 1.1 million characters of four bytes each,
    // two UTF-16 units apiece.
    made.Execute(QStringLiteral("INSERT INTO V (ID, N) VALUES (30, 'x')"));
    made.Execute(QStringLiteral("INSERT INTO V (ID, N) VALUES (10, Null)"));
    made.Execute(QStringLiteral("INSERT INTO V (ID, N) VALUES (20, ?)"), dao::dbFailOnError,
                 {QStringLiteral("\U0001D11E").repeated(1100000)});
    made.Close();

    dao::Database db = dao::OpenSourceDatabase(path);
    EXPECT_NE(errorOf([&] {
                  dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT N FROM V ORDER BY ID"), dao::dbOpenSnapshot);
                  for (; !rs.EOF(); rs.MoveNext())
                      (void)rs[0].Value();
              }),
              0);
    struct Case {
        const char *order;
        qint64 row;
    };
    for (const Case &c : {Case{"ID", 2}, Case{"", 3}}) {
        SCOPED_TRACE(c.order);
        const std::optional<dao::OversizedCell> cell =
            dao::findOversizedCell(db, QStringLiteral("V"), QString::fromLatin1(c.order), QStringLiteral("ID"));
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->row, c.row);
        EXPECT_EQ(cell->key, vb::Variant(20));
        EXPECT_EQ(cell->column, QStringLiteral("N"));
        EXPECT_EQ(cell->length, 2200000);
        EXPECT_FALSE(cell->binary);
    }
    db.Close();
    dao::Database w = dao::DBEngine::Workspaces(0).OpenDatabase(path);
    w.Execute(QStringLiteral("UPDATE V SET N = 'krótko' WHERE ID = 20"));
    w.Close();
    EXPECT_FALSE(dao::findOversizedCell(dao::OpenSourceDatabase(path), QStringLiteral("V"), QStringLiteral("ID"), QStringLiteral("ID")));
}

} // namespace

// dBASE tables of the DOS programs: written and read back in each code page, read as the DOS
// programs write them, and refused with the file's name when they do not hold together.
#include "daotest.h"
#include "platform/dao/dbffolder.h"
#include "support/fulldisk.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using daotest::date;
using daotest::errorOf;
using daotest::money;
using vb::CodePage;

namespace {

const std::vector<dao::SourceColumn> kColumns = {
    {"SYSTEM", dao::dbText, 2},      {"NR_DOK", dao::dbText, 20}, {"DATA", dao::dbDate, 0},
    {"KWOTA", dao::dbCurrency, 0},   {"ZAKSIEG", dao::dbBoolean, 0}, {"ILOSC", dao::dbLong, 0},
    {"KONTRAHENT", dao::dbText, 40},
};

// A DOS program's table, byte by byte: fields (name, type, width, decimals), records as their
// fields' texts, the first byte of a record being the deletion mark.
QByteArray dbfBytes(const std::vector<std::tuple<const char *, char, int, int>> &fields, const std::vector<QByteArray> &records,
                    unsigned char languageDriver)
{
    int recLen = 1;
    for (const auto &f : fields)
        recLen += std::get<2>(f);
    const int headerLen = 32 + 32 * static_cast<int>(fields.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = 124;
    b[2] = 1;
    b[3] = 15;
    const auto n = static_cast<quint32>(records.size());
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<char>((n >> (8 * i)) & 0xff);
    b[8] = static_cast<char>(headerLen & 0xff);
    b[9] = static_cast<char>(headerLen >> 8);
    b[10] = static_cast<char>(recLen & 0xff);
    b[11] = static_cast<char>(recLen >> 8);
    b[29] = static_cast<char>(languageDriver);
    for (const auto &[name, type, width, decimals] : fields) {
        QByteArray d(32, '\0');
        d.replace(0, static_cast<qsizetype>(strlen(name)), name);
        d[11] = type;
        d[16] = static_cast<char>(width);
        d[17] = static_cast<char>(decimals);
        b += d;
    }
    b += '\r';
    for (const QByteArray &r : records)
        b += r;
    b += '\x1a';
    return b;
}

class DbfFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray fileBytes(const QString &name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(DbfFolderTest, WrittenRowsReadBackInEachCodePage)
{
    const std::vector<std::vector<vb::Variant>> rows = {
        {"MM", "FV 12/2024", date(2024, 3, 31), money("1234.56"), true, 3, QStringLiteral("Zakład Łódź - Żółć Sp. z o.o.")},
        {"KS", "KP/1", vb::Null, money("-0.01"), false, vb::Null, vb::Null},
        {"", "", date(1999, 12, 31), money("922337203685.4775"), vb::Null, -7, QStringLiteral("ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż")},
    };
    struct Case {
        CodePage page;
        CodePage folderDefault;
        QByteArray stored;   // how "Żółć" is stored
        char mark;           // the table's code page mark
    };
    const Case cases[] = {
        {CodePage::Cp852, CodePage::Windows1252, "\xBD\xA2\x88\x86", '\x64'},
        {CodePage::Mazovia, CodePage::Mazovia, "\xA1\xA2\x92\x8D", '\0'},
        {CodePage::Windows1250, CodePage::Cp852, "\xAF\xF3\xB3\xE6", '\xC8'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        QTemporaryDir folder;
        dao::DbfFolder dbf(folder.path(), c.folderDefault);
        dbf.Create(QStringLiteral("DANE_ZAK.DBF"), kColumns, c.page);
        dbf.Append(QStringLiteral("dane_zak"), rows);
        const dao::SourceTable t = dbf.Read(QStringLiteral("Dane_Zak.dbf"));
        ASSERT_EQ(t.columns.size(), kColumns.size());
        for (size_t i = 0; i < kColumns.size(); ++i) {
            EXPECT_EQ(t.columns[i].name, kColumns[i].name);
            EXPECT_EQ(t.columns[i].type, kColumns[i].type);
        }
        ASSERT_EQ(t.rows.size(), rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t i = 0; i < kColumns.size(); ++i) {
                // An empty text is stored as blanks and comes back as "", as in dBASE.
                const vb::Variant want = rows[r][i].isNull() && kColumns[i].type == dao::dbText ? vb::Variant(QString()) : rows[r][i];
                EXPECT_EQ(t.rows[r][i], want) << "row " << r << " " << kColumns[i].name.toStdString();
            }
        QFile f(QDir(folder.path()).filePath(QStringLiteral("DANE_ZAK.DBF")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(c.stored));
        EXPECT_EQ(bytes.at(29), c.mark);
    }
}

TEST_F(DbfFolderTest, ReadsATableAsADosProgramWritesIt)
{
    const QByteArray cp852Name = vb::encodeText(QStringLiteral("Hurtownia Żuraw"), CodePage::Cp852);
    write(QStringLiteral("DANE_FIK.DBF"),
          dbfBytes({{"SYSTEM", 'C', 2, 0}, {"NR_DOK", 'C', 12, 0}, {"NR_POZ", 'N', 3, 0}, {"DATA", 'D', 8, 0},
                    {"KWOTA", 'N', 12, 2}, {"VATSTAWKA", 'N', 5, 1}, {"KONTRAHENT", 'C', 20, 0}, {"OK", 'L', 1, 0}},
                   {" MMWZ 1/2024     1" "20240131" "     1230.50" " 22.0" + cp852Name.leftJustified(20, ' ') + "T",
                    "*MMWZ 2/2024     1" "20240131" "       10.00" "  7.0" + QByteArray(20, ' ') + "F",
                    " PRPZ 3         12" "        " "            " "     " + QByteArray(20, ' ') + "?"},
                   0x64));
    dao::DbfFolder dbf(dir.path(), CodePage::Mazovia);
    const dao::SourceTable t = dbf.Read(QStringLiteral("DANE_FIK"));
    ASSERT_EQ(t.rows.size(), 2u);   // the deleted record is passed over
    const std::vector<vb::Variant> first = {"MM", "WZ 1/2024", 1, date(2024, 1, 31), money("1230.5"), money("22"),
                                            QStringLiteral("Hurtownia Żuraw"), true};
    const std::vector<vb::Variant> blank = {"PR", "PZ 3", 12, vb::Null, vb::Null, vb::Null, QString(), vb::Null};
    EXPECT_EQ(t.rows[0], first);
    EXPECT_EQ(t.rows[1], blank);
    EXPECT_EQ(t.columns[2].type, dao::dbLong);
    EXPECT_EQ(t.columns[4].type, dao::dbCurrency);
    EXPECT_EQ(errorOf([&] { dbf.Read(QStringLiteral("DANE_ZAK")); }), dao::err::TableNotFound);
}

TEST_F(DbfFolderTest, AValueThatDoesNotFitWritesNothing)
{
    dao::DbfFolder dbf(dir.path());
    dbf.Create(QStringLiteral("DANE_ZAK"), kColumns);
    EXPECT_EQ(errorOf([&] { dbf.Create(QStringLiteral("dane_zak.dbf"), kColumns); }), dao::err::ObjectExists);
    const std::vector<vb::Variant> good = {"MM", "1", date(2024, 1, 1), money("1"), true, 1, "x"};
    std::vector<vb::Variant> tooLong = good;
    tooLong[1] = QStringLiteral("123456789012345678901");
    std::vector<vb::Variant> tooWide = good;
    tooWide[5] = QStringLiteral("x");
    EXPECT_EQ(errorOf([&] { dbf.Append(QStringLiteral("DANE_ZAK"), {good, tooLong}); }), dao::err::FieldTooSmall);
    EXPECT_EQ(errorOf([&] { dbf.Append(QStringLiteral("DANE_ZAK"), {good, tooWide}); }), vb::err::TypeMismatch);
    EXPECT_TRUE(dbf.Read(QStringLiteral("DANE_ZAK")).rows.empty());
    dbf.Append(QStringLiteral("DANE_ZAK"), {good});
    dbf.Append(QStringLiteral("DANE_ZAK"), {good});
    EXPECT_EQ(dbf.Read(QStringLiteral("DANE_ZAK")).rows.size(), 2u);
}

TEST_F(DbfFolderTest, RefusesTablesThatDoNotHoldTogether)
{
    const QByteArray sound = dbfBytes({{"NR_DOK", 'C', 10, 0}, {"KWOTA", 'N', 10, 2}}, {" FV 1           12.50", " FV 2            1.00"}, 0x64);
    QByteArray wrongWidth = sound;
    wrongWidth[10] = 30;   // the record length no longer matches the fields
    QByteArray hugeCount = sound;
    hugeCount[7] = 0x7f;
    QByteArray longHeader = sound;
    longHeader[9] = 0x7f;
    struct Case {
        const char *name;
        QByteArray bytes;
        int error;
        const char *says;
    };
    const Case cases[] = {
        {"PUSTY.DBF", QByteArray(), dao::err::NotADatabase, "empty"},
        {"TEKST.DBF", QByteArray("NR_DOK;KWOTA\r\nFV 1;12,50\r\n"), dao::err::NotADatabase, "not a dBASE"},
        {"UCIETY.DBF", sound.left(sound.size() - 15), dao::err::Damaged, "fewer records"},
        {"SZEROKI.DBF", wrongWidth, dao::err::Damaged, "record length"},
        {"LICZNIK.DBF", hugeCount, dao::err::Damaged, "fewer records"},
        {"NAGLOWEK.DBF", longHeader, dao::err::Damaged, "lengths"},
        {"KROTKI.DBF", sound.left(20), dao::err::NotADatabase, "not a dBASE"},
    };
    dao::DbfFolder dbf(dir.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QLatin1String(c.name), c.bytes);
        int number = 0;
        QString text;
        try {
            dbf.Read(QLatin1String(c.name));
        } catch (const vb::VbError &e) {
            number = e.Number();
            text = e.Description();
        }
        EXPECT_EQ(number, c.error);
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
    }
    write(QStringLiteral("DOBRY.DBF"), sound);
    EXPECT_EQ(dbf.Read(QStringLiteral("DOBRY")).rows.size(), 2u);
    EXPECT_EQ(errorOf([&] { dao::DbfFolder(dir.filePath(QStringLiteral("brak"))); }), dao::err::CantFindFile);
}

} // namespace

namespace {

// What a failed write raises: its number and its text.
template <class F> std::pair<int, QString> writeFailureOf(F &&f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return {e.Number(), e.Description()};
    }
    return {0, QString()};
}

// A table on a full disk: a new one takes its name only whole, an append that fails leaves the
// records before it readable, and the table takes records again once there is room. Each
// failure says that the disk has no room and names the file, however much of the write the
// disk took (none, a byte, part of a record).
TEST_F(DbfFolderTest, AFullDiskLeavesEveryTableReadable)
{
    dao::DbfFolder dbf(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("DANE_ZAK.DBF"));
    const std::vector<vb::Variant> row = {"MM", "1", date(2024, 1, 1), money("1"), true, 1, "x"};
    {
        testsupport::FullDisk disk(0);
        const auto [number, text] = writeFailureOf([&] { dbf.Create(QStringLiteral("DANE_ZAK"), kColumns); });
        EXPECT_EQ(number, dao::err::DiskFull);
        EXPECT_EQ(text, QStringLiteral("Could not write the dBASE table '%1': not enough space on disk.").arg(path));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "neither the table nor a part of it";
    dbf.Create(QStringLiteral("DANE_ZAK"), kColumns);
    dbf.Append(QStringLiteral("DANE_ZAK"), {row, row});
    ASSERT_EQ(dbf.TablePath(QStringLiteral("DANE_ZAK")), path);
    const qint64 size = QFileInfo(path).size();
    for (const qint64 room : {qint64(0), qint64(1), qint64(40)}) {
        SCOPED_TRACE(room);
        testsupport::FullDisk disk(rlim_t(size + room));
        const auto [number, text] = writeFailureOf([&] { dbf.Append(QStringLiteral("DANE_ZAK"), {row, row, row}); });
        EXPECT_EQ(number, dao::err::DiskFull);
        EXPECT_EQ(text, QStringLiteral("The records could not be written into '%1': not enough space on disk.").arg(path));
    }
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(dbf.Read(QStringLiteral("DANE_ZAK")).rows.size(), 2u);
    dbf.Append(QStringLiteral("DANE_ZAK"), {row});
    EXPECT_EQ(dbf.Read(QStringLiteral("DANE_ZAK")).rows.size(), 3u);
}

// A table is read one row at a time, and the reading may stop early.
TEST_F(DbfFolderTest, RowsAreReadOneAtATime)
{
    dao::DbfFolder dbf(dir.path());
    dbf.Create(QStringLiteral("DANE_ZAK"), kColumns);
    std::vector<std::vector<vb::Variant>> rows;
    for (int i = 1; i <= 5; ++i)
        rows.push_back({"MM", QString::number(i), date(2024, 1, i), money("1"), true, i, "x"});
    dbf.Append(QStringLiteral("DANE_ZAK"), rows);
    std::size_t columns = 0;
    QStringList seen;
    dbf.ForEach(
        QStringLiteral("dane_zak"), [&](const std::vector<dao::SourceColumn> &c) { columns = c.size(); },
        [&](const std::vector<vb::Variant> &r) {
            seen << r[1].toString();
            return seen.size() < 3;
        });
    EXPECT_EQ(columns, kColumns.size());
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));

    // What a table gained since it was read: the records from the one numbered 3 on.
    seen.clear();
    const qint64 records = dbf.ForEachFrom(
        QStringLiteral("DANE_ZAK"), 3, [](const std::vector<dao::SourceColumn> &) {},
        [&](const std::vector<vb::Variant> &r) {
            seen << r[1].toString();
            return true;
        });
    EXPECT_EQ(records, 5);
    EXPECT_EQ(seen, (QStringList{"4", "5"}));
}

} // namespace

// What an opening does to a company file and tells of it: a file it refuses is left as it was, a
// damaged file opens with one message and takes no save, a year table lost to another program is
// reported, failures are told in Polish with what to do, the first opening leaves the file in its
// final shape, and the data folder with what is written into it is its owner's alone.
#include "components/listafirm.h"
#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/shell/companyfile.h"
#include "support/sqlitetool.h"
#include <QCryptographicHash>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

using companytest::Company;
using lidrano::CompanyOpening;
using lidrano::OpenCompanyFile;

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every object of the file's schema, as another program sees it.
QString schemaOf(const QString &path)
{
    return testsupport::Sqlite3(path, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name;"));
}

QString allText(const CompanyOpening &o) { return o.error + u'\n' + o.warnings.join(u'\n'); }

constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

class CompanyChecks : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        common::CompanyDb.Close();
        common::CompanyDb = dao::Database();
        common::SaveCompanySetting(QStringLiteral("RokPodatkowy"), 2023);
    }
    void TearDown() override
    {
        lidrano::CloseCompanyFile();
        Company::TearDown();
    }
    static void Exec2(const QString &file, const QString &sql, const dao::Params &params = {})
    {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
        db.Execute(sql, dao::dbFailOnError, params);
        db.Close();
    }
    QString copy(const QString &name)
    {
        const QString p = vb::App::DataHome() + QStringLiteral("/bazy/") + name;
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(p + QLatin1String(suffix));
        QFile::copy(path_, p);
        return p;
    }
};

// Another program's database, an empty file and a company file of a newer version, each in the
// rollback-journal mode of other programs: refused, and not a byte of them changed.
TEST_F(CompanyChecks, AFileThatIsRefusedIsLeftExactlyAsItWas)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/bazy/");
    const QString foreign = dir + QStringLiteral("obca_bd.db");
    QFile::remove(foreign);
    testsupport::Sqlite3(foreign, QStringLiteral("CREATE TABLE klienci (id INTEGER, nazwa TEXT); INSERT INTO klienci VALUES (1, 'A');"));
    const QString empty = dir + QStringLiteral("pusty.db");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    const QString newer = copy(QStringLiteral("nowsza.db"));
    Exec2(newer, QStringLiteral("UPDATE twersja SET wersja = 999"));
    testsupport::Sqlite3(newer, QStringLiteral("PRAGMA journal_mode = DELETE;"));
    ASSERT_EQ(testsupport::Sqlite3(newer, QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("delete"));

    struct Case {
        QString file;
        const char *reason;
    };
    const Case cases[] = {
        {foreign, "nie bazą firmy programu Lidrano"},
        {empty, "nie bazą firmy programu Lidrano"},
        {newer, "nowszej wersji programu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = digest(c.file);
        const qint64 size = QFileInfo(c.file).size();
        const CompanyOpening o = OpenCompanyFile(c.file);
        EXPECT_FALSE(o.opened);
        EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.reason))) << o.error.toStdString();
        EXPECT_EQ(QFileInfo(c.file).size(), size);
        EXPECT_EQ(digest(c.file), before);
        EXPECT_FALSE(QFile::exists(c.file + QStringLiteral("-wal")));
    }
    EXPECT_EQ(testsupport::Sqlite3(newer, QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("delete"));
    EXPECT_EQ(testsupport::Sqlite3(foreign, QStringLiteral("PRAGMA journal_mode;")), QStringLiteral("delete"));
}

// Overwrites the last leaf pages of a table of a closed file, where its rows written last lie
// (the upgrade's remade tables leave free pages that new rows fill, so the file's end may be
// the schema's).
void damagePages(const QString &file, const QString &table, int pages)
{
    const QStringList leaves =
        testsupport::Sqlite3(file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                                                  "ORDER BY pageno DESC LIMIT %2;")
                                       .arg(table)
                                       .arg(pages))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(leaves.size(), pages);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    for (const QString &page : leaves) {
        ASSERT_TRUE(f.seek((page.trimmed().toLongLong() - 1) * pageSize));
        f.write(QByteArray(pageSize, char(0x5A)));
    }
}

// A company with damaged pages opens with one message that names the file and says what to do,
// and no save goes into it; one that would need the upgrade is not opened at all. A file too
// large to be checked before the window shows is checked after, with the same message.
TEST_F(CompanyChecks, ADamagedCompanyOpensWithOneMessageAndTakesNoSave)
{
    const qint64 limit = lidrano::OpeningCheckLimit();
    for (const int variant : {0, 1, 2}) {
        const bool old = variant == 1, large = variant == 2;
        SCOPED_TRACE(variant);
        lidrano::SetOpeningCheckLimit(large ? 0 : limit);
        const QString file = copy(QStringLiteral("uszkodzona%1.db").arg(variant));
        {
            dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
            dao::Transaction tx(db);
            testsupport::Books books(db);
            // Enough rows that the last pages of the file are the ledger's.
            for (int i = 1; i <= 400; ++i) {
                lidrano::KsiegaRow r = testsupport::LedgerRow(i, testsupport::Day(2023, 3, 1));
                r.opis = QStringLiteral("Sprzedaż towarów nr %1").arg(i);
                books.Add(r);
            }
            if (old)
                db.Execute(QStringLiteral("UPDATE twersja SET wersja = 200"), dao::dbFailOnError);
            tx.Commit();
            db.Close();
        }
        damagePages(file, QStringLiteral("KSIEGA23"), 4);
        const CompanyOpening o = OpenCompanyFile(file);
        QString text = allText(o);
        if (large) {
            ASSERT_TRUE(o.opened) << o.error.toStdString();
            EXPECT_TRUE(o.checkLater);
            text = lidrano::CheckOpenCompanyFile();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("uszkodzony"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(file))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kopi"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("malformed"))) << text.toStdString();
        if (old) {
            EXPECT_FALSE(o.opened);
            EXPECT_EQ(testsupport::Sqlite3(file, QStringLiteral("SELECT wersja FROM twersja;")), QStringLiteral("200"));
            continue;
        }
        ASSERT_TRUE(o.opened) << o.error.toStdString();
        if (!large) {
            EXPECT_FALSE(o.checkLater);
            ASSERT_EQ(o.warnings.size(), 1) << text.toStdString();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Naprawa bazy"))) << text.toStdString();
        try {
            dao::Transaction tx(common::CompanyDb);
            common::CompanyDb.Execute(QStringLiteral("UPDATE firma SET nazwa = 'Zmieniona'"), dao::dbFailOnError);
            tx.Commit();
            ADD_FAILURE() << "a save went into a damaged file";
        } catch (const vb::VbError &e) {
            EXPECT_EQ(e.Number(), dao::err::Damaged);
        }
        lidrano::CloseCompanyFile();
        EXPECT_EQ(testsupport::Sqlite3(file, QStringLiteral("SELECT nazwa FROM firma;")), QStringLiteral("Firma testowa"));
    }
    lidrano::SetOpeningCheckLimit(limit);
    EXPECT_TRUE(lidrano::CheckOpenCompanyFile().isEmpty()) << "no company open";
}

// A year table that another program dropped while the other books of its year hold entries is
// reported by name and not made anew; a year without entries gets its table back.
TEST_F(CompanyChecks, AYearTableLostToAnotherProgramIsReportedNotMadeAnewEmpty)
{
    testsupport::AddToFile(path_, testsupport::InMonth(testsupport::SaleRow(1, std::nullopt, QStringLiteral("FV 1/2024")), 2024, 2),
                           2024);
    Exec2(path_, QStringLiteral("DROP TABLE ksiega24"));
    const CompanyOpening o = OpenCompanyFile(path_);
    EXPECT_FALSE(o.opened);
    EXPECT_TRUE(o.error.contains(QStringLiteral("KSIEGA24"), Qt::CaseInsensitive)) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(QStringLiteral("EWIDSPRZ_VAT24"), Qt::CaseInsensitive)) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(QStringLiteral("kopi"))) << o.error.toStdString();
    lidrano::CloseCompanyFile();
    EXPECT_EQ(testsupport::Sqlite3(path_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE lower(name) = 'ksiega24';")),
              QStringLiteral("0"));

    Exec2(path_, QStringLiteral("DELETE FROM ewidsprz_vat24"));
    const CompanyOpening again = OpenCompanyFile(path_);
    ASSERT_TRUE(again.opened) << again.error.toStdString();
    EXPECT_TRUE(common::CompanyDb.TableDefs().Contains(QStringLiteral("KSIEGA24")));
}

// Files changed by another program: each failure at opening says in Polish what is wrong with
// the file and what to do, never the engine's English or a bare number.
TEST_F(CompanyChecks, FailuresOfAChangedFileAreToldInPolishWithWhatToDo)
{
    struct Change {
        const char *sql;
        bool byOtherTool;  // text where a number belongs: a tool that knows no column types
    };
    const Change changes[] = {
        {"DROP TABLE firma", false},
        {"DROP TABLE tParametry", false},
        {"DROP TABLE ustawienia", false},
        {"ALTER TABLE firma DROP COLUMN MIASTO", false},
        {"UPDATE tParametry SET OBROTY = 'dużo'", true},
        {"DROP TABLE rzakup", false},
    };
    int n = 0;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.sql);
        const QString file = copy(QStringLiteral("zmieniona%1.db").arg(++n));
        if (change.byOtherTool)
            testsupport::Sqlite3(file, QString::fromUtf8(change.sql) + u';');
        else
            Exec2(file, QString::fromUtf8(change.sql));
        const CompanyOpening o = OpenCompanyFile(file);
        const QString text = allText(o);
        EXPECT_FALSE(o.error.isEmpty() && o.warnings.isEmpty()) << "the change went unnoticed";
        for (const char *technical : {"database engine", "collection", "Type mismatch", "Za mało parametrów", "Item not found",
                                      "no such", "(błąd"})
            EXPECT_FALSE(text.contains(QLatin1String(technical), Qt::CaseInsensitive)) << technical << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kopi"))) << text.toStdString();
        lidrano::CloseCompanyFile();
    }
}

// The first opening of a new company leaves its file as every later opening finds it: a second
// opening changes no object of its schema and no byte of it.
TEST_F(CompanyChecks, TheSecondOpeningOfANewCompanyChangesNothing)
{
    const QString file = vb::App::DataHome() + QStringLiteral("/bazy/nowa_firma.db");
    QFile::remove(file);
    lidrano::clsStrukturaBazy().CreateDatabase(file, QStringLiteral("Nowa"), vb::Variant(1));
    ASSERT_TRUE(OpenCompanyFile(file).opened);
    lidrano::CloseCompanyFile();
    const QString schema = schemaOf(file);
    const QByteArray bytes = digest(file);
    ASSERT_FALSE(schema.isEmpty());

    const CompanyOpening second = OpenCompanyFile(file);
    ASSERT_TRUE(second.opened) << second.error.toStdString();
    lidrano::CloseCompanyFile();
    const QString after = schemaOf(file);
    if (after != schema) {
        const QStringList a = schema.split(u'\n'), b = after.split(u'\n');
        QStringList added, gone;
        for (const QString &line : b)
            if (!a.contains(line))
                added << line;
        for (const QString &line : a)
            if (!b.contains(line))
                gone << line;
        ADD_FAILURE() << "made by the second opening:\n" << added.join(u'\n').toStdString() << "\ngone:\n"
                      << gone.join(u'\n').toStdString();
    }
    EXPECT_EQ(digest(file), bytes);
    QFile::remove(file);
}

// The data folder, the databases folder, a company's file and the JPK folder are their owner's
// alone, whatever the process's mask; a data folder an earlier version left open is closed.
TEST_F(CompanyChecks, TheDataFolderAndWhatTheProgramWritesThereAreTheOwnersOnly)
{
    const mode_t mask = ::umask(022);
    common::InitProgramFolders();
    QFile::setPermissions(common::BaseFolder, QFile::permissions(common::BaseFolder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(common::DatabaseFolder, QFile::permissions(common::DatabaseFolder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    common::InitProgramFolders();
    for (const QString &folder : {common::BaseFolder, common::DatabaseFolder})
        EXPECT_EQ(QFile::permissions(folder) & Others, QFileDevice::Permissions()) << folder.toStdString();

    lidrano::clsStrukturaBazy builder;
    components::clsListaFirm lista;
    const QString made = lista.Utworz(QStringLiteral("Prywatna"), QStringLiteral("Firma standardowa"), builder);
    EXPECT_EQ(QFile::permissions(made) & Others, QFileDevice::Permissions());
    const QString jpk = common::BaseFolder + QStringLiteral("JPK_LIDRANO");
    QDir(jpk).removeRecursively();
    const CompanyOpening o = OpenCompanyFile(made);
    ASSERT_TRUE(o.opened) << o.error.toStdString();
    for (const QString &f : {made, made + QStringLiteral("-wal"), made + QStringLiteral("-shm")})
        if (QFile::exists(f)) {
            EXPECT_EQ(QFile::permissions(f) & Others, QFileDevice::Permissions()) << f.toStdString();
        }
    ASSERT_TRUE(QFileInfo(lidrano::Books().JpkFolder).isDir()) << lidrano::Books().JpkFolder.toStdString();
    EXPECT_EQ(QFile::permissions(lidrano::Books().JpkFolder) & Others, QFileDevice::Permissions());
    lidrano::CloseCompanyFile();
    QFile::remove(made);
    ::umask(mask);
}

} // namespace

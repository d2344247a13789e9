// Opening a company file: what the user is told about a file that cannot be opened, a newer or
// read-only file, the company session loaded from the file and never left over from another,
// an upgrade or a creation cut short by a kill, and data folders moved, copied or deep.
#include "common/partnerprograms.h"
#include "common/session.h"
#include "components/listafirm.h"
#include "support/childprocess.h"
#include "support/company.h"
#include "lidrano/database/newcompany/newcompany.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/shell/companyfile.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

using companytest::Company;
using lidrano::CompanyOpening;
using lidrano::OpenCompanyFile;

QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs one of the child tests below in a process of its own, which ends itself with _Exit at the
// given point of its work.
int runChild(const char *test, const QString &path, int killAt)
{
    return testsupport::RunTestInChild(QStringLiteral("CompanyChild.") + QLatin1String(test),
                                       {{QStringLiteral("COMPANY_CHILD_FILE"), path},
                                        {QStringLiteral("COMPANY_CHILD_KILL_AT"), QString::number(killAt)}})
        .exitCode;
}

// A progress that kills the process once the work passed the percent. The child's own data
// folder, which its end would remove, goes first.
common::Progress killAt(int percent)
{
    const QString ownHome = qEnvironmentVariable("LIDRANO_HOME");
    return [percent, ownHome](const QString &, int done) {
        if (done < percent)
            return;
        QDir(ownHome).removeRecursively();
        std::_Exit(7);
    };
}

class CompanyFile : public Company {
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
    // A statement on a company file that is not open.
    static void Exec2(const QString &file, const QString &sql)
    {
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
        db.Execute(sql, dao::dbFailOnError);
        db.Close();
    }
    // The copy of the test's company under another name.
    QString copy(const QString &name)
    {
        const QString p = vb::App::DataHome() + QStringLiteral("/bazy/") + name;
        QFile::remove(p);
        QFile::copy(path_, p);
        return p;
    }
};

TEST_F(CompanyFile, OpensTheFileAndLoadsItsSessionNeverTheLastCompanys)
{
    testsupport::AddToFile(path_, testsupport::LedgerRow(41, testsupport::Day(2023, 3, 1)));
    std::vector<int> reports;
    const CompanyOpening o = OpenCompanyFile(path_, [&](const QString &, int p) { reports.push_back(p); });
    ASSERT_TRUE(o.opened) << o.error.toStdString();
    EXPECT_TRUE(o.warnings.isEmpty()) << o.warnings.join(u'\n').toStdString();
    const common::CompanySession &s = common::Session();
    const lidrano::BooksSession &books = lidrano::Books();
    EXPECT_EQ(s.Path, path_);
    EXPECT_FALSE(s.ReadOnly);
    EXPECT_EQ(s.TaxYear, 2023);
    EXPECT_EQ(books.KsiegaNextLp, 42);
    EXPECT_TRUE(books.KeepsKsiega);
    EXPECT_EQ(common::Company().name, QStringLiteral("Firma testowa"));
    EXPECT_FALSE(books.VatRates[1].isEmpty());
    EXPECT_TRUE(books.JpkFolder.startsWith(QDir::cleanPath(vb::App::DataHome())));
    EXPECT_EQ(books.VostiraDatabase, QDir::cleanPath(common::DefaultVostiraDatabase()));
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << "the progress only goes forward";
    EXPECT_EQ(reports.back(), 100);

    lidrano::CloseCompanyFile();
    EXPECT_FALSE(common::CompanyDb.IsOpen());
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 0);
    EXPECT_TRUE(common::Session().Path.isEmpty());

    // Company B's ledger cannot be read: its next number is not A's, and the user is told.
    testsupport::AddToFile(path_, testsupport::InMonth(testsupport::LedgerRow(70, testsupport::Day(2023, 3, 1)), 2023, 4));
    Exec2(path_, QStringLiteral("INSERT INTO rzakup (nazwa) VALUES ('Towary')"));
    const QString b = copy(QStringLiteral("firma_b.db"));
    Exec2(b, QStringLiteral("DROP TABLE ksiega23"));
    Exec2(b, QStringLiteral("DELETE FROM rzakup"));
    ASSERT_TRUE(OpenCompanyFile(path_).opened);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 71);
    EXPECT_FALSE(lidrano::Books().RzakupList.empty());

    const CompanyOpening other = OpenCompanyFile(b);
    ASSERT_TRUE(other.opened) << other.error.toStdString();
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 0);
    EXPECT_TRUE(lidrano::Books().RzakupList.empty());
    ASSERT_EQ(other.warnings.size(), 1);
    EXPECT_TRUE(other.warnings[0].contains(QStringLiteral("numer następnego wpisu Księgi"))) << other.warnings[0].toStdString();
    EXPECT_EQ(common::Session().Path, b);
    lidrano::CloseCompanyFile();
    QFile::remove(b);
}

TEST_F(CompanyFile, FilesThatCannotBeOpenedAreNamedWithTheReason)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/bazy/");
    writeFile(dir + QStringLiteral("tekst.db"), "To jest zwykły plik tekstowy, a nie baza danych firmy.\n");
    QByteArray noise(64 * 1024, '\0');
    for (char &c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    writeFile(dir + QStringLiteral("szum.db"), noise);
    {
        QFile whole(path_);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        writeFile(dir + QStringLiteral("ucieta.db"), whole.read(whole.size() / 3));
    }
    writeFile(dir + QStringLiteral("pusta.db"), QByteArray());
    QDir().mkpath(dir + QStringLiteral("folder.db"));
    {
        dao::Database other = dao::DBEngine::Workspaces(0).CreateDatabase(dir + QStringLiteral("obca.db"));
        other.Execute(QStringLiteral("CREATE TABLE klienci (id LONG)"));
        other.Close();
    }
    struct Case {
        const char *file;
        const char *reason;
    };
    const Case cases[] = {
        {"brak.db", "nie istnieje"},
        {"folder.db", "jest folderem"},
        {"tekst.db", "nie jest bazą danych firmy albo jest uszkodzony"},
        {"szum.db", "nie jest bazą danych firmy albo jest uszkodzony"},
        {"ucieta.db", "uszkodzony"},
        {"pusta.db", "nie bazą firmy programu Lidrano"},
        {"obca.db", "nie bazą firmy programu Lidrano"},
    };
    for (const Case &c : cases) {
        const QString file = dir + QString::fromLatin1(c.file);
        const CompanyOpening o = OpenCompanyFile(file);
        EXPECT_FALSE(o.opened) << c.file;
        EXPECT_TRUE(o.error.contains(QDir::toNativeSeparators(file))) << o.error.toStdString();
        EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.reason))) << c.file << ": " << o.error.toStdString();
        EXPECT_FALSE(common::CompanyDb.IsOpen()) << c.file;
        EXPECT_TRUE(common::Session().Path.isEmpty()) << c.file;
    }
    // A file another program holds.
    dao::Database holder = dao::DBEngine::CreateWorkspace(QStringLiteral("inny")).OpenDatabase(path_, true);
    const CompanyOpening held = OpenCompanyFile(path_);
    holder.Close();
    EXPECT_FALSE(held.opened);
    EXPECT_TRUE(held.error.contains(QStringLiteral("używany przez inny program"))) << held.error.toStdString();

    // Nothing to open (a cancelled choice): no message at all.
    const CompanyOpening none = OpenCompanyFile(QString());
    EXPECT_FALSE(none.opened);
    EXPECT_TRUE(none.error.isEmpty());
}

TEST_F(CompanyFile, ANewerFileIsRefusedUnchangedAndAReadOnlyOneOpensForReading)
{
    const QByteArray before = fileDigest(path_);
    const CompanyOpening o = OpenCompanyFile(path_, {}, lidrano::CompanyAccess::ReadOnly);
    ASSERT_TRUE(o.opened) << o.error.toStdString();
    EXPECT_TRUE(o.readOnly);
    EXPECT_TRUE(common::Session().ReadOnly);
    ASSERT_EQ(o.warnings.size(), 1);
    EXPECT_TRUE(o.warnings[0].contains(QStringLiteral("tylko do odczytu")));
    try {
        common::CompanyDb.Execute(QStringLiteral("UPDATE firma SET nazwa='X'"), dao::dbFailOnError);
        ADD_FAILURE() << "a read-only company took a change";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), dao::err::ReadOnly);
    }
    lidrano::CloseCompanyFile();
    EXPECT_EQ(fileDigest(path_), before);

    // One that would need the upgrade is refused.
    Exec2(path_, QStringLiteral("UPDATE twersja SET wersja = 200"));
    const CompanyOpening old = OpenCompanyFile(path_, {}, lidrano::CompanyAccess::ReadOnly);
    EXPECT_FALSE(old.opened);
    EXPECT_TRUE(old.error.contains(QStringLiteral("wymaga aktualizacji"))) << old.error.toStdString();

    // A newer version is refused, and the file is left exactly as it was.
    Exec2(path_, QStringLiteral("UPDATE twersja SET wersja = 999"));
    const QByteArray newer = fileDigest(path_);
    const CompanyOpening o999 = OpenCompanyFile(path_);
    EXPECT_FALSE(o999.opened);
    EXPECT_TRUE(o999.error.contains(QStringLiteral("nowszej wersji programu"))) << o999.error.toStdString();
    EXPECT_TRUE(o999.error.contains(QStringLiteral("999")));
    EXPECT_EQ(fileDigest(path_), newer);
}

// The tests that make their own files: clean state and settings, no company template.
class CompanyFileBare : public companytest::ProgramStart {
protected:
    void SetUp() override
    {
        ProgramStart::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); });
        common::InitProgramFolders();
    }
    void TearDown() override
    {
        lidrano::CloseCompanyFile();
        EXPECT_EQ(0, forms::DialogScript::pending());
        lidrano::ResetProgramState();
        vb::ResetClock();
    }
};

// ---- Kills in the middle of long work

TEST(CompanyChild, UpgradeAndDie)
{
    const QString file = qEnvironmentVariable("COMPANY_CHILD_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the child of AKilledUpgradeLeavesTheVersionMatchingTheTables";
    vb::SetClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); });
    common::Session().TaxYear = 2023;
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(file);
    lidrano::UpgradeDb(db, killAt(qEnvironmentVariableIntValue("COMPANY_CHILD_KILL_AT")));
}

TEST(CompanyChild, CreateAndDie)
{
    const QString home = qEnvironmentVariable("COMPANY_CHILD_FILE");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of ACreationCutShortIsNeverListedAndIsRemovedAtTheNextStart";
    // The program's own creator, on a day whose year it makes a company for at once.
    vb::SetClock([] { return QDateTime(QDate(2025, 6, 1), QTime(10, 0)); });
    lidrano::clsBazaNowejFirmy builder;
    builder.SetProgress(killAt(qEnvironmentVariableIntValue("COMPANY_CHILD_KILL_AT")));
    qputenv("LIDRANO_HOME", home.toUtf8());
    common::InitProgramFolders();
    components::clsListaFirm lista;
    lista.Utworz(QStringLiteral("Przerwana"), QStringLiteral("Firma standardowa"), builder);
}

TEST_F(CompanyFileBare, AKilledUpgradeLeavesTheVersionMatchingTheTables)
{
    const QString fresh = vb::App::DataHome() + QStringLiteral("/bazy/swieza.db");
    QFile::remove(fresh);
    lidrano::clsStrukturaBazy().CreateDatabase(fresh, QStringLiteral("Świeża"), vb::Variant(1));
    // Killed in the tables of the years after 2023, which follow the chain's last step.
    for (const int at : {88}) {
        EXPECT_EQ(runChild("UpgradeAndDie", fresh, at), 7) << at;
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(fresh);
        EXPECT_EQ(lidrano::upgrade::StoredVersion(db), 1) << "killed at " << at << "%: nothing of the run stays";
        EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("STALE23")));
        EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("KSIEGA24")));
        db.Close();
    }
    const CompanyOpening o = OpenCompanyFile(fresh);
    ASSERT_TRUE(o.opened) << o.error.toStdString();
    EXPECT_EQ(lidrano::upgrade::StoredVersion(common::CompanyDb), lidrano::LatestVersion());
    EXPECT_TRUE(common::CompanyDb.TableDefs().Contains(QStringLiteral("KSIEGA25")));
    lidrano::CloseCompanyFile();
    QFile::remove(fresh);
}

TEST_F(CompanyFileBare, ACreationCutShortIsNeverListedAndIsRemovedAtTheNextStart)
{
    common::InitProgramFolders();
    components::clsListaFirm lista;
    const auto workFiles = [] {
        return QDir(common::DatabaseFolder).entryList({QStringLiteral("*.tworzenie*")}, QDir::Files | QDir::Hidden);
    };
    // A file left by a kill: none opens as a company while its tables are being made.
    const auto anyOpensAsCompany = [&] {
        for (const QString &name : workFiles()) {
            if (!name.endsWith(QLatin1String(".tworzenie")))
                continue;
            try {
                dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(QDir(common::DatabaseFolder).filePath(name));
                const bool company = db.TableDefs().Contains(QStringLiteral("tWersja"));
                db.Close();
                if (company)
                    return true;
            } catch (const vb::VbError &) {
            }
        }
        return false;
    };
    // Killed while the tables are made, and when the file is complete but not yet named.
    for (const int at : {50, 100}) {
        EXPECT_EQ(runChild("CreateAndDie", common::BaseFolder, at), 7);
        EXPECT_TRUE(lista.Firmy().empty()) << at;
        EXPECT_FALSE(workFiles().isEmpty()) << at;
        if (at < 100) {
            EXPECT_FALSE(anyOpensAsCompany()) << at;
        }
        EXPECT_TRUE(lista.FirmaStartowa().isEmpty());
        EXPECT_TRUE(workFiles().isEmpty()) << at;
    }

    // A creation that runs to its end is listed at once, under its own name, stored relative.
    lidrano::clsBazaNowejFirmy builder;
    const QString made = lista.Utworz(QStringLiteral("Cała"), QStringLiteral("Firma standardowa"), builder);
    ASSERT_EQ(lista.Firmy().size(), 1u);
    EXPECT_EQ(lista.Firmy()[0].plik, made);
    EXPECT_FALSE(vb::GetSetting(QStringLiteral("Halvik"), QStringLiteral("ListaFirmPliki"), QStringLiteral("Ld1")).startsWith(u'/'));
    QFile::remove(made);
}

// ---- Data folders

TEST_F(CompanyFileBare, ACopiedDataFolderOpensItsOwnFiles)
{
    common::InitProgramFolders();
    const QString a = common::BaseFolder;
    EXPECT_EQ(common::DataRelativePath(a + QStringLiteral("bazy/firma1.db")), QStringLiteral("bazy/firma1.db"));
    EXPECT_EQ(common::DataRelativePath(QStringLiteral("/srv/inne/firma.db")), QStringLiteral("/srv/inne/firma.db"));
    EXPECT_EQ(common::ResolveDataPath(QStringLiteral("bazy/firma1.db")), a + QStringLiteral("bazy/firma1.db"));
    EXPECT_EQ(common::ResolveDataPath(QString()), QString());

    // The same data folder seen from its copy: a relative entry and one an older version stored
    // with the original's full path both name the copy's file.
    QTemporaryDir other;
    const QString b = QDir::cleanPath(other.path()) + u'/';
    QDir().mkpath(b + QStringLiteral("bazy"));
    writeFile(b + QStringLiteral("bazy/firma1.db"), QByteArray());
    common::BaseFolder = b;
    EXPECT_EQ(common::ResolveDataPath(QStringLiteral("bazy/firma1.db")), b + QStringLiteral("bazy/firma1.db"));
    EXPECT_EQ(common::ResolveDataPath(a + QStringLiteral("bazy/firma1.db")), b + QStringLiteral("bazy/firma1.db"));
    EXPECT_EQ(common::ResolveDataPath(a + QStringLiteral("bazy/brak.db")), a + QStringLiteral("bazy/brak.db"));
    common::BaseFolder = a;
}

TEST_F(CompanyFileBare, ADataFolderWithALongPathOpensItsCompanies)
{
    QTemporaryDir root;
    QString home = QDir::cleanPath(root.path());
    while (home.size() < 260)
        home += QStringLiteral("/folder_danych_firmy_o_dlugiej_nazwie");
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray saved = qgetenv("LIDRANO_HOME");
    qputenv("LIDRANO_HOME", home.toUtf8());
    common::InitProgramFolders();
    lidrano::clsStrukturaBazy builder;
    components::clsListaFirm lista;
    const QString made = lista.Utworz(QStringLiteral("Długa"), QStringLiteral("Firma standardowa"), builder);
    const CompanyOpening o = OpenCompanyFile(lista.FirmaStartowa());
    EXPECT_TRUE(o.opened) << o.error.toStdString();
    EXPECT_TRUE(o.warnings.isEmpty()) << o.warnings.join(u'\n').toStdString();
    if (o.opened) {
        EXPECT_EQ(common::GetParametr(QStringLiteral("Baza_Vostira")).toString(), QStringLiteral("vostira/bazy/vostira.db"));
        EXPECT_TRUE(lidrano::Books().JpkFolder.startsWith(home));
    }
    lidrano::CloseCompanyFile();
    qputenv("LIDRANO_HOME", saved);
    common::InitProgramFolders();
}

} // namespace

#include "lidrano/shell/companyfile.h"
#include "common/errortexts.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano {

namespace {

QString absolutePath(const QString &path)
{
    // A bare file name is a file of the databases folder; anything else is a stored path.
    if (!path.contains(u'/') && !path.contains(u'\\'))
        return common::DatabaseFolder.isEmpty() ? common::ResolveDataPath(QStringLiteral("bazy/") + path)
                                                : common::DatabaseFolder + path;
    return common::ResolveDataPath(path);
}

dao::Workspace workspace()
{
    try {
        (void)common::AppWorkspace.Name();
    } catch (const vb::VbError &) {
        common::AppWorkspace = dao::DBEngine::CreateWorkspace(common::CurrentProgram().registryApp);
    }
    return common::AppWorkspace;
}

// Whether the program may write the file: the file itself and its folder, where the database
// engine keeps its journal beside it.
bool writable(const QFileInfo &file)
{
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

// The reason of an error met while opening: what is wrong with the file, when the error says so.
QString openingReason(const vb::VbError &e);

qint64 g_checkLimit = 64 * 1024 * 1024;

CompanyOpening refuse(CompanyOpening result, const QString &reason)
{
    CloseCompanyFile();
    result.opened = false;
    result.error = OpeningFailureText(result.path, reason);
    return result;
}

} // namespace

QString OpeningFailureText(const QString &path, const QString &reason)
{
    return QStringLiteral("Nie można otworzyć firmy z pliku:\n%1\n\n%2").arg(QDir::toNativeSeparators(path), reason);
}

namespace {

QString openingReason(const vb::VbError &e)
{
    if (e.Number() == dao::err::NoCurrentRecord)
        return QStringLiteral("Plik nie zawiera wersji bazy danych firmy: jest uszkodzony.");
    if (e.Number() == dao::err::Damaged)
        return QStringLiteral("Plik jest uszkodzony: program nie może odczytać części zapisanych w nim danych. ") + common::CopyAdvice();
    return OpeningErrorReason(e);
}

} // namespace

QString OpeningErrorReason(const vb::VbError &e)
{
    switch (e.Number()) {
    case dao::err::CantFindFile:
        return QStringLiteral("Plik nie istnieje.");
    case dao::err::CantOpenFile:
        return QStringLiteral("Brak dostępu do pliku: program nie ma uprawnień do jego odczytu.");
    case dao::err::NotADatabase:
        return QStringLiteral("Plik nie jest bazą danych firmy albo jest uszkodzony.");
    case dao::err::FileLocked:
    case dao::err::Locked:
        return QStringLiteral("Plik jest używany przez inny program. Zamknij ten program i otwórz firmę ponownie.");
    case dao::err::TableNotFound:
        return QStringLiteral("Plik jest bazą danych, ale nie bazą firmy programu Lidrano albo jest uszkodzony.");
    case dao::err::DiskFull:
        return QStringLiteral("Brak miejsca na dysku.");
    case dao::err::ReadOnly:
        return QStringLiteral("Plik jest tylko do odczytu.");
    default:
        break;
    }
    if (const QString fault = common::FileFault(e.Number(), e.Description()); !fault.isEmpty())
        return QStringLiteral("W pliku %1: plik został zmieniony innym programem albo jest uszkodzony. ").arg(fault) + common::CopyAdvice();
    qWarning("Error %d: %s", e.Number(), qPrintable(e.Description()));
    return QStringLiteral("%1 (błąd %2).").arg(common::PolishErrorText(e.Number(), e.Description())).arg(e.Number());
}

qint64 OpeningCheckLimit() { return g_checkLimit; }
void SetOpeningCheckLimit(qint64 bytes) { g_checkLimit = bytes; }

QString CheckOpenCompanyFile()
{
    if (!common::CompanyDb.IsOpen())
        return QString();
    QStringList damage;
    try {
        damage = common::CompanyDb.CheckIntegrity();
    } catch (const vb::VbError &e) {
        qWarning("The check of %s stopped: %s", qPrintable(common::Session().Path), qPrintable(e.Description()));
        return QString();
    }
    if (damage.isEmpty())
        return QString();
    qWarning("Damaged company file %s: %s", qPrintable(common::Session().Path), qPrintable(damage.join(QStringLiteral("; "))));
    return common::FileProblemText(dao::err::Damaged, QString(), common::Session().Path);
}

void CloseCompanyFile()
{
    try {
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
    } catch (const vb::VbError &) {
        // a connection that cannot be closed cleanly is dropped all the same
    }
    common::CompanyDb = dao::Database();
    common::ResetCompanySession();
    ResetBooksSession();
}

CompanyOpening OpenCompanyFile(const QString &path, const common::Progress &progress, CompanyAccess access)
{
    CloseCompanyFile();
    CompanyOpening result;
    if (path.trimmed().isEmpty())
        return result;
    result.path = absolutePath(path);
    const QFileInfo file(result.path);
    if (!file.exists())
        return refuse(result, OpeningErrorReason(vb::VbError(dao::err::CantFindFile, QString())));
    if (file.isDir())
        return refuse(result, QStringLiteral("Wskazana ścieżka jest folderem, a nie plikiem firmy."));
    if (!file.isReadable())
        return refuse(result, OpeningErrorReason(vb::VbError(dao::err::CantOpenFile, QString())));
    result.readOnly = access == CompanyAccess::ReadOnly || !writable(file);

    common::ReportProgress(progress, QStringLiteral("Ładuję firmę"), 5);
    // Whether the file is a company file of a version this program opens, and whether its pages
    // are sound, is decided on a connection that only reads: a file that is then refused (another
    // program's database, an empty file, a newer version) is left exactly as it was.
    int version = 0;
    QStringList damage;
    // A large file is checked once the window shows: the check reads every page.
    result.checkLater = file.size() > g_checkLimit;
    const auto decide = [&](dao::Database &db) -> QString {
        if (!db.TableDefs().Contains(QStringLiteral("tWersja")))
            return QStringLiteral("Plik jest bazą danych, ale nie bazą firmy programu Lidrano.");
        version = upgrade::StoredVersion(db);
        if (!result.checkLater)
            damage = db.CheckIntegrity();
        return QString();
    };
    const int latest = LatestVersion();
    // What refuses a file before anything is written to it.
    const auto refusal = [&]() -> QString {
        if (version > latest)
            return QStringLiteral("Plik pochodzi z nowszej wersji programu: baza firmy ma wersję %1, a ten program "
                                  "zna wersje do %2. Firma nie została otwarta, a plik pozostał bez zmian.")
                .arg(version)
                .arg(latest);
        // Nothing is written into a damaged file: one that would need the upgrade is not opened.
        if (!damage.isEmpty() && version < latest)
            return openingReason(vb::VbError(dao::err::Damaged, QString()));
        if (result.readOnly && version < latest)
            return QStringLiteral("Plik jest tylko do odczytu, a baza firmy wymaga aktualizacji (wersja %1, "
                                  "aktualna %2). Zezwól na zapis do pliku i otwórz firmę ponownie.")
                .arg(version)
                .arg(latest);
        return QString();
    };
    bool decided = false;
    try {
        dao::Database probe = workspace().OpenDatabase(result.path, false, true);
        QString reason = decide(probe);
        probe.Close();
        if (reason.isEmpty())
            reason = refusal();
        if (!reason.isEmpty())
            return refuse(result, reason);
        decided = true;
    } catch (const vb::VbError &e) {
        // A journal left by a program that stopped mid-write must be rolled back before anything
        // can be read: only a connection that may write does that.
        if (e.Number() != dao::err::ReadOnly || result.readOnly)
            return refuse(result, openingReason(e));
    }
    try {
        common::CompanyDb = workspace().OpenDatabase(result.path, false, result.readOnly);
        if (!decided) {
            QString reason = decide(common::CompanyDb);
            if (reason.isEmpty())
                reason = refusal();
            if (!reason.isEmpty())
                return refuse(result, reason);
        }
    } catch (const vb::VbError &e) {
        return refuse(result, openingReason(e));
    }
    const bool damaged = !damage.isEmpty();
    if (damaged)
        qWarning("Damaged company file %s: %s", qPrintable(result.path), qPrintable(damage.join(QStringLiteral("; "))));

    common::CompanySession &s = common::Session();
    s.Path = result.path;
    s.ReadOnly = result.readOnly;
    common::SelectCompanySection(QString());
    s.TaxYear = common::ReadWorkingYear();
    if (!result.readOnly && !damaged) {
        try {
            UpgradeDb(common::CompanyDb, common::SubProgress(progress, 10, 60));
        } catch (const upgrade::UpgradeError &e) {
            qWarning("Upgrade stopped at step %d: %s (%d)", e.Guard(), qPrintable(e.Description()), e.Number());
            const QString fault = common::FileFault(e.Number(), e.Description());
            if (!fault.isEmpty())
                return refuse(result, e.Number() == dao::err::Damaged || e.Number() == dao::err::NotADatabase
                                          ? QStringLiteral("Plik jest uszkodzony: program nie może odczytać części zapisanych "
                                                           "w nim danych. ") + common::CopyAdvice()
                                          : QStringLiteral("Aktualizacja bazy danych firmy zatrzymała się, bo w pliku %1. Plik "
                                                           "został zmieniony innym programem albo jest uszkodzony. %2")
                                                .arg(fault, common::CopyAdvice()));
            return refuse(result, QStringLiteral("Aktualizacja bazy danych firmy zatrzymała się: %1 (błąd %2). Kroki wykonane "
                                                 "przed błędem zostały zapisane (wersja bazy %3); przy następnym otwarciu "
                                                 "aktualizacja będzie kontynuowana.")
                                      .arg(common::PolishErrorText(e.Number(), e.Description()))
                                      .arg(e.Number())
                                      .arg(e.StoredVersion()));
        } catch (const vb::VbError &e) {
            return refuse(result, openingReason(e));
        }
    }
    QStringList problems = common::LoadCompanySession(common::SubProgress(progress, 60, 62));
    problems << LoadBooksSession(common::SubProgress(progress, 62, 100));
    common::print::ReloadPrintSettings();
    if (result.readOnly)
        result.warnings << QStringLiteral("Plik firmy jest tylko do odczytu: firma została otwarta do przeglądania, zmian "
                                          "nie można zapisać.");
    const QString unread = problems.isEmpty() ? QString()
                                              : QStringLiteral("Nie udało się odczytać części danych firmy:\n- ") +
                                                    problems.join(QStringLiteral("\n- "));
    // A damaged file is one message: the damage, what to do, and what could not be read.
    if (damaged)
        result.warnings << common::FileProblemText(dao::err::Damaged, QString(), result.path) +
                               (unread.isEmpty() ? QString() : QStringLiteral("\n\n") + unread);
    else if (!unread.isEmpty())
        result.warnings << unread + QStringLiteral("\n\nPlik firmy mógł zostać zmieniony innym programem albo jest uszkodzony. ") +
                               common::FileAdvice();
    result.opened = true;
    return result;
}

} // namespace lidrano

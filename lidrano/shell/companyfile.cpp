#include "lidrano/shell/companyfile.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/settings.h"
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
    return QStringLiteral("%1 (błąd %2).").arg(e.Description()).arg(e.Number());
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
    int version = 0;
    try {
        common::CompanyDb = workspace().OpenDatabase(result.path, false, result.readOnly);
        if (!common::CompanyDb.TableDefs().Contains(QStringLiteral("tWersja")))
            return refuse(result, QStringLiteral("Plik jest bazą danych, ale nie bazą firmy programu Lidrano."));
        version = upgrade::StoredVersion(common::CompanyDb);
    } catch (const vb::VbError &e) {
        const bool noVersionRow = e.Number() == dao::err::NoCurrentRecord;
        return refuse(result, noVersionRow ? QStringLiteral("Plik nie zawiera wersji bazy danych firmy: jest uszkodzony.")
                                           : OpeningErrorReason(e));
    }
    const int latest = LatestVersion();
    if (version > latest)
        return refuse(result, QStringLiteral("Plik pochodzi z nowszej wersji programu: baza firmy ma wersję %1, a ten program "
                                             "zna wersje do %2. Firma nie została otwarta, a plik pozostał bez zmian.")
                                  .arg(version)
                                  .arg(latest));
    if (result.readOnly && version < latest)
        return refuse(result, QStringLiteral("Plik jest tylko do odczytu, a baza firmy wymaga aktualizacji (wersja %1, "
                                             "aktualna %2). Zezwól na zapis do pliku i otwórz firmę ponownie.")
                                  .arg(version)
                                  .arg(latest));

    common::CompanySession &s = common::Session();
    s.Path = result.path;
    s.ReadOnly = result.readOnly;
    common::SelectCompanySection(QString());
    s.TaxYear = common::ReadWorkingYear();
    if (!result.readOnly) {
        try {
            UpgradeDb(common::CompanyDb, common::SubProgress(progress, 10, 60));
        } catch (const upgrade::UpgradeError &e) {
            return refuse(result, QStringLiteral("Aktualizacja bazy danych firmy zatrzymała się: %1 (błąd %2). Kroki wykonane "
                                                 "przed błędem zostały zapisane (wersja bazy %3); przy następnym otwarciu "
                                                 "aktualizacja będzie kontynuowana.")
                                      .arg(e.Description())
                                      .arg(e.Number())
                                      .arg(e.StoredVersion()));
        } catch (const vb::VbError &e) {
            return refuse(result, OpeningErrorReason(e));
        }
    }
    const QStringList problems = common::LoadCompanySession(common::SubProgress(progress, 60, 100));
    common::print::ReloadPrintSettings();
    if (result.readOnly)
        result.warnings << QStringLiteral("Plik firmy jest tylko do odczytu: firma została otwarta do przeglądania, zmian "
                                          "nie można zapisać.");
    if (!problems.isEmpty())
        result.warnings << QStringLiteral("Nie udało się odczytać części danych firmy:\n- ") + problems.join(QStringLiteral("\n- "));
    result.opened = true;
    return result;
}

} // namespace lidrano

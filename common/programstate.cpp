#include "common/programstate.h"
#include "common/messages.h"
#include "common/programreset.h"
#include "common/session.h"
#include "common/uihooks.h"
#include "platform/vb/app.h"
#include "platform/vb/files.h"
#include <QDir>
#include <QFileInfo>

namespace common {

dao::Workspace AppWorkspace;
QString BaseFolder;
QString DatabaseFolder;
dao::Database CompanyDb;

vb::Date WorkDate;
std::int16_t SelectedMonth = 0;
bool ReloadingKontrahenci = false;
QString PartnerListCaller;
bool QuarterlyPit = false;
bool SummaryCorrections = false;
QString UserName;
QString ListFont;
std::int16_t PurchaseEntryKind = 0;
std::array<bool, 5> RightsFlags{};
std::int16_t HelpBarShown = 0;

void ResetProgramState()
{
    AppWorkspace = dao::Workspace();
    BaseFolder.clear();
    DatabaseFolder.clear();
    CompanyDb = dao::Database();

    WorkDate = vb::Date();
    SelectedMonth = 0;
    ReloadingKontrahenci = false;
    PartnerListCaller.clear();
    QuarterlyPit = false;
    SummaryCorrections = false;
    UserName.clear();
    ListFont.clear();
    PurchaseEntryKind = 0;
    RightsFlags = {};
    HelpBarShown = 0;

    ResetCompanySession();
    RunProgramResets();
    ResetUiHooks();
    SetStatusControls(nullptr, nullptr, nullptr);
    ResetBusyCursor();
}

void InitProgramFolders()
{
    // The data folder, not the program's own folder cut by the length of a name: the program
    // may be installed anywhere, and LIDRANO_HOME moves all data together.
    BaseFolder = QDir::cleanPath(vb::App::DataHome()) + u'/';
    DatabaseFolder = BaseFolder + QStringLiteral("bazy/");
    // The books of the companies are their owner's alone: a data folder an earlier version made
    // open to every user of the machine is closed here.
    vb::MakePrivateFolder(BaseFolder, true);
    vb::MakePrivateFolder(DatabaseFolder, true);
}

namespace {

QString dataFolder()
{
    return BaseFolder.isEmpty() ? QDir::cleanPath(vb::App::DataHome()) + u'/' : BaseFolder;
}

} // namespace

QString DataRelativePath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return path;
    const QString home = dataFolder();
    const QString absolute = QDir::cleanPath(QFileInfo(path).isAbsolute() ? path : home + path);
    if (absolute.startsWith(home))
        return absolute.mid(home.size());
    return path;
}

QString ResolveDataPath(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return stored;
    const QString home = dataFolder();
    if (QFileInfo(stored).isRelative())
        return QDir::cleanPath(home + stored);
    const QString clean = QDir::cleanPath(stored);
    if (clean.startsWith(home))
        return clean;
    // Stored as an absolute path by an older version: a copy of that data folder opens its own
    // file, found under the same "bazy" folder (or "<program>/bazy") of this data folder.
    const qsizetype at = clean.lastIndexOf(QStringLiteral("/bazy/"));
    if (at > 0) {
        const qsizetype program = clean.lastIndexOf(u'/', at - 1);
        for (const qsizetype from : {program, at}) {
            if (from < 0)
                continue;
            const QString mine = home + clean.mid(from + 1);
            if (QFileInfo(mine).isFile())
                return mine;
        }
    }
    return clean;
}

} // namespace common
